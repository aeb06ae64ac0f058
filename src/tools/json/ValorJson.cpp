#include "tools/json/ValorJson.h"

#include <algorithm>
#include <array>

#include "tools/ErrorEjecucion.h"

namespace trelvada::herramientas::json {

namespace {

using U128 = unsigned __int128;

constexpr U128 kMaximo96 = (U128(1) << 96) - 1;
constexpr int kEscalaMaxima = 28;
constexpr int kDigitosMaximos = 29;  // 2^96 - 1 has 29 digits
// Digits kept from a long number: enough to round to 29 digits; the rest only says whether it
// holds anything but zeros.
constexpr int kDigitosGuardados = 40;
// The exponent saturates here: far beyond any representable power, without overflowing.
constexpr qint64 kExponenteTope = 1'000'000'000'000;

const QString kOrigen = QStringLiteral("JSON");

[[noreturn]] void tipoIncorrecto() {
    ErrorEjecucion(ejecucion::kTipoIncorrecto, kOrigen);
}

bool esDigito(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

struct Digitos {
    std::array<char, kDigitosGuardados> d{};
    int guardados = 0;
    bool restoNoCero = false;  // a non-zero digit beyond the kept ones
    void agregar(char c) {
        if (guardados < kDigitosGuardados)
            d[static_cast<size_t>(guardados++)] = c;
        else if (c != 0)
            restoNoCero = true;
    }
};

// The first `cuantos` digits as an integer, rounded half to even on the digits after them.
U128 redondear(const Digitos& g, int cuantos) {
    if (cuantos < 0) return 0;
    U128 m = 0;
    for (int i = 0; i < cuantos && i < g.guardados; ++i) m = m * 10 + static_cast<unsigned>(g.d[size_t(i)]);
    for (int i = g.guardados; i < cuantos; ++i) m *= 10;
    if (cuantos >= g.guardados) return m;
    const int primero = g.d[size_t(cuantos)];
    bool resto = g.restoNoCero;
    for (int i = cuantos + 1; i < g.guardados && !resto; ++i) resto = g.d[size_t(i)] != 0;
    if (primero > 5 || (primero == 5 && (resto || (m & 1)))) ++m;
    return m;
}

}  // namespace

Decimal Decimal::desdeTexto(QStringView t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool negativo = false;
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        negativo = t[i++] == QLatin1Char('-');

    // Significant digits (leading zeros dropped) and P, the count of digits before the point,
    // so that the value is 0.D x 10^P.
    Digitos g;
    qint64 p = 0;
    bool hayDigito = false;
    bool punto = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.')) {
            if (punto) tipoIncorrecto();
            punto = true;
            continue;
        }
        if (!esDigito(c)) break;
        hayDigito = true;
        const char d = static_cast<char>(c.unicode() - '0');
        if (g.guardados == 0 && d == 0) {
            if (punto) --p;  // a leading zero of the fraction
            continue;
        }
        g.agregar(d);
        if (!punto) ++p;
    }
    if (!hayDigito) tipoIncorrecto();

    if (i < n) {
        if (t[i] != QLatin1Char('e') && t[i] != QLatin1Char('E')) tipoIncorrecto();
        ++i;
        bool expNegativo = false;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            expNegativo = t[i++] == QLatin1Char('-');
        if (i >= n) tipoIncorrecto();
        qint64 e = 0;
        for (; i < n; ++i) {
            if (!esDigito(t[i])) tipoIncorrecto();
            e = std::min(e * 10 + (t[i].unicode() - '0'), kExponenteTope);
        }
        p += expNegativo ? -e : e;
    }

    Decimal r;
    if (g.guardados == 0) return r;  // zero, whatever its exponent
    if (p > kDigitosMaximos) ErrorEjecucion(ejecucion::kDesbordamiento, kOrigen);

    // Trailing zeros say nothing (unless digits beyond the kept ones follow them).
    if (!g.restoNoCero)
        while (g.guardados > 0 && g.d[size_t(g.guardados - 1)] == 0) --g.guardados;
    const qint64 fraccion = g.restoNoCero ? kExponenteTope : g.guardados - p;

    qint64 escala = std::clamp<qint64>(fraccion, 0, kEscalaMaxima);
    // Digits to keep: the integer part and the scale, at most what 96 bits can hold.
    qint64 cuantos = p + escala;
    if (cuantos > kDigitosMaximos) {
        escala -= cuantos - kDigitosMaximos;
        cuantos = kDigitosMaximos;
    }
    U128 m = redondear(g, static_cast<int>(cuantos));
    while (m > kMaximo96) {
        if (escala == 0) ErrorEjecucion(ejecucion::kDesbordamiento, kOrigen);
        --escala;
        m = redondear(g, static_cast<int>(--cuantos));
    }
    while (escala > 0 && m % 10 == 0 && m != 0) {
        m /= 10;
        --escala;
    }
    if (m == 0) return r;
    r.bajo_ = static_cast<quint64>(m);
    r.alto_ = static_cast<quint32>(m >> 64);
    r.escala_ = static_cast<quint8>(escala);
    r.negativo_ = negativo;
    return r;
}

QString Decimal::texto(QChar punto) const {
    std::array<char16_t, 40> cifras{};
    int n = 0;
    U128 m = mantisa();
    do {
        cifras[size_t(n++)] = static_cast<char16_t>(u'0' + static_cast<int>(m % 10));
        m /= 10;
    } while (m != 0);
    while (n <= escala_) cifras[size_t(n++)] = u'0';
    QString r;
    r.reserve(n + 2);
    if (negativo_) r += QLatin1Char('-');
    for (int i = n - 1; i >= 0; --i) {
        r += QChar(cifras[size_t(i)]);
        if (i == escala_ && i > 0) r += punto;
    }
    return r;
}

Diccionario::Diccionario(std::vector<Miembro> miembros) : miembros_(std::move(miembros)) {
    if (cantidad() > kPequeno) indexar();
}

void Diccionario::indexar() {
    indices_.reserve(2 * cantidad());
    for (qsizetype j = 0; j < cantidad(); ++j) indices_.insert(miembros_[size_t(j)].first, j);
}

qsizetype Diccionario::indice(const QString& clave) const {
    if (!indices_.isEmpty()) return indices_.value(clave, -1);
    for (size_t j = 0; j < miembros_.size(); ++j)
        if (miembros_[j].first == clave) return static_cast<qsizetype>(j);
    return -1;
}

const Valor& Diccionario::valor(const QString& clave) const {
    static const Valor vacio;
    const qsizetype i = indice(clave);
    return i < 0 ? vacio : miembros_[size_t(i)].second;
}

}  // namespace trelvada::herramientas::json
