#include "ledger/LibroMayor.h"
#include "reconciliation/store/AlmacenComun.h"
#include "reconciliation/store/AlmacenConciliacion.h"

namespace trelvada::conciliacion {

namespace {

QVariant fechaONulo(const QDate& fecha) {
    return fecha.isValid() ? QVariant(fecha) : QVariant();
}

QVariant valorONulo(const QVariant& valor) {
    return valor.isNull() ? QVariant() : valor;
}

}  // namespace

qint64 AlmacenConciliacion::agregarLineaAsiento(const LineaAsiento& l) {
    std::optional<qint64> id;
    almacen::escribir(s_.datos, QStringLiteral("agregarLineaAsiento"), [&] {
        id = s_.datos.InsertarConId(
            QStringLiteral(
                "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, "
                "[NUMERO ASIENTO], PERIODO, TIPO_REG, FECHAMOV, VENCIMIENTO, TC, IDCOMPROBANTE, "
                "COMPROBANTE, IMPORTE, CONCEPTO, IDCONCAUX, CONCILIADO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, NULL, 0)"),
            {l.idConciliacion, l.cuenta, valorONulo(l.secuencia), valorONulo(l.mesOperativo),
             valorONulo(l.numeroAsiento), valorONulo(l.periodo), l.tipoReg, fechaONulo(l.fecha),
             fechaONulo(l.vencimiento), l.tc, l.idComprobante, l.comprobante, l.importe.aVariant(),
             l.concepto});
        if (!id) throw almacen::errorDe(s_.datos, QStringLiteral("agregarLineaAsiento"));
    });
    return *id;
}

std::vector<AlmacenConciliacion::LineaDeAjuste> AlmacenConciliacion::lineasDeAjuste(const QString& numero) {
    std::vector<LineaDeAjuste> r;
    Recordset rs = s_.datos.AbrirConsulta(
        QStringLiteral(
            "SELECT S.ID, S.TC, S.IDCOMPROBANTE, S.CONCILIADOCON, CASE WHEN EXISTS (SELECT 1 FROM "
            "MV_CONCILIACION_Cpte_AUX V WHERE V.IdCpte = S.ID) THEN 1 ELSE 0 END AS CON_PAR FROM "
            "MV_CONCILIACION S WHERE S.IDCONCILIACION = ? AND S.SECUENCIA = 1 AND ISNULL(S.COMPROBANTE, '') "
            "= '' "
            "AND EXISTS (SELECT 1 FROM VT_TA_CPTE T WHERE T.CODIGO = LTRIM(RTRIM(S.TC))) AND %1 = 2 "
            "ORDER BY S.ID")
            .arg(mayor::LibroMayor::lineasDeSuComprobante(QStringLiteral("S"))),
        {numero});
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({rs.Entero(QStringLiteral("ID")), rs.Texto(QStringLiteral("TC")),
                     rs.Texto(QStringLiteral("IDCOMPROBANTE")), rs.Texto(QStringLiteral("CONCILIADOCON")),
                     rs.Entero(QStringLiteral("CON_PAR")) != 0});
    return r;
}

}  // namespace trelvada::conciliacion
