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
#include "correction/PlanillaControl.h"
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
            // A window the close box could not close (a question left unanswered) would never
            // return: it is unloaded, and the test fails.
            if (viva && viva->isVisible()) {
                ADD_FAILURE() << "la ventana no se cerró";
                viva->modelo().Form_Unload();
            }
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

    // Types `texto` into the cell of the grid as the person does (the first key opens the editor)
    // and presses Enter.
    static void teclear(FrmModificaAsientos& w, int fila, int columna, const QString& texto) {
        auto* grilla = w.MSFlexGrid1();
        grilla->setFocus();
        grilla->setCurrentIndex(grilla->model()->index(fila - 1, columna));
        QApplication::processEvents();
        QTest::keyClick(grilla, texto.front().toLatin1());
        ASSERT_TRUE(w.TxtEdit()->isVisible());
        QTest::keyClicks(w.TxtEdit(), texto.mid(1));
        QApplication::processEvents();
        QTest::keyClick(w.TxtEdit(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // The stored amount of the two-line voucher's line.
    Moneda importe(int secuencia) {
        return Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), secuencia));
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
    EXPECT_EQ(w.LblSuma()->text(), QStringLiteral("Debe : 100.00\r\nHaber : 100.00\r\nDif : 0.00"));
    EXPECT_EQ(grilla->model()->index(1, col::kDebe).data().toString(), QStringLiteral("100.00"));
    EXPECT_EQ(grilla->model()->index(1, col::kHaber).data().toString(), QStringLiteral("0.00"));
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
        ASSERT_EQ(e.dialogos.textos().size(), 1);
        EXPECT_TRUE(e.dialogos.textos().first().startsWith(QStringLiteral("El asiento no balancea")));
        ASSERT_TRUE(w.isVisible());
        // The refused amount is still unsaved: "Cerrar" asks, and No drops it.
        e.dialogos.responder(respuesta::kNo);
        presionar(w, BotonUtilVox::Cerrar);
    }));
    EXPECT_EQ(e.dialogos.sinGuion(), 0);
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
    abrir([&](FrmModificaAsientos& w) { presionar(w, BotonUtilVox::Reporte); });
    const QString ruta = correccion::RutaPlanilla();
    EXPECT_EQ(e.escritorio.documentos, QStringList{ruta});
    ASSERT_EQ(e.dialogos.textos().size(), 1);
    EXPECT_TRUE(e.dialogos.textos().first().contains(QDir::toNativeSeparators(ruta)));
}

// After an accepted edit, Enter leaves the cursor in "Cuenta" of the same row (internal mode) or of
// the next row whose cell is editable (on its own).
struct CasoCursor {
    const char* nombre;
    bool interno;
    qint64 fila;
    int columna;
    const char* texto;
    qint64 filaDespues;
};

class CursorTrasEnter : public Formulario, public ::testing::WithParamInterface<CasoCursor> {};

TEST_P(CursorTrasEnter, QuedaDondeCorresponde) {
    const auto& c = GetParam();
    const auto comprobar = [&](FrmModificaAsientos& w) {
        teclear(w, c.fila, c.columna, QString::fromLatin1(c.texto));
        EXPECT_FALSE(w.TxtEdit()->isVisible());
        EXPECT_TRUE(e.dialogos.textos().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();
        const QModelIndex actual = w.MSFlexGrid1()->currentIndex();
        EXPECT_EQ(actual.row() + 1, c.filaDespues);
        EXPECT_EQ(actual.column(), col::kCuenta);
        EXPECT_EQ(w.modelo().Row, c.filaDespues);
        EXPECT_EQ(w.modelo().Col, col::kCuenta);
    };
    if (c.interno) {
        abrir([&](FrmModificaAsientos& w) {
            comprobar(w);
            // An amount edit is dropped on closing.
            if (c.columna != col::kCuenta) e.dialogos.responder(respuesta::kNo);
        });
        return;
    }
    // On its own, over a second voucher: rows 1 header, 2-3 lines, 4 header, 5-6 lines.
    agregarLinea(e, linea(QStringLiteral("1110"), [&](LineaPrueba& l) { l.tc = QStringLiteral("NDC"); }));
    agregarLinea(e, linea(QStringLiteral("2110"), [&](LineaPrueba& l) {
                     l.tc = QStringLiteral("NDC");
                     l.debeHaber = QStringLiteral("H");
                     l.secuencia = 2;
                 }));
    Modelo m(e.sesion(), aviso);
    FrmModificaAsientos w(m);
    m.Form_Load();
    m.CmdEjecutar_Click();
    w.resize(1100, 520);
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(m.MSFlexGrid1.Rows(), 7);
    comprobar(w);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CursorTrasEnter,
    ::testing::Values(CasoCursor{"internoCuenta", true, 2, col::kCuenta, "1130", 2},
                      CasoCursor{"internoImporte", true, 2, col::kDebe, "150", 2},
                      CasoCursor{"propioSiguienteFila", false, 2, col::kCuenta, "1130", 3},
                      CasoCursor{"propioSaltaLaCabecera", false, 3, col::kCuenta, "1130", 5},
                      CasoCursor{"propioImporte", false, 5, col::kDebe, "150", 6}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Closing the window, or dropping its grid with "Cancelar", while edited amounts are not saved
// asks whether to save them: Sí saves (and stays when the save is refused), No drops, Cancelar
// keeps the window as it was. With nothing unsaved nothing is asked.
enum class Camino { Aspa, Cerrar, Esc };
enum class Edicion { Ninguna, Balanceada, Desbalanceada };

struct CasoCierre {
    const char* nombre;
    Camino camino;
    Edicion edicion;
    int respuesta;  // the answer to the question; 0: none is asked
    bool abierta;   // the window stays open
    bool grabada;   // the edited amounts reach the database
};

class CierreConImportes : public Formulario, public ::testing::WithParamInterface<CasoCierre> {};

TEST_P(CierreConImportes, PreguntaSoloSiHayImportesSinGrabar) {
    const auto& c = GetParam();
    const bool cerrada = abrir([&](FrmModificaAsientos& w) {
        if (c.edicion != Edicion::Ninguna) teclear(w, 2, col::kDebe, QStringLiteral("250"));
        if (c.edicion == Edicion::Balanceada) teclear(w, 3, col::kHaber, QStringLiteral("250"));
        e.dialogos.limpiar();
        if (c.respuesta) e.dialogos.responder(c.respuesta);
        switch (c.camino) {
            case Camino::Aspa:
                w.close();
                break;
            case Camino::Cerrar:
                presionar(w, BotonUtilVox::Cerrar);
                break;
            case Camino::Esc:
                QTest::keyClick(w.MSFlexGrid1(), Qt::Key_Escape);
                break;
        }
        QApplication::processEvents();
        const auto mensajes = e.dialogos.mensajes();
        if (c.respuesta) {
            ASSERT_FALSE(mensajes.isEmpty());
            EXPECT_EQ(mensajes[0].texto,
                      correccion::mensajes::grabarImportes({QStringLiteral("FCC 000100000123A")}));
            EXPECT_EQ(mensajes[0].estilo & 7, estilo::kSiNoCancelar);
            EXPECT_EQ(mensajes[0].padre, &w);
        } else {
            EXPECT_TRUE(mensajes.isEmpty()) << mensajes.first().texto.toStdString();
        }
        // A refused save says why after the question.
        EXPECT_EQ(mensajes.size() > 1, c.edicion == Edicion::Desbalanceada && c.respuesta == respuesta::kSi);
        EXPECT_EQ(e.dialogos.sinGuion(), 0);
        EXPECT_EQ(importe(1), Moneda::desdeEntero(c.grabada ? 250 : 100));
        EXPECT_EQ(importe(2), Moneda::desdeEntero(c.grabada ? 250 : 100));
        if (!w.isVisible()) return;
        // Still open: "Cancelar" emptied the grid and its totals, or the edits are still shown.
        const bool vaciada = c.camino == Camino::Esc && c.respuesta != respuesta::kCancelar &&
                             !(c.edicion == Edicion::Desbalanceada && c.respuesta == respuesta::kSi);
        EXPECT_EQ(w.MSFlexGrid1()->model()->rowCount(), vaciada ? 1 : 3);
        if (vaciada) {
            EXPECT_TRUE(w.LblSuma()->text().isEmpty()) << w.LblSuma()->text().toStdString();
        } else {
            EXPECT_EQ(w.MSFlexGrid1()->model()->index(1, col::kDebe).data().toString(),
                      QStringLiteral("250.00"));
        }
        // The helper's close box drops what is left.
        e.dialogos.responder(respuesta::kNo);
    });
    EXPECT_EQ(cerrada, !c.abierta);
    EXPECT_TRUE(e.salidas.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CierreConImportes,
    ::testing::Values(
        CasoCierre{"aspaSinCambios", Camino::Aspa, Edicion::Ninguna, 0, false, false},
        CasoCierre{"aspaSi", Camino::Aspa, Edicion::Balanceada, respuesta::kSi, false, true},
        CasoCierre{"aspaNo", Camino::Aspa, Edicion::Balanceada, respuesta::kNo, false, false},
        CasoCierre{"aspaCancelar", Camino::Aspa, Edicion::Balanceada, respuesta::kCancelar, true, false},
        CasoCierre{"aspaSiRechazado", Camino::Aspa, Edicion::Desbalanceada, respuesta::kSi, true, false},
        CasoCierre{"cerrarSinCambios", Camino::Cerrar, Edicion::Ninguna, 0, false, false},
        CasoCierre{"cerrarSi", Camino::Cerrar, Edicion::Balanceada, respuesta::kSi, false, true},
        CasoCierre{"cerrarNo", Camino::Cerrar, Edicion::Balanceada, respuesta::kNo, false, false},
        CasoCierre{"cerrarCancelar", Camino::Cerrar, Edicion::Balanceada, respuesta::kCancelar, true, false},
        CasoCierre{"escSinCambios", Camino::Esc, Edicion::Ninguna, 0, true, false},
        CasoCierre{"escSi", Camino::Esc, Edicion::Balanceada, respuesta::kSi, true, true},
        CasoCierre{"escNo", Camino::Esc, Edicion::Balanceada, respuesta::kNo, true, false},
        CasoCierre{"escCancelar", Camino::Esc, Edicion::Balanceada, respuesta::kCancelar, true, false},
        CasoCierre{"escSiRechazado", Camino::Esc, Edicion::Desbalanceada, respuesta::kSi, true, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A new query ("&Ejecutar >>>", open once "Cancelar" emptied the grid) drops the grid as well: it
// asks first.
TEST_F(Formulario, UnaNuevaConsultaPreguntaPorLosImportesSinGrabar) {
    abrir([&](FrmModificaAsientos& w) {
        auto* ejecutar = w.findChild<QPushButton*>(QStringLiteral("CmdEjecutar"));
        QTest::keyClick(w.MSFlexGrid1(), Qt::Key_Escape);
        ejecutar->click();
        ASSERT_EQ(w.MSFlexGrid1()->model()->rowCount(), 3);
        teclear(w, 2, col::kDebe, QStringLiteral("250"));
        e.dialogos.responder(respuesta::kCancelar);
        ejecutar->click();
        EXPECT_EQ(w.MSFlexGrid1()->model()->index(1, col::kDebe).data().toString(), QStringLiteral("250.00"));
        e.dialogos.responder(respuesta::kNo);
        ejecutar->click();
        EXPECT_EQ(
            e.dialogos.textos(),
            QStringList(2, correccion::mensajes::grabarImportes({QStringLiteral("FCC 000100000123A")})));
        EXPECT_EQ(w.MSFlexGrid1()->model()->index(1, col::kDebe).data().toString(), QStringLiteral("100.00"));
    });
    EXPECT_EQ(importe(1), Moneda::desdeEntero(100));
}

// F2 while the cell editor still holds a typed amount (no Enter): the amount counts, as Enter would
// take it. Typed into both sides it is stored and the window closes; typed into one side alone the
// voucher no longer balances and nothing is stored.
struct CasoF2 {
    const char* nombre;
    bool debeConEnter;  // the debit typed first, with Enter; then the credit, without it
    bool cerrada;
    const char* debe;
    const char* haber;  // stored afterwards
};

class F2ConElEditorAbierto : public Formulario, public ::testing::WithParamInterface<CasoF2> {};

TEST_P(F2ConElEditorAbierto, ElImporteTecleadoCuenta) {
    const auto& c = GetParam();
    const bool cerrada = abrir([&](FrmModificaAsientos& w) {
        if (c.debeConEnter) teclear(w, 2, col::kDebe, QStringLiteral("250"));
        auto* grilla = w.MSFlexGrid1();
        grilla->setFocus();
        grilla->setCurrentIndex(grilla->model()->index(2, col::kHaber));
        QApplication::processEvents();
        QTest::keyClick(grilla, Qt::Key_2);
        ASSERT_TRUE(w.TxtEdit()->isVisible());
        QTest::keyClicks(w.TxtEdit(), QStringLiteral("50"));
        QTest::keyClick(w.TxtEdit(), Qt::Key_F2);
        QApplication::processEvents();
        if (c.cerrada) {
            EXPECT_TRUE(e.dialogos.textos().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();
        } else {
            ASSERT_EQ(e.dialogos.textos().size(), 1);
            EXPECT_EQ(
                e.dialogos.textos().first(),
                correccion::mensajes::asientosNoBalancean({correccion::mensajes::comprobanteConDiferencia(
                    QStringLiteral("FCC 000100000123A"), QStringLiteral("-150.00"))}));
            EXPECT_EQ(w.MSFlexGrid1()->model()->index(2, col::kHaber).data().toString(),
                      QStringLiteral("250.00"));
            // The helper's close box drops the amount.
            e.dialogos.responder(respuesta::kNo);
        }
    });
    EXPECT_EQ(cerrada, c.cerrada);
    EXPECT_EQ(importe(1), Moneda::desdeTexto(QString::fromLatin1(c.debe), QLocale::c()));
    EXPECT_EQ(importe(2), Moneda::desdeTexto(QString::fromLatin1(c.haber), QLocale::c()));
}

INSTANTIATE_TEST_SUITE_P(Casos, F2ConElEditorAbierto,
                         ::testing::Values(CasoF2{"ambosLados", true, true, "250", "250"},
                                           CasoF2{"unSoloLado", false, false, "100", "100"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Through the window: an account typed into its cell and left by a click on another cell (no
// Enter) is written by F2 with the window's changes; a negative amount is refused at Enter; a cell
// of four decimals opened with the space bar and closed with Enter changes nothing, so F2 closes
// asking nothing.
TEST_F(Formulario, F2GrabaLaCuentaMostradaRechazaElNegativoYNoInventaCambios) {
    bool cerrada = abrir([&](FrmModificaAsientos& w) {
        auto* grilla = w.MSFlexGrid1();
        grilla->setFocus();
        grilla->setCurrentIndex(grilla->model()->index(2, col::kCuenta));
        QApplication::processEvents();
        QTest::keyClick(grilla, Qt::Key_1);
        ASSERT_TRUE(w.TxtEdit()->isVisible());
        QTest::keyClicks(w.TxtEdit(), QStringLiteral("130"));
        const QRect r = grilla->visualRect(grilla->model()->index(1, col::kDebe));
        QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
        ASSERT_EQ(grilla->model()->index(2, col::kCuenta).data().toString(), QStringLiteral("1130"));
        QTest::keyClick(grilla, Qt::Key_F2);
        QApplication::processEvents();
    });
    EXPECT_TRUE(cerrada);
    EXPECT_TRUE(e.dialogos.textos().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(columna(QStringLiteral("CUENTA"), 2).toString(), QStringLiteral("1130"));

    cerrada = abrir([&](FrmModificaAsientos& w) {
        teclear(w, 2, col::kDebe, QStringLiteral("-100"));
        EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::kImporteNegativo});
        EXPECT_EQ(w.MSFlexGrid1()->model()->index(1, col::kDebe).data().toString(), QStringLiteral("100.00"));
    });
    EXPECT_EQ(importe(1), Moneda::desdeEntero(100));

    e.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = ?", {::trelvada::prueba::importe("80.125")});
    e.dialogos.limpiar();
    cerrada = abrir([&](FrmModificaAsientos& w) {
        auto* grilla = w.MSFlexGrid1();
        grilla->setFocus();
        grilla->setCurrentIndex(grilla->model()->index(1, col::kDebe));
        QApplication::processEvents();
        QTest::keyClick(grilla, Qt::Key_Space);
        QApplication::processEvents();
        ASSERT_TRUE(w.TxtEdit()->isVisible());
        QTest::keyClick(w.TxtEdit(), Qt::Key_Return);
        QApplication::processEvents();
        QTest::keyClick(grilla, Qt::Key_F2);
        QApplication::processEvents();
    });
    EXPECT_TRUE(cerrada);
    EXPECT_TRUE(e.dialogos.textos().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(importe(1), Moneda::desdeVariant(::trelvada::prueba::importe("80.125")));
}

// Through the window: a negative amount left by a mouse click on another cell is refused as Enter
// refuses it (the grid takes the focus, then the cell changes): one message, the cursor and the editor
// stay on the cell, which keeps its amount; a second click leaves it as it is.
TEST_F(Formulario, UnNegativoDejadoConUnClicSeRechazaComoConEnter) {
    abrir([&](FrmModificaAsientos& w) {
        auto* grilla = w.MSFlexGrid1();
        const QModelIndex debe = grilla->model()->index(1, col::kDebe);
        const QModelIndex otra = grilla->model()->index(2, col::kCuenta);
        grilla->setFocus();
        grilla->setCurrentIndex(debe);
        QApplication::processEvents();
        QTest::keyClick(grilla, '-');
        ASSERT_TRUE(w.TxtEdit()->isVisible());
        QTest::keyClicks(w.TxtEdit(), QStringLiteral("100"));
        QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, grilla->visualRect(otra).center());
        QApplication::processEvents();
        EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::kImporteNegativo});
        EXPECT_EQ(grilla->currentIndex(), debe);
        EXPECT_TRUE(w.TxtEdit()->isVisible());
        EXPECT_EQ(w.TxtEdit()->text(), QStringLiteral("100.00"));
        EXPECT_EQ(debe.data().toString(), QStringLiteral("100.00"));

        QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, grilla->visualRect(otra).center());
        QApplication::processEvents();
        EXPECT_EQ(e.dialogos.textos().size(), 1);
        EXPECT_EQ(grilla->currentIndex(), otra);
        EXPECT_FALSE(w.TxtEdit()->isVisible());
    });
    EXPECT_EQ(importe(1), Moneda::desdeEntero(100));
}

// The boxes and pick lists shown while the window is open belong to it (they keep it in front of
// the window that opened it); once it closes, the opener owns them again.
TEST_F(Formulario, SusMensajesYListasLePertenecen) {
    QWidget principal;
    e.dialogos.fijarPadre(&principal);
    const QObject* ventana = nullptr;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<FrmModificaAsientos*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        ventana = w;
        auto* grilla = w->MSFlexGrid1();
        grilla->setFocus();
        grilla->setCurrentIndex(grilla->model()->index(1, col::kCuenta));
        e.dialogos.responderLista(EleccionLista{QStringLiteral("1130"), {}});
        QTest::keyClick(grilla, Qt::Key_F5);  // the account pick list
        EXPECT_EQ(columna(QStringLiteral("CUENTA"), 1).toString(), QStringLiteral("1130"));
        w->modelo().MSFlexGrid1.fijarImporte(2, col::kDebe, Moneda::desdeEntero(90));
        presionar(*w, BotonUtilVox::Grabar);  // refused: it does not balance
        e.dialogos.responder(respuesta::kNo);
        w->close();
    });
    correccion::ModificarAsientos(e.sesion(), QStringLiteral("FCC"), QStringLiteral("0001"),
                                  QStringLiteral("00000123"), QStringLiteral("A"),
                                  QStringLiteral("15/03/2024"), &principal);
    ASSERT_NE(ventana, nullptr);
    QStringList tipos;
    for (const auto& r : e.dialogos.registros()) {
        tipos << r.tipo;
        EXPECT_EQ(r.padre, ventana) << r.tipo.toStdString() << ": " << r.texto.toStdString();
    }
    EXPECT_EQ(tipos, (QStringList{"lista", "mensaje", "mensaje"}));
    EXPECT_EQ(e.dialogos.padre(), &principal);
}

}  // namespace
}  // namespace trelvada::prueba
