#include "reconciliation/window/OrdenLista.h"

#include <algorithm>
#include <numeric>

#include "platform/Moneda.h"

namespace trelvada::conciliacion {

TipoOrden tipoOrden(const QString& tipo) {
    const QString t = tipo.trimmed().toUpper();
    if (t == QLatin1String("DATE")) return TipoOrden::Fecha;
    if (t == QLatin1String("NUMBER")) return TipoOrden::Numero;
    return TipoOrden::Texto;
}

namespace {
// Reads up to `maximo` digits at `i`; -1 when there is none.
int leerDigitos(const QString& t, qsizetype& i, int maximo) {
    int v = 0, n = 0;
    while (i < t.size() && n < maximo && t.at(i).isDigit()) {
        v = v * 10 + t.at(i).digitValue();
        ++i;
        ++n;
    }
    return n == 0 ? -1 : v;
}
bool separador(const QString& t, qsizetype& i, QChar c) {
    if (i < t.size() && t.at(i) == c) {
        ++i;
        return true;
    }
    return false;
}
}  // namespace

// Hand-written: a sort reads every cell of a column, and 100k rows must stay quick.
std::optional<QDateTime> leerFechaLista(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || !t.at(0).isDigit()) return std::nullopt;
    qsizetype i = 0;
    int anio, mes, dia;
    int primero = leerDigitos(t, i, 4);
    if (i == 4 && separador(t, i, QLatin1Char('-'))) {  // yyyy-mm-dd
        anio = primero;
        mes = leerDigitos(t, i, 2);
        if (!separador(t, i, QLatin1Char('-'))) return std::nullopt;
        dia = leerDigitos(t, i, 2);
    } else {  // d/m/yyyy or d/m/yy
        if (i > 2 || !separador(t, i, QLatin1Char('/'))) return std::nullopt;
        dia = primero;
        mes = leerDigitos(t, i, 2);
        if (!separador(t, i, QLatin1Char('/'))) return std::nullopt;
        const qsizetype desde = i;
        anio = leerDigitos(t, i, 4);
        if (i - desde == 2)
            anio += anio < 30 ? 2000 : 1900;  // two-digit years: 00-29 this century
        else if (i - desde != 4)
            return std::nullopt;
    }
    if (mes < 0 || dia < 0 || !QDate::isValid(anio, mes, dia)) return std::nullopt;
    int h = 0, mi = 0, se = 0;
    if (i < t.size()) {
        if (!separador(t, i, QLatin1Char(' ')) && !separador(t, i, QLatin1Char('T'))) return std::nullopt;
        h = leerDigitos(t, i, 2);
        if (!separador(t, i, QLatin1Char(':'))) return std::nullopt;
        mi = leerDigitos(t, i, 2);
        if (separador(t, i, QLatin1Char(':'))) se = leerDigitos(t, i, 2);
        if (i != t.size() || !QTime::isValid(h, mi, se)) return std::nullopt;
    }
    return QDateTime(QDate(anio, mes, dia), QTime(h, mi, se));
}

namespace {
struct Clave {
    bool valida = false;
    qint64 valor = 0;
};
}  // namespace

std::vector<qint64> ordenFilas(const std::vector<FilaLista>& filas, int columna, TipoOrden tipo,
                               bool descendente) {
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
            const int c =
                texto(static_cast<size_t>(a)).compare(texto(static_cast<size_t>(b)), Qt::CaseInsensitive);
            return descendente ? c > 0 : c < 0;
        });
        return orden;
    }

    // Each cell is read once into a typed key, then the keys are compared.
    std::vector<Clave> claves(n);
    for (size_t i = 0; i < n; ++i) {
        if (tipo == TipoOrden::Fecha) {
            if (auto dt = leerFechaLista(texto(i))) {
                const QDate d = dt->date();
                const QTime h = dt->time();
                claves[i] = {true, ((d.year() * 100LL + d.month()) * 100 + d.day()) * 1000000 +
                                       h.hour() * 10000 + h.minute() * 100 + h.second()};
            }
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
