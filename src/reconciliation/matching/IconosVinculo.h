#pragma once

#include <QHash>
#include <utility>
#include <vector>

#include "reconciliation/window/FilasPorId.h"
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

// The icons a refresh gives the rows, each list's by the row's place in storage, and the groups.
struct IconosDeFilas {
    std::vector<int> izquierda;
    std::vector<int> derecha;
    GruposVinculo grupos;
};

// The left list's link texts read once as group keys, with the right rows each text names. A
// command that refreshes the icons twice, before and after it links rows, works out the second
// refresh without reading a text again and for the rows in the order the first left them, before
// any row moved. Rows are named by their place in storage: while this is in use, no row of either
// list may be added, removed or moved, nor a check changed.
class VinculosDeGrupo {
  public:
    VinculosDeGrupo(const ListaConciliacion& izquierda, const ListaConciliacion& derecha);

    // The left row at `fila` now holds `vinculo` (the row was changed first).
    void cambiar(qint64 fila, const QString& vinculo);

    // The refresh's icons and groups, the left rows walked in `ordenIzquierda` (their places in
    // storage, in list order).
    IconosDeFilas iconos(const std::vector<qint64>& ordenIzquierda) const;

  private:
    // A group key: the first text read for it and the right rows it names, (row, ID) in
    // `nombradas_`. A key read from texts that differ (in case) names the rows of the text that
    // opens the group.
    struct Clave {
        QString texto;
        size_t primera = 0;
        size_t cantidad = 0;
        bool variada = false;
    };
    qint32 claveDe(const QString& vinculo);
    template <class Accion>
    void paraCadaNombrada(const QString& vinculo, Accion&& accion) const;

    const ListaConciliacion& izquierda_;
    FilasPorId derPorId_;
    std::vector<char> marcadaIzquierda_, marcadaDerecha_;
    std::vector<qint64> idIzquierda_;
    std::vector<qint32> claveIzquierda_;  // by left row: its key; -1 for a row without a link
    QHash<QString, qint32> porTexto_;     // a key's text, case-folded
    std::vector<Clave> claves_;
    std::vector<std::pair<qint64, qint64>> nombradas_;
};

// The places in storage of a list's rows from first to last: the order they stand in.
std::vector<qint64> ordenActual(const ListaConciliacion& lista);
// The order a refresh leaves a list in: `orden` (places in storage) stably sorted in the default
// order (the first column's text, descending) on the rows' new `iconos`.
std::vector<qint64> ordenPorIconos(const std::vector<int>& iconos, const std::vector<qint64>& orden);
// Writes each row's icon (and first-column key), puts the rows in `orden` and the list in its
// default order.
void aplicarIconos(ListaConciliacion& lista, const std::vector<int>& iconos,
                   const std::vector<qint64>& orden);

// Recomputes every row's icon from the check states and link texts: checked rows show the checked
// icon and unchecked rows the unreconciled one; each left row whose link text opens a group gives
// a new group to itself, to the later left rows with the same link text and to the right rows the
// text names. A left row without a link text shows the unreconciled icon. Writes the first column
// (100 blanks and the icon number, the sort key) and sorts both lists. Linear apart from the sort.
GruposVinculo RefrescarIconos(ListaConciliacion& izquierda, ListaConciliacion& derecha);

// The order and the icons the number opened again gives the rows both lists show: the rows in the
// order the load reads them (by their stored row's ID), then the icons refreshed as the opening
// refreshes them, twice: the reload's own refresh, then the opening's, which numbers the groups in
// the order the first left the left list in. For a command that changes the lists without reading
// them again (an import that keeps the person's ticks, rows a release brought into view).
GruposVinculo IconosComoUnaRecarga(ListaConciliacion& izquierda, ListaConciliacion& derecha);

}  // namespace trelvada::conciliacion
