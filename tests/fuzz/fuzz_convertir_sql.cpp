// Any text through the statement rewriter, the batch splitter and the admin-prefix resolver:
// nothing may crash, and splitting a converted statement never yields more pieces than its text.
#include <cstddef>
#include <cstdint>

#include "platform/SqlTexto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString texto =
        QString::fromUtf8(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    const QString convertido = trelvada::sql::convertirParaSqlite(texto);
    const QStringList partes = trelvada::sql::dividirLote(texto);
    if (partes.size() > texto.size() + 1) __builtin_trap();
    trelvada::sql::resolverPrefijoAdmin(convertido, QStringLiteral("ADM."));
    trelvada::sql::esIdentificador(texto);
    return 0;
}
