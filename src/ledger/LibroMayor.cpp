/*
 * Builds the SQL over the journal table MV_ASIENTOS and its cost-centre table, for reconciling,
 * numbering and correcting entries. Some methods run their statement through datos_ and hand back
 * a Recordset or a value; others return only text, or text with its values, for the caller to run.
 * Values are bound by position, so each list must follow the order of the question marks in the
 * finished statement, also where a caller's condition is spliced in. Whole sets of keys travel as
 * one JSON list behind a single placeholder. Reads that must hold until the commit take their lock
 * hint from DialectoServidor.
 */
#include "ledger/LibroMayor.h"

#include <QSet>
#include <algorithm>
#include <map>

#include "platform/DialectoServidor.h"

namespace trelvada::mayor {

namespace {

// The correction grid's lines: the select list, the join and the voucher order.
const QString kSelectLineas = QStringLiteral(
    "SELECT FECHA,TC,SUCURSAL, NUMERO, "
    "LETRA,MV_ASIENTOS.CUENTA,MA_CUENTAS.DESCRIPCION,MV_ASIENTOS.[DEBE-HABER],"
    "MV_ASIENTOS.IMPORTE,MA_CUENTAS.TIPOVISTA,MA_CUENTAS.MEDIODEPAGO, "
    "PERIODO,SECUENCIA,TIPO_REG,UNEGOCIO,DETALLE, LIVA_TIPO AS LIBRO,CABNOMBRE AS NOMBRE , LIVA_ImpNetoGrav "
    "As "
    "NetoGravado, "
    "(Liva_Exento + Liva_ImpNetoNGrav) as NoGravado, (Liva_ImpIVA+Liva_ImpIVA2+Liva_ImpIVA3+Liva_ImpIVA4  ) "
    "as "
    "ImporteIVA,Liva_ImpIVAREC as ImporteIVA_Recargo,LIVA_TOTAL AS Total, [numero asiento], "
    "MV_ASIENTOS.mes_operativo ");
// Ends inside the ON condition, with no WHERE, so a filter is added with AND. The inner join
// leaves out a line whose account has no row in MA_CUENTAS, in the listing and in the count alike.
const QString kDesdeLineas =
    QStringLiteral("FROM MV_ASIENTOS INNER JOIN MA_CUENTAS ON MV_ASIENTOS.CUENTA = MA_CUENTAS.CODIGO ");
// Keeps a voucher's lines together and, within it, those of each entry.
// `saldosDeComprobantesYAsientos` saves lookups when its input comes in such an order.
const QString kOrdenLineas = QStringLiteral(
    "order by TC, SUCURSAL, NUMERO , LETRA, MV_ASIENTOS.MES_OPERATIVO, [NUMERO ASIENTO], SECUENCIA");

// The key set's five line fields against the ledger line A by plain equality, which its key index
// serves.
const QString kMismaClave = QStringLiteral(
    "A.SECUENCIA = J.SECUENCIA AND A.MES_OPERATIVO = J.MES_OPERATIVO AND A.[NUMERO ASIENTO] = "
    "J.NRO_ASIENTO AND A.PERIODO = J.PERIODO AND A.TIPO_REG = J.TIPO_REG AND ");

// The entry-number statements' filter: a month, a subledger code and a period.
SentenciaSql filtroNumero(int mes, int periodo, const QString& tipoReg) {
    const QString codigo = tipoReg.trimmed();
    QString condicion;
    // The values follow the placeholders: month, code, period. Month 3, code X and period 2024
    // bind as 3, X, 2024.
    QVariantList valores{mes};
    // A blank code takes in two kinds of row: those with a blank TIPO_REG and those holding the
    // marker value bound here. A Null TIPO_REG passes neither test.
    if (codigo.isEmpty()) {
        condicion = QStringLiteral("(TIPO_REG = ? OR RTRIM(TIPO_REG) = '')");
        valores << (QString(QChar(0xFF)) + QStringLiteral("RS"));
    } else {
        condicion = QStringLiteral("RTRIM(TIPO_REG) = ?");
        valores << codigo;
    }
    valores << periodo;
    // Starts with a blank and its own WHERE, so it can follow a table name or a lock hint
    // directly, and further conditions can be added with AND.
    return {QStringLiteral(" WHERE MES_OPERATIVO = ? AND ") + condicion + QStringLiteral(" AND PERIODO = ?"),
            valores};
}

}  // namespace

const QString& LibroMayor::tabla() {
    static const QString t = QStringLiteral("MV_ASIENTOS");
    return t;
}

const QString& LibroMayor::tablaCentros() {
    static const QString t = QStringLiteral("MV_ASIENTOSCCOSTO");
    return t;
}

// ---- Reconciliation: the period's lines

Recordset LibroMayor::primeraFechaPendiente(const QString& cuenta) {
    // GETDATE carries the time of day, so the sixty-day limit does too: at 15:00, a line dated
    // midnight exactly sixty days back is already outside. The Recordset is empty when the account
    // has no pending line in that span.
    return datos_.AbrirConsulta(
        QStringLiteral("SELECT TOP 1 FECHA FROM MV_ASIENTOS WITH(NOLOCK) WHERE CUENTA = ? AND "
                       "FECHA >= DATEADD(day, -60, GETDATE()) AND CONCILIADO = 0 ORDER BY FECHA"),
        {cuenta});
}

// Names the table in full, so it fits statements that read MV_ASIENTOS without an alias; where the
// table is aliased as A the prefix would not resolve. The caller binds the account at this
// position.
QString LibroMayor::condicionCuenta() {
    return QStringLiteral("(MV_ASIENTOS.CUENTA = ?)");
}

Recordset LibroMayor::lineasDelPeriodo(const QString& condicion, const QVariantList& valores,
                                       bool conComprobante, const QString& debeHaber) {
    // The columns a pass uses (the ledger's others are not read); the voucher's only when the
    // held key carries it.
    QString sql = QStringLiteral(
                      "SELECT CUENTA, FECHA, %1[DEBE-HABER], IMPORTE, Detalle, SECUENCIA, MES_OPERATIVO, "
                      "[NUMERO ASIENTO], PERIODO, TIPO_REG FROM MV_ASIENTOS WITH(NOLOCK) WHERE ")
                      .arg(conComprobante ? QStringLiteral("TC, SUCURSAL, NUMERO, LETRA, ") : QString()) +
                  condicion;
    // The side is written into the text, so `valores` holds only what `condicion` needs. As this
    // is joined with AND, a `condicion` with an OR at its top level must come in parentheses.
    if (!debeHaber.isEmpty()) sql += QStringLiteral(" AND [DEBE-HABER]='%1' ").arg(debeHaber);
    sql += QStringLiteral(" ORDER BY CUENTA, FECHA, NroComprobanteBancario");
    return datos_.AbrirConsulta(sql, valores);
}

// Debits less credits strictly before `fecha`: a D of 100 and an H of 30 give 70. Whatever is not
// D is subtracted, a Null side included.
std::optional<Moneda> LibroMayor::saldoAnterior(const QString& cuenta, const QDate& fecha) {
    Recordset rs = datos_.AbrirConsulta(
        QStringLiteral("SELECT SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE -IMPORTE END) AS SALDO "
                       "FROM MV_ASIENTOS with(nolock) WHERE CUENTA = ? AND FECHA < ?"),
        {cuenta, fecha});
    // A SUM over no lines still returns one row, with SALDO Null. That becomes nullopt, which the
    // caller can tell from a balance of zero.
    if (rs.Eof() || rs.EsNulo(QStringLiteral("SALDO"))) return std::nullopt;
    return rs.Importe(QStringLiteral("SALDO"));
}

// `condicion` is placed right before the account test, so it must be empty or end in AND. Its
// values come first in `valores`, then the account, then the side. The order is the one
// `lineasDelPeriodo` uses, so keys and lines can be read in step as far as the three sort columns
// decide it.
Recordset LibroMayor::clavesDelLado(const QString& condicion, const QVariantList& valores) {
    return datos_.AbrirConsulta(
        QStringLiteral(
            "SELECT [NUMERO ASIENTO], MES_OPERATIVO, PERIODO, TIPO_REG, SECUENCIA FROM MV_ASIENTOS WHERE ") +
            condicion +
            QStringLiteral("(MV_ASIENTOS.CUENTA = ?) AND [DEBE-HABER] = ? ORDER BY CUENTA, FECHA, "
                           "NroComprobanteBancario"),
        valores);
}

// ---- Reconciliation store: the pieces of its statements over the ledger line A

void LibroMayor::condicionesPeriodo(const QDate& desde, const QDate& hasta, const QString& cuenta,
                                    const QString& debeHaber, bool fechaDeLaLinea, QStringList& condiciones,
                                    QVariantList& valores, const QString& linea) {
    // As a function of FECHA the date is no longer what the embedded engine, without statistics,
    // would walk for each line it looks up by key.
    const QString fecha = fechaDeLaLinea ? QStringLiteral("COALESCE(%1.FECHA, %1.FECHA)").arg(linea)
                                         : QStringLiteral("%1.FECHA").arg(linea);
    // Each branch adds a condition and its value together, so the two lists stay in step whichever
    // bounds are missing. An invalid date leaves that end of the period open.
    if (desde.isValid()) {
        condiciones << fecha + QStringLiteral(" >= ?");
        valores << desde;
    }
    if (hasta.isValid()) {
        // Before the next day: a stored time of day on the last day still counts.
        condiciones << fecha + QStringLiteral(" < ?");
        // For 31 January this binds 1 February: a line at 18:30 on the 31st is in, one at midnight
        // on the 1st is out.
        valores << hasta.addDays(1);
    }
    condiciones << QStringLiteral("%1.CUENTA = ?").arg(linea);
    valores << cuenta;
    if (!debeHaber.isEmpty()) {
        condiciones << QStringLiteral("%1.[DEBE-HABER] = ?").arg(linea);
        valores << debeHaber;
    }
}

// Has no placeholder of its own, unlike `origenPorClaves`; what it reads is narrowed only by the
// filter. Both call the ledger line A, so either can stand as the source in `lineasNumeradas`.
QString LibroMayor::origenPeriodo() {
    return QStringLiteral("MV_ASIENTOS A WITH(NOLOCK)");
}

// Joins the ledger to a key list bound at the one placeholder. Each key is an array in the order
// sequence, month, entry number, period, TIPO_REG, followed by TC and the joined voucher id when
// `conComprobante` is set. DISTINCT keeps a repeated key from returning its lines twice.
QString LibroMayor::origenPorClaves(bool conComprobante, bool porIndice) {
    // ISNULL lets a line with a Null part match a key holding 0 for a number, since '' converts to
    // 0, or empty text for TIPO_REG. With `porIndice` the plain equalities are required as well,
    // so a line with a Null in one of the five parts no longer matches.
    return QStringLiteral(
               "(SELECT DISTINCT * FROM OPENJSON(?) WITH (SECUENCIA BIGINT '$[0]', MES_OPERATIVO BIGINT "
               "'$[1]', NRO_ASIENTO BIGINT "
               "'$[2]', PERIODO BIGINT '$[3]', TIPO_REG NVARCHAR(50) '$[4]'%1) AS K) AS J INNER JOIN "
               "MV_ASIENTOS "
               "A "
               "WITH(NOLOCK) ON %3ISNULL(A.SECUENCIA, '') = J.SECUENCIA AND ISNULL(A.MES_OPERATIVO, '') = "
               "J.MES_OPERATIVO AND ISNULL(A.[NUMERO ASIENTO], '') = J.NRO_ASIENTO AND ISNULL(A.PERIODO, "
               "'') = "
               "J.PERIODO AND ISNULL(A.TIPO_REG, '') = J.TIPO_REG%2")
        .arg(
            conComprobante ? QStringLiteral(", TC NVARCHAR(50) '$[5]', IDCOMPROBANTE NVARCHAR(200) '$[6]'")
                           : QString(),
            conComprobante
                ? QStringLiteral(" AND ISNULL(A.TC, '') = J.TC AND %1 = J.IDCOMPROBANTE").arg(idComprobante())
                : QString(),
            porIndice ? kMismaClave : QString());
}

// The CASE is needed because CONCAT treats Null as empty and would give a partial id. Branch 0001,
// number 00000123 and letter A give 000100000123A; one Null part among the three gives empty text.
// Keys compared with this must be joined in the same order, without separators.
QString LibroMayor::idComprobante() {
    return QStringLiteral(
        "CASE WHEN A.SUCURSAL IS NULL OR A.NUMERO IS NULL OR A.LETRA IS NULL THEN '' "
        "ELSE CONCAT(A.SUCURSAL, A.NUMERO, A.LETRA) END");
}

// Numbers the lines that share a key from 1, earliest date first and then by bank voucher number,
// so that TRV_ORDEN = 1 picks one line per key. PARTITION BY puts Nulls in one group. Placeholders
// inside `origen` come before those of `filtro`, and their values must be bound in that order.
QString LibroMayor::lineasNumeradas(const QString& origen, const QString& filtro, bool conComprobante) {
    return QStringLiteral(
               "SELECT A.CUENTA, A.FECHA, A.Vencimiento, A.TC, A.SUCURSAL, A.NUMERO, A.LETRA, "
               "A.[DEBE-HABER], "
               "A.IMPORTE, A.Detalle, A.NroComprobanteBancario, A.SECUENCIA, A.MES_OPERATIVO, "
               "A.[NUMERO ASIENTO], A.PERIODO, A.TIPO_REG, ROW_NUMBER() OVER (PARTITION BY A.SECUENCIA, "
               "A.MES_OPERATIVO, A.[NUMERO ASIENTO], A.PERIODO, A.TIPO_REG%3 ORDER BY A.FECHA, "
               "A.NroComprobanteBancario) AS TRV_ORDEN FROM %1 WHERE %2")
        .arg(origen, filtro,
             conComprobante ? QStringLiteral(", A.TC, A.SUCURSAL, A.NUMERO, A.LETRA") : QString());
}

// Picks one line per key without numbering them: A passes when no other line B of its key sorts
// before it by date, bank voucher number and `identidad`, with Null first. Two lines equal in date
// and bank number with identities 7 and 9 leave only 7. `filtroAnterior` must be written over
// alias B and admit the same lines as the filter on A; `identidad` is a bare column name and must
// be unique, or ties would let several lines pass.
QString LibroMayor::primeraDeSuClave(const QString& filtroAnterior, bool conComprobante,
                                     const QString& identidad) {
    // The parts the numbering groups each key's lines by: equal, or both Null.
    QStringList partes{QStringLiteral("SECUENCIA"), QStringLiteral("MES_OPERATIVO"),
                       QStringLiteral("[NUMERO ASIENTO]"), QStringLiteral("PERIODO"),
                       QStringLiteral("TIPO_REG")};
    // These must stay the same extra parts that `lineasNumeradas` partitions by, or the two
    // methods would pick different lines for the same `conComprobante`.
    if (conComprobante)
        partes << QStringLiteral("TC") << QStringLiteral("SUCURSAL") << QStringLiteral("NUMERO")
               << QStringLiteral("LETRA");
    QStringList clave;
    for (const QString& c : partes) clave << QStringLiteral("B.%1 IS NOT DISTINCT FROM A.%1").arg(c);
    // The identity test comes first: it is answered on the index entry, so the line itself costs
    // no read of its row.
    return QStringLiteral(
               "NOT EXISTS (SELECT 1 FROM MV_ASIENTOS B WITH(NOLOCK) WHERE %1 AND %2 AND B.%3 <> A.%3 AND "
               "(B.FECHA < A.FECHA OR B.FECHA IS NULL AND A.FECHA IS NOT NULL OR B.FECHA IS NOT DISTINCT "
               "FROM A.FECHA AND (B.NroComprobanteBancario < A.NroComprobanteBancario OR "
               "B.NroComprobanteBancario IS NULL AND A.NroComprobanteBancario IS NOT NULL OR "
               "B.NroComprobanteBancario IS NOT DISTINCT FROM A.NroComprobanteBancario AND B.%3 < A.%3)))")
        .arg(filtroAnterior, clave.join(QStringLiteral(" AND ")), identidad);
}

// Lists the ledger lines that have no stored row, with TRV_ID Null, and those whose stored amount
// differs. `guardada` is the expression that yields the stored row's ID and `importe` the one its
// amount is compared with. Placeholders run in the order `guardada`, `filtro`, `importe`.
QString LibroMayor::diferencias(const QString& tablaGuardada, const QString& guardada, const QString& filtro,
                                const QString& importe) {
    // The tolerance is half a unit of the fourth decimal: 100.0000 against 100.0001 is reported,
    // 100.0000 against 100.00001 is not. A Null amount on either side does not count as a
    // difference.
    return QStringLiteral(
               "SELECT A.*, H.ID AS TRV_ID, H.IMPORTE AS TRV_IMPORTE FROM MV_ASIENTOS A WITH(NOLOCK) LEFT "
               "JOIN "
               "%1 H WITH(NOLOCK) ON H.ID = %2 WHERE %3 AND (H.ID IS NULL OR (H.IMPORTE IS NOT NULL AND "
               "A.IMPORTE IS NOT NULL AND ABS(H.IMPORTE - (%4)) >= 0.00005)) "
               "ORDER BY A.CUENTA, A.FECHA, A.NroComprobanteBancario")
        .arg(tablaGuardada, guardada, filtro, importe);
}

// Gives the IDs of a reconciliation's stored rows whose ledger line is no longer found. `filtro`
// appears twice, around `filtroLinea`, so the values are the reconciliation id, those of `filtro`,
// those of `filtroLinea` and those of `filtro` again. When `filtro` finds no ledger line at all
// the result is empty, so an empty period does not report every stored row as gone.
QString LibroMayor::desaparecidas(const QString& tablaGuardada, const QString& filtro,
                                  const QString& filtroLinea) {
    // The search by key has two stages. Plain equality comes first and settles the matter when all
    // five stored parts are filled. If one is Null or equals '', which in a numeric column means
    // 0, the row is reported only when the slower ISNULL comparison finds no line either.
    return QStringLiteral(
               "SELECT S.ID FROM %1 S WITH(NOLOCK) WHERE S.IDCONCILIACION = ? AND EXISTS (SELECT 1 FROM "
               "MV_ASIENTOS A WITH(NOLOCK) WHERE %2) AND NOT EXISTS (SELECT 1 FROM MV_ASIENTOS A "
               "WITH(NOLOCK) "
               "WHERE %3 AND A.SECUENCIA = S.SECUENCIA AND A.MES_OPERATIVO = S.MES_OPERATIVO AND "
               "A.[NUMERO ASIENTO] = S.[NUMERO ASIENTO] AND A.PERIODO = S.PERIODO AND A.TIPO_REG = "
               "S.TIPO_REG) "
               "AND (S.SECUENCIA <> '' AND S.MES_OPERATIVO <> '' AND S.[NUMERO ASIENTO] <> '' AND "
               "S.PERIODO <> '' AND S.TIPO_REG <> '' OR NOT EXISTS (SELECT 1 FROM MV_ASIENTOS A WITH(NOLOCK) "
               "WHERE %2 AND ISNULL(S.SECUENCIA, '') = ISNULL(A.SECUENCIA, '') AND "
               "ISNULL(S.MES_OPERATIVO, '') = ISNULL(A.MES_OPERATIVO, '') AND "
               "ISNULL(S.[NUMERO ASIENTO], '') = ISNULL(A.[NUMERO ASIENTO], '') AND "
               "ISNULL(S.PERIODO, '') = ISNULL(A.PERIODO, '') AND ISNULL(S.TIPO_REG, '') = "
               "ISNULL(A.TIPO_REG, "
               "''))) "
               "ORDER BY S.ID")
        .arg(tablaGuardada, filtro, filtroLinea);
}

// Only builds the statement; the caller runs it. It takes the voucher's lines in every month and
// entry. Plain equality means that a line with a Null in one of the four parts is not deleted.
SentenciaSql LibroMayor::borradoComprobante(const QString& tc, const QString& sucursal, const QString& numero,
                                            const QString& letra) {
    return {
        QStringLiteral("DELETE FROM MV_ASIENTOS WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? AND LETRA = ?"),
        {tc, sucursal, numero, letra}};
}

// ---- Balancing entry and numbering

Recordset LibroMayor::lineasDeComprobante(const QVariant& tc, const QVariant& sucursal,
                                          const QVariant& numero, const QVariant& letra) {
    // A part bound as Null finds nothing, since an equality with Null is not true;
    // `lineasDeComprobantes` is the method that matches Null with Null.
    return datos_.AbrirConsulta(
        QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? AND "
                       "LETRA = ? ORDER BY SECUENCIA"),
        {tc, sucursal, numero, letra});
}

std::optional<LibroMayor::AsientoHallado> LibroMayor::asientoDeComprobante(
    const QString& tcAncho, const QString& tc, const QString& sucursal, const QString& numero,
    const QString& letra, const QString& cuenta, bool sinBloqueo) {
    // Either form of the voucher code matches. The hint goes between the table name and WHERE, and
    // with it the read can see lines that are not yet committed.
    QString sql = QStringLiteral(
                      "SELECT Mes_Operativo, [NUMERO ASIENTO] FROM MV_ASIENTOS%1 "
                      "WHERE TC IN (?, ?) AND SUCURSAL = ? AND NUMERO = ? AND LETRA = ?")
                      .arg(sinBloqueo ? QStringLiteral(" with(nolock)") : QString());
    QVariantList valores{tcAncho, tc, sucursal, numero, letra};
    // Without an account, a line of the voucher on whatever account will do. The condition is last
    // in the text, so its value goes last too.
    if (!cuenta.isEmpty()) {
        sql += QStringLiteral(" AND CUENTA = ?");
        valores << cuenta;
    }
    Recordset rs = datos_.AbrirConsulta(sql, valores);
    // Only the first row read is used and the query sets no order, so a caller must not count on
    // which entry it gets when a voucher has several.
    if (rs.Eof()) return std::nullopt;
    return AsientoHallado{rs.Campo(QStringLiteral("Mes_Operativo")),
                          rs.Campo(QStringLiteral("NUMERO ASIENTO"))};
}

// The five key values are bound twice in the same order, first for the control row and then for
// the journal test. Both halves must name the same voucher, or a row could go while its entry
// exists.
bool LibroMayor::borrarControlSinAsiento(const QString& tcAncho, const QString& tc, const QString& sucursal,
                                         const QString& numero, const QString& letra) {
    // The statement looks at the journal itself: an entry another workstation committed since
    // any earlier read keeps its row.
    return datos_.EjecutarSQL(
        QStringLiteral("DELETE FROM V_MV_CTROL_CPTE WHERE TC IN (?, ?) AND SUCURSAL = ? "
                       "AND NUMERO = ? AND LETRA = ? AND NOT EXISTS (SELECT 1 FROM MV_ASIENTOS "
                       "WHERE TC IN (?, ?) AND SUCURSAL = ? AND NUMERO = ? AND LETRA = ?)"),
        {tcAncho, tc, sucursal, numero, letra, tcAncho, tc, sucursal, numero, letra});
}

std::optional<QString> LibroMayor::ultimoNumeroComprobante(const QString& tcAncho, const QString& tc,
                                                           const QString& sucursal, const QString& letra) {
    // MAX follows the column's own ordering: on a text column 9 would rank above 10, so such
    // numbers need equal width. The read takes no lock and therefore reserves nothing; another
    // workstation can use the next number meanwhile.
    Recordset rs = datos_.AbrirConsulta(
        QStringLiteral("SELECT MAX(NUMERO) AS MAXIMO FROM MV_ASIENTOS with(nolock) WHERE TC IN (?, ?) "
                       "AND SUCURSAL = ? AND LETRA = ?"),
        {tcAncho, tc, sucursal, letra});
    // No voucher of this code, branch and letter gives a Null maximum, returned as nullopt so that
    // the caller can start the series.
    if (rs.Eof() || rs.EsNulo(QStringLiteral("MAXIMO"))) return std::nullopt;
    return rs.Texto(QStringLiteral("MAXIMO"));
}

std::optional<qint64> LibroMayor::ultimoNumeroAsiento(int mes, int periodo, const QString& tipoReg) {
    // Read inside the entry's transaction: the range stays locked until its commit, so a second
    // workstation waits here and then reads past this entry (the embedded engine holds its write
    // lock already and drops the hints).
    return ultimoNumero(
        QStringLiteral("SELECT MAX([NUMERO ASIENTO]) AS NRO_ASIENTO FROM @ADMIN_MV_ASIENTOS") +
            sql::DialectoServidor(datos_).bloqueoHastaCommit(),
        mes, periodo, tipoReg);
}

// Unlike `ultimoNumeroAsiento` this holds no lock, so the answer may be out of date as soon as it
// is read.
std::optional<qint64> LibroMayor::ultimoNumeroAsientoCentros(int mes, int periodo, const QString& tipoReg) {
    return ultimoNumero(
        QStringLiteral("SELECT MAX([NUMERO ASIENTO]) AS NRO_ASIENTO FROM @ADMIN_MV_ASIENTOSCCOSTO "
                       "with(nolock)"),
        mes, periodo, tipoReg);
}

// `inicio` must stop where a WHERE can follow and must name its result NRO_ASIENTO. When the
// month, code and period have no entry the maximum is Null and the result is nullopt, not 0.
std::optional<qint64> LibroMayor::ultimoNumero(const QString& inicio, int mes, int periodo,
                                               const QString& tipoReg) {
    const SentenciaSql filtro = filtroNumero(mes, periodo, tipoReg);
    Recordset rs = datos_.AbrirConsulta(inicio + filtro.sql, filtro.valores);
    if (rs.Eof() || rs.EsNulo(QStringLiteral("NRO_ASIENTO"))) return std::nullopt;
    return rs.Entero(QStringLiteral("NRO_ASIENTO"));
}

// Uses the same filter as the maximum, so a blank code covers the same rows here. The number is
// bound last because its condition comes after the filter's three.
bool LibroMayor::numeroEnCentros(int mes, int periodo, const QString& tipoReg, qint64 numero) {
    const SentenciaSql filtro = filtroNumero(mes, periodo, tipoReg);
    Recordset rs = datos_.AbrirConsulta(
        QStringLiteral("SELECT [NUMERO ASIENTO] FROM @ADMIN_MV_ASIENTOSCCOSTO with(nolock)") + filtro.sql +
            QStringLiteral(" AND [NUMERO ASIENTO] = ?"),
        filtro.valores + QVariantList{numero});
    return !rs.Eof() && !rs.EsNulo(QStringLiteral("NUMERO ASIENTO"));
}

// ---- Correction window: the journal lines of a filter

QString LibroMayor::prefijoColumnas() {
    // The grid's statement also joins MA_CUENTAS, so a filter column must carry its table to be
    // unambiguous. The same filter then also works in the sums and the account replacement, which
    // read MV_ASIENTOS alone.
    return QStringLiteral("MV_ASIENTOS.");
}

// The filter continues the join's ON condition, which in an inner join selects the same rows as a
// WHERE. One with an OR at its top level needs parentheses, or the OR would bypass the account
// match. The added blank keeps the filter apart from the ordering.
QString LibroMayor::sentenciaLineas(const QString& filtro) {
    QString sql = kSelectLineas + kDesdeLineas;
    if (!filtro.isEmpty()) sql += QStringLiteral("AND ") + filtro + QLatin1Char(' ');
    return sql + kOrdenLineas;
}

// Shares its join and filter with `lineas`, so on unchanged data the count equals the rows the
// grid would load, and it can be asked for first.
qint64 LibroMayor::contarLineas(const QString& filtro, const QVariantList& valores) {
    QString sql = QStringLiteral("SELECT COUNT(*) ") + kDesdeLineas;
    if (!filtro.isEmpty()) sql += QStringLiteral("AND ") + filtro;
    Recordset rs = datos_.AbrirConsultaLeida(sql, valores);
    return rs.Eof() ? 0 : rs.Campo(0).toLongLong();
}

Recordset LibroMayor::lineas(const QString& filtro, const QVariantList& valores) {
    return datos_.AbrirConsultaLeida(sentenciaLineas(filtro), valores);
}

std::pair<Moneda, Moneda> LibroMayor::sumasDebeHaber(const QString& filtro, const QVariantList& valores) {
    // Runs once per side with the same filter and values. These statements read no MA_CUENTAS, so
    // a filter that names its columns would fail here though it works in `lineas`.
    const auto suma = [&](const QString& inicio, const QString& alias) {
        QString sql = inicio;
        if (!filtro.isEmpty()) sql += QStringLiteral("AND ") + filtro;
        Recordset rs = datos_.AbrirConsultaLeida(sql, valores);
        const Moneda m = rs.Eof() ? Moneda() : rs.Importe(alias);
        // The pair's braces evaluate left to right, so the debit's Recordset is closed before the
        // credit's query opens.
        rs.Cerrar();
        return m;
    };
    return {suma(QStringLiteral("SELECT SUM(IMPORTE) AS DEBE  FROM MV_ASIENTOS WHERE [DEBE-HABER]='D' "),
                 QStringLiteral("DEBE")),
            suma(QStringLiteral("SELECT SUM(IMPORTE) AS HABER  FROM MV_ASIENTOS WHERE [DEBE-HABER]='H' "),
                 QStringLiteral("HABER"))};
}

// Finds the account of the line with sequence 1. The caller binds six values: code, branch,
// number, letter, month and entry number. The returned literal lives as long as the program.
const char* LibroMayor::sentenciaCuentaPrincipal() {
    return "SELECT CUENTA FROM MV_ASIENTOS WHERE SECUENCIA = 1 AND TC = ? AND SUCURSAL = ? AND "
           "NUMERO = ? AND LETRA = ? AND MES_OPERATIVO = ? AND [NUMERO ASIENTO] = ?";
}

// A line whose tj_presentacion is above 0 is left as it is. The test sits in the UPDATE itself, so
// a value written after an earlier read still blocks the change; `presentacionLinea` can then show
// why no row was touched.
bool LibroMayor::grabarCuentaLinea(const QString& cuenta, const QString& marcaTarjeta,
                                   const QString& condicion, const QVariantList& clave, qint64* filas) {
    // The mark is repeated for the five TJ_ columns, and the key's values come last because
    // `condicion` follows the SET list.
    QVariantList valores{cuenta, marcaTarjeta, marcaTarjeta, marcaTarjeta, marcaTarjeta, marcaTarjeta};
    valores += clave;
    return datos_.EjecutarSQL(
        QStringLiteral("UPDATE MV_ASIENTOS SET CUENTA = ?, TJ_NroSocio = ?, TJ_NroCupon = ?, TJ_Cuotas = ?, "
                       "TJ_Autorizo = ?, TJ_Observaciones = ? WHERE ") +
            condicion + QStringLiteral(" AND (tj_presentacion IS NULL OR tj_presentacion <= 0)"),
        valores, filas);
}

std::optional<QString> LibroMayor::presentacionLinea(const QString& condicion, const QVariantList& clave) {
    Recordset rs = datos_.AbrirConsultaLeida(
        QStringLiteral("SELECT tj_presentacion FROM MV_ASIENTOS WHERE ") + condicion, clave);
    // A missing line and a Null value both give nullopt; `cuentaLinea` can tell whether the line
    // exists.
    if (rs.Eof() || rs.EsNulo(QStringLiteral("tj_presentacion"))) return std::nullopt;
    return rs.Texto(QStringLiteral("tj_presentacion"));
}

// Tells how many lines a key reaches, since `grabarCuentaLinea` would change all of them. Thanks
// to the lock hint the count holds until the commit, provided the caller is inside a transaction.
qint64 LibroMayor::lineasDeClave(const QString& condicion, const QVariantList& clave) {
    Recordset rs = datos_.AbrirConsultaLeida(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS") +
                                                 sql::DialectoServidor(datos_).bloqueoHastaCommit() +
                                                 QStringLiteral(" WHERE ") + condicion,
                                             clave);
    return rs.Eof() ? 0 : rs.Campo(0).toLongLong();
}

std::optional<QString> LibroMayor::cuentaLinea(const QString& condicion, const QVariantList& clave) {
    Recordset rs =
        datos_.AbrirConsultaLeida(QStringLiteral("SELECT CUENTA FROM MV_ASIENTOS WHERE ") + condicion, clave);
    // Here nullopt means that no line has this key; a line whose account is Null still returns a
    // text.
    if (rs.Eof()) return std::nullopt;
    return rs.Texto(QStringLiteral("CUENTA"));
}

// The amount is the first value and those of `condicion` follow. One prepared statement serves
// many lines as long as their conditions share the same text and differ only in values.
SentenciaPreparada LibroMayor::prepararImporteLinea(const QString& condicion) {
    return datos_.Preparar(QStringLiteral("UPDATE MV_ASIENTOS SET IMPORTE = ? WHERE ") + condicion);
}

namespace {

// Four parts of a line's key from `desde`, each exactly as read (a Null apart from any text), after
// a mark that keeps vouchers and entries apart.
QString claveExacta(const QVariantList& a, int desde, QChar marca) {
    QString t(marca);
    for (int i = desde; i < desde + 4; ++i) {
        // The separator keeps neighbouring parts apart: without it, 1 and 23 would give the same
        // key as 12 and 3.
        t += QChar(0x1F);
        const QVariant& v = a.at(i);
        t += v.isNull() ? QStringLiteral("\x01") : v.toString();
    }
    return t;
}

}  // namespace

// Each input row needs at least eight fields: month, entry number, period and TIPO_REG, then TC,
// branch, number and letter. The first pass gathers the distinct keys; then one query runs per
// pattern of Null voucher parts, and one for the entries. Results come with vouchers first, then
// entries. A key that finds no ledger line has no result, because the joins are inner.
std::vector<LibroMayor::SaldoAsiento> LibroMayor::saldosDeComprobantesYAsientos(
    const std::vector<QVariantList>& lineas) {
    // The side as the grid reads it: either case, blanks around it.
    const QString lado = QStringLiteral("UPPER(LTRIM(RTRIM(A.[DEBE-HABER])))");
    // A balanced group gives 0: a D of 100 with H lines of 60 and 40. A side that is neither D nor
    // H, or is Null, adds nothing.
    const QString saldo =
        QStringLiteral(
            "SUM(CASE WHEN %1 = 'D' THEN A.IMPORTE WHEN %1 = 'H' THEN -A.IMPORTE ELSE 0 END) AS SALDO")
            .arg(lado);
    // One value over the group's lines: all Null, or none Null and all equal.
    const auto unValor = [](const char* columna) {
        // COUNT of a column skips Nulls, as MIN and MAX do. Letters A, A and Null count 2 against
        // 3 lines and so are not one value, though MIN equals MAX.
        return QStringLiteral("(COUNT(A.%1) = 0 OR (COUNT(A.%1) = COUNT(*) AND MIN(A.%1) = MAX(A.%1)))")
            .arg(QLatin1String(columna));
    };
    const QString bloqueo = sql::DialectoServidor(datos_).bloqueoHastaCommit();

    // Each voucher and each numbered entry once, exactly as read: the lines of one voucher bind its
    // key once. Vouchers go by which of their parts are Null, so that every other part is compared
    // with a plain equality, which the voucher index serves (a Null part is "IS NULL").
    std::map<int, FilasLigadas> comprobantes;
    FilasLigadas asientos;
    QSet<QString> vistos;
    // The grid reads a voucher's lines, and an entry's within it, one after another: a key equal to
    // the line before's is not looked up.
    const auto igualQueAntes = [](const QVariantList* antes, const QVariantList& a, int desde) {
        if (!antes) return false;
        // Nullness is compared separately because a Null text and an empty one can compare equal
        // as QVariant, while the queries treat them differently.
        for (int i = desde; i < desde + 4; ++i)
            if (antes->at(i).isNull() != a.at(i).isNull() || antes->at(i) != a.at(i)) return false;
        return true;
    };
    const QVariantList* antes = nullptr;
    for (const QVariantList& a : lineas) {
        const bool mismoComprobante = igualQueAntes(antes, a, 4);
        // An entry is skipped here only when the voucher is also unchanged. One that returns under
        // another voucher is caught by `vistos` below, so this test merely saves work.
        const bool mismoAsiento = mismoComprobante && igualQueAntes(antes, a, 0);
        // Set before the loop can `continue`, so each row is compared with its direct neighbour.
        // The pointer stays valid because `lineas` is not changed.
        antes = &a;
        if (!mismoComprobante) {
            const QString k = claveExacta(a, 4, QLatin1Char('C'));
            if (!vistos.contains(k)) {
                vistos.insert(k);
                int nulos = 0;
                // One bit per Null part: a Null letter alone gives 8, a Null branch and letter
                // give 2 + 8 = 10. Vouchers with the same mask share a statement, so there are
                // sixteen at most.
                for (int i = 0; i < 4; ++i)
                    if (a.at(4 + i).isNull()) nulos |= 1 << i;
                comprobantes[nulos].filas.push_back(a.mid(4, 4));
            }
        }
        // A line with a Null in its entry key, or with entry number 0, is checked through its
        // voucher only.
        const bool numerado =
            std::none_of(a.begin(), a.begin() + 4, [](const QVariant& v) { return v.isNull(); }) &&
            a.at(1).toLongLong() != 0;
        if (!numerado || mismoAsiento) continue;
        const QString k = claveExacta(a, 0, QLatin1Char('A'));
        if (vistos.contains(k)) continue;
        vistos.insert(k);
        asientos.filas.push_back(a.mid(0, 4));
    }
    std::vector<SaldoAsiento> r;
    const auto leer = [&](const QString& sql, const FilasLigadas& filas, bool comprobante) {
        // With no keys of this kind there is nothing to ask, and the query is not sent.
        if (filas.filas.empty()) return;
        Recordset rs = datos_.AbrirConsultaLeida(sql, {QVariant::fromValue(filas)});
        for (; !rs.Eof(); rs.MoveNext()) {
            SaldoAsiento s;
            s.comprobante = comprobante;
            // Both statements select their four key fields first, in the order of the input row,
            // so the caller can match a result to its lines.
            for (int i = 0; i < 4; ++i) s.clave << rs.Campo(i);
            s.saldo = rs.Importe(QStringLiteral("SALDO"));
            // For a voucher, 1 means that its lines all belong to one entry; for an entry, that
            // they all belong to one voucher. A zero balance alone does not show this.
            s.unaParte = rs.Campo(QStringLiteral("UNA_PARTE")).toLongLong() == 1;
            r.push_back(std::move(s));
        }
    };
    const char* const partes[] = {"TC", "SUCURSAL", "NUMERO", "LETRA"};
    for (const auto& [nulos, filas] : comprobantes) {
        QStringList iguales;
        // The mask picks the form of each test: mask 8 gives A.LETRA IS NULL and plain equalities
        // for the other three parts.
        for (int i = 0; i < 4; ++i)
            iguales << ((nulos & (1 << i)) ? QStringLiteral("A.%1 IS NULL") : QStringLiteral("A.%1 = C.%1"))
                           .arg(QLatin1String(partes[i]));
        // A repeated key would join each line twice and double the sum, hence the DISTINCT. It
        // compares text by the database's collation, so spellings that `vistos` kept apart can
        // come back as one row.
        leer(QStringLiteral(
                 "SELECT C.TC, C.SUCURSAL, C.NUMERO, C.LETRA, %1, CASE WHEN %2 AND %3 AND %4 AND %5 THEN 1 "
                 "ELSE 0 END AS UNA_PARTE FROM (SELECT DISTINCT * FROM OPENJSON(?) WITH (TC NVARCHAR(50) "
                 "'$[0]', SUCURSAL NVARCHAR(50) '$[1]', NUMERO NVARCHAR(50) '$[2]', LETRA NVARCHAR(50) "
                 "'$[3]') AS K) AS C INNER JOIN MV_ASIENTOS A%6 ON %7 GROUP BY C.TC, C.SUCURSAL, C.NUMERO, "
                 "C.LETRA ORDER BY C.TC, C.SUCURSAL, C.NUMERO, C.LETRA")
                 .arg(saldo, unValor("MES_OPERATIVO"), unValor("[NUMERO ASIENTO]"), unValor("PERIODO"),
                      unValor("TIPO_REG"), bloqueo, iguales.join(QStringLiteral(" AND "))),
             filas, true);
    }
    // Plain equalities are enough here, since only entries with all four parts filled were
    // gathered.
    leer(QStringLiteral(
             "SELECT E.MES_OPERATIVO, E.NRO_ASIENTO, E.PERIODO, E.TIPO_REG, %1, CASE WHEN %2 AND %3 AND %4 "
             "AND %5 THEN 1 ELSE 0 END AS UNA_PARTE FROM (SELECT DISTINCT * FROM OPENJSON(?) WITH "
             "(MES_OPERATIVO BIGINT '$[0]', NRO_ASIENTO BIGINT '$[1]', PERIODO BIGINT '$[2]', TIPO_REG "
             "NVARCHAR(50) '$[3]') AS K) AS E INNER JOIN MV_ASIENTOS A%6 ON A.MES_OPERATIVO = "
             "E.MES_OPERATIVO AND A.[NUMERO ASIENTO] = E.NRO_ASIENTO AND A.PERIODO = E.PERIODO AND "
             "A.TIPO_REG = E.TIPO_REG GROUP BY E.MES_OPERATIVO, E.NRO_ASIENTO, E.PERIODO, E.TIPO_REG "
             "ORDER BY E.PERIODO, E.MES_OPERATIVO, E.TIPO_REG, E.NRO_ASIENTO")
             .arg(saldo, unValor("TC"), unValor("SUCURSAL"), unValor("NUMERO"), unValor("LETRA"), bloqueo),
         asientos, false);
    return r;
}

namespace {

// The vouchers bound as one JSON list, each once.
const char* const kComprobantesLigados =
    "(SELECT DISTINCT * FROM OPENJSON(?) WITH (TC NVARCHAR(50) '$[0]', SUCURSAL NVARCHAR(50) '$[1]', "
    "NUMERO NVARCHAR(50) '$[2]', LETRA NVARCHAR(50) '$[3]') AS K)";

FilasLigadas ligadas(const std::vector<QVariantList>& filas) {
    FilasLigadas f;
    f.filas = filas;
    return f;
}

// Every row of `rs`, its first `columnas` fields each.
std::vector<QVariantList> filasLeidas(Recordset& rs, int columnas) {
    std::vector<QVariantList> r;
    // Reads from the current row to the end, so `rs` is used up afterwards. The SELECT must return
    // at least `columnas` fields.
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList fila;
        for (int i = 0; i < columnas; ++i) fila << rs.Campo(i);
        r.push_back(std::move(fila));
    }
    return r;
}

}  // namespace

Recordset LibroMayor::lineasDeComprobantes(const QString& filtro, const QVariantList& valores,
                                           const std::vector<QVariantList>& comprobantes) {
    // EXISTS instead of a join keeps each line single and leaves the grid's column list untouched.
    // IS NOT DISTINCT FROM also finds vouchers with Null parts. The table is named in full because
    // the grid's statement gives it no alias.
    const QString enComprobantes =
        QStringLiteral(
            "EXISTS (SELECT 1 FROM %1 AS C WHERE MV_ASIENTOS.TC IS NOT DISTINCT FROM C.TC AND "
            "MV_ASIENTOS.SUCURSAL IS NOT DISTINCT FROM C.SUCURSAL AND MV_ASIENTOS.NUMERO IS NOT DISTINCT "
            "FROM C.NUMERO AND MV_ASIENTOS.LETRA IS NOT DISTINCT FROM C.LETRA)")
            .arg(QLatin1String(kComprobantesLigados));
    // The voucher list is bound after the filter's values, since its test comes after the filter
    // in the text.
    QVariantList todos = valores;
    todos << QVariant::fromValue(ligadas(comprobantes));
    return datos_.AbrirConsultaLeida(
        sentenciaLineas(filtro.isEmpty() ? enComprobantes
                                         : filtro + QStringLiteral(" AND ") + enComprobantes),
        todos);
}

// Returns the entry's four fields and then the voucher's four, the layout
// `saldosDeComprobantesYAsientos` reads. The input rows hold code, branch, number and letter in
// that order. The lock hint keeps the lines read unchanged until the commit.
std::vector<QVariantList> LibroMayor::asientosDeComprobantes(const std::vector<QVariantList>& comprobantes) {
    if (comprobantes.empty()) return {};
    Recordset rs = datos_.AbrirConsultaLeida(
        QStringLiteral(
            "SELECT DISTINCT A.MES_OPERATIVO, A.[NUMERO ASIENTO], A.PERIODO, A.TIPO_REG, A.TC, A.SUCURSAL, "
            "A.NUMERO, A.LETRA FROM %1 AS C INNER JOIN MV_ASIENTOS A%2 ON A.TC IS NOT DISTINCT FROM C.TC "
            "AND A.SUCURSAL IS NOT DISTINCT FROM C.SUCURSAL AND A.NUMERO IS NOT DISTINCT FROM C.NUMERO AND "
            "A.LETRA IS NOT DISTINCT FROM C.LETRA")
            .arg(QLatin1String(kComprobantesLigados), sql::DialectoServidor(datos_).bloqueoHastaCommit()),
        {QVariant::fromValue(ligadas(comprobantes))});
    return filasLeidas(rs, 8);
}

// The reverse of `asientosDeComprobantes`: from entries to the vouchers with lines in them, in the
// form that method accepts. Calling the two in turn follows entries shared between vouchers. An
// entry key with a Null part finds nothing, as the join uses plain equality.
std::vector<QVariantList> LibroMayor::comprobantesDeAsientos(const std::vector<QVariantList>& asientos) {
    if (asientos.empty()) return {};
    Recordset rs = datos_.AbrirConsultaLeida(
        QStringLiteral(
            "SELECT DISTINCT A.TC, A.SUCURSAL, A.NUMERO, A.LETRA FROM (SELECT DISTINCT * FROM OPENJSON(?) "
            "WITH (MES_OPERATIVO BIGINT '$[0]', NRO_ASIENTO BIGINT '$[1]', PERIODO BIGINT '$[2]', TIPO_REG "
            "NVARCHAR(50) '$[3]') AS K) AS E INNER JOIN MV_ASIENTOS A%1 ON A.MES_OPERATIVO = "
            "E.MES_OPERATIVO AND A.[NUMERO ASIENTO] = E.NRO_ASIENTO AND A.PERIODO = E.PERIODO AND "
            "A.TIPO_REG = E.TIPO_REG")
            .arg(sql::DialectoServidor(datos_).bloqueoHastaCommit()),
        {QVariant::fromValue(ligadas(asientos))});
    return filasLeidas(rs, 4);
}

SentenciaSql LibroMayor::reemplazoCuenta(const QString& filtro, const QVariantList& valoresFiltro,
                                         const QString& origen, const QString& destino) {
    QString sql = QStringLiteral("UPDATE MV_ASIENTOS SET CUENTA = ? WHERE CUENTA = ?");
    if (!filtro.isEmpty()) sql += QStringLiteral(" AND ") + filtro;
    // The new account comes before the old one because SET precedes WHERE in the text; swapped,
    // the statement would move lines the opposite way.
    QVariantList valores{destino, origen};
    valores += valoresFiltro;
    return {sql, valores};
}

// ---- Cost centres

Recordset LibroMayor::distribucionDeLinea(const QVariantList& clave, const QVariant& secuencia,
                                          bool sinSecuenciaSiFalta) {
    // `clave` must hold period, month, entry number, account and TIPO_REG in this order; the
    // period comes first, unlike the entry keys used above.
    const QString consulta = QStringLiteral(
        "Select * from MV_ASIENTOSCCOSTO  with(nolock)  WHERE PERIODO = ? AND MES_OPERATIVO = ? AND "
        "[NUMERO ASIENTO] = ? AND CUENTA = ? AND TIPO_REG = ?");
    Recordset rs = datos_.AbrirConsultaLeida(consulta + QStringLiteral(" AND SECUENCIA = ?"),
                                             clave + QVariantList{secuencia});
    // The second read drops the sequence and may therefore return rows of several lines that post
    // to the same account in one entry. It runs only if the caller allows it and the exact
    // sequence has none.
    if (rs.Eof() && sinSecuenciaSiFalta) rs = datos_.AbrirConsultaLeida(consulta, clave);
    return rs;
}

// Stops after the opening parenthesis: the caller adds twelve values in the order of these columns
// and closes it.
QString LibroMayor::cabezaInsertCentros() {
    return QStringLiteral(
        "INSERT INTO MV_ASIENTOSCCOSTO (PERIODO,[NUMERO ASIENTO],[DEBE-HABER],Tipo_Reg,Moneda,Fecha,"
        "MES_OPERATIVO,CUENTA,SECUENCIA,CCosto,Porcentaje,Importe) VALUES (");
}

}  // namespace trelvada::mayor
