/*
 * Writes and reads the check and link state of both lists, the link rows between them and the
 * header row. Operations on many rows send all their rows as one bound JSON value that the server
 * opens as a table, so one statement serves any number of rows. The side picks the table and
 * column names. Nothing here opens a transaction: a caller that needs several of these writes to
 * stand or fall together has to provide it.
 */
#include "core/Sentencias.h"
#include "reconciliation/window/AlmacenComun.h"
#include "reconciliation/window/AlmacenConciliacion.h"

namespace trelvada::conciliacion {

using almacen::tabla;
using almacen::texto;

namespace {

// A list of IDs as one bound value, read by the statement as a table of one column "ID".
QVariant ligarIds(const std::vector<qint64>& ids) {
    // The IDs travel as one value, so the statement has a single placeholder however long the list
    // is.
    return QVariant::fromValue(FilasLigadas::deIds(ids));
}

// The path '$' takes each array element itself as the ID. The ? in this text is the placeholder
// that ligarIds fills, so a statement using kIds must bind its value at that place.
const char* const kIds = "OPENJSON(?) WITH (ID BIGINT '$') j";

}  // namespace

bool AlmacenConciliacion::GrabarMarcas(Lado lado, const std::vector<MarcaFila>& filas) {
    // No rows counts as success and sends no statement; the other list operations here do the
    // same.
    if (filas.empty()) return true;
    FilasLigadas f;
    f.filas.reserve(filas.size());
    // The order id, check, link must match the paths '$[0]', '$[1]' and '$[2]' in both statements
    // below.
    for (const MarcaFila& m : filas) f.filas.push_back({m.id, m.marcada ? 1 : 0, m.vinculo});
    // The left side also writes the row's own ID into IDCONCAUX; the right side has no such column
    // in its statement. IDs that match no row are passed over by the join, without an error.
    const char* sql =
        lado == Lado::Izquierda
            ? "UPDATE MV_CONCILIACION SET CONCILIADO = j.CONCILIADO, IDCONCAUX = j.ID, CONCILIADOCON = "
              "j.VINCULO FROM OPENJSON(?) WITH (ID BIGINT '$[0]', CONCILIADO INT '$[1]', VINCULO "
              "NVARCHAR(MAX) '$[2]') j WHERE MV_CONCILIACION.ID = j.ID"
            : "UPDATE MV_CONCILIACION_AUX SET CONCILIADO = j.CONCILIADO, CONCILIA = j.VINCULO FROM "
              "OPENJSON(?) WITH (ID BIGINT '$[0]', CONCILIADO INT '$[1]', VINCULO NVARCHAR(MAX) '$[2]') j "
              "WHERE MV_CONCILIACION_AUX.ID = j.ID";
    return s_.datos.EjecutarSQL(QString::fromLatin1(sql), {QVariant::fromValue(f)});
}

bool AlmacenConciliacion::DesvincularFilas(Lado lado, const std::vector<qint64>& ids) {
    if (ids.empty()) return true;
    // Clears check and link together, so no row is left unchecked with a link. The %1 left in the
    // text is filled with kIds by arg.
    return s_.datos.EjecutarSQL(
        texto("UPDATE <T> SET CONCILIADO = 0, <V> = '' WHERE ID IN (SELECT j.ID FROM %1)", tabla(lado))
            .arg(QLatin1String(kIds)),
        {ligarIds(ids)});
}

std::vector<AlmacenConciliacion::VinculoGuardado> AlmacenConciliacion::FilasVinculadas(
    Lado lado, const QString& numero) {
    std::vector<VinculoGuardado> r;
    // The test <> '' also drops rows whose link is Null, as a comparison with Null is not true in
    // SQL. The number is bound as it comes, with no padding done here.
    Recordset rs = s_.datos.AbrirConsulta(
        texto("SELECT ID, <V> AS VINCULO FROM <T> WHERE <N> = ? AND <V> <> ''", tabla(lado)), {numero});
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({rs.Entero(QStringLiteral("ID")), rs.Texto(QStringLiteral("VINCULO"))});
    return r;
}

bool AlmacenConciliacion::BorrarFilas(Lado lado, const std::vector<qint64>& ids) {
    if (ids.empty()) return true;
    return s_.datos.EjecutarSQL(
        texto("DELETE FROM <T> WHERE ID IN (SELECT j.ID FROM %1)", tabla(lado)).arg(QLatin1String(kIds)),
        {ligarIds(ids)});
}

bool AlmacenConciliacion::BorrarVinculos(Lado lado, const std::vector<qint64>& ids) {
    if (ids.empty()) return true;
    // The IDs are those of the list rows on the given side, not of the link rows: each link row
    // that names one of them goes, whatever it names on the other side.
    return s_.datos.EjecutarSQL(
        texto("DELETE FROM MV_CONCILIACION_Cpte_AUX WHERE <P> IN (SELECT j.ID FROM %1)", tabla(lado))
            .arg(QLatin1String(kIds)),
        {ligarIds(ids)});
}

bool AlmacenConciliacion::InsertarVinculos(const std::vector<ParVinculo>& pares) {
    if (pares.empty()) return true;
    FilasLigadas f;
    f.filas.reserve(pares.size());
    // Left ID first, then right, as the paths '$[0]' and '$[1]' read them. Repeated pairs are not
    // filtered out here.
    for (const ParVinculo& p : pares) f.filas.push_back({p.izquierda, p.derecha});
    return s_.datos.EjecutarSQL(
        QStringLiteral(
            "INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) SELECT j.IdCpte, j.IdCpteAux "
            "FROM OPENJSON(?) WITH (IdCpte BIGINT '$[0]', IdCpteAux BIGINT '$[1]') j"),
        {QVariant::fromValue(f)});
}

bool AlmacenConciliacion::ExisteCabecera(const QString& numero) {
    Recordset rs = s_.datos.AbrirConsulta(
        QStringLiteral("SELECT TOP 1 IDCONCILIACION FROM MV_CONCILIACION_CAB WHERE IDCONCILIACION = ?"),
        {numero});
    // The answer is taken before the recordset is closed.
    const bool existe = !rs.Eof();
    rs.Cerrar();
    return existe;
}

SentenciaSql AlmacenConciliacion::SentenciaCabecera(QList<core::CampoSQL>& campos, const QString& numero,
                                                    bool existe) {
    SentenciaSql s;
    // The condition on the number is given only when the header exists, so existe has to match the
    // table at the time the statement runs; ExisteCabecera gives that answer. Building the
    // statement writes nothing: GrabarCabecera executes it.
    core::ArmaSentencia(
        s, campos, QStringLiteral("MV_CONCILIACION_CAB"), existe,
        existe ? core::Condicion{QStringLiteral("IDCONCILIACION = ?"), {numero}} : core::Condicion{});
    return s;
}

bool AlmacenConciliacion::GrabarCabecera(const SentenciaSql& sentencia) {
    return s_.datos.EjecutarSQL(sentencia.sql, sentencia.valores);
}

}  // namespace trelvada::conciliacion
