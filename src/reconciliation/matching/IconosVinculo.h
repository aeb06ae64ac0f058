#pragma once

#include <QHash>

#include "reconciliation/window/ListaConciliacion.h"

namespace trelvada::conciliacion {

// A link group's picture. Group numbers past the icon set reuse the group icons in turn: the icon
// only shows the group, the number identifies it.
int iconoDeGrupo(qint64 grupo);

// The link group of each grouped row, by row ID, as the last icon refresh left them. Rows in no
// group are absent. The check events find a row's group mates here, never by icon, so two groups
// that share an icon stay apart.
struct GruposVinculo {
    QHash<qint64, qint64> izquierda;
    QHash<qint64, qint64> derecha;

    qint64 grupoIzquierda(qint64 id) const { return izquierda.value(id, 0); }
    qint64 grupoDerecha(qint64 id) const { return derecha.value(id, 0); }
};

// Recomputes every row's icon from the check states and link texts: checked rows show the checked
// icon and unchecked rows the unreconciled one; each left row whose link text opens a group gives
// a new group to itself, to the later left rows with the same link text and to the right rows the
// text names. A left row without a link text shows the unreconciled icon. Writes the first column
// (100 blanks and the icon number, the sort key) and sorts both lists. Linear apart from the sort.
GruposVinculo RefrescarIconos(ListaConciliacion& izquierda, ListaConciliacion& derecha);

}  // namespace trelvada::conciliacion
