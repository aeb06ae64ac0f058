#include <QDate>
#include <algorithm>

#include "core/Formatos.h"
#include "core/Sentencias.h"
#include "core/TextosRepetidos.h"
#include "ledger/LibroMayor.h"
#include "platform/DialectoServidor.h"
#include "platform/Memoria.h"
#include "platform/RespuestasError.h"
#include "reconciliation/store/AlmacenComun.h"
#include "reconciliation/store/AlmacenConciliacion.h"

namespace trelvada::conciliacion {

using almacen::ejecutar;
using almacen::errorDe;
using mayor::LibroMayor;

namespace {

QString tablaDe(Lado lado) {
    return almacen::tabla(lado).nombre();
}
QString vinculoDe(Lado lado) {
    return almacen::tabla(lado).columnaVinculo();
}

const QString kVacio = QStringLiteral("");  // an empty text, bound as text (never Null)

const QString kColumnasLinea = QStringLiteral(
    "ID, FECHAMOV, VENCIMIENTO, TC, IDCOMPROBANTE, COMPROBANTE, IMPORTE, CONCEPTO, SECUENCIA, "
    "MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, CONCILIADO, ");

// The rows of a query over kColumnasLinea and the link column, read to the end, each handed over.
void leerLineas(Recordset& rs, const AlmacenConciliacion::CadaLinea& cadaUna) {
    core::TextosRepetidos repetidos;  // TC and TIPO_REG
    for (; !rs.Eof(); rs.MoveNext()) {
        AlmacenConciliacion::LineaGuardada l;
        l.id = ClaveLinea::numero(rs.Campo(0)).value_or(0);
        l.fecha = fechaDeVariant(rs.Campo(1));
        l.vencimiento = fechaDeVariant(rs.Campo(2));
        l.tc = repetidos.compartido(rs.Texto(3));
        l.idComprobante = rs.Texto(4);
        l.comprobante = rs.Texto(5);
        if (const QVariant v = rs.Campo(6); !v.isNull() && v.isValid()) l.importe = Moneda::desdeVariant(v);
        l.concepto = rs.Texto(7);
        l.clave =
            ClaveLinea::desdeValores(rs.Campo(8), rs.Campo(9), rs.Campo(10), rs.Campo(11), rs.Campo(12));
        l.clave.tipoReg = repetidos.compartido(std::move(l.clave.tipoReg));
        l.conciliado = rs.Campo(13);
        l.vinculo = rs.Texto(14);
        cadaUna(std::move(l));
    }
    ClsAccesoDatos::CerrarRecordset(rs);
}

// The conditions on the ledger line A that select a side's period, and their values. A test that
// looks a line up by its key asks `fechaDeLaLinea` (see LibroMayor::condicionesPeriodo).
void filtroPeriodo(const AlmacenConciliacion::PeriodoMayor& p, QStringList& condiciones,
                   QVariantList& valores, bool fechaDeLaLinea = false,
                   const QString& linea = QStringLiteral("A")) {
    LibroMayor::condicionesPeriodo(p.desde, p.hasta, p.cuenta, p.debeHaber, fechaDeLaLinea, condiciones,
                                   valores, linea);
}

// The ledger line's five line fields against a stored row S, a Null part as the empty text the
// rows store.
const QString kMismaLinea = QStringLiteral(
    "S.SECUENCIA = ISNULL(A.SECUENCIA, '') AND S.MES_OPERATIVO = ISNULL(A.MES_OPERATIVO, '') AND "
    "S.[NUMERO ASIENTO] = ISNULL(A.[NUMERO ASIENTO], '') AND S.PERIODO = ISNULL(A.PERIODO, '') AND "
    "S.TIPO_REG = ISNULL(A.TIPO_REG, '')");

// True when no key of the set has an empty line field (the first five values of each).
bool todasCompletas(const std::vector<QVariantList>& claves) {
    const auto vacio = [](const QVariant& v) {
        if (v.isNull() || !v.isValid()) return true;
        return v.typeId() == QMetaType::QString && static_cast<const QString*>(v.constData())->isEmpty();
    };
    return std::none_of(claves.begin(), claves.end(), [&vacio](const QVariantList& k) {
        return k.size() < 5 || std::any_of(k.begin(), k.begin() + 5, vacio);
    });
}

}  // namespace

std::vector<AlmacenConciliacion::LineaGuardada> AlmacenConciliacion::lineasDeConciliacion(
    Lado lado, const QString& numero) {
    std::vector<LineaGuardada> r;
    lineasDeConciliacion(lado, numero, [&r](LineaGuardada&& l) { r.push_back(std::move(l)); });
    return r;
}

void AlmacenConciliacion::lineasDeConciliacion(Lado lado, const QString& numero, const CadaLinea& cadaUna) {
    Recordset rs =
        s_.datos.AbrirConsulta(QStringLiteral("SELECT %1%2 FROM %3 WHERE IDCONCILIACION = ? ORDER BY ID")
                                   .arg(kColumnasLinea, vinculoDe(lado), tablaDe(lado)),
                               {numero});
    leerLineas(rs, cadaUna);
}

std::vector<AlmacenConciliacion::LineaGuardada> AlmacenConciliacion::movimientosDesde(const QString& numero,
                                                                                      qint64 desdeId) {
    std::vector<LineaGuardada> r;
    movimientosDesde(numero, desdeId, [&r](LineaGuardada&& l) { r.push_back(std::move(l)); });
    return r;
}

void AlmacenConciliacion::movimientosDesde(const QString& numero, qint64 desdeId, const CadaLinea& cadaUna) {
    Recordset rs = s_.datos.AbrirConsulta(
        QStringLiteral("SELECT %1%2 FROM %3 WHERE IDCONCILIACION = ? AND ID > ? ORDER BY ID")
            .arg(kColumnasLinea, vinculoDe(Lado::Derecha), tablaDe(Lado::Derecha)),
        {numero, desdeId});
    leerLineas(rs, cadaUna);
}

std::optional<AlmacenConciliacion::LineaGuardada> AlmacenConciliacion::lineaPorId(Lado lado, qint64 id) {
    std::optional<LineaGuardada> r;
    Recordset rs = s_.datos.AbrirConsulta(QStringLiteral("SELECT %1%2 FROM %3 WHERE ID = ?")
                                              .arg(kColumnasLinea, vinculoDe(lado), tablaDe(lado)),
                                          {id});
    leerLineas(rs, [&r](LineaGuardada&& l) { r = std::move(l); });
    return r;
}

std::vector<AlmacenConciliacion::LineaRetenida> AlmacenConciliacion::lineasRetenidas(Lado lado,
                                                                                     const QString& cuenta,
                                                                                     bool conComprobante) {
    Recordset rs = s_.datos.AbrirConsulta(
        QStringLiteral("SELECT ID, IMPORTE, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, "
                       "TIPO_REG%1 FROM %2 WITH(NOLOCK) WHERE CUENTA = ? ORDER BY ID")
            .arg(conComprobante ? QStringLiteral(", TC, IDCOMPROBANTE") : QString(), tablaDe(lado)),
        {cuenta});
    const int campos = conComprobante ? 8 : 6;
    std::vector<LineaRetenida> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaRetenida l;
        l.id = rs.Campo(0).toLongLong();
        if (const QVariant v = rs.Campo(1); !v.isNull() && v.isValid()) l.importe = Moneda::desdeVariant(v);
        l.clave.reserve(campos);
        for (int k = 0; k < campos; ++k) l.clave << rs.Campo(2 + k);
        r.push_back(std::move(l));
    }
    ClsAccesoDatos::CerrarRecordset(rs);
    return r;
}

std::vector<AlmacenConciliacion::LineaGuardada> AlmacenConciliacion::agregarLineasDelMayor(
    const AltaLineas& alta) {
    std::vector<LineaGuardada> r;
    agregarLineasDelMayor(alta, [&r](LineaGuardada&& l) { r.push_back(std::move(l)); });
    return r;
}

void AlmacenConciliacion::agregarLineasDelMayor(const AltaLineas& a, const CadaLinea& cadaUna) {
    ClsAccesoDatos& datos = s_.datos;
    const QString tabla = tablaDe(a.lado);

    // The ledger's values as the row-by-row load stored them: Null texts and key parts as empty
    // text, a Null amount as 0, dates without their time.
    const QString importe =
        a.banco
            ? QStringLiteral(
                  "CASE WHEN A.[DEBE-HABER] = 'H' THEN -ISNULL(A.IMPORTE, 0) ELSE ISNULL(A.IMPORTE, 0) END")
            : QStringLiteral("ISNULL(A.IMPORTE, 0)");
    // The bank's cheque: the voucher number after its first "-".
    const QString comprobante =
        a.banco ? QStringLiteral(
                      "CASE WHEN CHARINDEX('-', A.NroComprobanteBancario) > 0 THEN "
                      "SUBSTRING(A.NroComprobanteBancario, CHARINDEX('-', A.NroComprobanteBancario) + 1, "
                      "4000) ELSE ISNULL(A.NroComprobanteBancario, '') END")
                : QStringLiteral("ISNULL(A.NroComprobanteBancario, '')");
    QString columnas = QStringLiteral(
        "IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, FECHAMOV, "
        "VENCIMIENTO, TC, IDCOMPROBANTE, COMPROBANTE, IMPORTE, CONCEPTO");
    QString valores =
        QStringLiteral(
            "?, ?, ISNULL(A.SECUENCIA, ''), ISNULL(A.MES_OPERATIVO, ''), ISNULL(A.[NUMERO ASIENTO], ''), "
            "ISNULL(A.PERIODO, ''), ISNULL(A.TIPO_REG, ''), CONVERT(date, A.FECHA), "
            "CONVERT(date, A.Vencimiento), ISNULL(A.TC, ''), %1, %2, %3, ISNULL(A.Detalle, '')")
            .arg(LibroMayor::idComprobante(), comprobante, importe);
    if (a.conIdConcAux) {
        columnas += QStringLiteral(", IDCONCAUX");
        valores += QStringLiteral(", NULL");
    }
    if (a.conConciliado) {
        columnas += QStringLiteral(", CONCILIADO");
        valores += QStringLiteral(", 0");
    }
    QVariantList parametros{a.numero, a.cuentaCaja};

    // The period's lines, one per key (the first in ledger order).
    // A set of keys none of whose five line fields is empty is found through the ledger's key
    // index, one lookup per key. A line with a Null field is only found by a key with that field
    // empty, so the plain equalities lose no line then; the comparisons on the line as stored
    // stay beside them and keep their meaning. A set with such a key walks the period's lines.
    const bool porIndice = a.soloClaves && todasCompletas(*a.soloClaves);
    QStringList filtro;
    QVariantList valoresFiltro;
    filtroPeriodo(a.periodo, filtro, valoresFiltro, porIndice);
    QString origen = LibroMayor::origenPeriodo();
    if (a.soloClaves) {
        // Only the lines the pass took: their keys bound as one set (a distinct set, which the
        // embedded engine indexes for the join).
        origen = LibroMayor::origenPorClaves(a.conComprobante, porIndice);
        FilasLigadas claves;
        claves.filas = *a.soloClaves;
        valoresFiltro.prepend(QVariant::fromValue(claves));
    }
    parametros += valoresFiltro;
    // A whole period, on an engine whose rows have an identity to break a tie of two equal lines:
    // the period is read in ledger order with no sort, and the first-of-its-key test is each
    // line's lookup in the ledger's key index. A named key set (a refresh's few lines) and the
    // server number each key's lines instead.
    const sql::DialectoServidor dialecto(datos);
    const QString identidad = dialecto.identidadFila();
    const bool numerar = a.soloClaves || identidad.isEmpty();
    QString primeras;
    if (numerar) {
        // Only the columns the insert writes or orders by: the numbering sorts the period's lines
        // whole, and the ledger's other columns would only make each sorted line larger.
        primeras = QStringLiteral("(%1) A WHERE A.TRV_ORDEN = 1")
                       .arg(LibroMayor::lineasNumeradas(origen, filtro.join(QStringLiteral(" AND ")),
                                                        a.conComprobante));
    } else {
        QStringList anteriores;
        filtroPeriodo(a.periodo, anteriores, parametros, false, QStringLiteral("B"));
        primeras = QStringLiteral("%1 WHERE %2 AND %3")
                       .arg(origen, filtro.join(QStringLiteral(" AND ")),
                            LibroMayor::primeraDeSuClave(anteriores.join(QStringLiteral(" AND ")),
                                                         a.conComprobante, identidad));
    }

    // The held test of the insert itself: a line any reconciliation stored (this workstation's or
    // another's, committed before this statement) is not stored twice.
    const QString retenida = QStringLiteral("SELECT 1 FROM %1 S%4 WHERE S.CUENTA = ? AND %3%2")
                                 .arg(tabla,
                                      a.conComprobante ? QStringLiteral(" AND S.TC = ISNULL(A.TC, '') AND "
                                                                        "S.IDCOMPROBANTE = %1")
                                                             .arg(LibroMayor::idComprobante())
                                                       : QString(),
                                      kMismaLinea, dialecto.bloqueoHastaCommit());
    parametros << a.cuentaCaja;
    // Read straight, lines of equal date and voucher number go in as the period index keeps them:
    // by row identity.
    const QString insertar = QStringLiteral(
                                 "INSERT INTO %1 (%2) SELECT %3 FROM %4 AND NOT EXISTS (%5) "
                                 "ORDER BY A.CUENTA, A.FECHA, A.NroComprobanteBancario%6")
                                 .arg(tabla, columnas, valores, primeras, retenida,
                                      numerar ? QString() : QStringLiteral(", A.%1").arg(identidad));

    Transaccion t(datos);
    Recordset ultimo = datos.AbrirConsulta(QStringLiteral("SELECT MAX(ID) FROM %1").arg(tabla));
    const qint64 desde = ultimo.Eof() ? 0 : ultimo.Campo(0).toLongLong();
    ClsAccesoDatos::CerrarRecordset(ultimo);
    ejecutar(datos, insertar, parametros, tabla);
    // The pass and the insert are over: the memory they freed goes back before the rows come.
    if (a.devolverMemoria) devolverMemoriaLibre();
    Recordset rs = datos.AbrirConsulta(
        QStringLiteral("SELECT %1%2 FROM %3 WHERE IDCONCILIACION = ? AND ID > ? ORDER BY ID")
            .arg(kColumnasLinea, vinculoDe(a.lado), tabla),
        {a.numero, desde});
    leerLineas(rs, cadaUna);
    if (!t.confirmar()) throw errorDe(datos, tabla);
}

std::vector<AlmacenConciliacion::DiferenciaMayor> AlmacenConciliacion::diferenciasDelMayor(
    Lado lado, const PeriodoMayor& periodo, bool banco) {
    const QString tabla = tablaDe(lado);
    QVariantList valores;
    // The holding row: the first by ID with the whole key; in bank mode the one that also has the
    // line's voucher first. It is looked up per line through the key index: the stored rows grouped
    // once per key and joined on it are built and indexed whole on every call, which made the
    // refresh about half again slower on the embedded engine (numbered by a window, they are not
    // indexed at all and each line walks them).
    QString guardada = QStringLiteral("(SELECT MIN(S.ID) FROM %1 S WITH(NOLOCK) WHERE S.CUENTA = ? AND %2)")
                           .arg(tabla, kMismaLinea);
    if (banco) {
        // The key and voucher index keeps the entries of one whole key in ID order: the first is
        // one step down it (an aggregate around it made the whole query some 7% slower on the
        // embedded engine).
        const QString conComprobante =
            QStringLiteral(
                "(SELECT TOP 1 S.ID FROM %1 S WITH(NOLOCK) WHERE S.CUENTA = ? AND %2 AND S.TC = ISNULL(A.TC, "
                "'') AND S.IDCOMPROBANTE = %3 ORDER BY S.ID)")
                .arg(tabla, kMismaLinea, LibroMayor::idComprobante());
        guardada = QStringLiteral("COALESCE(%1, %2)").arg(conComprobante, guardada);
        valores << periodo.cuenta;
    }
    valores << periodo.cuenta;
    QStringList filtro;
    filtroPeriodo(periodo, filtro, valores);
    const QString importe =
        banco ? QStringLiteral("CASE WHEN A.[DEBE-HABER] = 'H' THEN -A.IMPORTE ELSE A.IMPORTE END")
              : QStringLiteral("A.IMPORTE");
    // The holding row is joined by the ID the lookup gives (worked out once per line); amounts are
    // equal to the fourth decimal, however each engine keeps them.
    const QString sql =
        LibroMayor::diferencias(tabla, guardada, filtro.join(QStringLiteral(" AND ")), importe);
    Recordset rs = s_.datos.AbrirConsulta(sql, valores);
    if (!rs.abierto()) throw errorDe(s_.datos, tabla);
    std::vector<DiferenciaMayor> r;
    if (rs.Eof()) return r;
    const LectorAsiento lector(rs);
    const int id = rs.cantidadCampos() - 2, importeGuardado = rs.cantidadCampos() - 1;
    for (; !rs.Eof(); rs.MoveNext()) {
        DiferenciaMayor d;
        d.linea = lector.leer(rs);
        d.idGuardada = rs.Campo(id).toLongLong();
        if (const QVariant v = rs.Campo(importeGuardado); d.idGuardada != 0 && !v.isNull() && v.isValid())
            d.importeGuardado = Moneda::desdeVariant(v);
        r.push_back(std::move(d));
    }
    ClsAccesoDatos::CerrarRecordset(rs);
    return r;
}

std::vector<qint64> AlmacenConciliacion::lineasDesaparecidas(Lado lado, const QString& numero,
                                                             const PeriodoMayor& periodo) {
    QStringList filtro, filtroLinea;
    QVariantList delPeriodo, deLaLinea;
    filtroPeriodo(periodo, filtro, delPeriodo);
    filtroPeriodo(periodo, filtroLinea, deLaLinea, true);
    // The key as stored first (the ledger's key index serves it). A row with an empty part may
    // come from a line with a Null one: only such rows are looked for again, part by part.
    const QString sql = LibroMayor::desaparecidas(tablaDe(lado), filtro.join(QStringLiteral(" AND ")),
                                                  filtroLinea.join(QStringLiteral(" AND ")));
    QVariantList valores{numero};
    valores << delPeriodo << deLaLinea << delPeriodo;
    Recordset rs = s_.datos.AbrirConsulta(sql, valores);
    if (!rs.abierto()) throw errorDe(s_.datos, tablaDe(lado));
    std::vector<qint64> r;
    for (; !rs.Eof(); rs.MoveNext()) r.push_back(rs.Campo(0).toLongLong());
    ClsAccesoDatos::CerrarRecordset(rs);
    return r;
}

void AlmacenConciliacion::actualizarImportes(Lado lado,
                                             const std::vector<std::pair<qint64, Moneda>>& importes) {
    if (importes.empty()) return;
    FilasLigadas f;
    f.filas.reserve(importes.size());
    for (const auto& [id, importe] : importes) f.filas.push_back({id, importe.aVariant()});
    const QString sql =
        lado == Lado::Izquierda
            ? QStringLiteral(
                  "UPDATE MV_CONCILIACION SET CONCILIADO = 0, IDCONCAUX = J.ID, CONCILIADOCON = ?, "
                  "IMPORTE = J.IMPORTE FROM OPENJSON(?) WITH (ID BIGINT '$[0]', IMPORTE MONEY '$[1]') AS J "
                  "WHERE MV_CONCILIACION.ID = J.ID")
            : QStringLiteral(
                  "UPDATE MV_CONCILIACION_AUX SET CONCILIADO = 0, CONCILIA = ?, IMPORTE = J.IMPORTE "
                  "FROM OPENJSON(?) WITH (ID BIGINT '$[0]', IMPORTE MONEY '$[1]') AS J "
                  "WHERE MV_CONCILIACION_AUX.ID = J.ID");
    ejecutar(s_.datos, sql, {kVacio, QVariant::fromValue(f)}, tablaDe(lado));
}

void AlmacenConciliacion::borrarLineas(Lado lado, const std::vector<qint64>& ids) {
    if (ids.empty()) return;
    ejecutar(
        s_.datos,
        QStringLiteral("DELETE FROM %1 WHERE ID IN (SELECT J.ID FROM OPENJSON(?) WITH (ID BIGINT '$') AS J)")
            .arg(tablaDe(lado)),
        {QVariant::fromValue(FilasLigadas::deIds(ids))}, tablaDe(lado));
}

void AlmacenConciliacion::liberarLineas(Lado lado, const std::vector<qint64>& ids) {
    if (ids.empty()) return;
    const QString sql =
        lado == Lado::Izquierda
            ? QStringLiteral(
                  "UPDATE MV_CONCILIACION SET CONCILIADO = 0, IDCONCAUX = J.ID, CONCILIADOCON = ? "
                  "FROM OPENJSON(?) WITH (ID BIGINT '$') AS J WHERE MV_CONCILIACION.ID = J.ID")
            : QStringLiteral(
                  "UPDATE MV_CONCILIACION_AUX SET CONCILIADO = 0, CONCILIA = ? "
                  "FROM OPENJSON(?) WITH (ID BIGINT '$') AS J WHERE MV_CONCILIACION_AUX.ID = J.ID");
    ejecutar(s_.datos, sql, {kVacio, QVariant::fromValue(FilasLigadas::deIds(ids))}, tablaDe(lado));
}

void AlmacenConciliacion::liberarSinVinculoDeFinalizadas() {
    // A link text of blanks only counts as empty, as the server compares it.
    ejecutar(s_.datos,
             QStringLiteral(
                 "Delete b FROM MV_CONCILIACION_CAB A INNER JOIN MV_CONCILIACION B ON A.IdConciliacion = "
                 "B.IdConciliacion where a.Finalizada = 1  AND (B.ConciliadoCon IS NULL OR "
                 "RTRIM(CONVERT(nvarchar(max), B.ConciliadoCon)) = '')"),
             {}, QStringLiteral("liberarSinVinculoDeFinalizadas"));
}

QVariant AlmacenConciliacion::ultimaFechaHasta2(const QString& cuenta) {
    Recordset rs = s_.datos.AbrirConsulta(
        QStringLiteral("SELECT TOP 1 FECHAHASTA2 FROM MV_CONCILIACION_CAB WITH(NOLOCK) WHERE CUENTA = ? "
                       "ORDER BY FECHAHASTA2 DESC"),
        {cuenta});
    QVariant r;
    if (!rs.Eof()) r = rs.Campo(0);
    ClsAccesoDatos::CerrarRecordset(rs);
    return r;
}

}  // namespace trelvada::conciliacion
