#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace trelvada {

// An exact amount: a signed count of ten-thousandths held in 64 bits. Every sum, difference,
// tolerance test and comparison of money in the program uses this type, never double.
class Moneda {
  public:
    static constexpr std::int64_t kEscala = 10000;

    enum class Redondeo { MitadAlejada, MitadPar };

    constexpr Moneda() = default;

    static constexpr Moneda desdeDiezmilesimos(std::int64_t v) { return Moneda(v); }
    static constexpr Moneda desdeEntero(std::int64_t unidades) { return Moneda(unidades * kEscala); }
    // A stored REAL read back: rounded to four decimals, half away from zero.
    static Moneda desdeDouble(double v);
    // A value read from a result set (REAL, integer, numeric text or Null, which reads as 0).
    static Moneda desdeVariant(const QVariant& v);

    // Strict parse of a number text: optional sign, digits with optional group separators,
    // optional decimal part. Returns nothing when the text is not a number or overflows.
    static std::optional<Moneda> parsear(QStringView texto, QChar separadorDecimal, QChar separadorGrupos);
    // Lenient parse of a money text as lists and boxes show it, in any of the usual notations:
    // "1,234.50", "1.234,50", "1234.5", "-7", " 12 ". When both separators appear the last one is the
    // decimal one; a single separator that appears once is decimal when it is the locale's decimal
    // separator or when other than three digits follow it ("12.5"), else grouping ("1.234" in a
    // comma locale). An empty or
    // non-numeric text reads as 0.
    static Moneda desdeTexto(const QString& texto, const QLocale& locale = QLocale());
    // Same reading, but tells a text that is not a number apart.
    static std::optional<Moneda> leerTexto(const QString& texto, const QLocale& locale = QLocale());

    constexpr std::int64_t diezmilesimos() const { return valor_; }
    double aDouble() const { return static_cast<double>(valor_) / kEscala; }
    // The value bound into a statement (SQLite stores amounts as REAL).
    QVariant aVariant() const { return aDouble(); }

    Moneda redondeado(int decimales, Redondeo modo = Redondeo::MitadAlejada) const;
    Moneda abs() const { return Moneda(valor_ < 0 ? -valor_ : valor_); }
    bool esCero() const { return valor_ == 0; }
    bool esNegativo() const { return valor_ < 0; }

    // Plain decimal text with '.' and exactly `decimales` digits (rounded half away from zero),
    // no grouping: "1234.50", "-0.07".
    QString textoPlano(int decimales = 2) const;
    // Text with the locale's separators, optional grouping; rounding as asked.
    QString texto(int decimales, bool agrupar, const QLocale& locale = QLocale(),
                  Redondeo modo = Redondeo::MitadAlejada) const;

    constexpr Moneda operator-() const { return Moneda(-valor_); }
    constexpr Moneda operator+(Moneda o) const { return Moneda(valor_ + o.valor_); }
    constexpr Moneda operator-(Moneda o) const { return Moneda(valor_ - o.valor_); }
    constexpr Moneda operator*(std::int64_t n) const { return Moneda(valor_ * n); }
    Moneda& operator+=(Moneda o) {
        valor_ += o.valor_;
        return *this;
    }
    Moneda& operator-=(Moneda o) {
        valor_ -= o.valor_;
        return *this;
    }
    constexpr auto operator<=>(const Moneda&) const = default;

  private:
    constexpr explicit Moneda(std::int64_t v) : valor_(v) {}
    std::int64_t valor_ = 0;
};

}  // namespace trelvada
