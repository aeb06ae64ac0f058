#pragma once

#include <functional>
#include <optional>

#include "import/DatosManual.h"
#include "import/ImportacionExtracto.h"
#include "import/OrigenArchivo.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "session/Dll_Display.h"

namespace trelvada::importacion {

// The import, manual-movement, delete-movement and import-settings commands of the main window,
// wired to its presentation model. The form and the other subsystems fill the hooks.
class ComandosImportacion {
  public:
    ComandosImportacion(conciliacion::ModeloTrelvada& modelo, sesion::Dll_Display& display,
                        ConexionOrigen& conexionOrigen);

    // Sets the window's Click handlers of cmdImportar, CmdManual and CmdBorrarManual.
    void instalar();

    // The header state the commands need.
    ConciliacionAbierta conciliacion() const;

    void cmdImportar_Click();
    void CmdManual_Click();
    void CmdBorrarManual_Click();
    void LeerConfigImportacion();
    void cmdGrabaCfg_Click();

    // Hooks.
    // Each overrides the window's own routine when set.
    std::function<void()> CargarConciliacionDerecha;       // reload of the right list (loading)
    std::function<void()> RefrescarIconos;                 // link-group icons and sort (matching)
    std::function<void(DatosManual&)> mostrarDatosManual;  // FrmDatosManual, modal
    std::function<std::optional<qint64>(conciliacion::Lado)> filaSeleccionada;  // the list's selected row

    OrigenArchivo origen;
    ImportacionExtracto importacion;
    DatosManual datosManual;  // loaded on first use, kept between uses

  private:
    conciliacion::ModeloTrelvada& modelo_;
    bool manualCargado_ = false;
};

}  // namespace trelvada::importacion
