#include "platform/Moneda.h"

#include <cmath>
#include <limits>

namespace trelvada {

namespace {

constexpr std::int64_t kMaximo = std::numeric_limits<std::int64_t>::max();

std::int64_t potencia10(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// Divides by 10^digitos with the given rounding of the remainder.
std::int64_t dividirRedondeando(std::int64_t v, std::int64_t divisor, Moneda::Redondeo modo) {
    std::int64_t cociente = v / divisor;
    std::int64_t resto = v % divisor;
    if (resto == 0) return cociente;
    const std::int64_t dobleResto = (resto < 0 ? -resto : resto) * 2;
    const int signo = v < 0 ? -1 : 1;
    if (dobleResto > divisor) return cociente + signo;
    if (dobleResto < divisor) return cociente;
    if (modo == Moneda::Redondeo::MitadAlejada) return cociente + signo;
    return (cociente % 2 == 0) ? cociente : cociente + signo;
}

}  // namespace

Moneda Moneda::desdeDouble(double v) {
    if (!std::isfinite(v)) return Moneda();
    const double escalado = std::round(v * kEscala);
    if (escalado >= 9.2e18 || escalado <= -9.2e18) return Moneda();
    return Moneda(static_cast<std::int64_t>(escalado));
}

Moneda Moneda::desdeVariant(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return Moneda();
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return Moneda::desdeEntero(v.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return desdeDouble(v.toDouble());
        default: {
            const QString t = v.toString().trimmed();
            if (auto m = parsear(t, QLatin1Char('.'), QChar())) return *m;
            return desdeDouble(t.toDouble());
        }
    }
}

std::optional<Moneda> Moneda::parsear(QStringView texto, QChar separadorDecimal, QChar separadorGrupos) {
    QStringView t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool negativo = false;
    if (t.front() == QLatin1Char('-') || t.front() == QLatin1Char('+')) {
        negativo = t.front() == QLatin1Char('-');
        t = t.mid(1).trimmed();
    }
    std::int64_t entero = 0;
    std::int64_t fraccion = 0;
    int digitosFraccion = 0;
    bool enFraccion = false;
    bool hayDigito = false;
    bool redondearArriba = false;
    for (QChar c : t) {
        if (c.isDigit()) {
            const int d = c.digitValue();
            hayDigito = true;
            if (!enFraccion) {
                if (entero > (kMaximo / kEscala - d) / 10) return std::nullopt;
                entero = entero * 10 + d;
            } else if (digitosFraccion < 4) {
                fraccion = fraccion * 10 + d;
                ++digitosFraccion;
            } else if (digitosFraccion == 4) {
                redondearArriba = d >= 5;
                ++digitosFraccion;
            }
        } else if (c == separadorDecimal && !enFraccion) {
            enFraccion = true;
        } else if (!separadorGrupos.isNull() && c == separadorGrupos && !enFraccion) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    if (!hayDigito) return std::nullopt;
    for (int i = std::min(digitosFraccion, 4); i < 4; ++i) fraccion *= 10;
    std::int64_t v = entero * kEscala + fraccion + (redondearArriba ? 1 : 0);
    return Moneda(negativo ? -v : v);
}

std::optional<Moneda> Moneda::leerTexto(const QString& texto, const QLocale& locale) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    if (t.isEmpty()) return std::nullopt;
    const int punto = t.count(QLatin1Char('.'));
    const int coma = t.count(QLatin1Char(','));
    QChar decimal = locale.decimalPoint().isEmpty() ? QLatin1Char('.') : locale.decimalPoint().front();
    if (punto > 0 && coma > 0) {
        decimal = t.lastIndexOf(QLatin1Char('.')) > t.lastIndexOf(QLatin1Char(',')) ? QLatin1Char('.')
                                                                                    : QLatin1Char(',');
    } else if (punto > 1) {
        decimal = QLatin1Char(',');
    } else if (coma > 1) {
        decimal = QLatin1Char('.');
    } else if (punto + coma == 1) {
        // One separator: the locale's decimal one is decimal; the other is grouping only when
        // exactly three digits follow it ("1.234" in a comma locale), else decimal ("12.5").
        const QChar unico = punto ? QLatin1Char('.') : QLatin1Char(',');
        if (unico != decimal) {
            const qsizetype despues = t.size() - 1 - t.indexOf(unico);
            if (despues != 3) decimal = unico;
        }
    }
    const QChar grupo = decimal == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
    return parsear(t, decimal, grupo);
}

Moneda Moneda::desdeTexto(const QString& texto, const QLocale& locale) {
    return leerTexto(texto, locale).value_or(Moneda());
}

Moneda Moneda::redondeado(int decimales, Redondeo modo) const {
    if (decimales >= 4) return *this;
    if (decimales < 0) decimales = 0;
    const std::int64_t divisor = potencia10(4 - decimales);
    return Moneda(dividirRedondeando(valor_, divisor, modo) * divisor);
}

QString Moneda::textoPlano(int decimales) const {
    return texto(decimales, false, QLocale::c());
}

QString Moneda::texto(int decimales, bool agrupar, const QLocale& locale, Redondeo modo) const {
    if (decimales < 0) decimales = 0;
    const int usados = std::min(decimales, 4);
    const std::int64_t r = redondeado(usados, modo).valor_;
    const std::uint64_t absoluto =
        r < 0 ? static_cast<std::uint64_t>(-(r + 1)) + 1 : static_cast<std::uint64_t>(r);
    const std::uint64_t entero = absoluto / kEscala;
    const std::uint64_t fraccion = (absoluto % kEscala) / static_cast<std::uint64_t>(potencia10(4 - usados));

    QString digitos = QString::number(entero);
    if (agrupar) {
        const QString grupo = locale.groupSeparator();
        for (int i = digitos.size() - 3; i > 0; i -= 3) digitos.insert(i, grupo);
    }
    QString s = r < 0 ? QStringLiteral("-") : QString();
    s += digitos;
    if (decimales > 0) {
        s += locale.decimalPoint();
        s += QStringLiteral("%1").arg(fraccion, usados, 10, QLatin1Char('0'));
        s += QString(decimales - usados, QLatin1Char('0'));
    }
    return s;
}

}  // namespace trelvada
