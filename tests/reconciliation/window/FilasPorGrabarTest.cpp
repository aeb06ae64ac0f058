#include <gtest/gtest.h>

#include <QSet>
#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

#include "reconciliation/window/ListaConciliacion.h"

using namespace trelvada::conciliacion;

namespace {

// The shown rows a save writes, read row by row.
std::vector<qint64> porGrabarFilaPorFila(const ListaConciliacion& l) {
    std::vector<qint64> r;
    for (qint64 i = 0; i < l.cantidadMostradas(); ++i)
        if (porGrabar(l.lado(), l.fila(i))) r.push_back(i);
    return r;
}

struct Azar {
    explicit Azar(unsigned semilla) : g(semilla) {}
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); }
    bool cada(int n) { return entre(0, n - 1) == 0; }
    QString vinculo() { return cada(2) ? QString() : QStringLiteral("|%1|").arg(entre(1, 5)); }
    FilaLista fila(qint64 id) {
        FilaLista f;
        f.id = cada(10) ? 0 : id;
        f.marcada = cada(2);
        f.vinculo = vinculo();
        // Some rows are hidden while they stay reconciled, as a load leaves them.
        f.conciliadaAlCargar = f.marcada && cada(4);
        if (!cada(5))
            f.fijarGuardada(cada(3) ? marcaAlmacenada(Lado::Izquierda, f)
                                    : MarcaGuardada{!f.marcada, f.vinculo});
        return f;
    }
    std::mt19937 g;
};

// One edit of the list at random: checks (one row, many, a hidden one), links, what is known stored,
// moves of a few rows or of all of them, the filter, rows added and removed, a save.
void cambioAlAzar(ListaConciliacion& l, Azar& azar, qint64& siguienteId) {
    const qint64 n = l.cantidadMostradas();
    const qint64 i = n > 0 ? azar.entre(0, static_cast<int>(n) - 1) : -1;
    switch (azar.entre(0, 12)) {
        case 0:
            if (i >= 0) l.fijarMarca(i, !l.fila(i).marcada);
            break;
        case 1:
            if (i >= 0) l.fijarVinculo(i, azar.vinculo());
            break;
        case 2:
            if (i >= 0) l.fijarVinculo(std::vector<qint64>{i, (i + 3) % n}, azar.vinculo());
            break;
        case 3:
            if (i >= 0)
                l.fijarGuardada(
                    i, azar.cada(3) ? std::nullopt : std::optional(marcaAlmacenada(l.lado(), l.fila(i))));
            break;
        case 4: {
            // Two rows swapped: a short stretch moves.
            std::vector<qint64> orden(static_cast<size_t>(n));
            std::iota(orden.begin(), orden.end(), qint64{0});
            if (n > 1) std::swap(orden[static_cast<size_t>(i)], orden[static_cast<size_t>((i + 5) % n)]);
            l.reordenar(orden);
            break;
        }
        case 5:
            l.ordenarPorColumna(azar.entre(0, izq::kColumnas - 1));
            break;
        case 6: {
            std::vector<FilaLista> nuevas;
            for (int k = azar.entre(1, 3); k > 0; --k) nuevas.push_back(azar.fila(siguienteId++));
            l.agregar(std::move(nuevas));
            break;
        }
        case 7:
            if (l.enColeccion() > 0) l.quitar({azar.entre(0, static_cast<int>(l.enColeccion()) - 1)});
            break;
        case 8:
            // A hidden row unchecked: the filter brings it into view.
            if (l.enColeccion() > n) l.modificarFilas({n}, [](FilaLista& f) { f.marcada = false; });
            break;
        case 9:
            l.modificarMostradas([&](qint64, FilaLista& f) {
                if (azar.cada(4)) f.vinculo = azar.vinculo();
            });
            break;
        case 10:
            // Checks of many rows at once, shown ones or the whole collection.
            if (azar.cada(2))
                l.modificarMostradas([&](qint64, FilaLista& f) {
                    if (azar.cada(4)) f.marcada = !f.marcada;
                });
            else
                l.modificarColeccion([&](qint64, FilaLista& f) {
                    if (azar.cada(6)) f.marcada = false;
                });
            break;
        default: {
            // A save: the rows it writes now hold what is stored.
            for (const qint64 f : l.filasPorGrabar())
                l.fijarGuardada(f, marcaAlmacenada(l.lado(), l.fila(f)));
            break;
        }
    }
}

// A left list of up to 40 rows at random, edited at random one step at a time.
struct ListaAlAzar {
    explicit ListaAlAzar(unsigned semilla) : azar(semilla) {
        std::vector<FilaLista> filas;
        for (int k = azar.entre(0, 40); k > 0; --k) filas.push_back(azar.fila(siguienteId++));
        l.agregar(std::move(filas));
    }
    void cambiar() { cambioAlAzar(l, azar, siguienteId); }

    Azar azar;
    ListaConciliacion l{Lado::Izquierda};
    qint64 siguienteId = 1;
};

// The rows a save writes are followed through every edit of the list. Asked after any of them, the
// list gives what reading every shown row gives.
TEST(FilasPorGrabar, SonLasDeLeerCadaFilaTrasCualquierCambio) {
    for (unsigned semilla = 1; semilla <= 30; ++semilla) {
        SCOPED_TRACE(semilla);
        ListaAlAzar lista(semilla);
        const ListaConciliacion& l = lista.l;
        for (int paso = 0; paso < 60; ++paso) {
            SCOPED_TRACE(paso);
            lista.cambiar();
            ASSERT_EQ(l.filasPorGrabar(), porGrabarFilaPorFila(l));
            ASSERT_EQ(l.hayPorGrabar(), !porGrabarFilaPorFila(l).empty());
        }
    }
}

// The unchecked rows whose link rows an "Aplicar" deletes are followed through every edit: after
// their link rows were deleted, a row may have some again only once it was checked (a group gives
// link rows to checked rows alone). Every shown unchecked row that may still have some is among
// those the list gives, whatever moved, was added, removed or brought into view in between; and it
// gives no checked row and no row without an ID.
TEST(FilasPorGrabar, LosIdsPorDesvincularSonLosDeLasDesmarcadasQuePuedenTenerVinculos) {
    for (unsigned semilla = 1; semilla <= 30; ++semilla) {
        SCOPED_TRACE(semilla);
        ListaAlAzar lista(semilla);
        ListaConciliacion& l = lista.l;
        QSet<qint64> sinVinculos;  // IDs of rows whose link rows are known deleted
        for (int paso = 0; paso < 80; ++paso) {
            SCOPED_TRACE(paso);
            lista.cambiar();
            if (lista.azar.cada(8)) {
                // "Aplicar": the link rows of the rows the list gives are deleted.
                for (const FilaLista& f : l.mostradas())
                    if (!f.marcada) sinVinculos.insert(f.id);
                l.vinculosGuardadosBorrados();
            }
            for (const FilaLista& f : l.coleccion())
                if (f.marcada) sinVinculos.remove(f.id);
            const std::vector<qint64> dadas = l.idsPorDesvincular();
            std::vector<qint64> desmarcadas;  // the shown unchecked rows' IDs, in list order
            for (const FilaLista& f : l.mostradas())
                if (!f.marcada && f.id != 0) desmarcadas.push_back(f.id);
            // Those it gives are such rows, each once, in list order ...
            std::vector<std::ptrdiff_t> lugares;
            for (const qint64 id : dadas) {
                const auto it = std::find(desmarcadas.begin(), desmarcadas.end(), id);
                ASSERT_NE(it, desmarcadas.end()) << "ID " << id;
                lugares.push_back(it - desmarcadas.begin());
            }
            ASSERT_EQ(std::adjacent_find(lugares.begin(), lugares.end(), std::greater_equal<>()),
                      lugares.end());
            // ... and every one that may still have link rows is among them.
            for (const qint64 id : desmarcadas) {
                if (!sinVinculos.contains(id)) {
                    ASSERT_NE(std::find(dadas.begin(), dadas.end(), id), dadas.end()) << "ID " << id;
                }
            }
        }
    }
}

// A refresh that moves a few rows and changes a few icons tells the view of those rows only, and
// moves only the stretch between the first and the last row that moves.
TEST(FilasPorGrabar, IconosYOrdenSoloDeLasFilasQueCambian) {
    ListaConciliacion l(Lado::Derecha);
    std::vector<FilaLista> filas(10);
    for (size_t k = 0; k < filas.size(); ++k) {
        filas[k].id = static_cast<qint64>(k + 1);
        filas[k].icono = filas[k].grupo = kIconoSinConciliar;
    }
    l.agregar(std::move(filas));
    QSignalSpy avisos(&l, &QAbstractItemModel::dataChanged);
    std::vector<int> iconos(10, kIconoSinConciliar);
    iconos[3] = iconos[4] = 7;
    iconos[8] = kIconoMarcada;
    l.fijarIconos(iconos);
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_EQ(avisos[0][0].toModelIndex().row(), 3);
    EXPECT_EQ(avisos[0][1].toModelIndex().row(), 4);
    EXPECT_EQ(avisos[1][0].toModelIndex().row(), 8);
    EXPECT_EQ(avisos[1][1].toModelIndex().row(), 8);
    l.fijarIconos(iconos);
    EXPECT_EQ(avisos.size(), 2);

    const std::vector<qint64> orden{0, 1, 4, 2, 3, 5, 6, 7, 8, 9};
    EXPECT_EQ(tramoMovido(orden).desde, 2u);
    EXPECT_EQ(tramoMovido(orden).hasta, 5u);
    l.reordenar(orden);
    std::vector<qint64> ids;
    for (const FilaLista& f : l.mostradas()) ids.push_back(f.id);
    EXPECT_EQ(ids, (std::vector<qint64>{1, 2, 5, 3, 4, 6, 7, 8, 9, 10}));
    // An order that does not name every row once is refused, inside the stretch or across it.
    EXPECT_THROW(l.reordenar({0, 1, 2, 2, 4, 5, 6, 7, 8, 9}), std::invalid_argument);
    EXPECT_THROW(l.reordenar({0, 1, 2, 3, 4, 5, 6, 7, 8, 8}), std::invalid_argument);
    EXPECT_THROW(l.reordenar({0, 1, 2, 3, 4, 5, 6, 7, 8, 10}), std::invalid_argument);
}

}  // namespace
