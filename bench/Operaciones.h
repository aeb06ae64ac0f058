#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GeneradorDatos.h"
#include "Medicion.h"

namespace trelvada::bench {

// What an operation is held to at 100k rows.
enum class Clase {
    LecturaEscritura,  // loads, imports, save, reload, refresh: within 1.5x of the fair baseline
    Comparacion,       // under 0.3 s
    Aplicar,           // "Aplicar" of a group of 100 rows: under 0.1 s
};

struct Resultado {
    Medida medida;
    MedidaJusta justa;
    bool conJusta = true;        // the comparison writes nothing and has no fair baseline
    bool baseEsLectura = false;  // the old baseline: reading the rows (reloads) or writing them
    double filas = 1;            // rows handled per generated line (the account load handles 4N)
};

// One operation of the program measured on generated data, through the window's commands.
struct Operacion {
    std::string nombre;
    Clase clase;
    std::function<Resultado(const DatosGenerados&, Medidor&)> correr;
};

std::vector<Operacion> operaciones();

}  // namespace trelvada::bench
