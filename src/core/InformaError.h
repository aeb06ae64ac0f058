#pragma once

#include "platform/Dialogos.h"
#include "platform/Entorno.h"
#include "platform/Error.h"

#include <QString>

namespace trelvada::core {

// The program's own error dialog: shows "Ha ocurrido el Siguiente Error (n) description" with the
// given buttons, appends one line to "KXERR.LOG" in the temporary folder and returns the button
// pressed (0, with nothing shown or logged, for error number 0). It never throws.
int InformaError(Dialogos& dialogos, const Reloj& reloj, const ErrorInfo& error,
                 int botones = estilo::kAnularReintentarIgnorar | estilo::kCritico, const QString& rutina = {});

// The folder of "KXERR.LOG": TEMP, or the workstation's fallback folder when TEMP is blank.
QString CarpetaLogErrores();
// The answer word logged for a button code.
QString PalabraRespuesta(int codigo);

}  // namespace trelvada::core
