#pragma once

#include <QString>

namespace trelvada::core {
class Sesion;
}

namespace trelvada::sesion {

// Starts a sibling program of the suite in the same session: the program text is "SHELL:" + a name
// in the program's folder, "SHELL:" + a full path (any text with "\"), or a plain name in the
// program's folder. The program gets one argument, the parameter string (server, database, user,
// password, extra parameter, cash box); it starts through an argument list, never a shell. An
// extra parameter with a blank keeps only what follows its first blank (`parametroAdicional` is
// rewritten). `idProceso` is nonzero when the program started; otherwise the user is told. Errors go
// to InformaError ("MenuExes"): 4 repeats the step, 5 goes on, any other leaves.
void MenuExes(core::Sesion& sesion, const QString& programa, QString& parametroAdicional, qint64& idProceso);

// The program path of a program text, as MenuExes composes it.
QString RutaPrograma(const QString& programa);

// Opens a document or address with the program the desktop associates with it.
void AbrirDocumento(core::Sesion& sesion, const QString& documento, bool minimizado = false);

}  // namespace trelvada::sesion
