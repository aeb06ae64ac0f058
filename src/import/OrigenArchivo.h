#pragma once

#include <functional>
#include <memory>

#include "import/ImportacionExtracto.h"
#include "import/fuentes/ConexionOrigen.h"
#include "import/fuentes/ModeloArchivo.h"

namespace trelvada::importacion {

// Starts the account's SELECT on the open source connection; the rows are read one at a time.
std::unique_ptr<LecturaOrigen> AbrirLectura(ConexionOrigen& conexion, const QString& select);

// The outside source of the import through the source window's model and the program-wide
// source connection. The window itself is shown by `mostrarVentana` (the form layer).
class OrigenArchivo : public OrigenExterno {
  public:
    OrigenArchivo(core::Sesion& sesion, ConexionOrigen& conexion, std::function<QString()> cuenta);

    // Shows the window modally over the model; returns when it closed.
    std::function<void(ModeloArchivo&)> mostrarVentana;

    bool MostrarVentana() override;
    bool ConectarProveedor() override;
    std::unique_ptr<LecturaOrigen> Leer(const QString& select) override;
    void Descargar() override { modelo_.reset(); }

    ModeloArchivo* modelo() { return modelo_.get(); }

  private:
    ModeloArchivo& cargar();

    core::Sesion& sesion_;
    ConexionOrigen& conexion_;
    std::function<QString()> cuenta_;
    std::unique_ptr<ModeloArchivo> modelo_;
};

}  // namespace trelvada::importacion
