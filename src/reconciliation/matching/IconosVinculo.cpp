#include "reconciliation/matching/IconosVinculo.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "reconciliation/matching/TextoVinculo.h"

namespace trelvada::conciliacion {

int iconoDeGrupo(qint64 grupo, int iconoPropio) {
    if (grupo < kPrimerIconoGrupo) return kPrimerIconoGrupo;
    if (grupo <= kUltimoIconoGrupo) return static_cast<int>(grupo);
    return iconoPropio;
}

int iconoDeClave(const QString& clave) {
    // FNV-1a over the text's UTF-16 units: fixed, unlike qHash's seed, so a reload or another run
    // of the program gives the key the same icon.
    quint64 h = 14695981039346656037ULL;
    for (const QChar c : clave) {
        h ^= c.unicode();
        h *= 1099511628211ULL;
    }
    constexpr quint64 kCantidad = kUltimoIconoGrupo - kPrimerIconoGrupo + 1;
    return kPrimerIconoGrupo + static_cast<int>(h % kCantidad);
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

namespace {

// True when `leido` (a kept copy) and `vinculo` hold the same text. While `vinculo` shares the
// copy's characters they are the ones read: the copy's hold on them keeps them from changing.
bool mismoTexto(const QString& leido, const QString& vinculo) {
    if (leido.size() != vinculo.size()) return false;
    if (leido.constData() == vinculo.constData() && leido.data_ptr().isMutable()) return true;
    return leido == vinculo;
}

LecturaVinculos& lecturaDe(const ListaConciliacion& lista) {
    std::shared_ptr<LecturaVinculos>& l = lista.lecturaVinculos();
    if (!l) l = std::make_shared<LecturaVinculos>();
    return *l;
}

}  // namespace

template <class Leer>
qint32 LecturaVinculos::leer(size_t fila, const QString& vinculo, Leer&& leerTexto) {
    QString& t = textos[fila];
    if (mismoTexto(t, vinculo)) {
        // Equal but apart: the row's own characters are kept, so that the next look needs none.
        if (t.constData() != vinculo.constData()) t = vinculo;
        return lecturas[fila];
    }
    t = vinculo;
    return lecturas[fila] = leerTexto(vinculo);
}

void LecturaVinculos::reordenar(const std::vector<qint64>& orden) {
    // Only the stretch the order moves: the readings outside it stay where they are. A stretch of
    // most of the rows is built anew whole, which spares moving it back.
    const TramoMovido tramo = tramoMovido(orden);
    if (tramo.desde == tramo.hasta) return;
    const bool entera = 2 * (tramo.hasta - tramo.desde) > orden.size();
    const size_t desde = entera ? 0 : tramo.desde, hasta = entera ? orden.size() : tramo.hasta;
    std::vector<QString> t(hasta - desde);
    std::vector<qint32> l(hasta - desde);
    for (size_t k = desde; k < hasta; ++k) {
        t[k - desde] = std::move(textos[static_cast<size_t>(orden[k])]);
        l[k - desde] = lecturas[static_cast<size_t>(orden[k])];
    }
    if (entera) {
        textos = std::move(t);
        lecturas = std::move(l);
        return;
    }
    std::move(t.begin(), t.end(), textos.begin() + static_cast<std::ptrdiff_t>(desde));
    std::copy(l.begin(), l.end(), lecturas.begin() + static_cast<std::ptrdiff_t>(desde));
}

VinculosDeGrupo::VinculosDeGrupo(const ListaConciliacion& izquierda, const ListaConciliacion& derecha)
    : izquierda_(izquierda),
      izq_(lecturaDe(izquierda)),
      der_(lecturaDe(derecha)),
      derPorId_(derecha.mostradas()) {
    const auto& filasIzq = izquierda.mostradas();
    // Keys of texts long gone are let go with the rest of the reading.
    if (izq_.claves.size() > 2 * filasIzq.size() + 1024) izq_ = LecturaVinculos();
    izq_.textos.resize(filasIzq.size());
    izq_.lecturas.resize(filasIzq.size(), -1);
    marcadaIzquierda_.resize(filasIzq.size());
    idIzquierda_.resize(filasIzq.size());
    if (izq_.porTexto.isEmpty()) izq_.porTexto.reserve(static_cast<qsizetype>(filasIzq.size()));
    grupoIzquierda_.assign(filasIzq.size(), -1);
    grupoDeClave_.assign(izq_.claves.size(), -1);
    for (size_t i = 0; i < filasIzq.size(); ++i) {
        const FilaLista& f = filasIzq[i];
        marcadaIzquierda_[i] = f.marcada;
        idIzquierda_[i] = f.id;
        leerIzquierda(i, f.vinculo);
    }
    const auto& filasDer = derecha.mostradas();
    der_.textos.resize(filasDer.size());
    der_.lecturas.resize(filasDer.size(), -1);
    marcadaDerecha_.resize(filasDer.size());
    for (size_t j = 0; j < filasDer.size(); ++j) {
        marcadaDerecha_[j] = filasDer[j].marcada;
        der_.leer(j, filasDer[j].vinculo, [](const QString& v) { return vinculoVacio(v) ? -1 : 0; });
    }
}

void VinculosDeGrupo::cambiar(qint64 fila, const QString& vinculo) {
    leerIzquierda(static_cast<size_t>(fila), vinculo);
}

void VinculosDeGrupo::leerIzquierda(size_t fila, const QString& vinculo) {
    const qint32 k =
        izq_.leer(fila, vinculo, [this](const QString& v) { return vinculoVacio(v) ? -1 : claveDe(v); });
    grupoIzquierda_[fila] = k < 0 ? -1 : grupoDe(k);
}

qint32 VinculosDeGrupo::grupoDe(qint32 clave) {
    const auto k = static_cast<size_t>(clave);
    if (k >= grupoDeClave_.size()) grupoDeClave_.resize(izq_.claves.size(), -1);
    if (grupoDeClave_[k] >= 0) return grupoDeClave_[k];
    const LecturaVinculos::Clave& c = izq_.claves[k];
    Grupo g{clave, nombradas_.size(), 0};
    for (size_t n = c.primera; n < c.primera + c.cantidad; ++n) {
        const qint64 idDerecho = izq_.ids[n];
        derPorId_.paraCada(idDerecho, [&](qint64 j) { nombradas_.emplace_back(j, idDerecho); });
    }
    g.cantidad = nombradas_.size() - g.primera;
    grupos_.push_back(g);
    return grupoDeClave_[k] = static_cast<qint32>(grupos_.size() - 1);
}

void VinculosDeGrupo::cambiarDerecha(qint64 fila, const QString& vinculo) {
    der_.leer(static_cast<size_t>(fila), vinculo, [](const QString& v) { return vinculoVacio(v) ? -1 : 0; });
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
    const auto it = izq_.porTexto.constFind(clave);
    if (it != izq_.porTexto.constEnd()) {
        LecturaVinculos::Clave& c = izq_.claves[static_cast<size_t>(*it)];
        if (!c.variada && c.texto != vinculo) c.variada = true;
        return *it;
    }
    const auto k = static_cast<qint32>(izq_.claves.size());
    izq_.porTexto.insert(clave, k);
    LecturaVinculos::Clave c{vinculo, izq_.ids.size(), 0, false, iconoDeClave(clave)};
    algunIdDeVinculo(vinculo, [&](qint64 idDerecho) {
        izq_.ids.push_back(idDerecho);
        return false;
    });
    c.cantidad = izq_.ids.size() - c.primera;
    izq_.claves.push_back(std::move(c));
    return k;
}

IconosDeFilas VinculosDeGrupo::iconos(const std::vector<qint64>& ordenIzquierda, bool conGrupos) const {
    IconosDeFilas r;
    r.izquierda.resize(marcadaIzquierda_.size());
    r.derecha.resize(marcadaDerecha_.size());
    for (size_t i = 0; i < r.izquierda.size(); ++i)
        r.izquierda[i] = marcadaIzquierda_[i] ? kIconoMarcada : kIconoSinConciliar;
    for (size_t j = 0; j < r.derecha.size(); ++j)
        r.derecha[j] = marcadaDerecha_[j] ? kIconoMarcada : kIconoSinConciliar;

    // Group numbers start after the checked icon, so no group ever shows as a plain checked row.
    qint64 contador = kIconoMarcada;
    std::vector<qint64> grupoDeClave(grupos_.size(), 0);  // an opened group's number; 0 not yet
    for (const qint64 fila : ordenIzquierda) {
        const auto i = static_cast<size_t>(fila);
        const qint32 k = grupoIzquierda_[i];
        if (k < 0) {
            r.izquierda[i] = kIconoSinConciliar;
            continue;
        }
        ++contador;
        qint64& g = grupoDeClave[static_cast<size_t>(k)];
        // A later member of a group opened above: the number it would have opened is skipped.
        const bool abierto = g != 0;
        if (!abierto) g = contador;
        const Grupo& grupo = grupos_[static_cast<size_t>(k)];
        const LecturaVinculos::Clave& clave = izq_.claves[static_cast<size_t>(grupo.clave)];
        const int icono = iconoDeGrupo(g, clave.icono);
        r.izquierda[i] = icono;
        if (conGrupos) r.grupos.izquierda.emplace_back(idIzquierda_[i], g);
        if (abierto) continue;
        const auto nombrar = [&](qint64 j, qint64 idDerecho) {
            r.derecha[static_cast<size_t>(j)] = icono;
            if (conGrupos) r.grupos.derecha.emplace_back(idDerecho, g);
        };
        if (clave.variada) {
            paraCadaNombrada(izquierda_.fila(fila).vinculo, nombrar);
            continue;
        }
        for (size_t n = grupo.primera; n < grupo.primera + grupo.cantidad; ++n)
            nombrar(nombradas_[n].first, nombradas_[n].second);
    }
    return r;
}

std::vector<qint64> ordenActual(const ListaConciliacion& lista) {
    std::vector<qint64> orden(static_cast<size_t>(lista.cantidadMostradas()));
    std::iota(orden.begin(), orden.end(), qint64{0});
    return orden;
}

std::vector<qint64> ordenPorIconos(const std::vector<int>& iconos, const std::vector<qint64>& orden) {
    // A counting sort on the icons' text ranks, the last rank first: stable, and linear.
    std::vector<size_t> desde(static_cast<size_t>(kIconoSinConciliar) + 2, 0);
    // Each icon's bucket, worked out once per icon rather than once per row.
    std::array<size_t, kIconoSinConciliar + 1> cubeta{};
    for (int icono = 0; icono <= kIconoSinConciliar; ++icono)
        cubeta[static_cast<size_t>(icono)] = static_cast<size_t>(kIconoSinConciliar - rangoTexto(icono));
    const auto rangoDe = [&](qint64 fila) {
        return cubeta[static_cast<size_t>(
            std::clamp(iconos[static_cast<size_t>(fila)], 0, kIconoSinConciliar))];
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
    // The kept reading follows its rows, so that the next refresh finds each row's text in place.
    if (const auto& l = lista.lecturaVinculos(); l && l->textos.size() == orden.size()) l->reordenar(orden);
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
