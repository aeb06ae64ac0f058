#include "reconciliation/matching/IconosVinculo.h"

#include <algorithm>
#include <numeric>

#include "reconciliation/matching/TextoVinculo.h"
#include "reconciliation/window/FilasPorId.h"

namespace trelvada::conciliacion {

int iconoDeGrupo(qint64 grupo) {
    constexpr qint64 kCantidad = kUltimoIconoGrupo - kPrimerIconoGrupo + 1;
    if (grupo < kPrimerIconoGrupo) return kPrimerIconoGrupo;
    return static_cast<int>(kPrimerIconoGrupo + (grupo - kPrimerIconoGrupo) % kCantidad);
}

qint64 GruposVinculo::grupoDe(const std::vector<std::pair<qint64, qint64>>& grupos, qint64 id) {
    // A row named by two groups shows the later one: so does the lookup.
    const auto it =
        std::find_if(grupos.rbegin(), grupos.rend(), [id](const auto& g) { return g.first == id; });
    return it == grupos.rend() ? 0 : it->second;
}

namespace {

// The place of each icon number in the order of their texts ("99" after "105"): the list's
// default order (first column, descending, as text) compares the numbers' digits, so sorting on
// this integer gives that order without building or comparing texts.
int rangoTexto(int icono) {
    static const std::vector<int> rangos = [] {
        std::vector<int> numeros(kIconoSinConciliar + 1);
        std::iota(numeros.begin(), numeros.end(), 0);
        std::sort(numeros.begin(), numeros.end(),
                  [](int a, int b) { return QString::number(a) < QString::number(b); });
        std::vector<int> r(numeros.size());
        for (size_t k = 0; k < numeros.size(); ++k) r[static_cast<size_t>(numeros[k])] = static_cast<int>(k);
        return r;
    }();
    return rangos[static_cast<size_t>(std::clamp(icono, 0, kIconoSinConciliar))];
}

// Sorts the list in its default order; the list's own sort then only runs when it was sorted on
// another column.
void ordenarPorIcono(ListaConciliacion& lista, const std::vector<int>& iconos) {
    std::vector<int> rangos(iconos.size());
    for (size_t i = 0; i < iconos.size(); ++i) rangos[i] = rangoTexto(iconos[i]);
    std::vector<qint64> orden(iconos.size());
    std::iota(orden.begin(), orden.end(), 0);
    const auto antes = [&](qint64 a, qint64 b) {
        return rangos[static_cast<size_t>(b)] < rangos[static_cast<size_t>(a)];
    };
    // Rows already in that order (the common case) need neither a sort nor a move.
    if (!std::is_sorted(orden.begin(), orden.end(), antes)) {
        std::stable_sort(orden.begin(), orden.end(), antes);
        lista.reordenar(orden);
    }
    if (!lista.ordenada() || lista.columnaOrden() != 0 || lista.sentidoOrden() != 1)
        lista.ordenarPredeterminado();
}

bool soloBlancos(const QString& t) {
    for (const QChar c : t)
        if (!c.isSpace()) return false;
    return true;
}

// The text that names a group: link texts alike but for case name one group. IDs and bars have no
// case: such a text is its own key (shared, not copied).
QString claveDeVinculo(const QString& vinculo) {
    for (const QChar c : vinculo)
        if (c.isLetter()) return vinculo.toCaseFolded();
    return vinculo;
}

}  // namespace

GruposVinculo RefrescarIconos(ListaConciliacion& izquierda, ListaConciliacion& derecha) {
    const auto& filasIzq = izquierda.todas();
    const auto& filasDer = derecha.todas();
    std::vector<int> iconoIzq(filasIzq.size()), iconoDer(filasDer.size());
    for (size_t i = 0; i < filasIzq.size(); ++i)
        iconoIzq[i] = filasIzq[i].marcada ? kIconoMarcada : kIconoSinConciliar;
    for (size_t j = 0; j < filasDer.size(); ++j)
        iconoDer[j] = filasDer[j].marcada ? kIconoMarcada : kIconoSinConciliar;

    const FilasPorId derPorId(filasDer);

    GruposVinculo grupos;
    // Group numbers start after the checked icon, so no group ever shows as a plain checked row.
    qint64 contador = kIconoMarcada;
    QHash<QString, qint64> grupoDeVinculo;  // an opened group's link text, case-folded
    grupoDeVinculo.reserve(static_cast<qsizetype>(filasIzq.size()));
    for (size_t i = 0; i < filasIzq.size(); ++i) {
        const QString& vinculo = filasIzq[i].vinculo;
        if (soloBlancos(vinculo)) {
            iconoIzq[i] = kIconoSinConciliar;
            continue;
        }
        const QString clave = claveDeVinculo(vinculo);
        const qint64 id = izquierda.id(static_cast<qint64>(i));
        ++contador;
        auto it = grupoDeVinculo.constFind(clave);
        if (it != grupoDeVinculo.constEnd()) {
            // A later member of a group opened above: the number it would have opened is skipped.
            iconoIzq[i] = iconoDeGrupo(*it);
            grupos.izquierda.emplace_back(id, *it);
            continue;
        }
        const qint64 g = contador;
        grupoDeVinculo.insert(clave, g);
        iconoIzq[i] = iconoDeGrupo(g);
        grupos.izquierda.emplace_back(id, g);
        // The named right rows: their ID is the one looked up (the rows themselves are not read).
        algunIdDeVinculo(vinculo, [&](qint64 idDerecho) {
            derPorId.paraCada(idDerecho, [&](qint64 j) {
                iconoDer[static_cast<size_t>(j)] = iconoDeGrupo(g);
                grupos.derecha.emplace_back(idDerecho, g);
            });
            return false;
        });
    }

    izquierda.modificarTodas([&](qint64 i, FilaLista& f) {
        f.icono = iconoIzq[i];
        f.grupo = iconoIzq[i];
    });
    derecha.modificarTodas([&](qint64 j, FilaLista& f) {
        f.icono = iconoDer[j];
        f.grupo = iconoDer[j];
    });
    ordenarPorIcono(izquierda, iconoIzq);
    ordenarPorIcono(derecha, iconoDer);
    return grupos;
}

}  // namespace trelvada::conciliacion
