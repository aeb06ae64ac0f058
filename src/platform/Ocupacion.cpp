/*
 * Counts nested holds: `cambio` is emitted only when the first is taken and the last released,
 * around `tomada` and `liberada`.
 */
#include "platform/Ocupacion.h"

namespace trelvada {

Ocupacion::Guardia::Guardia(Ocupacion& ocupacion) : ocupacion_(ocupacion) {
    if (ocupacion_.retenciones_++ == 0) emit ocupacion_.cambio(true);
    emit ocupacion_.tomada();
}

Ocupacion::Guardia::~Guardia() {
    emit ocupacion_.liberada();
    if (--ocupacion_.retenciones_ == 0) emit ocupacion_.cambio(false);
}

}  // namespace trelvada
