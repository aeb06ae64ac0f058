#include "reconciliation/matching/IconosVinculo.h"

#include <algorithm>
#include <numeric>

#include "reconciliation/matching/TextoVinculo.h"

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

// The text that names a group: link texts alike but for case name one group. IDs and bars have no
// case: such a text is its own key (shared, not copied).
QString claveDeVinculo(const QString& vinculo) {
    for (const QChar c : vinculo)
        if (c.isLetter()) return vinculo.toCaseFolded();
    return vinculo;
}

}  // namespace

VinculosDeGrupo::VinculosDeGrupo(const ListaConciliacion& izquierda, const ListaConciliacion& derecha)
    : izquierda_(izquierda), derPorId_(derecha.todas()) {
    const auto& filasIzq = izquierda.todas();
    marcadaIzquierda_.resize(filasIzq.size());
    idIzquierda_.resize(filasIzq.size());
    claveIzquierda_.assign(filasIzq.size(), -1);
    porTexto_.reserve(static_cast<qsizetype>(filasIzq.size()));
    for (size_t i = 0; i < filasIzq.size(); ++i) {
        const FilaLista& f = filasIzq[i];
        marcadaIzquierda_[i] = f.marcada;
        idIzquierda_[i] = f.id;
        if (!vinculoVacio(f.vinculo)) claveIzquierda_[i] = claveDe(f.vinculo);
    }
    const auto& filasDer = derecha.todas();
    marcadaDerecha_.resize(filasDer.size());
    for (size_t j = 0; j < filasDer.size(); ++j) marcadaDerecha_[j] = filasDer[j].marcada;
}

void VinculosDeGrupo::cambiar(qint64 fila, const QString& vinculo) {
    claveIzquierda_[static_cast<size_t>(fila)] = vinculoVacio(vinculo) ? -1 : claveDe(vinculo);
}

template <class Accion>
void VinculosDeGrupo::paraCadaNombrada(const QString& vinculo, Accion&& accion) const {
    // The named right rows: their ID is the one looked up (the rows themselves are not read).
    algunIdDeVinculo(vinculo, [&](qint64 idDerecho) {
        derPorId_.paraCada(idDerecho, [&](qint64 j) { accion(j, idDerecho); });
        return false;
    });
}

qint32 VinculosDeGrupo::claveDe(const QString& vinculo) {
    const QString clave = claveDeVinculo(vinculo);
    const auto it = porTexto_.constFind(clave);
    if (it != porTexto_.constEnd()) {
        Clave& c = claves_[static_cast<size_t>(*it)];
        if (!c.variada && c.texto != vinculo) c.variada = true;
        return *it;
    }
    const auto k = static_cast<qint32>(claves_.size());
    porTexto_.insert(clave, k);
    Clave c{vinculo, nombradas_.size(), 0, false};
    paraCadaNombrada(vinculo, [&](qint64 j, qint64 idDerecho) { nombradas_.emplace_back(j, idDerecho); });
    c.cantidad = nombradas_.size() - c.primera;
    claves_.push_back(std::move(c));
    return k;
}

IconosDeFilas VinculosDeGrupo::iconos(const std::vector<qint64>& ordenIzquierda) const {
    IconosDeFilas r;
    r.izquierda.resize(marcadaIzquierda_.size());
    r.derecha.resize(marcadaDerecha_.size());
    for (size_t i = 0; i < r.izquierda.size(); ++i)
        r.izquierda[i] = marcadaIzquierda_[i] ? kIconoMarcada : kIconoSinConciliar;
    for (size_t j = 0; j < r.derecha.size(); ++j)
        r.derecha[j] = marcadaDerecha_[j] ? kIconoMarcada : kIconoSinConciliar;

    // Group numbers start after the checked icon, so no group ever shows as a plain checked row.
    qint64 contador = kIconoMarcada;
    std::vector<qint64> grupoDeClave(claves_.size(), 0);  // an opened group's number; 0 not yet
    for (const qint64 fila : ordenIzquierda) {
        const auto i = static_cast<size_t>(fila);
        const qint32 k = claveIzquierda_[i];
        if (k < 0) {
            r.izquierda[i] = kIconoSinConciliar;
            continue;
        }
        ++contador;
        qint64& g = grupoDeClave[static_cast<size_t>(k)];
        // A later member of a group opened above: the number it would have opened is skipped.
        const bool abierto = g != 0;
        if (!abierto) g = contador;
        const int icono = iconoDeGrupo(g);
        r.izquierda[i] = icono;
        r.grupos.izquierda.emplace_back(idIzquierda_[i], g);
        if (abierto) continue;
        const auto nombrar = [&](qint64 j, qint64 idDerecho) {
            r.derecha[static_cast<size_t>(j)] = icono;
            r.grupos.derecha.emplace_back(idDerecho, g);
        };
        const Clave& c = claves_[static_cast<size_t>(k)];
        if (c.variada) {
            paraCadaNombrada(izquierda_.fila(fila).vinculo, nombrar);
            continue;
        }
        for (size_t n = c.primera; n < c.primera + c.cantidad; ++n)
            nombrar(nombradas_[n].first, nombradas_[n].second);
    }
    return r;
}

std::vector<qint64> ordenActual(const ListaConciliacion& lista) {
    std::vector<qint64> orden(static_cast<size_t>(lista.filas()));
    std::iota(orden.begin(), orden.end(), qint64{0});
    return orden;
}

std::vector<qint64> ordenPorIconos(const std::vector<int>& iconos, const std::vector<qint64>& orden) {
    // A counting sort on the icons' text ranks, the last rank first: stable, and linear.
    std::vector<size_t> desde(static_cast<size_t>(kIconoSinConciliar) + 2, 0);
    const auto rangoDe = [&](qint64 fila) {
        return static_cast<size_t>(kIconoSinConciliar - rangoTexto(iconos[static_cast<size_t>(fila)]));
    };
    for (const qint64 fila : orden) ++desde[rangoDe(fila) + 1];
    for (size_t k = 1; k < desde.size(); ++k) desde[k] += desde[k - 1];
    std::vector<qint64> r(orden.size());
    for (const qint64 fila : orden) r[desde[rangoDe(fila)]++] = fila;
    return r;
}

void aplicarIconos(ListaConciliacion& lista, const std::vector<int>& iconos,
                   const std::vector<qint64>& orden) {
    lista.fijarIconos(iconos);
    lista.reordenar(orden);
    // The rows now stand in the default order: the list's own sort only runs when it was sorted
    // on another column.
    if (!lista.ordenada() || lista.columnaOrden() != 0 || lista.sentidoOrden() != 1)
        lista.ordenarPredeterminado();
}

GruposVinculo RefrescarIconos(ListaConciliacion& izquierda, ListaConciliacion& derecha) {
    IconosDeFilas r = VinculosDeGrupo(izquierda, derecha).iconos(ordenActual(izquierda));
    aplicarIconos(izquierda, r.izquierda, ordenPorIconos(r.izquierda, ordenActual(izquierda)));
    aplicarIconos(derecha, r.derecha, ordenPorIconos(r.derecha, ordenActual(derecha)));
    return std::move(r.grupos);
}

GruposVinculo IconosComoUnaRecarga(ListaConciliacion& izquierda, ListaConciliacion& derecha) {
    // Worked out on the rows' places as they stand (no row moves until the end): the load's order,
    // the first refresh's order, and the second refresh on it.
    const std::vector<qint64> leidaIzquierda = ordenPorId(izquierda), leidaDerecha = ordenPorId(derecha);
    const VinculosDeGrupo vinculos(izquierda, derecha);
    const IconosDeFilas primera = vinculos.iconos(leidaIzquierda);
    const std::vector<qint64> trasPrimeraIzquierda = ordenPorIconos(primera.izquierda, leidaIzquierda);
    const std::vector<qint64> trasPrimeraDerecha = ordenPorIconos(primera.derecha, leidaDerecha);
    IconosDeFilas r = vinculos.iconos(trasPrimeraIzquierda);
    aplicarIconos(izquierda, r.izquierda, ordenPorIconos(r.izquierda, trasPrimeraIzquierda));
    aplicarIconos(derecha, r.derecha, ordenPorIconos(r.derecha, trasPrimeraDerecha));
    return std::move(r.grupos);
}

}  // namespace trelvada::conciliacion
