#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GeneradorDatos.h"
#include "Medicion.h"

namespace trelvada::bench {

struct Resultado {
    Medida medida;
    bool baseEsLectura = false;  // compare against reading the rows (reloads) or writing them
    double filas = 1;            // rows handled per generated line (account mode loads 2N)
};

// One operation of the program measured on generated data.
struct Operacion {
    std::string nombre;
    std::function<Resultado(const DatosGenerados&)> correr;
};

std::vector<Operacion> operaciones();

}  // namespace trelvada::bench
