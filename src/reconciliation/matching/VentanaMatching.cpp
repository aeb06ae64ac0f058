/*
 * Connects the matching routines to the main window's model: the wrappers gather header, lists and
 * options from the model, call the routine that works on them and write the outcome back as
 * labels, flags or focus. Counter totals reach the labels through one writer, so the message about
 * a total past the range comes from a single place.
 */
#include "reconciliation/matching/VentanaMatching.h"

#include "platform/ClsUtilidades.h"
#include "reconciliation/matching/LiberarFilas.h"
#include "reconciliation/matching/Mensajes.h"
#include "reconciliation/window/Mensajes.h"

namespace trelvada::conciliacion {

namespace {

// A field name the model does not know reads as an empty text, so a misspelt name in cabeceraDe
// shows up as a blank header value and not as an error.
QString caja(const ModeloTrelvada& m, const char* campo) {
    const int i = m.TxtFields.IndiceCampo(QLatin1String(campo));
    return i < 0 ? QString() : m.TxtFields.texto(i);
}

}  // namespace

CabeceraConciliacion cabeceraDe(const ModeloTrelvada& m) {
    return {.numero = m.NumeroDeLaVentana(),
            .modo = m.ModoConciliacion,
            .cuenta = m.CuentaDeLaVentana(),
            .fecha = caja(m, "Fecha"),
            .observaciones = caja(m, "OBS"),
            .fechaDesde = caja(m, "FechaD"),
            .fechaHasta = caja(m, "FechaH"),
            .fechaDesde2 = caja(m, "FechaD2"),
            .fechaHasta2 = caja(m, "FechaH2")};
}

void escribirTotales(ModeloTrelvada& m, const Totales& t) {
    m.fijarImporte(etq::lblTotConc, t.conc, t.totConc);
    m.fijarSaldoConciliado(t.conciliado, t.saldoConc);
    m.fijarImporte(etq::lblTotNConc, t.noConc, t.totNConc);
    m.fijarImporte(etq::lblTotConc2, t.conc2, t.totConc2);
    m.fijarImporte(etq::lblTotNConc2, t.noConc2, t.totNConc2);
    m.fijarDif2(t.dif, t.dif2, t.dif2Negativa);
    m.fijarImporte(etq::lblIZQImp, t.izq, t.izqImp);
    m.fijarImporte(etq::lblDerImp, t.der, t.derImp);
    m.fijarImporte(etq::lblDifImp, t.difIzqDer, t.difImp);
    // A total past the money range is told, not shown wrapped.
    if (!t.desborde.isEmpty())
        m.sesion.dialogos.mensaje(mensajes::kTotalFueraDeRango, estilo::kExclamacion,
                                  mensajes::kAvisoUsuario);
}

void ActualizarDatos(ModeloTrelvada& m) {
    bool fallo = false;
    ActualizarDatos(m.sesion, m.Lvw, m.Lvw2, cabeceraDe(m), fallo);
    // HuboError is raised here but not cleared on success, so an earlier failure stays on record.
    if (fallo)
        m.HuboError = true;
    else if (m.Abierta)
        m.Abierta->nueva = false;  // its header is stored now: no longer a number another may take
}

Totales CalcularTotales(ModeloTrelvada& m) {
    const Totales t = CalcularTotales(m.sesion, m.Lvw, m.Lvw2);
    escribirTotales(m, t);
    return t;
}

void MostrarSaldos(ModeloTrelvada& m) {
    const Saldos s =
        MostrarSaldos(m.sesion, m.CuentaDeLaVentana(), m.etiqueta(etq::LblDescCuenta), caja(m, "FechaD"));
    m.fijarEtiqueta(etq::lblCuenta, s.cuenta);
    m.fijarImporte(etq::lblSaldoAnt, s.anterior, s.saldoAnt);
    m.fijarImporte(etq::lblSaldoAct, s.actual, s.saldoAct);
    // The panel's two reconciliation figures come from the totals the model holds, not from s, so
    // they are brought up to date apart.
    m.reflejarSaldos();
}

GruposVinculo RefrescarIconos(ModeloTrelvada& m) {
    return RefrescarIconos(m.Lvw, m.Lvw2);
}

bool MostrarLiberadas(ModeloTrelvada& m) {
    // Both lists are asked: each forgets what it brought into view.
    const bool izquierda = m.Lvw.tomarMostradas();
    const bool derecha = m.Lvw2.tomarMostradas();
    if (!izquierda && !derecha) return false;
    IconosComoUnaRecarga(m.Lvw, m.Lvw2);
    return true;
}

ResultadoComparacion cmdComparar(ModeloTrelvada& m, sesion::Dll_Display& aviso) {
    CamposComparados campos{};
    // The comparison works on a copy of the field choice because it may tick fields when none was
    // chosen. The copy goes back into the configuration before notificar, so that whoever is
    // notified finds the final choice.
    for (int i = 0; i < campo::kCantidad; ++i) campos[i] = m.configuracion.chkCamposComp[i];
    // The tolerance box is typed by the person: its text is read as an amount.
    const Moneda tolerancia = ClsUtilidades::ValorMoneda(m.configuracion.txtTolerancia);
    const ResultadoComparacion r = cmdComparar(m.sesion, aviso, m.Lvw, m.Lvw2, campos, tolerancia);
    for (int i = 0; i < campo::kCantidad; ++i) m.configuracion.chkCamposComp[i] = campos[i];
    m.notificar();
    // A comparison that was not carried out leaves the labels as they were.
    if (r.realizada) escribirTotales(m, r.totales);
    if (r.enfocarIzquierda) {
        m.enfocarLista(Lado::Izquierda);
        m.ListaEnfocada(Lado::Izquierda);
    }
    return r;
}

ResultadoConciliar CmdConciliar(ModeloTrelvada& m, bool avisarRechazo) {
    // Read before the button is disabled, since afterwards the model would answer false. The
    // routine receives this variable, and the button takes the state it holds on return.
    bool habilitado = m.habilitado(ctl::CmdConciliar);
    m.habilitar(ctl::CmdConciliar, false);
    const ResultadoConciliar r = CmdConciliar(m.sesion, m.Lvw, m.Lvw2, cabeceraDe(m), m.ToleranciaRedondeo,
                                              m.HuboError, habilitado, avisarRechazo);
    m.habilitar(ctl::CmdConciliar, habilitado);
    if (r.aplicada) escribirTotales(m, r.totales);
    return r;
}

}  // namespace trelvada::conciliacion
