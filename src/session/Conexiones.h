#pragma once

#include <QString>

namespace trelvada::core {
class Sesion;
}

namespace trelvada::sesion {

// The Oracle provider's connection text (carries the user's password: never log it).
QString CadenaOracle(const QString& base, const QString& usuario, const QString& password);

// Opens the main connection on `sesion.datos` for a server text and a database name, with the
// database sign-in configured for that database; the server is the host of the server text. The
// outcome is read through EstaConectado (the reason of a failure stays in its error list).
void ConectarPrincipal(core::Sesion& sesion, const QString& servidor, const QString& base);

// Opens the statistics connection (KX_ESTADISTICAS on the same server; on the embedded engine the
// file "KX_ESTADISTICAS.db" beside the main database) and sets TiempoEsperaComandos from its entry
// "TimeOut": 90 when the database is missing, the entry is missing, 0, not a number or out of
// range. A missing or zero entry is stored as 0. No failure stops it.
void ConectarEstadisticas(core::Sesion& sesion);

// The leading number of a text, as the suite's conversions read it (0 when there is none).
double NumeroInicial(const QString& texto);

}  // namespace trelvada::sesion
