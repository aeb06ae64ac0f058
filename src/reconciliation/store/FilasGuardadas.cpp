/*
 * Turns raw database values into the ledger-line key, then compares and hashes such keys. Values
 * go through numero one by one, which accepts whole numbers and yields nothing for the rest.
 * Equality and hash share tipoRegComparable, so two keys that compare equal also hash equal; a
 * change to one must be made in the other.
 */
#include "reconciliation/store/FilasGuardadas.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace trelvada::conciliacion {

std::optional<qint64> ClaveLinea::numero(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return std::nullopt;
    switch (valor.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
            return valor.toLongLong();
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = valor.toDouble();
            // The bound lies just under 2^63 (about 9.223e18), so the cast below cannot overflow.
            // 12.0 gives 12; 12.5, NaN and infinities give nothing.
            if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) >= 9.2e18) return std::nullopt;
            return static_cast<qint64>(d);
        }
        default: {
            bool ok = false;
            // Types without a case above go through their text: " 12 " gives 12 here, while "12.0"
            // fails and is tried as a double next. Empty text fails both and gives nothing.
            const qint64 n = valor.toString().trimmed().toLongLong(&ok);
            if (ok) return n;
            // A whole number stored with decimals ("12.0").
            const double d = valor.toString().trimmed().toDouble(&ok);
            if (ok && std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18)
                return static_cast<qint64>(d);
            return std::nullopt;
        }
    }
}

ClaveLinea ClaveLinea::desdeValores(const QVariant& secuencia, const QVariant& mesOperativo,
                                    const QVariant& numeroAsiento, const QVariant& periodo,
                                    const QVariant& tipoReg) {
    return ClaveLinea(numero(secuencia), numero(mesOperativo), numero(numeroAsiento), numero(periodo),
                      tipoReg.isNull() || !tipoReg.isValid() ? QString() : tipoReg.toString());
}

namespace {

QString tipoRegComparable(const QString& t) {
    // Only trailing blanks are cut; leading ones still tell two values apart.
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == QLatin1Char(' ')) --n;
    return t.left(n).toUpper();
}
}  // namespace

bool ClaveLinea::operator==(const ClaveLinea& o) const {
    // Presence is compared too, because a missing part holds 0 and would otherwise equal a real 0.
    return presentes_ == o.presentes_ && std::equal(std::begin(valores_), std::end(valores_), o.valores_) &&
           tipoRegComparable(tipoReg) == tipoRegComparable(o.tipoReg);
}

size_t qHash(const ClaveLinea& c, size_t semilla) {
    // A missing part hashes as the lowest qint64, so that it rarely meets a real number. A clash
    // would cost only time, since operator== still separates the keys.
    const auto parte = [](const std::optional<qint64>& v) {
        return v ? *v : std::numeric_limits<qint64>::min();
    };
    return qHashMulti(semilla, parte(c.secuencia()), parte(c.mesOperativo()), parte(c.numeroAsiento()),
                      parte(c.periodo()), tipoRegComparable(c.tipoReg));
}

}  // namespace trelvada::conciliacion
