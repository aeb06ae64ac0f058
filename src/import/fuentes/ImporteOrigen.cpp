/*
 * Converts amounts from outside sources into Moneda, counted in ten-thousandths. Text is examined
 * by LeerMarcas to settle its decimal mark and then read by ImporteConNotacion; floating values go
 * through their decimal digits and are rounded with integers; whole numbers are checked against
 * the range before scaling. A failure returns nothing and, when the caller passed problema, leaves
 * the reason there.
 */
#include "import/fuentes/ImporteOrigen.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "import/fuentes/Mensajes.h"
#include "import/fuentes/NotacionImporte.h"

namespace trelvada::importacion {

namespace {

constexpr std::int64_t kMaximo = std::numeric_limits<std::int64_t>::max();

// Ten-thousandths of a decimal given as its digits and the power of ten of the last one, rounded
// half away from zero. Nothing when the magnitude passes the money range.
std::optional<std::int64_t> diezmilesimos(std::string_view digitos, int exponente) {
    // For 12.34 the digits are 1234 and the exponent is -2, so the shift is 2 and the result
    // 123400.
    const int desplazamiento = exponente + 4;  // the last digit's power of ten in ten-thousandths
    std::uint64_t v = 0;
    const auto largo = static_cast<int>(digitos.size());
    // Digits that fall below the fourth decimal only decide the rounding.
    const int usados = desplazamiento >= 0 ? largo : largo + desplazamiento;
    for (int i = 0; i < usados; ++i) {
        const unsigned d = static_cast<unsigned>(digitos[static_cast<size_t>(i)] - '0');
        // Tested before multiplying, because afterwards the value would already have passed the
        // range.
        if (v > (static_cast<std::uint64_t>(kMaximo) - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    for (int i = 0; i < desplazamiento; ++i) {
        if (v > static_cast<std::uint64_t>(kMaximo) / 10) return std::nullopt;
        v *= 10;
    }
    // The first dropped digit is enough to decide, since an exact half also goes up. The digits
    // hold no sign, so this rounds the magnitude.
    if (usados < largo && usados >= 0 && digitos[static_cast<size_t>(usados)] >= '5') {
        if (v == static_cast<std::uint64_t>(kMaximo)) return std::nullopt;
        ++v;
    }
    return static_cast<std::int64_t>(v);
}

// Works on the decimal digits instead of multiplying the binary value, whose tiny error could tip
// a half the wrong way. 1.00005 gives the digits 100005 and rounds to 10001 ten-thousandths,
// whichever side of it the stored double lies on.
std::optional<Moneda> desdeDouble(double x, QString* problema) {
    if (!std::isfinite(x)) {
        if (problema) *problema = mensajes::importeFueraDeRango(TextoDeDouble(x));
        return std::nullopt;
    }
    // The shortest digits that read back as x, in the form d.ddde+XX.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    const std::string_view texto(buf, static_cast<size_t>(r.ptr - buf));
    const bool negativo = texto.front() == '-';
    const size_t e = texto.find('e');
    std::string digitos;
    for (char c : texto.substr(negativo ? 1 : 0, e - (negativo ? 1 : 0)))
        if (c != '.') digitos += c;
    int exponente = 0;
    // from_chars does not accept a leading plus sign, so it is stepped over.
    std::from_chars(texto.data() + e + 1 + (texto[e + 1] == '+' ? 1 : 0), texto.data() + texto.size(),
                    exponente);
    // The exponent of the scientific form belongs to the first digit, and the last digit's is
    // wanted: 1.234e+01 has four digits, so 1 - 4 + 1 gives -2.
    const auto v = diezmilesimos(digitos, exponente - static_cast<int>(digitos.size()) + 1);
    if (!v) {
        if (problema) *problema = mensajes::importeFueraDeRango(TextoDeDouble(x));
        return std::nullopt;
    }
    // The sign returns after rounding, so -0.00005 becomes -1 ten-thousandth just as 0.00005
    // becomes 1.
    return Moneda::desdeDiezmilesimos(negativo ? -*v : *v);
}

}  // namespace

std::optional<Moneda> ImporteDeTexto(QStringView texto, QString* problema) {
    const QStringView t = texto.trimmed();
    const auto ilegible = [&](const QString& por) -> std::optional<Moneda> {
        if (problema) *problema = mensajes::importeIlegible(t.toString(), por);
        return std::nullopt;
    };
    const MarcasImporte marcas = LeerMarcas(t);
    if (marcas.lectura == MarcasImporte::Lectura::MasDeCuatroDecimales)
        return ilegible(mensajes::kConMasDeCuatroDecimales);
    if (!marcas.legible()) return ilegible(QString());
    // Alone, a doubtful mark groups thousands: money is written with two decimals.
    bool fuera = false;
    // fuera tells an amount that is too large from one that cannot be read, so each gets its own
    // message.
    const auto m = ImporteConNotacion(t, marcas.decimal, &fuera);
    if (!m) {
        if (fuera) {
            if (problema) *problema = mensajes::importeFueraDeRango(t.toString());
            return std::nullopt;
        }
        return ilegible(QString());
    }
    return m;
}

QString TextoDeDouble(double v) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-Infinito") : QStringLiteral("Infinito");
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, r.ptr - buf);
}

// Goes by the stored type alone: a text such as "12" is not a number here.
bool EsNumero(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return false;
    switch (valor.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

std::optional<Moneda> ImporteDeNumero(const QVariant& valor, QString* problema) {
    switch (valor.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            // A float widened to double carries extra digits, which the rounding removes: 0.1f
            // reads as 0.10000000149011612 and gives 0.1000.
            return desdeDouble(valor.toDouble(), problema);
        case QMetaType::ULongLong: {
            const qulonglong u = valor.toULongLong();
            // Compared while still unsigned, since a value above the signed maximum would turn
            // negative if converted first.
            if (u <= static_cast<qulonglong>(kMaximo / Moneda::kEscala))
                return Moneda::desdeEntero(static_cast<std::int64_t>(u));
            if (problema) *problema = mensajes::importeFueraDeRango(QString::number(u));
            return std::nullopt;
        }
        // toLongLong gives 0 for a value it cannot convert, so EsNumero has to be asked beforehand
        // to tell that from a real zero.
        default: {
            const qlonglong n = valor.toLongLong();
            if (n <= kMaximo / Moneda::kEscala && n >= -(kMaximo / Moneda::kEscala))
                return Moneda::desdeEntero(n);
            if (problema) *problema = mensajes::importeFueraDeRango(QString::number(n));
            return std::nullopt;
        }
    }
}

}  // namespace trelvada::importacion
