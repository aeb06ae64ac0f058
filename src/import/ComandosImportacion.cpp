/*
 * Carries out the window's import, manual entry, deletion and settings commands on one shared
 * ModeloTrelvada. Each handler gathers what it needs from the model or the view and hands the work
 * to importacion, datosManual or a free function of the namespace. Importing, manual entry and
 * deletion all finish by recalculating the totals, because they can change the lists.
 */
#include "import/ComandosImportacion.h"

#include "import/BorrarMovimiento.h"
#include "import/ConfigImportacion.h"
#include "reconciliation/loading/RecargaConciliacion.h"
#include "reconciliation/matching/VentanaMatching.h"
#include "reconciliation/window/AperturaConciliacion.h"

namespace trelvada::importacion {

using conciliacion::Lado;
namespace ctl = conciliacion::ctl;

// The model, view and gates are kept by reference and must outlive this object. importacion
// receives *this during construction, so it may call back only once the constructor has finished.
ComandosImportacion::ComandosImportacion(conciliacion::ModeloTrelvada& modelo, sesion::Dll_Display& display,
                                         OrigenExterno& origen, VistaImportacion& vista,
                                         conciliacion::PuertasComando& puertas)
    : importacion(modelo.sesion, display, modelo.Lvw, modelo.Lvw2, origen, *this),
      datosManual(modelo.sesion),
      modelo_(modelo),
      vista_(vista),
      puertas_(puertas) {
    QObject::connect(&datosManual, &DatosManual::movimientoGrabado, &datosManual,
                     [this](const conciliacion::AlmacenConciliacion::LineaGuardada& guardado) {
                         AgregarItem(modelo_.Lvw2, guardado, modelo_.banco());
                         // Points at the row just added, so it must come after AgregarItem: with 5
                         // rows shown, the current item becomes row 4.
                         modelo_.ItemActual = {&modelo_.Lvw2, modelo_.Lvw2.cantidadMostradas() - 1};
                         conciliacion::RefrescarIconos(modelo_);
                     });
}

bool ComandosImportacion::PuertaSinGrabar() {
    return puertas_.sinGrabar();
}

void ComandosImportacion::MostrarListas() {
    modelo_.seleccionarTab(0);
}

// Takes a fresh snapshot on each call; later changes in the window do not reach a copy already
// handed out.
ConciliacionAbierta ComandosImportacion::conciliacion() const {
    ConciliacionAbierta c;
    c.idConciliacion = modelo_.NumeroDeLaVentana();
    c.cuenta = modelo_.CuentaDeLaVentana();
    c.modo = modelo_.ModoConciliacion;
    return c;
}

// The controller passes each writing command through the window's gates first (read-only, the
// number's owner), and offers the statement's commands in bank mode only.
void ComandosImportacion::cmdImportar_Click() {
    const OpcionesImportacion opciones{modelo_.configuracion.chkExcel, modelo_.configuracion.ChkDatanet};
    importacion.cmdImportar(conciliacion(), opciones);
    // A negative index means the import left no current row, and the earlier selection then stays.
    if (importacion.ItemActual() >= 0) modelo_.ItemActual = {&modelo_.Lvw2, importacion.ItemActual()};
    // The right list was reloaded: its totals follow, as after a manual movement.
    conciliacion::CalcularTotales(modelo_);
}

void ComandosImportacion::CmdManual_Click() {
    // The same datosManual serves every opening, so the last ID is cleared and the number is read
    // again.
    datosManual.ID.clear();
    datosManual.IdConciliacion = modelo_.NumeroDeLaVentana();
    if (!manualCargado_) {
        datosManual.Form_Load();
        manualCargado_ = true;
    }
    datosManual.visible = true;
    // Has to block until the entry window closes; otherwise visible would drop and the totals
    // would run too early.
    vista_.mostrarDatosManual(datosManual);
    datosManual.visible = false;
    conciliacion::CalcularTotales(modelo_);
}

void ComandosImportacion::CmdBorrarManual_Click() {
    const bool derecha = modelo_.ListaDerechaActiva;
    const Lado lado = derecha ? Lado::Derecha : Lado::Izquierda;
    std::optional<qint64> fila;
    // A negative index, such as -1, leaves fila empty, which the delete command answers with a
    // message.
    if (const qint64 i = vista_.filaSeleccionada(lado); i >= 0) fila = i;
    CmdBorrarManual(modelo_.sesion, modelo_.Lvw, modelo_.Lvw2, derecha, fila,
                    [this] { conciliacion::CalcularTotales(modelo_); });
}

void ComandosImportacion::LeerConfigImportacion() {
    // The qualifier is needed: a bare name would find this method instead of the free function.
    // Before :: the importacion member is ignored.
    importacion::LeerConfigImportacion(modelo_);
}

void ComandosImportacion::cmdGrabaCfg_Click() {
    importacion::cmdGrabaCfg_Click(modelo_);
}

// The window has already stored the control's new value: the rules run from the old one.
void ComandosImportacion::chkCampos_Click(int indice) {
    auto& c = modelo_.configuracion;
    const bool v = c.chkCampos[indice];
    // Ticking an empty box arrives with true stored: false is put back, and the rule receives true
    // as the requested value.
    c.chkCampos[indice] = !v;
    importacion::chkCampos_Click(modelo_, indice, v);
}

void ComandosImportacion::OptTipoDatos_Click(int indice) {
    importacion::OptTipoDatos_Click(modelo_, indice);
}

void ComandosImportacion::OptSeparadores_Click(int indice) {
    importacion::OptSeparadores_Click(modelo_, indice);
}

void ComandosImportacion::ChkOtroSeparador_Click() {
    auto& c = modelo_.configuracion;
    const bool v = c.ChkOtroSeparador;
    c.ChkOtroSeparador = !v;
    importacion::ChkOtroSeparador_Click(modelo_, v);
}

// Unlike the field and separator boxes, the stored value is not turned back first.
void ComandosImportacion::chkExcel_Click() {
    importacion::chkExcel_Click(modelo_, modelo_.configuracion.chkExcel);
}

void ComandosImportacion::ChkDatanet_Click() {
    importacion::ChkDatanet_Click(modelo_, modelo_.configuracion.ChkDatanet);
}

}  // namespace trelvada::importacion
