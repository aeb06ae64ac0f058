/*
 * Runs the source-file window modally and hands an accepted choice to the OrigenArchivo base.
 */
#include "import/forms/VentanasImportacion.h"

#include "import/forms/FrmArchivo.h"

namespace trelvada::importacion {

OrigenVentana::OrigenVentana(core::Sesion& sesion, ConexionOrigen& conexion, std::function<QString()> cuenta,
                             QWidget* padre)
    : OrigenArchivo(sesion, conexion, std::move(cuenta), [](ModeloArchivo&) {}), padre_(padre) {}

OrigenVentana::~OrigenVentana() = default;

bool OrigenVentana::MostrarVentana() {
    // Comes first, so that cancelling this window does not leave an earlier acceptance standing.
    olvidarAceptado();
    ventana_ = std::make_unique<FrmArchivo>(sesion_, conexion_, cuenta_, padre_);
    ventana_->exec();
    // The window outlives exec(), so its model can still be read here; Descargar destroys it.
    if (ventana_->Aceptar()) recordarAceptado(ventana_->modelo());
    return ventana_->Aceptar();
}

void OrigenVentana::Descargar() {
    ventana_.reset();
    OrigenArchivo::Descargar();
}

}  // namespace trelvada::importacion
