#pragma once

#include <QString>

namespace trelvada::conciliacion {

// A control's place in twips, relative to its container.
struct RectTw {
    float left = 0, top = 0, width = 0, height = 0;
};

// The places of the main window's controls that the layout reads or moves, starting at their
// design places. The layout and the splitter change them; the form converts them to pixels.
struct GeometriaTrelvada {
    // Window
    RectTw UtilVox1{0, 0, 6855, 1095};
    RectTw UtilVox2{6840, 0, 5775, 615};
    RectTw PicImg{4005, 585, 5715, 300};
    RectTw cmdFind{10425, 120, 975, 765};
    RectTw CmdCargar{9480, 120, 975, 765};
    RectTw CmdBorrarManual{8505, 120, 975, 765};
    RectTw CmdManual{7545, 120, 975, 765};
    RectTw cmdComparar{6585, 120, 975, 765};
    RectTw cmdImportar{5625, 120, 975, 765};
    RectTw cmdFinalizar{4665, 120, 975, 765};
    RectTw CmdModificar{5280, 960, 1695, 255};
    RectTw CmdCorregirAsiento{6960, 960, 1695, 255};
    RectTw cmdAccesoCobranzas{8640, 960, 1575, 255};
    RectTw CmdVerCuenta{10200, 960, 1575, 255};
    RectTw SSTab1{-15, 1065, 10575, 6405};
    RectTw FrmContador{0, 7200, 10545, 390};
    // First tab of SSTab1
    RectTw Frame1{60, 315, 7620, 1125};
    RectTw FrmFiltros{60, 1365, 7620, 780};
    RectTw Frame5{7710, 315, 2805, 1830};
    RectTw Frame4{45, 2070, 10335, 675};
    RectTw Lvw{30, 2760, 5130, 3600};
    RectTw Lvw2{5280, 2760, 5055, 3615};
    RectTw PicNivel{5160, 2880, 120, 3405};
    RectTw frmHelp{6000, 2880, 2490, 1980};
    // Second tab of SSTab1
    RectTw FrmCfg{45, 360, 10425, 6150};
    // Frame1 and FrmFiltros
    RectTw OBS{1920, 750, 5610, 285};
    RectTw PicHelp{7320, 150, 240, 240};
    RectTw CmdEjecutar{5160, 150, 2325, 255};
    // Frame5 (balance panel)
    // (Each row ends where the next begins.)
    RectTw lblCuenta{45, 135, 2715, 270};
    RectTw lblSaldoAntTit{45, 405, 1125, 270};
    RectTw lblSaldoAConcTit{45, 675, 1125, 270};
    RectTw lblSaldoConcTit{45, 960, 1125, 255};
    RectTw lblSaldoActTit{45, 1215, 1125, 270};
    RectTw lblSaldoAnt{1185, 405, 1575, 270};
    RectTw lblSaldoAConc{1185, 675, 1575, 270};
    RectTw lblSaldoConc{1185, 960, 1575, 255};
    RectTw lblSaldoAct{1185, 1215, 1575, 270};
    // Frame4 (totals and match buttons): two rows of totals, each title level with its value.
    RectTw lblTitConc{75, 150, 1530, 255};
    RectTw lblTitNConc{75, 405, 1530, 255};
    RectTw lblTotConc{1635, 150, 1485, 255};
    RectTw lblTotNConc{1635, 405, 1485, 255};
    RectTw CmdQuitarI{3480, 120, 675, 525};
    RectTw CmdConciliar{4830, 120, 675, 525};
    RectTw CmdQuitarD{6165, 120, 675, 525};
    RectTw CmdAsiento{6840, 120, 675, 525};
    RectTw cmdSelTodoI{3720, 240, 1455, 315};
    RectTw cmdSelTodoD{7680, 240, 1455, 315};
    RectTw chkMarcaIguales{8760, 280, 1455, 195};
    RectTw lblTitConc2{7035, 150, 1650, 255};
    RectTw lblTitNConc2{7035, 405, 1650, 255};
    RectTw lblTotConc2{8715, 150, 1545, 255};
    RectTw lblTotNConc2{8715, 405, 1545, 255};
    // FrmCfg and frmExcel
    RectTw frmExcel{120, 4440, 10125, 1410};
    RectTw txtScript{60, 255, 6405, 570};
    RectTw CmdEjecutaScript{6600, 240, 3360, 255};
    RectTw TxtResultado{6480, 480, 3480, 300};
    RectTw fgd{0, 840, 10020, 495};
    // FrmContador
    RectTw lblDif{4245, 0, 510, 270};
    RectTw lblDifImp{4755, 0, 2190, 270};
    RectTw lblDer{7875, 0, 510, 270};
    RectTw lblDerImp{8385, 0, 2190, 270};

    // The splitter bar's tooltip; empty until the first drag.
    QString tooltipDivisor;

    // The width each list needs to show whole its columns up to the amount (the form measures it
    // in its font); 0 when not known.
    float necesarioLvw = 0, necesarioLvw2 = 0;
};

// The layout on every resize: W and H are the window's outer width and height in twips. Each step
// reads what the earlier ones set; a negative width or height is refused and leaves that value as
// it was. Only the command strip depends on the mode ("BCO" any case = bank mode). The lists share
// the window by halves, unless a half would cut a list's amounts and the other list can give the
// room without cutting its own; no label is left over another.
void disponerTrelvada(GeometriaTrelvada& g, float W, float H, const QString& modo);

// The release of the mouse on the splitter bar, X twips right of the bar's left edge (negative =
// left of it), with the window W twips wide: the left list takes the difference, the right list
// and the bar follow, and the tooltip shows the bar's place as a percentage of the tab's width.
void soltarDivisor(GeometriaTrelvada& g, float X, float W);

}  // namespace trelvada::conciliacion
