// Any text as a JSON command script, with boxes answered by the scripted dialogs (OK, and a cancel
// for every input box). The interpreter either gives its output or raises its own run-time error;
// afterwards its nesting level is back where it was, so forty nested lists still run.
#include <cstddef>
#include <cstdint>

#include "platform/DialogosGuionados.h"
#include "platform/Error.h"
#include "tools/json/cJSONScript.h"

using namespace trelvada;
using namespace trelvada::herramientas;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    static const QString cuarenta = QStringLiteral("[") + QString(40, QLatin1Char('[')) +
                                    QStringLiteral("'x'") + QString(40, QLatin1Char(']')) +
                                    QStringLiteral("]");
    const QString texto =
        QString::fromUtf8(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    DialogosGuionados dialogos;
    cJSONScript guion(dialogos);
    for (int vez = 0; vez < 2; ++vez) {  // the second run sees the variables of the first
        try {
            guion.Eval(texto);
        } catch (const ErrorTrelvada&) {
            // The interpreter's own refusal of a command or item of the wrong kind.
        }
    }
    if (guion.Eval(cuarenta) != QStringLiteral("x")) __builtin_trap();
    return 0;
}
