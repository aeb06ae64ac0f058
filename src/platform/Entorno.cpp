#include "platform/Entorno.h"

#include <QCoreApplication>
#include <cstdlib>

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

void terminarPrograma(int codigo) {
    if (salida()) {
        salida()(codigo);
        return;
    }
    QCoreApplication::exit(codigo);
    std::exit(codigo);
}

}  // namespace trelvada
