/*
 * Checks the text search over a list, first on BuscadorLista alone and then through the FrmBuscar
 * window. The tests share one three-row list, hand its address to the searcher, set a text and
 * step from hit to hit. The list is declared before its searcher, so it is destroyed after it. It
 * also keeps the bold cells and the selected row, where the tests see what the search did to it.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ListaDePrueba.h"
#include "tools/BuscadorLista.h"
#include "tools/forms/FrmBuscar.h"

namespace trelvada::herramientas {
namespace {

// Row 0 has "cobro" only in column 0, row 1 matches "cobr" in column 2, and row 2 matches in
// columns 1 and 2. One text thus tells apart the skipped column, the column order and the single
// hit per row.
ListaDePrueba listaDeMovimientos() {
    ListaDePrueba l;
    l.titulos = {QString(),
                 QStringLiteral("Fecha"),
                 QStringLiteral("Concepto"),
                 QStringLiteral("  "),
                 QStringLiteral("ID"),
                 QStringLiteral("concepto ")};
    // "ID" and the second "concepto " have width 0 and are still offered: the title decides, not
    // the width.
    l.anchos = {100, 1500, 3000, 0, 0, 0};
    l.filas = {
        {QStringLiteral("cobro"), QStringLiteral("01/02/2024"), QStringLiteral("PAGO PROVEEDOR"), QString(),
         QStringLiteral("7"), QString()},
        {QStringLiteral("x"), QStringLiteral("02/02/2024"), QStringLiteral("COBRANZA CLIENTE"), QString(),
         QStringLiteral("8"), QString()},
        {QStringLiteral("x"), QStringLiteral("cobro 03/02"), QStringLiteral("COBRO EFECTIVO"), QString(),
         QStringLiteral("9"), QString()},
    };
    return l;
}

TEST(BuscadorLista, ColumnasOfrecidasSonTodosYLosTitulosNoVacios) {
    auto l = listaDeMovimientos();
    BuscadorLista b;
    b.fijarLista(&l);
    b.CargarColumnas();
    EXPECT_EQ(b.columnas(),
              (QStringList{QStringLiteral("Todos"), QStringLiteral("Fecha"), QStringLiteral("Concepto"),
                           QStringLiteral("ID"), QStringLiteral("concepto ")}));
    EXPECT_EQ(b.IndiceColumna(QStringLiteral(" CONCEPTO")), 2);  // the first of two equal titles
    EXPECT_EQ(b.IndiceColumna(QStringLiteral("Cheque")), 0);
}

TEST(BuscadorLista, EnTodosHallaUnaVezPorFilaSinMirarLaPrimeraColumnaNiVolverAlPrincipio) {
    auto l = listaDeMovimientos();
    BuscadorLista b;
    b.fijarLista(&l);
    b.CargarColumnas();
    b.fijarTexto(QStringLiteral("cobr"));
    auto h = b.BuscarSiguiente();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->fila, 1);  // row 0 holds "cobro" only in its own text
    EXPECT_EQ(h->columna, 2);
    EXPECT_EQ(h->textoCelda, QStringLiteral("COBRANZA CLIENTE"));
    EXPECT_EQ(h->inicioSeleccion, 0);
    EXPECT_EQ(h->largoSeleccion, 4);
    EXPECT_TRUE(l.negritas.contains({1, 2}));
    h = b.BuscarSiguiente();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->fila, 2);
    EXPECT_EQ(h->columna, 1);  // "Fecha" comes before "Concepto"
    EXPECT_FALSE(l.negritas.contains({1, 2}));
    // Row 2 matches in "Concepto" as well, but its hit in "Fecha" has used up the row.
    EXPECT_FALSE(b.BuscarSiguiente());
    EXPECT_FALSE(b.buscarHabilitado());
    EXPECT_FALSE(b.BuscarSiguiente());  // no wrap
    // Setting the same text again enables the search and starts it over from the top.
    b.fijarTexto(QStringLiteral("cobr"));
    EXPECT_TRUE(b.buscarHabilitado());
    EXPECT_EQ(b.BuscarSiguiente()->fila, 1);
}

TEST(BuscadorLista, EnUnaColumnaSoloMiraEsaColumna) {
    auto l = listaDeMovimientos();
    BuscadorLista b;
    b.fijarLista(&l);
    b.CargarColumnas();
    b.elegirColumna(QStringLiteral("Concepto"));
    b.fijarTexto(QStringLiteral("02"));
    EXPECT_FALSE(b.BuscarSiguiente());
    // Choosing a column also starts over, after a search that found nothing.
    b.elegirColumna(QStringLiteral("Fecha"));
    const auto h = b.BuscarSiguiente();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->fila, 0);
    // In "01/02/2024" the "02" begins at character 3, counting from 0.
    EXPECT_EQ(h->inicioSeleccion, 3);
}

TEST(BuscadorLista, AlCerrarQuitaLaNegritaDelUltimoHallazgo) {
    auto l = listaDeMovimientos();
    FrmBuscar ventana;
    ventana.fijarLista(&l);
    ventana.show();
    QTest::keyClicks(ventana.txtBuscar, QStringLiteral("efectivo"));
    QTest::keyClick(&ventana, Qt::Key_F3);
    EXPECT_EQ(ventana.txtResult->text(), QStringLiteral("COBRO EFECTIVO"));
    // The selection shows the cell's own capitals, not the text as typed.
    EXPECT_EQ(ventana.txtResult->selectedText(), QStringLiteral("EFECTIVO"));
    EXPECT_EQ(l.seleccionada, 2);
    EXPECT_EQ(l.negritas.size(), 1);
    QTest::keyClick(&ventana, Qt::Key_F3);
    EXPECT_FALSE(ventana.cmdBuscar->isEnabled());
    QTest::keyClick(&ventana, Qt::Key_Escape);
    EXPECT_FALSE(ventana.isVisible());
    EXPECT_TRUE(l.negritas.isEmpty());
}

}  // namespace
}  // namespace trelvada::herramientas
