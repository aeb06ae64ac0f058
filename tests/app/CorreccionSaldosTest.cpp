// The reconciliation window after "&Corregir cobranza" (offscreen): the correction window, driven as
// the person drives it, changes a ledger line's amount; the refresh that follows moves both
// balances of the panel.
#include <QApplication>
#include <QLabel>
#include <QTableView>

#include "correction/forms/FrmModificaAsientos.h"
#include "endtoend/CaminoConciliacion.h"
#include "platform/forms/UtilVox.h"

namespace trelvada::prueba {
namespace {

class CorreccionSaldos : public CaminoConciliacion {
  protected:
    CorreccionSaldos() : CaminoConciliacion(QString()) {
        e.ejecutar(
            "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, MedioDePago, TipoVista) VALUES "
            "('1110', 'Banco Prueba', 0, 'DB', 'BC'), ('4101', 'Ventas', 0, NULL, NULL)");
        asiento(QStringLiteral("1110"), "2024-01-05", "D", "100.00", 1);
        asiento(QStringLiteral("1110"), "2024-01-10", "H", "300.00", 2, "OP");
        // The collection's other side, so that the voucher balances.
        e.ejecutar(
            "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, "
            "Detalle, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, UNEGOCIO) VALUES "
            "('4101', '2024-01-05', 'RC', '0001', '00000001', 'X', 'H', ?, 'Linea 1', 2, 1, 1, 5, 'A', '   "
            "1')",
            {Moneda::desdeEntero(100).aVariant()});
        aviso.procesarEventos = [] { QApplication::processEvents(); };
        // The real correction window, which the test's window otherwise stands in for.
        v.alCorregir = [this](const conciliacion::ComprobanteFila& c) {
            v.VentanaTrelvada::ModificarAsientos(c);
        };
    }

    // The text the panel shows in one of its labels.
    QString etiqueta(const QString& nombre) {
        auto* l = qobject_cast<QLabel*>(v.ventana.widget(nombre));
        return l ? l->text().trimmed() : QStringLiteral("(sin etiqueta)");
    }
};

TEST_F(CorreccionSaldos, SaldoActualYSaldoAConciliarSiguenALaCorreccion) {
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    tipear(QStringLiteral("Fecha"), QStringLiteral("31/01/2024"));
    tipear(QStringLiteral("CUENTA"), QStringLiteral("1110"));
    tipear(QStringLiteral("FechaD"), QStringLiteral("01/01/2024"));
    tipear(QStringLiteral("FechaH"), QStringLiteral("31/01/2024"));
    clic(ctl::CmdEjecutar);
    ASSERT_EQ(m.Lvw.filas(), 2);
    EXPECT_EQ(etiqueta(etq::lblSaldoAct), QStringLiteral("-200.00"));
    EXPECT_EQ(etiqueta(etq::lblSaldoAConc), QStringLiteral("-200.00"));

    // The collection of 100.00 becomes 150.00 on both of its sides, and "Grabar".
    int correcciones = 0;
    v.alDialogo = [&](QWidget* w) {
        auto* ventana = qobject_cast<correccion::FrmModificaAsientos*>(w);
        if (!ventana) {
            w->close();
            return;
        }
        ++correcciones;
        auto* grilla = ventana->MSFlexGrid1();
        for (const auto& [fila, columna] :
             {std::pair{1, correccion::col::kDebe}, std::pair{2, correccion::col::kHaber}}) {
            grilla->setFocus();
            grilla->setCurrentIndex(grilla->model()->index(fila, columna));
            QTest::keyClick(grilla, Qt::Key_1);
            QTest::keyClicks(ventana->TxtEdit(), QStringLiteral("50"));
            QTest::keyClick(ventana->TxtEdit(), Qt::Key_Return);
        }
        auto* barra = ventana->findChild<UtilVox*>();
        QTest::mouseClick(barra->widgetForAction(barra->accion(BotonUtilVox::Grabar)), Qt::LeftButton);
    };
    qint64 cobro = -1;
    for (qint64 i = 0; i < m.Lvw.filas(); ++i)
        if (m.Lvw.importe(i) == Moneda::desdeEntero(100)) cobro = i;
    ASSERT_GE(cobro, 0);
    v.seleccionar(Lado::Izquierda, cobro);
    clic(ctl::CmdModificar);
    ASSERT_EQ(correcciones, 1);
    ASSERT_EQ(
        Moneda::desdeVariant(e.valor("SELECT IMPORTE FROM MV_ASIENTOS WHERE CUENTA = '1110' AND TC = 'RC'")),
        Moneda::desdeEntero(150))
        << e.dialogos.textos().join(" | ").toStdString();

    EXPECT_EQ(etiqueta(etq::lblSaldoAConc), QStringLiteral("-150.00"));
    EXPECT_EQ(etiqueta(etq::lblSaldoAct), QStringLiteral("-150.00"));
    EXPECT_EQ(m.etiqueta(etq::lblSaldoAct), QStringLiteral("-150.00"));
}

}  // namespace
}  // namespace trelvada::prueba
