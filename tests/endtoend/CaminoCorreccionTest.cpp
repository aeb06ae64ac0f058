// The road of a correction: from the reconciliation window's left list, "&Corregir cobranza" opens
// the correction window on the line's voucher; an account and the amounts are corrected and saved;
// the window closes and the lists show the corrected line.
#include "CaminoConciliacion.h"
#include "correction/ModeloFrmModificaAsientos.h"

namespace trelvada::prueba {
namespace {

namespace col = correccion::col;

class CaminoCorreccion : public CaminoConciliacion {
  protected:
    CaminoCorreccion() : CaminoConciliacion(QString()) {
        e.ejecutar(
            "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago, TipoVista) "
            "VALUES "
            "('1110', NULL, 'Banco Prueba', 0, 'DB', 'BC'), ('4101', NULL, 'Ventas', 0, NULL, NULL), "
            "('4102', NULL, 'Otros ingresos', 0, NULL, NULL)");
        // A collection of 100: the bank's line and its contra line, one voucher.
        asiento(QStringLiteral("1110"), "2024-01-05", "D", "100.00", 1);
        e.ejecutar(
            "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, "
            "Detalle, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, UNEGOCIO) VALUES "
            "('4101', '2024-01-05', 'RC', '0001', '00000001', 'X', 'H', ?, 'Cobranza', 2, 1, 1, 5, 'A', "
            "'   1')",
            {Moneda::desdeEntero(100).aVariant()});
    }

    // The person at the correction window: types into a light grey cell and presses Enter.
    static void escribir(correccion::ModeloFrmModificaAsientos& c, qint64 fila, int columna,
                         const QString& texto) {
        c.MSFlexGrid1_EnterCell(fila, columna);
        c.MSFlexGrid1_KeyPress(texto.front());
        c.TxtEdit_Change(texto);
        int enter = Qt::Key_Return;
        c.TxtEdit_KeyDown(enter);
    }
};

TEST_F(CaminoCorreccion, CorregirCobranzaCambiaCuentaEImportesYLasListasLoMuestran) {
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    tipear(QStringLiteral("Fecha"), QStringLiteral("31/01/2024"));
    tipear(QStringLiteral("CUENTA"), QStringLiteral("1110"));
    tipear(QStringLiteral("FechaD"), QStringLiteral("01/01/2024"));
    tipear(QStringLiteral("FechaH"), QStringLiteral("31/01/2024"));
    clic(ctl::CmdEjecutar);
    ASSERT_EQ(m.Lvw.filas(), 1);

    // The correction window as the program opens it, driven through its own model.
    bool cerrada = false;
    v.alCorregir = [&](const ComprobanteFila& c) {
        correccion::ModeloFrmModificaAsientos correccion(e.sesion(), aviso);
        QObject::connect(&correccion, &correccion::ModeloFrmModificaAsientos::cerrar,
                         [&] { cerrada = true; });
        correccion.AbrirInterno(c.tc, c.sucursal, c.numero, c.letra, c.fecha);
        ASSERT_EQ(correccion.MSFlexGrid1.Rows(), 4);  // titles, the voucher's header, two lines
        escribir(correccion, 3, col::kCuenta, QStringLiteral("4102"));
        escribir(correccion, 2, col::kDebe, QStringLiteral("120"));
        escribir(correccion, 3, col::kHaber, QStringLiteral("120"));
        correccion.ClickBoton(QStringLiteral("GRABAR"));
    };
    v.seleccionar(Lado::Izquierda, 0);
    clic(ctl::CmdModificar);

    ASSERT_EQ(v.correcciones.size(), 1u);
    EXPECT_EQ(v.correcciones[0].numero, QStringLiteral("00000001"));
    EXPECT_EQ(v.correcciones[0].fecha, QStringLiteral("05/01/2024"));
    EXPECT_TRUE(cerrada);
    EXPECT_EQ(e.valor("SELECT CUENTA FROM MV_ASIENTOS WHERE SECUENCIA = 2").toString(),
              QStringLiteral("4102"));
    // The refresh that follows shows the new amount in the list and stores it, in red.
    ASSERT_EQ(m.Lvw.filas(), 1);
    EXPECT_EQ(m.Lvw.importe(0).textoPlano(2), QStringLiteral("120.00"));
    EXPECT_EQ(m.Lvw.fila(0).color, ColorFila::Rojo);
    EXPECT_EQ(izquierda()[0].importe, QStringLiteral("120.00"));
}

}  // namespace
}  // namespace trelvada::prueba
