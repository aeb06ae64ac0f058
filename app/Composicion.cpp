/*
 * Fills the model's action slots with the routines that answer them. The constructor builds the
 * routine objects over one shared model, installs each group, then stores the matching lambdas in
 * m.acciones.
 */
#include "Composicion.h"

#include "core/Busquedas.h"
#include "reconciliation/loading/ComandosCarga.h"
#include "reconciliation/loading/RecargaConciliacion.h"
#include "reconciliation/matching/Totales.h"
#include "reconciliation/matching/VentanaMatching.h"

namespace trelvada {

using namespace conciliacion;

Composicion::Composicion(ModeloTrelvada& m, sesion::Dll_Display& a)
    : modelo(m), aviso(a), cabecera(m), importacion(m, a, origen), numeracion(m.sesion), listas(m, a) {
    cabecera.instalar();
    instalarRutinasCarga(m, &a);
    instalarRutinasRecarga(m, &a);
    importacion.instalar();
    listas.instalar();

    // Matching.
    auto& acc = m.acciones;
    // The lambdas hold the model and the notice by reference, so both must outlive the last call
    // made through acciones.
    acc.cmdComparar_Click = [&m, &a] { cmdComparar(m, a); };
    acc.CalcularTotales = [&m] { CalcularTotales(m); };
    acc.MostrarSaldos = [&m] { MostrarSaldos(m); };
    acc.clics[ctl::CmdConciliar] = [&m] { CmdConciliar(m); };
    acc.ObtieneSaldoAnt = [&m](const QString& cuenta, const QString& fechaDesde) {
        return ObtieneSaldoAnt(m.sesion, cuenta, fechaDesde);
    };
    acc.SaldoCuenta = [&m](const QString& cuenta) { return core::SaldoCuenta(m.sesion, cuenta); };
}

}  // namespace trelvada
