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

}  // namespace trelvada::conciliacion
