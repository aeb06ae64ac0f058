/*
 * Runs the comparison from the operator's command to the final message. `emparejar` works out the
 * pairs and reports progress through a callback, `aplicarEmparejamiento` puts them on the lists,
 * and the totals are then taken from the result. An empty list ends it early with `realizada`
 * still false.
 */
#include "reconciliation/matching/Comparacion.h"

#include "platform/Dialogos.h"
#include "reconciliation/matching/Mensajes.h"
#include "reconciliation/window/Mensajes.h"

namespace trelvada::conciliacion {

ResultadoComparacion cmdComparar(core::Sesion& sesion, sesion::Dll_Display& aviso,
                                 ListaConciliacion& izquierda, ListaConciliacion& derecha,
                                 CamposComparados& campos, Moneda tolerancia) {
    ResultadoComparacion r;
    // The left list is tested first, so with both empty only its message appears.
    if (izquierda.cantidadMostradas() == 0) {
        sesion.dialogos.mensaje(mensajes::kListaIzquierdaVacia, estilo::kInformacion,
                                mensajes::kAvisoAlOperador);
        return r;
    }
    if (derecha.cantidadMostradas() == 0) {
        sesion.dialogos.mensaje(mensajes::kListaDerechaVacia, estilo::kInformacion,
                                mensajes::kAvisoAlOperador);
        return r;
    }
    if (std::none_of(campos.begin(), campos.end(), [](bool b) { return b; })) campos.fill(true);

    aviso.CartelInicio(QStringLiteral("Comparando"), true);
    // Not zero after the checks above, so the percentage below can divide by it.
    const qint64 totalDerecha = derecha.cantidadMostradas();
    const Emparejamiento e =
        emparejar(izquierda, derecha, campos, tolerancia, [&](qint64 fila, qint64 total, qint64 filaDerecha) {
            // The notice's texts are made only when it would show them.
            if (!aviso.Actualizaria()) return aviso.Actualizar();
            // Whole-number division drops the fraction: right row 3 of 8 gives 300 / 8, shown as
            // 37%.
            return aviso.Actualizar(QStringLiteral("Realizando Comparación"),
                                    QStringLiteral("%1 % del Total").arg(fila * 100 / total),
                                    QStringLiteral("%1% Individual").arg(filaDerecha * 100 / totalDerecha));
        });
    // Reached after a cancelled run too, which is how its pairs are kept.
    aplicarEmparejamiento(e, izquierda, derecha);
    aviso.CartelCerrar();

    r.realizada = true;
    r.cancelada = e.cancelada;
    r.pares = e.pares;
    r.totales = CalcularTotales(sesion, izquierda, derecha);
    sesion.dialogos.mensaje(mensajes::kComparacionTerminada, estilo::kInformacion, mensajes::kAvisoUsuario);
    r.enfocarIzquierda = true;
    return r;
}

}  // namespace trelvada::conciliacion
