#include "import/ConciliacionAbierta.h"

#include "import/Mensajes.h"
#include "platform/ClsUtilidades.h"

namespace trelvada::importacion {

QString ConciliacionAbierta::numero() const {
    return ClsUtilidades::CodigoAncho(idConciliacion, 15);
}

bool PermiteEscritura(Dialogos& dialogos, const ConciliacionAbierta& conciliacion) {
    if (!conciliacion.abierta || conciliacion.idConciliacion.trimmed().isEmpty()) {
        dialogos.mensaje(kMensajeSinConciliacion, estilo::kExclamacion, mensajes::kTituloAviso);
        return false;
    }
    if (conciliacion.soloLectura) {
        dialogos.mensaje(kMensajeFinalizada, estilo::kExclamacion, mensajes::kTituloAviso);
        return false;
    }
    return true;
}

}  // namespace trelvada::importacion
