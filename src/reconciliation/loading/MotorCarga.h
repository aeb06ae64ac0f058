#pragma once

#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Moneda.h"
#include "platform/Recordset.h"
#include "platform/RespuestasError.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/store/LineaAsiento.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "session/Dll_Display.h"

namespace trelvada::conciliacion {

// The ledger loading engine shared by the first loads and the refreshes: one implementation, run
// with the side (left / right) and the procedure that drives it. A pass reads the ledger lines and
// the side table's keys once each, walks the lines (notice, abort question, the procedure's work
// per line), then writes what it took in one set statement through the store; the statements of a
// pass do not grow with its lines.

// The procedure running a pass: decides notice lines, boxes disabled, stored columns and colours.
enum class Procedimiento { CargaCta, CargaBco, RefrescoCta, RefrescoBco };

inline bool esRefresco(Procedimiento p) {
    return p == Procedimiento::RefrescoCta || p == Procedimiento::RefrescoBco;
}
inline bool esBanco(Procedimiento p) {
    return p == Procedimiento::CargaBco || p == Procedimiento::RefrescoBco;
}

// The one canonical text of a key value, the same from the ledger and from a stored row: Null is
// empty, whole numbers print without decimals ("12", never "12.0").
QString textoClave(const QVariant& valor);
// Key of the held test: CUENTA + the five line fields, plus TC and IDCOMPROBANTE when `ocho`.
// Case-insensitive and without trailing blanks, as the server compares.
QString claveRetencion(const LineaAsiento& l, bool ocho);
QString claveRetencion(const QVariantList& seisUOcho);
// Text of a ledger date for the notice ("dd/mm/yyyy"; empty for Null).
QString textoFechaLista(const QVariant& valor);

// A side's fixed parameters.
struct LadoPaso {
    Lado lado = Lado::Izquierda;
    QString cajaDesde, cajaHasta;  // period boxes of the filter
    int indicePeriodo = 0;         // ... their place in ConciliacionEnVentana::periodo
    QString debeHaber;             // "D", "H" or empty (no side condition)
};
LadoPaso ladoPaso(Lado lado, Procedimiento p);

// The side's period: the one the open reconciliation's lists are read by (a box typed since is
// input, not the lists' period), else the side's boxes, where a filled box that holds no date
// raises ErrorTrelvada. An invalid date is no bound.
std::pair<QDate, QDate> fechasDelLado(const ModeloTrelvada& m, const LadoPaso& lado);

// The ledger filter: the side's period (bound) and the window's account.
struct FiltroAsiento {
    QString condicion;
    QVariantList valores;
};
FiltroAsiento FiltroMayor(const ModeloTrelvada& m, const LadoPaso& lado);
// The same filter as the store takes it.
AlmacenConciliacion::PeriodoMayor periodoMayor(const ModeloTrelvada& m, const LadoPaso& lado);

// The stored row the held test found (first by ID); only ID and IMPORTE are kept.
struct FilaGuardada {
    qint64 id = 0;
    std::optional<Moneda> importe;  // nothing for a Null amount
};

// The change counters of a refresh.
struct ContadoresCambio {
    qint32 nuevos = 0, modificados = 0, eliminados = 0;
    qint32 total() const { return nuevos + modificados + eliminados; }
};

// What one pass saw.
struct ResultadoPaso {
    bool abortado = false;  // the user confirmed the abort
    // A refresh's stored rows of the reconciliation whose ledger line is no longer in the period.
    std::vector<qint64> desaparecidas;
};

// The user left a routine at an error dialog: unwinds to the procedure, which cleans up.
struct Abandono {};

class MotorCarga {
  public:
    MotorCarga(ModeloTrelvada& m, sesion::Dll_Display& aviso, Procedimiento p);
    ~MotorCarga();

    ModeloTrelvada& modelo() { return m_; }
    AlmacenConciliacion& almacen();
    sesion::Dll_Display& aviso() { return aviso_; }
    Procedimiento procedimiento() const { return p_; }

    // One pass over every ledger line of the side's period (the first loads): loads the side
    // table's key hash, opens the query and the notice, disables the side's boxes (non-empty
    // result), walks the lines as they are read (the abort question, `trabajo` per line), stores
    // the lines it took in one statement (the held test made again by that statement), lists the
    // stored rows and sorts the list on column 0. The notice is left open for a refresh procedure
    // (its closing sequence closes it) and closed for the first loads.
    ResultadoPaso recorrer(Lado lado, const std::function<void(const LineaAsiento&)>& trabajo);

    // One refresh pass over a side: the period's lines that differ from the stored rows
    // (AlmacenConciliacion::diferenciasDelMayor) are walked as `recorrer` walks a first load's (the
    // notice and its abort question, `trabajo` per line), the lines taken are stored in one
    // statement, and the reconciliation's rows whose ledger line vanished are found (one query,
    // over the whole period also after an abort). The notice is left open for the closing sequence.
    ResultadoPaso recorrerDiferencias(
        Lado lado, const std::function<void(const AlmacenConciliacion::DiferenciaMayor&)>& trabajo);

    // Held test against the current pass's hash; null when no stored row holds the line.
    const FilaGuardada* retenida(const LineaAsiento& l) const;
    // True when this pass already took a line with the line's key (in bank mode the eight-field
    // key or the six-field one).
    bool tomadaEnPaso(const LineaAsiento& l) const;

    // Takes the line for the pass's insert (stored and listed at the end of the pass, unless a
    // stored row holds it by then) and counts it into `agregadas()`. The line is held from now on.
    // Returns 0: the stored ID is known only after the pass.
    qint64 agregarLinea(const LineaAsiento& l);
    qint64 agregadas() const { return agregadas_; }
    // True once a pass took lines whose insert did not commit and the person went on past its
    // error: those lines are neither stored nor listed.
    bool hayLineasSinGrabar() const { return sinGrabar_; }

    // Appends the rows added so far to the list (one bulk insert) and sets ItemActual. Call before
    // reading or changing list rows by position in the middle of a pass.
    void volcar();

    // The list rows of a side by their ID (the multimap a modified-line step needs).
    static QMultiHash<qint64, qint64> filasPorId(const ListaConciliacion& lista);

    // Deletes the rows of `r.desaparecidas`, listed or hidden, and their stored rows (one
    // statement). Raises the counter.
    void QuitarLineasDesaparecidas(Lado lado, const ResultadoPaso& r, ContadoresCambio& c);
    // Releases checked rows, listed or hidden, whose link text names no checked row of the other
    // side ("|ID|" token): a released hidden row is not reconciled any more, so the list shows it.
    // One statement a side.
    void LiberarVinculosHuerfanos();
    // Closing sequence of a refresh: notice closed, left list sorted, tab 1 enabled, focus, pointer,
    // totals, and the change summary when anything changed.
    void CierreRefresco(const ContadoresCambio& c);

    // Every exit (end, abort, error): notice closed, pending rows flushed. Idempotent.
    void limpiar();

    // A refresh: its passes (`pasos`, counting into the counters) with all their writes in one
    // transaction, begun with the write lock before their first read, so that what they read stays
    // current until the commit and a workstation that stops half-way leaves nothing half done. Then
    // the closing sequence. When nothing is committed (the person left a step, the commit was
    // refused) the rows the refresh touched are put back as they were, and a refused commit is told.
    void refrescar(const std::function<void(ContadoresCambio&)>& pasos);
    // A refresh is about to change a list row of side `lado`: its state before, kept to undo.
    void anotarAntes(Lado lado, const FilaLista& fila);

    // A write that goes into the transaction of the first pass that stores lines, so that both
    // are stored or neither (the first loads' header). Runs again if that transaction is retried;
    // cleared once it commits.
    void conLasPrimerasLineas(std::function<void()> escritura) { conPrimeras_ = std::move(escritura); }

  private:
    // A pass's start: pending rows listed, the side's parameters, nothing held or taken yet;
    // `todas` while every line walked is taken.
    void iniciarPaso(Lado lado, bool todas);
    // The walk shared by both passes: the lines `siguiente` gives until it gives none, the notice
    // at its own pace and, when its button was pressed, the abort question; `trabajo` per line.
    // True when the user aborted.
    bool caminar(const std::function<const LineaAsiento*()>& siguiente,
                 const std::function<void(const LineaAsiento&)>& trabajo);
    // The pass's insert, in its own transaction: a commit that fails is told and lists nothing.
    void grabarTomadas();
    // Undoes in the lists what the refresh running changed (its transaction was rolled back).
    void deshacerCambios();

    struct Impl;
    ModeloTrelvada& m_;
    sesion::Dll_Display& aviso_;
    Procedimiento p_;
    qint64 agregadas_ = 0;
    bool sinGrabar_ = false;
    std::function<void()> conPrimeras_;
    std::unique_ptr<Impl> d_;
};

// The reconciliation header, written when no header has the window's number (bound values; dates
// as dates, an empty box as NULL; the period the lists are read by, once known). Raises
// ErrorTrelvada for a date box it reads that is not a date, and (NumeroTomado) when the number the
// window took as new has another workstation's header.
void GrabarCabeceraSiFalta(ModeloTrelvada& m);

}  // namespace trelvada::conciliacion
