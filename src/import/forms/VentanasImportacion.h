#pragma once

#include <QPointer>
#include <memory>

#include "import/ComandosImportacion.h"

class QWidget;

namespace trelvada::importacion {

class FrmArchivo;
class FrmDatosManual;

// The outside source of the import through the real window "Seleccione el Archivo Origen".
class OrigenVentana : public OrigenExterno {
  public:
    OrigenVentana(core::Sesion& sesion, ConexionOrigen& conexion, std::function<QString()> cuenta,
                  QWidget* padre);
    ~OrigenVentana() override;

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

// Gives the import commands their windows: the source window and the manual-movement window,
// both owned by `padre`'s lifetime through this object.
class VentanasImportacion {
  public:
    VentanasImportacion(ComandosImportacion& comandos, ConexionOrigen& conexion, QWidget* padre);
    ~VentanasImportacion();

  private:
    std::unique_ptr<OrigenVentana> origen_;
    std::unique_ptr<FrmDatosManual> manual_;
};

}  // namespace trelvada::importacion
