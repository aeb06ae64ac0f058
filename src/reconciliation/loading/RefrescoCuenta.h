#pragma once

#include "reconciliation/window/ModeloTrelvada.h"
#include "session/Dll_Display.h"

namespace trelvada::conciliacion {

// Account-mode refresh: debit lines of the first period against the left list, then credit lines
// of the second period against the right list. Changed amounts are stored and shown in red, new
// lines added in blue when `agregarNuevos`; after each side its vanished lines go; then orphan
// links are released, totals recomputed (also when the pass is left at an error) and the changes
// reported. Its writes are one transaction: all of them are stored, or none and the lists are as
// they were.
void RefrescarMovimientosCta(ModeloTrelvada& m, sesion::Dll_Display& aviso, bool agregarNuevos);

}  // namespace trelvada::conciliacion
