#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ClsAccesoDatos.h"
#include "platform/Moneda.h"
#include "platform/Recordset.h"

namespace trelvada::mayor {

// The one place that speaks to the suite's ledger: its journal lines (MV_ASIENTOS) and their
// cost-centre split (MV_ASIENTOSCCOSTO). Every statement is written once in the server's dialect
// and adapted to the connected engine by the data layer; values always travel bound. Statements
// the callers walk row by row come back as open record sets; single values come back typed.
// Failures are those of the data layer (a failed read throws ErrorTrelvada).
// The methods are grouped by the work that calls them.
class LibroMayor {
  public:
    explicit LibroMayor(ClsAccesoDatos& datos) : datos_(datos) {}

    // The tables' names, for the statement scripts other routines write and read back.
    static const QString& tabla();         // MV_ASIENTOS
    static const QString& tablaCentros();  // MV_ASIENTOSCCOSTO

    // ---- Reconciliation: the period's lines

    // The oldest unreconciled line of the account in the last 60 days (column FECHA); read it and
    // close it.
    Recordset primeraFechaPendiente(const QString& cuenta);
    // The account's condition of a period filter (bind the account).
    static QString condicionCuenta();
    // The lines of a period as a pass reads them, in ledger order: `condicion` with its values,
    // the voucher's columns when `conComprobante`, only one side when `debeHaber` is not empty.
    Recordset lineasDelPeriodo(const QString& condicion, const QVariantList& valores, bool conComprobante,
                               const QString& debeHaber);
    // The signed sum of the account's lines before `fecha`; nothing when there is none.
    std::optional<Moneda> saldoAnterior(const QString& cuenta, const QDate& fecha);
    // The keys ([NUMERO ASIENTO], MES_OPERATIVO, PERIODO, TIPO_REG, SECUENCIA, in this order) of
    // one side of an account: `condicion` holds the date conditions, each followed by " AND ";
    // `valores` ends with the account and the side.
    Recordset clavesDelLado(const QString& condicion, const QVariantList& valores);

    // ---- Reconciliation store: the pieces of its statements over the ledger line A

    // The conditions that select a side's period and their values: dates from `desde` to the
    // end of `hasta` (an invalid date sets no bound), the account and, when not empty, the side.
    // With `fechaDeLaLinea` the date is a function of FECHA, checked on the line the key index
    // found. The conditions are on the line `linea` (its alias).
    static void condicionesPeriodo(const QDate& desde, const QDate& hasta, const QString& cuenta,
                                   const QString& debeHaber, bool fechaDeLaLinea, QStringList& condiciones,
                                   QVariantList& valores, const QString& linea = QStringLiteral("A"));
    // The ledger as the line A of a period read.
    static QString origenPeriodo();
    // The lines of a bound key set (OPENJSON of SECUENCIA, MES_OPERATIVO, NRO_ASIENTO, PERIODO,
    // TIPO_REG and, `conComprobante`, TC and IDCOMPROBANTE) joined to the ledger line A;
    // `porIndice` adds the plain equalities the key index serves. The set is the first value.
    static QString origenPorClaves(bool conComprobante, bool porIndice);
    // The line A's voucher key: empty when a part is Null.
    static QString idComprobante();
    // The period's lines of `origen` under `filtro`, numbered per key (TRV_ORDEN), with the
    // columns a stored line is made of.
    static QString lineasNumeradas(const QString& origen, const QString& filtro, bool conComprobante);
    // The condition that the period's line A is the first of its key in ledger order: no other
    // line B under `filtroAnterior` (the period's conditions on B) has its key, a Null part
    // matching a Null as a numbering per key groups them, and comes before it by date, then by
    // NroComprobanteBancario (Null first), then by `identidad` (the row identity, see
    // DialectoServidor::identidadFila). The key index finds each line's B; the line itself is
    // passed over on the index entry.
    static QString primeraDeSuClave(const QString& filtroAnterior, bool conComprobante,
                                    const QString& identidad);
    // The lines of `filtro` whose holding row of `tablaGuardada` (its ID from `guardada`) is
    // missing or holds another amount than `importe`.
    static QString diferencias(const QString& tablaGuardada, const QString& guardada, const QString& filtro,
                               const QString& importe);
    // The rows S of `tablaGuardada` of a reconciliation (bound first) whose line left the period
    // `filtro` (bound twice: before and after `filtroLinea`, the same period by the line's date).
    static QString desaparecidas(const QString& tablaGuardada, const QString& filtro,
                                 const QString& filtroLinea);
    // Deletes the lines of one voucher.
    static SentenciaSql borradoComprobante(const QString& tc, const QString& sucursal, const QString& numero,
                                           const QString& letra);

    // ---- Balancing entry and numbering

    // Every line of one voucher, by SECUENCIA.
    Recordset lineasDeComprobante(const QVariant& tc, const QVariant& sucursal, const QVariant& numero,
                                  const QVariant& letra);
    // The entry of a voucher whose type the journal may hold right-justified (`tcAncho`) or as
    // typed (`tc`); only of `cuenta` when it is not empty.
    struct AsientoHallado {
        QVariant mes, numero;  // Mes_Operativo and [NUMERO ASIENTO] as read
    };
    std::optional<AsientoHallado> asientoDeComprobante(const QString& tcAncho, const QString& tc,
                                                       const QString& sucursal, const QString& numero,
                                                       const QString& letra, const QString& cuenta,
                                                       bool sinBloqueo);
    // Drops the voucher's number-control row when no journal line carries the voucher, in one
    // statement. False when it failed.
    bool borrarControlSinAsiento(const QString& tcAncho, const QString& tc, const QString& sucursal,
                                 const QString& numero, const QString& letra);
    // The largest voucher number of a type, branch and letter (MAXIMO as text).
    std::optional<QString> ultimoNumeroComprobante(const QString& tcAncho, const QString& tc,
                                                   const QString& sucursal, const QString& letra);
    // The largest entry number of a month, period and subledger code: in the journal inside the
    // entry's transaction, holding the range; in the cost-centre split. Lines without a subledger
    // carry the general code or a blank one.
    std::optional<qint64> ultimoNumeroAsiento(int mes, int periodo, const QString& tipoReg);
    std::optional<qint64> ultimoNumeroAsientoCentros(int mes, int periodo, const QString& tipoReg);
    // Whether the cost-centre split already uses the entry number.
    bool numeroEnCentros(int mes, int periodo, const QString& tipoReg, qint64 numero);

    // ---- Correction window: the journal lines of a filter

    // The columns' table prefix of the correction filter.
    static QString prefijoColumnas();
    // The grid's statement: the filter's lines with their accounts, in voucher order. `filtro` is
    // a condition after the join ("" for none).
    static QString sentenciaLineas(const QString& filtro);
    qint64 contarLineas(const QString& filtro, const QVariantList& valores);
    Recordset lineas(const QString& filtro, const QVariantList& valores);
    // The sums of the filter's debit and credit lines, as read (no account join).
    std::pair<Moneda, Moneda> sumasDebeHaber(const QString& filtro, const QVariantList& valores);
    // The account of the entry's line with SECUENCIA 1; binds TC, SUCURSAL, NUMERO, LETRA,
    // MES_OPERATIVO and [NUMERO ASIENTO]. For a prepared statement.
    static const char* sentenciaCuentaPrincipal();
    // A line's account and card fields, unless the line is in a card presentation. `condicion`
    // is the line key's condition and `clave` its values. False when the statement failed.
    bool grabarCuentaLinea(const QString& cuenta, const QString& marcaTarjeta, const QString& condicion,
                           const QVariantList& clave, qint64* filas);
    // The card presentation of a line; nothing when the line is gone or in none.
    std::optional<QString> presentacionLinea(const QString& condicion, const QVariantList& clave);
    // How many lines `condicion` finds (the table has no unique key: lines may repeat a whole line
    // key). Inside a write's transaction; on the server they then stay locked until its commit.
    qint64 lineasDeClave(const QString& condicion, const QVariantList& clave);
    // The account of the line `condicion` finds; nothing when there is none.
    std::optional<QString> cuentaLinea(const QString& condicion, const QVariantList& clave);
    // A line's amount: binds the amount, then the key.
    SentenciaPreparada prepararImporteLinea(const QString& condicion);
    // Debit minus credit over all the stored lines of one voucher or of one journal entry.
    struct SaldoAsiento {
        bool comprobante = false;  // a voucher; else a journal entry
        // Voucher: TC, SUCURSAL, NUMERO and LETRA; entry: MES_OPERATIVO, [NUMERO ASIENTO], PERIODO and
        // TIPO_REG; as bound.
        QVariantList clave;
        Moneda saldo;
        // Voucher: its lines all carry one entry key; entry: its lines all carry one voucher (a Null
        // part matching a Null).
        bool unaParte = false;
    };
    // The balance of each voucher and of each numbered journal entry the bound lines belong to (each
    // line's MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, TC, SUCURSAL, NUMERO and LETRA as
    // read), each summed over every stored line it has, in grouped statements that each key is bound
    // to once: vouchers by their four parts (a Null part matching a Null; one statement for the
    // vouchers without a Null part, one for each set of Null parts that occurs), then entries by
    // period, month, subledger code and number whatever voucher their lines carry. Entry number 0 is the
    // suite's "no number", and a key with a Null part names no entry either: such lines are checked by their
    // voucher alone. Run inside a write's transaction, after its writes, it is each as the commit would store
    // it; on the server its lines then stay locked until that commit.
    std::vector<SaldoAsiento> saldosDeComprobantesYAsientos(const std::vector<QVariantList>& lineas);
    // The grid statement's lines of the filter (`filtro` and its `valores`, as `lineas` takes them)
    // that belong to one of `comprobantes` (TC, SUCURSAL, NUMERO and LETRA each, as read, a Null
    // part matching a Null), in the grid's order.
    Recordset lineasDeComprobantes(const QString& filtro, const QVariantList& valores,
                                   const std::vector<QVariantList>& comprobantes);
    // The journal entry of every stored line of `comprobantes` (as above), each pair once:
    // MES_OPERATIVO, [NUMERO ASIENTO], PERIODO and TIPO_REG, then the voucher's TC, SUCURSAL, NUMERO
    // and LETRA. On the server its lines then stay locked until the commit.
    std::vector<QVariantList> asientosDeComprobantes(const std::vector<QVariantList>& comprobantes);
    // The vouchers (TC, SUCURSAL, NUMERO and LETRA, as stored) of every stored line of the numbered
    // journal entries `asientos` (MES_OPERATIVO, [NUMERO ASIENTO], PERIODO and TIPO_REG each), each
    // voucher once. On the server its lines then stay locked until the commit.
    std::vector<QVariantList> comprobantesDeAsientos(const std::vector<QVariantList>& asientos);
    // Replaces an account by another (binds destination, origin, then the filter's values).
    static SentenciaSql reemplazoCuenta(const QString& filtro, const QVariantList& valoresFiltro,
                                        const QString& origen, const QString& destino);

    // ---- Cost centres

    // The cost-centre split of a line: PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA and
    // TIPO_REG in `clave`, then the line's SECUENCIA; without it when nothing has it and
    // `sinSecuenciaSiFalta`. Read whole.
    Recordset distribucionDeLinea(const QVariantList& clave, const QVariant& secuencia,
                                  bool sinSecuenciaSiFalta);
    // The start of a split row's INSERT, up to its value list's opening parenthesis.
    static QString cabezaInsertCentros();

  private:
    // The largest NRO_ASIENTO of `inicio` under the entry-number filter.
    std::optional<qint64> ultimoNumero(const QString& inicio, int mes, int periodo, const QString& tipoReg);

    ClsAccesoDatos& datos_;
};

}  // namespace trelvada::mayor
