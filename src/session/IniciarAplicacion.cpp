#include "session/IniciarAplicacion.h"

#include "core/Sesion.h"
#include "session/Dll_Display.h"

namespace trelvada::sesion {

bool IniciarAplicacion(core::Sesion& sesion, RegistroConexion& registro, Dll_Display& aviso,
                       const OpcionesInicio& opciones) {
    (void)sesion;
    (void)registro;
    (void)aviso;
    (void)opciones;
    return false;
}

}  // namespace trelvada::sesion
