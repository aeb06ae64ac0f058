#pragma once

#include "reconciliation/window/ComandosTrelvada.h"
#include "reconciliation/window/forms/FrmTrelvada.h"

namespace trelvada::conciliacion {

// Gives the header routines what only the window has: the selected row of each list and the
// witness report rendered to PDF and opened with the desktop's viewer.
void ConectarCabecera(FrmTrelvada& ventana, RutinasCabecera& rutinas);

}  // namespace trelvada::conciliacion
