#pragma once

#include <vector>

#include "reconciliation/window/ModeloTrelvada.h"

namespace trelvada::conciliacion {

// Rows an unlinking unchecked and unlinked, by list (row indexes).
struct FilasDesvinculadas {
    std::vector<qint64> propia;  // group mates in the row's own list
    std::vector<qint64> otra;    // partners in the other list
};

// Breaks the link group of row `fila` of `propia`: its partners in `otra` (rows whose link text
// names the row's ID between bars) are unchecked and unlinked; when the row bears a group icon the
// other members of its group in its own list are too; the row's own link text becomes empty and
// its check is left alone. Group mates are the rows with the same icon that belong to the row's
// group by the link texts, so two groups that happen to share a reused icon stay apart. Partners
// and mates among the rows the lists hide (reconciled, while the view shows what is not) are
// released with the others, which brings them into view at its end. The rows' places are those
// after the release.
FilasDesvinculadas DesvincularFila(ListaConciliacion& propia, ListaConciliacion& otra, qint64 fila);

// The check event of the left list: the person ticked or unticked row `fila` (already stored in
// the list). Unticking a linked row asks and, on Yes, breaks its group; on No the row is ticked
// again. The totals are recomputed in every case.
void Lvw_ItemCheck(ModeloTrelvada& m, qint64 fila);
// The same for the right list, which also ticks the unticked rows of the same concept when
// "Marcar Iguales" is on and the row ends ticked.
void Lvw2_ItemCheck(ModeloTrelvada& m, qint64 fila);

// "Seleccionar Todo": every row of one list ends ticked (no check event, nothing else changes);
// the totals are recomputed once.
void SeleccionarTodo(ModeloTrelvada& m, Lado lado);

}  // namespace trelvada::conciliacion
