/*
 * Runs the list routines against the real Qt window instead of a scripted screen. A shared holder
 * builds the session, the model, the routines and the window, fills both lists, and shows the
 * window before a test touches it. The tests then send focus, keys and mouse clicks to the widgets
 * and read the result back from the model, the find window or the recorded menu names. Events are
 * pumped after focus changes and clicks, so that queued work has run before the checks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include "FilasDePrueba.h"
#include "entries/Numeracion.h"
#include "reconciliation/matching/MenusListas.h"
#include "reconciliation/window/forms/ListasTrelvadaQt.h"
#include "support/Entorno.h"
#include "tools/forms/FrmBuscar.h"

namespace trelvada::conciliacion {
namespace {

using ayuda::Der;
using ayuda::Izq;

// The window as the program builds it, with the list routines bound to it.
struct VentanaListas {
    // Declaration order matters: the model takes the session from `entorno`, the routines hold the
    // model, the notice and the menus, and the window takes the model. Members are destroyed in
    // reverse, so the window goes before what it was built on.
    prueba::EntornoPrueba entorno;
    ModeloTrelvada m{entorno.sesion()};
    sesion::Dll_Display aviso;
    sesion::FrmMenus menus;
    asientos::Numeracion numeracion{entorno.sesion()};
    RutinasListas rutinas{m, aviso, menus};
    FrmTrelvada ventana{m};
    herramientas::FrmBuscar* buscar = nullptr;

    VentanaListas() {
        rutinas.instalar();
        buscar = ConectarListas(ventana, rutinas, numeracion);
        ayuda::llenar(m.Lvw,
                      ayuda::filas<Izq>(
                          {{.id = "1", .importe = "10.00", .fecha = "05/03/2024", .concepto = "Cobranza"},
                           {.id = "2", .importe = "20.00", .fecha = "06/03/2024", .concepto = "Deposito"}}));
        ayuda::llenar(m.Lvw2, ayuda::filas<Der>(
                                  {{.id = "40", .importe = "10.00", .concepto = "Transferencia"},
                                   {.id = "41", .importe = "7.50", .concepto = "Comision bancaria"},
                                   {.id = "42", .importe = "3.00", .concepto = "COMISION mantenimiento"}}));
        // The rows are in place before the window shows; pumping events then lets Qt lay the views
        // out, which the click positions and the shown column widths depend on.
        ventana.show();
        QApplication::processEvents();
    }
};

TEST(ListasTrelvadaQt, BuscarSobreLaListaEnfocadaMuestraElHallazgoEnNegrita) {
    VentanaListas v;
    QTreeView* derecha = v.ventana.vista(Lado::Derecha);
    derecha->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(v.m.ListaActiva, &v.m.Lvw2);
    EXPECT_TRUE(v.m.ListaDerechaActiva);

    v.m.acciones.cmdFind_Click();
    ASSERT_TRUE(v.buscar->isVisible());
    EXPECT_FALSE(v.buscar->isModal());
    EXPECT_EQ(v.buscar->cboBuscar->itemText(0), QStringLiteral("Todos"));
    // Lower case on purpose: row 0 (Transferencia) does not contain the text, so the first hit is
    // row 1, "Comision bancaria", found whatever the case.
    v.buscar->txtBuscar->setText(QStringLiteral("comision"));
    QTest::keyClick(v.buscar, Qt::Key_F3);
    EXPECT_EQ(v.buscar->txtResult->text(), QStringLiteral("Comision bancaria"));
    const QModelIndex hallazgo = derecha->model()->index(1, der::kConcepto);
    EXPECT_TRUE(derecha->model()->data(hallazgo, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(derecha->currentIndex().row(), 1);
    v.buscar->grab().save(v.entorno.ruta(QStringLiteral("FrmBuscar.png")));
    v.ventana.grab().save(v.entorno.ruta(QStringLiteral("FrmTrelvadaBuscar.png")));
    // The captures are also copied to a folder of the person's choice, which must already exist
    // because saving a pixmap creates no directories.
    if (!qEnvironmentVariableIsEmpty("TRELVADA_CAPTURAS")) {
        v.buscar->grab().save(qEnvironmentVariable("TRELVADA_CAPTURAS") + QStringLiteral("/FrmBuscar.png"));
        v.ventana.grab().save(qEnvironmentVariable("TRELVADA_CAPTURAS") +
                              QStringLiteral("/FrmTrelvadaBuscar.png"));
    }

    // Closing the window un-bolds its last hit.
    QTest::keyClick(v.buscar, Qt::Key_Escape);
    EXPECT_FALSE(v.buscar->isVisible());
    EXPECT_FALSE(derecha->model()->data(hallazgo, Qt::FontRole).value<QFont>().bold());
}

TEST(ListasTrelvadaQt, BotonDerechoSobreUnaFilaAbreElMenuDeSuLista) {
    VentanaListas v;
    QStringList mostrados;
    // Recording the name in place of a real pop-up means that nothing is chosen and no command
    // follows.
    v.rutinas.PopupMenu = [&](sesion::FrmMenus&, const QString& nombre) { mostrados << nombre; };
    QTreeView* izquierda = v.ventana.vista(Lado::Izquierda);
    // `visualRect` answers in viewport coordinates, so the clicks go to the viewport and not to
    // the view.
    const QPoint fila = izquierda->visualRect(izquierda->model()->index(1, izq::kFecha)).center();
    QTest::mouseClick(izquierda->viewport(), Qt::LeftButton, {}, fila);
    QApplication::processEvents();
    // Checked after pumping events, so a menu queued by the left click would be noticed too.
    EXPECT_TRUE(mostrados.isEmpty());
    QTest::mouseClick(izquierda->viewport(), Qt::RightButton, {}, fila);
    QApplication::processEvents();
    EXPECT_EQ(mostrados, QStringList{QStringLiteral("mnuEmergenteTrelvada")});
    EXPECT_FALSE(v.menus.item(QStringLiteral("mnuConcCargarAsiento"))->visible);
    // The export takes the widths the view shows: the hidden ID column has none.
    EXPECT_GT(v.rutinas.vistaIzquierda.anchoColumna(izq::kConcepto), 50.0);
    EXPECT_EQ(v.rutinas.vistaIzquierda.anchoColumna(izq::kId), 0.0);
}

}  // namespace
}  // namespace trelvada::conciliacion
