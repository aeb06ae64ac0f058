#pragma once

#include "reconciliation/window/ModeloTrelvada.h"
#include "session/Dll_Display.h"

namespace trelvada::conciliacion {

// Bank-mode refresh of the left list against the ledger lines of the first period: changed amounts
// are stored and shown in red, new lines added in blue when `agregarNuevos`, vanished lines
// removed, orphan links released, totals recomputed (also when the pass is left at an error) and
// the changes reported. A line held under its six line fields is compared as held even when its TC
// or voucher changed, so it is never stored twice. Its writes are one transaction: all of them are
// stored, or none and the lists are as they were.
void RefrescarMovimientosBco(ModeloTrelvada& m, sesion::Dll_Display& aviso, bool agregarNuevos);

}  // namespace trelvada::conciliacion
