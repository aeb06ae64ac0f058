#include "reconciliation/matching/Comparacion.h"

#include "platform/Dialogos.h"

namespace trelvada::conciliacion {

ResultadoComparacion cmdComparar(core::Sesion& sesion, sesion::Dll_Display& aviso,
                                 ListaConciliacion& izquierda, ListaConciliacion& derecha,
                                 CamposComparados& campos, Moneda tolerancia) {
    ResultadoComparacion r;
    const QString kAviso = QStringLiteral("Aviso al Operador");
    if (izquierda.filas() == 0) {
        sesion.dialogos.mensaje(
            QStringLiteral("Imposible realizar la comparación porque la Lista Izquierda está vacía!!!"),
            estilo::kInformacion, kAviso);
        return r;
    }
    if (derecha.filas() == 0) {
        sesion.dialogos.mensaje(
            QStringLiteral("Imposible realizar la comparación porque la Lista Derecha está vacía!!!"),
            estilo::kInformacion, kAviso);
        return r;
    }
    if (std::none_of(campos.begin(), campos.end(), [](bool b) { return b; })) campos.fill(true);

    aviso.CartelInicio(QStringLiteral("Comparando"), true);
    const qint64 totalDerecha = derecha.filas();
    const Emparejamiento e =
        emparejar(izquierda, derecha, campos, tolerancia, [&](qint64 fila, qint64 total, qint64 filaDerecha) {
            // The notice's texts are made only when it would show them.
            if (!aviso.Actualizaria()) return aviso.Actualizar();
            return aviso.Actualizar(QStringLiteral("Realizando Comparación"),
                                    QStringLiteral("%1 % del Total").arg(fila * 100 / total),
                                    QStringLiteral("%1% Individual").arg(filaDerecha * 100 / totalDerecha));
        });
    aplicarEmparejamiento(e, izquierda, derecha);
    aviso.CartelCerrar();

    r.realizada = true;
    r.cancelada = e.cancelada;
    r.pares = e.pares;
    r.totales = CalcularTotales(sesion, izquierda, derecha);
    sesion.dialogos.mensaje(QStringLiteral("Comparación Terminada!!!"), estilo::kInformacion,
                            QStringLiteral("Aviso al Usuario"));
    r.enfocarIzquierda = true;
    return r;
}

}  // namespace trelvada::conciliacion
