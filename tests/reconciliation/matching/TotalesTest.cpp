/*
 * Checks the figures shown beside the two lists: checked and unchecked sums per side, the
 * difference with its colour, and the account balances. The fixture holds a test session and two
 * lists, which each test fills before calling the calculation; nothing is cached there, so a
 * changed row shows up on the next call. The balance test works from ledger rows in the database
 * instead of the lists, and the last test formats amounts without a session.
 */
#include <gtest/gtest.h>

#include "FilasDePrueba.h"
#include "reconciliation/matching/Totales.h"
#include "support/Entorno.h"

namespace trelvada::conciliacion {
namespace {

using ayuda::Der;
using ayuda::Izq;

class TotalesPanel : public ::testing::Test {
  protected:
    Totales calcular() { return CalcularTotales(entorno.sesion(), izquierda, derecha); }

    ::trelvada::prueba::EntornoPrueba entorno;
    ListaConciliacion izquierda{Lado::Izquierda};
    ListaConciliacion derecha{Lado::Derecha};
};

TEST_F(TotalesPanel, ListasVaciasDejanCerosYDiferenciaEnAzul) {
    const Totales t = calcular();
    for (const QString& s : {t.totConc, t.totNConc, t.totConc2, t.totNConc2, t.izqImp, t.derImp, t.difImp})
        EXPECT_EQ(s, "0.00");
    EXPECT_EQ(t.dif2, "0.00");
    EXPECT_EQ(t.fondoDif2(), Totales::kAzul);
}

TEST_F(TotalesPanel, DiferenciaNegativaSeMuestraSinSignoEnRojo) {
    // Row 3 also covers an amount typed with a thousands separator; it comes back as 1000.25,
    // without one.
    ayuda::llenar(izquierda,
                  ayuda::filas<Izq>({{.id = "1", .importe = "100.00", .marcada = true},
                                     {.id = "2", .importe = "50.00", .marcada = true, .vinculo = "|9|"},
                                     {.id = "3", .importe = "1,000.25"}}));
    ayuda::llenar(derecha,
                  ayuda::filas<Der>({{.id = "9", .importe = "200.00", .marcada = true, .vinculo = "|2|"},
                                     {.id = "8", .importe = "-3"}}));
    Totales t = calcular();
    EXPECT_EQ(t.totConc, "150.00");
    EXPECT_EQ(t.totNConc, "1000.25");
    EXPECT_EQ(t.totConc2, "200.00");
    EXPECT_EQ(t.totNConc2, "-3.00");
    // 150.00 - 200.00 = -50: the sign is dropped, the colour carries it, and this branch shows no
    // decimals, unlike the 30.00 of the positive case below.
    EXPECT_EQ(t.dif2, "50");
    EXPECT_EQ(t.fondoDif2(), Totales::kRojo);
    // Only the checked rows without a link count in IZQ. and DER.
    EXPECT_EQ(t.izqImp, "100.00");
    // The right side's only checked row is linked to 2, so nothing is left to add.
    EXPECT_EQ(t.derImp, "0.00");
    EXPECT_EQ(t.difImp, "100.00");

    // Row 0 is id 9; lowering it to 120.00 turns the difference into 150.00 - 120.00 = 30.00.
    ayuda::cambiar(derecha, 0, [](FilaLista& f) { f.importe = *ayuda::importe("120.00"); });
    t = calcular();
    EXPECT_EQ(t.dif2, "30.00");
    EXPECT_EQ(t.fondoDif2(), Totales::kAzul);
}

TEST_F(TotalesPanel, CadaSumaSeRedondeaFilaPorFilaALosDecimalesMostrados) {
    entorno.sesion().CantidadDecimales = "-2";  // no decimals
    ayuda::llenar(izquierda, ayuda::filas<Izq>({{.id = "1", .importe = "0.6", .marcada = true},
                                                {.id = "2", .importe = "0.6", .marcada = true},
                                                {.id = "3", .importe = "0.6", .marcada = true}}));
    // 0.6 -> 1, 1.6 -> 2, 2.6 -> 3, where the exact sum 1.8 would show 2.
    EXPECT_EQ(calcular().totConc, "3");
    EXPECT_EQ(calcular().totNConc, "0.00");  // never added to: the label keeps its reset text
}

TEST_F(TotalesPanel, SaldoAnteriorSumaDebitosMenosCreditosAntesDeLaFecha) {
    // The brackets are required because the column name contains a hyphen.
    const char* sql = "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, [DEBE-HABER], IMPORTE) VALUES (?, ?, ?, ?)";
    using ::trelvada::prueba::importe;
    entorno.ejecutar(sql, {"1110", "2024-01-10", "D", importe("1000")});
    entorno.ejecutar(sql, {"1110", "2024-01-20", "H", importe("300")});
    entorno.ejecutar(sql, {"1110", "2024-02-01", "D", importe("5")});  // on the date: not before it
    entorno.ejecutar(sql, {"1120", "2024-01-05", "D", importe("7")});
    auto& s = entorno.sesion();
    // 1000 - 300 = 700, with account 1120 left out. The date is day first: read as 2 January, it
    // would precede both movements and give 0.
    EXPECT_EQ(ObtieneSaldoAnt(s, "1110", "01/02/2024"), Moneda::desdeEntero(700));
    EXPECT_EQ(ObtieneSaldoAnt(s, "1110", "01/01/2024"), Moneda());
    // A text that is not a date gives a zero balance, not an error.
    EXPECT_EQ(ObtieneSaldoAnt(s, "1110", "no es fecha"), Moneda());

    const Saldos p = MostrarSaldos(s, "1110", "Banco Nación", "01/02/2024");
    EXPECT_EQ(p.cuenta, "(1110) Banco Nación");
    EXPECT_EQ(p.saldoAnt, "700");
    // 1000 - 300 + 5, so the movement dated 1 February counts here although the previous balance
    // excludes it.
    EXPECT_EQ(p.saldoAct, "705.00");  // every line of the account
}

TEST(TextoDecimalPlano, SinCerosFinalesNiAgrupamiento) {
    const QLocale c(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(textoDecimalPlano(Moneda::desdeTexto("1234.5000"), c), "1234.5");
    EXPECT_EQ(textoDecimalPlano(Moneda::desdeTexto("-0.0125"), c), "-0.0125");
    EXPECT_EQ(textoDecimalPlano(Moneda::desdeTexto("50"), c), "50");
    // The decimal sign follows the locale passed in, here a comma.
    EXPECT_EQ(textoDecimalPlano(Moneda::desdeTexto("12.5"), QLocale(QLocale::Spanish, QLocale::Argentina)),
              "12,5");
}

}  // namespace
}  // namespace trelvada::conciliacion
