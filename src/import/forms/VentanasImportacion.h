#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "import/OrigenArchivo.h"

class QWidget;

namespace trelvada::importacion {

class FrmArchivo;

// The outside source of the import with the real window "Seleccione el Archivo Origen" for the
// person; the import itself reads through the model, as OrigenArchivo does.
class OrigenVentana : public OrigenArchivo {
  public:
    OrigenVentana(core::Sesion& sesion, ConexionOrigen& conexion, std::function<QString()> cuenta,
                  QWidget* padre = nullptr);
    ~OrigenVentana() override;

    // The window the source window opens over (set once the main window exists).
    void fijarPadre(QWidget* padre) { padre_ = padre; }

    bool MostrarVentana() override;
    void Descargar() override;

  private:
    QWidget* padre_;
    std::unique_ptr<FrmArchivo> ventana_;
};

}  // namespace trelvada::importacion
