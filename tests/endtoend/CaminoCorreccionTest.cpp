// The road of a correction: from the reconciliation window's left list, "Corregir co&branza" opens
// the correction window on the line's voucher; an account and the amounts are corrected and saved;
// the window closes and the lists show the corrected line.
#include <QLabel>
#include <QTableView>

#include "CaminoConciliacion.h"
#include "correction/ModeloFrmModificaAsientos.h"
#include "correction/TecleoCorreccion.h"
#include "correction/forms/FrmModificaAsientos.h"
#include "platform/forms/UtilVox.h"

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

    static void escribir(correccion::ModeloFrmModificaAsientos& c, qint64 fila, int columna,
                         const QString& texto) {
        escribirEnCelda(c, fila, columna, texto);
    }
};

TEST_F(CaminoCorreccion, CorregirCobranzaCambiaCuentaEImportesYLasListasLoMuestran) {
    tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), QStringLiteral("1110"),
                   {QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024")});
    clic(ctl::CmdEjecutar);
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 1);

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
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 1);
    EXPECT_EQ(m.Lvw.importe(0).textoPlano(2), QStringLiteral("120.00"));
    EXPECT_EQ(m.Lvw.fila(0).color, ColorFila::Rojo);
    EXPECT_EQ(izquierda()[0].importe, QStringLiteral("120.00"));
}

// A finalized reconciliation keeps its stored rows, but the balance the panel shows follows the
// corrected ledger.
TEST_F(CaminoCorreccion, EnUnaFinalizadaElSaldoActualSigueALaCorreccion) {
    tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), QStringLiteral("1110"),
                   {QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024")});
    clic(ctl::CmdEjecutar);
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 1);
    // Left, finalized elsewhere with its line ticked and linked (a line without a link is released
    // when the account is typed), and opened again.
    barra1(BotonUtilVox::Cancelar);
    e.ejecutar("UPDATE MV_CONCILIACION SET CONCILIADO = 1, CONCILIADOCON = '|1|'");
    e.ejecutar("UPDATE MV_CONCILIACION_CAB SET Finalizada = 1");
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    ASSERT_TRUE(m.SoloLectura);
    clic(ctl::ChkConciliados);  // its ticked line shown
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 1);
    ASSERT_EQ(m.etiqueta(etq::lblSaldoAct), QStringLiteral("100.00"));

    v.alCorregir = [&](const ComprobanteFila& c) {
        correccion::ModeloFrmModificaAsientos correccion(e.sesion(), aviso);
        correccion.AbrirInterno(c.tc, c.sucursal, c.numero, c.letra, c.fecha);
        escribir(correccion, 2, col::kDebe, QStringLiteral("120"));
        escribir(correccion, 3, col::kHaber, QStringLiteral("120"));
        correccion.ClickBoton(QStringLiteral("GRABAR"));
    };
    v.seleccionar(Lado::Izquierda, 0);
    clic(ctl::CmdModificar);

    ASSERT_EQ(v.correcciones.size(), 1u);
    EXPECT_EQ(m.etiqueta(etq::lblSaldoAct), QStringLiteral("120.00"));
    EXPECT_EQ(m.Lvw.importe(0).textoPlano(2), QStringLiteral("100.00"));  // the stored row, as it was
}

// The same road on the demo company, through the correction window the program opens: a bank
// charge posted to the wrong expense account, corrected by typing into the grid.
class CaminoCorreccionDemo : public CaminoConciliacion {
  protected:
    CaminoCorreccionDemo() : CaminoConciliacion(QString(), Empresa::Demo) {
        // What "Cargar Asiento" posts for a bank charge: the expense debited, the bank credited.
        for (const auto& [cuenta, dh, secuencia] : {std::tuple{"52105", "D", 1}, std::tuple{"11102", "H", 2}})
            e.ejecutar(
                "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, Vencimiento, TC, SUCURSAL, NUMERO, LETRA, "
                "[DEBE-HABER], IMPORTE, Detalle, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, "
                "TIPO_REG, UNEGOCIO, conciliado) VALUES (?, '2024-02-20', '2024-02-20', 'CBNC', '0001', "
                "'00000900', 'X', ?, ?, 'Comision bancaria', ?, 2, 900, 1, 'A', '   1', 0)",
                {QString::fromLatin1(cuenta), QString::fromLatin1(dh), importe("85.30"), secuencia});
        // The program's correction window, modal over the reconciliation window; the person drives
        // it once it shows.
        v.alCorregir = [this](const ComprobanteFila& c) {
            correccion::ModificarAsientos(e.sesion(), c.tc, c.sucursal, c.numero, c.letra, c.fecha,
                                          &v.ventana);
        };
        v.alDialogo = [this](QWidget* w) {
            auto* ventana = qobject_cast<correccion::FrmModificaAsientos*>(w);
            ASSERT_NE(ventana, nullptr) << w->metaObject()->className();
            ++abiertas;
            enCorreccion(*ventana);
            cerrada = !ventana->isVisible();
            if (!cerrada) ventana->close();
        };
    }

    // The left list's row of the bank charge.
    qint64 filaCargo(const char* importe) {
        for (qint64 i = 0; i < m.Lvw.cantidadMostradas(); ++i)
            if (m.Lvw.importe(i).textoPlano(2) == QLatin1String(importe)) return i;
        return -1;
    }
    void corregir(const char* importe) {
        const qint64 f = filaCargo(importe);
        ASSERT_GE(f, 0) << importe;
        v.seleccionar(Lado::Izquierda, f);
        clic(ctl::CmdModificar);
    }

    // The person at the correction window.
    static QModelIndex celda(correccion::FrmModificaAsientos& w, int filaGrilla, int columna) {
        return w.MSFlexGrid1()->model()->index(filaGrilla - 1, columna);
    }
    // Clicks the cell and types into it: the first key opens the cell editor, the rest go to it.
    static void tipearEnCelda(correccion::FrmModificaAsientos& w, int filaGrilla, int columna,
                              const QString& texto) {
        QTableView* g = w.MSFlexGrid1();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(celda(w, filaGrilla, columna)).center());
        QTest::keyClicks(g, texto.left(1));
        ASSERT_TRUE(w.TxtEdit()->isVisible());
        QTest::keyClicks(w.TxtEdit(), texto.mid(1));
        QTest::keyClick(w.TxtEdit(), Qt::Key_Return);
    }
    // Double-clicks the cell, selects what it holds and types over it.
    static void reescribirCelda(correccion::FrmModificaAsientos& w, int filaGrilla, int columna,
                                const QString& texto) {
        QTableView* g = w.MSFlexGrid1();
        const QPoint p = g->visualRect(celda(w, filaGrilla, columna)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
        ASSERT_TRUE(w.TxtEdit()->isVisible());
        QTest::keyClick(w.TxtEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.TxtEdit(), texto);
        QTest::keyClick(w.TxtEdit(), Qt::Key_Return);
    }
    static void barra(correccion::FrmModificaAsientos& w, BotonUtilVox boton) {
        auto* b = w.findChild<UtilVox*>();
        QWidget* boton_ = b->widgetForAction(b->accion(boton));
        ASSERT_TRUE(boton_->isEnabled());
        QTest::mouseClick(boton_, Qt::LeftButton);
    }

    // A balance as the panel of the reconciliation window shows it.
    Moneda saldo(const QString& etiqueta) {
        auto* l = qobject_cast<QLabel*>(v.ventana.widget(etiqueta));
        EXPECT_NE(l, nullptr) << etiqueta.toStdString();
        const auto m = l ? Moneda::parsear(l->text().trimmed(), QLatin1Char('.'), QChar()) : std::nullopt;
        EXPECT_TRUE(m.has_value()) << (l ? l->text().toStdString() : std::string());
        return m.value_or(Moneda());
    }
    static Moneda importeDe(const char* texto) {
        return *Moneda::parsear(QString::fromLatin1(texto), QLatin1Char('.'), QChar());
    }

    std::function<void(correccion::FrmModificaAsientos&)> enCorreccion;
    int abiertas = 0;
    bool cerrada = false;
};

TEST_F(CaminoCorreccionDemo, ElCargoSeCorrigeTipeandoEnLaGrillaYLaVentanaSeCierra) {
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    tipear(QStringLiteral("CUENTA"), QStringLiteral("11102"));
    tipear(QStringLiteral("FechaD"), QStringLiteral("01/02/2024"));
    tipear(QStringLiteral("FechaH"), QStringLiteral("29/02/2024"));
    clic(ctl::CmdEjecutar);
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 10);

    // 1. The expense account typed into its cell is written at its Enter; "Cerrar" leaves.
    enCorreccion = [&](correccion::FrmModificaAsientos& w) {
        EXPECT_TRUE(w.isMaximized());
        ASSERT_EQ(w.MSFlexGrid1()->model()->rowCount(), 3);  // the voucher's header, two lines
        EXPECT_EQ(celda(w, 2, col::kCuenta).data().toString(), QStringLiteral("52105"));
        tipearEnCelda(w, 2, col::kCuenta, QStringLiteral("52106"));
        EXPECT_FALSE(w.TxtEdit()->isVisible());
        EXPECT_EQ(celda(w, 2, col::kDescripcion).data().toString(),
                  QStringLiteral("Impuesto a los Debitos y Creditos"));
        barra(w, BotonUtilVox::Cerrar);
    };
    corregir("-85.30");
    EXPECT_EQ(abiertas, 1);
    EXPECT_TRUE(cerrada);
    EXPECT_TRUE(e.dialogos.textos().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(
        e.valor("SELECT CUENTA FROM MV_ASIENTOS WHERE NUMERO = '00000900' AND SECUENCIA = 1").toString(),
        QStringLiteral("52106"));

    // 2. Both amounts retyped; "Grabar" writes them and closes; the list shows the new amount, and
    // both balances of the panel move by the 4.70 more the bank was charged.
    const Moneda actual = saldo(etq::lblSaldoAct), aConciliar = saldo(etq::lblSaldoAConc);
    enCorreccion = [&](correccion::FrmModificaAsientos& w) {
        EXPECT_EQ(celda(w, 2, col::kCuenta).data().toString(), QStringLiteral("52106"));
        reescribirCelda(w, 2, col::kDebe, QStringLiteral("90"));
        tipearEnCelda(w, 3, col::kHaber, QStringLiteral("90"));
        EXPECT_EQ(w.LblSuma()->text(), QStringLiteral("Debe : 90.00\r\nHaber : 90.00\r\nDif : 0.00"));
        barra(w, BotonUtilVox::Grabar);
    };
    corregir("-85.30");
    EXPECT_EQ(saldo(etq::lblSaldoAConc), aConciliar - importeDe("4.70"));
    EXPECT_EQ(saldo(etq::lblSaldoAct), actual - importeDe("4.70"));
    EXPECT_EQ(abiertas, 2);
    EXPECT_TRUE(cerrada);
    // The refresh that follows reports the changed line.
    ASSERT_EQ(e.dialogos.textos().size(), 1) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_TRUE(e.dialogos.textos().first().contains(QStringLiteral("Movimientos Modificados: 1")));
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("NUMERO = '00000900' AND IMPORTE = ?"),
                       {importe("90")}),
              2);
    EXPECT_GE(filaCargo("-90.00"), 0);
    EXPECT_LT(filaCargo("-85.30"), 0);
}

}  // namespace
}  // namespace trelvada::prueba
