/*
 * Gathers what a reconciliation's printed report shows and passes it on for printing.
 * ImprimirConciliacion settles the number, LeerDatosTestigo reads the header and both sides from
 * the store into one DatosTestigo, and the four balances are added last, since they come from the
 * window or the caller.
 */
#include "reconciliation/window/ReporteTestigo.h"

#include "core/Configuracion.h"
#include "platform/ClsUtilidades.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/CabeceraTrelvada.h"

namespace trelvada::conciliacion {

namespace {

std::vector<LineaTestigo> lineasTestigo(AlmacenConciliacion& almacen, const QString& numero, Lado lado) {
    std::vector<LineaTestigo> lineas;
    // The reference is not const because the texts are moved out of each row, which must not be
    // read afterwards.
    for (AlmacenConciliacion::LineaReporte& l : almacen.lineasReporte(numero, lado))
        lineas.push_back({fechaCaja(l.fecha), std::move(l.tc), std::move(l.comprobante),
                          std::move(l.concepto), l.importe, l.conciliada});
    return lineas;
}

}  // namespace

DatosTestigo LeerDatosTestigo(core::Sesion& sesion, const QString& modo, const QString& numero) {
    DatosTestigo d;
    // Case is ignored but blanks are not: "bco" picks the first template, " BCO" the second, as
    // does an empty mode.
    d.plantilla = modo.compare(QLatin1String("BCO"), Qt::CaseInsensitive) == 0
                      ? QStringLiteral("Trelvada")
                      : QStringLiteral("ConciliacionCuentas");
    d.numero = ClsUtilidades::CodigoAncho(numero.trimmed(), 15);
    d.empresa = core::Cfg(sesion, QStringLiteral("NOMBRE"));

    AlmacenConciliacion almacen(sesion);
    // Without a header, encontrada stays false and these fields stay empty, yet both sides are
    // still read below.
    if (const auto cab = almacen.leerCabecera(d.numero)) {
        d.encontrada = true;
        d.cuenta = cab->cuenta.trimmed();
        d.descripcionCuenta = cab->descripcionCuenta.trimmed();
        d.fecha = fechaCaja(cab->fecha);
        d.observaciones = cab->observaciones.trimmed();
        d.fechaDesde = fechaCaja(cab->fechaDesde);
        d.fechaHasta = fechaCaja(cab->fechaHasta);
        d.fechaDesde2 = fechaCaja(cab->fechaDesde2);
        d.fechaHasta2 = fechaCaja(cab->fechaHasta2);
        d.finalizada = cab->finalizada;
    }
    d.izquierda = lineasTestigo(almacen, d.numero, Lado::Izquierda);
    d.derecha = lineasTestigo(almacen, d.numero, Lado::Derecha);
    return d;
}

void ImprimirConciliacion(ModeloTrelvada& m, ServiciosTrelvada& servicios, const QString& IdConciliacion,
                          const QString& S_ANT, const QString& S_ACONC, const QString& S_CONC,
                          const QString& S_ACT) {
    // Only a truly empty number selects the window, and the S_ arguments are then ignored; a blank
    // one counts as given.
    const bool deLaVentana = IdConciliacion.isEmpty();
    const QString numero = deLaVentana ? m.NumeroDeLaVentana() : IdConciliacion;
    DatosTestigo d = LeerDatosTestigo(m.sesion, m.ModoConciliacion, numero);
    d.saldoAnterior = deLaVentana ? m.etiqueta(etq::lblSaldoAnt) : S_ANT;
    d.saldoAConciliar = deLaVentana ? m.etiqueta(etq::lblSaldoAConc) : S_ACONC;
    d.saldoConciliado = deLaVentana ? m.etiqueta(etq::lblSaldoConc) : S_CONC;
    d.saldoActual = deLaVentana ? m.etiqueta(etq::lblSaldoAct) : S_ACT;
    // d ends with this call, so an implementation that prints later must copy it.
    servicios.ImprimirTestigo(d);
}

}  // namespace trelvada::conciliacion
