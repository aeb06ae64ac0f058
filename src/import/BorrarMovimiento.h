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
void CmdBorrarManual(core::Sesion& sesion, conciliacion::ListaConciliacion& izquierda,
                     conciliacion::ListaConciliacion& derecha, bool ListaDerechaActiva,
                     std::optional<qint64> filaSeleccionada, const std::function<void()>& CalcularTotales);

}  // namespace trelvada::importacion
