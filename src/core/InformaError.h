#pragma once

#include <QString>

#include "platform/Dialogos.h"
#include "platform/Entorno.h"
#include "platform/Error.h"

namespace trelvada::core {

// The program's own error dialog: shows "Ha ocurrido el Siguiente Error (n) description" with the
// given buttons, appends one line to "KXERR.LOG" in the temporary folder and returns the button
// pressed (0, with nothing shown or logged, for error number 0). It never throws.
int InformaError(Dialogos& dialogos, const Reloj& reloj, const ErrorInfo& error,
                 int botones = estilo::kAnularReintentarIgnorar | estilo::kCritico,
                 const QString& rutina = {});

// Appends the log line of an error without showing anything (the answer word stays empty), for
// routines that keep silent toward the user. Never throws.
void RegistrarEnLogErrores(const Reloj& reloj, const ErrorInfo& error, const QString& rutina = {});

// The folder of "KXERR.LOG": TEMP, or the workstation's fallback folder when TEMP is blank.
QString CarpetaLogErrores();
// The answer word logged for a button code.
QString PalabraRespuesta(int codigo);

}  // namespace trelvada::core
