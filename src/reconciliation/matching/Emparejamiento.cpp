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
using Importe = qint64;  // ten-thousandths

// The fields compared by equality, in the order they are tested.
struct CampoTexto {
    int caja;
};
constexpr CampoTexto kCamposTexto[] = {
    {campo::kFecha}, {campo::kVencimiento}, {campo::kTC}, {campo::kComprobante}, {campo::kConcepto},
};
constexpr int kMaxTextos = 5;

// Minimum over positions, with removal, for K sets of rows that share one ordering: finds the first
// row in list order among the rows of a set still in a range of the ordering. The K minima of a
// node lie side by side, so that sets read together share each step; rows are numbered in 32 bits
// (a list holds far fewer rows).
template <int K>
class ArbolMinimo {
  public:
    // Every set starts with all of `filas`, the row at each place.
    explicit ArbolMinimo(const std::vector<qint32>& filas) {
        n_ = 1;
        while (n_ < static_cast<qint64>(filas.size())) n_ <<= 1;
        Nodo vacio;
        vacio.fill(kVacio);
        t_.assign(static_cast<size_t>(2 * n_), vacio);
        for (size_t i = 0; i < filas.size(); ++i) t_[static_cast<size_t>(n_) + i].fill(filas[i]);
        for (qint64 i = n_ - 1; i >= 1; --i)
            for (int k = 0; k < K; ++k) t_[i][k] = std::min(t_[2 * i][k], t_[2 * i + 1][k]);
    }
    // Climbs only while the minimum changes: above the first node whose minimum is another row,
    // nothing changes.
    void quitar(qint64 pos, int conjunto = 0) {
        qint64 i = pos + n_;
        t_[i][conjunto] = kVacio;
        for (i >>= 1; i >= 1; i >>= 1) {
            const qint32 m = std::min(t_[2 * i][conjunto], t_[2 * i + 1][conjunto]);
            if (t_[i][conjunto] == m) break;
            t_[i][conjunto] = m;
        }
    }
    // Minimum over [desde, hasta); kNinguna when no row of the set is there.
    qint64 minimo(qint64 desde, qint64 hasta, int conjunto = 0) const {
        qint32 r = kVacio;
        for (qint64 a = desde + n_, b = hasta + n_; a < b; a >>= 1, b >>= 1) {
            if (a & 1) r = std::min(r, t_[a++][conjunto]);
            if (b & 1) r = std::min(r, t_[--b][conjunto]);
        }
        return r == kVacio ? kNinguna : r;
    }

  private:
    using Nodo = std::array<qint32, K>;
    static constexpr qint32 kVacio = std::numeric_limits<qint32>::max();
    qint64 n_;
    std::vector<Nodo> t_;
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

// The amounts within the tolerance t of a: [a - t, a + t], each end held at the range of amounts
// when it would pass it (no amount lies beyond, so the same amounts fall within).
struct Ventana {
    Importe desde, hasta;
};
Ventana ventana(Importe a, Importe t) {
    Ventana w{};
    if (__builtin_sub_overflow(a, t, &w.desde)) w.desde = std::numeric_limits<Importe>::min();
    if (__builtin_add_overflow(a, t, &w.hasta)) w.hasta = std::numeric_limits<Importe>::max();
    return w;
}

// Places [desde, hasta) of an ordering.
struct RangoImporte {
    qint64 desde, hasta;
};

// The end of a window that starts at place `lo` of ascending amounts `v` (up to `hasta`). A window
// holds few rows: its end is sought in steps that double from its start.
qint64 finVentana(const Importe* v, qint64 lo, qint64 hasta, Importe tope) {
    qint64 dentro = lo, paso = 1;  // every place before `dentro` lies within the window
    while (dentro + paso - 1 < hasta && v[dentro + paso - 1] <= tope) {
        dentro += paso;
        paso *= 2;
    }
    return std::upper_bound(v + dentro, v + std::min(dentro + paso - 1, hasta), tope) - v;
}

// A row with its sort keys beside it, so that a sort reads nothing else. Rows of equal keys may lie
// in any order: every search takes all the rows of an amount, or of a group, at once.
struct Ordenable {
    qint32 grupo;
    qint32 fila;
    Importe importe;
    bool operator<(const Ordenable& o) const {
        return grupo != o.grupo ? grupo < o.grupo : importe < o.importe;
    }
};

// Rows laid out in an order: the row and the amount at each place, and each row's place.
struct Orden {
    std::vector<qint32> filas;
    std::vector<Importe> importes;
    std::vector<qint32> lugar;  // by row; -1 for a row not in the order

    Orden(std::vector<Ordenable>& ordenables, qint64 totalFilas)
        : lugar(static_cast<size_t>(totalFilas), -1) {
        std::sort(ordenables.begin(), ordenables.end());
        filas.reserve(ordenables.size());
        importes.reserve(ordenables.size());
        for (const Ordenable& o : ordenables) {
            lugar[static_cast<size_t>(o.fila)] = static_cast<qint32>(filas.size());
            filas.push_back(o.fila);
            importes.push_back(o.importe);
        }
    }
};

// Full matches: the free rows that agree on every chosen text field (a group), group after group,
// each group by amount.
class OrdenGrupos {
  public:
    OrdenGrupos(std::vector<Ordenable>& ordenables, qint64 grupos, qint64 totalFilas)
        : orden_(ordenables, totalFilas), inicio_(static_cast<size_t>(grupos + 1), 0), libres_(orden_.filas) {
        for (const Ordenable& o : ordenables) ++inicio_[static_cast<size_t>(o.grupo) + 1];
        for (qint64 g = 0; g < grupos; ++g) inicio_[g + 1] += inicio_[g];
    }
    // The first free row in list order of the group within the window (any amount without one).
    qint64 primeraLibre(qint64 grupo, const std::optional<Ventana>& w) const {
        qint64 desde = inicio_[grupo], hasta = inicio_[grupo + 1];
        if (w) {
            const Importe* v = orden_.importes.data();
            desde = std::lower_bound(v + desde, v + hasta, w->desde) - v;
            hasta = finVentana(v, desde, hasta, w->hasta);
        }
        return libres_.minimo(desde, hasta);
    }
    void quitar(qint64 fila) { libres_.quitar(orden_.lugar[fila]); }

  private:
    Orden orden_;
    std::vector<qint64> inicio_;  // each group's first place; one past the last at the end
    ArbolMinimo<1> libres_;
};

// Partial matches when the amount is chosen: the free rows by amount, with two sets, the free rows
// and the free rows not yet red. A window's first place is found in a sample of every 16th amount
// (small enough to stay in the processor's cache), then in its block.
class OrdenImporte {
  public:
    OrdenImporte(std::vector<Ordenable>& ordenables, qint64 totalFilas)
        : orden_(ordenables, totalFilas), filas_(orden_.filas) {
        for (size_t p = 0; p < orden_.importes.size(); p += kPaso) muestra_.push_back(orden_.importes[p]);
    }
    RangoImporte rango(Ventana w) const {
        const Importe* v = orden_.importes.data();
        const qint64 n = static_cast<qint64>(orden_.importes.size());
        // The first sample not below the window's start: the start lies in the block before it.
        const qint64 k = std::lower_bound(muestra_.begin(), muestra_.end(), w.desde) - muestra_.begin();
        const qint64 desdeBloque = k == 0 ? 0 : (k - 1) * kPaso + 1;
        const qint64 lo = std::lower_bound(v + desdeBloque, v + std::min(k * kPaso, n), w.desde) - v;
        return {lo, finVentana(v, lo, n, w.hasta)};
    }
    qint64 primeraLibre(RangoImporte r) const { return filas_.minimo(r.desde, r.hasta, kLibres); }
    qint64 primeraNoRoja(RangoImporte r) const { return filas_.minimo(r.desde, r.hasta, kNoRojas); }
    void marcarRoja(qint64 fila) { filas_.quitar(orden_.lugar[fila], kNoRojas); }
    void quitar(qint64 fila) {
        filas_.quitar(orden_.lugar[fila], kLibres);
        filas_.quitar(orden_.lugar[fila], kNoRojas);
    }

  private:
    static constexpr qint64 kPaso = 16;
    static constexpr int kLibres = 0, kNoRojas = 1;
    Orden orden_;
    std::vector<Importe> muestra_;
    ArbolMinimo<2> filas_;
};

}  // namespace

Emparejamiento emparejar(const ListaConciliacion& listaIzquierda, const ListaConciliacion& listaDerecha,
                         const CamposComparados& campos, Moneda tolerancia, const AvanceComparacion& avance) {
    const std::span<const FilaLista> izquierda = listaIzquierda.mostradas();
    const std::span<const FilaLista> derecha = listaDerecha.mostradas();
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
    // Full-match groups: rows that agree on every chosen text field.
    std::unordered_map<ClaveGrupo, int, HashClave> grupoDe;
    std::vector<ClaveGrupo> claveDer;  // kept for the partial matches without the amount
    if (!conImporte) claveDer.resize(static_cast<size_t>(R));
    std::vector<char> libre(static_cast<size_t>(R), 0);
    std::vector<Ordenable> ordenables;
    ordenables.reserve(static_cast<size_t>(R));
    const int decimalesDer = listaDerecha.decimalesImporte(),
              decimalesIzq = listaIzquierda.decimalesImporte();
    for (qint64 j = 0; j < R; ++j) {
        const FilaLista& f = derecha[j];
        libre[j] = !f.marcada;
        const ClaveGrupo k = claves(f, false);
        if (!conImporte) claveDer[j] = k;
        const int grupo = grupoDe.try_emplace(k, static_cast<int>(grupoDe.size())).first->second;
        if (libre[j])
            ordenables.push_back(
                {grupo, static_cast<qint32>(j),
                 conImporte ? ListaConciliacion::importeMostrado(f, decimalesDer).diezmilesimos() : 0});
    }
    OrdenGrupos porGrupo(ordenables, static_cast<qint64>(grupoDe.size()), R);
    std::optional<OrdenImporte> porImporte;
    if (conImporte) {
        for (Ordenable& o : ordenables) o.grupo = 0;
        porImporte.emplace(ordenables, R);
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
            const Ventana w = ventana(
                conImporte ? ListaConciliacion::importeMostrado(f, decimalesIzq).diezmilesimos() : 0, t);
            auto g = grupoDe.find(k);
            if (g != grupoDe.end())
                pareja = porGrupo.primeraLibre(g->second, conImporte ? std::optional(w) : std::nullopt);

            if (conImporte) {
                const RangoImporte r = porImporte->rango(w);
                if (porImporte->primeraLibre(r) < pareja) e.rojaIzquierda[i] = 1;
                for (qint64 x = porImporte->primeraNoRoja(r); x < pareja; x = porImporte->primeraNoRoja(r)) {
                    e.rojaDerecha[x] = 1;
                    porImporte->marcarRoja(x);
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
                porGrupo.quitar(pareja);
                if (conImporte) porImporte->quitar(pareja);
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
        f.vinculo = textoVinculo(idPareja);
        f.color = ColorFila::Normal;
    } else if (roja) {
        f.color = ColorFila::Rojo;
    }
}

}  // namespace

void aplicarEmparejamiento(const Emparejamiento& e, ListaConciliacion& izquierda,
                           ListaConciliacion& derecha) {
    std::vector<qint64> idIzq(static_cast<size_t>(izquierda.cantidadMostradas())),
        idDer(static_cast<size_t>(derecha.cantidadMostradas()));
    for (qint64 i = 0; i < izquierda.cantidadMostradas(); ++i) idIzq[i] = izquierda.fila(i).id;
    for (qint64 j = 0; j < derecha.cantidadMostradas(); ++j) idDer[j] = derecha.fila(j).id;
    izquierda.modificarMostradas([&](qint64 i, FilaLista& f) {
        const qint64 p = e.parejaIzquierda[i];
        aplicarFila(f, p, p >= 0 ? idDer[p] : 0, e.rojaIzquierda[i]);
    });
    derecha.modificarMostradas([&](qint64 j, FilaLista& f) {
        const qint64 p = e.parejaDerecha[j];
        aplicarFila(f, p, p >= 0 ? idIzq[p] : 0, e.rojaDerecha[j]);
    });
}

}  // namespace trelvada::conciliacion
