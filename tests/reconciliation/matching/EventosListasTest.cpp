/*
 * Tests what happens when a person ticks or unticks rows in the two reconciliation lists, and what
 * the select-all command does. Each test loads small lists into a model, queues an answer if a
 * question is expected, simulates the click and then reads back the ticks, link texts and total
 * labels. Links are texts of IDs between bars, so a left row with "|40|" belongs with right row
 * 40, and unticking one linked row is expected to release its whole group on both sides. The
 * checks also cover what must stay as it was: other groups, hidden rows and rows without a link.
 */
#include <gtest/gtest.h>

#include "MenusListasPrueba.h"
#include "reconciliation/matching/EventosListas.h"
#include "reconciliation/matching/IconosVinculo.h"
#include "reconciliation/matching/Mensajes.h"
#include "reconciliation/window/Mensajes.h"

namespace trelvada::conciliacion {
namespace {

using ayuda::Der;
using ayuda::Izq;

// Left 5 and 6 form group 7 with right 40; left 15 is linked to right 41 (group 9); left 20 is
// checked outside any group.
class EventosListas : public ::testing::Test {
  protected:
    ayuda::ListasPrueba p;
    // Bound to a member of p, so p has to be declared first: members are initialised in
    // declaration order.
    ModeloTrelvada& m = p.m;

    void SetUp() override {
        // All four rows are ticked, so the left checked total starts at 100 + 20 + 7 + 3 = 130.00,
        // and the right one below at 120 + 7 = 127.00. The label checks in the tests build on
        // these sums.
        ayuda::llenar(m.Lvw,
                      ayuda::filas<Izq>({{.id = "5", .importe = "100.00", .marcada = true, .vinculo = "|40|"},
                                         {.id = "6", .importe = "20.00", .marcada = true, .vinculo = "|40|"},
                                         {.id = "15", .importe = "7.00", .marcada = true, .vinculo = "|41|"},
                                         {.id = "20", .importe = "3.00", .marcada = true}}));
        ayuda::llenar(
            m.Lvw2, ayuda::filas<Der>({{.id = "40", .importe = "120.00", .marcada = true, .vinculo = "|5|6|"},
                                       {.id = "41", .importe = "7.00", .marcada = true, .vinculo = "|15|"}}));
        // The first number is the row's position in the list, not its ID: positions 0 and 1 are
        // IDs 5 and 6.
        for (auto [fila, icono] : {std::pair{0, 7}, {1, 7}, {2, 9}, {3, kIconoMarcada}})
            m.Lvw.fijarIcono(fila, icono);
        m.Lvw2.fijarIcono(0, 7);
        m.Lvw2.fijarIcono(1, 9);
    }
};

TEST_F(EventosListas, DesmarcarIzquierdaVinculadaConSiSueltaSuGrupoYSusPares) {
    // The answer is queued before the click because the question comes up while the click is being
    // handled.
    p.entorno.dialogos.responder(respuesta::kSi);
    p.clic(m.Lvw, 0, false);

    const auto preguntas = p.entorno.dialogos.mensajes();
    ASSERT_EQ(preguntas.size(), 1);
    EXPECT_EQ(preguntas[0].texto, mensajes::kDesmarcarIzquierda);
    EXPECT_EQ(preguntas[0].titulo, mensajes::kAtencion);
    EXPECT_EQ(preguntas[0].estilo, estilo::kSiNo | estilo::kPregunta);

    // Only row 0 was clicked; row 1 is released because it shares right row 40 with it.
    for (int fila : {0, 1}) {
        EXPECT_FALSE(m.Lvw.fila(fila).marcada) << fila;
        EXPECT_EQ(m.Lvw.fila(fila).vinculo, "") << fila;
    }
    EXPECT_FALSE(m.Lvw2.fila(0).marcada);
    EXPECT_EQ(m.Lvw2.fila(0).vinculo, "");
    // Another group and a row outside any group are left alone.
    EXPECT_TRUE(m.Lvw.fila(2).marcada);
    EXPECT_EQ(m.Lvw.fila(2).vinculo, "|41|");
    EXPECT_TRUE(m.Lvw2.fila(1).marcada);
    EXPECT_TRUE(m.Lvw.fila(3).marcada);
    // IDs 15 and 20 are what is left ticked: 7.00 + 3.00. On the right only ID 41 remains, with
    // 7.00.
    EXPECT_EQ(m.etiqueta(etq::lblTotConc), "10.00");
    EXPECT_EQ(m.etiqueta(etq::lblTotConc2), "7.00");
}

TEST_F(EventosListas, DesmarcarConNoVuelveAMarcarYNoTocaNada) {
    // Each pass queues its own answer, as each side asks its own question. The last dialog is
    // therefore the one for the right side.
    for (Lado lado : {Lado::Izquierda, Lado::Derecha}) {
        p.entorno.dialogos.responder(respuesta::kNo);
        p.clic(m.lista(lado), 0, false);
        EXPECT_TRUE(m.lista(lado).fila(0).marcada);
    }
    EXPECT_EQ(p.entorno.dialogos.mensajes().last().texto, mensajes::kDesmarcarDerecha);
    EXPECT_EQ(m.Lvw.fila(0).vinculo, "|40|");
    EXPECT_TRUE(m.Lvw.fila(1).marcada);
    EXPECT_EQ(m.Lvw2.fila(0).vinculo, "|5|6|");
    // Both totals are still the starting ones, so a refused untick leaves no trace in the labels
    // either.
    EXPECT_EQ(m.etiqueta(etq::lblTotConc), "130.00");
    EXPECT_EQ(m.etiqueta(etq::lblTotConc2), "127.00");
}

TEST_F(EventosListas, DesmarcarDerechaConSiSueltaLasFilasIzquierdasQueLaNombran) {
    p.entorno.dialogos.responder(respuesta::kSi);
    p.clic(m.Lvw2, 0, false);
    EXPECT_EQ(p.entorno.dialogos.mensajes().at(0).texto, mensajes::kDesmarcarDerecha);
    // The click was on right row 40, and both left rows whose text is "|40|" follow it.
    for (int fila : {0, 1}) EXPECT_FALSE(m.Lvw.fila(fila).marcada) << fila;
    EXPECT_EQ(m.Lvw2.fila(0).vinculo, "");
    EXPECT_TRUE(m.Lvw.fila(2).marcada);
    EXPECT_TRUE(m.Lvw2.fila(1).marcada);
}

// A group whose other rows the view hides (stored reconciled when the lists were loaded): unticking
// its shown line releases the hidden line of its own side and the hidden movement, and shows them.
TEST_F(EventosListas, DesmarcarSueltaLosDelGrupoQueLaVistaOculta) {
    auto oculta = [](FilaLista f) {
        f.conciliadaAlCargar = true;
        return f;
    };
    std::vector<FilaLista> izquierda =
        ayuda::filas<Izq>({{.id = "5", .importe = "100.00", .marcada = true, .vinculo = "|40|"},
                           {.id = "6", .importe = "20.00", .marcada = true, .vinculo = "|40|"},
                           {.id = "15", .importe = "7.00", .marcada = true, .vinculo = "|41|"}});
    // ID 5 alone stays unflagged, so it is the one row left in view; its mate 6, the pair 15 and
    // 41, and right row 40 all start hidden.
    izquierda[1] = oculta(izquierda[1]);
    izquierda[2] = oculta(izquierda[2]);
    std::vector<FilaLista> derecha =
        ayuda::filas<Der>({{.id = "40", .importe = "120.00", .marcada = true, .vinculo = "|5|6|"},
                           {.id = "41", .importe = "7.00", .marcada = true, .vinculo = "|15|"}});
    for (FilaLista& f : derecha) f = oculta(f);
    ayuda::llenar(m.Lvw, izquierda);
    ayuda::llenar(m.Lvw2, derecha);
    // Only the shown line is given an icon here; what ties the hidden rows to it is their link
    // texts.
    m.Lvw.fijarIcono(0, 7);
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 1);
    ASSERT_EQ(m.Lvw2.cantidadMostradas(), 0);

    p.entorno.dialogos.responder(respuesta::kSi);
    p.clic(m.Lvw, 0, false);
    // These two counts are asserted, not just expected, because the checks below read rows that
    // exist only if the hidden ones came into view.
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 2) << "the line's hidden mate is shown";
    ASSERT_EQ(m.Lvw2.cantidadMostradas(), 1) << "the hidden movement is shown";
    for (const FilaLista& f : m.Lvw.mostradas()) {
        EXPECT_FALSE(f.marcada) << f.id;
        EXPECT_EQ(f.vinculo, "") << f.id;
    }
    EXPECT_EQ(m.Lvw2.fila(0).id, 40);
    EXPECT_FALSE(m.Lvw2.fila(0).marcada);
    EXPECT_EQ(m.Lvw2.fila(0).vinculo, "");
    // The other pair stays hidden.
    ASSERT_EQ(m.Lvw.ocultas().size(), 1u);
    EXPECT_EQ(m.Lvw.ocultas()[0].id, 15);
    ASSERT_EQ(m.Lvw2.ocultas().size(), 1u);
    EXPECT_EQ(m.Lvw2.ocultas()[0].id, 41);
}

TEST_F(EventosListas, MarcarOFilaSinVinculoNoPregunta) {
    // Position 3 is ID 20. It goes out of the total and back in, so the label ends at 130.00
    // again, and no answer is queued because no question may appear.
    p.clic(m.Lvw, 3, false);  // checked, no link text
    p.clic(m.Lvw, 3, true);
    EXPECT_TRUE(p.entorno.dialogos.mensajes().isEmpty());
    EXPECT_EQ(m.etiqueta(etq::lblTotConc), "130.00");
}

// Groups past the icon set show icons other groups may show too: rows of two groups that share an
// icon stay apart.
TEST_F(EventosListas, GruposQueCompartenIconoNoSeMezclan) {
    // Both groups now show icon 7, so only the link texts can tell ID 15 and its partner 41 from
    // the group being released.
    m.Lvw.fijarIcono(2, 7);
    m.Lvw2.fijarIcono(1, 7);
    p.entorno.dialogos.responder(respuesta::kSi);
    p.clic(m.Lvw, 0, false);
    EXPECT_TRUE(m.Lvw.fila(2).marcada);
    EXPECT_TRUE(m.Lvw2.fila(1).marcada);

    // On the right: a left row naming two right rows puts both in one group.
    ayuda::llenar(m.Lvw, ayuda::filas<Izq>({{.id = "1", .marcada = true, .vinculo = "|40|41|"},
                                            {.id = "2", .marcada = true, .vinculo = "|42|"}}));
    ayuda::llenar(m.Lvw2, ayuda::filas<Der>({{.id = "40", .marcada = true, .vinculo = "|1|"},
                                             {.id = "41", .marcada = true, .vinculo = "|1|"},
                                             {.id = "42", .marcada = true, .vinculo = "|2|"}}));
    // Every row gets icon 3. Unticking right row 40 must reach left row 1 and, through its text
    // "|40|41|", right row 41, while the pair 2 and 42 stays ticked.
    for (int i = 0; i < 2; ++i) m.Lvw.fijarIcono(i, 3);
    for (int i = 0; i < 3; ++i) m.Lvw2.fijarIcono(i, 3);
    p.entorno.dialogos.responder(respuesta::kSi);
    p.clic(m.Lvw2, 0, false);
    EXPECT_FALSE(m.Lvw.fila(0).marcada);
    EXPECT_FALSE(m.Lvw2.fila(1).marcada);
    EXPECT_TRUE(m.Lvw2.fila(2).marcada);
    EXPECT_TRUE(m.Lvw.fila(1).marcada);
}

TEST(MarcarIguales, MarcaLosDeIgualConceptoSinImportarMayusculas) {
    ayuda::ListasPrueba p;
    ModeloTrelvada& m = p.m;
    // Run again before each scenario, since a click changes the ticks that the next one starts
    // from.
    const auto cargar = [&] {
        ayuda::llenar(m.Lvw2, ayuda::filas<Der>(
                                  {{.id = "1", .importe = "1.00", .concepto = "COMISION"},
                                   {.id = "2", .importe = "2.00", .concepto = "Comision"},
                                   {.id = "3", .importe = "4.00", .concepto = "COMISION", .marcada = true},
                                   {.id = "4", .importe = "8.00", .concepto = "COMISION BANCO"}}));
    };
    cargar();
    m.fijarValor(ctl::chkMarcaIguales, true);
    p.clic(m.Lvw2, 0, true);
    EXPECT_TRUE(m.Lvw2.fila(1).marcada);
    EXPECT_TRUE(m.Lvw2.fila(2).marcada);
    // The concept has to match as a whole: "COMISION BANCO" merely begins with it. The total of
    // 7.00 is 1 + 2 + 4; had this row been ticked too, it would be 15.00.
    EXPECT_FALSE(m.Lvw2.fila(3).marcada);
    EXPECT_EQ(m.Lvw2.fila(1).vinculo, "");
    EXPECT_EQ(m.etiqueta(etq::lblTotConc2), "7.00");

    cargar();
    m.fijarValor(ctl::chkMarcaIguales, false);
    p.clic(m.Lvw2, 0, true);
    EXPECT_FALSE(m.Lvw2.fila(1).marcada);

    // Unticking a linked row with the option on: the others are not ticked.
    cargar();
    m.fijarValor(ctl::chkMarcaIguales, true);
    // Tick and link are set directly on the row, so the click that follows is an untick of a
    // linked row and needs an answer.
    m.Lvw2.fijarMarca(0, true);
    m.Lvw2.fijarVinculo(0, "|9|");
    p.entorno.dialogos.responder(respuesta::kSi);
    p.clic(m.Lvw2, 0, false);
    EXPECT_FALSE(m.Lvw2.fila(1).marcada);
}

TEST(SeleccionarTodo, MarcaTodasSinEventoNiCambiosYSumaUnaVez) {
    ayuda::ListasPrueba p;
    ModeloTrelvada& m = p.m;
    // One row is already ticked and linked, to show that selecting everything keeps its link and
    // asks nothing.
    ayuda::llenar(m.Lvw, ayuda::filas<Izq>({{.id = "1", .importe = "1.00", .marcada = true, .vinculo = "|9|"},
                                            {.id = "2", .importe = "2.00"},
                                            {.id = "3", .importe = "4.00"}}));
    m.Lvw.fijarColor(1, ColorFila::Rojo);
    int eventos = 0;
    // Counts the signal for ticks made by the person; the command must set its ticks without
    // raising it even once.
    QObject::connect(&m.Lvw, &ListaConciliacion::marcaCambiadaPorUsuario, [&] { ++eventos; });

    p.rutinas.cmdSelTodo_Click(Lado::Izquierda);
    for (qint64 i = 0; i < 3; ++i) EXPECT_TRUE(m.Lvw.fila(i).marcada);
    EXPECT_EQ(m.Lvw.fila(0).vinculo, "|9|");
    EXPECT_EQ(m.Lvw.fila(1).color, ColorFila::Rojo);
    EXPECT_EQ(eventos, 0);
    EXPECT_TRUE(p.entorno.dialogos.mensajes().isEmpty());
    // 1 + 2 + 4 are all in the checked total, which leaves 0.00 for the other label.
    EXPECT_EQ(m.etiqueta(etq::lblTotConc), "7.00");
    EXPECT_EQ(m.etiqueta(etq::lblTotNConc), "0.00");
}

}  // namespace
}  // namespace trelvada::conciliacion
