/*
 * Drives the cost centre dialog with simulated keys and checks the outcome both in the window and
 * in the model behind it. The fixture stores the account and its centres, loads the model from
 * them, and only then builds and activates the window over that model. Keys go to the grid, its
 * cell editor or the entry boxes, and the tests read the result from FgCCosto, the labels and
 * gCancelar. GoogleTest builds a new fixture for each test, so edits made in one are not seen by
 * the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "costcentres/DatosCCosto.h"
#include "costcentres/Mensajes.h"
#include "costcentres/forms/FrmConfirmaCCosto.h"

namespace trelvada::ccostos::prueba {
namespace {

using G = GrillaCCosto;

// The window over a model loaded for a line of 1000.00 split 60 / 40.
class VentanaCCosto : public BaseCCosto {
  protected:
    VentanaCCosto() {
        cuenta(QStringLiteral("52105"), QStringLiteral("Gastos Bancarios"));
        propia(QStringLiteral("52105"), QStringLiteral("ADM"), "60");
        propia(QStringLiteral("52105"), QStringLiteral("VEN"), "40");
        // The account and its two centres must be stored before this call, because the grid takes
        // its rows from them.
        modelo.CargarCcostos(QStringLiteral("52105"), M("1000"), QString(), QString());
        modelo.LblTitulo = QStringLiteral("FC 0001-00001234 A");
        ventana = std::make_unique<FrmConfirmaCCosto>(modelo);
        ventana->show();
        ventana->activateWindow();
        // QApplication::focusWidget() returns a widget only while a window of the application is
        // active, and the box test depends on it.
        QApplication::setActiveWindow(ventana.get());
    }
    ~VentanaCCosto() override { ventana.reset(); }

    QString etiqueta(const char* nombre) const {
        return ventana->findChild<QLabel*>(QLatin1String(nombre))->text();
    }
    // Makes a grid cell current and gives the grid the focus, as a click does.
    void irA(int fila, int columna) {
        ventana->grilla()->setFocus();
        // Rows are counted from 1 here, as in TextMatrix, while model indexes start at 0, so fila
        // 1 becomes index row 0. Columns are the same in both.
        ventana->grilla()->setCurrentIndex(modelo.FgCCosto.index(fila - 1, columna));
    }

    // Declared before the window, which is built over it, so it is destroyed after the window.
    ModeloFrmConfirmaCCosto modelo{entorno.sesion()};
    std::unique_ptr<FrmConfirmaCCosto> ventana;
};

TEST_F(VentanaCCosto, MuestraElModelo) {
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Confirmación de Centros de Costo"));
    EXPECT_EQ(etiqueta("LblTitulo"), QStringLiteral("FC 0001-00001234 A"));
    EXPECT_EQ(etiqueta("lblCuenta"), QStringLiteral("52105 Gastos Bancarios"));
    EXPECT_EQ(etiqueta("lblImporte"), QStringLiteral("1000"));
    // Loading alone leaves the dots in this label; an amount appears only after an edit, as the
    // typing test shows.
    EXPECT_EQ(etiqueta("lblRestoImporte"), QStringLiteral("..."));
    EXPECT_EQ(ventana->grilla()->model()->rowCount(), 2);
    EXPECT_EQ(ventana->grilla()->model()->headerData(G::kDescripcion, Qt::Horizontal).toString(),
              QStringLiteral("Descripción"));

    // Pictures of the window, to look at: loaded, then with a row held by the boxes and the labels set.
    if (const QString carpeta = qEnvironmentVariable("TRELVADA_CAPTURAS"); !carpeta.isEmpty()) {
        ventana->grab().save(carpeta + QStringLiteral("/FrmConfirmaCCosto.png"));
        // These steps change the model, so they come after the checks above.
        modelo.ObtenerRestoImporte();
        modelo.fijarTxtCCosto(QStringLiteral("VEN"));
        modelo.TomarDatosgrid();
        irA(1, G::kPorcentaje);
        modelo.MsflexGridEdt('5');
        ventana->grab().save(carpeta + QStringLiteral("/FrmConfirmaCCosto-edicion.png"));
    }
}

TEST_F(VentanaCCosto, EscribirEnLaGrillaAbreElEditorYEnterAplicaLaRegla) {
    irA(1, G::kImporte);
    // The key that opens the editor is also its first character, so the remaining keys are sent to
    // the editor and not to the grid.
    QTest::keyClick(ventana->grilla(), Qt::Key_5);
    ASSERT_TRUE(ventana->editor()->isVisible());
    EXPECT_EQ(ventana->editor()->text(), QStringLiteral("5"));
    QTest::keyClicks(ventana->editor(), QStringLiteral("00,5"));  // the comma becomes the decimal point
    EXPECT_EQ(ventana->editor()->text(), QStringLiteral("500.5"));
    QTest::keyClick(ventana->editor(), Qt::Key_Return);
    EXPECT_FALSE(ventana->editor()->isVisible());
    EXPECT_EQ(modelo.FgCCosto.TextMatrix(1, G::kImporte), QStringLiteral("500.50"));
    // Editing the amount recalculates the percentage of the row: 500.50 × 100 ÷ 1000 = 50.05.
    EXPECT_EQ(modelo.FgCCosto.TextMatrix(1, G::kPorcentaje), QStringLiteral("50.05"));
    EXPECT_EQ(etiqueta("lblRestoImporte"), QStringLiteral("900.00"));
    // Index row 1 is the second centre: Enter moves on from the amount of the first row to the
    // code of the next.
    EXPECT_EQ(ventana->grilla()->currentIndex(), modelo.FgCCosto.index(1, G::kCCosto));
}

TEST_F(VentanaCCosto, UnValorRechazadoDejaElEditorAbierto) {
    irA(1, G::kPorcentaje);
    QTest::keyClicks(ventana->grilla(), QStringLiteral("x"));
    QTest::keyClick(ventana->editor(), Qt::Key_Return);
    EXPECT_EQ(mensajes(), QStringList{mensajes::kIngreseValorNumerico});
    EXPECT_TRUE(ventana->editor()->isVisible());
}

TEST_F(VentanaCCosto, F2AceptaYEscCancela) {
    QTest::keyClick(ventana->grilla(), Qt::Key_F2);
    EXPECT_EQ(ventana->result(), QDialog::Accepted);
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_FALSE(modelo.gCancelar);

    // Accepting hid the dialog, so it is shown again before Escape can be tried on it.
    ventana->show();
    QTest::keyClick(ventana->grilla(), Qt::Key_Escape);
    EXPECT_EQ(ventana->result(), QDialog::Rejected);
    EXPECT_TRUE(modelo.gCancelar);
}

TEST_F(VentanaCCosto, CerrarLaVentanaCancela) {
    ventana->close();
    EXPECT_TRUE(modelo.gCancelar);
    EXPECT_FALSE(ventana->isVisible());
}

TEST_F(VentanaCCosto, LasCajasBuscanYEscribenEnLaFila) {
    auto* codigo = ventana->findChild<QLineEdit*>(QStringLiteral("txtCCosto"));
    auto* importe = ventana->findChild<QLineEdit*>(QStringLiteral("txtImporte"));
    codigo->setFocus();
    QTest::keyClicks(codigo, QStringLiteral("ven"));
    ASSERT_EQ(modelo.list.size(), 1);
    QTest::keyClick(codigo, Qt::Key_Return);
    // Enter in the code box moves the focus on, so the percentage is typed into whichever widget
    // now holds it. 25 % of 1000 gives the 250.00 expected in the amount box.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("25"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), importe);
    EXPECT_EQ(importe->text(), QStringLiteral("250.00"));
    // The last Enter writes the boxes to the row of VEN, the second one, and empties them for
    // another entry.
    QTest::keyClick(importe, Qt::Key_Return);
    EXPECT_EQ(modelo.FgCCosto.TextMatrix(2, G::kImporte), QStringLiteral("250.00"));
    EXPECT_TRUE(importe->text().isEmpty());
}

}  // namespace
}  // namespace trelvada::ccostos::prueba
