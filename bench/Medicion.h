#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>

namespace trelvada::bench {

struct Medida {
    double segundos = 0;
    std::int64_t picoMemoriaKb = 0;  // the process's peak resident set after the run
};

// Times one run of `trabajo`.
Medida medir(const std::function<void()>& trabajo);

// The bare baseline for n rows: the same number of rows inserted into a plain SQLite table with
// one prepared statement in one transaction, then read back.
struct Base {
    double insertar = 0;
    double leer = 0;
};
Base medirBase(const QString& carpeta, std::int64_t n);

}  // namespace trelvada::bench
