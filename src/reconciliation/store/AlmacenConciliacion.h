#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "core/Sesion.h"
#include "platform/Moneda.h"
#include "reconciliation/store/FilasGuardadas.h"
#include "reconciliation/store/LineaAsiento.h"

namespace trelvada::conciliacion {

// The one place that speaks to the reconciliation tables: the header (MV_CONCILIACION_CAB), the
// left side's ledger lines (MV_CONCILIACION), the right side's movements or lines
// (MV_CONCILIACION_AUX), the link rows between them (MV_CONCILIACION_Cpte_AUX), the open marks
// (MV_CONCILIACION_OPEN) and the number-lock rows (V_MV_CTROL_CPTE, TC "TRVD"). Every statement is
// written once in the server's dialect and adapted to the connected engine by the data layer;
// values always travel bound. Operations on many rows are a small, fixed number of statements.
// The methods are grouped by the work that calls them; each group has its own source file.
//
// Failures: every method that fails raises ErrorTrelvada, with the number and text of the
// connection's first refusal and the method's name as its origin (or the routine a method is
// given as `origen`); the refusal stays in the connection's error list, except where a method
// says it empties it. A transaction that cannot begin raises its own error. A method that writes
// in a transaction of its own has undone it by then. Callers that tell a failure in their own
// words catch it there.
class AlmacenConciliacion {
  public:
    explicit AlmacenConciliacion(core::Sesion& sesion) : s_(sesion) {}

    core::Sesion& sesion() { return s_; }

    // ---- Header, numbers, lock, finalization, deletion, witness report (AlmacenConciliacion.cpp)

    // Numbers: `numero` is the stored 15-character form (numeroAlmacenado); a lock method takes the
    // number box's text and works on its 8-digit lock number (NumeroBloqueo), doing nothing when
    // the text is not a number.

    // A header row as stored. Dates are the stored values (Null when empty).
    struct CabeceraGuardada {
        QString tipo;  // "BCO", "CTA" or empty
        QString cuenta;
        QString descripcionCuenta;  // of MA_CUENTAS; empty when the account is missing
        QString observaciones;
        QVariant fecha, fechaDesde, fechaHasta, fechaDesde2, fechaHasta2;
        bool finalizada = false;
    };
    // The latest header row of the number; nothing when there is none. Read to the end: the
    // connection is free again when it returns.
    std::optional<CabeceraGuardada> leerCabecera(const QString& numero);

    // A header as a save or a first load writes it (always open). A date that is nothing is left
    // out of the statement (a save that skipped a box it could not read); an invalid one is stored
    // as Null. The texts follow the field list's rule: "NULL" in any case is stored as Null.
    struct CabeceraNueva {
        QString numero;  // the stored 15-character form
        QString tipo;    // the window's mode
        QString cuenta;
        QString observaciones;  // stored trimmed
        std::optional<QDate> fecha, fechaDesde, fechaHasta, fechaDesde2, fechaHasta2;
    };
    // Whether the number has a header row (a save updates it, a first load keeps it).
    bool existeCabecera(const QString& numero);
    // Whether anything of the number is stored: its header, a line or a statement movement.
    bool tieneDatos(const QString& numero);
    // The one header write: the UPDATE of the number's header rows when `existe`, else the INSERT
    // of one. Runs inside the caller's transaction.
    void grabarCabecera(const CabeceraNueva& cabecera, bool existe);

    // The number to propose for a new reconciliation: past the largest number of the stored lines
    // (by value) and past every number in use by a header, a statement movement or a lock.
    qint64 proximoNumero();

    // The pick list of the stored headers of a mode (those without a mode included), newest first.
    PedidoLista pedidoConciliaciones(const QString& modo);

    // A reconciliation another program reopened (MV_CONCILIACION_OPEN, ESTADO 1).
    struct MarcaAbierta {
        QString numero;  // as stored
        QString motivo;
        QString usuario;
        QVariant fecha;  // as stored
    };
    // The reopened reconciliations whose header is of mode `modo`, in stored order.
    std::vector<MarcaAbierta> marcasAbiertas(const QString& modo);

    // Who keeps this user from writing the number: the owner of another user's active lock row, or
    // (when this user's row was taken over and no active row remains) the one who took it over.
    // Empty when nothing does.
    QString bloqueoAjeno(const QString& textoCaja);
    // Takes the number's lock unless another owner holds it (one conditioned insert); then tells
    // what bloqueoAjeno tells. A failed insert is raised with the error list emptied.
    QString tomarBloqueo(const QString& textoCaja);
    // Inside a writing transaction: true while this user holds the active lock and no other owner
    // does. The statement that tells (an update of this user's row) keeps the row locked until the
    // transaction ends.
    bool confirmarBloqueo(const QString& textoCaja);
    // An administrator's take-over, in one transaction: the other owners' active rows become
    // taken-over rows and this user's row is written active. A failure is raised with the error
    // list emptied.
    void forzarBloqueo(const QString& textoCaja);
    // Removes this user's lock rows of the number; rows of other owners stay.
    void liberarBloqueo(const QString& textoCaja);

    // Marks the number's header finalized and, when there was one, closes its open marks, in one
    // transaction. Returns the header rows marked (0: no header, nothing changed). A failed
    // statement or commit changes nothing and is raised with the error list emptied.
    qint64 finalizarConciliacion(const QString& numero);

    // Deletes a reconciliation: the links of its stored lines, its lines, its statement movements,
    // its open marks and its header, in one transaction and a fixed number of statements. A failed
    // statement or commit deletes nothing and is raised with `origen` as its origin.
    void borrarConciliacion(const QString& numero, const QString& origen);

    // One stored line of either side as the witness report lists it, in date and ID order.
    struct LineaReporte {
        QVariant fecha;  // as stored
        QString tc, comprobante, concepto;
        Moneda importe;
        bool conciliada = false;
    };
    // The stored lines of the number: the left side (MV_CONCILIACION) or the right one
    // (MV_CONCILIACION_AUX).
    std::vector<LineaReporte> lineasReporte(const QString& numero, Lado lado);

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
        // A large pass: the memory freed by the pass and by the insert's sorts goes back to the
        // system before the rows are read (see devolverMemoriaLibre).
        bool devolverMemoria = false;
    };

    // What a read of stored lines does with each line, in the read's order.
    using CadaLinea = std::function<void(LineaGuardada&&)>;

    // The stored lines of a reconciliation number, in ID order.
    std::vector<LineaGuardada> lineasDeConciliacion(Lado lado, const QString& numero);
    // The same, handing each line over as it is read.
    void lineasDeConciliacion(Lado lado, const QString& numero, const CadaLinea& cadaUna);
    // The held keys of an account's stored lines on a side, in ID order.
    std::vector<LineaRetenida> lineasRetenidas(Lado lado, const QString& cuenta, bool conComprobante);
    // Adds, in one statement, every ledger line of the period that no stored row of the side holds
    // (the held test is the insert's own), one per key, in ledger order; returns the added rows in
    // ID order. Runs in a transaction (joins the caller's).
    std::vector<LineaGuardada> agregarLineasDelMayor(const AltaLineas& alta);
    // The same, handing each added row over as it is read (no array of them is kept here).
    void agregarLineasDelMayor(const AltaLineas& alta, const CadaLinea& cadaUna);
    // A ledger line of a side's period that a refresh has to work on: no stored row of the side
    // holds it, or the row that holds it stores another amount.
    struct DiferenciaMayor {
        LineaAsiento linea;
        qint64 idGuardada = 0;  // the holding row (the first by ID); 0 when none holds the line
        std::optional<Moneda> importeGuardado;
    };
    // The period's ledger lines that differ from the account's stored rows on the side, in ledger
    // order, in one query (unchanged lines do not come back). The held key is the account and the
    // five line fields; with `banco` a row holding also TC and IDCOMPROBANTE comes first, and the
    // ledger amount is signed by DEBE-HABER. Amounts differ only when neither is Null.
    std::vector<DiferenciaMayor> diferenciasDelMayor(Lado lado, const PeriodoMayor& periodo, bool banco);
    // The stored rows of a number whose ledger line (SECUENCIA..TIPO_REG) is no longer among the
    // period's lines, in ID order; none when the period has no line at all. One query.
    std::vector<qint64> lineasDesaparecidas(Lado lado, const QString& numero, const PeriodoMayor& periodo);
    // Changed ledger amounts: each row unchecked, unlinked, with the new amount. One statement.
    void actualizarImportes(Lado lado, const std::vector<std::pair<qint64, Moneda>>& importes);
    // Vanished lines out. One statement.
    void borrarLineas(Lado lado, const std::vector<qint64>& ids);
    // Checked rows left without a partner: unchecked and unlinked. One statement.
    void liberarLineas(Lado lado, const std::vector<qint64>& ids);
    // Releases the lines without a link of finalized reconciliations (bank mode).
    void liberarSinVinculoDeFinalizadas();
    // The latest FECHAHASTA2 of the account's headers (invalid when none).
    QVariant ultimaFechaHasta2(const QString& cuenta);

    // ---- Check and link state: save, "Aplicar", release, link rows (AlmacenMarcas.cpp)

    // A row's check and link text as a save stores them.
    struct MarcaFila {
        qint64 id = 0;
        bool marcada = false;
        QString vinculo;
    };
    // A link row (MV_CONCILIACION_Cpte_AUX): a left row's ID paired with a right row's.
    struct ParVinculo {
        qint64 izquierda = 0;
        qint64 derecha = 0;
        bool operator==(const ParVinculo&) const = default;
    };
    // A stored row's ID and link text.
    struct VinculoGuardado {
        qint64 id = 0;
        QString vinculo;
    };

    // Writes the check and link text of rows of one side (a left row also gets its own ID as
    // IDCONCAUX) in one statement. Nothing to write: no statement.
    void grabarMarcas(Lado lado, const std::vector<MarcaFila>& filas);
    // Stores rows of one side unchecked and without a link, in one statement.
    void desvincularFilas(Lado lado, const std::vector<qint64>& ids);
    // The stored rows of one side of a reconciliation (its 15-wide number) that hold a link text,
    // read to the end.
    std::vector<VinculoGuardado> filasVinculadas(Lado lado, const QString& numero);
    // The IDs of the number's stored left lines that are pending: not reconciled (CONCILIADO 0).
    std::vector<qint64> lineasPendientes(const QString& numero);
    // Deletes stored rows of one side, in one statement.
    void borrarFilas(Lado lado, const std::vector<qint64>& ids);
    // Deletes the link rows of rows of one side (those naming them as left or as right row).
    void borrarVinculos(Lado lado, const std::vector<qint64>& ids);
    // Adds link rows, in one statement.
    void insertarVinculos(const std::vector<ParVinculo>& pares);

    // ---- Statement movements: import, manual movement, deletion (AlmacenMovimientos.cpp)

    // A statement movement as an import reads it or a person types it, written to
    // MV_CONCILIACION_AUX as it is (the generic import right-justifies the voucher type first).
    struct MovimientoExtracto {
        QDate fecha;
        std::optional<QDate> vencimiento;  // nothing: Null
        QString tc;
        QString comprobante;
        std::optional<Moneda> importe;  // nothing: Null (the source gave no amount)
        QString concepto;
    };
    // What the duplicate test of an import compares of a stored movement.
    struct MovimientoGuardado {
        QVariant fechaMov;  // as the engine returns it
        QString tc, comprobante, concepto;
        Moneda importe;
    };
    // Movements sent per statement by `insertarMovimientos`: any statement a bank sends in a month
    // goes in one; the bound only keeps the bound text of a far larger file within some tens of MB.
    static constexpr std::size_t kMovimientosPorSentencia = 250000;

    // A write that touches no row: run first inside an import's transaction, so a database that
    // refuses writes is known before anything is cleared or stored.
    void probarEscrituraMovimientos();
    // True when the reconciliation (padded number) has statement movements.
    bool hayMovimientos(const QString& numero);
    // The reconciliation's stored movements, read to the end.
    std::vector<MovimientoGuardado> movimientosGuardados(const QString& numero);
    // Clears the statement side: the link rows of either side, the left rows' check, link and
    // link text, and the movements. The first refusal stops it; the caller's transaction undoes
    // what ran before it.
    void limpiarLadoExtracto(const QString& numero);
    // The largest movement ID of the reconciliation (0 when none).
    qint64 ultimoIdMovimiento(const QString& numero);
    // Writes the movements in list order, a few statements whatever their number; a refused
    // statement writes none of its rows (those of earlier statements stay for the caller's
    // transaction to decide).
    void insertarMovimientos(const QString& numero, const std::vector<MovimientoExtracto>& movimientos);
    // The movements of the reconciliation above `desdeId`, in ID order, in one read, as stored.
    std::vector<LineaGuardada> movimientosDesde(const QString& numero, qint64 desdeId);
    // The same, handing each movement over as it is read.
    void movimientosDesde(const QString& numero, qint64 desdeId, const CadaLinea& cadaUna);
    // One stored row of a side by its ID, as stored; nothing when there is none.
    std::optional<LineaGuardada> lineaPorId(Lado lado, qint64 id);
    // Writes one movement; its ID.
    qint64 insertarMovimiento(const QString& numero, const MovimientoExtracto& movimiento);
    // Deletes a right-side movement with its link rows, in one transaction (a failure deletes
    // nothing).
    void borrarMovimiento(qint64 id);
    // Deletes a left-side line with its link rows and its whole journal voucher (TC, branch,
    // number, letter), in one transaction, as `borrarMovimiento`.
    void borrarLineaConAsiento(qint64 id, const QString& tc, const QString& sucursal, const QString& numero,
                               const QString& letra);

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
    // Stores the line unchecked and without a link, and beside it the record that tells it from
    // every other line of the reconciliation: the suite's audit row of its voucher's issue, whose
    // action text names the reconciliation (asientoDeAjuste). Both or neither; the new row's ID.
    // Runs in the caller's transaction, if any.
    qint64 agregarLineaAsiento(const LineaAsiento& linea);

    // A stored left row of a balancing entry the window posted for the reconciliation: the line it
    // stored (SECUENCIA 1) of a voucher with that record.
    struct LineaDeAjuste {
        qint64 id = 0;
        QString tc, idComprobante;
    };
    // Those rows of a reconciliation (its 15-wide number), whatever their check and link, in ID
    // order; one query.
    std::vector<LineaDeAjuste> lineasDeAjuste(const QString& numero);

  private:
    void insertarEnConjuntos(const QString& numero, const std::vector<MovimientoExtracto>& movimientos);

    core::Sesion& s_;
};

}  // namespace trelvada::conciliacion
