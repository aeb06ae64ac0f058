#include "reconciliation/matching/VentanaMatching.h"

#include "platform/ClsUtilidades.h"

namespace trelvada::conciliacion {

namespace {

QString caja(const ModeloTrelvada& m, const char* campo) {
    const int i = m.TxtFields.IndiceCampo(QLatin1String(campo));
    return i < 0 ? QString() : m.TxtFields.texto(i);
}

}  // namespace

CabeceraConciliacion cabeceraDe(const ModeloTrelvada& m) {
    return {.numero = caja(m, "IdConciliacion"),
            .modo = m.ModoConciliacion,
            .cuenta = caja(m, "CUENTA"),
            .fecha = caja(m, "Fecha"),
            .observaciones = caja(m, "OBS"),
            .fechaDesde = caja(m, "FechaD"),
            .fechaHasta = caja(m, "FechaH"),
            .fechaDesde2 = caja(m, "FechaD2"),
            .fechaHasta2 = caja(m, "FechaH2")};
}

Totales totalesDe(const ModeloTrelvada& m) {
    Totales t;
    t.totConc = m.etiqueta(etq::lblTotConc);
    t.totNConc = m.etiqueta(etq::lblTotNConc);
    t.totConc2 = m.etiqueta(etq::lblTotConc2);
    t.totNConc2 = m.etiqueta(etq::lblTotNConc2);
    t.dif2 = m.etiqueta(etq::LblDif2);
    t.izqImp = m.etiqueta(etq::lblIZQImp);
    t.derImp = m.etiqueta(etq::lblDerImp);
    t.difImp = m.etiqueta(etq::lblDifImp);
    return t;
}

void escribirTotales(ModeloTrelvada& m, const Totales& t) {
    m.fijarEtiqueta(etq::lblTotConc, t.totConc);
    m.fijarEtiqueta(etq::lblTotNConc, t.totNConc);
    m.fijarEtiqueta(etq::lblTotConc2, t.totConc2);
    m.fijarEtiqueta(etq::lblTotNConc2, t.totNConc2);
    m.fijarEtiqueta(etq::LblDif2, t.dif2);
    m.fijarEtiqueta(etq::lblIZQImp, t.izqImp);
    m.fijarEtiqueta(etq::lblDerImp, t.derImp);
    m.fijarEtiqueta(etq::lblDifImp, t.difImp);
}

void ActualizarDatos(ModeloTrelvada& m) {
    ActualizarDatos(m.sesion, m.Lvw, m.Lvw2, cabeceraDe(m), m.HuboError);
}

Totales CalcularTotales(ModeloTrelvada& m) {
    const Totales t = CalcularTotales(m.sesion, m.Lvw, m.Lvw2);
    escribirTotales(m, t);
    return t;
}

void MostrarSaldos(ModeloTrelvada& m) {
    const Saldos s = MostrarSaldos(m.sesion, caja(m, "CUENTA"), m.etiqueta(etq::LblDescCuenta),
                                   caja(m, "FechaD"), totalesDe(m));
    m.fijarEtiqueta(etq::lblCuenta, s.cuenta);
    m.fijarEtiqueta(etq::lblSaldoAnt, s.saldoAnt);
    m.fijarEtiqueta(etq::lblSaldoAct, s.saldoAct);
    m.fijarEtiqueta(etq::lblSaldoAConc, s.saldoAConc);
    m.fijarEtiqueta(etq::lblSaldoConc, s.saldoConc);
}

GruposVinculo RefrescarIconos(ModeloTrelvada& m) {
    return RefrescarIconos(m.Lvw, m.Lvw2);
}

ResultadoComparacion cmdComparar(ModeloTrelvada& m, sesion::Dll_Display& aviso) {
    CamposComparados campos{};
    for (int i = 0; i < campo::kCantidad; ++i) campos[i] = m.configuracion.chkCamposComp[i];
    const Moneda tolerancia = ClsUtilidades::ValorMoneda(m.configuracion.txtTolerancia);
    const ResultadoComparacion r = cmdComparar(m.sesion, aviso, m.Lvw, m.Lvw2, campos, tolerancia);
    for (int i = 0; i < campo::kCantidad; ++i) m.configuracion.chkCamposComp[i] = campos[i];
    m.notificar();
    if (r.realizada) escribirTotales(m, r.totales);
    if (r.enfocarIzquierda) {
        m.enfocarLista(Lado::Izquierda);
        m.ListaEnfocada(Lado::Izquierda);
    }
    return r;
}

ResultadoConciliar CmdConciliar(ModeloTrelvada& m) {
    bool habilitado = m.habilitado(ctl::CmdConciliar);
    m.habilitar(ctl::CmdConciliar, false);
    const ResultadoConciliar r = CmdConciliar(m.sesion, m.Lvw, m.Lvw2, cabeceraDe(m), totalesDe(m),
                                              m.ToleranciaRedondeo, m.HuboError, habilitado);
    m.habilitar(ctl::CmdConciliar, habilitado);
    if (r.aplicada) escribirTotales(m, r.totales);
    return r;
}

}  // namespace trelvada::conciliacion
