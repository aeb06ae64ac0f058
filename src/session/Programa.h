#pragma once

#include <QString>

namespace trelvada::sesion {

// The running program's executable name without folder and extension ("trelvada"); tests pin it.
QString NombreEjecutable();
void fijarNombreEjecutable(const QString& nombre);

}  // namespace trelvada::sesion
