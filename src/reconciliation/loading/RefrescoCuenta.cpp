/*
 * Runs the account refresh inside a single MotorCarga `refrescar`, finishing the left side before
 * the right one starts.
 */
#include "reconciliation/loading/RefrescoCuenta.h"

#include "reconciliation/loading/MotorCarga.h"
#include "reconciliation/loading/RefrescoLado.h"

namespace trelvada::conciliacion {

void RefrescarMovimientosCta(ModeloTrelvada& m, sesion::Dll_Display& aviso, bool agregarNuevos) {
    MotorCarga motor(m, aviso, Procedimiento::RefrescoCta);
    motor.refrescar([&](ContadoresCambio& c) {
        for (const Lado lado : {Lado::Izquierda, Lado::Derecha}) {
            // Made anew for each side, since its ID counts and pending amounts belong to one list;
            // `c` adds up both.
            RefrescoLado paso(motor, lado, c);
            const ResultadoPaso r = motor.recorrerDiferencias(
                lado,
                [&](const AlmacenConciliacion::DiferenciaMayor& d) { paso.trabajar(d, agregarNuevos); });
            paso.aplicar();
            motor.QuitarLineasDesaparecidas(lado, r, c);
        }
        motor.LiberarVinculosHuerfanos();
    });
}

}  // namespace trelvada::conciliacion
