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
// alone, loaded from the account's stored settings (those the window just stored, when the person
// accepted it: they are not read again): no window is in the data path. A file the person previewed
// is taken only while it is as the preview showed it. `mostrar` stands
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
    std::optional<QString> SentenciaAceptada() const override;

    // The model the person last acted on; nothing once unloaded.
    ModeloArchivo* modelo() { return modelo_.get(); }

  protected:
    // What the window the person accepted holds for the import: the file and connection text it
    // stored, and the file as the preview showed it. Kept until the window is shown again.
    void recordarAceptado(const ModeloArchivo& ventana);
    void olvidarAceptado() { aceptado_.reset(); }

    core::Sesion& sesion_;
    ConexionOrigen& conexion_;
    std::function<QString()> cuenta_;

  private:
    struct Aceptado {
        QString archivo, conexion, sentencia;
        std::optional<ModeloArchivo::Vista> vista;
    };

    std::function<void(ModeloArchivo&)> mostrar_;
    std::unique_ptr<ModeloArchivo> modelo_;
    std::optional<Aceptado> aceptado_;
};

}  // namespace trelvada::importacion
