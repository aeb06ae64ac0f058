#include "import/ComandosImportacion.h"

#include "import/BorrarMovimiento.h"
#include "import/ConfigImportacion.h"

namespace trelvada::importacion {

using conciliacion::Lado;
namespace ctl = conciliacion::ctl;

ComandosImportacion::ComandosImportacion(conciliacion::ModeloTrelvada& modelo, sesion::Dll_Display& display,
                                         ConexionOrigen& conexionOrigen)
    : origen(modelo.sesion, conexionOrigen,
             [&modelo] { return modelo.TxtFields.texto(QStringLiteral("CUENTA")); }),
      importacion(modelo.sesion, display, modelo.Lvw, modelo.Lvw2),
      datosManual(modelo.sesion),
      modelo_(modelo) {
    importacion.origen = &origen;
    importacion.MostrarListas = [this] { modelo_.seleccionarTab(0); };
    importacion.CargarConciliacionDerecha = [this] {
        if (CargarConciliacionDerecha) CargarConciliacionDerecha();
    };
    datosManual.agregarItem = [this](const QString& fecha, const QString& tc, const QString& comprobante,
                                     const QString& concepto, Moneda importe, qint64 id) {
        AgregarItem(modelo_.Lvw2, fecha, tc, comprobante, concepto, importe, id);
        modelo_.ItemActual = {&modelo_.Lvw2, modelo_.Lvw2.filas() - 1};
        if (RefrescarIconos) RefrescarIconos();
    };
}

void ComandosImportacion::instalar() {
    modelo_.acciones.cmdImportar_Click = [this] { cmdImportar_Click(); };
    modelo_.acciones.CmdManual_Click = [this] { CmdManual_Click(); };
    modelo_.acciones.CmdBorrarManual_Click = [this] { CmdBorrarManual_Click(); };
}

ConciliacionAbierta ComandosImportacion::conciliacion() const {
    ConciliacionAbierta c;
    c.idConciliacion = modelo_.TxtFields.texto(QStringLiteral("IdConciliacion"));
    c.cuenta = modelo_.TxtFields.texto(QStringLiteral("CUENTA"));
    c.modo = modelo_.ModoConciliacion;
    c.abierta = modelo_.habilitado(ctl::TabConfiguracion);
    c.soloLectura = modelo_.SoloLectura;
    return c;
}

void ComandosImportacion::cmdImportar_Click() {
    const OpcionesImportacion opciones{modelo_.configuracion.chkExcel, modelo_.configuracion.ChkDatanet};
    importacion.cmdImportar(conciliacion(), opciones);
    if (importacion.ItemActual() >= 0) modelo_.ItemActual = {&modelo_.Lvw2, importacion.ItemActual()};
}

void ComandosImportacion::CmdManual_Click() {
    if (!PermiteEscritura(modelo_.sesion.dialogos, conciliacion())) return;
    datosManual.ID.clear();
    datosManual.IdConciliacion = modelo_.TxtFields.texto(QStringLiteral("IdConciliacion"));
    if (!manualCargado_) {
        datosManual.Form_Load();
        manualCargado_ = true;
    }
    datosManual.visible = true;
    if (mostrarDatosManual) mostrarDatosManual(datosManual);
    datosManual.visible = false;
    modelo_.CalcularTotales();
}

void ComandosImportacion::CmdBorrarManual_Click() {
    const bool derecha = modelo_.ListaDerechaActiva;
    const auto fila = filaSeleccionada ? filaSeleccionada(derecha ? Lado::Derecha : Lado::Izquierda) : std::nullopt;
    CmdBorrarManual(modelo_.sesion, conciliacion(), modelo_.Lvw, modelo_.Lvw2, derecha, fila,
                    [this] { modelo_.CalcularTotales(); });
}

void ComandosImportacion::LeerConfigImportacion() { importacion::LeerConfigImportacion(modelo_); }

void ComandosImportacion::cmdGrabaCfg_Click() { importacion::cmdGrabaCfg_Click(modelo_); }

}  // namespace trelvada::importacion
