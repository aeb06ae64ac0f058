/*
 * Checks the buttons that start sibling programs from the reconciliation window, and the voucher
 * data they hand over. A row is placed in the left list, a selection is simulated through the test
 * services, and the recorded program starts are then inspected, so nothing is really launched. The
 * last test uses the real window instead, to prove that its views report the selected row.
 */
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QTreeView>

#include "CabeceraTrelvadaPrueba.h"
#include "platform/Carpetas.h"
#include "reconciliation/window/forms/FrmTrelvada.h"
#include "support/ReceptorRegistrado.h"

namespace trelvada::conciliacion::prueba {
namespace {

class Hermanos : public VentanaCabecera {
  protected:
    // The first row is a blank filler and the real one sits at index 1, so code that ignored the
    // selection and took row 0 would be caught.
    ModeloTrelvada& conFila() {
        cargar();
        FilaLista f = fila(m->Lvw, "1", false);
        f.tc = QStringLiteral("  FC");
        m->Lvw.agregar(std::vector<FilaLista>{FilaLista{}, f});
        return *m;
    }
    // Stands in for the window's selection; without this call no row counts as selected.
    void seleccionar(qint64 fila) { s->seleccion[0] = fila; }
};

// With nothing selected the user gets one message, no voucher is returned and no program starts.
TEST_F(Hermanos, SinFilaElegidaNadaArranca) {
    conFila();
    r->botones.CmdCorregirAsiento_Click();
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
    EXPECT_FALSE(r->botones.ComprobanteACorregir());
    EXPECT_EQ(mensajes(), QStringList{mensajes::kSeleccioneMovimiento});
    EXPECT_EQ(e.dialogos.mensajes()[0].titulo, "Trelvada");
    EXPECT_TRUE(e.escritorio.inicios.isEmpty());
}

TEST_F(Hermanos, CorregirAsientoPasaElComprobanteDeLaFila) {
    conFila();
    seleccionar(1);
    r->botones.CmdCorregirAsiento_Click();
    ASSERT_EQ(e.escritorio.inicios.size(), 1);
    EXPECT_EQ(e.escritorio.inicios[0].programa,
              QDir(Carpetas::delPrograma()).filePath(QStringLiteral("asientos")));
    // A voucher type with blanks keeps them; the launcher then drops what precedes the first blank.
    EXPECT_TRUE(e.escritorio.inicios[0].argumentos.value(0).contains(
        QStringLiteral("@ParametroAdicional= FC|CPTE=000100000123A|;")));
}

TEST_F(Hermanos, CorregirCobranzaTomaElComprobanteDeLaFilaElegida) {
    conFila();
    seleccionar(1);
    const auto c = r->botones.ComprobanteACorregir();
    ASSERT_TRUE(c);
    // The voucher text 000100000123A is cut by position: four characters of branch, eight of
    // number and one of letter.
    EXPECT_EQ((QStringList{c->tc, c->sucursal, c->numero, c->letra, c->fecha}),
              (QStringList{"  FC", "0001", "00000123", "A", "05/03/2024"}));
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
}

TEST_F(Hermanos, UnComprobanteCortoDaPartesCortas) {
    FilaLista f;
    // Five characters fill the branch with 0001, leave 9 for the number and nothing for the
    // letter; a short text must not fail.
    f.comprobante = QStringLiteral("00019");
    const ComprobanteFila c = comprobanteDeFila(f);
    EXPECT_EQ(c.sucursal, "0001");
    EXPECT_EQ(c.numero, "9");
    EXPECT_EQ(c.letra, "");
}

TEST_F(Hermanos, CobranzasArrancaConElClienteVacioYElNombreDeLaConfiguracion) {
    // The program folder may not exist in a test run, and opening the file for writing would not
    // create it.
    QDir().mkpath(Carpetas::delPrograma());
    QFile ini(QDir(Carpetas::delPrograma()).filePath(QStringLiteral("kt512rz.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Programas]\nCobranzas=cobros2\n");
    // Closing flushes the text to disk before the code under test reads it.
    ini.close();
    cargar();
    r->botones.cmdAccesoCobranzas_Click();
    ASSERT_EQ(e.escritorio.inicios.size(), 1);
    EXPECT_TRUE(e.escritorio.inicios[0].programa.endsWith(QStringLiteral("cobros2")));
    EXPECT_TRUE(e.escritorio.inicios[0].argumentos.value(0).contains(
        QStringLiteral("@ParametroAdicional=;@Cliente=|;")));
}

TEST_F(Hermanos, LaVentanaDaLaFilaElegidaDeLaListaIzquierda) {
    conFila();
    ::trelvada::prueba::ReceptorRegistrado receptor;
    FrmTrelvada ventana(*m, receptor);
    // -1 stands for no selection, so it can't be confused with the first row, 0.
    EXPECT_EQ(ventana.filaSeleccionada(Lado::Izquierda), -1);
    QTreeView* vista = ventana.vista(Lado::Izquierda);
    // Selecting through the view's own selection model follows the path of a user's click; Rows
    // extends the selection over the whole line.
    vista->selectionModel()->setCurrentIndex(m->Lvw.index(1, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(ventana.filaSeleccionada(Lado::Izquierda), 1);
    EXPECT_EQ(ventana.filaSeleccionada(Lado::Derecha), -1);
}

}  // namespace
}  // namespace trelvada::conciliacion::prueba
