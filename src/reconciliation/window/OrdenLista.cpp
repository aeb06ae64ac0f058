#include "reconciliation/window/OrdenLista.h"

#include "platform/Moneda.h"

#include <algorithm>
#include <numeric>

namespace trelvada::conciliacion {

TipoOrden tipoOrden(const QString& tipo) {
    const QString t = tipo.trimmed().toUpper();
    if (t == QLatin1String("DATE")) return TipoOrden::Fecha;
    if (t == QLatin1String("NUMBER")) return TipoOrden::Numero;
    return TipoOrden::Texto;
}

std::optional<QDateTime> leerFechaLista(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    static const char* const kFormatos[] = {"d/M/yyyy", "d/M/yyyy H:mm:ss", "d/M/yyyy H:mm", "d/M/yy",
                                            "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"};
    for (const char* f : kFormatos) {
        const QString formato = QString::fromLatin1(f);
        if (formato.contains(QLatin1Char(' ')) != t.contains(QLatin1Char(' '))) continue;
        QDateTime dt = QDateTime::fromString(t, formato);
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(t, formato);
            if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
        }
        if (dt.isValid()) {
            // Two-digit years read as the suite does: 00-29 this century, 30-99 the last one.
            if (QString::fromLatin1(f).endsWith(QLatin1String("/yy")) && dt.date().year() < 1930)
                dt = dt.addYears(100);
            return dt;
        }
    }
    return std::nullopt;
}

namespace {
struct Clave {
    bool valida = false;
    qint64 valor = 0;
};
}  // namespace

std::vector<qint64> ordenFilas(const std::vector<FilaLista>& filas, int columna, TipoOrden tipo, bool descendente) {
    const size_t n = filas.size();
    std::vector<qint64> orden(n);
    std::iota(orden.begin(), orden.end(), qint64{0});
    auto texto = [&](size_t i) -> const QString& {
        static const QString vacio;
        const auto& t = filas[i].textos;
        return columna >= 0 && columna < t.size() ? t.at(columna) : vacio;
    };

    if (tipo == TipoOrden::Texto) {
        std::stable_sort(orden.begin(), orden.end(), [&](qint64 a, qint64 b) {
            const int c = texto(static_cast<size_t>(a)).compare(texto(static_cast<size_t>(b)), Qt::CaseInsensitive);
            return descendente ? c > 0 : c < 0;
        });
        return orden;
    }

    // Each cell is read once into a typed key, then the keys are compared.
    std::vector<Clave> claves(n);
    for (size_t i = 0; i < n; ++i) {
        if (tipo == TipoOrden::Fecha) {
            if (auto dt = leerFechaLista(texto(i))) claves[i] = {true, dt->toSecsSinceEpoch()};
        } else if (auto m = Moneda::leerTexto(texto(i).trimmed())) {
            claves[i] = {true, m->diezmilesimos()};
        }
    }
    auto menor = [&](qint64 a, qint64 b) {
        const Clave& x = claves[static_cast<size_t>(a)];
        const Clave& y = claves[static_cast<size_t>(b)];
        if (x.valida != y.valida) return !x.valida;
        return x.valida && x.valor < y.valor;
    };
    std::stable_sort(orden.begin(), orden.end(),
                     [&](qint64 a, qint64 b) { return descendente ? menor(b, a) : menor(a, b); });
    return orden;
}

}  // namespace trelvada::conciliacion
