// The balancing-entry window's binding to its model.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "VentanaAsiento.h"
#include "entries/forms/FrmConciliacion.h"

namespace trelvada::prueba {
namespace {

using Modelo = asientos::ModeloFrmConciliacion;

// Finds the window's boxes by object name and sends them keys, so the tests go through the widgets
// and then compare what the model holds.
class Formulario : public BaseAsiento {
  protected:
    QLineEdit* caja(asientos::FrmConciliacion& f, int indice) {
        // The index is the model's own field constant; a box that does not exist comes back as
        // null.
        return f.findChild<QLineEdit*>(QStringLiteral("TxtFields(%1)").arg(indice));
    }
    void pulsar(QWidget* destino, int tecla) {
        QKeyEvent k(QEvent::KeyPress, tecla, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so a test can check the outcome on its
        // next line.
        QApplication::sendEvent(destino, &k);
    }
};

TEST_F(Formulario, MuestraElModeloYSeCapturaBien) {
    auto m = abrir();
    // Validated before the window is built, so the window has to show state the model already
    // held.
    m->CampoValida(Modelo::kCuenta);
    asientos::FrmConciliacion f(*m);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Conciliacion de Cuentas - Carga manual"));
    ASSERT_TRUE(caja(f, Modelo::kNumero));
    EXPECT_EQ(caja(f, Modelo::kNumero)->text(), QStringLiteral("00000100"));
    EXPECT_FALSE(caja(f, Modelo::kNumero)->isEnabled());
    EXPECT_FALSE(caja(f, Modelo::kImporte)->isEnabled());
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblTC"))->text(), QStringLiteral("Credito bancario"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblcuenta"))->text(), QStringLiteral("Banco Nacion"));
    EXPECT_EQ(f.findChild<QComboBox*>(QStringLiteral("cboUNegocio"))->currentText(),
              QStringLiteral("   1 Casa central"));
    EXPECT_EQ(f.findChild<QPlainTextEdit*>()->toPlainText(), QStringLiteral("Conciliacion manual"));
    // TRELVADA_CAPTURA sends the picture to a chosen path; without it the file goes to the test
    // environment's own path.
    const QString captura =
        qEnvironmentVariable("TRELVADA_CAPTURA", e.ruta(QStringLiteral("FrmConciliacion.png")));
    EXPECT_TRUE(f.grab().save(captura));
}

TEST_F(Formulario, LoEscritoLlegaAlModeloYEnterPasaALaSiguiente) {
    auto m = abrir();
    asientos::FrmConciliacion f(*m);
    f.show();
    caja(f, Modelo::kCuentaContra)->setFocus();
    QApplication::processEvents();
    caja(f, Modelo::kCuentaContra)->selectAll();  // typing replaces the selected text
    for (QChar c : QStringLiteral("GB")) {
        // The event carries the letter as text because a line edit inserts the text, not the key
        // code. G is Key_A + 6 and B is Key_A + 1.
        QKeyEvent k(QEvent::KeyPress, Qt::Key_A + (c.unicode() - 'A'), Qt::NoModifier, QString(c));
        QApplication::sendEvent(caja(f, Modelo::kCuentaContra), &k);
    }
    // Typing alone leaves the raw text in the model; it is Enter that turns GB into account 4101
    // and fills its caption.
    EXPECT_EQ(m->TxtFields.texto(Modelo::kCuentaContra), QStringLiteral("GB"));
    pulsar(caja(f, Modelo::kCuentaContra), Qt::Key_Return);
    EXPECT_EQ(caja(f, Modelo::kCuentaContra)->text(), QStringLiteral("4101"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblCuentaContra"))->text(),
              QStringLiteral("Gastos bancarios"));
    EXPECT_EQ(m->foco, Modelo::kFecha);
}

TEST_F(Formulario, F2GrabaYCierraConAceptar) {
    auto m = abrir();
    asientos::FrmConciliacion f(*m);
    f.show();
    QApplication::processEvents();
    // The key is sent to the date box, not to the window, so saving must work from inside a field.
    pulsar(caja(f, Modelo::kFecha), Qt::Key_F2);
    EXPECT_TRUE(m->Aceptar);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(lineas(), 2);
}

TEST_F(Formulario, EscSaleSinGrabar) {
    auto m = abrir();
    asientos::FrmConciliacion f(*m);
    f.show();
    QApplication::processEvents();
    // Same idea from the multi-line concept box: Esc must still reach the window, and leaving must
    // post nothing.
    pulsar(f.findChild<QPlainTextEdit*>(), Qt::Key_Escape);
    EXPECT_FALSE(m->Aceptar);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(lineas(), 0);
}

}  // namespace
}  // namespace trelvada::prueba
