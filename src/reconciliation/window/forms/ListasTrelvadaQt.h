#pragma once

#include "reconciliation/matching/MenusListas.h"
#include "reconciliation/window/forms/FrmTrelvada.h"

namespace trelvada::asientos {
class Numeracion;
}
namespace trelvada::herramientas {
class FrmBuscar;
}

namespace trelvada::conciliacion {

// Binds the list routines to the window: the right-button release of each list (its pop-up
// menu), the tab order that follows the focused list, the menus popped at the mouse pointer, the
// find window, the release's progress on PicImg, the views' column widths and selection for the
// find window and the export, and the balancing-entry window of "Cargar Asiento". Returns the
// find window (owned by the main window).
herramientas::FrmBuscar* ConectarListas(FrmTrelvada& ventana, RutinasListas& rutinas,
                                        asientos::Numeracion& numeracion);

}  // namespace trelvada::conciliacion
