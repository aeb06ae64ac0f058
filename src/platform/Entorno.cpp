/*
 * Opens documents with a notice as fallback, and ends the process through a replaceable hook.
 */
#include "platform/Entorno.h"

#include <QCoreApplication>
#include <cstdlib>

#include "platform/Dialogos.h"
#include "platform/Mensajes.h"

namespace trelvada {

namespace {
// Built on first use, so it is ready whenever a hook is set.
std::function<void(int)>& salida() {
    static std::function<void(int)> s;
    return s;
}
}  // namespace

void fijarSalidaPrograma(std::function<void(int)> s) {
    salida() = std::move(s);
}

bool AbrirOAvisar(Escritorio& escritorio, Dialogos& dialogos, const QString& ruta, const QString& que) {
    if (escritorio.abrirDocumento(ruta)) return true;
    dialogos.mensaje(mensajes::guardadoSinVisor(que, ruta), estilo::kInformacion,
                     mensajes::kTituloAvisoUsuario);
    return false;
}

void terminarPrograma(int codigo) {
    // If the hook returns, so does this function, and the caller's next lines run.
    if (salida()) {
        salida()(codigo);
        return;
    }
    QCoreApplication::exit(codigo);
    std::exit(codigo);
}

}  // namespace trelvada
