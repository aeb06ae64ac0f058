// In-grid editing, the account write-back and "GRABAR".
#include "DatosCorreccion.h"
#include "correction/Mensajes.h"
#include "platform/Mensajes.h"
#include "session/FrmMenus.h"

namespace trelvada::prueba {
namespace {

namespace col = correccion::col;

class Edicion : public BaseCorreccion {
  protected:
    // Types `texto` into the cell and presses Enter, as the person does.
    void escribir(Modelo& m, qint64 fila, int columna, const QString& texto) {
        m.MSFlexGrid1_EnterCell(fila, columna);
        m.MSFlexGrid1_KeyPress(texto.isEmpty() ? QChar(' ') : texto.front());
        m.TxtEdit_Change(texto);
        int enter = Qt::Key_Return;
        m.TxtEdit_KeyDown(enter);
    }
    QString cuentaGuardada(int secuencia) { return columna(QStringLiteral("CUENTA"), secuencia).toString(); }
};

TEST_F(Edicion, SoloUnaCeldaGrisAbreElEditor) {
    auto m = interno();
    m->MSFlexGrid1_EnterCell(2, col::kCuenta);
    EXPECT_EQ(m->TxtEdit.Tag, QStringLiteral("MA_CUENTAS"));
    EXPECT_TRUE(m->UtilVox1.consultaenabled());
    m->MSFlexGrid1_KeyPress(QChar('7'));
    EXPECT_TRUE(m->TxtEdit.visible);
    EXPECT_EQ(m->TxtEdit.texto, QStringLiteral("7"));
    EXPECT_EQ(m->TxtEdit.cursor, 1);
    EXPECT_EQ(m->TxtEdit.MaxLength, 50);

    // Leaving the cell puts the text into it without writing it.
    m->MSFlexGrid1_EnterCell(2, col::kDebe);
    EXPECT_FALSE(m->TxtEdit.visible);
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kCuenta), QStringLiteral("7"));
    EXPECT_EQ(cuentaGuardada(1), QStringLiteral("1110"));
    EXPECT_EQ(m->TxtEdit.Tag, QStringLiteral("Importe"));

    m->MSFlexGrid1_DblClick();
    EXPECT_EQ(m->TxtEdit.texto, QStringLiteral("100"));
    EXPECT_EQ(m->TxtEdit.cursor, 3);

    for (const auto& [fila, columna] :
         {std::pair<qint64, int>{1, col::kCuenta}, {2, col::kHaber}, {2, col::kDescripcion}}) {
        m->TxtEdit.visible = false;
        m->MSFlexGrid1_EnterCell(fila, columna);
        EXPECT_TRUE(m->TxtEdit.Tag.isEmpty());
        EXPECT_FALSE(m->UtilVox1.consultaenabled());
        m->MSFlexGrid1_KeyPress(QChar('x'));
        EXPECT_FALSE(m->TxtEdit.visible);
    }
}

TEST_F(Edicion, UnCodigoOpcionalSeGuardaComoElCodigoDeLaCuenta) {
    auto m = interno();
    escribir(*m, 2, col::kCuenta, QStringLiteral("bco"));
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
    EXPECT_EQ(cuentaGuardada(1), QStringLiteral("1130"));
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kCuenta), QStringLiteral("1130"));
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kDescripcion), QStringLiteral("Banco"));
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kCuentaPrincipal), QStringLiteral("DB"));
    EXPECT_FALSE(m->TxtEdit.visible);
    // Internal mode: the cursor stays on the row, in "Cuenta".
    EXPECT_EQ(m->Row, 2);
    EXPECT_EQ(m->Col, col::kCuenta);
}

TEST_F(Edicion, DosCambiosEnLaMismaLineaLleganAmbos) {
    auto m = interno();
    escribir(*m, 2, col::kCuenta, QStringLiteral("1130"));
    escribir(*m, 2, col::kCuenta, QStringLiteral("2110"));
    EXPECT_EQ(cuentaGuardada(1), QStringLiteral("2110"));
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("CUENTA = '2110'")), 2);
    EXPECT_EQ(m->MSFlexGrid1.fila(2).clave.cuenta(), QStringLiteral("2110"));
}

struct CasoRechazo {
    const char* nombre;
    const char* cuenta;
    QString mensaje;
};

class CuentaRechazada : public BaseCorreccion, public ::testing::WithParamInterface<CasoRechazo> {};

TEST_P(CuentaRechazada, ElMensajeYLaCeldaConservaSuCuenta) {
    const auto& c = GetParam();
    auto m = interno();
    m->MSFlexGrid1_EnterCell(2, col::kCuenta);
    m->MSFlexGrid1_DblClick();
    m->TxtEdit_Change(QString::fromLatin1(c.cuenta));
    int enter = Qt::Key_Return;
    m->TxtEdit_KeyDown(enter);
    EXPECT_TRUE(m->HuboError);
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes().first().texto, c.mensaje);
    EXPECT_EQ(e.dialogos.mensajes().first().titulo, correccion::mensajes::kTituloAvisoOperador);
    EXPECT_EQ(e.dialogos.mensajes().first().estilo, estilo::kInformacion);
    EXPECT_TRUE(m->TxtEdit.visible);
    EXPECT_EQ(m->TxtEdit.texto, QStringLiteral("1110"));
    EXPECT_EQ(m->foco, correccion::Foco::Editor);
    EXPECT_EQ(columna(QStringLiteral("CUENTA"), 1).toString(), QStringLiteral("1110"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CuentaRechazada,
    ::testing::Values(CasoRechazo{"vacia", "  ", correccion::mensajes::kIngreseCuenta},
                      CasoRechazo{"inexistente", "4444", correccion::mensajes::kCuentaInexistente},
                      CasoRechazo{"titulo", "1000", correccion::mensajes::kCuentaNoImputable},
                      CasoRechazo{"cliente", "1310", correccion::mensajes::kCuentaFueraDeContexto},
                      CasoRechazo{"proveedor", "2310", correccion::mensajes::kCuentaFueraDeContexto},
                      CasoRechazo{"cheque", "1140", correccion::mensajes::kCuentaFueraDeContexto}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Edicion, UnImporteQueNoEsNumeroSeRechaza) {
    auto m = interno();
    m->MSFlexGrid1_EnterCell(2, col::kDebe);
    m->MSFlexGrid1_KeyPress(QChar('x'));
    int enter = Qt::Key_Return;
    m->TxtEdit_KeyDown(enter);
    EXPECT_TRUE(m->HuboError);
    EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::kImporteNoValido});
    EXPECT_EQ(m->TxtEdit.texto, QStringLiteral("100"));
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kDebe), QStringLiteral("100"));
}

struct CasoTarjeta {
    const char* nombre;
    const char* cuenta;
    const char* marca;
};

class ColumnasTarjeta : public Edicion, public ::testing::WithParamInterface<CasoTarjeta> {};

TEST_P(ColumnasTarjeta, UnaCuentaDeTarjetaMarcaLasCincoColumnas) {
    const auto& c = GetParam();
    e.ejecutar(
        QStringLiteral("UPDATE MV_ASIENTOS SET TJ_NroSocio = 'x', TJ_NroCupon = 'x', TJ_Cuotas = 'x', "
                       "TJ_Autorizo = 'x', TJ_Observaciones = 'x', tj_presentacion = 0"));
    auto m = interno();
    escribir(*m, 2, col::kCuenta, QString::fromLatin1(c.cuenta));
    for (const char* tj : {"TJ_NroSocio", "TJ_NroCupon", "TJ_Cuotas", "TJ_Autorizo", "TJ_Observaciones"})
        EXPECT_EQ(columna(QString::fromLatin1(tj), 1).toString(), QString::fromLatin1(c.marca)) << tj;
    EXPECT_EQ(columna(QStringLiteral("TJ_NroSocio"), 2).toString(), QStringLiteral("x"));
}

INSTANTIATE_TEST_SUITE_P(Casos, ColumnasTarjeta,
                         ::testing::Values(CasoTarjeta{"tarjeta", "1120", "1"},
                                           CasoTarjeta{"otra", "1130", ""}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Edicion, OtraCuentaDejaTextoVacioYNoNuloEnLasColumnasDeTarjeta) {
    auto m = interno();
    escribir(*m, 2, col::kCuenta, QStringLiteral("1130"));
    for (const char* tj : {"TJ_NroSocio", "TJ_NroCupon", "TJ_Cuotas", "TJ_Autorizo", "TJ_Observaciones"})
        EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"),
                           QStringLiteral("SECUENCIA = 1 AND %1 = ''").arg(QLatin1String(tj))),
                  1)
            << tj;
}

// A key column the schema leaves Null still finds its line: the account at its Enter, the amounts
// at "GRABAR".
class ClaveConNulo : public Edicion, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClaveConNulo, LaCuentaYLosImportesLleganALaLinea) {
    const QString columnaNula = QString::fromLatin1(GetParam());
    e.ejecutar(QStringLiteral("UPDATE MV_ASIENTOS SET %1 = NULL").arg(columnaNula));
    auto m = std::make_unique<Modelo>(e.sesion(), aviso);
    m->AbrirInterno(QStringLiteral("FCC"), QStringLiteral("0001"), QStringLiteral("00000123"),
                    columnaNula == QLatin1String("LETRA") ? QString() : QStringLiteral("A"),
                    QStringLiteral("15/03/2024"));
    ASSERT_EQ(m->MSFlexGrid1.Rows(), 4);
    escribir(*m, 2, col::kCuenta, QStringLiteral("1130"));
    EXPECT_TRUE(e.dialogos.registros().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(cuentaGuardada(1), QStringLiteral("1130"));
    escribir(*m, 2, col::kDebe, QStringLiteral("80"));
    escribir(*m, 3, col::kHaber, QStringLiteral("80"));
    m->ClickBoton(QStringLiteral("GRABAR"));
    EXPECT_TRUE(e.dialogos.registros().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_FALSE(m->abierta);
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)), Moneda::desdeEntero(80));
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 2)), Moneda::desdeEntero(80));
    // The Null stays Null.
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("%1 IS NULL").arg(columnaNula)), 2);
}

INSTANTIATE_TEST_SUITE_P(Columnas, ClaveConNulo, ::testing::Values("LETRA", "TIPO_REG", "PERIODO"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(Edicion, UnaLineaEnUnaPresentacionNoCambiaDeCuenta) {
    e.ejecutar(QStringLiteral("UPDATE MV_ASIENTOS SET tj_presentacion = 42 WHERE SECUENCIA = 1"));
    auto m = interno();
    // Also to an account that is no card account.
    escribir(*m, 2, col::kCuenta, QStringLiteral("1130"));
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes().first().texto,
              correccion::mensajes::tarjetaPresentada(QStringLiteral("42")));
    EXPECT_EQ(e.dialogos.mensajes().first().titulo, mensajes::kTituloAvisoOperadorMinusculas);
    EXPECT_EQ(cuentaGuardada(1), QStringLiteral("1110"));
    // The grid shows what is stored.
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kCuenta), QStringLiteral("1110"));
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kDescripcion), QStringLiteral("Caja"));
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kCuentaPrincipal), QString());
    EXPECT_EQ(m->MSFlexGrid1.fila(2).clave.cuenta(), QStringLiteral("1110"));
}

TEST_F(Edicion, UnaLineaQueYaNoEstaNoSeActualiza) {
    auto m = interno();
    e.ejecutar(QStringLiteral("DELETE FROM MV_ASIENTOS WHERE SECUENCIA = 1"));
    escribir(*m, 2, col::kCuenta, QStringLiteral("1130"));
    EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::kMalPosicionamiento});
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kCuenta), QStringLiteral("1110"));
}

TEST_F(Edicion, EnModoPropioEnterBajaSaltandoLoQueNoEsEditable) {
    agregarLinea(e, linea(QStringLiteral("1110"), [&](LineaPrueba& l) { l.tc = QStringLiteral("ZZZ"); }));
    auto m = solo();
    m->CmdEjecutar_Click();  // rows: 1 header, 2-3 lines, 4 header, 5 line
    ASSERT_EQ(m->MSFlexGrid1.Rows(), 6);
    escribir(*m, 2, col::kCuenta, QStringLiteral("1130"));
    EXPECT_EQ(m->Row, 3);
    escribir(*m, 3, col::kHaber, QStringLiteral("100"));
    EXPECT_EQ(m->Row, 5);  // the header row 4 is skipped
    EXPECT_EQ(m->Col, col::kCuenta);
    escribir(*m, 5, col::kCuenta, QStringLiteral("1130"));
    EXPECT_EQ(m->Row, 5);  // last row: only the column changes
    EXPECT_EQ(cuentaGuardada(1), QStringLiteral("1130"));
}

TEST_F(Edicion, UnImporteSeMuestraYSumaPeroNoSeGraba) {
    auto m = interno();
    escribir(*m, 2, col::kDebe, QStringLiteral("90"));
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kDebe), QStringLiteral("90"));
    EXPECT_EQ(m->LblSuma.texto, QStringLiteral("Debe : 90\r\nHaber : 100\r\nDif : -10.00"));
    EXPECT_TRUE(m->LblSuma.roja);
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)), Moneda::desdeEntero(100));
}

TEST_F(Edicion, ElMenuEmergenteSoloOfreceCancelar) {
    auto m = interno();
    QString pedido;
    QObject::connect(m.get(), &Modelo::mostrarMenu, [&](const QString& menu) { pedido = menu; });
    m->MSFlexGrid1_MouseDown(Qt::LeftButton);
    EXPECT_TRUE(pedido.isEmpty());
    m->MSFlexGrid1_MouseDown(Qt::RightButton);
    EXPECT_EQ(pedido, QStringLiteral("MNU_Emergente_XV"));
    auto& menus = sesion::frmMenus();
    EXPECT_FALSE(menus.item(QStringLiteral("MNU_Emergente_XV_VerDetalle"))->visible);
    EXPECT_FALSE(menus.item(QStringLiteral("MNU_Emergente_XV_VerAsiento"))->visible);
    EXPECT_TRUE(menus.item(QStringLiteral("MNU_Emergente_XV_VerDetalleacasad"))->visible);
}

class Grabar : public BaseCorreccion {};

TEST_F(Grabar, UnAsientoBalanceadoSeGrabaYLaVentanaSeCierra) {
    auto m = interno();
    int cierres = 0;
    QObject::connect(m.get(), &Modelo::cerrar, [&] { ++cierres; });
    m->MSFlexGrid1.fijarImporte(2, col::kDebe, *Moneda::parsear(u"250.5", '.', ','));
    m->MSFlexGrid1.fijarImporte(3, col::kHaber, *Moneda::parsear(u"250.5", '.', ','));
    m->ClickBoton(QStringLiteral("GRABAR"));
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)),
              *Moneda::parsear(u"250.5", '.', ','));
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 2)),
              *Moneda::parsear(u"250.5", '.', ','));
    EXPECT_EQ(columna(QStringLiteral("[DEBE-HABER]"), 2).toString(), QStringLiteral("H"));
    EXPECT_EQ(cierres, 1);
    EXPECT_FALSE(m->abierta);
    EXPECT_TRUE(e.salidas.isEmpty());
}

struct CasoBalance {
    const char* nombre;
    const char* debe;
    const char* haber;
};

class Desbalance : public BaseCorreccion, public ::testing::WithParamInterface<CasoBalance> {};

TEST_P(Desbalance, NoSeGrabaNadaYLaVentanaSigue) {
    const auto& c = GetParam();
    auto m = interno();
    m->MSFlexGrid1.fijarImporte(2, col::kDebe, *Moneda::parsear(QString::fromLatin1(c.debe), '.', ','));
    m->MSFlexGrid1.fijarImporte(3, col::kHaber, *Moneda::parsear(QString::fromLatin1(c.haber), '.', ','));
    m->ClickBoton(QStringLiteral("GRABAR"));
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes().first().texto, correccion::mensajes::kAsientoNoBalancea);
    EXPECT_EQ(e.dialogos.mensajes().first().estilo, estilo::kCritico);
    EXPECT_TRUE(m->abierta);
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)), Moneda::desdeEntero(100));
}

INSTANTIATE_TEST_SUITE_P(Casos, Desbalance,
                         ::testing::Values(CasoBalance{"distintos", "100", "90"},
                                           CasoBalance{"enLaCuartaDecimal", "100.005", "100.015"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Grabar, UnAsientoQueSoloDesbalanceaAlRedondearNoSeGraba) {
    agregarLinea(e, linea(QStringLiteral("1130"), [&](LineaPrueba& l) { l.secuencia = 3; }));
    auto m = interno();
    ASSERT_EQ(m->MSFlexGrid1.Rows(), 5);
    // 0.005 + 0.005 = 0.01 as typed, but each debit is written as 0.00 (halves to even).
    m->MSFlexGrid1.fijarImporte(2, col::kDebe, *Moneda::parsear(u"0.005", '.', ','));
    m->MSFlexGrid1.fijarImporte(4, col::kDebe, *Moneda::parsear(u"0.005", '.', ','));
    m->MSFlexGrid1.fijarImporte(3, col::kHaber, *Moneda::parsear(u"0.01", '.', ','));
    m->ClickBoton(QStringLiteral("GRABAR"));
    EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::kAsientoNoBalancea});
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)), Moneda::desdeEntero(100));
}

TEST_F(Grabar, LosImportesSeGrabanRedondeados) {
    auto m = interno();
    m->MSFlexGrid1.fijarImporte(2, col::kDebe, *Moneda::parsear(u"100.004", '.', ','));
    m->ClickBoton(QStringLiteral("GRABAR"));
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)), Moneda::desdeEntero(100));
}

TEST_F(Grabar, UnaFallaDeshaceTodoYMuestraLoGuardado) {
    disparador(e, QStringLiteral(
                      "CREATE TRIGGER rechazo BEFORE UPDATE OF IMPORTE ON MV_ASIENTOS WHEN NEW.SECUENCIA = 2 "
                      "BEGIN SELECT RAISE(ABORT, 'importe rechazado'); END"));
    auto m = interno();
    m->MSFlexGrid1.fijarImporte(2, col::kDebe, Moneda::desdeEntero(300));
    m->MSFlexGrid1.fijarImporte(3, col::kHaber, Moneda::desdeEntero(300));
    m->ClickBoton(QStringLiteral("GRABAR"));
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_TRUE(e.dialogos.mensajes().first().texto.contains(QStringLiteral("importe rechazado")));
    EXPECT_TRUE(m->abierta);
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)), Moneda::desdeEntero(100));
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kDebe), QStringLiteral("100"));
    // No transaction is left open: a later write goes through on its own.
    e.ejecutar(QStringLiteral("UPDATE MV_ASIENTOS SET Detalle = 'x'"));
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("Detalle = 'x'")), 2);
}

TEST_F(Grabar, EnModoPropioSoloAvisa) {
    auto m = solo();
    m->CmdEjecutar_Click();
    m->MSFlexGrid1.fijarImporte(2, col::kDebe, Moneda::desdeEntero(5));
    m->ClickBoton(QStringLiteral("GRABAR"));
    EXPECT_EQ(e.dialogos.textos(),
              QStringList{QStringLiteral("LOS DATOS SE GRABAN AUTOMATICAMENTE CADA VEZ QUE PULSA "
                                         "LA TECLA ENTER AL MODIFICAR UN DATO")});
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)), Moneda::desdeEntero(100));
    EXPECT_TRUE(m->abierta);
}

}  // namespace
}  // namespace trelvada::prueba
