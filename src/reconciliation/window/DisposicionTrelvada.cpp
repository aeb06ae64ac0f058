#include "reconciliation/window/DisposicionTrelvada.h"

#include <algorithm>
#include <cmath>

namespace trelvada::conciliacion {

namespace {
// The window system refuses negative sizes; the control keeps its value.
void ancho(RectTw& r, float v) {
    if (v >= 0) r.width = v;
}
void alto(RectTw& r, float v) {
    if (v >= 0) r.height = v;
}

// How far the boundary between the lists moves right of the middle (left when negative): as far
// as a list needs to show its amounts whole, as long as the other list keeps what it needs.
float desvioLimite(const GeometriaTrelvada& g, float mitad) {
    const float faltaIzquierda = g.necesarioLvw - mitad;
    const float faltaDerecha = g.necesarioLvw2 - mitad;
    if (faltaIzquierda > 0 && faltaDerecha < 0) return std::min(faltaIzquierda, -faltaDerecha);
    if (faltaDerecha > 0 && faltaIzquierda < 0) return -std::min(faltaDerecha, -faltaIzquierda);
    return 0;
}
}  // namespace

void disponerTrelvada(GeometriaTrelvada& g, float W, float H, const QString& modo) {
    // Toolbar and tab.
    ancho(g.UtilVox1, W - 150);
    ancho(g.SSTab1, W - 150);
    alto(g.SSTab1, H - 1500 - g.FrmContador.height);
    // Header and filter follow the button "&Cargar >>>", not the window.
    ancho(g.Frame1, g.CmdEjecutar.left + g.CmdEjecutar.width + 200);
    ancho(g.OBS, g.Frame1.width - g.OBS.left - 200);
    ancho(g.FrmFiltros, g.Frame1.width);
    // Left list: half the window, the boundary moved where a half would cut an amount.
    const float desvio = desvioLimite(g, W / 2 - 200);
    ancho(g.Lvw, W / 2 - 200 + desvio);
    alto(g.Lvw, g.SSTab1.height - g.Frame1.height - g.FrmFiltros.height - 900);
    ancho(g.Frame4, g.SSTab1.width - 100);
    // Balance panel.
    g.Frame5.left = g.Frame1.width + 100;
    ancho(g.Frame5, g.SSTab1.width - (g.Frame5.left + 50));
    ancho(g.lblCuenta, g.Frame5.width);
    auto saldo = [&](RectTw& valor, RectTw& titulo) {
        valor.left = g.Frame5.width - valor.width;
        ancho(titulo, valor.left - titulo.left);
    };
    saldo(g.lblSaldoAnt, g.lblSaldoAntTit);
    saldo(g.lblSaldoAct, g.lblSaldoActTit);
    saldo(g.lblSaldoAConc, g.lblSaldoAConcTit);
    saldo(g.lblSaldoConc, g.lblSaldoConcTit);
    // Right list and splitter bar.
    ancho(g.Lvw2, W / 2 - 200 - desvio);
    g.Lvw2.left = W / 2 - 50 + desvio;
    alto(g.Lvw2, g.SSTab1.height - g.Frame1.height - g.FrmFiltros.height - 900);
    g.PicNivel.left = g.Lvw2.left - 80;
    alto(g.PicNivel, g.Lvw2.height - 100);
    // Totals row: left totals on the left list, picture buttons centred, right totals on the right list.
    g.lblTitConc.left = g.Lvw.left;
    g.lblTotConc.left = g.lblTitConc.left + g.lblTitConc.width;
    g.lblTitNConc.left = g.Lvw.left;
    g.lblTotNConc.left = g.lblTitNConc.left + g.lblTitNConc.width;
    g.CmdConciliar.left = g.SSTab1.width / 2 - g.CmdConciliar.width / 2;
    g.CmdQuitarI.left = g.CmdConciliar.left - g.CmdQuitarI.width - 100;
    g.CmdQuitarD.left = g.CmdConciliar.left + g.CmdConciliar.width + 100;
    g.CmdAsiento.left = g.CmdQuitarD.left + g.CmdQuitarD.width + 100;
    g.lblTotNConc2.left = g.Lvw2.left + g.Lvw2.width - g.lblTotNConc2.width - 100;
    g.lblTitNConc2.left = g.lblTotNConc2.left - g.lblTitNConc2.width;
    g.lblTotConc2.left = g.Lvw2.left + g.Lvw2.width - g.lblTotConc2.width - 100;
    g.lblTitConc2.left = g.lblTotConc2.left - g.lblTitConc2.width;
    // Help icon and legend.
    g.PicHelp.left = g.Frame1.width - 300;
    g.frmHelp.left = g.PicHelp.left - g.frmHelp.width + 100;
    g.cmdSelTodoI.top = g.CmdQuitarI.top + 100;
    g.cmdSelTodoI.left = g.CmdQuitarI.left - g.cmdSelTodoI.width - 150;
    g.cmdSelTodoD.top = g.cmdSelTodoI.top;
    g.cmdSelTodoD.left = g.CmdAsiento.left + g.CmdAsiento.width + 150;
    g.chkMarcaIguales.left = g.cmdSelTodoD.left + g.cmdSelTodoD.width + 100;
    // Where "Marcar Iguales" would run into the right list's totals, it goes under the right
    // "Seleccionar Todo", both buttons a row higher.
    if (g.chkMarcaIguales.left + g.chkMarcaIguales.width >
        std::min(g.lblTitConc2.left, g.lblTitNConc2.left)) {
        g.cmdSelTodoI.top = 45;
        g.cmdSelTodoD.top = g.cmdSelTodoI.top;
        g.chkMarcaIguales.left = g.cmdSelTodoD.left;
        g.chkMarcaIguales.top = g.cmdSelTodoD.top + g.cmdSelTodoD.height + 30;
    } else {
        g.chkMarcaIguales.top = 280;
    }
    // Import-settings tab.
    ancho(g.FrmCfg, g.SSTab1.width - 100);
    alto(g.FrmCfg, g.SSTab1.height - 400);
    ancho(g.frmExcel, g.FrmCfg.width - 200);
    alto(g.frmExcel, g.FrmCfg.height - g.frmExcel.top - 300);
    ancho(g.txtScript, g.frmExcel.width - (g.TxtResultado.width + 350));
    alto(g.txtScript, g.frmExcel.height - g.fgd.height - 350);
    g.CmdEjecutaScript.left = g.txtScript.width + 200;
    g.fgd.top = g.txtScript.height + 300;
    ancho(g.fgd, g.txtScript.width);
    g.fgd.left = g.txtScript.left;
    g.TxtResultado.left = g.CmdEjecutaScript.left;
    alto(g.TxtResultado, g.txtScript.height - g.CmdEjecutaScript.height - 100);
    g.TxtResultado.top = g.CmdEjecutaScript.top + g.CmdEjecutaScript.height + 100;
    // Command strip: a row ending at the tab's right edge; the toolbar takes what is left.
    g.cmdFind.left = g.SSTab1.width - g.cmdFind.width;
    g.CmdCargar.left = g.cmdFind.left - g.CmdCargar.width + 10;
    if (modo.compare(QLatin1String("BCO"), Qt::CaseInsensitive) == 0) {
        g.CmdBorrarManual.left = g.CmdCargar.left - g.CmdBorrarManual.width + 20;
        g.CmdManual.left = g.CmdBorrarManual.left - g.CmdManual.width + 20;
        g.cmdComparar.left = g.CmdManual.left - g.cmdComparar.width + 10;
        g.cmdImportar.left = g.cmdComparar.left - g.cmdImportar.width + 10;
        g.cmdFinalizar.left = g.cmdImportar.left - g.cmdFinalizar.width + 20;
        ancho(g.UtilVox1, W - g.cmdFinalizar.left + 150);
    } else {
        g.cmdComparar.left = g.CmdCargar.left - g.cmdComparar.width + 20;
        g.cmdFinalizar.left = g.cmdComparar.left - g.cmdFinalizar.width + 20;
        ancho(g.UtilVox1, g.cmdFinalizar.left - 150);
    }
    ancho(g.PicImg, g.UtilVox1.width - g.PicImg.left);
    // Counters strip (its height counts twice, as it always has).
    g.FrmContador.top = H - g.FrmContador.height - 400 - g.FrmContador.height;
    ancho(g.FrmContador, W);
    g.lblDerImp.left = g.FrmContador.width - g.lblDerImp.width - 200;
    g.lblDer.left = g.lblDerImp.left - g.lblDer.width;
    g.lblDifImp.left = g.FrmContador.width / 2 - g.lblDifImp.width / 2;
    g.lblDif.left = g.lblDifImp.left - g.lblDif.width;
}

void soltarDivisor(GeometriaTrelvada& g, float X, float W) {
    ancho(g.Lvw, g.Lvw.width + X);
    ancho(g.Lvw2, W - g.Lvw.width - 300);
    g.Lvw2.left = g.Lvw.width + 150;
    g.PicNivel.left = g.Lvw2.left - 100;
    if (g.SSTab1.width != 0) {
        const float porcentaje = g.PicNivel.left * 100 / g.SSTab1.width;
        g.tooltipDivisor =
            QString::number(static_cast<long long>(std::trunc(porcentaje))) + QStringLiteral(" %");
    }
}

}  // namespace trelvada::conciliacion
