/*
 * Opens the reconciliation window over a real model, with test services and a receiver that
 * records what the window asks for, and checks the traffic in both directions. Changes made to the
 * model must show in the widgets; keys, clicks and header presses sent to the widgets must come
 * back as model state, as toolbar signals or as calls recorded by the receiver. A test calls
 * abrir() before anything else, since the model, the services and the window do not exist until
 * then. Much of the window stays disabled until DetalleOn(true), so tests switch it on before
 * using those controls.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

#include "platform/forms/ClsControlesQt.h"
#include "platform/forms/UtilVox.h"
#include "reconciliation/window/forms/FrmTrelvada.h"
#include "support/Entorno.h"
#include "support/ReceptorRegistrado.h"
#include "support/ServiciosPrueba.h"

using namespace trelvada;
using namespace trelvada::conciliacion;

namespace {

// A few rows of each side so the window shows what a reconciliation looks like.
void llenarListas(ModeloTrelvada& m) {
    // Both sides use the same date and amount formulas, so the right rows 0 to 31 equal the left
    // rows of the same i in date and amount. The day, 1 + i % 28, goes from 1 to 28 and is always
    // a valid date in February.
    std::vector<FilaLista> izquierda, derecha;
    const char* conceptos[] = {"Transferencia recibida cliente",
                               "Pago proveedor",
                               "Deposito en efectivo",
                               "Comision bancaria",
                               "Cheque depositado",
                               "Debito automatico servicios"};
    for (int i = 0; i < 40; ++i) {
        FilaLista f;
        f.fecha = QDate(2024, 2, 1 + i % 28);
        f.vencimiento = f.fecha;
        f.tc = i % 3 ? QStringLiteral("REC") : QStringLiteral("OP");
        // The number is padded to eight digits: i = 0 gives 000100001200A.
        f.comprobante = QStringLiteral("0001%1A").arg(1200 + i, 8, 10, QLatin1Char('0'));
        f.cheque = i % 4 == 0 ? QString::number(45000 + i) : QString();
        // Amounts are given in ten-thousandths and odd rows are negative: i = 1 gives -(10005000 +
        // 1372500) = -11377500, which is -1,137.75.
        f.importe = Moneda::desdeDiezmilesimos((i % 2 ? -1 : 1) * (10005000 + i * 1372500));
        f.concepto = QString::fromLatin1(conceptos[i % 6]);
        f.id = i + 1;
        f.marcada = i % 3 == 0;
        // Only checked rows get a group icon. They are the multiples of 3, so i % 5 runs through
        // 0, 3, 1, 4, 2 and all five icons appear.
        f.icono = f.marcada ? kPrimerIconoGrupo + i % 5 : kIconoSinConciliar;
        // Row 7 is the only blue one; a test below finds it again by its colour after sorting, so
        // a second blue row would make that search ambiguous.
        f.color = i == 7 ? ColorFila::Azul : i == 11 ? ColorFila::Rojo : ColorFila::Normal;
        izquierda.push_back(f);
    }
    for (int i = 0; i < 32; ++i) {
        FilaLista f;
        f.fecha = QDate(2024, 2, 1 + i % 28);
        f.vencimiento = f.fecha;
        f.tc = QStringLiteral("EXT");
        f.comprobante = QString::number(778000 + i);
        f.importe = Moneda::desdeDiezmilesimos((i % 2 ? -1 : 1) * (10005000 + i * 1372500));
        f.concepto = QString::fromLatin1(conceptos[(i + 2) % 6]);
        f.id = i + 1;
        f.marcada = i % 3 == 0;
        f.icono = f.marcada ? kPrimerIconoGrupo + i % 5 : kIconoSinConciliar;
        f.color = i == 5 ? ColorFila::Rojo : ColorFila::Normal;
        derecha.push_back(f);
    }
    m.Lvw.agregar(std::move(izquierda));
    m.Lvw2.agregar(std::move(derecha));
}

class VentanaTrelvada : public ::testing::Test {
  protected:
    // Builds the window for one mode, BCO or CTA. The mode goes into the session before the model
    // is made from it, and the window is connected before Form_Load so that it sees what the load
    // sets. Showing and activating the window, then processing the events, lets later setFocus()
    // calls and painting work as they do for a user.
    void abrir(const QString& parametro) {
        e.sesion().ParametroAdicional = parametro;
        modelo = std::make_unique<ModeloTrelvada>(e.sesion());
        servicios = std::make_unique<prueba::ServiciosPrueba>(*modelo, aviso);
        ventana = std::make_unique<FrmTrelvada>(*modelo, receptor);
        ventana->resize(1366, 768);
        modelo->Form_Load(*servicios);
        ventana->Disponer();
        ventana->show();
        ventana->activateWindow();
        QCoreApplication::processEvents();
    }
    // Saves a picture only when TRELVADA_CAPTURAS names a folder; otherwise it returns at once, so
    // a normal run writes no images. The events are processed first so that pending layout and
    // text changes are in the picture.
    void capturar(const QString& nombre) {
        const QString carpeta = qEnvironmentVariable("TRELVADA_CAPTURAS");
        if (carpeta.isEmpty()) return;
        QDir().mkpath(carpeta);
        QCoreApplication::processEvents();
        ventana->grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
    }

    // Members are destroyed in reverse order, so at the end of a test the window goes before the
    // services, the model, the receiver and the session they were built on. Keep this order when
    // adding members.
    prueba::EntornoPrueba e;
    sesion::Dll_Display aviso;
    prueba::ReceptorRegistrado receptor;
    std::unique_ptr<ModeloTrelvada> modelo;
    std::unique_ptr<prueba::ServiciosPrueba> servicios;
    std::unique_ptr<FrmTrelvada> ventana;
};

TEST_F(VentanaTrelvada, CapturasEnAmbosModosYTamanos) {
    // The pictures are for the eye: the test compares none of them and asserts only the window
    // title of each mode.
    for (const char* modo : {"BCO", "CTA"}) {
        abrir(QString::fromLatin1(modo));
        e.ejecutar(QStringLiteral("DELETE FROM MA_CUENTAS"));
        modelo->TxtFields.fijarTexto(QStringLiteral("CUENTA"), QStringLiteral("1110201"));
        modelo->fijarEtiqueta(etq::LblDescCuenta, QStringLiteral("BANCO NACION CTA CTE"));
        modelo->DetalleOn(true);
        modelo->TxtFields.fijarTexto(QStringLiteral("FechaD"), QStringLiteral("01/02/2024"));
        modelo->TxtFields.fijarTexto(QStringLiteral("FechaH"), QStringLiteral("29/02/2024"));
        modelo->TxtFields.fijarTexto(QStringLiteral("FechaD2"), QStringLiteral("01/02/2024"));
        modelo->TxtFields.fijarTexto(QStringLiteral("FechaH2"), QStringLiteral("29/02/2024"));
        llenarListas(*modelo);
        // The rows went straight into the lists, so the totals and then the balances are asked for
        // explicitly before the pictures are taken.
        servicios->CalcularTotales();
        servicios->MostrarSaldos();
        for (QSize tamano : {QSize(1366, 768), QSize(1920, 1080)}) {
            ventana->resize(tamano);
            QCoreApplication::processEvents();
            capturar(QStringLiteral("trelvada_%1_%2x%3")
                         .arg(QString::fromLatin1(modo))
                         .arg(tamano.width())
                         .arg(tamano.height()));
        }
        // Opens the help panel and moves to the second tab, so that one more picture per mode
        // shows both.
        modelo->PicHelp_Click();
        modelo->seleccionarTab(1);
        capturar(QStringLiteral("trelvada_%1_configuracion").arg(QString::fromLatin1(modo)));
        EXPECT_EQ(ventana->windowTitle(), QString::fromLatin1(modo) == QLatin1String("BCO")
                                              ? "Trelvada"
                                              : "Conciliaciones de Cuentas");
    }
}

// The difference label is painted red while the left checked total is below the right one.
TEST_F(VentanaTrelvada, LaDiferenciaSePintaRojaSiEsNegativaYAzulSiNo) {
    abrir(QStringLiteral("BCO"));
    // A checked row, because only checked amounts count in the difference. The text is parsed with
    // a decimal point and no thousands separator.
    const auto fila = [](const char* importe) {
        FilaLista f;
        f.id = 1;
        f.marcada = true;
        f.importe = *Moneda::parsear(QString::fromLatin1(importe), QLatin1Char('.'), QChar());
        return f;
    };
    auto* dif = qobject_cast<QLabel*>(ventana->widget(etq::LblDif2));
    ASSERT_NE(dif, nullptr);
    // Reads the painted result rather than a property: the pixel at (2, 2) lies near the corner,
    // where the background shows instead of a digit.
    const auto fondo = [&] {
        QCoreApplication::processEvents();
        return dif->grab().toImage().pixelColor(2, 2);
    };
    struct Caso {
        const char* derecha;
        const char* texto;
        QColor color;
    };
    // The sign is told by the colour alone: 100.00 - 150.00 = -50 is shown as 50 on red. Against
    // 30.00 it gives 70.00 on blue, and an exact match, 0.00, counts as not negative. Going from
    // red to blue also shows that the colour is changed back.
    for (const Caso& c : {Caso{"150.00", "50", QColor(255, 0, 0)}, Caso{"30.00", "70.00", QColor(0, 0, 255)},
                          Caso{"100.00", "0.00", QColor(0, 0, 255)}}) {
        SCOPED_TRACE(c.derecha);
        // Both lists are emptied for each case; otherwise the rows of the previous one would add
        // to the totals.
        modelo->Lvw.reiniciar(columnasIzquierda(QStringLiteral("BCO")));
        modelo->Lvw2.reiniciar(columnasDerecha());
        modelo->Lvw.agregar(fila("100.00"));
        modelo->Lvw2.agregar(fila(c.derecha));
        servicios->CalcularTotales();
        EXPECT_EQ(dif->text(), QString::fromLatin1(c.texto));
        EXPECT_EQ(fondo(), c.color);
    }
}

TEST_F(VentanaTrelvada, LosCambiosDelModeloSeVenYLoEscritoVuelveAlModelo) {
    abrir(QStringLiteral("BCO"));
    auto* cuenta = ventana->cajas()->caja(modelo->TxtFields.IndiceCampo(QStringLiteral("CUENTA")));
    // Written in lower case on purpose: the field name finds the same box whatever its case.
    modelo->TxtFields.fijarTexto(QStringLiteral("cuenta"), QStringLiteral("1110201"));
    EXPECT_EQ(cuenta->text(), "1110201");
    modelo->TxtFields.habilitar(QStringLiteral("CUENTA"), false);
    EXPECT_FALSE(cuenta->isEnabled());
    EXPECT_EQ(ventana->cajas()->caja(0)->text(), "1");  // the proposed number

    auto* obs = ventana->cajas()->caja(modelo->TxtFields.IndiceCampo(QStringLiteral("OBS")));
    obs->setFocus();
    QTest::keyClicks(obs, QStringLiteral("Extracto"));
    EXPECT_EQ(modelo->TxtFields.texto(QStringLiteral("OBS")), "Extracto");
    EXPECT_EQ(modelo->CampoActivo, modelo->TxtFields.IndiceCampo(QStringLiteral("OBS")));

    // Date boxes take digits and add the separators; slashes typed as well are not doubled.
    auto* desde = ventana->cajas()->caja(modelo->TxtFields.IndiceCampo(QStringLiteral("FechaD")));
    // In the first case the letter is dropped and the slashes appear after the second and fourth
    // digits. In the third, a typed slash ends a one-digit day or month, which is not padded with
    // a zero. In the last, the second slash of each pair is swallowed.
    for (const auto& [tecleado, esperado] :
         {std::pair{"01a032024", "01/03/2024"}, std::pair{"01/03/2024", "01/03/2024"},
          std::pair{"1/3/2024", "1/3/2024"}, std::pair{"01//03//2024", "01/03/2024"}}) {
        // The box is emptied for each case, so the separators are worked out from the start of the
        // text.
        desde->setFocus();
        qobject_cast<QLineEdit*>(desde)->clear();
        QTest::keyClicks(desde, QString::fromLatin1(tecleado));
        EXPECT_EQ(modelo->TxtFields.texto(QStringLiteral("FechaD")), QString::fromLatin1(esperado))
            << tecleado;
    }

    // The text is set under one label name and read from the widget of another: both names lead to
    // the same label on the window.
    modelo->fijarEtiqueta(etq::lblTotNConc, QStringLiteral("12.00"));
    EXPECT_EQ(qobject_cast<QLabel*>(ventana->widget(etq::lblSaldoAConc))->text(), "12.00");
    EXPECT_FALSE(ventana->pestanas()->isTabEnabled(1));
    modelo->DetalleOn(true);
    EXPECT_TRUE(ventana->pestanas()->isTabEnabled(1));
    EXPECT_TRUE(ventana->widget(ctl::ChkConciliados)->isEnabled());
    EXPECT_FALSE(ventana->widget(ctl::cmdComparar)->isVisible());  // hidden behind the second toolbar
}

TEST_F(VentanaTrelvada, LasBarrasSiguenSusPropiedadesYAvisanElComando) {
    abrir(QStringLiteral("BCO"));
    QStringList comandos;
    // Both toolbars write to one list, so the final comparison checks the order of the commands as
    // well as their names.
    QObject::connect(ventana->barra1(), &UtilVox::ClickBoton, [&](const QString& c) { comandos << c; });
    QObject::connect(ventana->barra2(), &UtilVox::ClickBoton, [&](const QString& c) { comandos << c; });
    EXPECT_FALSE(ventana->barra1()->accion(BotonUtilVox::Grabar)->isEnabled());
    ventana->barra1()->accion(BotonUtilVox::Grabar)->trigger();  // disabled: nothing
    ventana->barra1()->accion(BotonUtilVox::Cerrar)->trigger();
    modelo->DetalleOn(true);
    EXPECT_TRUE(ventana->barra1()->accion(BotonUtilVox::Grabar)->isEnabled());
    ventana->barra1()->accion(BotonUtilVox::Grabar)->trigger();
    // The button is looked up by its key, 4, but the signal carries its caption, Carga Manual;
    // code that handles the command must compare with the caption.
    ASSERT_NE(ventana->barra2()->accionPropia(QStringLiteral("4")), nullptr);
    EXPECT_EQ(ventana->barra2()->accionPropia(QStringLiteral("4"))->text(), "Carga Manual");
    ventana->barra2()->accionPropia(QStringLiteral("4"))->trigger();
    EXPECT_EQ(comandos, (QStringList{"CERRAR", "GRABAR", "Carga Manual"}));
}

TEST_F(VentanaTrelvada, TeclasClicsYEncabezadosLleganAlReceptorYAlModelo) {
    abrir(QStringLiteral("BCO"));
    auto* numero = ventana->cajas()->caja(0);
    numero->setFocus();
    QTest::keyClick(numero, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(receptor.teclas.contains(Qt::Key_F));
    QTest::keyClick(numero, Qt::Key_Return);  // Enter asks for the box's validation
    EXPECT_EQ(receptor.cajasAceptadas, (QList<int>{0}));
    QTest::mouseClick(numero, Qt::RightButton);
    EXPECT_EQ(receptor.cajasConsultadas, (QList<int>{0}));
    modelo->DetalleOn(true);
    qobject_cast<QPushButton*>(ventana->widget(ctl::CmdConciliar))->click();
    EXPECT_TRUE(receptor.pidio(Comando::Aplicar));
    EXPECT_FALSE(ventana->widget(ctl::CmdVerCuenta)->isEnabled());  // no command behind it
    // The receiver has the last word on closing. As it refuses, close() returns false and the
    // window stays open for the rest of the test.
    receptor.permitirCierre = false;
    EXPECT_FALSE(ventana->close());
    EXPECT_EQ(receptor.cierres, 1);

    QTest::mouseClick(ventana->widget(QStringLiteral("PicHelp")), Qt::LeftButton);
    EXPECT_TRUE(modelo->visible(ctl::frmHelp));
    EXPECT_TRUE(ventana->widget(ctl::frmHelp)->isVisible());
    QTest::mouseClick(ventana->widget(QStringLiteral("lblTitulo(1)")), Qt::LeftButton);
    EXPECT_FALSE(ventana->widget(ctl::frmHelp)->isVisible());

    llenarListas(*modelo);
    modelo->OrdenarListas();
    auto* cabecera = ventana->vista(Lado::Izquierda)->header();
    // A header takes its mouse events on its viewport, so the click goes there, five pixels inside
    // the amount column.
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {},
                      QPoint(cabecera->sectionViewportPosition(izq::kImporte) + 5, 5));
    // The first click sorts upwards, so the lowest amount comes first. It is the last odd row, i =
    // 39: -(10005000 + 39 * 1372500) = -63532500 ten-thousandths, or -6,353.25.
    EXPECT_EQ(modelo->Lvw.columnaOrden(), izq::kImporte);
    EXPECT_EQ(modelo->Lvw.sentidoOrden(), 0);
    EXPECT_EQ(modelo->Lvw.texto(0, izq::kImporte).trimmed(), "-6,353.25");
    EXPECT_FALSE(modelo->Lvw2.columnaOrden() == izq::kImporte);

    // The view shows the row's colour and never edits in place.
    auto* v = ventana->vista(Lado::Izquierda);
    EXPECT_EQ(v->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(v->header()->isSectionHidden(izq::kId));
    EXPECT_FALSE(v->header()->isSectionHidden(izq::kCheque));
    // Sorting moved the blue row, so it is searched for by colour. If none is found the value
    // stays -1 and the assertion stops the test before the index is used.
    qint64 azul = -1;
    for (qint64 i = 0; i < modelo->Lvw.cantidadMostradas(); ++i)
        if (modelo->Lvw.fila(i).color == ColorFila::Azul) azul = i;
    ASSERT_GE(azul, 0);
    EXPECT_EQ(v->model()
                  ->index(static_cast<int>(azul), izq::kConcepto)
                  .data(Qt::ForegroundRole)
                  .value<QBrush>()
                  .color(),
              QColor(0, 0, 255));
}

}  // namespace

// Each Alt key the window's captions underline reaches one control, in both modes: three buttons
// on Alt+C, as before, left Alt+C to cycle among them.
TEST_F(VentanaTrelvada, CadaAceleradorEsDeUnSoloControl) {
    for (const char* modo : {"BCO", "CTA"}) {
        abrir(QString::fromLatin1(modo));
        QHash<QChar, QStringList> porTecla;
        // Notes each key marked with & in a caption, in upper case so that &c and &C count as one.
        // A double && is a literal ampersand: the search resumes two characters on, so its second
        // half is not taken for a mark. In "A&&B &Copiar" only C is noted.
        const auto anotar = [&](const QString& texto, const QString& quien) {
            for (qsizetype i = texto.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < texto.size();
                 i = texto.indexOf(QLatin1Char('&'), i + 2))
                if (texto[i + 1] != QLatin1Char('&'))
                    porTecla[texto[i + 1].toUpper()] << quien + ": " + texto;
        };
        for (const QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
            anotar(b->text(), b->objectName());
        // A label's key works only through its buddy, the control that gets the focus; without
        // one, the & in its text is no accelerator.
        for (const QLabel* l : ventana->findChildren<QLabel*>())
            if (l->buddy()) anotar(l->text(), l->objectName());
        for (const QTabBar* t : ventana->findChildren<QTabBar*>())
            for (int i = 0; i < t->count(); ++i) anotar(t->tabText(i), QStringLiteral("tab"));
        // A key held by two controls would only cycle between them, so each must have one holder;
        // a failure lists all the captions that share it.
        for (auto it = porTecla.cbegin(); it != porTecla.cend(); ++it)
            EXPECT_EQ(it.value().size(), 1) << modo << " Alt+" << QString(it.key()).toStdString() << ": "
                                            << it.value().join(QStringLiteral(", ")).toStdString();
    }
}
