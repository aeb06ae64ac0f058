// The correction window's binding to its model (offscreen).
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "DatosCorreccion.h"
#include "correction/Mensajes.h"
#include "correction/forms/FrmModificaAsientos.h"
#include "platform/Carpetas.h"
#include "platform/forms/ClsControlesQt.h"
#include "platform/forms/UtilVox.h"
#include "session/forms/VentanaComun.h"

namespace trelvada::prueba {
namespace {

using correccion::FrmModificaAsientos;
namespace col = correccion::col;

class Formulario : public BaseCorreccion {
  protected:
    // Opens the window as the reconciliation window does (modal, over the two-line voucher), runs
    // `persona` on it once it shows, and returns whether the window closed by the person's doing
    // (one the person left open is closed afterwards).
    bool abrir(const std::function<void(FrmModificaAsientos&)>& persona) {
        bool cerradaPorLaPersona = false;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<FrmModificaAsientos*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            QPointer<FrmModificaAsientos> viva(w);
            persona(*w);
            QApplication::processEvents();
            cerradaPorLaPersona = !viva || !viva->isVisible();
            if (viva && viva->isVisible()) viva->close();
        });
        correccion::ModificarAsientos(e.sesion(), QStringLiteral("FCC"), QStringLiteral("0001"),
                                      QStringLiteral("00000123"), QStringLiteral("A"),
                                      QStringLiteral("15/03/2024"));
        return cerradaPorLaPersona;
    }
    // The first control that Tab reaches in the window.
    static QWidget* primeraEnTab(QWidget& ventana) {
        for (QWidget* w = ventana.nextInFocusChain(); w && w != &ventana; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&ventana)) return w;
        return nullptr;
    }
    static QLineEdit* caja(FrmModificaAsientos& w, int indice) {
        return qobject_cast<QLineEdit*>(w.cajas()->caja(indice));
    }
    static void presionar(FrmModificaAsientos& w, BotonUtilVox boton) {
        auto* barra = w.findChild<UtilVox*>();
        QWidget* b = barra->widgetForAction(barra->accion(boton));
        ASSERT_TRUE(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
    }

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

// Opened over the reconciliation window, whose style sheet reaches its child windows, the totals
// label still shows its colours: button face when the voucher balances, red when it does not.
TEST_F(Formulario, LaSumaConservaSusColoresBajoLaHojaDeEstiloDeLaVentanaPadre) {
    QWidget padre;
    sesion::AplicarSkin(padre, e.sesion());
    ASSERT_FALSE(padre.styleSheet().isEmpty());
    Modelo m(e.sesion(), aviso);
    FrmModificaAsientos w(m, &padre);
    m.AbrirInterno(QStringLiteral("FCC"), QStringLiteral("0001"), QStringLiteral("00000123"),
                   QStringLiteral("A"), QStringLiteral("15/03/2024"));
    w.resize(1100, 520);
    w.show();
    QApplication::processEvents();
    const auto fondo = [&] { return w.LblSuma()->grab().toImage().pixelColor(3, 3); };
    EXPECT_EQ(fondo(), QApplication::palette().color(QPalette::Button));
    m.MSFlexGrid1.fijarImporte(2, col::kDebe, Moneda::desdeEntero(90));
    m.CalculaDiferenciaDH(m.filtro(), true);
    QApplication::processEvents();
    EXPECT_EQ(fondo(), QColor(255, 0, 0));
}

struct CasoTamano {
    const char* nombre;
    const char* parametro;
    bool maximizada;
    bool grillaPrimera;
};

class TamanoInicial : public Formulario, public ::testing::WithParamInterface<CasoTamano> {};

TEST_P(TamanoInicial, LaVentanaHaceLoQueDiceSuModelo) {
    const auto& c = GetParam();
    e.sesion().ParametroAdicional = QString::fromLatin1(c.parametro);
    abrir([&](FrmModificaAsientos& w) {
        EXPECT_EQ(w.isMaximized(), c.maximizada);
        EXPECT_EQ(primeraEnTab(w) == w.MSFlexGrid1(), c.grillaPrimera)
            << primeraEnTab(w)->objectName().toStdString();
        EXPECT_EQ(w.MSFlexGrid1()->model()->rowCount(), 3);
    });
}

INSTANTIATE_TEST_SUITE_P(Casos, TamanoInicial,
                         ::testing::Values(CasoTamano{"sinPreset", "", true, false},
                                           CasoTamano{"preset", "@DESDECOMANDAFCC|000100000123A", false,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Formulario, CerrarDeLaBarraCierraAntesYDespuesDeCancelar) {
    EXPECT_TRUE(abrir([&](FrmModificaAsientos& w) { presionar(w, BotonUtilVox::Cerrar); }));
    EXPECT_TRUE(abrir([&](FrmModificaAsientos& w) {
        presionar(w, BotonUtilVox::Cancelar);
        EXPECT_EQ(w.MSFlexGrid1()->model()->rowCount(), 1);
        presionar(w, BotonUtilVox::Cerrar);
    }));
    EXPECT_TRUE(e.salidas.isEmpty());
}

// "Grabar" closes the window once its save is done; a refused one leaves "Cerrar" working.
TEST_F(Formulario, GrabarCierraLaVentanaYTrasUnRechazoCerrarSigueCerrando) {
    EXPECT_TRUE(abrir([&](FrmModificaAsientos& w) { presionar(w, BotonUtilVox::Grabar); }));
    EXPECT_TRUE(e.dialogos.textos().isEmpty());
    EXPECT_TRUE(abrir([&](FrmModificaAsientos& w) {
        w.modelo().MSFlexGrid1.fijarImporte(2, col::kDebe, Moneda::desdeEntero(90));
        presionar(w, BotonUtilVox::Grabar);
        EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::kAsientoNoBalancea});
        ASSERT_TRUE(w.isVisible());
        presionar(w, BotonUtilVox::Cerrar);
    }));
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)), Moneda::desdeEntero(100));
}

// Esc cancels and F10 closes wherever the focus is; after "Cancelar" the query boxes take a new
// query.
TEST_F(Formulario, EscYF10DesdeCualquierControlYLasCajasVuelvenAAbrirse) {
    EXPECT_TRUE(abrir([&](FrmModificaAsientos& w) {
        QWidget* chk = w.findChild<QCheckBox*>(QStringLiteral("ChkDatosCabecera"));
        chk->setFocus();
        QTest::keyClick(chk, Qt::Key_F10);
    }));
    EXPECT_TRUE(abrir([&](FrmModificaAsientos& w) {
        auto* grilla = w.MSFlexGrid1();
        grilla->setFocus();
        EXPECT_FALSE(w.findChild<QGroupBox*>(QStringLiteral("Frame1"))->isEnabled());
        QTest::keyClick(grilla, Qt::Key_Escape);
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(grilla->model()->rowCount(), 1);
        EXPECT_TRUE(w.findChild<QGroupBox*>(QStringLiteral("Frame1"))->isEnabled());
        EXPECT_FALSE(w.findChild<QGroupBox*>(QStringLiteral("FrmReemplazo"))->isEnabled());
        QLineEdit* desde = caja(w, correccion::campo::kCuentaDesde);
        ASSERT_NE(desde, nullptr);
        EXPECT_TRUE(desde->isEnabled());
        EXPECT_EQ(w.focusWidget(), desde);
        // The preset voucher is still in the boxes: "&Ejecutar >>>" shows it again.
        w.findChild<QPushButton*>(QStringLiteral("CmdEjecutar"))->click();
        EXPECT_EQ(grilla->model()->rowCount(), 3);
        desde->setFocus();
        QTest::keyClick(desde, Qt::Key_F10);
    }));
}

TEST_F(Formulario, EscEnElEditorSoloDejaLaEdicion) {
    EXPECT_FALSE(abrir([&](FrmModificaAsientos& w) {
        auto* grilla = w.MSFlexGrid1();
        grilla->setFocus();
        grilla->setCurrentIndex(grilla->model()->index(1, col::kCuenta));
        QTest::keyClick(grilla, Qt::Key_2);
        ASSERT_TRUE(w.TxtEdit()->isVisible());
        QTest::keyClick(w.TxtEdit(), Qt::Key_Escape);
        EXPECT_FALSE(w.TxtEdit()->isVisible());
        EXPECT_EQ(grilla->model()->rowCount(), 3);
        EXPECT_EQ(grilla->model()->index(1, col::kCuenta).data().toString(), QStringLiteral("1110"));
    }));
    EXPECT_EQ(columna(QStringLiteral("CUENTA"), 1).toString(), QStringLiteral("1110"));
}

// A press on a toolbar button runs its command once: "Reporte" writes and opens the sheet once
// and names where it is.
TEST_F(Formulario, UnBotonDeLaBarraEjecutaSuComandoUnaVez) {
    QDir().mkpath(Carpetas::delPrograma());
    abrir([&](FrmModificaAsientos& w) { presionar(w, BotonUtilVox::Reporte); });
    const QString ruta = Carpetas::archivoDelPrograma(QStringLiteral("pcc2.xls"));
    EXPECT_EQ(e.escritorio.documentos, QStringList{ruta});
    ASSERT_EQ(e.dialogos.textos().size(), 1);
    EXPECT_TRUE(e.dialogos.textos().first().contains(QDir::toNativeSeparators(ruta)));
}

}  // namespace
}  // namespace trelvada::prueba
