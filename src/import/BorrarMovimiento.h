#pragma once

#include <functional>
#include <optional>

#include "core/Sesion.h"
#include "import/ConciliacionAbierta.h"
#include "reconciliation/window/ListaConciliacion.h"

namespace trelvada::importacion {

// The delete-movement command ("Eliminar Mov"): deletes the selected unchecked row of the active
// list with its stored row. On the right list any movement; on the left list only a line of the
// balancing entries' voucher type (EQU_CYB_CreditoCaja), whose whole journal voucher goes with it;
// with that setting blank nothing on the left list is deleted.
// `CalcularTotales` runs at every end.
void CmdBorrarManual(core::Sesion& sesion, const ConciliacionAbierta& conciliacion,
                     conciliacion::ListaConciliacion& izquierda, conciliacion::ListaConciliacion& derecha,
                     bool ListaDerechaActiva, std::optional<qint64> filaSeleccionada,
                     const std::function<void()>& CalcularTotales);

inline const QString kSinMovimientos = QStringLiteral("No hay movimientos para eliminar");
inline const QString kElegirDerecha =
    QStringLiteral("Debe seleccionar un comprobante de la ventana derecha para anular!");
inline const QString kElegirIzquierda =
    QStringLiteral("Debe seleccionar un comprobante de la ventana izquierda para anular!");
inline const QString kSinTipoConfigurado = QStringLiteral(
    "No se puede borrar el comprobante: falta configurar el tipo de comprobante de los asientos de "
    "ajuste (EQU_CYB_CreditoCaja).");
inline const QString kQuitarMarca =
    QStringLiteral("Para poder borrar el comprobante debe quitarle la marca de conciliado!");

}  // namespace trelvada::importacion
