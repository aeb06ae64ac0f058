/*
 * Drives the manual-entry window with real key events and checks that they reach its DatosManual
 * model, the movements table and the window itself.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "core/Configuracion.h"
#include "import/forms/FrmDatosManual.h"
#include "support/Entorno.h"

namespace trelvada::importacion {
namespace {

TEST(VentanaDatosManual, TeclasYCajasLlevanAlModelo) {
    prueba::EntornoPrueba e;
    core::GrabaDfg(e.sesion(), QStringLiteral("FECHAOPERDESDE"), QStringLiteral("01/01/2024"));
    core::GrabaDfg(e.sesion(), QStringLiteral("FECHAOPERHASTA"), QStringLiteral("31/12/2024"));
    DatosManual modelo(e.sesion());
    modelo.IdConciliacion = QStringLiteral("7");
    int agregados = 0;
    QObject::connect(&modelo, &DatosManual::movimientoGrabado, [&] { ++agregados; });
    // The window is built on the model before Form_Load runs, and its boxes are checked after
    // loading and a round of pending events.
    FrmDatosManual v(modelo);
    modelo.Form_Load();
    v.show();
    QApplication::processEvents();

    CajaTextoQt* fecha = v.controles().caja(DatosManual::kFecha);
    ASSERT_NE(fecha, nullptr);
    EXPECT_EQ(fecha->text(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Carga manual de movimientos a conciliar"));

    CajaTextoQt* importe = v.controles().caja(DatosManual::kImporte);
    importe->setFocus();
    QTest::keyClicks(importe, QStringLiteral("-7.5"));
    // A negative amount with a decimal point must get past Return without setting HuboError.
    QTest::keyClick(importe, Qt::Key_Return);
    EXPECT_FALSE(modelo.HuboError);
    QTest::keyClicks(v.Concepto, QStringLiteral("COMISION"));
    EXPECT_EQ(modelo.TxtFields.texto(DatosManual::kConcepto), QStringLiteral("COMISION"));
    // F2 stores the movement: one signal, one row, and a concept box left empty.
    QTest::keyClick(v.Concepto, Qt::Key_F2);
    EXPECT_EQ(agregados, 1);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    EXPECT_TRUE(v.Concepto->toPlainText().isEmpty());

    if (qEnvironmentVariableIsSet("TRELVADA_CAPTURAS"))
        v.grab().save(QStringLiteral("/tmp/FrmDatosManual.png"));
    // Escape goes to the date box, not to the window, and must still close it.
    QTest::keyClick(fecha, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
}

}  // namespace
}  // namespace trelvada::importacion
