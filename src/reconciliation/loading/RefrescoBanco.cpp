#include "reconciliation/loading/RefrescoBanco.h"

#include <optional>

#include "reconciliation/loading/MotorCarga.h"
#include "reconciliation/loading/RefrescoLado.h"

namespace trelvada::conciliacion {

namespace {

// The left table's stored lines of the account by their six-field key (first by ID), read once.
QHash<QString, FilaGuardada> retenidasSeisCampos(MotorCarga& motor) {
    QHash<QString, FilaGuardada> r;
    const QString cuenta = motor.modelo().TxtFields.texto(QStringLiteral("CUENTA")).trimmed();
    for (const auto& g : motor.almacen().lineasRetenidas(Lado::Izquierda, cuenta, false)) {
        const QString c = claveRetencion(g.clave);
        if (!r.contains(c)) r.insert(c, FilaGuardada{g.id, g.importe});
    }
    return r;
}

}  // namespace

void RefrescarMovimientosBco(ModeloTrelvada& m, sesion::Dll_Display& aviso, bool agregarNuevos) {
    MotorCarga motor(m, aviso, Procedimiento::RefrescoBco);
    ContadoresCambio c;
    RefrescoLado izquierda(motor, Lado::Izquierda, c);
    try {
        // Read only when a line misses the eight-field key; rows stored before then are in it.
        std::optional<QHash<QString, FilaGuardada>> seis;
        const ResultadoPaso r = motor.recorrer(Lado::Izquierda, [&](const LineaAsiento& l) {
            // The eight-field key first, so that a line stored twice compares with its own row.
            const FilaGuardada* g = motor.retenida(l);
            if (g) {
                izquierda.trabajar(l, g, false);
                return;
            }
            if (!seis && !motor.paso([&] { seis = retenidasSeisCampos(motor); }))
                seis.emplace();  // skipped: asked once
            const QString clave6 = claveRetencion(l, false);
            if (seis) {
                const auto it = seis->constFind(clave6);
                if (it != seis->constEnd()) {
                    izquierda.trabajar(l, &it.value(), false);
                    return;
                }
            }
            if (agregarNuevos) {
                izquierda.AgregarLineaNueva(l);
                if (seis) seis->insert(clave6, FilaGuardada{0, l.importeFirmado()});
            }
        });
        izquierda.aplicar();
        motor.QuitarLineasDesaparecidas(Lado::Izquierda, r, c);
        motor.LiberarVinculosHuerfanos();
        motor.CierreRefresco(c);
    } catch (const Abandono&) {
        izquierda.aplicar();
        motor.limpiar();
    }
}

}  // namespace trelvada::conciliacion
