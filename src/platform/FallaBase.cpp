#include "platform/FallaBase.h"

namespace trelvada {

std::optional<QString> FallaDeLaBase(const ErrorBase& error) {
    const QString t = error.descripcion.toLower();
    const qint64 n = error.numeroNativo;
    // The embedded engine's result codes and the suite server's error numbers.
    if (n == 13 || n == 1105 || n == 9002 || t.contains(QLatin1String("disk is full")) ||
        t.contains(QLatin1String("disk full")))
        return QStringLiteral("el disco de la base de datos está lleno");
    if (n == 8 || n == 3906 || t.contains(QLatin1String("readonly")) ||
        t.contains(QLatin1String("read-only")))
        return QStringLiteral("la base de datos es de solo lectura");
    if (n == 10 || t.contains(QLatin1String("disk i/o error")))
        return QStringLiteral("no se pudo escribir en el disco de la base de datos");
    if (n == 5 || n == 6 || t.contains(QLatin1String("database is locked")))
        return QStringLiteral("la base de datos está ocupada por otro puesto");
    return std::nullopt;
}

QString ConTextoDelMotor(const QString& texto, const QString& motor) {
    const QString m = motor.trimmed();
    return m.isEmpty() || m == texto ? texto : texto + QLatin1Char('\n') + m;
}

}  // namespace trelvada
