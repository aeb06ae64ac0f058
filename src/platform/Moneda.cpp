/*
 * Keeps money exact as 64-bit counts of ten-thousandths, working out sums and roundings in a
 * 128-bit integer that is tested against the range before it is narrowed back. Incoming text goes
 * from desdeTexto to leerTexto, which settles which separator is decimal, and on to parsear, which
 * reads the digits. Outgoing text goes through redondear and digitos, or through textoExactoAncho
 * when nothing is to be rounded. A value that cannot be held either comes back as nothing or is
 * thrown by fueraDeRango, which names it in the message.
 */
#include "platform/Moneda.h"

#include <cmath>

#include "platform/Error.h"
#include "platform/Mensajes.h"

namespace trelvada {

namespace {

using Ancho = __int128;

constexpr std::int64_t kMaximo = Moneda::kMaximo;

// Callers pass 4 minus a number of decimals between 0 and 4, so the result runs from 1 to 10000.
std::int64_t potencia10(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// Divides by `divisor` with the given rounding of the remainder, in a width no amount overflows.
Ancho dividirRedondeando(Ancho v, Ancho divisor, Moneda::Redondeo modo) {
    // Integer division truncates toward zero and the remainder takes the sign of `v`, so rounding
    // away from zero means adding `signo`. `divisor` must be positive.
    const Ancho cociente = v / divisor;
    const Ancho resto = v % divisor;
    if (resto == 0) return cociente;
    // Doubling the remainder compares it with half the divisor without leaving integers.
    const Ancho dobleResto = (resto < 0 ? -resto : resto) * 2;
    const int signo = v < 0 ? -1 : 1;
    if (dobleResto > divisor) return cociente + signo;
    if (dobleResto < divisor) return cociente;
    if (modo == Moneda::Redondeo::MitadAlejada) return cociente + signo;
    // An exact half goes to the even quotient: 1.2345 to three decimals is 12345 / 10, quotient
    // 1234 and remainder 5, which stays 1234, while MitadAlejada gives 1235.
    return (cociente % 2 == 0) ? cociente : cociente + signo;
}

// Ten-thousandths rounded to `usados` decimals, still in ten-thousandths.
Ancho redondear(std::int64_t valor, int usados, Moneda::Redondeo modo) {
    // With four decimals the divisor is 1 and the value comes back unchanged. Multiplying back can
    // pass 64 bits at the ends of the range, hence the wide result.
    const Ancho divisor = potencia10(4 - usados);
    return dividirRedondeando(valor, divisor, modo) * divisor;
}

// The range is symmetric: -2^63 is refused although 64 bits can hold it, so negation and abs()
// cannot overflow.
bool enRango(Ancho v) {
    return v <= kMaximo && v >= -kMaximo;
}

// The decimal digits of a magnitude that may pass 64 bits.
QString digitos(Ancho v) {
    // The loop below yields no digits for zero, so zero is answered here. `v` must not be
    // negative; callers strip the sign first.
    if (v == 0) return QStringLiteral("0");
    QString r;
    while (v > 0) {
        r.prepend(QChar(static_cast<char16_t>(u'0' + static_cast<int>(v % 10))));
        v /= 10;
    }
    return r;
}

// Being noreturn lets callers such as desdeDouble and operator+ end with this call and no return
// after it.
[[noreturn]] void fueraDeRango(const QString& valor) {
    throw ErrorTrelvada(errores::kDesborde, Moneda::mensajeFueraDeRango(valor), QStringLiteral("Moneda"));
}

// The exact decimal of ten-thousandths that may lie outside 64 bits ("-0.0001", "7").
QString textoExactoAncho(Ancho v) {
    const bool negativo = v < 0;
    const Ancho a = negativo ? -v : v;
    QString t = digitos(a / Moneda::kEscala);
    const int fraccion = static_cast<int>(a % Moneda::kEscala);
    if (fraccion != 0) {
        // Padding to four digits keeps the leading zeros of the fraction: 5 becomes "0005". The
        // fraction is not zero here, so stripping the trailing zeros stops at a digit.
        QString f = QStringLiteral("%1").arg(fraccion, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0'))) f.chop(1);
        t += QLatin1Char('.') + f;
    }
    return negativo ? QLatin1Char('-') + t : t;
}

}  // namespace

QString Moneda::mensajeFueraDeRango(const QString& valor) {
    return mensajes::importeFueraDeRango(valor);
}

Moneda Moneda::desdeDiezmilesimos(std::int64_t v) {
    // Only the lower end needs a test, because kMaximo is the largest value the parameter can
    // hold.
    if (v < -kMaximo) fueraDeRango(textoExactoAncho(v));
    return Moneda(v);
}

Moneda Moneda::desdeEntero(std::int64_t unidades) {
    // Widened before multiplying, since the product of a large count of units would overflow 64
    // bits.
    const Ancho v = static_cast<Ancho>(unidades) * kEscala;
    if (!enRango(v)) fueraDeRango(QString::number(unidades));
    return Moneda(static_cast<std::int64_t>(v));
}

std::optional<Moneda> Moneda::desdeDoubleVerificado(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double escalado = std::round(v * kEscala);
    // 2^63 as a double; every double below it in magnitude converts exactly.
    if (escalado >= 9223372036854775808.0 || escalado <= -9223372036854775808.0) return std::nullopt;
    // Both ends were refused above because 2^63 does not fit the integer, and converting a double
    // that does not fit is undefined.
    return Moneda(static_cast<std::int64_t>(escalado));
}

Moneda Moneda::desdeDouble(double v) {
    if (auto m = desdeDoubleVerificado(v)) return *m;
    fueraDeRango(QString::number(v, 'g', 17));
}

QVariant Moneda::aVariant() const {
    return QVariant::fromValue(*this);
}

bool Moneda::esVariante(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<Moneda>();
}

Moneda Moneda::desdeVariant(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return Moneda();
    if (esVariante(v)) return v.value<Moneda>();
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
            // An integer is already scaled: 15000 reads as 1.5, whereas the text "15000" in the
            // default case reads as fifteen thousand.
            return desdeDiezmilesimos(v.toLongLong());
        case QMetaType::ULongLong: {
            const qulonglong u = v.toULongLong();
            // Tested while still unsigned, because a larger value would turn negative in the
            // signed conversion.
            if (u > static_cast<qulonglong>(kMaximo)) fueraDeRango(textoExactoAncho(static_cast<Ancho>(u)));
            return Moneda(static_cast<std::int64_t>(u));
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return desdeDouble(v.toDouble());
        default: {
            const QString t = v.toString().trimmed();
            bool fuera = false;
            // The null group separator makes parsear refuse grouping, so "1,234" is not a number
            // here and reads as 0.
            if (auto m = parsear(t, QLatin1Char('.'), QChar(), &fuera)) return *m;
            if (fuera) fueraDeRango(t);
            return Moneda();
        }
    }
}

std::optional<Moneda> Moneda::parsear(QStringView texto, QChar separadorDecimal, QChar separadorGrupos,
                                      bool* fueraDeRango) {
    // Cleared first, so that after an empty result the flag alone tells an overflow from a text
    // that is not a number.
    if (fueraDeRango) *fueraDeRango = false;
    QStringView t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool negativo = false;
    if (t.front() == QLatin1Char('-') || t.front() == QLatin1Char('+')) {
        negativo = t.front() == QLatin1Char('-');
        t = t.mid(1).trimmed();
    }
    // The magnitude in ten-thousandths, checked against the range at every digit.
    std::int64_t entero = 0;  // whole units
    std::int64_t fraccion = 0;
    int digitosFraccion = 0;
    bool enFraccion = false;
    bool hayDigito = false;
    bool redondearArriba = false;
    bool desborde = false;
    for (QChar c : t) {
        if (c.isDigit()) {
            const int d = c.digitValue();
            hayDigito = true;
            if (!enFraccion) {
                // Tests whether entero * 10 + d would pass 922337203685477 before computing it.
                // With entero at 92233720368547, a 7 still fits and an 8 does not.
                if (entero > (kMaximo / kEscala - d) / 10) desborde = true;
                // After an overflow the scan goes on without accumulating, so a stray character
                // later in the text still makes it "not a number" instead of "out of range".
                if (!desborde) entero = entero * 10 + d;
            } else if (digitosFraccion < 4) {
                fraccion = fraccion * 10 + d;
                ++digitosFraccion;
            } else if (digitosFraccion == 4) {
                // Only the fifth decimal decides the rounding; later ones are checked as digits
                // and otherwise ignored. "0.00005" gives 1 ten-thousandth, "0.000049" gives 0.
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
    // Scales a short fraction to ten-thousandths: the 5 of "12.5" becomes 5000.
    for (int i = std::min(digitosFraccion, 4); i < 4; ++i) fraccion *= 10;
    // The carry from rounding is added to the whole number, so 1.99995 becomes 20000, that is
    // 2.0000. The sum can pass kMaximo through its decimals alone, hence the wide type and the
    // test below.
    const Ancho v = static_cast<Ancho>(entero) * kEscala + fraccion + (redondearArriba ? 1 : 0);
    if (desborde || v > kMaximo) {
        if (fueraDeRango) *fueraDeRango = true;
        return std::nullopt;
    }
    const auto r = static_cast<std::int64_t>(v);
    return Moneda(negativo ? -r : r);
}

std::optional<Moneda> Moneda::leerTexto(const QString& texto, const QLocale& locale, bool* fueraDeRango) {
    if (fueraDeRango) *fueraDeRango = false;
    QString t = texto.trimmed();
    // Spaces, no-break spaces (U+00A0) and narrow no-break spaces (U+202F) can serve as group
    // separators, and parsear would refuse them inside the number.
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
        // A separator that appears more than once can only be grouping, so the other one becomes
        // decimal: "1.234.567" is read as 1234567 in any locale.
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
    return parsear(t, decimal, grupo, fueraDeRango);
}

Moneda Moneda::desdeTexto(const QString& texto, const QLocale& locale) {
    return leerTexto(texto, locale).value_or(Moneda());
}

std::optional<Moneda> Moneda::mas(Moneda o) const {
    const Ancho v = static_cast<Ancho>(valor_) + o.valor_;
    if (!enRango(v)) return std::nullopt;
    return Moneda(static_cast<std::int64_t>(v));
}

std::optional<Moneda> Moneda::menos(Moneda o) const {
    const Ancho v = static_cast<Ancho>(valor_) - o.valor_;
    if (!enRango(v)) return std::nullopt;
    return Moneda(static_cast<std::int64_t>(v));
}

Moneda Moneda::operator+(Moneda o) const {
    if (auto r = mas(o)) return *r;
    // The sum is worked out again in the wide type so that the message shows the true total, not a
    // wrapped one.
    fueraDeRango(textoExactoAncho(static_cast<Ancho>(valor_) + o.valor_));
}

Moneda Moneda::operator-(Moneda o) const {
    if (auto r = menos(o)) return *r;
    fueraDeRango(textoExactoAncho(static_cast<Ancho>(valor_) - o.valor_));
}

Moneda Moneda::redondeado(int decimales, Redondeo modo) const {
    // Four decimals are all the type holds, so there is nothing to round.
    if (decimales >= 4) return *this;
    if (decimales < 0) decimales = 0;
    const Ancho r = redondear(valor_, decimales, modo);
    if (!enRango(r)) fueraDeRango(textoExactoAncho(r));
    return Moneda(static_cast<std::int64_t>(r));
}

QString Moneda::textoPlano(int decimales) const {
    return texto(decimales, false, QLocale::c());
}

QString Moneda::textoExacto() const {
    return textoExactoAncho(valor_);
}

QString Moneda::texto(int decimales, bool agrupar, const QLocale& locale, Redondeo modo) const {
    if (decimales < 0) decimales = 0;
    const int usados = std::min(decimales, 4);
    const Ancho r = redondear(valor_, usados, modo);
    const Ancho absoluto = r < 0 ? -r : r;
    const Ancho entero = absoluto / kEscala;
    // Drops the zeros that rounding left: -1.2345 at two decimals is rounded to -12300, and 2300 /
    // 100 leaves 23, giving "-1.23".
    const auto fraccion = static_cast<qint64>((absoluto % kEscala) / potencia10(4 - usados));

    QString cifras = digitos(entero);
    if (agrupar) {
        const QString grupo = locale.groupSeparator();
        // Works from the right, so each insertion leaves the positions still to come unchanged:
        // "1234567" is split at 4 and then at 1.
        for (qsizetype i = cifras.size() - 3; i > 0; i -= 3) cifras.insert(i, grupo);
    }
    // The sign is that of the rounded value, so -0.0004 at two decimals prints "0.00" without a
    // minus.
    QString s = r < 0 ? QStringLiteral("-") : QString();
    s += cifras;
    if (decimales > 0) {
        s += locale.decimalPoint();
        s += QStringLiteral("%1").arg(fraccion, usados, 10, QLatin1Char('0'));
        // Decimals asked for beyond the fourth are filled with zeros.
        s += QString(decimales - usados, QLatin1Char('0'));
    }
    return s;
}

}  // namespace trelvada
