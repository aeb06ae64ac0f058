// Any text through the JSON reader: it never crashes or loops, gives a dictionary, a list or
// nothing (and nothing only with a reason in the error text), keeps its error text linear in the
// text, nests no deeper than its limit, and every number it reads is exact: written back and read
// again it is the same number.
#include <cstddef>
#include <cstdint>

#include "tools/json/JSON.h"

using namespace trelvada::herramientas::json;

namespace {

void revisar(const Valor& v, int nivel) {
    if (nivel > kProfundidadMaxima) __builtin_trap();
    switch (v.tipo()) {
        case Valor::Tipo::Numero:
            if (!(Decimal::desdeTexto(v.numero().texto()) == v.numero())) __builtin_trap();
            if (v.numero().escala() < 0 || v.numero().escala() > 28) __builtin_trap();
            break;
        case Valor::Tipo::Diccionario:
            for (const auto& [clave, x] : v.diccionario().miembros()) {
                if (&v.diccionario().valor(clave) != &x) __builtin_trap();  // keys are unique
                revisar(x, nivel + 1);
            }
            break;
        case Valor::Tipo::Lista:
            for (const Valor& x : v.lista().items()) revisar(x, nivel + 1);
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    // An odd first byte reads the rest as UTF-16 code units (lone surrogates included), else UTF-8.
    QString texto;
    if (largo > 0 && (datos[0] & 1))
        texto = QString(reinterpret_cast<const QChar*>(datos + 1), static_cast<qsizetype>((largo - 1) / 2));
    else
        texto = QString::fromUtf8(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));

    const Valor r = ReadJson(texto);
    const QString errores = JsonErrorText();
    if (r.tipo() != Valor::Tipo::Vacio && !r.esObjeto()) __builtin_trap();
    if (r.tipo() == Valor::Tipo::Vacio && errores.isEmpty()) __builtin_trap();
    if (errores.size() > 128 * (texto.size() + 1)) __builtin_trap();
    revisar(r, 1);
    return 0;
}
