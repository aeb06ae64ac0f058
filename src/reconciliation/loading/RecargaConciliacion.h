#pragma once

#include "reconciliation/window/ModeloTrelvada.h"
#include "session/Dll_Display.h"

namespace trelvada::conciliacion {

// Rebuilds the lists from the stored lines of the reconciliation in the number box (the left list
// only when not `soloLadoDerecho`), writing its header first when it is missing. Reconciled lines
// are listed only while "&Ver Movimientos Conciliados" is ticked (the list keeps the others as its
// hidden rows). Then sorts both lists, refreshes them against the ledger by mode without adding
// lines (a read-only reconciliation is shown as stored), redraws the link icons and computes the
// totals from the rows listed, however the run ended. Errors are answered at the error dialog;
// leaving closes the notice.
void CargarConciliacion(ModeloTrelvada& m, sesion::Dll_Display& aviso, bool soloLadoDerecho);

// Drops the checks and links of both lists that are not saved: each such row gets its stored row's
// check and link again, as a reload shows them (one read a side); then the icons and the totals.
void DescartarSinGrabar(ModeloTrelvada& m);

}  // namespace trelvada::conciliacion
