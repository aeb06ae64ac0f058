/*
 * Reads and writes the stored reconciliations: headers, the next number, reopening marks, report
 * lines, and the closing or deleting of a whole number. It also keeps the lock that says which
 * user is working on a number, as rows of V_MV_CTROL_CPTE whose LETRA tells an active lock from
 * one taken over. Taking, confirming, forcing and releasing the lock all work on those rows, and
 * rely on a user whose lock was taken over keeping a marked row until that user releases it or
 * forces the lock back. Writes that span several statements run in one transaction.
 */
#include "reconciliation/store/AlmacenConciliacion.h"

#include <QSet>
#include <algorithm>

#include "platform/DialectoServidor.h"
#include "platform/FallaBase.h"
#include "platform/Recordset.h"
#include "reconciliation/store/AlmacenComun.h"
#include "reconciliation/store/Mensajes.h"
#include "reconciliation/store/NumeroConciliacion.h"

namespace trelvada::conciliacion {

namespace {

// Owners are compared without case, to agree with the UPPER(USUARIO) comparisons in the lock's
// SQL.
bool mismoDueno(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The first error of the connection as a raised error; the list is left empty.
[[noreturn]] void lanzarError(ClsAccesoDatos& datos, const QString& origen) {
    // The error is copied out before the list is cleared; in the other order there would be
    // nothing left to raise.
    const ErrorInfo e = PrimerErrorDeLaBase(datos, origen);
    datos.LimpiarErrores();
    throw ErrorTrelvada(e);
}

// A stored number read back the way the stored numbers are compared: leading blanks skipped, the
// reading stops at the first character that is not a digit.
qint64 valorNumero(const QString& texto) {
    // Reads "  0042-7" as 42 and "-15" as -15; a text that does not start with a number gives 0.
    qint64 v = 0;
    int i = 0;
    while (i < texto.size() && texto.at(i).isSpace()) ++i;
    bool negativo = false;
    if (i < texto.size() && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+')))
        negativo = texto.at(i++) == QLatin1Char('-');
    // The bound is tested before multiplying, so v stays below 10 to the 18th and cannot overflow;
    // digits after the eighteenth significant one are dropped.
    for (; i < texto.size() && texto.at(i).isDigit() && v < 100000000000000000LL; ++i)
        v = v * 10 + texto.at(i).digitValue();
    return negativo ? -v : v;
}

// Stored only while no owner holds the number and this user's own row was not taken over.
bool insertarSiLibre(ClsAccesoDatos& datos, const QString& numero, const QString& propio) {
    // True means that the statement ran, not that a row was stored: when the NOT EXISTS test fails
    // nothing is inserted and the result is still true, so callers have to check who holds the
    // number. The user's own row blocks the insert whatever its LETRA, which stops a user who lost
    // the lock from quietly taking it again. The values are positional: the first five fill the
    // new row, the rest the test.
    return datos.EjecutarSQL(
        QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA, USUARIO) "
                       "SELECT ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM V_MV_CTROL_CPTE%1 "
                       "WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? AND ((LETRA = ? AND USUARIO <> '') OR "
                       "UPPER(USUARIO) = UPPER(?)))")
            .arg(sql::DialectoServidor(datos).bloqueoHastaCommit()),
        {kTcBloqueo, kSucursalBloqueo, numero, kLetraBloqueo, propio, kTcBloqueo, kSucursalBloqueo, numero,
         kLetraBloqueo, propio});
}

}  // namespace

std::optional<AlmacenConciliacion::CabeceraGuardada> AlmacenConciliacion::leerCabecera(
    const QString& numero) {
    // Should a number have several headers, the one with the latest FECHA is used. The left join
    // keeps a header whose account is not in MA_CUENTAS.
    Recordset rs = s_.datos.AbrirConsulta(
        QStringLiteral(
            "SELECT TOP 1 c.TIPO, c.Cuenta, a.Descripcion, c.Observaciones, c.FECHA, c.FechaDesde, "
            "c.FechaHasta, c.FECHADESDE2, c.FECHAHASTA2, c.Finalizada FROM MV_CONCILIACION_CAB c "
            "LEFT JOIN MA_CUENTAS a ON a.Codigo = c.Cuenta WHERE c.IDCONCILIACION = ? ORDER BY c.FECHA DESC"),
        {numero});
    if (rs.Eof()) return std::nullopt;
    CabeceraGuardada c;
    c.tipo = rs.Texto(QStringLiteral("TIPO")).trimmed();
    c.cuenta = rs.Texto(QStringLiteral("Cuenta"));
    c.descripcionCuenta = rs.Texto(QStringLiteral("Descripcion"));
    c.observaciones = rs.Texto(QStringLiteral("Observaciones"));
    c.fecha = rs.Campo(QStringLiteral("FECHA"));
    c.fechaDesde = rs.Campo(QStringLiteral("FechaDesde"));
    c.fechaHasta = rs.Campo(QStringLiteral("FechaHasta"));
    c.fechaDesde2 = rs.Campo(QStringLiteral("FECHADESDE2"));
    c.fechaHasta2 = rs.Campo(QStringLiteral("FECHAHASTA2"));
    c.finalizada = rs.Entero(QStringLiteral("Finalizada")) != 0;
    ClsAccesoDatos::CerrarRecordset(rs);
    return c;
}

// Numbers of stored lines set the starting point, one past the highest; numbers found in the other
// tables are just skipped. With lines under 9 and 10, headers 10 and 11 and a lock on 12, the
// start is 11 and the result 13. Nothing is reserved here, so the number is held only once it is
// locked or stored.
qint64 AlmacenConciliacion::proximoNumero() {
    // By value: text order would put "9" after "10" when the widths differ.
    qint64 propuesto = 1;
    QSet<qint64> usados;
    Recordset rs = s_.datos.AbrirConsulta(
        QStringLiteral("SELECT 0 AS ORIGEN, IDCONCILIACION AS NUMERO FROM MV_CONCILIACION GROUP BY "
                       "IDCONCILIACION UNION ALL "
                       "SELECT 1, IDCONCILIACION FROM MV_CONCILIACION_CAB GROUP BY IDCONCILIACION UNION ALL "
                       "SELECT 1, IdConciliacion FROM MV_CONCILIACION_AUX GROUP BY IdConciliacion UNION ALL "
                       "SELECT 1, NUMERO FROM V_MV_CTROL_CPTE WHERE TC = ? GROUP BY NUMERO"),
        {kTcBloqueo});
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 n = valorNumero(rs.Texto(QStringLiteral("NUMERO")));
        if (rs.Entero(QStringLiteral("ORIGEN")) == 0)
            propuesto = std::max(propuesto, n + 1);
        else
            usados.insert(n);
    }
    ClsAccesoDatos::CerrarRecordset(rs);
    while (usados.contains(propuesto)) ++propuesto;
    return propuesto;
}

PedidoLista AlmacenConciliacion::pedidoConciliaciones(const QString& modo) {
    PedidoLista pedido;
    pedido.titulo = QStringLiteral("Conciliaciones");
    // Headers without a TIPO are offered in every mode. The grouping folds headers that agree in
    // all the listed columns into one entry.
    pedido.sentencia = QStringLiteral(
        "SELECT IdConciliacion, LTRIM(Cuenta) AS Cuenta, Observaciones, FechaDesde, FechaHasta "
        "FROM MV_CONCILIACION_CAB WHERE TIPO = ? OR TIPO IS NULL "
        "GROUP BY IdConciliacion, LTRIM(Cuenta), Observaciones, FechaDesde, FechaHasta "
        "ORDER BY IdConciliacion DESC");
    pedido.valores = {modo};
    pedido.columnaClave = QStringLiteral("IdConciliacion");
    return pedido;
}

std::vector<AlmacenConciliacion::MarcaAbierta> AlmacenConciliacion::marcasAbiertas(const QString& modo) {
    std::vector<MarcaAbierta> marcas;
    // EXISTS rather than a join, so that a number with several headers does not repeat its marks.
    // A header without a TIPO does not match here, unlike in the list of reconciliations.
    Recordset rs = s_.datos.AbrirConsulta(
        QStringLiteral("SELECT o.IdConciliacion, o.Motivo, o.Usuario, o.fecha FROM MV_CONCILIACION_OPEN o "
                       "WHERE o.ESTADO = 1 AND EXISTS (SELECT 1 FROM MV_CONCILIACION_CAB c "
                       "WHERE c.IDCONCILIACION = o.IdConciliacion AND c.TIPO = ?)"),
        {modo});
    for (; !rs.Eof(); rs.MoveNext())
        marcas.push_back({rs.Texto(QStringLiteral("IdConciliacion")), rs.Texto(QStringLiteral("Motivo")),
                          rs.Texto(QStringLiteral("Usuario")), rs.Campo(QStringLiteral("fecha"))});
    ClsAccesoDatos::CerrarRecordset(rs);
    return marcas;
}

// Answers who keeps this user from the number; empty when nobody does. An active row of another
// owner decides first, even if this user has an active row too. Failing that, a taken-over row of
// this user without an active one beside it still bars the way.
QString AlmacenConciliacion::bloqueoAjeno(const QString& textoCaja) {
    const QString numero = NumeroBloqueo(textoCaja);
    if (numero.isEmpty()) return {};
    const QString propio = DuenoBloqueo(s_);
    QString activoAjeno, otroDueno;
    bool tomado = false, activoPropio = false;
    Recordset rs = s_.datos.AbrirConsulta(
        QStringLiteral(
            "SELECT USUARIO, LETRA FROM V_MV_CTROL_CPTE WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ?"),
        {kTcBloqueo, kSucursalBloqueo, numero});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString dueno = rs.Texto(QStringLiteral("USUARIO"));
        const bool activo = mismoDueno(rs.Texto(QStringLiteral("LETRA")).trimmed(), kLetraBloqueo);
        if (mismoDueno(dueno, propio)) {
            (activo ? activoPropio : tomado) = true;
        } else {
            if (activo && activoAjeno.isEmpty()) activoAjeno = dueno;
            // Remembers another owner whatever the LETRA, as a name to report when this user's
            // lock was taken over and the one who took it no longer has an active row.
            if (otroDueno.isEmpty()) otroDueno = dueno;
        }
    }
    ClsAccesoDatos::CerrarRecordset(rs);
    if (!activoAjeno.isEmpty()) return activoAjeno;
    if (tomado && !activoPropio) return otroDueno.isEmpty() ? mensajes::kUnAdministrador : otroDueno;
    return {};
}

QString AlmacenConciliacion::tomarBloqueo(const QString& textoCaja) {
    const QString numero = NumeroBloqueo(textoCaja);
    if (numero.isEmpty()) return {};
    // A refused insert is not an error at this point, so the answer comes from reading the rows
    // back: empty means that nobody else bars the number.
    if (!insertarSiLibre(s_.datos, numero, DuenoBloqueo(s_)))
        lanzarError(s_.datos, QStringLiteral("tomarBloqueo"));
    return bloqueoAjeno(textoCaja);
}

bool AlmacenConciliacion::confirmarBloqueo(const QString& textoCaja) {
    // A text that yields no lock number has nothing to protect and counts as confirmed.
    const QString numero = NumeroBloqueo(textoCaja);
    if (numero.isEmpty()) return true;
    const QString propio = DuenoBloqueo(s_);
    const QString origen = QStringLiteral("confirmarBloqueo");
    // Puts back a row that has gone missing while the number is free; a row marked as taken over
    // stays as it is.
    if (!insertarSiLibre(s_.datos, numero, propio)) throw almacen::errorDe(s_.datos, origen);
    qint64 filas = 0;
    // LETRA is set to the value it already has: the statement is there for its row count. It
    // touches a row just when this user has an active lock and no other owner does, so after a
    // take-over the count is 0 and the answer false.
    const bool escrito = s_.datos.EjecutarSQL(
        QStringLiteral(
            "UPDATE V_MV_CTROL_CPTE SET LETRA = ? WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? "
            "AND LETRA = ? AND UPPER(USUARIO) = UPPER(?) AND NOT EXISTS (SELECT 1 FROM "
            "V_MV_CTROL_CPTE O%1 WHERE O.TC = ? AND O.SUCURSAL = ? AND O.NUMERO = ? AND O.LETRA = ? "
            "AND O.USUARIO <> '' AND UPPER(O.USUARIO) <> UPPER(?))")
            .arg(sql::DialectoServidor(s_.datos).bloqueoHastaCommit()),
        {kLetraBloqueo, kTcBloqueo, kSucursalBloqueo, numero, kLetraBloqueo, propio, kTcBloqueo,
         kSucursalBloqueo, numero, kLetraBloqueo, propio},
        &filas);
    if (!escrito) throw almacen::errorDe(s_.datos, origen);
    return filas > 0;
}

// Other users' active rows are marked, not deleted, so that they can learn of the loss. If A holds
// the number and B forces it, A's row becomes kLetraTomado and B gets the active one; bloqueoAjeno
// then tells A that B has it, and confirmarBloqueo gives A false. B's old rows are deleted before
// the insert, which leaves B a single row.
void AlmacenConciliacion::forzarBloqueo(const QString& textoCaja) {
    const QString numero = NumeroBloqueo(textoCaja);
    if (numero.isEmpty()) return;
    const QString propio = DuenoBloqueo(s_);
    auto& datos = s_.datos;
    // The take-over is the lock's own write: no guard of a command stands in its way.
    GuardiaTransacciones sinGuardia(datos, {});
    // Declared after the guard object, so the transaction ends before that object is destroyed.
    Transaccion t(datos);
    const bool escrito = datos.EjecutarLote({
        {QStringLiteral(
             "UPDATE V_MV_CTROL_CPTE SET LETRA = ? WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? AND "
             "LETRA = ? AND UPPER(USUARIO) <> UPPER(?)"),
         {kLetraTomado, kTcBloqueo, kSucursalBloqueo, numero, kLetraBloqueo, propio}},
        {QStringLiteral("DELETE FROM V_MV_CTROL_CPTE WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? AND "
                        "UPPER(USUARIO) = UPPER(?)"),
         {kTcBloqueo, kSucursalBloqueo, numero, propio}},
        {QStringLiteral(
             "INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA, USUARIO) VALUES (?, ?, ?, ?, ?)"),
         {kTcBloqueo, kSucursalBloqueo, numero, kLetraBloqueo, propio}},
    });
    if (escrito && t.confirmar()) return;
    t.anular();
    lanzarError(datos, QStringLiteral("forzarBloqueo"));
}

void AlmacenConciliacion::liberarBloqueo(const QString& textoCaja) {
    // Deleting the user's rows also removes a taken-over mark, after which that user can ask for
    // the number afresh. Finding no row is not an error.
    const QString numero = NumeroBloqueo(textoCaja);
    if (numero.isEmpty()) return;
    // A row of the lock itself: released by its owner whoever holds the number now.
    if (!s_.datos.EjecutarSQL(
            QStringLiteral("DELETE FROM V_MV_CTROL_CPTE WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? "
                           "AND UPPER(USUARIO) = UPPER(?)"),
            {kTcBloqueo, kSucursalBloqueo, numero, DuenoBloqueo(s_)}))
        throw almacen::errorDe(s_.datos, QStringLiteral("liberarBloqueo"));
}

qint64 AlmacenConciliacion::finalizarConciliacion(const QString& numero) {
    auto& datos = s_.datos;
    Transaccion t(datos);
    qint64 filas = 0;
    if (!datos.EjecutarSQL(
            QStringLiteral("UPDATE MV_CONCILIACION_CAB SET FINALIZADA = 1 WHERE IDCONCILIACION = ?"),
            {numero}, &filas)) {
        t.anular();
        lanzarError(datos, QStringLiteral("finalizarConciliacion"));
    }
    // Returning before the commit leaves the reopening marks alone when the number has no header.
    if (filas <= 0) return 0;  // rolled back: nothing was written
    // Reopened rows are closed only for a header that was finalized.
    if (!datos.EjecutarSQL(
            QStringLiteral("UPDATE MV_CONCILIACION_OPEN SET ESTADO = 0 WHERE IDCONCILIACION = ?"),
            {numero}) ||
        !t.confirmar()) {
        t.anular();
        lanzarError(datos, QStringLiteral("finalizarConciliacion"));
    }
    return filas;
}

// The order matters: the link rows are found through the IDs in MV_CONCILIACION, so they must go
// while those lines still exist. A failure in any statement or in the commit keeps the whole
// reconciliation.
void AlmacenConciliacion::borrarConciliacion(const QString& numero, const QString& origen) {
    auto& datos = s_.datos;
    Transaccion t(datos);
    // Links of every stored line of the number (shown or hidden), whatever the list holds.
    const bool borrado = datos.EjecutarLote({
        {QStringLiteral(
             "DELETE FROM MV_CONCILIACION_Cpte_AUX WHERE IdCpte IN (SELECT ID FROM MV_CONCILIACION "
             "WHERE IDCONCILIACION = ?)"),
         {numero}},
        {QStringLiteral("DELETE FROM MV_CONCILIACION WHERE IDCONCILIACION = ?"), {numero}},
        {QStringLiteral("DELETE FROM MV_CONCILIACION_AUX WHERE IdConciliacion = ?"), {numero}},
        {QStringLiteral("DELETE FROM MV_CONCILIACION_OPEN WHERE IdConciliacion = ?"), {numero}},
        {QStringLiteral("DELETE FROM MV_CONCILIACION_CAB WHERE IDCONCILIACION = ?"), {numero}},
    });
    if (borrado && t.confirmar()) return;
    t.anular();
    // Unlike lanzarError, this leaves the error in the connection's list.
    throw almacen::errorDe(datos, origen);
}

std::vector<AlmacenConciliacion::LineaReporte> AlmacenConciliacion::lineasReporte(const QString& numero,
                                                                                  Lado lado) {
    std::vector<LineaReporte> lineas;
    // Both queries give the same columns in the same order, because the loop reads the first four
    // by position for either side. ID breaks ties between lines of one date, which keeps the
    // report's order stable.
    Recordset rs = s_.datos.AbrirConsulta(
        lado == Lado::Izquierda
            ? QStringLiteral("SELECT FECHAMOV, TC, COMPROBANTE, CONCEPTO, IMPORTE, CONCILIADO FROM "
                             "MV_CONCILIACION WHERE IDCONCILIACION = ? ORDER BY FECHAMOV, ID")
            : QStringLiteral("SELECT FechaMov, Tc, Comprobante, Concepto, Importe AS IMPORTE, CONCILIADO "
                             "FROM MV_CONCILIACION_AUX WHERE IdConciliacion = ? ORDER BY FechaMov, ID"),
        {numero});
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaReporte l;
        l.fecha = rs.Campo(0);
        l.tc = textoDeVariant(rs.Campo(1)).trimmed();
        l.comprobante = textoDeVariant(rs.Campo(2)).trimmed();
        l.concepto = textoDeVariant(rs.Campo(3)).trimmed();
        l.importe = rs.Importe(QStringLiteral("IMPORTE"));
        l.conciliada = rs.Entero(QStringLiteral("CONCILIADO")) != 0;
        lineas.push_back(std::move(l));
    }
    return lineas;
}

}  // namespace trelvada::conciliacion
