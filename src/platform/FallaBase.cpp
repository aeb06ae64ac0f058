/*
 * Sorts database errors into failures of the whole database and refusals of a single statement,
 * and words them for a person or for an error trap. The native number is looked at first and the
 * engine's English text second. The text and error builders rest on that one test, so a new kind
 * of failure added there reaches them all.
 */
#include "platform/FallaBase.h"

#include "platform/Mensajes.h"

namespace trelvada {

namespace {

using mensajes::kArchivoBaseInaccesible;
using mensajes::kBaseOcupada;
using mensajes::kBaseSoloLectura;
using mensajes::kDiscoLleno;
using mensajes::kFallaDisco;

}  // namespace

// Compared in lower case, so the phrases searched for must be written in lower case too. The first
// match wins.
std::optional<QString> FallaDeLaBasePorTexto(const QString& descripcion) {
    const QString t = descripcion.toLower();
    if (t.contains(QLatin1String("disk is full")) || t.contains(QLatin1String("disk full")))
        return kDiscoLleno;
    if (t.contains(QLatin1String("readonly")) || t.contains(QLatin1String("read-only")))
        return kBaseSoloLectura;
    if (t.contains(QLatin1String("disk i/o error"))) return kFallaDisco;
    if (t.contains(QLatin1String("database is locked")) ||
        t.contains(QLatin1String("database table is locked")))
        return kBaseOcupada;
    if (t.contains(QLatin1String("unable to open database file"))) return kArchivoBaseInaccesible;
    return std::nullopt;
}

std::optional<QString> FallaDeLaBase(const ErrorBase& error) {
    // The suite server's numbers, which the embedded engine's results are reported under too.
    switch (error.numeroNativo) {
        case nativo::kSinEspacio:
        case nativo::kRegistroLleno:
            return kDiscoLleno;
        case nativo::kSoloLectura:
            return kBaseSoloLectura;
        case nativo::kErrorEntradaSalida:
            return kFallaDisco;
        case nativo::kBloqueoVencido:
        case nativo::kInterbloqueo:
            return kBaseOcupada;
        case nativo::kArchivoInaccesible:
            return kArchivoBaseInaccesible;
        default:
            return FallaDeLaBasePorTexto(error.descripcion);
    }
}

// The second line is left out when the engine gave no text or the same text, so nothing is said
// twice.
QString ConTextoDelMotor(const QString& texto, const QString& motor) {
    const QString m = motor.trimmed();
    return m.isEmpty() || m == texto ? texto : texto + QLatin1Char('\n') + m;
}

QString TextoDeLaBase(const ErrorBase& error) {
    if (const auto falla = FallaDeLaBase(error))
        return ConTextoDelMotor(mensajes::operacionIncompleta(*falla), error.descripcion);
    return error.descripcion.trimmed();
}

QString PrimerTextoDeLaBase(const ClsAccesoDatos& datos, const QString& siNoHay) {
    return datos.Errores().isEmpty() ? siNoHay : TextoDeLaBase(datos.Errores().first());
}

// The raw error goes along as the last field in both cases, so the engine's number survives when
// the program's own replaces it. Number 0 means the engine gave none.
ErrorInfo ErrorDeLaBase(const ErrorBase& error, const QString& origen) {
    if (FallaDeLaBase(error)) return {errores::kFallaBase, TextoDeLaBase(error), origen, error};
    return {error.numeroNativo ? error.numeroNativo : errores::kConsulta, error.descripcion, origen, error};
}

ErrorInfo PrimerErrorDeLaBase(const ClsAccesoDatos& datos, const QString& origen) {
    if (datos.Errores().isEmpty()) return {errores::kConsulta, mensajes::kErrorDesconocido, origen, {}};
    return ErrorDeLaBase(datos.Errores().first(), origen);
}

// An error already marked kFallaBase must pass untouched: its text ends with the engine's line,
// which would match again and be wrapped a second time. Otherwise a trapped "database is locked"
// leaves here as kFallaBase, with the program's sentence first and that line below it.
ErrorInfo ComoErrorParaMostrar(const ErrorInfo& error) {
    if (error.numero == errores::kFallaBase || !FallaDeLaBasePorTexto(error.descripcion)) return error;
    const ErrorBase motor = ErrorDelMotor(error);
    return ErrorDeLaBase({motor.numeroNativo, motor.descripcion.trimmed()}, error.origen);
}

// A `motor` with neither number nor text counts as not filled in.
ErrorBase ErrorDelMotor(const ErrorInfo& error) {
    if (error.motor.numeroNativo != 0 || !error.motor.descripcion.isEmpty()) return error.motor;
    return {error.numero, error.descripcion};
}

}  // namespace trelvada
