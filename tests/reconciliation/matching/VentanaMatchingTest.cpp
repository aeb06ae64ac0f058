/*
 * Runs the compare and apply commands in sequence on one window model, checking labels, flags and
 * stored rows after them. Comparing links the pair within tolerance; the remaining pair is then
 * checked by hand, refused, and accepted once the rounding tolerance is raised.
 */
#include <gtest/gtest.h>

#include "FilasDePrueba.h"
#include "reconciliation/matching/VentanaMatching.h"
#include "support/Entorno.h"

namespace trelvada::conciliacion {
namespace {

using ayuda::Der;
using ayuda::Izq;

// The window model drives the same routines: the field choice and tolerance come from the tab,
// the labels and flags go back to the model.
TEST(VentanaMatching, CompararYAplicarDesdeElModeloDeLaVentana) {
    ::trelvada::prueba::EntornoPrueba entorno;
    ModeloTrelvada m(entorno.sesion());
    m.TxtFields.fijarTexto(m.TxtFields.IndiceCampo("IdConciliacion"), "7");
    m.TxtFields.fijarTexto(m.TxtFields.IndiceCampo("CUENTA"), "1110");
    for (int id : {1, 2}) entorno.ejecutar("INSERT INTO MV_CONCILIACION (ID) VALUES (?)", {id});
    for (int id : {40, 41}) entorno.ejecutar("INSERT INTO MV_CONCILIACION_AUX (ID) VALUES (?)", {id});
    ayuda::llenar(m.Lvw,
                  ayuda::filas<Izq>({{.id = "1", .importe = "10.00"}, {.id = "2", .importe = "5.00"}}));
    ayuda::llenar(m.Lvw2,
                  ayuda::filas<Der>({{.id = "40", .importe = "10.03"}, {.id = "41", .importe = "4.00"}}));
    // 10.00 and 10.03 differ by 0.03 and pair up; 5.00 and 4.00 differ by 1.00 and do not.
    m.configuracion.txtTolerancia = "0.05";

    sesion::Dll_Display aviso;
    const ResultadoComparacion r = cmdComparar(m, aviso);
    EXPECT_EQ(r.pares, 1);
    EXPECT_EQ(m.etiqueta(etq::lblTotConc), "10.00");
    EXPECT_EQ(m.etiqueta(etq::lblTotConc2), "10.03");
    EXPECT_EQ(m.etiqueta(etq::LblDif2), "0.03");
    EXPECT_EQ(m.ListaActiva, &m.Lvw);

    // Checking the two others by hand: 5.00 against 4.00 is beyond a tolerance of 0.
    m.Lvw.fijarMarca(1, true);
    // Index 1 on each side is the unpaired row: ids 2 and 41.
    m.Lvw2.fijarMarca(1, true);
    CalcularTotales(m);
    EXPECT_EQ(m.etiqueta(etq::lblIZQImp), "5.00");
    EXPECT_FALSE(CmdConciliar(m).aplicada);
    // A refusal leaves the command enabled, so it can be tried again.
    EXPECT_TRUE(m.habilitado(ctl::CmdConciliar));
    // Separate from the comparison tolerance set above. The difference is exactly 1.00, so the
    // limit itself is accepted.
    m.ToleranciaRedondeo = Moneda::desdeTexto("1.00");
    EXPECT_TRUE(CmdConciliar(m).aplicada);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_Cpte_AUX", "IdCpte = 2 AND IdCpteAux = 41"), 1);
    EXPECT_EQ(entorno.valor("SELECT CONCILIADOCON FROM MV_CONCILIACION WHERE ID = 1").toString(), "|40|");
    // The number is stored right-aligned in 15 characters: 14 spaces and the 7.
    EXPECT_EQ(entorno.valor("SELECT Idconciliacion FROM MV_CONCILIACION_CAB").toString(),
              QString(14, ' ') + "7");
    EXPECT_FALSE(m.HuboError);
}

}  // namespace
}  // namespace trelvada::conciliacion
