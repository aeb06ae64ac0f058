#pragma once

#include <QHash>
#include <utility>
#include <vector>

#include "reconciliation/window/FilasPorId.h"
#include "reconciliation/window/ListaConciliacion.h"

namespace trelvada::conciliacion {

// A link group's picture: groups numbered within the icon set show their number; a group past it
// shows `iconoPropio`, the icon its key gives it (iconoDeClave), so that the icon does not hang on
// how many groups stand above it. The icon only shows the group, the number identifies it.
int iconoDeGrupo(qint64 grupo, int iconoPropio);
// The group icon a group key (the case-folded link text) gives: the same on every run and for
// every reading of the key.
int iconoDeClave(const QString& clave);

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

// The icons a refresh gives the rows, each list's by the row's place in the collection, and the groups.
struct IconosDeFilas {
    std::vector<int> izquierda;
    std::vector<int> derecha;
    GruposVinculo grupos;
};

// What the link texts of a list's shown rows read as, kept with the list between refreshes (its
// `lecturaVinculos`). Each row's text is kept (a copy sharing its characters) with what it read as:
// -1 for no link, else, on the left, its group key, on the right 0. A row whose text still shares
// the kept characters holds the same text and is not read again; any other row is read. So a
// refresh after a command that changed a few link texts reads those few, whatever moved or changed
// between the refreshes.
class LecturaVinculos {
  public:
    // A group key: the first text read for it and the IDs it names, `ids[primera, primera +
    // cantidad)`. A key read from texts that differ (in case) names the rows of the text that opens
    // the group.
    struct Clave {
        QString texto;
        size_t primera = 0;
        size_t cantidad = 0;
        bool variada = false;
        int icono = kPrimerIconoGrupo;  // iconoDeClave of the key
    };

    std::vector<QString> textos;      // by row: the text read
    std::vector<qint32> lecturas;     // by row: what it read as
    QHash<QString, qint32> porTexto;  // a key's text, case-folded (the left list only)
    std::vector<Clave> claves;
    std::vector<qint64> ids;

    // Row `fila`'s text `vinculo` as `leer` reads it, read only when it is not the kept text.
    template <class Leer>
    qint32 leer(size_t fila, const QString& vinculo, Leer&& leerTexto);
    // The rows were put in `orden` (old place by new place): so are their readings.
    void reordenar(const std::vector<qint64>& orden);
};

// The left list's link texts as group keys, with the right IDs each key names, and the right rows
// without a link; both read through the lists' kept readings (LecturaVinculos). A command that
// refreshes the icons twice, before and after it links rows, works out the second refresh without
// reading a text again and for the rows in the order the first left them, before any row moved.
// Rows are named by their place in the collection: while this is in use, no row of either list
// may be added, removed or moved, nor a check changed.
class VinculosDeGrupo {
  public:
    VinculosDeGrupo(const ListaConciliacion& izquierda, const ListaConciliacion& derecha);

    // The row at `fila` of the left (or right) list now holds `vinculo` (the row was changed first).
    void cambiar(qint64 fila, const QString& vinculo);
    void cambiarDerecha(qint64 fila, const QString& vinculo);
    // True when the row's link text is empty or blanks.
    bool sinVinculoIzquierda(qint64 fila) const { return izq_.lecturas[static_cast<size_t>(fila)] < 0; }
    bool sinVinculoDerecha(qint64 fila) const { return der_.lecturas[static_cast<size_t>(fila)] < 0; }

    // The refresh's icons and groups, the left rows walked in `ordenIzquierda` (their places in
    // the collection, in list order). Without `conGrupos` the groups are left empty (a refresh
    // whose order alone is wanted).
    IconosDeFilas iconos(const std::vector<qint64>& ordenIzquierda, bool conGrupos = true) const;

  private:
    // This command's own numbering of the keys, in the order the rows first name them, with the
    // right rows each names, (row, ID) in `nombradas_`: the refreshes walk them in about that order.
    struct Grupo {
        qint32 clave = 0;  // in the kept reading
        size_t primera = 0;
        size_t cantidad = 0;
    };
    qint32 claveDe(const QString& vinculo);
    qint32 grupoDe(qint32 clave);
    void leerIzquierda(size_t fila, const QString& vinculo);
    template <class Accion>
    void paraCadaNombrada(const QString& vinculo, Accion&& accion) const;

    const ListaConciliacion& izquierda_;
    LecturaVinculos& izq_;
    LecturaVinculos& der_;
    FilasPorId derPorId_;
    std::vector<char> marcadaIzquierda_, marcadaDerecha_;
    std::vector<qint64> idIzquierda_;
    std::vector<qint32> grupoIzquierda_;  // by left row: its group; -1 for a row without a link
    std::vector<qint32> grupoDeClave_;    // by kept key: its group; -1 none yet
    std::vector<Grupo> grupos_;
    std::vector<std::pair<qint64, qint64>> nombradas_;
};

// The places in the collection of a list's rows from first to last: the order they stand in.
std::vector<qint64> ordenActual(const ListaConciliacion& lista);
// The order a refresh leaves a list in: `orden` (places in the collection) stably sorted in the
// default order (the first column's text, descending) on the rows' new `iconos`.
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
