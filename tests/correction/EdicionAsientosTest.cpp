// In-grid editing, the account write-back and "GRABAR".
#include "DatosCorreccion.h"
#include "correction/Mensajes.h"
#include "correction/TecleoCorreccion.h"
#include "platform/Mensajes.h"
#include "session/FrmMenus.h"

namespace trelvada::prueba {
namespace {

namespace col = correccion::col;

// Plays a person's steps on the correction window and compares the grid, the dialogs and the rows
// of MV_ASIENTOS. A step enters a cell, types into its editor and leaves by Enter or by another
// cell; GRABAR or CERRAR then ends the work. A window opened by interno() writes an account at
// Enter but holds amounts in the grid until GRABAR, while one opened by solo() answers GRABAR with
// a notice. GRABAR stores the pending changes together or not at all. Dialog answers are queued
// before the action that asks, and the dialog log is cleared where earlier steps could have added
// to it.
class Edicion : public BaseCorreccion {
  protected:
    // The text is committed with Enter, so an accepted account is in the database when this
    // returns. Tests that need a text typed but not committed call the key and change handlers
    // themselves.
    void escribir(Modelo& m, qint64 fila, int columna, const QString& texto) {
        escribirEnCelda(m, fila, columna, texto);
    }
    // The line is looked up by its sequence alone, so the answer is unambiguous only while the
    // database holds a single voucher.
    QString cuentaGuardada(int secuencia) { return columna(QStringLiteral("CUENTA"), secuencia).toString(); }
};

// Entering a cell sets TxtEdit.Tag to what the cell edits, and an empty tag means the cell can't
// be edited. A key opens the editor with that key in place of the old text, the cursor after it; a
// double click opens it with the cell's text and the cursor at the end, 6 for "100.00".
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
    EXPECT_EQ(m->TxtEdit.texto, QStringLiteral("100.00"));
    EXPECT_EQ(m->TxtEdit.cursor, 6);

    // Three kinds of closed cell: one on a header row, the credit side of a debit line, and the
    // description, which has no editor on an editable line either.
    for (const auto& [fila, columna] :
         {std::pair<qint64, int>{1, col::kCuenta}, {2, col::kHaber}, {2, col::kDescripcion}}) {
        // The double click above left the editor open. Hiding it first makes the last check of the
        // loop tell whether this key opened it.
        m->TxtEdit.visible = false;
        m->MSFlexGrid1_EnterCell(fila, columna);
        EXPECT_TRUE(m->TxtEdit.Tag.isEmpty());
        EXPECT_FALSE(m->UtilVox1.consultaenabled());
        m->MSFlexGrid1_KeyPress(QChar('x'));
        EXPECT_FALSE(m->TxtEdit.visible);
    }
}

// "bco" is the optional code of account 1130, matched without regard to case. The real code is
// what gets stored, because the journal lines refer to accounts by it; the grid then shows that
// code with its description.
TEST_F(Edicion, UnCodigoOpcionalSeGuardaComoElCodigoDeLaCuenta) {
    auto m = interno();
    escribir(*m, 2, col::kCuenta, QStringLiteral("bco"));
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
    EXPECT_EQ(cuentaGuardada(1), QStringLiteral("1130"));
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kCuenta), QStringLiteral("1130"));
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kDescripcion), QStringLiteral("Banco"));
    // After an account change this column shows the MedioDePago of the new account, which is DB
    // for 1130.
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kCuentaPrincipal), QStringLiteral("DB"));
    EXPECT_FALSE(m->TxtEdit.visible);
    // Internal mode: the cursor stays on the row, in "Cuenta".
    EXPECT_EQ(m->Row, 2);
    EXPECT_EQ(m->Col, col::kCuenta);
}

// The account is part of the key that finds the stored line. After the first change the row's key
// must hold 1130, or the second write would look for a line on 1110 that no longer exists.
TEST_F(Edicion, DosCambiosEnLaMismaLineaLleganAmbos) {
    auto m = interno();
    escribir(*m, 2, col::kCuenta, QStringLiteral("1130"));
    escribir(*m, 2, col::kCuenta, QStringLiteral("2110"));
    EXPECT_EQ(cuentaGuardada(1), QStringLiteral("2110"));
    // Two lines are on 2110 now: the one just changed and the credit line that was there from the
    // start.
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("CUENTA = '2110'")), 2);
    EXPECT_EQ(m->MSFlexGrid1.fila(2).clave.cuenta(), QStringLiteral("2110"));
}

struct CasoRechazo {
    const char* nombre;
    const char* cuenta;
    QString mensaje;
};

class CuentaRechazada : public BaseCorreccion, public ::testing::WithParamInterface<CasoRechazo> {};

// A refused account leaves the person where they were: the editor stays open with the focus, but
// holds the cell's account 1110 again and not the refused text. Nothing reaches the database, and
// HuboError tells the caller that the Enter was not accepted.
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

// Two blanks count as no account. 4444 isn't in the chart, and 1000 is a title account, which
// takes no lines. 1310, 2310 and 1140 do exist, but belong to a customer, a supplier and cheques,
// the kinds whose lines the grid keeps closed.
INSTANTIATE_TEST_SUITE_P(
    Casos, CuentaRechazada,
    ::testing::Values(CasoRechazo{"vacia", "  ", correccion::mensajes::kIngreseCuenta},
                      CasoRechazo{"inexistente", "4444", correccion::mensajes::kCuentaInexistente},
                      CasoRechazo{"titulo", "1000", correccion::mensajes::kCuentaNoImputable},
                      CasoRechazo{"cliente", "1310", correccion::mensajes::kCuentaFueraDeContexto},
                      CasoRechazo{"proveedor", "2310", correccion::mensajes::kCuentaFueraDeContexto},
                      CasoRechazo{"cheque", "1140", correccion::mensajes::kCuentaFueraDeContexto}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The refusal puts the cell's amount back in the editor, so a further Enter wouldn't meet the same
// bad text again.
TEST_F(Edicion, UnImporteQueNoEsNumeroSeRechaza) {
    auto m = interno();
    m->MSFlexGrid1_EnterCell(2, col::kDebe);
    m->MSFlexGrid1_KeyPress(QChar('x'));
    int enter = Qt::Key_Return;
    m->TxtEdit_KeyDown(enter);
    EXPECT_TRUE(m->HuboError);
    EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::kImporteNoValido});
    EXPECT_EQ(m->TxtEdit.texto, QStringLiteral("100.00"));
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kDebe), QStringLiteral("100.00"));
}

struct CasoTarjeta {
    const char* nombre;
    const char* cuenta;
    const char* marca;
};

class ColumnasTarjeta : public Edicion, public ::testing::WithParamInterface<CasoTarjeta> {};

// Changing to an account whose MedioDePago is TJ puts "1" in the five card columns; another
// account empties them.
TEST_P(ColumnasTarjeta, UnaCuentaDeTarjetaMarcaLasCincoColumnas) {
    const auto& c = GetParam();
    // The columns start with "x" so that a write which skipped one of them would show. A
    // tj_presentacion of 0 means the line is in no presentation, and the account change has to go
    // through with it.
    e.ejecutar(
        QStringLiteral("UPDATE MV_ASIENTOS SET TJ_NroSocio = 'x', TJ_NroCupon = 'x', TJ_Cuotas = 'x', "
                       "TJ_Autorizo = 'x', TJ_Observaciones = 'x', tj_presentacion = 0"));
    auto m = interno();
    escribir(*m, 2, col::kCuenta, QString::fromLatin1(c.cuenta));
    for (const char* tj : {"TJ_NroSocio", "TJ_NroCupon", "TJ_Cuotas", "TJ_Autorizo", "TJ_Observaciones"})
        EXPECT_EQ(columna(QString::fromLatin1(tj), 1).toString(), QString::fromLatin1(c.marca)) << tj;
    // The second line of the voucher keeps its "x": the update reaches the edited line and not the
    // whole voucher.
    EXPECT_EQ(columna(QStringLiteral("TJ_NroSocio"), 2).toString(), QStringLiteral("x"));
}

INSTANTIATE_TEST_SUITE_P(Casos, ColumnasTarjeta,
                         ::testing::Values(CasoTarjeta{"tarjeta", "1120", "1"},
                                           CasoTarjeta{"otra", "1130", ""}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Edicion, OtraCuentaDejaTextoVacioYNoNuloEnLasColumnasDeTarjeta) {
    auto m = interno();
    escribir(*m, 2, col::kCuenta, QStringLiteral("1130"));
    // The comparison is made in SQL because a Null read through toString() would look like an
    // empty text as well. There, Null = '' is not true, so a column left Null makes the count 0.
    for (const char* tj : {"TJ_NroSocio", "TJ_NroCupon", "TJ_Cuotas", "TJ_Autorizo", "TJ_Observaciones"})
        EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"),
                           QStringLiteral("SECUENCIA = 1 AND %1 = ''").arg(QLatin1String(tj))),
                  1)
            << tj;
}

// A key column the schema leaves Null still finds its line: the account at its Enter, the amounts
// at "GRABAR".
class ClaveConNulo : public Edicion, public ::testing::WithParamInterface<const char*> {};

// In SQL a plain comparison with Null matches nothing, so a key that holds one needs a test of its
// own for that column. The account is changed first and the amounts afterwards, which also proves
// that the renewed key still carries the Null.
TEST_P(ClaveConNulo, LaCuentaYLosImportesLleganALaLinea) {
    const QString columnaNula = QString::fromLatin1(GetParam());
    e.ejecutar(QStringLiteral("UPDATE MV_ASIENTOS SET %1 = NULL").arg(columnaNula));
    auto m = std::make_unique<Modelo>(e.sesion(), aviso);
    // When the letter is the Null column the window is opened with an empty letter. The voucher is
    // found all the same, with its header and two lines.
    m->AbrirInterno(QStringLiteral("FCC"), QStringLiteral("0001"), QStringLiteral("00000123"),
                    columnaNula == QLatin1String("LETRA") ? QString() : QStringLiteral("A"),
                    QStringLiteral("15/03/2024"));
    ASSERT_EQ(m->MSFlexGrid1.Rows(), 4);
    escribir(*m, 2, col::kCuenta, QStringLiteral("1130"));
    EXPECT_TRUE(e.dialogos.registros().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(cuentaGuardada(1), QStringLiteral("1130"));
    // Both sides get 80 so that the voucher balances; otherwise GRABAR would refuse for that
    // reason and say nothing about the key.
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

// A line already in a card presentation keeps its account, and the message names the presentation,
// 42. The rule looks at the line and not at the new account, so a move to the bank account 1130 is
// refused too.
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
    // The key must go back along with the cells. A key left on 1130 would no longer match the
    // stored line at the next write.
    EXPECT_EQ(m->MSFlexGrid1.fila(2).clave.cuenta(), QStringLiteral("1110"));
}

// A line another workstation deleted, or moved to another account, since the query: nothing is
// written and the message says which of the two happened.
TEST_F(Edicion, UnaLineaQueYaNoEstaOCambioNoSeActualiza) {
    // The window is loaded before the other workstation's change, so its key still says 1110 in
    // both cases. The write finds no such line, and a second look tells a deleted line from one
    // that now has another account, which the message names.
    const QString fcc = QStringLiteral("FCC 000100000123A");
    const struct {
        const char* cambio;
        QString mensaje;
    } casos[] = {{"DELETE FROM MV_ASIENTOS WHERE SECUENCIA = 1",
                  correccion::mensajes::lineaYaNoEsta(fcc, QStringLiteral("1110"))},
                 {"UPDATE MV_ASIENTOS SET CUENTA = '1120' WHERE SECUENCIA = 1",
                  correccion::mensajes::lineaCambiada(fcc, QStringLiteral("1110"), QStringLiteral("1120"))}};
    for (const auto& c : casos) {
        // Each case starts from a freshly written voucher, since the one before deleted or changed
        // its first line.
        e.ejecutar("DELETE FROM MV_ASIENTOS");
        comprobanteDosLineas(e);
        auto m = interno();
        e.ejecutar(QString::fromLatin1(c.cambio));
        e.dialogos.limpiar();
        escribir(*m, 2, col::kCuenta, QStringLiteral("1130"));
        EXPECT_EQ(e.dialogos.textos(), QStringList{c.mensaje}) << c.cambio;
        // The cell returns to the account that was loaded, not to the 1120 the line now has in the
        // second case. Running the query again is what brings the current state.
        EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kCuenta), QStringLiteral("1110")) << c.cambio;
        EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("CUENTA = '1130'")), 0) << c.cambio;
    }
}

// In this mode Enter moves the cursor down to the next editable row. ZZZ sorts after FCC, so its
// header stands between row 3 and row 5 and gives the test a row to jump over.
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
    // Two stored lines have sequence 1 here, one of each voucher. Both were changed to 1130, so
    // the check holds whichever of them is read.
    EXPECT_EQ(cuentaGuardada(1), QStringLiteral("1130"));
}

// Enter on an amount updates the grid and the totals at once: 90.00 against 100.00 gives -10.00 in
// red. The stored line keeps 100, because an amount alone would leave the voucher unbalanced in
// the database until its other side followed.
TEST_F(Edicion, UnImporteSeMuestraYSumaPeroNoSeGraba) {
    auto m = interno();
    escribir(*m, 2, col::kDebe, QStringLiteral("90"));
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kDebe), QStringLiteral("90.00"));
    EXPECT_EQ(m->LblSuma.texto, QStringLiteral("Debe : 90.00\r\nHaber : 100.00\r\nDif : -10.00"));
    EXPECT_TRUE(m->LblSuma.roja);
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)), Moneda::desdeEntero(100));
}

// The left button asks for no menu. The right one names the menu to show and sets which of its
// items can be seen, so the visibility is read after the click.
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
    // Setting the amounts in the grid directly leaves the editor and its checks out, so these
    // tests see just what GRABAR does with the values it finds there.
    m->MSFlexGrid1.fijarImporte(2, col::kDebe, *Moneda::parsear(u"250.5", '.', ','));
    m->MSFlexGrid1.fijarImporte(3, col::kHaber, *Moneda::parsear(u"250.5", '.', ','));
    m->ClickBoton(QStringLiteral("GRABAR"));
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)),
              *Moneda::parsear(u"250.5", '.', ','));
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 2)),
              *Moneda::parsear(u"250.5", '.', ','));
    // The side of the line isn't touched by the write; only its amount changes.
    EXPECT_EQ(columna(QStringLiteral("[DEBE-HABER]"), 2).toString(), QStringLiteral("H"));
    // The window is closed by one signal, not once for each line written.
    EXPECT_EQ(cierres, 1);
    EXPECT_FALSE(m->abierta);
    EXPECT_TRUE(e.salidas.isEmpty());
}

// The amounts to put on each side and the difference the message must give, which is debit minus
// credit after rounding.
struct CasoBalance {
    const char* nombre;
    const char* debe;
    const char* haber;
    const char* diferencia;  // as the message names it
};

class Desbalance : public BaseCorreccion, public ::testing::WithParamInterface<CasoBalance> {};

// An unbalanced voucher stops GRABAR before anything is stored, and the window stays open so that
// the amounts can be put right. The message names the voucher and the size of its difference.
TEST_P(Desbalance, NoSeGrabaNadaYLaVentanaSigue) {
    const auto& c = GetParam();
    auto m = interno();
    m->MSFlexGrid1.fijarImporte(2, col::kDebe, *Moneda::parsear(QString::fromLatin1(c.debe), '.', ','));
    m->MSFlexGrid1.fijarImporte(3, col::kHaber, *Moneda::parsear(QString::fromLatin1(c.haber), '.', ','));
    m->ClickBoton(QStringLiteral("GRABAR"));
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes().first().texto,
              correccion::mensajes::asientosNoBalancean({correccion::mensajes::comprobanteConDiferencia(
                  QStringLiteral("FCC 000100000123A"), QString::fromLatin1(c.diferencia))}));
    EXPECT_EQ(e.dialogos.mensajes().first().estilo, estilo::kCritico);
    EXPECT_TRUE(m->abierta);
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)), Moneda::desdeEntero(100));
}

// In the second case 100.005 rounds to 100.00 and 100.015 to 100.02, halves going to the even
// digit. The message gives -0.02, the difference that would be stored, and not the -0.01 between
// the amounts as typed.
INSTANTIATE_TEST_SUITE_P(Casos, Desbalance,
                         ::testing::Values(CasoBalance{"distintos", "100", "90", "10.00"},
                                           CasoBalance{"enLaCuartaDecimal", "100.005", "100.015", "-0.02"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Grabar, UnAsientoQueSoloDesbalanceaAlRedondearNoSeGraba) {
    agregarLinea(e, linea(QStringLiteral("1130"), [&](LineaPrueba& l) { l.secuencia = 3; }));
    auto m = interno();
    // The added line comes last by its sequence, so rows 2 and 4 are the debits on 1110 and 1130
    // and row 3 is the credit on 2110.
    ASSERT_EQ(m->MSFlexGrid1.Rows(), 5);
    // 0.005 + 0.005 = 0.01 as typed, but each debit is written as 0.00 (halves to even). The voucher
    // was 100 off as loaded, and would be stored otherwise off.
    m->MSFlexGrid1.fijarImporte(2, col::kDebe, *Moneda::parsear(u"0.005", '.', ','));
    m->MSFlexGrid1.fijarImporte(4, col::kDebe, *Moneda::parsear(u"0.005", '.', ','));
    m->MSFlexGrid1.fijarImporte(3, col::kHaber, *Moneda::parsear(u"0.01", '.', ','));
    m->ClickBoton(QStringLiteral("GRABAR"));
    // The written debits would be 0.00 + 0.00 against a credit of 0.01, a difference of -0.01. The
    // last argument is the difference the voucher had when loaded: debits of 100 + 100 less a
    // credit of 100 leave 100.00.
    EXPECT_EQ(
        e.dialogos.textos(),
        QStringList{correccion::mensajes::asientosNoBalancean({correccion::mensajes::comprobanteConDiferencia(
            QStringLiteral("FCC 000100000123A"), QStringLiteral("-0.01"), QStringLiteral("100.00"))})});
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)), Moneda::desdeEntero(100));
}

// 100.004 is written as 100.00, which balances with the credit of 100. The check and the write
// must round alike, or a voucher accepted here could be stored unbalanced.
TEST_F(Grabar, LosImportesSeGrabanRedondeados) {
    auto m = interno();
    m->MSFlexGrid1.fijarImporte(2, col::kDebe, *Moneda::parsear(u"100.004", '.', ','));
    m->ClickBoton(QStringLiteral("GRABAR"));
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)), Moneda::desdeEntero(100));
}

// The trigger refuses the second line and lets the first one through. Since the first must read
// 100 afterwards and not 300, the updates have to share one transaction that is rolled back on any
// failure.
TEST_F(Grabar, UnaFallaDeshaceTodoYConservaLoTecleado) {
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
    // What was typed stays, to be written again or dropped.
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kDebe), QStringLiteral("300.00"));
    // The voucher still counts as changed after the failure. Were the mark cleared before the
    // commit, the window could close without asking about amounts that were never stored.
    EXPECT_EQ(m->MSFlexGrid1.comprobantesModificados(), QStringList{QStringLiteral("FCC 000100000123A")});
    // No transaction is left open: a later write goes through on its own.
    e.ejecutar(QStringLiteral("UPDATE MV_ASIENTOS SET Detalle = 'x'"));
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("Detalle = 'x'")), 2);
}

// Another workstation holds the write lock past the wait: "GRABAR" says the database is busy and
// offers to try again; whatever the answer, the grid keeps the typed amounts and nothing is stored.
// Once the lock is gone the same amounts are stored.
TEST_F(Grabar, ConLaBaseOcupadaOfreceReintentarYConservaLosImportes) {
    // A second connection to the same SQLite file plays the other workstation. It must not create
    // the file, so a wrong path fails here and doesn't lock an unrelated database.
    ClsAccesoDatos otra;
    otra.NombreServidor = QStringLiteral("sqlite");
    otra.NombreBase = e.archivoBase();
    otra.CrearSiFalta = false;
    ASSERT_TRUE(otra.Conectar());
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write. Other
    // connections can still read, which is why the window can be loaded below.
    ASSERT_TRUE(otra.EjecutarSQL(QStringLiteral("BEGIN IMMEDIATE")));
    // With no waiting time a locked write fails straight away, which keeps the test short.
    e.datos().FijarTiempoEspera(0);
    auto m = interno();
    m->MSFlexGrid1.fijarImporte(2, col::kDebe, Moneda::desdeEntero(300));
    m->MSFlexGrid1.fijarImporte(3, col::kHaber, Moneda::desdeEntero(300));
    // Two answers for two attempts: "Reintentar" makes GRABAR try again and meet the same lock,
    // and "Cancelar" ends it. That is why two equal messages are expected.
    e.dialogos.responder(respuesta::kReintentar);
    e.dialogos.responder(respuesta::kCancelar);
    m->ClickBoton(QStringLiteral("GRABAR"));
    const auto mensajes = e.dialogos.mensajes();
    ASSERT_EQ(mensajes.size(), 2);
    for (const auto& x : mensajes) {
        // The local variable mensajes hides the namespace of the same name, so the constant is
        // written with its full path.
        EXPECT_TRUE(x.texto.contains(trelvada::mensajes::kBaseOcupada)) << x.texto.toStdString();
        EXPECT_EQ(x.estilo, estilo::kReintentarCancelar | estilo::kCritico);
    }
    EXPECT_TRUE(m->abierta);
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kDebe), QStringLiteral("300.00"));
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(3, col::kHaber), QStringLiteral("300.00"));
    ASSERT_TRUE(otra.EjecutarSQL(QStringLiteral("ROLLBACK")));
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)), Moneda::desdeEntero(100));

    e.dialogos.limpiar();
    // The amounts aren't typed again: this second GRABAR works from what the grid kept through the
    // failed attempts.
    m->ClickBoton(QStringLiteral("GRABAR"));
    EXPECT_TRUE(e.dialogos.registros().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_FALSE(m->abierta);
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)), Moneda::desdeEntero(300));
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 2)), Moneda::desdeEntero(300));
}

// On its own the window writes an account at Enter: one typed and left by a click on another cell
// is not written, and the grid keeps showing the stored account rather than one the line lacks.
TEST_F(Edicion, EnModoPropioUnaCuentaSinEnterNoQuedaEnLaGrilla) {
    auto m = solo();
    m->CmdEjecutar_Click();
    qint64 fila = -1;
    for (qint64 r = 1; r < m->MSFlexGrid1.Rows(); ++r)
        if (m->MSFlexGrid1.TextMatrix(r, col::kCuenta).trimmed() == QStringLiteral("1110")) fila = r;
    ASSERT_GE(fila, 1);
    m->MSFlexGrid1_EnterCell(fila, col::kCuenta);
    m->MSFlexGrid1_KeyPress(QLatin1Char('1'));
    m->TxtEdit_Change(QStringLiteral("1130"));
    // The click goes to the account cell of the other line of the voucher, row 3 if 1110 is on row
    // 2 and row 2 otherwise, so the cursor does leave the edited row.
    m->MSFlexGrid1_EnterCell(fila == 2 ? 3 : 2, col::kCuenta);
    // In this mode GRABAR writes nothing, so a text left in the grid would look stored with no
    // later step to store it. A window opened by interno() behaves differently and keeps the typed
    // account in the cell until GRABAR.
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(fila, col::kCuenta).trimmed(), QStringLiteral("1110"));
    EXPECT_EQ(cuentaGuardada(1), QStringLiteral("1110"));
}

// GRABAR has nothing to write in this mode: it shows the notice, leaves the window open and
// doesn't store the 5 put in the grid.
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

// A negative amount, or a text that is no amount, typed into a cell: each line keeps its amount on
// its own side, so it is refused with its message whatever leaves the cell (Enter, a click on another
// cell, the grid taking the focus and then the cell, as a mouse click brings them): the editor stays
// on its cell with the cell's amount, nothing enters the grid and nothing is stored as 0. A second
// click then leaves the cell as it is.
TEST_F(Grabar, UnImporteRechazadoSeRechazaComoLoDejeLaPersona) {
    // Each text is combined with each way out, nine cases in all. They can share one database
    // because each of them must leave both lines at 100.
    const struct {
        qint64 fila;
        int columna;
        const char* texto;
        QString mensaje;
    } textos[] = {{2, col::kDebe, "-100", correccion::mensajes::kImporteNegativo},
                  {3, col::kHaber, "-50", correccion::mensajes::kImporteNegativo},
                  {2, col::kDebe, "x", correccion::mensajes::kImporteNoValido}};
    const struct {
        const char* nombre;
        std::function<void(Modelo&)> salir;
    } salidas[] = {{"enter",
                    [](Modelo& m) {
                        int enter = Qt::Key_Return;
                        m.TxtEdit_KeyDown(enter);
                    }},
                   {"otraCelda", [](Modelo& m) { m.MSFlexGrid1_EnterCell(1, col::kCuenta); }},
                   {"clic", [](Modelo& m) {
                        // A mouse click brings two events, the grid taking the focus and then the
                        // new cell. Both meet the refused text, but the person must get one
                        // message and not two.
                        m.MSFlexGrid1_GotFocus();
                        m.MSFlexGrid1_EnterCell(1, col::kCuenta);
                    }}};
    for (const auto& t : textos)
        for (const auto& s : salidas) {
            const std::string caso = std::string(t.texto) + " " + s.nombre;
            const QString texto = QString::fromLatin1(t.texto);
            auto m = interno();
            e.dialogos.limpiar();
            m->MSFlexGrid1_EnterCell(t.fila, t.columna);
            // The first character opens the editor, as a real key would, and the change that
            // follows brings the whole text.
            m->MSFlexGrid1_KeyPress(texto.front());
            m->TxtEdit_Change(texto);
            s.salir(*m);
            EXPECT_EQ(e.dialogos.textos(), QStringList{t.mensaje}) << caso;
            EXPECT_TRUE(m->TxtEdit.visible) << caso;
            EXPECT_EQ(m->TxtEdit.texto, QStringLiteral("100.00")) << caso;
            // The model has to bring the cursor back itself, because in two of the three ways out
            // it had been sent to row 1.
            EXPECT_EQ(m->Row, t.fila) << caso;
            EXPECT_EQ(m->Col, t.columna) << caso;
            EXPECT_EQ(m->foco, correccion::Foco::Editor) << caso;
            EXPECT_EQ(m->MSFlexGrid1.TextMatrix(t.fila, t.columna), QStringLiteral("100.00")) << caso;
            EXPECT_TRUE(m->MSFlexGrid1.comprobantesModificados().isEmpty()) << caso;

            // The editor now holds the cell's own 100.00, so leaving a second time finds nothing
            // to refuse. The count of messages stays at one, the editor closes and the cursor
            // moves on; without this a person could not get out of the cell.
            m->MSFlexGrid1_GotFocus();
            m->MSFlexGrid1_EnterCell(1, col::kCuenta);
            EXPECT_EQ(e.dialogos.textos().size(), 1) << caso;
            EXPECT_FALSE(m->TxtEdit.visible) << caso;
            EXPECT_EQ(m->Row, 1) << caso;
            m->ClickBoton(QStringLiteral("GRABAR"));
            EXPECT_FALSE(m->abierta) << caso;
            EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)), Moneda::desdeEntero(100));
            EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 2)), Moneda::desdeEntero(100));
        }
}

// Lines of four decimals (80.125 each side, shown 80.13 or 80.12 with two): a cell opened and closed
// without a change, or given the amount it shows, is no change: closing asks nothing and "GRABAR"
// stores nothing.
TEST_F(Grabar, UnaCeldaAbiertaYCerradaSinCambioNoEsUnCambio) {
    // The cell shows two decimals of a four-decimal amount. If closing the editor took the shown
    // text as a new amount, 80.12 would replace 80.125 and the voucher would count as changed
    // although nobody changed it.
    e.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = ?", {importe("80.125")});
    const struct {
        const char* nombre;
        std::function<void(Modelo&)> persona;
    } caminos[] = {{"dobleClicYEnter",
                    [](Modelo& m) {
                        m.MSFlexGrid1_EnterCell(2, col::kDebe);
                        m.MSFlexGrid1_DblClick();
                        int enter = Qt::Key_Return;
                        m.TxtEdit_KeyDown(enter);
                    }},
                   {"dobleClicYOtraCelda",
                    [](Modelo& m) {
                        m.MSFlexGrid1_EnterCell(3, col::kHaber);
                        m.MSFlexGrid1_DblClick();
                        m.MSFlexGrid1_EnterCell(2, col::kDebe);
                    }},
                   {"loQueMuestra", [](Modelo& m) {
                        m.MSFlexGrid1_EnterCell(2, col::kDebe);
                        // The text is read from the cell and not written out here, so the case
                        // holds for whatever rounding the grid applies.
                        const QString mostrado = m.MSFlexGrid1.TextMatrix(2, col::kDebe);
                        m.MSFlexGrid1_KeyPress(mostrado.front());
                        m.TxtEdit_Change(mostrado);
                        int enter = Qt::Key_Return;
                        m.TxtEdit_KeyDown(enter);
                    }}};
    for (const auto& c : caminos) {
        auto m = interno();
        e.dialogos.limpiar();
        c.persona(*m);
        EXPECT_TRUE(m->MSFlexGrid1.comprobantesModificados().isEmpty()) << c.nombre;
        EXPECT_FALSE(m->LblSuma.roja) << c.nombre;
        // CERRAR asks before dropping changes, so a close without a dialog shows that the window
        // saw none.
        m->ClickBoton(QStringLiteral("CERRAR"));
        EXPECT_TRUE(e.dialogos.registros().isEmpty())
            << c.nombre << ": " << e.dialogos.textos().join(" | ").toStdString();
        EXPECT_FALSE(m->abierta) << c.nombre;
        EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)),
                  Moneda::desdeVariant(importe("80.125")));
    }
}

// An account shown in a cell and not written yet (still in the editor, or left there by a click on
// another cell) is a change like an amount: "GRABAR", or "Sí" to the close question, checks it by
// the cell rule and writes it with the amounts, in one transaction.
struct CasoCuentaMostrada {
    const char* nombre;
    bool editorAbierto;  // else a click on another cell took it into the grid
    bool alCerrar;       // "CERRAR" answered "Sí" instead of "GRABAR"
};

class CuentaMostrada : public Edicion, public ::testing::WithParamInterface<CasoCuentaMostrada> {};

// Both amounts go to 120 first, so the voucher balances and the account is the only thing GRABAR
// could stumble on. The account 1120 is then typed on the credit line without Enter.
TEST_P(CuentaMostrada, SeGrabaConLosImportes) {
    const auto& c = GetParam();
    auto m = interno();
    escribir(*m, 2, col::kDebe, QStringLiteral("120"));
    escribir(*m, 3, col::kHaber, QStringLiteral("120"));
    m->MSFlexGrid1_EnterCell(3, col::kCuenta);
    m->MSFlexGrid1_KeyPress(QLatin1Char('1'));
    m->TxtEdit_Change(QStringLiteral("1120"));
    if (!c.editorAbierto) m->MSFlexGrid1_EnterCell(2, col::kDebe);
    // The stored account is still 2110 here, which proves that the later 1120 was written by
    // GRABAR or by the close and not by leaving the cell.
    EXPECT_EQ(cuentaGuardada(2), QStringLiteral("2110"));
    e.dialogos.limpiar();
    if (c.alCerrar) {
        e.dialogos.responder(respuesta::kSi);
        m->ClickBoton(QStringLiteral("CERRAR"));
        // The question names the voucher with pending changes; answering "Sí" then follows the
        // same path as GRABAR, and the checks after the branch are the same for both.
        EXPECT_EQ(e.dialogos.textos(),
                  QStringList{correccion::mensajes::grabarImportes({QStringLiteral("FCC 000100000123A")})});
    } else {
        m->ClickBoton(QStringLiteral("GRABAR"));
        EXPECT_TRUE(e.dialogos.registros().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();
    }
    EXPECT_FALSE(m->abierta);
    EXPECT_EQ(cuentaGuardada(2), QStringLiteral("1120"));
    // A card account: its five columns as the cell's Enter writes them.
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("SECUENCIA = 2 AND TJ_Cuotas = '1'")),
              1);
    EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 2)), Moneda::desdeEntero(120));
}

INSTANTIATE_TEST_SUITE_P(Casos, CuentaMostrada,
                         ::testing::Values(CasoCuentaMostrada{"enElEditor", true, false},
                                           CasoCuentaMostrada{"trasUnClic", false, false},
                                           CasoCuentaMostrada{"alCerrar", false, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// "GRABAR" that stores nothing writes none of the accounts shown either: one the cell rule refuses
// is opened again in its cell with what was typed; an entry that does not balance is named; and a
// database another workstation holds offers "Reintentar", keeping the window and the account shown
// until the lock is gone.
TEST_F(Edicion, UnaCuentaMostradaNoSeGrabaSiGrabarSeRechaza) {
    {
        // The click on another cell takes 1310 into the grid without checking it, so the cell rule
        // first meets it at GRABAR. The window then goes back to row 3 and opens the editor on it.
        // The editor keeps 1310, where a refusal at Enter brings back the earlier account.
        auto m = interno();
        m->MSFlexGrid1_EnterCell(3, col::kCuenta);
        m->MSFlexGrid1_KeyPress(QLatin1Char('1'));
        m->TxtEdit_Change(QStringLiteral("1310"));
        m->MSFlexGrid1_EnterCell(2, col::kDebe);
        e.dialogos.limpiar();
        m->ClickBoton(QStringLiteral("GRABAR"));
        EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::kCuentaFueraDeContexto});
        EXPECT_TRUE(m->abierta);
        EXPECT_TRUE(m->TxtEdit.visible);
        EXPECT_EQ(m->Row, 3);
        EXPECT_EQ(m->Col, col::kCuenta);
        EXPECT_EQ(m->TxtEdit.texto, QStringLiteral("1310"));
        EXPECT_EQ(cuentaGuardada(2), QStringLiteral("2110"));
    }
    {
        auto m = interno();
        // Raising the debit alone leaves 120 against 100, the 20.00 of the message. The account
        // 1130 is valid by itself, but it waits for the amounts, and neither is stored while the
        // voucher doesn't balance.
        escribir(*m, 2, col::kDebe, QStringLiteral("120"));
        m->MSFlexGrid1_EnterCell(3, col::kCuenta);
        m->MSFlexGrid1_KeyPress(QLatin1Char('1'));
        m->TxtEdit_Change(QStringLiteral("1130"));
        e.dialogos.limpiar();
        m->ClickBoton(QStringLiteral("GRABAR"));
        EXPECT_EQ(e.dialogos.textos(),
                  QStringList{correccion::mensajes::asientosNoBalancean(
                      {correccion::mensajes::comprobanteConDiferencia(QStringLiteral("FCC 000100000123A"),
                                                                      QStringLiteral("20.00"))})});
        EXPECT_TRUE(m->abierta);
        EXPECT_EQ(cuentaGuardada(2), QStringLiteral("2110"));
        EXPECT_EQ(m->MSFlexGrid1.TextMatrix(3, col::kCuenta), QStringLiteral("1130"));
        // "No" drops the pending changes at the close question, so the next part starts again from
        // the stored voucher.
        e.dialogos.responder(respuesta::kNo);
        m->ClickBoton(QStringLiteral("CERRAR"));
    }
    ClsAccesoDatos otra;
    otra.NombreServidor = QStringLiteral("sqlite");
    otra.NombreBase = e.archivoBase();
    otra.CrearSiFalta = false;
    ASSERT_TRUE(otra.Conectar());
    auto m = interno();
    // The lock is taken after the window was loaded and before GRABAR, the usual case of another
    // workstation writing while a person types.
    ASSERT_TRUE(otra.EjecutarSQL(QStringLiteral("BEGIN IMMEDIATE")));
    e.datos().FijarTiempoEspera(0);
    m->MSFlexGrid1_EnterCell(3, col::kCuenta);
    m->MSFlexGrid1_KeyPress(QLatin1Char('1'));
    m->TxtEdit_Change(QStringLiteral("1130"));
    e.dialogos.limpiar();
    e.dialogos.responder(respuesta::kReintentar);
    e.dialogos.responder(respuesta::kCancelar);
    m->ClickBoton(QStringLiteral("GRABAR"));
    const auto mensajes = e.dialogos.mensajes();
    ASSERT_EQ(mensajes.size(), 2);
    for (const auto& x : mensajes) {
        EXPECT_TRUE(x.texto.contains(trelvada::mensajes::kBaseOcupada)) << x.texto.toStdString();
        EXPECT_EQ(x.estilo, estilo::kReintentarCancelar | estilo::kCritico);
    }
    EXPECT_TRUE(m->abierta);
    // The failed attempts took 1130 from the editor into the cell and left it there. The second
    // GRABAR below stores it without typing it again.
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(3, col::kCuenta), QStringLiteral("1130"));
    ASSERT_TRUE(otra.EjecutarSQL(QStringLiteral("ROLLBACK")));
    EXPECT_EQ(cuentaGuardada(2), QStringLiteral("2110"));
    e.dialogos.limpiar();
    m->ClickBoton(QStringLiteral("GRABAR"));
    EXPECT_TRUE(e.dialogos.registros().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_FALSE(m->abierta);
    EXPECT_EQ(cuentaGuardada(2), QStringLiteral("1130"));
}

// Another workstation moved a line to another account (a replacement over the range) or deleted it
// while the window held typed amounts: "GRABAR" says which, stores nothing and keeps the amounts.
TEST_F(Grabar, UnaLineaCambiadaPorOtroPuestoSeNombraYLoTecleadoQueda) {
    // One case moves the second line to another account, the other deletes it. The message wraps
    // the reason that an account change would give for the same line, so a person reads the same
    // explanation in both places.
    const QString fcc = QStringLiteral("FCC 000100000123A");
    const struct {
        const char* cambio;
        QString motivo;
    } casos[] = {{"UPDATE MV_ASIENTOS SET CUENTA = '1130' WHERE CUENTA = '2110'",
                  correccion::mensajes::lineaCambiada(fcc, QStringLiteral("2110"), QStringLiteral("1130"))},
                 {"DELETE FROM MV_ASIENTOS WHERE SECUENCIA = 2",
                  correccion::mensajes::lineaYaNoEsta(fcc, QStringLiteral("2110"))}};
    for (const auto& c : casos) {
        e.ejecutar("DELETE FROM MV_ASIENTOS");
        comprobanteDosLineas(e);
        auto m = interno();
        m->MSFlexGrid1.fijarImporte(2, col::kDebe, Moneda::desdeEntero(120));
        m->MSFlexGrid1.fijarImporte(3, col::kHaber, Moneda::desdeEntero(120));
        // The change comes after the load, so the window's key for row 3 is out of date when
        // GRABAR uses it.
        e.ejecutar(QString::fromLatin1(c.cambio));
        e.dialogos.limpiar();
        m->ClickBoton(QStringLiteral("GRABAR"));
        EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::importesNoGrabados(c.motivo)})
            << c.cambio;
        EXPECT_TRUE(m->abierta);
        EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kDebe), QStringLiteral("120.00")) << c.cambio;
        EXPECT_EQ(m->MSFlexGrid1.TextMatrix(3, col::kHaber), QStringLiteral("120.00")) << c.cambio;
        // The first line was not touched by the other workstation and could have been written. It
        // keeps 100 because the voucher is stored whole or not at all.
        EXPECT_EQ(Moneda::desdeVariant(columna(QStringLiteral("IMPORTE"), 1)), Moneda::desdeEntero(100));
    }
}

// After "Cancelar" the query boxes take any range, and "GRABAR" then writes every voucher the grid
// shows: each entry (here one per voucher) must balance on its own (a debit raised in one and a
// credit raised in another balance only together). Nothing is written while one does not; the message names
// it.
struct CasoVarios {
    // New amounts for three of the four lines; the OP debit stays at 8430.75. An empty list in
    // noBalancean means that GRABAR must succeed.
    const char* nombre;
    const char* rcDebe;
    const char* rcHaber;
    const char* opHaber;
    QStringList noBalancean;  // voucher and difference, as the message names them
};

class VariosComprobantes : public Edicion, public ::testing::WithParamInterface<CasoVarios> {
  protected:
    // A collection RC (entry 20) and a payment OP (entry 21) of another day, each balanced.
    VariosComprobantes() {
        // Branch, number and letter are the same for both vouchers, so TC and entry number tell
        // them apart. The date in April keeps them out of a query for the day of the FCC voucher,
        // and the FCC out of theirs.
        const struct {
            const char *tc, *cuenta, *lado, *importe;
            int secuencia;
        } lineas[] = {{"RC", "1110", "D", "12500", 1},
                      {"RC", "2110", "H", "12500", 2},
                      {"OP", "2110", "D", "8430.75", 1},
                      {"OP", "1110", "H", "8430.75", 2}};
        for (const auto& x : lineas)
            agregarLinea(e, linea(QString::fromLatin1(x.cuenta), [&](LineaPrueba& l) {
                             l.tc = QString::fromLatin1(x.tc);
                             l.debeHaber = QString::fromLatin1(x.lado);
                             l.importe = x.importe;
                             l.secuencia = x.secuencia;
                             l.numero = QStringLiteral("00000045");
                             l.numeroAsiento = x.tc[0] == 'R' ? 20 : 21;
                             l.fecha = QStringLiteral("2024-04-10");
                         }));
    }
    // Sequences 1 and 2 occur in each of the three vouchers, so the TC is needed to single out a
    // line.
    Moneda guardado(const char* tc, int secuencia) {
        return Moneda::desdeVariant(
            e.valor(QStringLiteral("SELECT IMPORTE FROM MV_ASIENTOS WHERE TC = ? AND SECUENCIA = ?"),
                    {QString::fromLatin1(tc), secuencia}));
    }
    static Moneda monto(const char* texto) { return *Moneda::parsear(QString::fromLatin1(texto), '.', ','); }
};

TEST_P(VariosComprobantes, CadaComprobanteDebeBalancearSolo) {
    const auto& c = GetParam();
    // Opened for the RC; Esc, and the query boxes run the day's vouchers.
    auto m = std::make_unique<Modelo>(e.sesion(), aviso);
    m->AbrirInterno(QStringLiteral("RC"), QStringLiteral("0001"), QStringLiteral("00000045"),
                    QStringLiteral("A"), QStringLiteral("10/04/2024"));
    // CANCELAR leaves the internal mode's fixed voucher and gives the query boxes back. Clearing
    // TC, branch, number and letter while the date stays makes the next query bring RC and OP of
    // 10/04/2024 without FCC.
    m->ClickBoton(QStringLiteral("CANCELAR"));
    ASSERT_TRUE(m->Frame1Habilitado);
    for (int caja : {correccion::campo::kTC, correccion::campo::kSucursal, correccion::campo::kNumero,
                     correccion::campo::kLetra})
        m->TxtFields.fijarTexto(caja, QString());
    m->CmdEjecutar_Click();
    // Rows: 1 OP header, 2 its debit, 3 its credit, 4 RC header, 5 its debit, 6 its credit.
    ASSERT_EQ(m->MSFlexGrid1.Rows(), 7);
    ASSERT_EQ(m->MSFlexGrid1.TextMatrix(4, col::kCuenta), QStringLiteral("RC 000100000045A"));
    escribir(*m, 5, col::kDebe, QString::fromLatin1(c.rcDebe));
    escribir(*m, 6, col::kHaber, QString::fromLatin1(c.rcHaber));
    escribir(*m, 3, col::kHaber, QString::fromLatin1(c.opHaber));
    // Typing the amounts raises no message although a voucher may be out of balance for a while;
    // the balance is checked at GRABAR.
    ASSERT_TRUE(e.dialogos.registros().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();

    m->ClickBoton(QStringLiteral("GRABAR"));
    if (c.noBalancean.isEmpty()) {
        EXPECT_TRUE(e.dialogos.registros().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();
        EXPECT_FALSE(m->abierta);
        EXPECT_EQ(guardado("RC", 1), monto(c.rcDebe));
        EXPECT_EQ(guardado("RC", 2), monto(c.rcHaber));
        EXPECT_EQ(guardado("OP", 2), monto(c.opHaber));
        return;
    }
    // The message lists the unbalanced vouchers in the order of the grid, OP before RC.
    EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::asientosNoBalancean(c.noBalancean)});
    EXPECT_TRUE(m->abierta);
    const struct {
        const char* tc;
        int secuencia;
        const char* importe;
    } guardados[] = {{"RC", 1, "12500"},
                     {"RC", 2, "12500"},
                     {"OP", 1, "8430.75"},
                     {"OP", 2, "8430.75"},
                     {"FCC", 1, "100"}};
    // The FCC voucher was outside the query, and its line is checked as well to show that GRABAR
    // keeps to what the grid holds.
    for (const auto& g : guardados)
        EXPECT_EQ(guardado(g.tc, g.secuencia), monto(g.importe)) << g.tc << g.secuencia;
}

// In the first case RC is 12600 - 12500 = 100.00 and OP is 8430.75 - 8530.75 = -100.00. Together
// they add up to zero, so a check on the grand total would let them through; both are named. In
// the second RC balances, yet it isn't stored because OP doesn't. The third writes both.
INSTANTIATE_TEST_SUITE_P(
    Casos, VariosComprobantes,
    ::testing::Values(CasoVarios{"seCompensanEntreSi",
                                 "12600",
                                 "12500",
                                 "8530.75",
                                 {QStringLiteral("OP 000100000045A (diferencia -100.00)"),
                                  QStringLiteral("RC 000100000045A (diferencia 100.00)")}},
                      CasoVarios{"unoBalanceadoYOtroNo",
                                 "12600",
                                 "12600",
                                 "8530.75",
                                 {QStringLiteral("OP 000100000045A (diferencia -100.00)")}},
                      CasoVarios{"todosBalanceados", "12600", "12600", "8430.75", {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The load opens a voucher header where the store sees a new voucher: its test agrees with the keys
// the write groups by, on the embedded engine (ASCII letters' case aside, trailing blanks and "Ñ"/"ñ"
// apart) and on the suite's server (trailing blanks and any letter's case aside); a Null part is
// apart from an empty one on both.
TEST(MismoComprobante, ComoLaBaseAgrupaSusPartes) {
    EntornoPrueba embebida;
    ClsAccesoDatos servidor;  // not connected: the server's dialect
    // Each row gives two letters and whether the embedded engine and the server take them as the
    // same voucher. "Ñ" with "ñ" and "X" with "X " are the pairs on which the two differ, so a
    // single rule for both would fail.
    const struct {
        QVariant letraA, letraB;
        bool enEmbebida, enServidor;
    } casos[] = {
        {QStringLiteral("X"), QStringLiteral("X"), true, true},
        {QStringLiteral("X"), QStringLiteral("x"), true, true},
        {QStringLiteral("Ñ"), QStringLiteral("ñ"), false, true},
        {QStringLiteral("X"), QStringLiteral("X "), false, true},
        {QStringLiteral("X"), QStringLiteral("Y"), false, false},
        {QVariant(QMetaType::fromType<QString>()), QStringLiteral(""), false, false},
        {QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<QString>()), true, true}};
    for (const auto& c : casos) {
        const QVariant a[4] = {QStringLiteral("RC"), QStringLiteral("0001"), QStringLiteral("00000102"),
                               c.letraA};
        // The TC is in lower case here and in upper case in the other voucher. Each pair expected
        // to match thus also depends on ASCII case being ignored, on either engine.
        const QVariant b[4] = {QStringLiteral("rc"), QStringLiteral("0001"), QStringLiteral("00000102"),
                               c.letraB};
        for (const auto& [datos, esperado] :
             {std::pair<const ClsAccesoDatos*, bool>{&embebida.datos(), c.enEmbebida},
              {&servidor, c.enServidor}}) {
            const bool comoServidor = correccion::AgrupaSinBlancosNiMayusculas(*datos);
            EXPECT_EQ(correccion::mismoComprobanteEnLaBase(comoServidor, a, b), esperado)
                << c.letraA.toString().toStdString() << "|" << c.letraB.toString().toStdString()
                << comoServidor;
            // The same answer is asked in a second way, by comparing the keys used for grouping.
            // If the pairwise test and the keys disagreed, the grid could show one header where
            // the write checks two vouchers, or the reverse. Keys are compared within one
            // database, since each builds them by its own rules.
            EXPECT_EQ(correccion::claveComprobanteDeLaBase(*datos, {a[0], a[1], a[2], a[3]}) ==
                          correccion::claveComprobanteDeLaBase(*datos, {b[0], b[1], b[2], b[3]}),
                      esperado)
                << c.letraA.toString().toStdString() << "|" << c.letraB.toString().toStdString()
                << comoServidor;
        }
    }
}

}  // namespace
}  // namespace trelvada::prueba
