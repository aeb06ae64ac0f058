#pragma once

// The fair baseline of an operation: a bare sqlite3 program (no Qt) doing the same logical work on
// the program's own schema and indexes (db/schema/*.sql applied to a fresh file) over the same
// rows: one prepared statement per kind of statement, one transaction.
//
// It runs in two steps around the measured operation. `antes` copies the program's tables as they
// are before the operation into the fresh file; `despues` finds what the operation wrote (rows
// inserted, changed and deleted, link rows added and removed, by comparing the program's file with
// the copy), then times the baseline's own work. So the baseline follows the operation's writes
// whatever statements the program used to make them.
#include <cstdint>
#include <memory>
#include <string>

namespace trelvada::bench {

// What the operation reads besides the rows it writes. Loads, imports and reloads also make the
// refresh against the ledger that follows them: one query joining the period's ledger lines with
// the stored rows on the key that returns only the differences.
enum class TrabajoJusto {
    CargaBanco,   // the period's ledger lines into MV_CONCILIACION (held test), then both sides read back
    CargaCuenta,  // debits into MV_CONCILIACION, credits into MV_CONCILIACION_AUX, then both read back
    Importacion,  // the movements written into MV_CONCILIACION_AUX, then that side read back
    Escritura,    // the changed rows written by ID (save, "Aplicar"), nothing read
    Recarga,      // both sides of the number read
    Refresco,     // the ledger's differences read and written
};

struct CasoJusto {
    TrabajoJusto trabajo = TrabajoJusto::Escritura;
    std::string cuenta;  // the account of the reconciliation
    std::string numero;  // its number
    std::string desde;   // the period, ISO dates, both days included
    std::string hasta;
    std::int64_t paginasCache = -2000;  // the program connection's PRAGMA cache_size, mirrored
};

struct MedidaJusta {
    double segundos = 0;
    double segundosCpu = 0;
    std::int64_t filasLeidas = 0;          // rows the baseline read
    std::int64_t insertadas = 0;           // rows the operation added (the baseline's own count for loads)
    std::int64_t cambiadas = 0;            // rows whose stored values the operation changed
    std::int64_t borradas = 0;             // rows the operation deleted
    std::int64_t vinculos = 0;             // link rows the operation added or removed
    std::int64_t insertadasOperacion = 0;  // rows the operation itself added (a check for loads)
};

class BaseJusta {
  public:
    // `carpetaEsquema`: the folder of the numbered schema scripts; `archivo`: the baseline's file.
    BaseJusta(std::string carpetaEsquema, std::string archivo);
    ~BaseJusta();
    BaseJusta(const BaseJusta&) = delete;
    BaseJusta& operator=(const BaseJusta&) = delete;

    // Before the operation: a fresh file with the schema and the program's rows as they are now.
    void antes(const std::string& basePrograma, const CasoJusto& caso);
    // After it: what it wrote, and the baseline's time for the same work.
    MedidaJusta despues(const std::string& basePrograma);
    // The memory the baseline's own connection holds between the two (its page cache), in kB.
    std::int64_t memoriaRetenidaKb() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace trelvada::bench
