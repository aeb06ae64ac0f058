#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "import/ImportacionExtracto.h"
#include "import/fuentes/ConexionOrigen.h"

class QWidget;

namespace trelvada::importacion {

class FrmArchivo;

// The outside source of the import through the real window "Seleccione el Archivo Origen".
class OrigenVentana : public OrigenExterno {
  public:
    OrigenVentana(core::Sesion& sesion, ConexionOrigen& conexion, std::function<QString()> cuenta,
                  QWidget* padre = nullptr);
    ~OrigenVentana() override;

    // The window the source window opens over (set once the main window exists).
    void fijarPadre(QWidget* padre) { padre_ = padre; }

    bool MostrarVentana() override;
    bool ConectarProveedor() override;
    std::unique_ptr<LecturaOrigen> Leer(const QString& select) override;
    void Descargar() override;

  private:
    FrmArchivo& cargar();

    core::Sesion& sesion_;
    ConexionOrigen& conexion_;
    std::function<QString()> cuenta_;
    QWidget* padre_;
    std::unique_ptr<FrmArchivo> ventana_;
};

}  // namespace trelvada::importacion
