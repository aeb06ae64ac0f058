#pragma once

#include <QString>

namespace trelvada::conciliacion {

// The title of the program's own message boxes.
inline const QString kTituloPrograma = QStringLiteral("Trelvada");

}  // namespace trelvada::conciliacion
