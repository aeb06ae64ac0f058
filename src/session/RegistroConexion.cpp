/*
 * Plays back queued answers in order, recording the initial values even when the queue is empty; a
 * queued cancellation leaves the connection as it is.
 */
#include "session/RegistroConexion.h"

#include "core/Sesion.h"

namespace trelvada::sesion {

std::optional<DatosConexion> RegistroConexionGuionado::Mostrar(core::Sesion& sesion,
                                                               const DatosConexion& inicial) {
    mostrados_.append(inicial);
    if (respuestas_.empty()) return std::nullopt;
    auto r = std::move(respuestas_.front());
    respuestas_.pop_front();
    if (r && cerrarConexionAlResponder) sesion.datos.Desconectar();
    return r;
}

}  // namespace trelvada::sesion
