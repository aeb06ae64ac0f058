#include <gtest/gtest.h>

#include "reconciliation/window/DisposicionTrelvada.h"

using namespace trelvada::conciliacion;

namespace {

TEST(Disposicion, VentanaGrandeEnModoBanco) {
    GeometriaTrelvada g;
    disponerTrelvada(g, 20000, 12000, QStringLiteral("bco"));
    EXPECT_EQ(g.SSTab1.width, 19850);
    EXPECT_EQ(g.SSTab1.height, 10110);
    // Both lists take half the window; the bar stands between them.
    EXPECT_EQ(g.Lvw.width, 9800);
    EXPECT_EQ(g.Lvw2.width, 9800);
    EXPECT_EQ(g.Lvw2.left, 9950);
    EXPECT_EQ(g.PicNivel.left, 9870);
    EXPECT_EQ(g.Lvw.height, 7305);
    EXPECT_EQ(g.Lvw2.height, 7305);
    EXPECT_EQ(g.PicNivel.height, 7205);
    // The header follows "&Cargar >>>", not the window.
    EXPECT_EQ(g.Frame1.width, 7685);
    EXPECT_EQ(g.OBS.width, 5565);
    EXPECT_EQ(g.FrmFiltros.width, 7685);
    EXPECT_EQ(g.PicHelp.left, 7385);
    EXPECT_EQ(g.frmHelp.left, 4995);
    // Balance panel.
    EXPECT_EQ(g.Frame5.left, 7785);
    EXPECT_EQ(g.Frame5.width, 12015);
    EXPECT_EQ(g.lblSaldoAct.left, 10440);
    EXPECT_EQ(g.lblSaldoConcTit.width, 10395);  // up to its value, not over it
    // Picture buttons centred on the tab, 100 twips apart.
    EXPECT_FLOAT_EQ(g.CmdConciliar.left, 9587.5f);
    EXPECT_FLOAT_EQ(g.CmdQuitarI.left, 8812.5f);
    EXPECT_FLOAT_EQ(g.CmdQuitarD.left, 10362.5f);
    EXPECT_FLOAT_EQ(g.CmdAsiento.left, 11137.5f);
    EXPECT_FLOAT_EQ(g.cmdSelTodoD.left, 11962.5f);
    EXPECT_EQ(g.lblTotNConc2.left, 9950 + 9800 - 1545 - 100);
    // The command strip ends at the tab's edge; the toolbar is the row plus 300.
    EXPECT_EQ(g.cmdFind.left, 18875);
    EXPECT_EQ(g.CmdBorrarManual.left, 16955);
    EXPECT_EQ(g.cmdFinalizar.left, 13115);
    EXPECT_EQ(g.UtilVox1.width, 7035);
    EXPECT_EQ(g.PicImg.width, 3030);
    // Counters strip.
    EXPECT_EQ(g.FrmContador.top, 10820);
    EXPECT_EQ(g.FrmContador.width, 20000);
    EXPECT_EQ(g.lblDerImp.left, 17610);
    EXPECT_EQ(g.lblDifImp.left, 8905);
    // Configuration tab.
    EXPECT_EQ(g.FrmCfg.height, 9710);
    EXPECT_EQ(g.frmExcel.height, 4970);
    EXPECT_EQ(g.txtScript.height, 4125);
    EXPECT_EQ(g.fgd.top, 4425);
    EXPECT_EQ(g.TxtResultado.height, 3770);
}

TEST(Disposicion, ElAnchoDeLaBarraEnModoBancoNoDependeDeLaVentana) {
    for (float W : {9000.f, 15000.f, 30000.f}) {
        GeometriaTrelvada g;
        disponerTrelvada(g, W, 9000, QStringLiteral("BCO"));
        EXPECT_EQ(g.UtilVox1.width, 7035) << W;
        EXPECT_EQ(g.Frame1.width, 7685) << W;
    }
}

TEST(Disposicion, ModoCuentaSoloCambiaLaFilaDeComandos) {
    GeometriaTrelvada banco, cuentas;
    disponerTrelvada(banco, 20000, 12000, QStringLiteral("BCO"));
    disponerTrelvada(cuentas, 20000, 12000, QStringLiteral("CTA"));
    EXPECT_EQ(cuentas.cmdComparar.left, 16955);
    EXPECT_EQ(cuentas.cmdFinalizar.left, 16000);
    EXPECT_EQ(cuentas.UtilVox1.width, 15850);
    EXPECT_EQ(cuentas.PicImg.width, 11845);
    // The import buttons stay where they were.
    EXPECT_EQ(cuentas.CmdBorrarManual.left, 8505);
    EXPECT_EQ(cuentas.CmdManual.left, 7545);
    EXPECT_EQ(cuentas.cmdImportar.left, 5625);
    EXPECT_EQ(cuentas.Lvw2.left, banco.Lvw2.left);
    EXPECT_EQ(cuentas.Frame5.width, banco.Frame5.width);
    EXPECT_EQ(cuentas.FrmContador.top, banco.FrmContador.top);
}

TEST(Disposicion, VentanasDiminutasConservanLasMedidasRechazadas) {
    GeometriaTrelvada g;
    disponerTrelvada(g, 20000, 12000, QStringLiteral("BCO"));
    disponerTrelvada(g, 300, 1000, QStringLiteral("BCO"));
    EXPECT_EQ(g.SSTab1.height, 10110);  // negative: refused
    EXPECT_EQ(g.SSTab1.width, 150);
    EXPECT_EQ(g.Lvw.width, 9800);  // 150 - 200: refused
    EXPECT_EQ(g.Lvw.height, 7305);
    EXPECT_EQ(g.Lvw2.left, 100);  // negative places are accepted
    EXPECT_EQ(g.FrmContador.top, -180);
    EXPECT_EQ(g.Frame5.width, 12015);  // 150 - 7835: refused, the previous width stays

    // Account mode below 4150 twips: the toolbar keeps W - 150 and the strip its width.
    GeometriaTrelvada c;
    disponerTrelvada(c, 4000, 9000, QStringLiteral("CTA"));
    EXPECT_EQ(c.UtilVox1.width, 3850);
    EXPECT_EQ(c.PicImg.width, 5715);
}

TEST(Disposicion, ElDivisorMueveElLimiteEntreLasListas) {
    struct Caso {
        const char* nombre;
        float x;
        float izquierda, derecha, derechaLeft, barra;
        const char* tooltip;
    };
    const Caso casos[] = {
        {"derecha", 1000, 10800, 8900, 10950, 10850, "54 %"},
        {"muyIzquierda", -20000, 9800, 9900, 9950, 9850, "49 %"},   // the negative width is refused
        {"muyDerecha", 15000, 24800, 9800, 24950, 24850, "125 %"},  // the right list keeps its width
    };
    for (const auto& c : casos) {
        GeometriaTrelvada g;
        disponerTrelvada(g, 20000, 12000, QStringLiteral("BCO"));
        EXPECT_TRUE(g.tooltipDivisor.isEmpty());
        soltarDivisor(g, c.x, 20000);
        EXPECT_EQ(g.Lvw.width, c.izquierda) << c.nombre;
        EXPECT_EQ(g.Lvw2.width, c.derecha) << c.nombre;
        EXPECT_EQ(g.Lvw2.left, c.derechaLeft) << c.nombre;
        EXPECT_EQ(g.PicNivel.left, c.barra) << c.nombre;
        EXPECT_EQ(g.tooltipDivisor, QLatin1String(c.tooltip)) << c.nombre;
    }
}

// A list whose half of the window would cut its amounts takes what it needs from the other list,
// as long as the other keeps what it needs (a 1024-pixel window is 15480 twips).
TEST(Disposicion, ElLimiteEntreLasListasSeCorreDondeUnaMitadCortariaLosImportes) {
    struct Caso {
        const char* nombre;
        float necesarioIzq, necesarioDer;
        float izquierda, derecha;
    };
    const Caso casos[] = {
        {"ambasCaben", 7000, 6000, 7540, 7540},    {"sinMedir", 0, 0, 7540, 7540},
        {"izquierdaToma", 7900, 6700, 7900, 7180}, {"izquierdaTomaLoQueSobra", 8500, 7000, 8080, 7000},
        {"derechaToma", 7000, 8000, 7080, 8000},   {"ningunaCabe", 8000, 8000, 7540, 7540},
    };
    for (const auto& c : casos) {
        GeometriaTrelvada g;
        g.necesarioLvw = c.necesarioIzq;
        g.necesarioLvw2 = c.necesarioDer;
        disponerTrelvada(g, 15480, 11400, QStringLiteral("BCO"));
        EXPECT_EQ(g.Lvw.width, c.izquierda) << c.nombre;
        EXPECT_EQ(g.Lvw2.width, c.derecha) << c.nombre;
        // The gap and the bar follow the boundary; the right list still ends where it did.
        EXPECT_EQ(g.Lvw2.left - (g.Lvw.left + g.Lvw.width), 120) << c.nombre;
        EXPECT_EQ(g.PicNivel.left, g.Lvw2.left - 80) << c.nombre;
        EXPECT_EQ(g.Lvw2.left + g.Lvw2.width, 15480 - 250) << c.nombre;
    }
}

// No label over another: "Marcar Iguales" goes under the right "Seleccionar Todo" where beside it
// it would run into the right list's totals, and comes back beside it on a wider window.
TEST(Disposicion, MarcarIgualesNoPisaLosTotales) {
    auto solapan = [](const RectTw& a, const RectTw& b) {
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
               b.top < a.top + a.height;
    };
    GeometriaTrelvada g;
    for (float W : {15480.f, 20610.f, 15480.f}) {
        disponerTrelvada(g, W, 11400, QStringLiteral("BCO"));
        for (const RectTw* t : {&g.lblTitConc2, &g.lblTitNConc2, &g.lblTotConc2, &g.lblTotNConc2,
                                &g.cmdSelTodoD, &g.CmdAsiento})
            EXPECT_FALSE(solapan(g.chkMarcaIguales, *t)) << W;
        EXPECT_FALSE(solapan(g.lblTitConc2, g.lblTitNConc2)) << W;
        EXPECT_FALSE(solapan(g.lblTotConc2, g.lblTotNConc2)) << W;
        EXPECT_LE(g.chkMarcaIguales.top + g.chkMarcaIguales.height, g.Frame4.height) << W;
        EXPECT_EQ(g.cmdSelTodoI.top, g.cmdSelTodoD.top) << W;
    }
    // At 1366 pixels it stays where it always stood.
    disponerTrelvada(g, 20610, 11400, QStringLiteral("BCO"));
    EXPECT_EQ(g.chkMarcaIguales.top, 280);
    EXPECT_EQ(g.chkMarcaIguales.left, g.cmdSelTodoD.left + g.cmdSelTodoD.width + 100);
    EXPECT_EQ(g.cmdSelTodoD.top, g.CmdQuitarI.top + 100);
}

}  // namespace
