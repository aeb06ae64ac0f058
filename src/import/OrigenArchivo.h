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
// source connection, without a window: `mostrar` stands for the person at the window, acting on
// its model until it would close (tests and headless runs).
class OrigenArchivo : public OrigenExterno {
  public:
    OrigenArchivo(core::Sesion& sesion, ConexionOrigen& conexion, std::function<QString()> cuenta,
                  std::function<void(ModeloArchivo&)> mostrar);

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
    std::function<void(ModeloArchivo&)> mostrar_;
    std::unique_ptr<ModeloArchivo> modelo_;
};

}  // namespace trelvada::importacion
