#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GeneradorDatos.h"
#include "Medicion.h"

namespace trelvada::bench {

// What an operation is held to.
enum class Clase {
    LecturaEscritura,  // loads, imports, save, reload, refresh: within 1.5x of the baseline
    Comparacion,       // no target: it writes nothing and reads nothing stored
    Aplicar,           // "Aplicar" of a group of 100 rows: a time at 1M rows
};

struct Resultado {
    Medidor::Resultado r;
    double filas = 1;  // rows handled per generated line (the account load handles 4N)
};

// One operation of the program measured on generated data, through the window's commands.
struct Operacion {
    std::string nombre;
    Clase clase;
    std::function<Resultado(const DatosGenerados&, Medidor&)> correr;
};

std::vector<Operacion> operaciones();

}  // namespace trelvada::bench
