/*
 * Converts the number box's text into the forms used for storage and for the lock. The stored form
 * and the lock number both go through numeroConciliacion, so they agree on what counts as a
 * number.
 */
#include "reconciliation/store/NumeroConciliacion.h"

#include "platform/ClsEquipo.h"
#include "platform/ClsUtilidades.h"

namespace trelvada::conciliacion {

std::optional<qint64> numeroConciliacion(const QString& texto) {
    const QString t = texto.trimmed();
    // Fifteen digits fit a qint64, so the conversion below cannot overflow.
    if (t.isEmpty() || t.size() > 15) return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return t.toLongLong();
}

QString numeroAlmacenado(const QString& texto) {
    const auto numero = numeroConciliacion(texto);
    // Going through the number drops leading zeros, so "0042" and "42" are stored alike. Text that
    // is no number is kept, trimmed.
    return ClsUtilidades::CodigoAncho(numero ? QString::number(*numero) : texto.trimmed(), 15);
}

QString DuenoBloqueo(const core::Sesion& sesion) {
    return ClsEquipo::NombreEquipo() + QLatin1Char('|') + sesion.UsuarioActual;
}

QString NumeroBloqueo(const QString& textoCaja) {
    const auto numero = numeroConciliacion(textoCaja);
    // 42 gives "00000042"; a number longer than 8 digits keeps them all.
    return numero ? QStringLiteral("%1").arg(*numero, 8, 10, QLatin1Char('0')) : QString();
}

}  // namespace trelvada::conciliacion
