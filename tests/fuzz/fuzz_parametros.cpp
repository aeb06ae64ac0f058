// Any text as the start-up's parameter string: nothing may crash, a found value never holds a ";"
// and never has outer blanks, and the string the launcher writes reads back to its own values.
#include <cstddef>
#include <cstdint>

#include "session/ParametrosInicio.h"

using namespace trelvada::sesion;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString texto =
        QString::fromUtf8(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    const ValoresParametros v = AnalizarParametros(texto);
    for (const QString* valor : {&v.servidor, &v.base, &v.usuario, &v.usuarioLogeado, &v.password, &v.caja,
                                 &v.parametroAdicional, &v.menu}) {
        if (valor->contains(QLatin1Char(';'))) __builtin_trap();
        if (*valor != valor->trimmed()) __builtin_trap();
    }
    HostServidor(texto);

    // A value without ";" and outer blanks survives the launcher's string.
    QString valor = texto;
    valor.remove(QLatin1Char(';'));
    valor = valor.trimmed();
    const ValoresParametros w = AnalizarParametros(ArmarParametros(valor, valor, valor, valor, valor, valor));
    if (w.servidor != valor || w.base != valor || w.password != valor || w.caja != valor ||
        w.parametroAdicional != valor)
        __builtin_trap();
    if (!valor.isEmpty() && w.usuarioLogeado != valor) __builtin_trap();
    return 0;
}
