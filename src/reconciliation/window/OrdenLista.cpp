#include "reconciliation/window/OrdenLista.h"

#include <algorithm>
#include <numeric>

namespace trelvada::conciliacion {

TipoOrden tipoOrden(const QString& tipo) {
    const QString t = tipo.trimmed().toUpper();
    if (t == QLatin1String("DATE")) return TipoOrden::Fecha;
    if (t == QLatin1String("NUMBER")) return TipoOrden::Numero;
    return TipoOrden::Texto;
}

namespace {

struct Clave {
    bool valida = false;
    qint64 valor = 0;
};

Clave claveNumero(const std::optional<qint64>& v) {
    return v ? Clave{true, *v} : Clave{};
}

// A typed key of one cell for a date or number sort.
Clave claveDe(const FilaLista& f, CampoFila campo, TipoOrden tipo) {
    if (tipo == TipoOrden::Fecha) {
        switch (campo) {
            case CampoFila::Fecha:
                return f.fecha.isValid() ? Clave{true, f.fecha.toJulianDay()} : Clave{};
            case CampoFila::Vencimiento:
                return f.vencimiento.isValid() ? Clave{true, f.vencimiento.toJulianDay()} : Clave{};
            default:
                return {};
        }
    }
    switch (campo) {
        case CampoFila::Importe:
            return f.importe ? Clave{true, f.importe->diezmilesimos()} : Clave{};
        case CampoFila::Id:
            return f.id != 0 ? Clave{true, f.id} : Clave{};
        case CampoFila::Secuencia:
            return claveNumero(f.clave.secuencia());
        case CampoFila::MesOperativo:
            return claveNumero(f.clave.mesOperativo());
        case CampoFila::NroAsiento:
            return claveNumero(f.clave.numeroAsiento());
        case CampoFila::Periodo:
            return claveNumero(f.clave.periodo());
        default:
            return {};
    }
}

// The first column's text is blanks and the group number: its order is that of the number's
// digits compared as text ("2" after "106", "9" after "89"). The number, padded with zeros to
// ten digits and followed by its length, gives an integer in the same order; no group is first.
qint64 claveGrupo(int grupo) {
    if (grupo <= 0) return -1;
    int digitos = 1;
    for (int resto = grupo / 10; resto > 0; resto /= 10) ++digitos;
    qint64 relleno = grupo;
    for (int i = digitos; i < 10; ++i) relleno *= 10;
    return relleno * 16 + digitos;
}

}  // namespace

std::vector<qint64> ordenFilas(const ListaConciliacion& lista, int columna, TipoOrden tipo,
                               bool descendente) {
    const auto& filas = lista.mostradas();
    const size_t n = filas.size();
    std::vector<qint64> orden(n);
    std::iota(orden.begin(), orden.end(), qint64{0});
    const CampoFila campo = campoDeColumna(lista.lado(), columna);

    std::vector<Clave> claves(n);
    if (campo == CampoFila::Orden) {
        for (size_t i = 0; i < n; ++i) claves[i] = {true, claveGrupo(filas[i].grupo)};
    } else if (tipo == TipoOrden::Texto) {
        // Each cell's shown text once, then compared without regard to case.
        std::vector<QString> textos(n);
        for (size_t i = 0; i < n; ++i) textos[i] = lista.texto(filas[i], columna);
        std::stable_sort(orden.begin(), orden.end(), [&](qint64 a, qint64 b) {
            const int c =
                textos[static_cast<size_t>(a)].compare(textos[static_cast<size_t>(b)], Qt::CaseInsensitive);
            return descendente ? c > 0 : c < 0;
        });
        return orden;
    } else {
        for (size_t i = 0; i < n; ++i) claves[i] = claveDe(filas[i], campo, tipo);
    }
    auto menor = [&](qint64 a, qint64 b) {
        const Clave& x = claves[static_cast<size_t>(a)];
        const Clave& y = claves[static_cast<size_t>(b)];
        if (x.valida != y.valida) return !x.valida;
        return x.valida && x.valor < y.valor;
    };
    const auto antes = [&](qint64 a, qint64 b) { return descendente ? menor(b, a) : menor(a, b); };
    // Rows already in order (the common case after a change of a few rows) need no sort.
    if (!std::is_sorted(orden.begin(), orden.end(), antes))
        std::stable_sort(orden.begin(), orden.end(), antes);
    return orden;
}

}  // namespace trelvada::conciliacion
