#pragma once

#include <QString>

#include "platform/Dialogos.h"

namespace trelvada::conciliacion {

// Every writing command's refusal while the open reconciliation is read-only.
inline const QString kMensajeFinalizada = QStringLiteral("CONCILIACION FINALIZADA, NO SE PUEDE MODIFICAR");

}  // namespace trelvada::conciliacion
