/*
 * Exports a small in-memory list to a spreadsheet and reads the sheet back to check which cells
 * exist, their values, whether they are numbers and their formats. The list supplies texts for its
 * cells and, for some, a typed date or amount that takes precedence over the text. Titles go in
 * row 1, row 2 stays empty and list row f lands in row f + 3. Dialogs, desktop and clock come from
 * the test environment, so messages and opened documents can be inspected afterwards.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>
#include <QXmlStreamReader>

#include "ListaDePrueba.h"
#include "session/Dll_Display.h"
#include "support/Entorno.h"
#include "support/LibroXlsx.h"
#include "tools/ExportarListView.h"

namespace trelvada::herramientas {
namespace {

using prueba::leerHoja;

// Builds the shared sample, one awkward case per cell. The widths straddle the limit for exporting
// a column: 50.5 is kept and 50 is left out. Typed values are keyed by (row, column), both from
// zero, so {0, 2} is the amount in the first row and ends up in C3.
ListaDePrueba lista() {
    ListaDePrueba l;
    l.titulos = {QString(), QStringLiteral("Fecha"), QStringLiteral("Importe"), QStringLiteral("Concepto"),
                 QStringLiteral("ID")};
    l.anchos = {105, 1800, 50.5, 2700, 50};
    l.filas = {
        {QStringLiteral(" 12/01/2024 "), QStringLiteral("05/03/2024"), QStringLiteral("1,234.56"),
         QStringLiteral("  Depósito "), QStringLiteral("1")},
        {QStringLiteral("x"), QStringLiteral("5/3/2024"), QStringLiteral("-50.00"),
         QStringLiteral("Comisión"), QStringLiteral("2")},
        {QStringLiteral("y"), QStringLiteral("2024-03-05"), QStringLiteral("0.00"), QStringLiteral("Cheque"),
         QStringLiteral("3")},
    };
    l.marcas = {false, true, true};
    l.fechas[{0, 1}] = QDate(2024, 3, 5);
    l.fechas[{1, 1}] = QDate(2024, 3, 5);
    l.fechas[{2, 1}] = QDate();  // no date: its text
    // Amounts are counted in ten-thousandths: 12345600 is 1234.56.
    l.importes[{0, 2}] = Moneda::desdeDiezmilesimos(12345600);
    l.importes[{1, 2}] = Moneda::desdeEntero(-50);
    // A zero amount is still an amount: the entry exists, so the cell must be the number 0 and not
    // the text "0.00".
    l.importes[{2, 2}] = Moneda();
    return l;
}

// Neither a file that cannot be written nor one the desktop cannot open goes unsaid: the message
// names the path.
TEST(ExportarListView, ElFalloAlEscribirOAlAbrirNombraElArchivo) {
    prueba::EntornoPrueba e;
    sesion::Dll_Display aviso;
    const auto l = lista();
    // The desktop refuses to open the document, yet the file has been written: the path is still
    // returned and one message is shown.
    e.escritorio.resultado = false;
    const QString ruta = ExportarListView(l, {}, aviso, e.escritorio, e.dialogos, e.reloj, e.carpeta());
    ASSERT_FALSE(ruta.isEmpty());
    ASSERT_EQ(e.dialogos.textos().size(), 1);
    EXPECT_TRUE(e.dialogos.textos().first().contains(ruta));

    // Here writing itself fails because the folder does not exist, so the result is empty and
    // nothing is left to open. The dialogs keep earlier messages, hence the count of 2 and the
    // look at the last one.
    const QString sinCarpeta = e.ruta(QStringLiteral("no/existe"));
    EXPECT_EQ(ExportarListView(l, {}, aviso, e.escritorio, e.dialogos, e.reloj, sinCarpeta), QString());
    ASSERT_EQ(e.dialogos.textos().size(), 2);
    EXPECT_TRUE(e.dialogos.textos().last().contains(sinCarpeta));
}

TEST(ExportarListView, EncabezadoImportesFechasYTextos) {
    prueba::EntornoPrueba e;
    sesion::Dll_Display aviso;
    const auto l = lista();
    const QString ruta = ExportarListView(l, {}, aviso, e.escritorio, e.dialogos, e.reloj, e.carpeta());
    ASSERT_FALSE(ruta.isEmpty());
    EXPECT_EQ(e.escritorio.documentos, QStringList{ruta});
    const auto c = leerHoja(ruta);

    EXPECT_EQ(c.value(QStringLiteral("B1")).valor, QStringLiteral("Fecha"));
    EXPECT_EQ(c.value(QStringLiteral("C1")).valor, QStringLiteral("Importe"));
    EXPECT_EQ(c.value(QStringLiteral("D1")).valor, QStringLiteral("Concepto"));
    EXPECT_FALSE(c.contains(QStringLiteral("E1")));  // 50 twips wide: left out
    EXPECT_FALSE(c.contains(QStringLiteral("A2")));  // row 2 stays empty

    // It looks like a date, but the list has no date value for this cell, so it goes out as text
    // with its outer blanks removed.
    EXPECT_EQ(c.value(QStringLiteral("A3")).valor, QStringLiteral("12/01/2024"));  // first column: text
    EXPECT_FALSE(c.value(QStringLiteral("A3")).numero);
    EXPECT_TRUE(c.value(QStringLiteral("B3")).numero);                        // a date
    // Spreadsheets count days from 1899-12-30: 2024-01-01 is 45292, and 64 days later comes 45356.
    EXPECT_EQ(c.value(QStringLiteral("B3")).valor, QStringLiteral("45356"));  // 2024-03-05
    EXPECT_EQ(c.value(QStringLiteral("B3")).formato, QStringLiteral("dd/mm/yyyy"));
    EXPECT_TRUE(c.value(QStringLiteral("C3")).numero);
    EXPECT_EQ(c.value(QStringLiteral("C3")).valor, QStringLiteral("1234.56"));
    EXPECT_EQ(c.value(QStringLiteral("C3")).formato, QStringLiteral("#,##0.00"));
    EXPECT_EQ(c.value(QStringLiteral("D3")).valor, QStringLiteral("Depósito"));

    // Dates and amounts come from the values, whatever their texts say.
    EXPECT_EQ(c.value(QStringLiteral("B4")).valor, QStringLiteral("45356"));
    EXPECT_TRUE(c.value(QStringLiteral("C4")).numero);  // negative amounts are numbers too
    EXPECT_EQ(c.value(QStringLiteral("C4")).valor, QStringLiteral("-50"));
    EXPECT_EQ(c.value(QStringLiteral("C4")).formato, QStringLiteral("#,##0.00"));
    // The list answers with an invalid date here, which must fall back to the text and not become
    // a day number.
    EXPECT_FALSE(c.value(QStringLiteral("B5")).numero);
    EXPECT_EQ(c.value(QStringLiteral("B5")).valor, QStringLiteral("2024-03-05"));
    EXPECT_TRUE(c.value(QStringLiteral("C5")).numero);
    EXPECT_EQ(c.value(QStringLiteral("C5")).valor, QStringLiteral("0"));
    // The progress notice must be closed again by the time the export returns.
    EXPECT_EQ(aviso.estado(), sesion::Dll_Display::Estado::Cerrado);
}

// A spreadsheet number is a double: amounts it holds exactly go as numbers, longer ones as their
// exact text, never rounded.
TEST(ExportarListView, ImportesQueUnNumeroNoGuardaVanComoTextoExacto) {
    prueba::EntornoPrueba e;
    sesion::Dll_Display aviso;
    ListaDePrueba l = lista();
    // In ten-thousandths this is 123456789012345.6789, more digits than a double can hold, so the
    // cell must be text. The 15-digit value two lines down has no decimals left and fits as a
    // number.
    l.importes[{0, 2}] = Moneda::desdeDiezmilesimos(1234567890123456789);   // 19 digits
    l.importes[{1, 2}] = Moneda::desdeDiezmilesimos(-9223372036854775807);  // the range's end
    l.importes[{2, 2}] = Moneda::desdeDiezmilesimos(1234567890123450000);   // 15 digits
    const auto c = leerHoja(ExportarListView(l, {}, aviso, e.escritorio, e.dialogos, e.reloj, e.carpeta()));
    EXPECT_FALSE(c.value(QStringLiteral("C3")).numero);
    EXPECT_EQ(c.value(QStringLiteral("C3")).valor, QStringLiteral("123456789012345.6789"));
    EXPECT_EQ(c.value(QStringLiteral("C4")).valor, QStringLiteral("-922337203685477.5807"));
    EXPECT_TRUE(c.value(QStringLiteral("C5")).numero);
    EXPECT_EQ(c.value(QStringLiteral("C5")).valor, QStringLiteral("123456789012345"));
}

TEST(ExportarListView, SoloMarcadasSinHuecosYListaVaciaSoloEncabezado) {
    prueba::EntornoPrueba e;
    sesion::Dll_Display aviso;
    OpcionesExportacion soloMarcadas;
    soloMarcadas.soloMarcadas = true;
    auto c = leerHoja(
        ExportarListView(lista(), soloMarcadas, aviso, e.escritorio, e.dialogos, e.reloj, e.carpeta()));
    // Only the second and third rows are checked; they move up to rows 3 and 4 with no gap for the
    // skipped one.
    EXPECT_EQ(c.value(QStringLiteral("A3")).valor, QStringLiteral("x"));
    EXPECT_EQ(c.value(QStringLiteral("A4")).valor, QStringLiteral("y"));
    EXPECT_FALSE(c.contains(QStringLiteral("A5")));

    ListaDePrueba vacia = lista();
    vacia.filas.clear();
    // Both exports go to the same folder, so the test clock moves on a second to keep them from
    // carrying the same time.
    e.reloj.fijar(e.reloj.ahora().addSecs(1));
    c = leerHoja(ExportarListView(vacia, {}, aviso, e.escritorio, e.dialogos, e.reloj, e.carpeta()));
    // Just the titles in B1, C1 and D1: the first column's title is empty and the last column is
    // too narrow.
    EXPECT_EQ(c.size(), 3);
}

}  // namespace
}  // namespace trelvada::herramientas
