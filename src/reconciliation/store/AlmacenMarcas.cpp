/*
 * Reads and writes the marks, the link texts and the link pairs of a reconciliation's two sides,
 * along with its header row. A list goes to the server as one bound value that OPENJSON opens as a
 * table, so a statement has one placeholder however long the list is. The side passed in decides
 * which table and columns a statement names. Row marks and the pair table are written by separate
 * methods, each with a single statement, so a caller that changes one has to change the other too.
 */
#include "core/Sentencias.h"
#include "reconciliation/store/AlmacenComun.h"
#include "reconciliation/store/AlmacenConciliacion.h"

namespace trelvada::conciliacion {

using almacen::ejecutar;
using almacen::tabla;
using almacen::texto;

namespace {

// A list of IDs as one bound value, read by the statement as a table of one column "ID".
QVariant ligarIds(const std::vector<qint64>& ids) {
    return QVariant::fromValue(FilasLigadas::deIds(ids));
}

// The path '$' takes each array element itself, so [7,9] gives the rows 7 and 9. The statements
// below rely on the alias j and on the one placeholder in here.
const char* const kIds = "OPENJSON(?) WITH (ID BIGINT '$') j";

}  // namespace

void AlmacenConciliacion::grabarMarcas(Lado lado, const std::vector<MarcaFila>& filas) {
    if (filas.empty()) return;
    FilasLigadas f;
    f.filas.reserve(filas.size());
    // The position in the row is what the paths '$[0]' to '$[2]' read: ID 7, marked, link "A"
    // arrives as 7, 1, "A". A new value needs its place in both statements.
    for (const MarcaFila& m : filas) f.filas.push_back({m.id, m.marcada ? 1 : 0, m.vinculo});
    // The link text lands in CONCILIADOCON on one side and in CONCILIA on the other. Pass an ID
    // once only: with two entries for a row, SQL Server applies one of them without saying which.
    const char* sql =
        lado == Lado::Izquierda
            ? "UPDATE MV_CONCILIACION SET CONCILIADO = j.CONCILIADO, IDCONCAUX = j.ID, CONCILIADOCON = "
              "j.VINCULO FROM OPENJSON(?) WITH (ID BIGINT '$[0]', CONCILIADO INT '$[1]', VINCULO "
              "NVARCHAR(MAX) '$[2]') j WHERE MV_CONCILIACION.ID = j.ID"
            : "UPDATE MV_CONCILIACION_AUX SET CONCILIADO = j.CONCILIADO, CONCILIA = j.VINCULO FROM "
              "OPENJSON(?) WITH (ID BIGINT '$[0]', CONCILIADO INT '$[1]', VINCULO NVARCHAR(MAX) '$[2]') j "
              "WHERE MV_CONCILIACION_AUX.ID = j.ID";
    ejecutar(s_.datos, QString::fromLatin1(sql), {QVariant::fromValue(f)}, QStringLiteral("grabarMarcas"));
}

// Clears the mark and the link text on the rows themselves. Pairs in MV_CONCILIACION_Cpte_AUX stay
// until borrarVinculos is called with the same IDs.
void AlmacenConciliacion::desvincularFilas(Lado lado, const std::vector<qint64>& ids) {
    if (ids.empty()) return;
    ejecutar(s_.datos,
             texto("UPDATE <T> SET CONCILIADO = 0, <V> = '' WHERE ID IN (SELECT j.ID FROM %1)", tabla(lado))
                 .arg(QLatin1String(kIds)),
             {ligarIds(ids)}, QStringLiteral("desvincularFilas"));
}

std::vector<AlmacenConciliacion::VinculoGuardado> AlmacenConciliacion::filasVinculadas(
    Lado lado, const QString& numero) {
    std::vector<VinculoGuardado> r;
    // The test against '' also drops rows whose link is Null, since a comparison with Null is
    // never true. No order is asked for, so callers must not count on one.
    Recordset rs = s_.datos.AbrirConsulta(
        texto("SELECT ID, <V> AS VINCULO FROM <T> WHERE <N> = ? AND <V> <> ''", tabla(lado)), {numero});
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({rs.Entero(QStringLiteral("ID")), rs.Texto(QStringLiteral("VINCULO"))});
    return r;
}

std::vector<qint64> AlmacenConciliacion::lineasPendientes(const QString& numero) {
    std::vector<qint64> r;
    Recordset rs = s_.datos.AbrirConsulta(
        texto("SELECT ID FROM <T> WHERE <N> = ? AND CONCILIADO = 0", tabla(Lado::Izquierda)), {numero});
    for (; !rs.Eof(); rs.MoveNext()) r.push_back(rs.Entero(QStringLiteral("ID")));
    return r;
}

// Deletes from the side's own table only; pairs that name these rows are left to borrarVinculos.
void AlmacenConciliacion::borrarFilas(Lado lado, const std::vector<qint64>& ids) {
    if (ids.empty()) return;
    ejecutar(s_.datos,
             texto("DELETE FROM <T> WHERE ID IN (SELECT j.ID FROM %1)", tabla(lado)).arg(QLatin1String(kIds)),
             {ligarIds(ids)}, QStringLiteral("borrarFilas"));
}

// The IDs are row IDs of the given side, not IDs of pairs. A row 5 paired with 8 and 9 loses both
// pairs.
void AlmacenConciliacion::borrarVinculos(Lado lado, const std::vector<qint64>& ids) {
    if (ids.empty()) return;
    ejecutar(s_.datos,
             texto("DELETE FROM MV_CONCILIACION_Cpte_AUX WHERE <P> IN (SELECT j.ID FROM %1)", tabla(lado))
                 .arg(QLatin1String(kIds)),
             {ligarIds(ids)}, QStringLiteral("borrarVinculos"));
}

// Adds one row per pair, so a row matched with several others appears in several pairs. Repeated
// pairs are not filtered out here.
void AlmacenConciliacion::insertarVinculos(const std::vector<ParVinculo>& pares) {
    if (pares.empty()) return;
    FilasLigadas f;
    f.filas.reserve(pares.size());
    for (const ParVinculo& p : pares) f.filas.push_back({p.izquierda, p.derecha});
    ejecutar(s_.datos,
             QStringLiteral(
                 "INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) SELECT j.IdCpte, j.IdCpteAux "
                 "FROM OPENJSON(?) WITH (IdCpte BIGINT '$[0]', IdCpteAux BIGINT '$[1]') j"),
             {QVariant::fromValue(f)}, QStringLiteral("insertarVinculos"));
}

bool AlmacenConciliacion::existeCabecera(const QString& numero) {
    return almacen::hayFila(
        s_.datos,
        QStringLiteral("SELECT TOP 1 IDCONCILIACION FROM MV_CONCILIACION_CAB WHERE IDCONCILIACION = ?"),
        {numero});
}

bool AlmacenConciliacion::tieneDatos(const QString& numero) {
    // A SELECT without FROM gives one row or none, depending on its WHERE. Rows on either side
    // count as data even when there is no header. Placeholders are positional, hence the number
    // bound three times.
    return almacen::hayFila(
        s_.datos,
        QStringLiteral(
            "SELECT 1 WHERE EXISTS (SELECT 1 FROM MV_CONCILIACION_CAB WHERE IDCONCILIACION = ?) OR "
            "EXISTS (SELECT 1 FROM MV_CONCILIACION WHERE IDCONCILIACION = ?) OR "
            "EXISTS (SELECT 1 FROM MV_CONCILIACION_AUX WHERE IDCONCILIACION = ?)"),
        {numero, numero, numero});
}

namespace {

// A header text as stored: "NULL" in any case is Null.
QVariant textoCabecera(const QString& t) {
    if (t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QVariant(QMetaType(QMetaType::QString));
    return t;
}

}  // namespace

// The value of existe must agree with the table, as existeCabecera reports it: only then is the
// statement given a condition on the number.
void AlmacenConciliacion::grabarCabecera(const CabeceraNueva& c, bool existe) {
    QList<core::CampoSQL> campos = {{QStringLiteral("Idconciliacion"), textoCabecera(c.numero)},
                                    {QStringLiteral("TIPO"), textoCabecera(c.tipo)},
                                    {QStringLiteral("Cuenta"), textoCabecera(c.cuenta)}};
    auto fecha = [&campos](const char* columna, const std::optional<QDate>& f) {
        // An unset date leaves its column out, so an update keeps the stored value. A date that is
        // set but invalid writes Null and so clears it.
        if (!f) return;
        campos.append({QString::fromLatin1(columna),
                       f->isValid() ? QVariant(*f) : QVariant(QMetaType(QMetaType::QString))});
    };
    fecha("FECHA", c.fecha);
    campos.append({QStringLiteral("observaciones"), textoCabecera(c.observaciones.trimmed())});
    fecha("fechadesde", c.fechaDesde);
    fecha("fechahasta", c.fechaHasta);
    fecha("fechadesde2", c.fechaDesde2);
    fecha("fechahasta2", c.fechaHasta2);
    // Goes into each save, so saving over an existing header also puts Finalizada back to 0.
    campos.append({QStringLiteral("Finalizada"), 0});
    const QString tabla = QStringLiteral("MV_CONCILIACION_CAB");
    SentenciaSql sentencia;
    core::ArmaSentencia(
        sentencia, campos, tabla, existe,
        existe ? core::Condicion{QStringLiteral("IDCONCILIACION = ?"), {c.numero}} : core::Condicion{});
    ejecutar(s_.datos, sentencia.sql, sentencia.valores, tabla);
}

}  // namespace trelvada::conciliacion
