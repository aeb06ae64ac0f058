#include "core/Auditoria.h"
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
    const QString origen = QStringLiteral("agregarLineaAsiento");
    almacen::escribir(s_.datos, origen, [&] {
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
        if (!id) throw almacen::errorDe(s_.datos, origen);
        // Nothing the journal or the line holds tells an entry this window posted from one posted
        // elsewhere, once the list that knew it is gone; the audit trail of vouchers is the suite's
        // own place for who issued one, and no stored format changes.
        const SentenciaSql registro =
            core::SentenciaAccion(s_, l.tc, l.idComprobante, {}, true, false,
                                  mensajes::asientoDeAjuste(l.idConciliacion), l.cuenta);
        if (!s_.datos.EjecutarSQL(registro.sql, registro.valores)) throw almacen::errorDe(s_.datos, origen);
    });
    return *id;
}

std::vector<AlmacenConciliacion::LineaDeAjuste> AlmacenConciliacion::lineasDeAjuste(const QString& numero) {
    std::vector<LineaDeAjuste> r;
    // One join: each line of the reconciliation is looked up by its voucher among the audit rows
    // that name the reconciliation. On the embedded store IX_V_MV_CPTEACCIONES_ORIGEN serves that
    // lookup, so the suite's whole audit trail is never read.
    Recordset rs = s_.datos.AbrirConsulta(
        QStringLiteral(
            "SELECT DISTINCT S.ID, S.TC, S.IDCOMPROBANTE FROM V_MV_CPTEACCIONES X INNER JOIN "
            "MV_CONCILIACION S ON S.IDCOMPROBANTE = X.IdComprobante AND LTRIM(RTRIM(S.TC)) = "
            "LTRIM(RTRIM(X.TC)) WHERE X.SYSTEMUSER = ? AND X.Tipo_accion = 'A' AND S.IDCONCILIACION = ? "
            "AND S.SECUENCIA = 1 ORDER BY S.ID"),
        {mensajes::asientoDeAjuste(numero), numero});
    if (!rs.abierto()) throw almacen::errorDe(s_.datos, QStringLiteral("lineasDeAjuste"));
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({rs.Entero(QStringLiteral("ID")), rs.Texto(QStringLiteral("TC")),
                     rs.Texto(QStringLiteral("IDCOMPROBANTE"))});
    return r;
}

}  // namespace trelvada::conciliacion
