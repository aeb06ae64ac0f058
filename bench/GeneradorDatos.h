#pragma once

#include <QString>
#include <cstdint>

namespace trelvada::bench {

// Shares of the statement movements against the ledger lines (the rest match nothing).
struct Reparto {
    double exactos = 0.6;     // same date and amount
    double tolerancia = 0.2;  // amount within 0.05
    double parciales = 0.1;   // same amount, other voucher and date
};

struct DatosGenerados {
    QString base;     // the embedded database
    QString datanet;  // DATANET statement file (.DAT)
    QString csv;      // CSV statement
    QString cuentaBanco = QStringLiteral("11102");
    QString cuentaCuenta = QStringLiteral("21101");
    QString codigoDatanet = QStringLiteral("01702");
    std::int64_t lineas = 0;
};

// Writes, in `carpeta`, a database with `n` ledger lines on one bank account and 2n debit plus 2n
// credit lines on another account (for account mode), a DATANET file and a CSV statement with n
// movements each, shared out as `reparto` says. Deterministic for a seed.
DatosGenerados generar(const QString& carpeta, std::int64_t n, const Reparto& reparto = {},
                       std::uint32_t semilla = 7);

// The ledger's second version: 1% of the bank account's amounts changed, 1% of its lines deleted
// and 1% added.
void cambiarMayor(const DatosGenerados& datos, std::uint32_t semilla = 11);

}  // namespace trelvada::bench
