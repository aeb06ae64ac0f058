#include "platform/Entorno.h"

#include <QCoreApplication>
#include <cstdlib>

#include "platform/Dialogos.h"

namespace trelvada {

namespace {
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
    dialogos.mensaje(que + QStringLiteral(" se guardó en:\n") + ruta +
                         QStringLiteral("\nNo hay un programa para abrirlo en este equipo."),
                     estilo::kInformacion, QStringLiteral("Aviso al Usuario"));
    return false;
}

void terminarPrograma(int codigo) {
    if (salida()) {
        salida()(codigo);
        return;
    }
    QCoreApplication::exit(codigo);
    std::exit(codigo);
}

}  // namespace trelvada
