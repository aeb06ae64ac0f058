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

    // A statement movement as written to MV_CONCILIACION_AUX (the voucher type as it is stored).
    struct MovimientoExtracto {
        QDate fecha;
        std::optional<QDate> vencimiento;  // nothing: Null
        QString tc;
        QString comprobante;
        std::optional<Moneda> importe;  // nothing: Null
        QString concepto;
    };
    // What the duplicate test of an import compares of a stored movement.
    struct MovimientoGuardado {
        QVariant fechaMov;  // as the engine returns it
        QString tc, comprobante, concepto;
        Moneda importe;
    };
    // A movement just written: its ID and the check and link it holds.
    struct MovimientoNuevo {
        qint64 id = 0;
        FilaLista::MarcaGuardada marca;
    };
    // Movements sent per statement by `insertarMovimientos`: a 100k-line statement takes two.
    static constexpr std::size_t kMovimientosPorSentencia = 50000;

    // A write that touches no row: run first inside an import's transaction, so a database that
    // refuses writes is known before anything is cleared or stored. Nothing when it passed.
    std::optional<ErrorBase> probarEscrituraMovimientos();
    // True when the reconciliation (padded number) has statement movements. Raises on a failed read.
    bool hayMovimientos(const QString& numero);
    // The reconciliation's stored movements, read to the end. Raises on a failed read.
    std::vector<MovimientoGuardado> movimientosGuardados(const QString& numero);
    // Clears the statement side: the link rows of either side, the left rows' check, link and
    // link text, and the movements. The first refusal is returned; the caller's transaction undoes
    // what ran before it.
    std::optional<ErrorBase> limpiarLadoExtracto(const QString& numero);
    // The largest movement ID of the reconciliation (0 when none). Raises on a failed read.
    qint64 ultimoIdMovimiento(const QString& numero);
    // Writes the movements in list order, a few statements whatever their number; false when the
    // database refused one (the reason in the connection's error list; a refused statement
    // writes none of its rows).
    bool insertarMovimientos(const QString& numero, const std::vector<MovimientoExtracto>& movimientos);
    // The movements of the reconciliation above `desdeId`, in ID order, in one read.
    std::vector<MovimientoNuevo> movimientosDesde(const QString& numero, qint64 desdeId);
    // Writes one movement; its ID, or nothing when the database refused it (the reason in the
    // connection's error list).
    std::optional<qint64> insertarMovimiento(const QString& numero, const MovimientoExtracto& movimiento);
    // Deletes a right-side movement with its link rows, in one transaction. Nothing on success,
    // else the first error (nothing was deleted).
    std::optional<ErrorBase> borrarMovimiento(qint64 id);
    // Deletes a left-side line with its link rows and its whole journal voucher (TC, branch,
    // number, letter), in one transaction, as `borrarMovimiento`.
    std::optional<ErrorBase> borrarLineaConAsiento(qint64 id, const QString& tc, const QString& sucursal,
                                                   const QString& numero, const QString& letra);

    // ---- Balancing entry (AlmacenAsiento.cpp)

  private:
    core::Sesion& s_;
};

}  // namespace trelvada::conciliacion
