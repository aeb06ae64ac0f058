#include "reconciliation/window/FilaDeLinea.h"

#include "platform/ClsUtilidades.h"

namespace trelvada::conciliacion {

bool MarcaDeConciliado(const QVariant& v) {
    // Numbers as the engines give them, without their text.
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            return v.toLongLong() != 0;
        case QMetaType::Double:
            return v.toDouble() != 0;
        default:
            break;
    }
    const QString t = ClsUtilidades::ValorNulo(v).trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && d != 0;
}

FilaLista FilaDeLinea(AlmacenConciliacion::LineaGuardada&& g, const ComoFila& como) {
    FilaLista f;
    f.marcada = como.marcada;
    f.color = como.color;
    f.id = g.id;
    f.fecha = g.fecha;
    f.vencimiento = g.vencimiento;
    f.tc = como.tcSinRelleno ? g.tc.trimmed() : std::move(g.tc);
    if (como.lado == Lado::Izquierda) {
        f.comprobante = std::move(g.idComprobante);
        f.cheque = std::move(g.comprobante);
    } else {
        f.comprobante = como.banco ? std::move(g.comprobante) : std::move(g.idComprobante);
    }
    f.importe = g.importe;
    f.concepto = std::move(g.concepto);
    f.clave = std::move(g.clave);
    f.vinculo = std::move(g.vinculo);
    f.fijarGuardada(FilaLista::MarcaGuardada{MarcaDeConciliado(g.conciliado), f.vinculo});
    return f;
}

}  // namespace trelvada::conciliacion
