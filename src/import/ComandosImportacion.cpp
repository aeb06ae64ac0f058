#include "import/ComandosImportacion.h"

#include "import/BorrarMovimiento.h"
#include "import/ConfigImportacion.h"
#include "reconciliation/matching/VentanaMatching.h"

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
        if (CargarConciliacionDerecha)
            CargarConciliacionDerecha();
        else if (modelo_.acciones.CargarConciliacion)
            modelo_.acciones.CargarConciliacion(true);
    };
    datosManual.agregarItem = [this](const QString& fecha, const QString& tc, const QString& comprobante,
                                     const QString& concepto, Moneda importe, qint64 id) {
        AgregarItem(modelo_.Lvw2, fecha, tc, comprobante, concepto, importe, id);
        modelo_.ItemActual = {&modelo_.Lvw2, modelo_.Lvw2.filas() - 1};
        if (RefrescarIconos)
            RefrescarIconos();
        else
            conciliacion::RefrescarIconos(modelo_);
    };
}

void ComandosImportacion::instalar() {
    auto& a = modelo_.acciones;
    a.cmdImportar_Click = [this] { cmdImportar_Click(); };
    a.CmdManual_Click = [this] { CmdManual_Click(); };
    a.CmdBorrarManual_Click = [this] { CmdBorrarManual_Click(); };
    a.LeerConfigImportacion = [this] { LeerConfigImportacion(); };
    a.clics[ctl::cmdGrabaCfg] = [this] { cmdGrabaCfg_Click(); };
    // The window has already stored the control's new value: the rules run from the old one.
    auto& c = modelo_.configuracion;
    for (int i = 0; i < 6; ++i) {
        a.clics[QStringLiteral("chkCampos(%1)").arg(i)] = [this, &c, i] {
            const bool v = c.chkCampos[i];
            c.chkCampos[i] = !v;
            chkCampos_Click(modelo_, i, v);
        };
    }
    for (int i = 0; i < 2; ++i)
        a.clics[QStringLiteral("OptTipoDatos(%1)").arg(i)] = [this, i] { OptTipoDatos_Click(modelo_, i); };
    for (int i = 0; i < 3; ++i)
        a.clics[QStringLiteral("OptSeparadores(%1)").arg(i)] = [this, i] {
            OptSeparadores_Click(modelo_, i);
        };
    a.clics[QStringLiteral("ChkOtroSeparador")] = [this, &c] {
        const bool v = c.ChkOtroSeparador;
        c.ChkOtroSeparador = !v;
        ChkOtroSeparador_Click(modelo_, v);
    };
    a.clics[ctl::chkExcel] = [this, &c] { chkExcel_Click(modelo_, c.chkExcel); };
    a.clics[ctl::ChkDatanet] = [this, &c] { ChkDatanet_Click(modelo_, c.ChkDatanet); };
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
    conciliacion::CalcularTotales(modelo_);
}

void ComandosImportacion::CmdBorrarManual_Click() {
    const bool derecha = modelo_.ListaDerechaActiva;
    const Lado lado = derecha ? Lado::Derecha : Lado::Izquierda;
    std::optional<qint64> fila;
    if (filaSeleccionada) {
        fila = filaSeleccionada(lado);
    } else if (modelo_.acciones.filaSeleccionada) {
        const qint64 i = modelo_.acciones.filaSeleccionada(lado);
        if (i >= 0) fila = i;
    }
    CmdBorrarManual(modelo_.sesion, conciliacion(), modelo_.Lvw, modelo_.Lvw2, derecha, fila,
                    [this] { conciliacion::CalcularTotales(modelo_); });
}

void ComandosImportacion::LeerConfigImportacion() {
    importacion::LeerConfigImportacion(modelo_);
}

void ComandosImportacion::cmdGrabaCfg_Click() {
    importacion::cmdGrabaCfg_Click(modelo_);
}

}  // namespace trelvada::importacion
