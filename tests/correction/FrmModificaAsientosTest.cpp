// The correction window's binding to its model (offscreen).
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "DatosCorreccion.h"
#include "correction/forms/FrmModificaAsientos.h"

namespace trelvada::prueba {
namespace {

using correccion::FrmModificaAsientos;
namespace col = correccion::col;

class Formulario : public BaseCorreccion {
  protected:
    // Saves a picture of the window when TRELVADA_CAPTURAS names a folder.
    static void capturar(QWidget& w, const char* nombre) {
        const QString carpeta = qEnvironmentVariable("TRELVADA_CAPTURAS");
        if (!carpeta.isEmpty()) w.grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre)));
    }
};

TEST_F(Formulario, ModoInternoMuestraElComprobanteConLosMarcosInhabilitados) {
    Modelo m(e.sesion(), aviso);
    FrmModificaAsientos w(m);
    m.AbrirInterno(QStringLiteral("FCC"), QStringLiteral("0001"), QStringLiteral("00000123"),
                   QStringLiteral("A"), QStringLiteral("15/03/2024"));
    w.resize(1100, 520);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Modificación de Imputación de Asientos"));
    EXPECT_FALSE(w.findChild<QGroupBox*>(QStringLiteral("Frame1"))->isEnabled());
    EXPECT_FALSE(w.findChild<QGroupBox*>(QStringLiteral("FrmReemplazo"))->isEnabled());
    auto* grilla = w.MSFlexGrid1();
    ASSERT_EQ(grilla->model()->rowCount(), 3);
    EXPECT_TRUE(grilla->isColumnHidden(col::kClave));
    EXPECT_EQ(grilla->model()->index(0, col::kCuenta).data().toString(), QStringLiteral("FCC 000100000123A"));
    EXPECT_EQ(grilla->model()->index(0, col::kCuenta).data(Qt::BackgroundRole).value<QColor>(),
              QColor(0, 0, 255));
    EXPECT_EQ(grilla->model()->index(0, col::kCuenta).data(Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::white));
    EXPECT_TRUE(grilla->model()->index(0, col::kCuenta).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(grilla->model()->index(1, col::kCuenta).data(Qt::BackgroundRole).value<QColor>(),
              QColor(224, 224, 224));
    EXPECT_EQ(w.LblSuma()->text(), QStringLiteral("Debe : 100\r\nHaber : 100\r\nDif : 0.00"));
    capturar(w, "correccion_interno.png");

    // Typing into a grey cell opens the editor over it; Enter writes the account.
    grilla->setFocus();
    grilla->setCurrentIndex(grilla->model()->index(1, col::kCuenta));
    QTest::keyClick(grilla, Qt::Key_1);
    ASSERT_TRUE(w.TxtEdit()->isVisible());
    EXPECT_EQ(w.TxtEdit()->text(), QStringLiteral("1"));
    EXPECT_EQ(w.TxtEdit()->geometry(), grilla->visualRect(grilla->model()->index(1, col::kCuenta)));
    QTest::keyClicks(w.TxtEdit(), QStringLiteral("130"));
    QTest::keyClick(w.TxtEdit(), Qt::Key_Return);
    EXPECT_FALSE(w.TxtEdit()->isVisible());
    EXPECT_EQ(columna(QStringLiteral("CUENTA"), 1).toString(), QStringLiteral("1130"));
    EXPECT_EQ(grilla->model()->index(1, col::kDescripcion).data().toString(), QStringLiteral("Banco"));
}

TEST_F(Formulario, ModoPropioConElAvisoYLaSumaEnRojo) {
    agregarLinea(e, linea(QStringLiteral("1110"), [&](LineaPrueba& l) {
                     l.tc = QStringLiteral("NDC");
                     l.importe = "35.5";
                 }));
    e.sesion().ParametroAdicional = QStringLiteral("@DESDECOMANDANDC|000100000123A");
    Modelo m(e.sesion(), aviso);
    FrmModificaAsientos w(m);
    m.fijarChkDatosCabecera(true);
    m.Form_Load();
    w.resize(1100, 520);
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(w.findChild<QGroupBox*>(QStringLiteral("Frame1"))->isEnabled());
    EXPECT_TRUE(w.findChild<QCheckBox*>(QStringLiteral("ChkDatosCabecera"))->isChecked());
    EXPECT_EQ(w.MSFlexGrid1()->model()->columnCount(), 16);
    EXPECT_EQ(w.LblSuma()->palette().color(QPalette::Window), QColor(255, 0, 0));
    capturar(w, "correccion_propio.png");
    // Closing ends the program through the session's exit.
    w.close();
    EXPECT_EQ(e.salidas, QList<int>{0});
}

TEST_F(Formulario, ModificarAsientosVuelveCuandoLaVentanaSeCierra) {
    bool abierta = false;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        abierta = w && w->windowTitle() == QStringLiteral("Modificación de Imputación de Asientos");
        if (w) w->close();
    });
    correccion::ModificarAsientos(e.sesion(), QStringLiteral("FCC"), QStringLiteral("0001"),
                                  QStringLiteral("00000123"), QStringLiteral("A"),
                                  QStringLiteral("15/03/2024"));
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(e.salidas.isEmpty());
}

}  // namespace
}  // namespace trelvada::prueba
