#pragma once

#include <QString>

namespace trelvada::conciliacion {

// The title of the program's own message boxes.
inline const QString kTituloPrograma = QStringLiteral("Trelvada");
// Every writing command's refusal while the open reconciliation is read-only.
inline const QString kMensajeFinalizada = QStringLiteral("CONCILIACION FINALIZADA, NO SE PUEDE MODIFICAR");

}  // namespace trelvada::conciliacion
