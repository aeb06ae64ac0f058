#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>

#include "BaseJusta.h"

namespace trelvada {
class ClsAccesoDatos;
}

namespace trelvada::bench {

struct Medida {
    double segundos = 0;
    double segundosCpu = 0;          // the process's CPU time (user + system) during the run
    std::int64_t picoMemoriaKb = 0;  // the process's peak resident set during the run
    std::int64_t sentencias = 0;     // statements the program's connection sent during the run
};

// Times one run of `trabajo`. The peak is the process's: it starts again from the present size
// (where the kernel allows it) so that each run shows its own.
Medida medir(const std::function<void()>& trabajo);

// The process's peak resident set so far, in kB.
std::int64_t picoMemoriaKb();

// The old bare baseline for n rows: the same number of rows inserted into a plain SQLite table
// with one prepared statement in one transaction, then read back.
struct Base {
    double insertar = 0;
    double leer = 0;
};
Base medirBase(const QString& carpeta, std::int64_t n);

// One measured operation: the program's command with its statements counted, and the fair
// baseline of the same work run right after it on a copy of the rows it started from.
class Medidor {
  public:
    Medidor(QString carpeta, QString carpetaEsquema);

    struct Resultado {
        Medida medida;
        MedidaJusta justa;
    };
    Resultado medir(ClsAccesoDatos& datos, const CasoJusto& caso, const std::function<void()>& trabajo);

  private:
    QString carpeta_;
    QString carpetaEsquema_;
};

}  // namespace trelvada::bench
