/*
 * Stores, reads and deletes the movements held in MV_CONCILIACION_AUX, and clears what hangs on
 * them. Long lists are inserted in sets of rows, each set bound as one value, while a single
 * movement is inserted alone so that its new ID can be returned. Deletes take the link pairs
 * before the rows they name. Where a method runs its statements itself, a failed one is turned
 * into an exception by errorDe, which ends the work at that point.
 */
#include "ledger/LibroMayor.h"
#include "platform/Error.h"
#include "reconciliation/store/AlmacenComun.h"
#include "reconciliation/store/AlmacenConciliacion.h"

namespace trelvada::conciliacion {

using almacen::enTransaccion;
using almacen::errorDe;

namespace {

// A text as bound alone: a null text stays Null inside a row set too.
QVariant texto(const QString& t) {
    return t.isNull() ? QVariant() : QVariant(t);
}

QVariant fecha(const std::optional<QDate>& d) {
    return d ? QVariant(*d) : QVariant(QMetaType(QMetaType::QDate));
}

// A missing amount is bound as Null, not as 0, so the two stay distinct in the table.
QVariant importe(const std::optional<Moneda>& m) {
    return m ? m->aVariant() : QVariant(QMetaType(QMetaType::LongLong));
}

// The first placeholder is the reconciliation number, shared by the whole set, and the second is
// the rows. N is not stored: it only sorts the insert, so that IDs generated by the table follow
// the order of the list.
const QString kInsertarConjunto = QStringLiteral(
    "INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Vencimiento, Tc, Comprobante, Importe, "
    "Concepto) SELECT ?, j.FechaMov, j.Vencimiento, j.Tc, j.Comprobante, j.Importe, j.Concepto FROM "
    "OPENJSON(?) WITH (N BIGINT '$[0]', FechaMov DATE '$[1]', Vencimiento DATE '$[2]', Tc NVARCHAR(4000) "
    "'$[3]', Comprobante NVARCHAR(4000) '$[4]', Importe MONEY '$[5]', Concepto NVARCHAR(4000) '$[6]') AS j "
    "ORDER BY j.N");

}  // namespace

// Tries out an update on the table without changing it: 1 = 0 matches no row, yet the server still
// checks the right to update and that the column exists.
void AlmacenConciliacion::probarEscrituraMovimientos() {
    almacen::ejecutar(s_.datos,
                      QStringLiteral("UPDATE MV_CONCILIACION_AUX SET Concepto = Concepto WHERE 1 = 0"), {},
                      QStringLiteral("probarEscrituraMovimientos"));
}

// With nolock the query does not wait for other writers, so it may also count rows that are not
// committed yet and may still be rolled back.
bool AlmacenConciliacion::hayMovimientos(const QString& numero) {
    return almacen::hayFila(
        s_.datos,
        QStringLiteral("SELECT TOP 1 ID FROM MV_CONCILIACION_AUX with(nolock) WHERE IdConciliacion = ?"),
        {numero});
}

std::vector<AlmacenConciliacion::MovimientoGuardado> AlmacenConciliacion::movimientosGuardados(
    const QString& numero) {
    std::vector<MovimientoGuardado> r;
    Recordset rs = s_.datos.AbrirConsulta(
        QStringLiteral("SELECT FechaMov, Tc, Comprobante, Importe, Concepto FROM MV_CONCILIACION_AUX "
                       "with(nolock) WHERE IdConciliacion = ?"),
        {numero});
    // The date is read by position, so FechaMov must stay first in the SELECT; the others go by
    // name. Concepto comes before Importe here, unlike in the query.
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({rs.Campo(0), rs.Texto(QStringLiteral("Tc")), rs.Texto(QStringLiteral("Comprobante")),
                     rs.Texto(QStringLiteral("Concepto")), rs.Importe(QStringLiteral("Importe"))});
    return r;
}

void AlmacenConciliacion::limpiarLadoExtracto(const QString& numero) {
    auto& datos = s_.datos;
    // The order matters. The pairs are found through the movements' IDs, so deleting the movements
    // first would leave the subquery empty and their pairs behind. The rows of MV_CONCILIACION
    // stay and only lose their marks.
    const QList<SentenciaSql> sentencias{
        {QStringLiteral(
             "DELETE FROM MV_CONCILIACION_Cpte_AUX WHERE IdCpteAux IN (SELECT ID FROM "
             "MV_CONCILIACION_AUX WHERE IdConciliacion = ?) OR IdCpte IN (SELECT ID FROM MV_CONCILIACION "
             "WHERE IDCONCILIACION = ?)"),
         {numero, numero}},
        {QStringLiteral(
             "UPDATE MV_CONCILIACION SET IDCONCAUX = NULL, CONCILIADO = 0, CONCILIADOCON = '' WHERE "
             "IDCONCILIACION = ?"),
         {numero}},
        {QStringLiteral("DELETE FROM MV_CONCILIACION_AUX WHERE IdConciliacion = ?"), {numero}}};
    almacen::escribir(datos, QStringLiteral("limpiarLadoExtracto"), [&] {
        // Stops at the first failure, so movements are not deleted when their pairs could not be.
        for (const auto& s : sentencias)
            if (!datos.EjecutarSQL(s.sql, s.valores))
                throw errorDe(datos, QStringLiteral("limpiarLadoExtracto"));
    });
}

qint64 AlmacenConciliacion::ultimoIdMovimiento(const QString& numero) {
    Recordset rs = s_.datos.AbrirConsulta(
        QStringLiteral("SELECT MAX(ID) FROM MV_CONCILIACION_AUX WHERE IdConciliacion = ?"), {numero});
    // MAX over no rows still returns one row, holding Null, so the Null test is what gives 0 for a
    // reconciliation without movements.
    const qint64 id = rs.Eof() || rs.Campo(0).isNull() ? 0 : rs.Campo(0).toLongLong();
    rs.Cerrar();
    return id;
}

void AlmacenConciliacion::insertarMovimientos(const QString& numero,
                                              const std::vector<MovimientoExtracto>& movimientos) {
    auto& datos = s_.datos;
    // One write encloses the sets of the whole list. insertarEnConjuntos opens none itself, so it
    // should be called from inside one.
    almacen::escribir(datos, QStringLiteral("insertarMovimientos"),
                      [&] { insertarEnConjuntos(numero, movimientos); });
}

void AlmacenConciliacion::insertarEnConjuntos(const QString& numero,
                                              const std::vector<MovimientoExtracto>& movimientos) {
    auto& datos = s_.datos;
    // With a set size of 100, 250 movements would go as 0 to 99, 100 to 199 and 200 to 249. An
    // empty list sends nothing. The set size must be above zero, or the loop would not advance.
    for (std::size_t desde = 0; desde < movimientos.size(); desde += kMovimientosPorSentencia) {
        const std::size_t hasta = std::min(movimientos.size(), desde + kMovimientosPorSentencia);
        FilasLigadas filas;
        filas.filas.reserve(hasta - desde);
        for (std::size_t i = desde; i < hasta; ++i) {
            const auto& m = movimientos[i];
            // The values follow the paths '$[0]' to '$[6]' of kInsertarConjunto, with the amount
            // before the concept. The index counts through the whole list, not from the start of
            // the set.
            filas.filas.push_back({static_cast<qint64>(i), QVariant(m.fecha), fecha(m.vencimiento),
                                   texto(m.tc), texto(m.comprobante), importe(m.importe), texto(m.concepto)});
        }
        if (!datos.EjecutarSQL(kInsertarConjunto, {numero, QVariant::fromValue(filas)}))
            throw errorDe(datos, QStringLiteral("insertarMovimientos"));
    }
}

qint64 AlmacenConciliacion::insertarMovimiento(const QString& numero, const MovimientoExtracto& m) {
    // Declared outside the lambda, which fills it. The throw on a missing ID keeps the final
    // dereference from reading an empty optional.
    std::optional<qint64> id;
    almacen::escribir(s_.datos, QStringLiteral("insertarMovimiento"), [&] {
        id = s_.datos.InsertarConId(
            QStringLiteral(
                "INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Vencimiento, Tc, Comprobante, "
                "Importe, Concepto) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {numero, QVariant(m.fecha), fecha(m.vencimiento), m.tc, m.comprobante, importe(m.importe),
             m.concepto});
        if (!id) throw errorDe(s_.datos, QStringLiteral("insertarMovimiento"));
    });
    return *id;
}

// Removes the movement's pairs first, so none is left naming a deleted row. Marks on the rows it
// was paired with are not touched here.
void AlmacenConciliacion::borrarMovimiento(qint64 id) {
    enTransaccion(s_.datos,
                  {{QStringLiteral("DELETE FROM MV_CONCILIACION_Cpte_AUX WHERE IdCpteAux = ?"), {id}},
                   {QStringLiteral("DELETE FROM MV_CONCILIACION_AUX WHERE ID = ?"), {id}}},
                  QStringLiteral("borrarMovimiento"));
}

// Here numero is part of the voucher's key, together with tc, sucursal and letra, and not the
// reconciliation number. The line, its pairs and the ledger voucher are handed over as one
// transaction.
void AlmacenConciliacion::borrarLineaConAsiento(qint64 id, const QString& tc, const QString& sucursal,
                                                const QString& numero, const QString& letra) {
    enTransaccion(s_.datos,
                  {{QStringLiteral("DELETE FROM MV_CONCILIACION_Cpte_AUX WHERE IdCpte = ?"), {id}},
                   {QStringLiteral("DELETE FROM MV_CONCILIACION WHERE ID = ?"), {id}},
                   mayor::LibroMayor::borradoComprobante(tc, sucursal, numero, letra)},
                  QStringLiteral("borrarLineaConAsiento"));
}

}  // namespace trelvada::conciliacion
