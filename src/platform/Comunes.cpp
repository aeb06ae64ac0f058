/*
 * Small stateless helpers for comparing texts, formatting numbers, checking names and supplying
 * fallbacks for a missing title or error entry.
 */
#include "platform/Comunes.h"

#include <QCoreApplication>

#include "platform/ClsAccesoDatos.h"
#include "platform/Error.h"
#include "platform/Mensajes.h"
#include "platform/SqlTexto.h"

namespace trelvada::comun {

bool igual(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool igual(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

bool recortado::igual(const QString& a, const char* b) {
    // Only `a` is trimmed, so `b` must be given without outer blanks.
    return comun::igual(a.trimmed(), b);
}

QString dosDigitos(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Names cannot be bound as parameters, so this must run before one is placed in a statement.
void exigirNombre(const QString& nombre, const QString& origen) {
    if (!sql::esIdentificador(nombre))
        throw ErrorTrelvada(errores::kIdentificador, mensajes::nombreNoValido(nombre), origen);
}

QString TituloAplicacion() {
    const QString t = QCoreApplication::applicationName();
    return t.isEmpty() ? QStringLiteral("Trelvada") : t;
}

ErrorBase PrimerError(const ClsAccesoDatos& datos) {
    if (!datos.Errores().isEmpty()) return datos.Errores().first();
    // An empty list still yields an entry, with number 0.
    return {0, mensajes::kBaseRechazoOperacion};
}

}  // namespace trelvada::comun
