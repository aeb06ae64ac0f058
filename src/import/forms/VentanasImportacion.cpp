#include "import/forms/VentanasImportacion.h"

#include "import/OrigenArchivo.h"
#include "import/forms/FrmArchivo.h"

namespace trelvada::importacion {

OrigenVentana::OrigenVentana(core::Sesion& sesion, ConexionOrigen& conexion, std::function<QString()> cuenta,
                             QWidget* padre)
    : sesion_(sesion), conexion_(conexion), cuenta_(std::move(cuenta)), padre_(padre) {}

OrigenVentana::~OrigenVentana() = default;

FrmArchivo& OrigenVentana::cargar() {
    if (!ventana_) ventana_ = std::make_unique<FrmArchivo>(sesion_, conexion_, cuenta_, padre_);
    return *ventana_;
}

bool OrigenVentana::MostrarVentana() {
    FrmArchivo& v = cargar();
    v.exec();
    return v.Aceptar();
}

bool OrigenVentana::ConectarProveedor() {
    cargar().ConectarProveedor(true, false);
    return conexion_.State() == 1;
}

std::unique_ptr<LecturaOrigen> OrigenVentana::Leer(const QString& select) {
    return AbrirLectura(conexion_, select);
}

void OrigenVentana::Descargar() {
    ventana_.reset();
}

}  // namespace trelvada::importacion
