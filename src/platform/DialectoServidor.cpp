/*
 * Builds the SQL fragments that differ between the server and the embedded engine, choosing by
 * esServidor(). Tables, conditions and assignments are inserted as given, so they must already be
 * valid SQL.
 */
#include "platform/DialectoServidor.h"

namespace trelvada::sql {

namespace {
QString primeraFila(const QString& tabla, const QString& condicion) {
    // When no row meets the condition the subquery is null, and the comparison then matches
    // nothing. Both texts go into one arg call, so a "%1" inside them is not substituted.
    return QStringLiteral("rowid = (SELECT rowid FROM %1 WHERE %2 LIMIT 1)").arg(tabla, condicion);
}
}  // namespace

QString DialectoServidor::bloqueoHastaCommit() const {
    // The leading blank lets the hint be appended straight after a table name.
    return esServidor() ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)") : QString();
}

QString DialectoServidor::borrarPrimeraFila(const QString& tabla, const QString& condicion) const {
    return esServidor() ? QStringLiteral("DELETE TOP (1) FROM %1 WHERE %2").arg(tabla, condicion)
                        : QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabla, primeraFila(tabla, condicion));
}

QString DialectoServidor::actualizarPrimeraFila(const QString& tabla, const QString& asignaciones,
                                                const QString& condicion) const {
    return esServidor()
               ? QStringLiteral("UPDATE TOP (1) %1 SET %2 WHERE %3").arg(tabla, asignaciones, condicion)
               : QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                     .arg(tabla, asignaciones, primeraFila(tabla, condicion));
}

QString DialectoServidor::identidadFila() const {
    return esServidor() ? QString() : QStringLiteral("rowid");
}

QString DialectoServidor::textoFecha(const QDate& fecha) const {
    return fecha.toString(esServidor() ? QStringLiteral("yyyyMMdd") : QStringLiteral("yyyy-MM-dd"));
}

}  // namespace trelvada::sql
