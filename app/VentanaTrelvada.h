#pragma once

#include <QPointer>
#include <memory>

#include "ControladorTrelvada.h"
#include "import/forms/VentanasImportacion.h"
#include "import/fuentes/ConexionOrigen.h"
#include "platform/forms/RetencionEntrada.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "reconciliation/window/forms/FrmTrelvada.h"

namespace trelvada {

namespace herramientas {
class FrmBuscar;
}
namespace importacion {
class FrmDatosManual;
}

// The reconciliation window of the program: its model, its controller, the form, and the windows
// its commands open (pop-up menus, the find window, the source and manual-movement windows, the
// balancing-entry window, the witness report's viewer), with the hold that keeps the person's input
// away while a command runs. The start-up belongs to whoever builds it (the program or a test).
class VentanaTrelvada : public EntornoTrelvada, private conciliacion::ProgresoQuitar {
  public:
    // `omitidas`: the gates a command does not pass (PuertasComando); none in the program.
    VentanaTrelvada(core::Sesion& sesion, sesion::Dll_Display& aviso,
                    conciliacion::PuertasOmitidas omitidas = {});
    ~VentanaTrelvada() override;

    // Runs the window's Load event and lays it out; false when the start-up ended the program.
    bool Cargar();

    conciliacion::ModeloTrelvada modelo;
    importacion::ConexionOrigen conexionOrigen;
    importacion::OrigenVentana origen;
    ControladorTrelvada controlador;
    conciliacion::FrmTrelvada ventana;

    // EntornoTrelvada: the windows. Tests replace the modal ones with scripted stand-ins.
    void PrepararVentana() override;
    void ImprimirTestigo(const conciliacion::DatosTestigo& datos) override;
    void ModificarAsientos(const conciliacion::ComprobanteFila& comprobante) override;
    void mostrarMenu(sesion::FrmMenus& menus, const QString& nombreMenu) override;
    void mostrarBuscar(conciliacion::ListaVistaConciliacion& lista) override;
    conciliacion::ProgresoQuitar& progresoQuitar() override { return *this; }
    qint64 filaSeleccionada(conciliacion::Lado lado) override;
    double anchoEnPantalla(conciliacion::Lado lado, int columna) override;
    void seleccionar(conciliacion::Lado lado, qint64 fila) override;
    void mostrarDatosManual(importacion::DatosManual& datos) override;
    void mostrarVentana(asientos::ModeloFrmConciliacion& ventana) override;
    QRect mostrarFila(conciliacion::Lado lado, qint64 fila) override;

  private:
    // ProgresoQuitar: the release's bar on PicImg.
    void avance(double porcentaje) override { porcentaje_ = porcentaje; }
    void ceder() override;

    RetencionEntrada retencion_;
    sesion::Dll_Display& aviso_;
    QPointer<herramientas::FrmBuscar> buscar_;
    std::unique_ptr<importacion::FrmDatosManual> manual_;
    double porcentaje_ = 0;
};

}  // namespace trelvada
