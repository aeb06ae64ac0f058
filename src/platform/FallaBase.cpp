#include "platform/FallaBase.h"

#include "platform/Mensajes.h"

namespace trelvada {

namespace {

using mensajes::kBaseOcupada;
using mensajes::kBaseSoloLectura;
using mensajes::kDiscoLleno;
using mensajes::kFallaDisco;

}  // namespace

std::optional<QString> FallaDeLaBasePorTexto(const QString& descripcion) {
    const QString t = descripcion.toLower();
    if (t.contains(QLatin1String("disk is full")) || t.contains(QLatin1String("disk full")))
        return kDiscoLleno;
    if (t.contains(QLatin1String("readonly")) || t.contains(QLatin1String("read-only")))
        return kBaseSoloLectura;
    if (t.contains(QLatin1String("disk i/o error"))) return kFallaDisco;
    if (t.contains(QLatin1String("database is locked"))) return kBaseOcupada;
    return std::nullopt;
}

std::optional<QString> FallaDeLaBase(const ErrorBase& error) {
    // The embedded engine's result codes and the suite server's error numbers.
    switch (error.numeroNativo) {
        case 13:
        case 1105:
        case 9002:
            return kDiscoLleno;
        case 8:
        case 3906:
            return kBaseSoloLectura;
        case 10:
            return kFallaDisco;
        case 5:
        case 6:
            return kBaseOcupada;
        default:
            return FallaDeLaBasePorTexto(error.descripcion);
    }
}

QString ConTextoDelMotor(const QString& texto, const QString& motor) {
    const QString m = motor.trimmed();
    return m.isEmpty() || m == texto ? texto : texto + QLatin1Char('\n') + m;
}

}  // namespace trelvada
