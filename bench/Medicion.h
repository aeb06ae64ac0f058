#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace trelvada {
class ClsAccesoDatos;
}

namespace trelvada::bench {

struct Medida {
    double segundos = 0;
    double segundosCpu = 0;          // the process's CPU time (user + system) during the run
    double segundosSistema = 0;      // the part of it spent in the kernel (page faults, madvise)
    std::int64_t fallosPagina = 0;   // the process's minor page faults during the run
    std::int64_t picoMemoriaKb = 0;  // the process's peak resident set during the run
    std::int64_t inicialKb = 0;      // its resident set when the run started (the peak's floor)
    std::int64_t sentencias = 0;     // statements the program's connection sent during the run
};

// Times one run of `trabajo`. The peak is the process's, started again from the present resident
// set by the kernel (/proc/self/clear_refs "5") right before it: every command the same way.
Medida medir(const std::function<void()>& trabajo);

// What the baseline process does for one operation (see bench/README.md).
struct TrabajoBase {
    std::string operacion;  // carga-cuenta, carga-banco, importar, grabar, recarga, refresco
    QString cuenta, numero, desde = QStringLiteral("2024-01-01"), hasta = QStringLiteral("2024-12-31");
    QString documento;  // the statement file an import reads
    QString separador;  // its field separator; empty for a fixed-width file
};

struct MedidaBase {
    double segundos = 0;
    double segundosCpu = 0;
    std::int64_t picoMemoriaKb = 0;
    std::int64_t filasLeidas = 0;
};

// One statement the program's connection ran, with its time (the trace's).
struct SentenciaTrazada {
    std::string sql;
    double segundos = 0;
};

// Measures one operation: a copy of the program's file as the operation finds it, the program's
// command (statements counted, optionally traced), then the baseline in its own process on that
// copy, which checks that it leaves the tables the program left.
class Medidor {
  public:
    Medidor(QString carpeta, QString ejecutableBase, bool trazar);

    struct Resultado {
        Medida medida;
        MedidaBase base;
        bool conBase = false;
        std::vector<SentenciaTrazada> traza;
    };
    Resultado medir(ClsAccesoDatos& datos, const TrabajoBase& trabajo, const std::function<void()>& comando);
    // A command without a baseline (it writes and reads nothing stored).
    Resultado medirSolo(ClsAccesoDatos& datos, const std::function<void()>& comando);

  private:
    QString carpeta_;
    QString ejecutableBase_;
    bool trazar_;
};

}  // namespace trelvada::bench
