#pragma once

#include "import/DatosManual.h"
#include "import/ImportacionExtracto.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "reconciliation/window/PuertasComando.h"
#include "session/Dll_Display.h"

namespace trelvada::importacion {

// What the import commands ask of the screen.
class VistaImportacion {
  public:
    virtual ~VistaImportacion() = default;
    // Shows the manual-movement window modally over its model; returns when it closed.
    virtual void mostrarDatosManual(DatosManual& datos) = 0;
    // The selected row of a list; -1 when none.
    virtual qint64 filaSeleccionada(conciliacion::Lado lado) = 0;
};

// The import, manual-movement, delete-movement and import-settings commands of the main window,
// on its presentation model.
class ComandosImportacion : private SeguimientoImportacion {
  public:
    // `puertas`: the window's gates, whose unsaved-work gate the import passes before it clears the
    // statement.
    ComandosImportacion(conciliacion::ModeloTrelvada& modelo, sesion::Dll_Display& display,
                        OrigenExterno& origen, VistaImportacion& vista,
                        conciliacion::PuertasComando& puertas);

    // The header state the commands need.
    ConciliacionAbierta conciliacion() const;

    void cmdImportar_Click();
    void CmdManual_Click();
    void CmdBorrarManual_Click();
    void LeerConfigImportacion();
    void cmdGrabaCfg_Click();
    // Clicks on the settings tab; the control's new value is already in the model.
    void chkCampos_Click(int indice);
    void OptTipoDatos_Click(int indice);
    void OptSeparadores_Click(int indice);
    void ChkOtroSeparador_Click();
    void chkExcel_Click();
    void ChkDatanet_Click();

    ImportacionExtracto importacion;
    DatosManual datosManual;  // loaded on first use, kept between uses

  private:
    bool PuertaSinGrabar() override;
    void MostrarListas() override;

    conciliacion::ModeloTrelvada& modelo_;
    VistaImportacion& vista_;
    conciliacion::PuertasComando& puertas_;
    bool manualCargado_ = false;
};

}  // namespace trelvada::importacion
