#include "reconciliation/loading/RefrescoCuenta.h"

#include "reconciliation/loading/MotorCarga.h"
#include "reconciliation/loading/RefrescoLado.h"
#include "reconciliation/matching/VentanaMatching.h"

namespace trelvada::conciliacion {

void RefrescarMovimientosCta(ModeloTrelvada& m, sesion::Dll_Display& aviso, bool agregarNuevos) {
    MotorCarga motor(m, aviso, Procedimiento::RefrescoCta);
    ContadoresCambio c;
    try {
        for (const Lado lado : {Lado::Izquierda, Lado::Derecha}) {
            RefrescoLado paso(motor, lado, c);
            ResultadoPaso r;
            try {
                r = motor.recorrerDiferencias(lado, [&](const AlmacenConciliacion::DiferenciaMayor& d) {
                    paso.trabajar(d, agregarNuevos);
                });
            } catch (const Abandono&) {
                paso.aplicar();
                throw;
            }
            paso.aplicar();
            motor.QuitarLineasDesaparecidas(lado, r, c);
        }
        motor.LiberarVinculosHuerfanos();
        motor.CierreRefresco(c);
    } catch (const Abandono&) {
        motor.limpiar();
        // Lines the pass listed before it was left count in the totals.
        CalcularTotales(m);
    }
}

}  // namespace trelvada::conciliacion
