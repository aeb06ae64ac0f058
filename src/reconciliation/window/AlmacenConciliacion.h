#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "core/Sesion.h"
#include "platform/Moneda.h"
#include "reconciliation/window/ListaConciliacion.h"

namespace trelvada::conciliacion {

// The one place that speaks to the reconciliation tables: the header (MV_CONCILIACION_CAB), the
// left side's ledger lines (MV_CONCILIACION), the right side's movements or lines
// (MV_CONCILIACION_AUX), the link rows between them (MV_CONCILIACION_Cpte_AUX), the open marks
// (MV_CONCILIACION_OPEN) and the number-lock rows (V_MV_CTROL_CPTE, TC "TRVD"). Every statement is
// written once in the server's dialect and adapted to the connected engine by the data layer;
// values always travel bound. Operations on many rows are a small, fixed number of statements.
// The methods are grouped by the work that calls them; each group has its own source file.
class AlmacenConciliacion {
  public:
    explicit AlmacenConciliacion(core::Sesion& sesion) : s_(sesion) {}

    core::Sesion& sesion() { return s_; }

    // ---- Header, numbers, lock, finalization, deletion, witness report (AlmacenConciliacion.cpp)

    // ---- Ledger lines: first loads, refreshes, reload (AlmacenLineas.cpp)

    // ---- Check and link state: save, "Aplicar", release, link rows (AlmacenMarcas.cpp)

    // ---- Statement movements: import, manual movement, deletion (AlmacenMovimientos.cpp)

    // ---- Balancing entry (AlmacenAsiento.cpp)

    // The bank-account line of a posted balancing entry, as the left list stores it.
    struct LineaAsiento {
        QString idConciliacion;  // the number as stored (15 wide)
        QString cuenta;
        // The ledger-line key; a Null value stays Null.
        QVariant secuencia, mesOperativo, numeroAsiento, periodo;
        QString tipoReg;
        QDate fecha, vencimiento;  // an invalid date is stored as Null
        QString tc;
        QString idComprobante;  // SUCURSAL + NUMERO + LETRA
        QString comprobante;    // the bank voucher number
        Moneda importe;         // signed: a credit is negative
        QString concepto;
    };
    // Stores the line unchecked and without a link; the new row's ID, nothing when the insert failed
    // (its reason is in the connection's error list). Runs in the caller's transaction, if any.
    std::optional<qint64> agregarLineaAsiento(const LineaAsiento& linea);
    // The link text (CONCILIADOCON) a stored left row holds; empty when none or no such row.
    QString vinculoLinea(qint64 id);

  private:
    core::Sesion& s_;
};

}  // namespace trelvada::conciliacion
