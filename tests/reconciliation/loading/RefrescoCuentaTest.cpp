/*
 * Checks how a refresh in CTA mode brings stored rows into line with the ledger when both lists
 * draw on the same journal table, debits of the first period on the left and credits of the second
 * on the right. Each test fills the ledger and the stored rows first, then compares the lists, the
 * two tables and the change summary. CargarConciliacion corrects rows already stored, while
 * RefrescarMovimientosCta also stores new lines. Both tests refresh again at the end, which must
 * report nothing more.
 */
#include "RecargaPrueba.h"

namespace trelvada::conciliacion::prueba_recarga {
namespace {

class RefrescoCuenta : public RecargaPrueba {
  protected:
    // Reconciliation 7 is the one refreshed; rows stored under another number stay out of its
    // lists.
    RefrescoCuenta() {
        modo("CTA");
        cabecera(QStringLiteral("7"), QStringLiteral("CTA"));
    }
};

// A debit and a credit whose journal amounts changed: each side's form, red, unlinked, stored.
TEST_F(RefrescoCuenta, ImportesCambiadosEnAmbosLados) {
    verConciliados(true);
    asiento({.secuencia = 1, .dh = QStringLiteral("D"), .importe = 1234.5});
    // The February date puts this credit in the second period, so it answers to right row 11 by
    // its sequence. In this mode a credit keeps its positive sign: 50 becomes 75.5, not -75.5.
    asiento(
        {.secuencia = 2, .dh = QStringLiteral("H"), .importe = 75.5, .fecha = QStringLiteral("2024-02-05")});
    izquierda(
        {.id = 1, .secuencia = 1, .importe = 100.0, .conciliado = 1, .vinculo = QStringLiteral("|11|")});
    derecha({.id = 11, .secuencia = 2, .importe = 50.0, .conciliado = 1, .vinculo = QStringLiteral("|1|")});

    CargarConciliacion(m, aviso, false);

    const FilaLista& l = m.Lvw.fila(fila(m.Lvw, 1));
    EXPECT_EQ(m.Lvw.texto(l, izq::kImporte), QStringLiteral("1,234.50").rightJustified(15));
    EXPECT_EQ(l.vinculo, "");
    EXPECT_FALSE(l.marcada);
    EXPECT_EQ(l.color, ColorFila::Rojo);
    EXPECT_EQ(::trelvada::prueba::leido(izq(1, "IMPORTE")).textoExacto(), "1234.5");
    EXPECT_EQ(izq(1, "CONCILIADO").toInt(), 0);
    EXPECT_EQ(izq(1, "IDCONCAUX").toLongLong(), 1);
    EXPECT_EQ(izq(1, "CONCILIADOCON").toString(), "");

    const FilaLista& r = m.Lvw2.fila(fila(m.Lvw2, 11));
    EXPECT_EQ(m.Lvw2.texto(r, der::kImporte), QStringLiteral("75.50").rightJustified(15));
    EXPECT_EQ(r.vinculo, "");
    EXPECT_FALSE(r.marcada);
    EXPECT_EQ(r.color, ColorFila::Rojo);
    EXPECT_EQ(::trelvada::prueba::leido(der(11, "IMPORTE")).textoExacto(), "75.5");
    EXPECT_EQ(der(11, "CONCILIADO").toInt(), 0);
    EXPECT_EQ(der(11, "CONCILIA").toString(), "");

    // One changed row on each side adds up to 2 in a single summary.
    EXPECT_EQ(resumenes(), QStringList{resumen(0, 2, 0)});
    // The stored amounts now equal the ledger's, so the second refresh finds no difference and the
    // number of summaries stays at 1.
    RefrescarMovimientosCta(m, aviso, true);
    EXPECT_EQ(resumenes().size(), 1);
}

// New debit lines of the first period to the left, credit lines of the second to the right.
TEST_F(RefrescoCuenta, LineasNuevasEnAmbasListas) {
    asiento({.secuencia = 1, .dh = QStringLiteral("D"), .importe = 1234.5});
    asiento({.secuencia = 2, .dh = QStringLiteral("D"), .importe = 10});
    asiento({.secuencia = 3,
             .dh = QStringLiteral("H"),
             .importe = 1234.5,
             .fecha = QStringLiteral("2024-02-05")});
    asiento({.secuencia = 4, .dh = QStringLiteral("H"), .importe = 5});  // credit, 1st period
    asiento({.secuencia = 5,
             .dh = QStringLiteral("D"),
             .importe = 5,
             .fecha = QStringLiteral("2024-02-05")});  // debit, 2nd period
    asiento({.secuencia = 6, .dh = QStringLiteral("D"), .importe = 7, .nroBanco = QStringLiteral("CH-1")});
    izquierda({.id = 50, .secuencia = 6, .importe = 7.0, .numero = QStringLiteral("8")});  // held elsewhere

    CargarConciliacion(m, aviso, false);
    EXPECT_EQ(m.Lvw.cantidadMostradas() + m.Lvw2.cantidadMostradas(), 0);
    EXPECT_TRUE(resumenes().isEmpty());

    RefrescarMovimientosCta(m, aviso, true);

    // Only sequences 1 and 2 qualify on the left: 4 and 5 have the wrong side for their period,
    // and 6 is already held by reconciliation 8.
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 2);
    ASSERT_EQ(m.Lvw2.cantidadMostradas(), 1);
    // The rows get their IDs when the refresh stores them, so they are looked up by sequence.
    const qint64 i1 = entorno.valor("SELECT ID FROM MV_CONCILIACION WHERE SECUENCIA = 1").toLongLong();
    const qint64 d3 = entorno.valor("SELECT ID FROM MV_CONCILIACION_AUX WHERE SECUENCIA = 3").toLongLong();
    const FilaLista& l = m.Lvw.fila(fila(m.Lvw, i1));
    EXPECT_EQ(m.Lvw.texto(l, izq::kImporte), "       1,234.50");
    EXPECT_EQ(m.Lvw.texto(l, izq::kCheque), "");
    EXPECT_EQ(l.color, ColorFila::Azul);
    const FilaLista& r = m.Lvw2.fila(fila(m.Lvw2, d3));
    // The right list shows the amount without a thousands separator, unlike the left's 1,234.50.
    EXPECT_EQ(m.Lvw2.texto(r, der::kImporte), QStringLiteral("1234.50").rightJustified(15));
    EXPECT_EQ(m.Lvw2.texto(r, der::kComprobante), "000100000123A");
    EXPECT_EQ(r.color, ColorFila::Azul);
    EXPECT_FALSE(r.marcada);
    EXPECT_EQ(der(d3, "CONCILIADO").toInt(), 0);
    EXPECT_EQ(::trelvada::prueba::leido(der(d3, "IMPORTE")).textoExacto(), "1234.5");
    EXPECT_EQ(izq(i1, "CONCILIADO").toInt(), 0);
    EXPECT_EQ(izq(i1, "IDCONCILIACION").toString(), numero("7"));
    EXPECT_EQ(resumenes(), QStringList{resumen(3, 0, 0)});

    // Nothing new, nothing changed the second time.
    RefrescarMovimientosCta(m, aviso, true);
    CargarConciliacion(m, aviso, false);
    EXPECT_EQ(resumenes().size(), 1);
    // Row 50 of reconciliation 8 plus the new sequences 1 and 2.
    EXPECT_EQ(entorno.contar("MV_CONCILIACION"), 3);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_AUX"), 1);
}

}  // namespace
}  // namespace trelvada::conciliacion::prueba_recarga
