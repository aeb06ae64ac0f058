/*
 * Pads the header's number text to the 15-character form under which statements are stored.
 */
#include "import/ConciliacionAbierta.h"

#include "import/Mensajes.h"
#include "platform/ClsUtilidades.h"

namespace trelvada::importacion {

QString ConciliacionAbierta::numero() const {
    return ClsUtilidades::CodigoAncho(idConciliacion, 15);
}

}  // namespace trelvada::importacion
