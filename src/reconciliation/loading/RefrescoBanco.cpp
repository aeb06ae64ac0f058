#include "reconciliation/loading/RefrescoBanco.h"

#include "reconciliation/loading/MotorCarga.h"
#include "reconciliation/loading/RefrescoLado.h"
#include "reconciliation/matching/VentanaMatching.h"

namespace trelvada::conciliacion {

void RefrescarMovimientosBco(ModeloTrelvada& m, sesion::Dll_Display& aviso, bool agregarNuevos) {
    MotorCarga motor(m, aviso, Procedimiento::RefrescoBco);
    ContadoresCambio c;
    RefrescoLado izquierda(motor, Lado::Izquierda, c);
    try {
        const ResultadoPaso r = motor.recorrerDiferencias(
            Lado::Izquierda,
            [&](const AlmacenConciliacion::DiferenciaMayor& d) { izquierda.trabajar(d, agregarNuevos); });
        izquierda.aplicar();
        motor.QuitarLineasDesaparecidas(Lado::Izquierda, r, c);
        motor.LiberarVinculosHuerfanos();
        motor.CierreRefresco(c);
    } catch (const Abandono&) {
        izquierda.aplicar();
        motor.limpiar();
        // Lines the pass listed before it was left count in the totals.
        CalcularTotales(m);
    }
}

}  // namespace trelvada::conciliacion
