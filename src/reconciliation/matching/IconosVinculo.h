#pragma once

#include <utility>
#include <vector>

#include "reconciliation/window/ListaConciliacion.h"

namespace trelvada::conciliacion {

// A link group's picture. Group numbers past the icon set reuse the group icons in turn: the icon
// only shows the group, the number identifies it.
int iconoDeGrupo(qint64 grupo);

// The link group of each grouped row, as (row ID, group) in list order, as the icon refresh left
// them. Rows in no group are absent. Two groups that share an icon have different numbers.
struct GruposVinculo {
    std::vector<std::pair<qint64, qint64>> izquierda;
    std::vector<std::pair<qint64, qint64>> derecha;

    // The group the row with the ID shows (the later one, for a row named twice); 0 for none.
    qint64 grupoIzquierda(qint64 id) const { return grupoDe(izquierda, id); }
    qint64 grupoDerecha(qint64 id) const { return grupoDe(derecha, id); }

  private:
    static qint64 grupoDe(const std::vector<std::pair<qint64, qint64>>& grupos, qint64 id);
};

// Recomputes every row's icon from the check states and link texts: checked rows show the checked
// icon and unchecked rows the unreconciled one; each left row whose link text opens a group gives
// a new group to itself, to the later left rows with the same link text and to the right rows the
// text names. A left row without a link text shows the unreconciled icon. Writes the first column
// (100 blanks and the icon number, the sort key) and sorts both lists. Linear apart from the sort.
GruposVinculo RefrescarIconos(ListaConciliacion& izquierda, ListaConciliacion& derecha);

}  // namespace trelvada::conciliacion
