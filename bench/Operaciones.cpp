#include "Operaciones.h"

namespace trelvada::bench {

std::vector<Operacion> operaciones() {
    return {
        {"generar mayor y extractos", [](const DatosGenerados& d) {
             Resultado r;
             r.medida = medir([&] { generar(d.base + QStringLiteral(".gen"), d.lineas); });
             return r;
         }},
    };
}

}  // namespace trelvada::bench
