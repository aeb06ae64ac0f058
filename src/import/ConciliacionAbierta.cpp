#include "import/ConciliacionAbierta.h"

#include <QCoreApplication>

#include "platform/ClsUtilidades.h"

namespace trelvada::importacion {

QString ConciliacionAbierta::numero() const {
    return ClsUtilidades::CodigoAncho(idConciliacion, 15);
}

bool PermiteEscritura(Dialogos& dialogos, const ConciliacionAbierta& conciliacion) {
    if (!conciliacion.abierta || conciliacion.idConciliacion.trimmed().isEmpty()) {
        dialogos.mensaje(kMensajeSinConciliacion, estilo::kExclamacion, QStringLiteral("Aviso al Usuario"));
        return false;
    }
    if (conciliacion.soloLectura) {
        dialogos.mensaje(kMensajeFinalizada, estilo::kExclamacion, QStringLiteral("Aviso al Usuario"));
        return false;
    }
    return true;
}

QString TituloAplicacion() {
    const QString t = QCoreApplication::applicationName();
    return t.isEmpty() ? QStringLiteral("Trelvada") : t;
}

ErrorBase PrimerError(const ClsAccesoDatos& datos) {
    if (!datos.Errores().isEmpty()) return datos.Errores().first();
    return {0, QStringLiteral("La base de datos rechazó la operación.")};
}

}  // namespace trelvada::importacion
