/*
 * Checks the context menu, find and export routines of the two lists without a real window. The
 * fixture stores a small reconciliation in the database and fills the lists with matching rows. A
 * test then sets the selection, the menu choice and, where a question is expected, the dialog's
 * answer, and releases a mouse button on a list. The scripted screen runs the chosen command at
 * once, so the answers must be queued beforehand. Results are read from the lists, the tables, the
 * recorded dialogs and desktop calls, or the exported workbook.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>
#include <QXmlStreamReader>

#include "MenusListasPrueba.h"
#include "reconciliation/matching/Mensajes.h"
#include "reconciliation/window/Mensajes.h"
#include "support/LibroXlsx.h"
#include "tools/BuscadorLista.h"
#include "tools/ExportarListView.h"

namespace trelvada::conciliacion {
namespace {

using ayuda::Der;
using ayuda::Izq;

// Keys of the shared menu's items, used both to look an item up in the holder and as the scripted
// choice that is clicked.
const QString kCargar = QStringLiteral("mnuConcCargarAsiento");
const QString kVer = QStringLiteral("mnuConcVerAsiento");
const QString kExportar = QStringLiteral("mnuConcExportar");
const QString kEliminar = QStringLiteral("mnuConcEliminar");
const QString kCancelar = QStringLiteral("mnu_ConcCancelar");

// Left rows: an unchecked voucher FC 0001-00001234-A (ID 1) and a checked one (ID 2) linked to
// right row 40; right rows 40 (checked, linked) and 41.
class MenusListas : public ::testing::Test {
  protected:
    // Must stay declared before `m`, which is a reference into it.
    ayuda::ListasPrueba p;
    ModeloTrelvada& m = p.m;

    // The pair 2-40 is written in each place that holds it: the link text of both stored rows, the
    // pair table and the two list rows. Changing one means changing the others, or the deletion
    // test would start from lists and tables that disagree.
    void SetUp() override {
        p.guardarIzquierda(1, false, "");
        p.guardarIzquierda(2, true, "|40|");
        p.guardarDerecha(40, true, "|2|");
        p.guardarDerecha(41, false, "");
        p.vincular(2, 40);
        ayuda::llenar(m.Lvw, ayuda::filas<Izq>({{.id = "1",
                                                 .importe = "  1,500.25",
                                                 .fecha = "05/03/2024",
                                                 .concepto = "Cobranza",
                                                 .tc = "FC"},
                                                {.id = "2",
                                                 .importe = "40.00",
                                                 .fecha = "06/03/2024",
                                                 .concepto = "Deposito",
                                                 .tc = "RC",
                                                 .marcada = true,
                                                 .vinculo = "|40|"}}));
        // Thirteen characters, read by position: 0001 is the branch, 00001234 the number and A the
        // letter.
        ayuda::cambiar(m.Lvw, 0, [](FilaLista& f) { f.comprobante = "000100001234A"; });
        ayuda::llenar(
            m.Lvw2,
            ayuda::filas<Der>(
                {{.id = "40", .importe = "40.00", .concepto = "DEP", .marcada = true, .vinculo = "|2|"},
                 {.id = "41", .importe = "9.00", .concepto = "COMISION"}}));
    }
};

// Each condition is tried apart on the left list: first a selected row with button 1, then button
// 2 with no selection (-1).
TEST_F(MenusListas, SinBotonDerechoOSinFilaSeleccionadaNoHayMenu) {
    p.seleccionIzquierda = 0;
    p.soltar(Lado::Izquierda, 1);
    p.soltar(Lado::Derecha, 1);
    p.seleccionIzquierda = -1;
    p.soltar(Lado::Izquierda, 2);
    p.soltar(Lado::Derecha, 2);
    EXPECT_TRUE(p.menusMostrados.isEmpty());
}

// Both lists adjust the same menu holder, so each has to set the items both ways. Opening the
// right one first shows that the left one undoes its changes: the load item is hidden again and
// the view item enabled again.
TEST_F(MenusListas, CadaListaAjustaElMenuCompartido) {
    p.seleccionIzquierda = 0;
    p.seleccionDerecha = 1;
    p.soltar(Lado::Derecha, 2);
    EXPECT_TRUE(p.menus.item(kCargar)->visible);
    EXPECT_FALSE(p.menus.item(kVer)->habilitado);
    p.soltar(Lado::Izquierda, 2);
    EXPECT_FALSE(p.menus.item(kCargar)->visible);
    EXPECT_TRUE(p.menus.item(kVer)->habilitado);
    EXPECT_EQ(p.menusMostrados,
              (QStringList{QStringLiteral("mnuEmergenteTrelvada"), QStringLiteral("mnuEmergenteTrelvada")}));
}

TEST_F(MenusListas, VerAsientoPasaElComprobanteAlVisor) {
    p.seleccionIzquierda = 0;
    p.eleccion = kVer;
    p.soltar(Lado::Izquierda, 2);
    ASSERT_EQ(p.entorno.escritorio.inicios.size(), 1);
    EXPECT_TRUE(p.entorno.escritorio.inicios[0].programa.endsWith(QStringLiteral("visorasientos")));
    EXPECT_TRUE(p.entorno.escritorio.inicios[0].argumentos.value(0).contains(
        QStringLiteral("@ParametroAdicional=@TC=FC|@Sucursal=0001|@Numero=00001234|@Letra=A|;")));

    // A row without a voucher number still yields the four fields, with the last three blank, and
    // does not fail on the short text.
    FilaLista sinComprobante;
    sinComprobante.tc = QStringLiteral("FC");
    EXPECT_EQ(ParametroVisorAsiento(sinComprobante), QStringLiteral("@TC=FC|@Sucursal=|@Numero=|@Letra=|"));
}

TEST_F(MenusListas, MenuCerradoSinEleccionOCancelarNoHaceNada) {
    p.seleccionIzquierda = 0;
    p.seleccionDerecha = 0;
    p.menus.PRespuesta = QStringLiteral("Exportar");  // left over from an earlier use
    for (const QString& eleccion : {QString(), kCancelar}) {
        p.eleccion = eleccion;
        p.soltar(Lado::Izquierda, 2);
        p.soltar(Lado::Derecha, 2);
    }
    // Two choices on two lists make four menus shown. The answer left over from before must not be
    // taken for a new one, so there is no export, no question and no deletion.
    EXPECT_EQ(p.menusMostrados.size(), 4);
    EXPECT_TRUE(p.entorno.escritorio.documentos.isEmpty());
    EXPECT_TRUE(p.entorno.dialogos.registros().isEmpty());
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 2);
}

TEST_F(MenusListas, EliminarConNoNoCambiaNada) {
    p.seleccionIzquierda = 0;
    p.eleccion = kEliminar;
    // Queued before the menu opens, because the question is asked and answered inside `soltar`.
    p.entorno.dialogos.responder(respuesta::kNo);
    p.soltar(Lado::Izquierda, 2);
    const auto mensajes = p.entorno.dialogos.mensajes();
    ASSERT_EQ(mensajes.size(), 1);
    // The question names the voucher as type plus number, FC and 000100001234A, and shows the
    // amount without the leading blanks it has in the list.
    EXPECT_EQ(mensajes[0].texto, mensajes::confirmarEliminarMovimiento(QStringLiteral("FC000100001234A"),
                                                                       QStringLiteral("1,500.25")));
    EXPECT_EQ(mensajes[0].titulo, mensajes::kAviso);
    EXPECT_EQ(mensajes[0].estilo, estilo::kSiNo | estilo::kInformacion);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 2);
    EXPECT_EQ(p.entorno.contar("MV_CONCILIACION"), 2);
}

// Deleting a linked left row reaches further than that row: its pair record goes, and right row 40
// loses its check and link both in the list and in its stored row. Otherwise 40 would stay
// reconciled with a row that no longer exists.
TEST_F(MenusListas, EliminarConSiBorraLaFilaSusVinculosYSueltaSuPar) {
    p.seleccionIzquierda = 1;
    p.eleccion = kEliminar;
    p.entorno.dialogos.responder(respuesta::kSi);
    p.soltar(Lado::Izquierda, 2);
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 1);
    EXPECT_EQ(m.Lvw.fila(0).id, 1);
    EXPECT_EQ(p.entorno.contar("MV_CONCILIACION", "ID = 2"), 0);
    EXPECT_EQ(p.entorno.contar("MV_CONCILIACION_Cpte_AUX"), 0);
    EXPECT_FALSE(m.Lvw2.fila(0).marcada);
    EXPECT_EQ(m.Lvw2.fila(0).vinculo, "");
    EXPECT_EQ(p.vinculoGuardado("MV_CONCILIACION_AUX", "CONCILIA", 40), "");
    // Of the left rows only ID 1 remains, unchecked, so the reconciled total falls from 40.00 to
    // zero and the other holds its 1,500.25. The labels carry no thousands separator.
    EXPECT_EQ(m.etiqueta(etq::lblTotConc), "0.00");
    EXPECT_EQ(m.etiqueta(etq::lblTotNConc), "1500.25");
}

TEST_F(MenusListas, CargarDesdeMenuYDesdeBotonSinMenu) {
    p.seleccionDerecha = 1;
    p.eleccion = kCargar;
    // `soltar` only returns this command and runs nothing for it, so the button's routine is
    // called separately. That routine returns true while a right row is selected and opens no
    // menu, so the count stays at one.
    EXPECT_EQ(p.soltar(Lado::Derecha, 2), Comando::CargarAsiento);
    EXPECT_TRUE(p.rutinas.CmdAsiento_Click());
    EXPECT_EQ(p.menusMostrados.size(), 1);

    // The button asks at once, without the menu; a menu closed without a choice asks nothing.
    p.eleccion.clear();
    EXPECT_TRUE(p.rutinas.CmdAsiento_Click());
    EXPECT_EQ(p.menusMostrados.size(), 1);
    EXPECT_EQ(p.soltar(Lado::Derecha, 2), std::nullopt);
    EXPECT_EQ(p.menusMostrados.size(), 2);

    p.seleccionDerecha = -1;
    EXPECT_FALSE(p.rutinas.CmdAsiento_Click());
}

TEST_F(MenusListas, BuscarAbreSobreLaUltimaListaEnfocada) {
    // No list has had the focus yet, so there is nothing to search and no find window opens.
    p.rutinas.cmdFind_Click();
    EXPECT_TRUE(p.buscadas.isEmpty());

    m.ListaEnfocada(Lado::Derecha);
    EXPECT_TRUE(m.ListaDerechaActiva);
    p.rutinas.cmdFind_Click();
    m.ListaEnfocada(Lado::Izquierda);
    EXPECT_FALSE(m.ListaDerechaActiva);
    p.rutinas.cmdFind_Click();
    EXPECT_EQ(p.buscadas,
              (QList<ListaVistaConciliacion*>{&p.rutinas.vistaDerecha, &p.rutinas.vistaIzquierda}));
}

// The find window's logic over a list of the main window: a hit shows bold in the list's row.
TEST_F(MenusListas, BuscarEnUnaColumnaYEnTodasSinVolverAlPrincipio) {
    ayuda::llenar(m.Lvw2, ayuda::filas<Der>({{.id = "1", .concepto = "Comision", .comprobante = "77"},
                                             {.id = "2", .concepto = "Deposito", .comprobante = "COMISION 2"},
                                             {.id = "3", .concepto = "COMISION mes"}}));
    herramientas::BuscadorLista b;
    // The list has to be set before its columns are loaded, since the choices come from that
    // list's headings.
    b.fijarLista(&p.rutinas.vistaDerecha);
    b.CargarColumnas();
    EXPECT_TRUE(b.columnas().contains(QStringLiteral("Concepto")));
    EXPECT_FALSE(b.columnas().contains(QString()));

    b.elegirColumna(QStringLiteral("Concepto"));
    b.fijarTexto(QStringLiteral("comision"));
    auto h = b.BuscarSiguiente();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->fila, 0);
    // `negrita` holds the index of the row's bold column, or -1 for none, so one cell per row at
    // most is bold.
    EXPECT_EQ(m.Lvw2.fila(0).negrita, der::kConcepto);
    h = b.BuscarSiguiente();  // row 2 holds it only in Comprobante
    ASSERT_TRUE(h);
    EXPECT_EQ(h->fila, 2);
    EXPECT_EQ(h->inicioSeleccion, 0);
    // Moving to the next hit clears the previous one, which leaves a single bold cell in the list.
    EXPECT_EQ(m.Lvw2.fila(0).negrita, -1);
    EXPECT_EQ(m.Lvw2.fila(2).negrita, der::kConcepto);
    EXPECT_FALSE(b.BuscarSiguiente());
    EXPECT_FALSE(b.buscarHabilitado());
    EXPECT_FALSE(b.BuscarSiguiente());  // no wrap

    b.elegirColumna(QStringLiteral("Todos"));  // a new choice starts again and un-bolds
    for (qint64 i = 0; i < 3; ++i) EXPECT_EQ(m.Lvw2.fila(i).negrita, -1);
    // With all columns searched, row 1 is a hit as well, through "COMISION 2" in its Comprobante;
    // the search by Concepto skipped it.
    for (qint64 esperada : {0, 1, 2}) {
        h = b.BuscarSiguiente();
        ASSERT_TRUE(h);
        EXPECT_EQ(h->fila, esperada);
    }
    EXPECT_EQ(h->columna, der::kConcepto);
    EXPECT_EQ(m.Lvw2.fila(1).negrita, -1);
    // The rows moved since the hit: closing still un-bolds it.
    m.Lvw2.reordenar({2, 1, 0});
    // The bold row was at index 2 and the reordering took it to index 0, so clearing by the
    // remembered index alone would leave it bold.
    b.quitarNegrita();
    for (qint64 i = 0; i < 3; ++i) EXPECT_EQ(m.Lvw2.fila(i).negrita, -1);
}

// --- Export read back from the workbook

TEST_F(MenusListas, ExportarGrillaEscribeLaListaEntera) {
    // The selection only lets the menu open; the export takes every row, not just the selected
    // one.
    p.seleccionIzquierda = 0;
    p.eleccion = kExportar;
    p.soltar(Lado::Izquierda, 2);
    ASSERT_EQ(p.entorno.escritorio.documentos.size(), 1);
    const auto c = prueba::leerHoja(p.entorno.escritorio.documentos[0]);

    // Headings start at column B of row 1 and the list's first row is on sheet row 3, so list row
    // i is on sheet row i + 3. Seven headings fill B to H.
    const QStringList titulos{"Fecha", "Vencimiento", "TC", "Comprobante", "Cheque", "Importe", "Concepto"};
    for (int i = 0; i < titulos.size(); ++i)
        EXPECT_EQ(c.value(QString(QChar('B' + i)) + "1").valor, titulos[i]) << i;
    EXPECT_FALSE(c.contains("I1"));  // the hidden ID and key columns are left out
    EXPECT_TRUE(c.value("B3").numero);
    // Dates are written as spreadsheet day numbers with a date format, and amounts as plain
    // numbers: "  1,500.25" becomes 1500.25 and the separator comes from the cell format.
    EXPECT_EQ(c.value("B3").valor, "45356");  // 05/03/2024
    EXPECT_EQ(c.value("B3").formato, "dd/mm/yyyy");
    EXPECT_TRUE(c.value("G3").numero);
    EXPECT_EQ(c.value("G3").valor, "1500.25");
    EXPECT_EQ(c.value("G3").formato, "#,##0.00");
    EXPECT_EQ(c.value("E3").valor, "000100001234A");
    EXPECT_EQ(c.value("H4").valor, "Deposito");  // checked and unchecked rows alike

    // Only the checked rows, when asked, through the same list.
    herramientas::OpcionesExportacion soloMarcadas;
    soloMarcadas.soloMarcadas = true;
    // Moves the clock on so that the second export, into the same folder, does not share its time
    // with the first.
    p.entorno.reloj.fijar(p.entorno.reloj.ahora().addSecs(1));
    const auto marcadas = prueba::leerHoja(
        herramientas::ExportarListView(p.rutinas.vistaIzquierda, soloMarcadas, p.aviso, p.entorno.escritorio,
                                       p.entorno.dialogos, p.entorno.reloj, p.entorno.carpeta()));
    // The checked row is second in the list yet lands on sheet row 3: skipped rows leave no gap,
    // and row 4 stays empty.
    EXPECT_EQ(marcadas.value("H3").valor, "Deposito");
    EXPECT_FALSE(marcadas.contains("H4"));
}

}  // namespace
}  // namespace trelvada::conciliacion
