#include "reconciliation/window/ReporteTestigo.h"

#include "core/Configuracion.h"
#include "platform/ClsUtilidades.h"
#include "platform/Recordset.h"
#include "reconciliation/window/CabeceraTrelvada.h"

namespace trelvada::conciliacion {

namespace {

std::vector<LineaTestigo> leerLineas(core::Sesion& sesion, const QString& sentencia, const QString& numero) {
    std::vector<LineaTestigo> lineas;
    Recordset rs = sesion.datos.AbrirConsulta(sentencia, {numero});
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaTestigo l;
        l.fecha = fechaCaja(rs.Campo(0));
        l.tc = textoDeVariant(rs.Campo(1)).trimmed();
        l.comprobante = textoDeVariant(rs.Campo(2)).trimmed();
        l.concepto = textoDeVariant(rs.Campo(3)).trimmed();
        l.importe = rs.Importe(QStringLiteral("IMPORTE"));
        l.conciliada = rs.Entero(QStringLiteral("CONCILIADO")) != 0;
        lineas.push_back(std::move(l));
    }
    return lineas;
}

}  // namespace

DatosTestigo LeerDatosTestigo(core::Sesion& sesion, const QString& modo, const QString& numero) {
    DatosTestigo d;
    d.plantilla = modo.compare(QLatin1String("BCO"), Qt::CaseInsensitive) == 0
                      ? QStringLiteral("Trelvada")
                      : QStringLiteral("ConciliacionCuentas");
    d.numero = ClsUtilidades::CodigoAncho(numero.trimmed(), 15);
    d.empresa = core::Cfg(sesion, QStringLiteral("NOMBRE"));

    Recordset cab = sesion.datos.AbrirConsulta(
        QStringLiteral(
            "SELECT TOP 1 c.Cuenta, c.FECHA, c.Observaciones, c.FechaDesde, c.FechaHasta, c.FECHADESDE2, "
            "c.FECHAHASTA2, c.Finalizada, a.Descripcion FROM MV_CONCILIACION_CAB c "
            "LEFT JOIN MA_CUENTAS a ON a.Codigo = c.Cuenta WHERE c.IDCONCILIACION = ? ORDER BY c.FECHA DESC"),
        {d.numero});
    if (!cab.Eof()) {
        d.encontrada = true;
        d.cuenta = cab.Texto(QStringLiteral("Cuenta")).trimmed();
        d.descripcionCuenta = cab.Texto(QStringLiteral("Descripcion")).trimmed();
        d.fecha = fechaCaja(cab.Campo(QStringLiteral("FECHA")));
        d.observaciones = cab.Texto(QStringLiteral("Observaciones")).trimmed();
        d.fechaDesde = fechaCaja(cab.Campo(QStringLiteral("FechaDesde")));
        d.fechaHasta = fechaCaja(cab.Campo(QStringLiteral("FechaHasta")));
        d.fechaDesde2 = fechaCaja(cab.Campo(QStringLiteral("FECHADESDE2")));
        d.fechaHasta2 = fechaCaja(cab.Campo(QStringLiteral("FECHAHASTA2")));
        d.finalizada = cab.Entero(QStringLiteral("Finalizada")) != 0;
    }
    ClsAccesoDatos::CerrarRecordset(cab);

    d.izquierda =
        leerLineas(sesion,
                   QStringLiteral("SELECT FECHAMOV, TC, COMPROBANTE, CONCEPTO, IMPORTE, CONCILIADO FROM "
                                  "MV_CONCILIACION WHERE IDCONCILIACION = ? ORDER BY FECHAMOV, ID"),
                   d.numero);
    d.derecha = leerLineas(
        sesion,
        QStringLiteral("SELECT FechaMov, Tc, Comprobante, Concepto, Importe AS IMPORTE, CONCILIADO "
                       "FROM MV_CONCILIACION_AUX WHERE IdConciliacion = ? ORDER BY FechaMov, ID"),
        d.numero);
    return d;
}

void ImprimirConciliacion(ModeloTrelvada& m, ServiciosTrelvada& servicios, const QString& IdConciliacion,
                          const QString& S_ANT, const QString& S_ACONC, const QString& S_CONC,
                          const QString& S_ACT) {
    const bool deLaVentana = IdConciliacion.isEmpty();
    const QString numero = deLaVentana ? m.TxtFields.texto(campo::IdConciliacion) : IdConciliacion;
    DatosTestigo d = LeerDatosTestigo(m.sesion, m.ModoConciliacion, numero);
    d.saldoAnterior = deLaVentana ? m.etiqueta(etq::lblSaldoAnt) : S_ANT;
    d.saldoAConciliar = deLaVentana ? m.etiqueta(etq::lblSaldoAConc) : S_ACONC;
    d.saldoConciliado = deLaVentana ? m.etiqueta(etq::lblSaldoConc) : S_CONC;
    d.saldoActual = deLaVentana ? m.etiqueta(etq::lblSaldoAct) : S_ACT;
    servicios.ImprimirTestigo(d);
}

}  // namespace trelvada::conciliacion
