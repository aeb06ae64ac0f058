#pragma once

#include <QString>
#include <QVariant>
#include <array>

#include "platform/Moneda.h"
#include "platform/Recordset.h"

namespace trelvada::conciliacion {

// One MV_ASIENTOS line as a pass reads it (raw values).
struct LineaAsiento {
    QVariant cuenta, fecha, vencimiento, tc, sucursal, numero, letra, debeHaber, importe, detalle,
        nroComprobanteBancario, secuencia, mesOperativo, numeroAsiento, periodo, tipoReg;

    static LineaAsiento leer(const Recordset& rs);
    QString idComprobante() const;  // SUCURSAL+NUMERO+LETRA; empty when any part is null (as stored)
    Moneda importeExacto() const;   // IMPORTE as stored, four decimals
    Moneda importeFirmado() const;  // negative when [DEBE-HABER] is "H" (any case)
    QString cheque() const;         // NroComprobanteBancario after its first "-", else whole
};

// Reads ledger lines from a result: the column positions are found once, by name (a column the
// result lacks reads as Null).
class LectorAsiento {
  public:
    explicit LectorAsiento(const Recordset& rs);
    LineaAsiento leer(const Recordset& rs) const;

  private:
    std::array<int, 16> i_{};
};

}  // namespace trelvada::conciliacion
