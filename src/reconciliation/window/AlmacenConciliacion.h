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

    // A stored line of either side, typed, as the lists and the refreshes use it.
    struct LineaGuardada {
        qint64 id = 0;
        QDate fecha, vencimiento;
        QString tc, idComprobante, comprobante, concepto;
        std::optional<Moneda> importe;  // nothing for a Null amount
        ClaveLinea clave;
        QVariant conciliado;  // CONCILIADO as stored (Null kept)
        QString vinculo;      // CONCILIADOCON / CONCILIA, empty for Null
    };
    // The key columns of a stored line as the held test reads them: CUENTA, SECUENCIA,
    // MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, and TC, IDCOMPROBANTE when asked.
    struct LineaRetenida {
        qint64 id = 0;
        std::optional<Moneda> importe;
        QVariantList clave;
    };
    // The ledger lines of a side's period: the account, the period's days (either end may be
    // open) and the DEBE-HABER condition ("D", "H", or empty for none).
    struct PeriodoMayor {
        QString cuenta;
        QDate desde, hasta;
        QString debeHaber;
    };
    // A set insert of ledger lines into one side.
    struct AltaLineas {
        Lado lado = Lado::Izquierda;
        QString numero;      // IDCONCILIACION, right-justified
        QString cuentaCaja;  // the CUENTA box as typed: stored, and the held test's account
        PeriodoMayor periodo;
        bool banco = false;           // amount signed by DEBE-HABER; COMPROBANTE the cheque after "-"
        bool conComprobante = false;  // the held key also compares TC and IDCOMPROBANTE
        bool conIdConcAux = false;    // IDCONCAUX written as Null
        bool conConciliado = false;   // CONCILIADO written as 0
        // Only these ledger keys (SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, and
        // TC, IDCOMPROBANTE with `conComprobante`; a Null part as ""), when the pass took only some
        // lines; nothing: every line of the period.
        std::optional<std::vector<QVariantList>> soloClaves;
    };

    // The stored lines of a reconciliation number, in ID order.
    std::vector<LineaGuardada> lineasDeConciliacion(Lado lado, const QString& numero);
    // The held keys of an account's stored lines on a side, in ID order.
    std::vector<LineaRetenida> lineasRetenidas(Lado lado, const QString& cuenta, bool conComprobante);
    // Adds, in one statement, every ledger line of the period that no stored row of the side holds
    // (the held test is the insert's own), one per key, in ledger order; returns the added rows in
    // ID order. Runs in a transaction (joins the caller's).
    std::vector<LineaGuardada> agregarLineasDelMayor(const AltaLineas& alta);
    // Changed ledger amounts: each row unchecked, unlinked, with the new amount. One statement.
    void actualizarImportes(Lado lado, const std::vector<std::pair<qint64, Moneda>>& importes);
    // Vanished lines out. One statement.
    void borrarLineas(Lado lado, const std::vector<qint64>& ids);
    // Checked rows left without a partner: unchecked and unlinked. One statement.
    void liberarLineas(Lado lado, const std::vector<qint64>& ids);
    // Releases the lines without a link of finalized reconciliations (bank mode); false when the
    // statement failed (the connection's error list says why).
    bool liberarSinVinculoDeFinalizadas();
    // The latest FECHAHASTA2 of the account's headers (invalid when none).
    QVariant ultimaFechaHasta2(const QString& cuenta);
    // The header of a number, written only when none has it. The field list's rules apply to
    // each value (quotes removed, "NULL" as Null): see core::AgregaCampo.
    struct CabeceraNueva {
        QString numero, tipo, cuenta, observaciones;
        QVariant fecha, desde, hasta, desde2, hasta2;
    };
    void grabarCabeceraSiFalta(const CabeceraNueva& c);

    // ---- Check and link state: save, "Aplicar", release, link rows (AlmacenMarcas.cpp)

    // ---- Statement movements: import, manual movement, deletion (AlmacenMovimientos.cpp)

    // ---- Balancing entry (AlmacenAsiento.cpp)

  private:
    core::Sesion& s_;
};

}  // namespace trelvada::conciliacion
