#pragma once

#include <QString>

namespace trelvada::core {
class Sesion;
}

namespace trelvada::sesion {

// True when the password matches the user's stored one (case-insensitive). When the user has a
// row, UsuarioActual becomes `usuario` as passed, also when the password is wrong. Database errors
// raise ErrorTrelvada to the caller.
bool ValidaUsuario(core::Sesion& sesion, const QString& usuario, const QString& password);

// Writes the access-log row of this start (workstation, user, program, menu task, time) in one
// transaction; none on a database that takes no writes. Every failing step is skipped; it never
// stops the start-up.
void RegistrarIngreso(core::Sesion& sesion, const QString& programa = {});

}  // namespace trelvada::sesion
