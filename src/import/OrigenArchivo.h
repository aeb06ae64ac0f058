#pragma once

#include <functional>
#include <memory>

#include "import/ImportacionExtracto.h"
#include "import/fuentes/ConexionOrigen.h"
#include "import/fuentes/ModeloArchivo.h"

namespace trelvada::importacion {

// Starts the account's SELECT on the open source connection; the rows are read one at a time.
std::unique_ptr<LecturaOrigen> AbrirLectura(ConexionOrigen& conexion, const QString& select);

// The outside source of the import. The import reaches the file through the source window's model
// alone, loaded from the account's stored settings: no window is in the data path. `mostrar` stands
// for the person at the window, acting on a model of its own until it would close (tests and
// headless runs; OrigenVentana shows the real window instead).
class OrigenArchivo : public OrigenExterno {
  public:
    OrigenArchivo(core::Sesion& sesion, ConexionOrigen& conexion, std::function<QString()> cuenta,
                  std::function<void(ModeloArchivo&)> mostrar);

    bool MostrarVentana() override;
    bool ConectarProveedor() override;
    std::unique_ptr<LecturaOrigen> Leer(const QString& select) override;
    void Descargar() override { modelo_.reset(); }

    // The model the person last acted on; nothing once unloaded.
    ModeloArchivo* modelo() { return modelo_.get(); }

  protected:
    core::Sesion& sesion_;
    ConexionOrigen& conexion_;
    std::function<QString()> cuenta_;

  private:
    std::function<void(ModeloArchivo&)> mostrar_;
    std::unique_ptr<ModeloArchivo> modelo_;
};

}  // namespace trelvada::importacion
