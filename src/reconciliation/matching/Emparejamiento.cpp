#include "reconciliation/matching/Emparejamiento.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>

#include "reconciliation/matching/TextoVinculo.h"

namespace trelvada::conciliacion {

namespace {

constexpr qint64 kNinguna = std::numeric_limits<qint64>::max();
using Importe = __int128;  // amounts plus or minus the tolerance never overflow here

// The fields compared by equality, in the order they are tested.
struct CampoTexto {
    int caja;
};
constexpr CampoTexto kCamposTexto[] = {
    {campo::kFecha}, {campo::kVencimiento}, {campo::kTC}, {campo::kComprobante}, {campo::kConcepto},
};
constexpr int kMaxTextos = 5;

// Minimum over positions, with removal: finds the first row in list order among the rows still free
// in a range of an ordering.
class ArbolMinimo {
  public:
    explicit ArbolMinimo(const std::vector<qint64>& valores) {
        n_ = 1;
        while (n_ < static_cast<qint64>(valores.size())) n_ <<= 1;
        t_.assign(static_cast<size_t>(2 * n_), kNinguna);
        for (size_t i = 0; i < valores.size(); ++i) t_[static_cast<size_t>(n_) + i] = valores[i];
        for (qint64 i = n_ - 1; i >= 1; --i) t_[i] = std::min(t_[2 * i], t_[2 * i + 1]);
    }
    void quitar(qint64 pos) {
        qint64 i = pos + n_;
        t_[i] = kNinguna;
        for (i >>= 1; i >= 1; i >>= 1) t_[i] = std::min(t_[2 * i], t_[2 * i + 1]);
    }
    // Minimum over [desde, hasta).
    qint64 minimo(qint64 desde, qint64 hasta) const {
        qint64 r = kNinguna;
        for (qint64 a = desde + n_, b = hasta + n_; a < b; a >>= 1, b >>= 1) {
            if (a & 1) r = std::min(r, t_[a++]);
            if (b & 1) r = std::min(r, t_[--b]);
        }
        return r;
    }

  private:
    qint64 n_;
    std::vector<qint64> t_;
};

// One comparable value per distinct cell of a field: texts are equal when their case-folded forms
// are; a Comprobante that reads as a number is its amount; a date is its day.
class Interno {
  public:
    int id(const QString& clave) { return id(textos_, clave); }
    int id(qint64 dia) { return id(dias_, dia); }
    // 0 for a value no row of the other list holds.
    int buscar(const QString& clave) const { return textos_.value(clave, 0); }
    int buscar(qint64 dia) const { return dias_.value(dia, 0); }
    int cantidad() const { return static_cast<int>(textos_.size() + dias_.size()) + 1; }

  private:
    template <class Clave>
    int id(QHash<Clave, int>& ids, const Clave& clave) {
        auto it = ids.constFind(clave);
        if (it != ids.constEnd()) return *it;
        const int nuevo = cantidad();
        ids.insert(clave, nuevo);
        return nuevo;
    }
    QHash<QString, int> textos_;
    QHash<qint64, int> dias_;
};

QString claveTexto(const QString& texto) {
    return QLatin1Char('T') + texto.toCaseFolded();
}

QString claveComprobante(const QString& texto) {
    if (auto m = Moneda::leerTexto(texto)) return QLatin1Char('N') + QString::number(m->diezmilesimos());
    return claveTexto(texto);
}

// A date compares as its day; no date equals no date.
qint64 diaDe(const QDate& fecha) {
    return fecha.isValid() ? fecha.toJulianDay() : std::numeric_limits<qint64>::min();
}

// A row's key of a compared text field; the Comprobante field is the left row's Cheque against the
// right row's Comprobante.
QString claveCampo(const FilaLista& f, int caja, bool izquierdaLado) {
    switch (caja) {
        case campo::kTC:
            return claveTexto(f.tc);
        case campo::kComprobante:
            return claveComprobante(izquierdaLado ? f.cheque : f.comprobante);
        default:
            return claveTexto(f.concepto);
    }
}

struct ClaveGrupo {
    std::array<int, kMaxTextos> v{};
    bool operator==(const ClaveGrupo&) const = default;
};
struct HashClave {
    size_t operator()(const ClaveGrupo& c) const {
        size_t h = 1469598103934665603ull;
        for (int x : c.v) h = (h ^ static_cast<size_t>(x)) * 1099511628211ull;
        return h;
    }
};

// Rows sorted by amount, searched for a window [a - t, a + t]: `importes` holds the amounts in the
// order's places, so that the search reads one array.
struct RangoImporte {
    qint64 desde, hasta;
};
RangoImporte rango(const std::vector<Importe>& importes, qint64 desde, qint64 hasta, Importe a, Importe t) {
    const auto ini = importes.begin() + desde, fin = importes.begin() + hasta;
    const auto lo = std::lower_bound(ini, fin, a - t);
    const auto hi = std::upper_bound(lo, fin, a + t);
    return {lo - importes.begin(), hi - importes.begin()};
}

// The amounts of the rows in `orden`, place by place.
std::vector<Importe> enOrden(const std::vector<Importe>& importes, const std::vector<qint64>& orden) {
    std::vector<Importe> r(orden.size());
    for (size_t p = 0; p < orden.size(); ++p) r[p] = importes[static_cast<size_t>(orden[p])];
    return r;
}

}  // namespace

Emparejamiento emparejar(const ListaConciliacion& listaIzquierda, const ListaConciliacion& listaDerecha,
                         const CamposComparados& campos, Moneda tolerancia, const AvanceComparacion& avance) {
    const std::vector<FilaLista>& izquierda = listaIzquierda.todas();
    const std::vector<FilaLista>& derecha = listaDerecha.todas();
    const qint64 L = static_cast<qint64>(izquierda.size());
    const qint64 R = static_cast<qint64>(derecha.size());
    Emparejamiento e;
    e.parejaIzquierda.assign(static_cast<size_t>(L), -1);
    e.parejaDerecha.assign(static_cast<size_t>(R), -1);
    e.rojaIzquierda.assign(static_cast<size_t>(L), 0);
    e.rojaDerecha.assign(static_cast<size_t>(R), 0);

    const bool conImporte = campos[campo::kImporte];
    std::vector<const CampoTexto*> textos;
    for (const CampoTexto& c : kCamposTexto)
        if (campos[c.caja]) textos.push_back(&c);
    const int nt = static_cast<int>(textos.size());
    // A negative tolerance still lets equal amounts agree.
    const Importe t = tolerancia.esNegativo() ? 0 : tolerancia.diezmilesimos();

    // Normalise every cell once.
    std::vector<Interno> internos(static_cast<size_t>(nt));
    auto claves = [&](const FilaLista& f, bool izquierdaLado) {
        ClaveGrupo k;
        for (int c = 0; c < nt; ++c) {
            const int caja = textos[c]->caja;
            if (caja == campo::kFecha || caja == campo::kVencimiento) {
                const qint64 dia = diaDe(caja == campo::kFecha ? f.fecha : f.vencimiento);
                k.v[c] = izquierdaLado ? internos[c].buscar(dia) : internos[c].id(dia);
            } else {
                const QString clave = claveCampo(f, caja, izquierdaLado);
                k.v[c] = izquierdaLado ? internos[c].buscar(clave) : internos[c].id(clave);
            }
        }
        return k;
    };
    std::vector<ClaveGrupo> claveDer(static_cast<size_t>(R));
    std::vector<Importe> importeDer(static_cast<size_t>(R), 0);
    std::vector<char> libre(static_cast<size_t>(R), 0);
    const int decimalesDer = listaDerecha.decimalesImporte(),
              decimalesIzq = listaIzquierda.decimalesImporte();
    for (qint64 j = 0; j < R; ++j) {
        const FilaLista& f = derecha[j];
        libre[j] = !f.marcada;
        claveDer[j] = claves(f, false);
        if (conImporte) importeDer[j] = ListaConciliacion::importeMostrado(f, decimalesDer).diezmilesimos();
    }

    // Full-match buckets: rows that agree on every chosen text field, ordered by amount (when the
    // amount is chosen) and list position, laid out one after another.
    std::unordered_map<ClaveGrupo, int, HashClave> grupoDe;
    std::vector<int> grupoDer(static_cast<size_t>(R));
    for (qint64 j = 0; j < R; ++j) {
        auto [it, nuevo] = grupoDe.try_emplace(claveDer[j], static_cast<int>(grupoDe.size()));
        grupoDer[j] = it->second;
    }
    std::vector<qint64> orden;
    for (qint64 j = 0; j < R; ++j)
        if (libre[j]) orden.push_back(j);
    std::stable_sort(orden.begin(), orden.end(), [&](qint64 x, qint64 y) {
        if (grupoDer[x] != grupoDer[y]) return grupoDer[x] < grupoDer[y];
        return conImporte && importeDer[x] < importeDer[y];
    });
    const qint64 G = static_cast<qint64>(grupoDe.size());
    std::vector<qint64> inicioGrupo(static_cast<size_t>(G + 1), 0);
    for (qint64 j : orden) ++inicioGrupo[grupoDer[j] + 1];
    for (qint64 g = 0; g < G; ++g) inicioGrupo[g + 1] += inicioGrupo[g];
    std::vector<qint64> posEnOrden(static_cast<size_t>(R), -1);
    for (size_t p = 0; p < orden.size(); ++p) posEnOrden[orden[p]] = static_cast<qint64>(p);
    ArbolMinimo libresGrupo(orden);
    std::vector<Importe> importeEnGrupo;
    if (conImporte) importeEnGrupo = enOrden(importeDer, orden);

    // Partial matches with the amount chosen: any free row within the tolerance that is not the
    // partner agrees in part. Two trees over the rows ordered by amount: the free rows, and the
    // free rows not yet red.
    std::vector<qint64> porImporte;
    std::vector<Importe> importePorImporte;
    std::vector<qint64> posPorImporte(static_cast<size_t>(R), -1);
    std::optional<ArbolMinimo> libresImporte, noRojasImporte;
    if (conImporte) {
        porImporte = orden;
        std::stable_sort(porImporte.begin(), porImporte.end(),
                         [&](qint64 x, qint64 y) { return importeDer[x] < importeDer[y]; });
        for (size_t p = 0; p < porImporte.size(); ++p) posPorImporte[porImporte[p]] = static_cast<qint64>(p);
        importePorImporte = enOrden(importeDer, porImporte);
        libresImporte.emplace(porImporte);
        noRojasImporte.emplace(porImporte);
    }

    // Partial matches without the amount: any free row before the partner that agrees on one
    // chosen field. Per field and value, the rows in list order with two cursors that only move
    // forward: the first free row, and the first row not yet settled (red or taken).
    struct Cubeta {
        std::vector<qint64> filas;
        size_t primeraLibre = 0;
        size_t primeraSinRojo = 0;
    };
    std::vector<std::vector<Cubeta>> cubetas;
    if (!conImporte) {
        cubetas.resize(static_cast<size_t>(nt));
        for (int c = 0; c < nt; ++c) cubetas[c].resize(static_cast<size_t>(internos[c].cantidad()));
        for (qint64 j = 0; j < R; ++j)
            if (libre[j])
                for (int c = 0; c < nt; ++c) cubetas[c][claveDer[j].v[c]].filas.push_back(j);
    }

    qint64 alcanzada = 0;  // how far into the right list the last row got, for the notice
    for (qint64 i = 0; i < L; ++i) {
        if (avance && avance(i + 1, L, alcanzada)) {
            e.cancelada = true;
            break;
        }
        const FilaLista& f = izquierda[i];
        qint64 pareja = kNinguna;
        if (!f.marcada) {
            ClaveGrupo k = claves(f, true);
            const Importe a =
                conImporte ? Importe(ListaConciliacion::importeMostrado(f, decimalesIzq).diezmilesimos()) : 0;
            auto g = grupoDe.find(k);
            if (g != grupoDe.end()) {
                qint64 desde = inicioGrupo[g->second], hasta = inicioGrupo[g->second + 1];
                if (conImporte) {
                    const RangoImporte r = rango(importeEnGrupo, desde, hasta, a, t);
                    desde = r.desde;
                    hasta = r.hasta;
                }
                pareja = libresGrupo.minimo(desde, hasta);
            }

            if (conImporte) {
                const RangoImporte r =
                    rango(importePorImporte, 0, static_cast<qint64>(importePorImporte.size()), a, t);
                if (libresImporte->minimo(r.desde, r.hasta) < pareja) e.rojaIzquierda[i] = 1;
                for (qint64 x = noRojasImporte->minimo(r.desde, r.hasta); x < pareja;
                     x = noRojasImporte->minimo(r.desde, r.hasta)) {
                    e.rojaDerecha[x] = 1;
                    noRojasImporte->quitar(posPorImporte[x]);
                }
            } else {
                for (int c = 0; c < nt; ++c) {
                    Cubeta& cu = cubetas[c][k.v[c]];
                    while (cu.primeraLibre < cu.filas.size() && !libre[cu.filas[cu.primeraLibre]])
                        ++cu.primeraLibre;
                    if (cu.primeraLibre < cu.filas.size() && cu.filas[cu.primeraLibre] < pareja)
                        e.rojaIzquierda[i] = 1;
                    while (cu.primeraSinRojo < cu.filas.size() && cu.filas[cu.primeraSinRojo] < pareja) {
                        const qint64 j = cu.filas[cu.primeraSinRojo++];
                        if (libre[j]) e.rojaDerecha[j] = 1;
                    }
                }
            }

            if (pareja != kNinguna) {
                e.parejaIzquierda[i] = pareja;
                e.parejaDerecha[pareja] = i;
                ++e.pares;
                libre[pareja] = 0;
                libresGrupo.quitar(posEnOrden[pareja]);
                if (conImporte) {
                    libresImporte->quitar(posPorImporte[pareja]);
                    noRojasImporte->quitar(posPorImporte[pareja]);
                }
            }
        }
        if (!f.marcada) alcanzada = pareja == kNinguna ? R : pareja + 1;
    }
    return e;
}

namespace {

void aplicarFila(FilaLista& f, qint64 pareja, qint64 idPareja, bool roja) {
    if (pareja >= 0) {
        f.marcada = true;
        f.vinculo = textoVinculo({textoId(idPareja)});
        f.color = ColorFila::Normal;
    } else if (roja) {
        f.color = ColorFila::Rojo;
    }
}

}  // namespace

void aplicarEmparejamiento(const Emparejamiento& e, ListaConciliacion& izquierda,
                           ListaConciliacion& derecha) {
    std::vector<qint64> idIzq(static_cast<size_t>(izquierda.filas())),
        idDer(static_cast<size_t>(derecha.filas()));
    for (qint64 i = 0; i < izquierda.filas(); ++i) idIzq[i] = izquierda.fila(i).id;
    for (qint64 j = 0; j < derecha.filas(); ++j) idDer[j] = derecha.fila(j).id;
    izquierda.modificarTodas([&](qint64 i, FilaLista& f) {
        const qint64 p = e.parejaIzquierda[i];
        aplicarFila(f, p, p >= 0 ? idDer[p] : 0, e.rojaIzquierda[i]);
    });
    derecha.modificarTodas([&](qint64 j, FilaLista& f) {
        const qint64 p = e.parejaDerecha[j];
        aplicarFila(f, p, p >= 0 ? idIzq[p] : 0, e.rojaDerecha[j]);
    });
}

}  // namespace trelvada::conciliacion
