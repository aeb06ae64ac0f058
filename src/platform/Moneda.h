#pragma once

#include <QLocale>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>

namespace trelvada {

// An exact amount: a signed count of ten-thousandths held in 64 bits. Every sum, difference,
// tolerance test and comparison of money in the program uses this type, never double.
//
// The money range is the suite server's: ±922,337,203,685,477.5807, that is ±(2^63 - 1)
// ten-thousandths. No Moneda ever holds a value outside it: readers refuse such a text or number,
// and sums and differences that would leave it raise ErrorTrelvada (the checked forms `mas` and
// `menos` give nothing instead), so a total never wraps.
class Moneda {
  public:
    static constexpr std::int64_t kEscala = 10000;
    static constexpr std::int64_t kMaximo = std::numeric_limits<std::int64_t>::max();

    enum class Redondeo { MitadAlejada, MitadPar };

    constexpr Moneda() = default;

    // Raises ErrorTrelvada for a value outside the money range (only -2^63 is).
    static Moneda desdeDiezmilesimos(std::int64_t v);
    // Raises ErrorTrelvada when the units pass the money range.
    static Moneda desdeEntero(std::int64_t unidades);
    // A double rounded to four decimals, half away from zero; nothing when it is not finite or
    // lies outside the money range.
    static std::optional<Moneda> desdeDoubleVerificado(double v);
    // The same; a value that cannot be held raises ErrorTrelvada naming it.
    static Moneda desdeDouble(double v);
    // A value read from our own database (or bound by aVariant): the Moneda itself; an integer
    // is a count of ten-thousandths (how the embedded schema stores amounts); a text is an exact
    // decimal with "." (how SQL Server's money and decimal columns arrive); a double is rounded to
    // four decimals. Null and a text that is not a number read as 0; a number outside the money
    // range raises ErrorTrelvada naming it.
    static Moneda desdeVariant(const QVariant& v);

    // Strict parse of a number text: optional sign, digits with optional group separators,
    // optional decimal part; digits past the fourth decimal only round (half away from zero).
    // Returns nothing when the text is not a number or, with `fueraDeRango` set, when it lies
    // outside the money range (overflow is checked at every digit, the decimals included).
    static std::optional<Moneda> parsear(QStringView texto, QChar separadorDecimal, QChar separadorGrupos,
                                         bool* fueraDeRango = nullptr);
    // Lenient parse of a money text as lists and boxes show it, in any of the usual notations:
    // "1,234.50", "1.234,50", "1234.5", "-7", " 12 ". When both separators appear the last one is the
    // decimal one; a single separator that appears once is decimal when it is the locale's decimal
    // separator or when other than three digits follow it ("12.5"), else grouping ("1.234" in a
    // comma locale). An empty or non-numeric text, and one outside the money range, read as 0.
    static Moneda desdeTexto(const QString& texto, const QLocale& locale = QLocale());
    // Same reading, but tells a text that is not a number (or does not fit: `fueraDeRango`) apart.
    static std::optional<Moneda> leerTexto(const QString& texto, const QLocale& locale = QLocale(),
                                           bool* fueraDeRango = nullptr);

    constexpr std::int64_t diezmilesimos() const { return valor_; }
    double aDouble() const { return static_cast<double>(valor_) / kEscala; }
    // The value bound into a statement: a typed variant that the data layer turns into the
    // connected engine's exact form (ten-thousandths as an integer on the embedded schema, an
    // exact decimal text on SQL Server).
    QVariant aVariant() const;
    // The variant holds a Moneda (as aVariant makes it).
    static bool esVariante(const QVariant& v);

    // Checked arithmetic: nothing when the result leaves the money range.
    std::optional<Moneda> mas(Moneda o) const;
    std::optional<Moneda> menos(Moneda o) const;

    // Rounded to `decimales` (0 to 4). Raises ErrorTrelvada when the rounding leaves the range
    // (only the range's ends rounded up to a whole number can).
    Moneda redondeado(int decimales, Redondeo modo = Redondeo::MitadAlejada) const;
    constexpr Moneda abs() const { return Moneda(valor_ < 0 ? -valor_ : valor_); }
    constexpr bool esCero() const { return valor_ == 0; }
    constexpr bool esNegativo() const { return valor_ < 0; }

    // Plain decimal text with '.' and exactly `decimales` digits (rounded half away from zero),
    // no grouping: "1234.50", "-0.07".
    QString textoPlano(int decimales = 2) const;
    // The exact value as a plain decimal with '.', without trailing zeros: "1234.5", "-0.0001", "7".
    QString textoExacto() const;
    // Text with the locale's separators, optional grouping; rounding as asked. Never fails: the
    // rounded value may lie just past the range (922,337,203,685,478 shown with no decimals).
    QString texto(int decimales, bool agrupar, const QLocale& locale = QLocale(),
                  Redondeo modo = Redondeo::MitadAlejada) const;

    // Within the range the negation always is.
    constexpr Moneda operator-() const { return Moneda(-valor_); }
    // Sums and differences raise ErrorTrelvada when they leave the money range.
    Moneda operator+(Moneda o) const;
    Moneda operator-(Moneda o) const;
    Moneda& operator+=(Moneda o) { return *this = *this + o; }
    Moneda& operator-=(Moneda o) { return *this = *this - o; }
    constexpr auto operator<=>(const Moneda&) const = default;

    // The message of a value outside the money range, naming it.
    static QString mensajeFueraDeRango(const QString& valor);

  private:
    constexpr explicit Moneda(std::int64_t v) : valor_(v) {}
    std::int64_t valor_ = 0;
};

}  // namespace trelvada

Q_DECLARE_METATYPE(trelvada::Moneda)
