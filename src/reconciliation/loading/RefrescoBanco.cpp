/*
 * Runs the bank refresh as one pass over the left side inside MotorCarga's `refrescar`, with
 * RefrescoLado gathering the changes as the differences are read.
 */
#include "reconciliation/loading/RefrescoBanco.h"

#include "reconciliation/loading/MotorCarga.h"
#include "reconciliation/loading/RefrescoLado.h"

namespace trelvada::conciliacion {

void RefrescarMovimientosBco(ModeloTrelvada& m, sesion::Dll_Display& aviso, bool agregarNuevos) {
    MotorCarga motor(m, aviso, Procedimiento::RefrescoBco);
    motor.refrescar([&](ContadoresCambio& c) {
        RefrescoLado izquierda(motor, Lado::Izquierda, c);
        const ResultadoPaso r = motor.recorrerDiferencias(
            Lado::Izquierda,
            [&](const AlmacenConciliacion::DiferenciaMayor& d) { izquierda.trabajar(d, agregarNuevos); });
        // Gathered amounts reach the rows before vanished lines are removed and links released.
        izquierda.aplicar();
        motor.QuitarLineasDesaparecidas(Lado::Izquierda, r, c);
        motor.LiberarVinculosHuerfanos();
    });
}

}  // namespace trelvada::conciliacion
