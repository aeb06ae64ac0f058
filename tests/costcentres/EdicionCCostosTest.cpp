/*
 * Drives the cost-centre dialog's model without a window, calling the handlers that keys, clicks
 * and the cell editor would reach. A test loads a line of account 52130 with an amount, puts rows
 * straight into the grid or types them through the editor, and then checks cells, labels, messages
 * or the counters fed by the model's signals. Rows put straight in skip validation, so a test can
 * start from a state the editor would refuse. The statement counter lives outside the fixture, so
 * tests that build statements must put it back to zero.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "costcentres/DatosCCosto.h"
#include "costcentres/Mensajes.h"
#include "platform/Mensajes.h"

namespace trelvada::ccostos::prueba {
namespace {

using G = GrillaCCosto;

// A dialog loaded for a line of an account with no stored distribution, whose grid each test
// fills as the person would have typed it.
class EdicionCCosto : public BaseCCosto {
  protected:
    EdicionCCosto() {
        cuenta(QStringLiteral("52130"), QStringLiteral("Usa centros"), QVariant(), true);
        // The two signals are the only trace of the window here: ocultar is counted when the
        // dialog should close, siguienteControl when the focus should leave the grid.
        QObject::connect(&m, &ModeloFrmConfirmaCCosto::ocultar, [this] { ++ocultado; });
        QObject::connect(&m, &ModeloFrmConfirmaCCosto::siguienteControl, [this] { ++tabulado; });
    }

    void linea(const char* importe) {
        // A failed ASSERT returns from this helper only; the calling test goes on, so look at this
        // failure first when later checks fail too.
        ASSERT_TRUE(m.CargarCcostos(QStringLiteral("52130"), M(importe), QString(), QString()));
    }
    // Puts the texts in unparsed and looks up no code, so the description stays blank until the
    // cell is validated through the editor. The line number is Rows() before the append: with the
    // header as row 0, the first row gets 1.
    void fila(const QString& ccosto, const QString& porcentaje = {}, const QString& importe = {}) {
        FilaCCosto f;
        f.linea = m.FgCCosto.Rows();
        f.ccosto = ccosto;
        f.porcentaje = CeldaNumero::escrita(porcentaje);
        f.importe = CeldaNumero::escrita(importe);
        m.FgCCosto.Agregar(std::move(f));
    }
    // Types a text into a cell through the editor and presses Enter.
    void escribir(int fila, int columna, const QString& texto) {
        // Keeps the order a person would cause: enter the cell, open the editor with a space, give
        // it focus, change its text, press Enter. The Enter is what runs the cell's rule; until
        // then the grid is unchanged.
        m.GrillaEntraCelda(fila, columna);
        m.MsflexGridEdt(32);
        m.EditorRecibeFoco();
        m.EditorTexto(texto);
        m.EditorTeclaAbajo(Qt::Key_Return);
    }
    QString celda(int fila, int columna) const { return m.FgCCosto.TextMatrix(fila, columna); }

    ModeloFrmConfirmaCCosto m{entorno.sesion()};
    int ocultado = 0;
    int tabulado = 0;
};

// ---- Acceptance ----

struct CasoAceptacion {
    // Ends up in the test's name through the lambda of the instantiation, so it must be unique
    // within the suite and use only letters, digits and underscores.
    const char* nombre;
    const char* linea;
    // Centre, percentage and amount of each row, as typed text. An empty list leaves the grid with
    // its header alone.
    std::vector<std::tuple<const char*, const char*, const char*>> filas;
    bool aceptado;
    QString aviso = trelvada::mensajes::kTituloAtencionMayusculas;  // the title of the refusal
};

class Aceptacion : public EdicionCCosto, public ::testing::WithParamInterface<CasoAceptacion> {};

TEST_P(Aceptacion, AceptaSiLosPorcentajesSuman100OElImporteDifiereMenosDeMedio) {
    const auto& c = GetParam();
    linea(c.linea);
    for (const auto& [cc, pct, imp] : c.filas)
        fila(QLatin1String(cc), QLatin1String(pct), QLatin1String(imp));
    m.cmdAceptar_Click();
    EXPECT_EQ(ocultado, c.aceptado ? 1 : 0);
    // A refusal is not a cancellation: the flag stays false and the dialog simply is not hidden.
    EXPECT_FALSE(m.gCancelar);
    const auto avisos = dialogos().mensajes();
    // ASSERT and not EXPECT, because avisos[0] is read below.
    ASSERT_EQ(avisos.size(), c.aceptado ? 0 : 1);
    if (!c.aceptado) {
        EXPECT_EQ(avisos[0].titulo, c.aviso);
    }
}

// The amounts decide. With 1000 on the line, 600 + 399.50 is short by 0.50 and refused although
// the percentages reach 100, while 600 + 399.51 is short by 0.49 and passes; 99.99 percent with
// the exact amount passes too. The same margin lets an empty grid through on a line of 0.40. XYZ
// carries matching totals, so its refusal can come only from the code, which the different title
// confirms.
INSTANTIATE_TEST_SUITE_P(
    Casos, Aceptacion,
    ::testing::Values(
        CasoAceptacion{"SesentaCuarenta", "1000", {{"ADM", "60", "600"}, {"VEN", "40", "400"}}, true},
        CasoAceptacion{
            "PorcentajesCortosImporteJusto", "1000", {{"ADM", "60", "600"}, {"VEN", "39.99", "400"}}, true},
        CasoAceptacion{"FaltaMedio", "1000", {{"ADM", "60", "600"}, {"VEN", "40", "399.50"}}, false},
        CasoAceptacion{"FaltanCuarentaYNueve", "1000", {{"ADM", "60", "600"}, {"VEN", "40", "399.51"}}, true},
        CasoAceptacion{"GrillaVacia", "1000", {}, false},
        CasoAceptacion{"GrillaVaciaLineaMenorAMedio", "0.40", {}, true},
        // The line amount counts as shown: rounded to the configured decimals, half to even.
        CasoAceptacion{"LineaRedondeadaAlMostrarla", "100.005", {{"ADM", "100", "100.00"}}, true},
        CasoAceptacion{"CodigoInexistenteNoLlegaALosTotales",
                       "1000",
                       {{"XYZ", "100", "1000"}},
                       false,
                       trelvada::mensajes::kTituloAvisoOperadorPuntos}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(EdicionCCosto, FueraDeLimitesMuestraLoEsperadoYLoResultante) {
    linea("1000");
    fila(QStringLiteral("ADM"), QStringLiteral("60"), QStringLiteral("600"));
    fila(QStringLiteral("VEN"), QStringLiteral("40"), QStringLiteral("399.50"));
    m.cmdAceptar_Click();
    // The message gets the line amount, the percentage total (60 + 40) and the amount total (600 +
    // 399.50), all shown with two decimals. mensajes() is the fixture's method; before "::" the
    // compiler skips functions, so mensajes:: still finds the namespace.
    EXPECT_EQ(mensajes(),
              QStringList{mensajes::fueraDeLimites(QStringLiteral("1000.00"), QStringLiteral("100.00"),
                                                   QStringLiteral("999.50"))});
    EXPECT_EQ(dialogos().mensajes()[0].estilo, estilo::kCritico);
}

TEST_F(EdicionCCosto, CancelarYLasTeclasDeLaVentana) {
    linea("1000");
    // The row balances the line, so the F2 below can accept without a message.
    fila(QStringLiteral("ADM"), QStringLiteral("100"), QStringLiteral("1000"));
    m.TeclaVentana(Qt::Key_Escape);
    EXPECT_TRUE(m.gCancelar);
    EXPECT_EQ(ocultado, 1);
    // Accepting after a cancel must clear gCancelar again, or the caller would take the accepted
    // grid as cancelled.
    m.TeclaVentana(Qt::Key_F2);
    EXPECT_FALSE(m.gCancelar);
    EXPECT_EQ(ocultado, 2);
    EXPECT_TRUE(mensajes().isEmpty());
}

// ---- Cell rules ----

struct CasoRegla {
    const char* nombre;
    int fila;
    int columna;
    const char* texto;
    QString mensaje;  // empty when the rule passes
    int otraColumna;  // a cell the rule writes (or must leave), and its text afterwards
    const char* otraCelda;
};

class Regla : public EdicionCCosto, public ::testing::WithParamInterface<CasoRegla> {
  protected:
    // The cases address these rows by number, and CodigoRepetido expects "3" in its message, so
    // adding or reordering rows here means revising the table below.
    void SetUp() override {
        linea("800");
        fila(QStringLiteral("ADM"));                                                    // 1: code only
        fila(QString());                                                                // 2: empty
        fila(QStringLiteral("VEN"), QStringLiteral("10.00"), QStringLiteral("80.00"));  // 3
        fila(QString(), QString(), QStringLiteral("50.00"));                            // 4: amount only
        fila(QString());                                                                // 5
    }
};

TEST_P(Regla, ValidaLaCeldaYEscribeLaOtra) {
    const auto& c = GetParam();
    // UTF-8 and not Latin-1, because the table holds accented texts such as "Producción".
    escribir(c.fila, c.columna, QString::fromUtf8(c.texto));
    const QString& mensaje = c.mensaje;
    EXPECT_EQ(mensajes(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
    EXPECT_EQ(m.HuboError, !mensaje.isEmpty());
    // After a refusal this is mostly an empty text, which shows that the rule stopped before
    // writing the companion cell.
    EXPECT_EQ(celda(c.fila, c.otraColumna), QString::fromUtf8(c.otraCelda));
    // A refused text keeps the editor open with it; an accepted one is in the cell.
    EXPECT_EQ(m.txtEdit2.visible, !mensaje.isEmpty());
    if (!mensaje.isEmpty()) {
        EXPECT_EQ(dialogos().mensajes()[0].titulo, trelvada::mensajes::kTituloAvisoOperadorPuntos);
        EXPECT_EQ(dialogos().mensajes()[0].estilo, estilo::kCritico);
    }
}

// Percentage and amount are derived from each other on the line of 800: 25 percent gives 200.00,
// and 200 gives 25.00. The limit is the whole line and not what remains, since 800 passes in row 1
// while rows 3 and 4 already hold 80 and 50. An empty cell is refused only when the row has a
// counterpart: a code for percentage and amount, an amount for the code. Codes match regardless of
// case, so "ven" in row 5 collides with VEN in row 3. A title centre is refused, yet its
// description is written.
INSTANTIATE_TEST_SUITE_P(
    Casos, Regla,
    ::testing::Values(
        CasoRegla{"PorcentajeCien", 1, G::kPorcentaje, "100", {}, G::kImporte, "800.00"},
        CasoRegla{"PorcentajeCuarto", 1, G::kPorcentaje, "25", {}, G::kImporte, "200.00"},
        CasoRegla{"PorcentajeEscritoFormateado", 1, G::kPorcentaje, "25", {}, G::kPorcentaje, "25.00"},
        CasoRegla{"PorcentajeSobreCien", 1, G::kPorcentaje, "100.01", mensajes::kPorcentajeFueraDeRango,
                  G::kImporte, ""},
        CasoRegla{"PorcentajeNegativo", 1, G::kPorcentaje, "-0.01", mensajes::kPorcentajeFueraDeRango,
                  G::kImporte, ""},
        CasoRegla{"PorcentajeNoNumerico", 1, G::kPorcentaje, "abc", mensajes::kIngreseValorNumerico,
                  G::kImporte, ""},
        CasoRegla{"PorcentajeVacioConCodigo", 1, G::kPorcentaje, "", mensajes::kIngresePorcentaje,
                  G::kImporte, ""},
        CasoRegla{"PorcentajeVacioSinCodigo", 2, G::kPorcentaje, "", {}, G::kImporte, ""},
        CasoRegla{"ImporteTotal", 1, G::kImporte, "800", {}, G::kPorcentaje, "100.00"},
        CasoRegla{"ImporteParcial", 1, G::kImporte, "200", {}, G::kPorcentaje, "25.00"},
        CasoRegla{"ImporteMayorAlTotal", 1, G::kImporte, "801", mensajes::kImporteMayorAlTotal,
                  G::kPorcentaje, ""},
        CasoRegla{"ImporteNegativo", 1, G::kImporte, "-5", mensajes::kIngreseValorPositivo, G::kPorcentaje,
                  ""},
        CasoRegla{"ImporteNoNumerico", 1, G::kImporte, "1,2,3x", mensajes::kIngreseValorNumerico,
                  G::kPorcentaje, ""},
        CasoRegla{"ImporteVacioConCodigo", 1, G::kImporte, "", mensajes::kIngreseImporte, G::kPorcentaje, ""},
        CasoRegla{"ImporteVacioSinCodigo", 2, G::kImporte, "", {}, G::kPorcentaje, ""},
        CasoRegla{"CodigoValido", 2, G::kCCosto, "pro", {}, G::kDescripcion, "Producción"},
        CasoRegla{"CodigoInexistente", 2, G::kCCosto, "XYZ", mensajes::kCentroInexistente, G::kDescripcion,
                  ""},
        CasoRegla{"CodigoTitulo", 2, G::kCCosto, "TIT", mensajes::kCentroEsTitulo, G::kDescripcion,
                  "Gastos generales"},
        CasoRegla{"CodigoRepetido", 5, G::kCCosto, "ven", mensajes::centroRepetido(QStringLiteral("3")),
                  G::kCCosto, ""},
        CasoRegla{"CodigoVacioConImporte", 4, G::kCCosto, "", mensajes::kIngreseCentro, G::kCCosto, ""},
        CasoRegla{"CodigoVacioSinImporte", 2, G::kCCosto, "", {}, G::kCCosto, ""}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(EdicionCCosto, EnterAvanzaSaltandoLaDescripcionYAgregaFilaAlFinal) {
    linea("800");
    fila(QString());
    escribir(1, G::kCCosto, QStringLiteral("ADM"));
    EXPECT_EQ(celda(1, G::kCCosto), QStringLiteral("ADM"));
    EXPECT_EQ(std::make_pair(m.Row, m.Col), std::make_pair(1, int(G::kPorcentaje)));
    escribir(1, G::kPorcentaje, QStringLiteral("25"));
    EXPECT_EQ(m.Col, int(G::kImporte));
    // Agrees with the 25 percent already typed, so recalculating the percentage leaves 25.00.
    escribir(1, G::kImporte, QStringLiteral("200"));
    // Enter through the last cell appends a numbered empty row and goes to its code.
    ASSERT_EQ(m.FgCCosto.Rows(), 3);
    EXPECT_EQ(celda(2, G::kLinea), QStringLiteral("2"));
    EXPECT_EQ(std::make_pair(m.Row, m.Col), std::make_pair(2, int(G::kCCosto)));
    EXPECT_FALSE(m.txtEdit2.visible);
    EXPECT_EQ(filas(m).first(), QStringLiteral("1|ADM|Administración|25.00|200.00"));
}

TEST_F(EdicionCCosto, UnaLetraEnLineaODescripcionSoloMueveLaColumna) {
    linea("800");
    fila(QStringLiteral("ADM"));
    for (int columna : {int(G::kLinea), int(G::kDescripcion)}) {
        // Both columns are outside the editor's reach: the typed letter is dropped and the column
        // advances by one.
        m.GrillaEntraCelda(1, columna);
        m.MsflexGridEdt('x');
        EXPECT_EQ(m.Col, columna + 1);
        EXPECT_FALSE(m.txtEdit2.visible);
    }
    m.GrillaEntraCelda(1, G::kCCosto);
    // A letter opens the editor with itself as the first character, unlike the space used by
    // escribir.
    m.MsflexGridEdt('v');
    EXPECT_TRUE(m.txtEdit2.visible);
    EXPECT_EQ(m.txtEdit2.texto, QStringLiteral("v"));
}

TEST_F(EdicionCCosto, UnSoloSeparadorDecimalEnLaCelda) {
    linea("800");
    fila(QStringLiteral("ADM"));
    m.GrillaEntraCelda(1, G::kPorcentaje);
    m.MsflexGridEdt('1');
    // EditorTecla returns the character to be typed, or a null QChar to swallow it. The comma
    // becomes a point; the next one is swallowed because the text, set by hand to "1.", already
    // has its separator.
    EXPECT_EQ(m.EditorTecla(QLatin1Char(',')), QLatin1Char('.'));
    m.EditorTexto(QStringLiteral("1."));
    EXPECT_EQ(m.EditorTecla(QLatin1Char(',')), QChar());
    EXPECT_EQ(m.EditorTecla(QLatin1Char('\r')), QChar());  // Enter is never typed
    EXPECT_EQ(m.EditorTecla(QLatin1Char('5')), QLatin1Char('5'));
}

TEST_F(EdicionCCosto, ElEditorDelCodigoTomaCuatroCaracteres) {
    linea("800");
    fila(QString());
    m.GrillaEntraCelda(1, G::kCCosto);
    m.MsflexGridEdt(32);
    m.EditorRecibeFoco();
    m.EditorTexto(QStringLiteral("ADMIN"));
    EXPECT_EQ(m.txtEdit2.texto, QStringLiteral("ADMI"));
    // The tag names what the editor is editing; the lookup chooses its list by it.
    EXPECT_EQ(m.txtEdit2.Tag, QStringLiteral("CCOSTO"));
}

// ---- Grid keys ----

TEST_F(EdicionCCosto, SuprimirBorraLaPrimeraFilaYQuitaLasDemasSinRenumerar) {
    linea("800");
    fila(QStringLiteral("ADM"), QStringLiteral("25"), QStringLiteral("200"));
    fila(QStringLiteral("VEN"), QStringLiteral("25"), QStringLiteral("200"));
    fila(QStringLiteral("PRO"), QStringLiteral("50"), QStringLiteral("400"));

    // The first row is blanked in place, line number included, so the count stays at 4 with the
    // header.
    m.GrillaEntraCelda(1, G::kCCosto);
    m.MsflexKey(Qt::Key_Delete);
    ASSERT_EQ(m.FgCCosto.Rows(), 4);
    EXPECT_EQ(filas(m)[0], QStringLiteral("||||"));

    // Any later row is taken out, and PRO keeps its number 3 although it moves up to grid row 2.
    // Its "50" has no decimals because it was never typed through the editor.
    m.GrillaEntraCelda(2, G::kCCosto);
    m.MsflexKey(Qt::Key_Delete);
    EXPECT_EQ(filas(m), (QStringList{QStringLiteral("||||"), QStringLiteral("3|PRO||50|400")}));

    // The new number follows the position and not the numbers in use: the row lands at grid row 3
    // and is numbered 3, as PRO still is.
    m.MsflexKey(Qt::Key_Insert);
    EXPECT_EQ(celda(3, G::kLinea), QStringLiteral("3"));
    m.MsflexKey(Qt::Key_End);
    EXPECT_EQ(tabulado, 1);
}

TEST_F(EdicionCCosto, InsertarAgregaLaFilaConSuNumero) {
    linea("800");
    for (const char* cc : {"ADM", "VEN", "PRO"}) fila(QLatin1String(cc));
    m.MsflexKey(Qt::Key_Insert);
    ASSERT_EQ(m.FgCCosto.Rows(), 5);
    EXPECT_EQ(filas(m).last(), QStringLiteral("4||||"));
}

// ---- Balance labels ----

struct CasoSaldo {
    const char* nombre;
    const char* linea;
    const char* primero;
    const char* segundo;
    const char* resto;
    const char* restoPorc;
    const char* saldo;
    ColorSaldo color;
};

class Saldo : public EdicionCCosto, public ::testing::WithParamInterface<CasoSaldo> {};

// Each amount is added and the running total is then rounded to a whole unit. For 100.60 with
// 50.30 twice: 50.30 gives 50, 100.30 gives 100, the share is 100 / 100.60 = 99.40 percent and the
// balance 0.60. It is green because 100 equals the truncated line.
TEST_P(Saldo, ElRestoVaEnUnidadesEnterasYElColorLoComparaConLaLineaTruncada) {
    const auto& c = GetParam();
    linea(c.linea);
    fila(QStringLiteral("ADM"), QStringLiteral("50"), QLatin1String(c.primero));
    fila(QStringLiteral("VEN"));
    escribir(2, G::kImporte, QLatin1String(c.segundo));  // the amount just accepted counts
    EXPECT_EQ(m.lblRestoImporte, QLatin1String(c.resto));
    EXPECT_EQ(m.lblRestoPorc, QLatin1String(c.restoPorc));
    EXPECT_EQ(m.lblSaldoImporte, QLatin1String(c.saldo));
    EXPECT_EQ(m.colorSaldo, c.color);
}

INSTANTIATE_TEST_SUITE_P(Casos, Saldo,
                         ::testing::Values(CasoSaldo{"CincuentaTreinta", "100.60", "50.30", "50.30", "100.00",
                                                     "99.40", "0.60", ColorSaldo::Verde},
                                           CasoSaldo{"RedondeoTrasCadaSuma", "99.50", "49.75", "49.75",
                                                     "100.00", "100.50", "-0.50", ColorSaldo::Rojo},
                                           CasoSaldo{"Exacto", "1000", "600", "400", "1000.00", "100.00",
                                                     "0.00", ColorSaldo::Verde}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(EdicionCCosto, UnaLineaEnCeroNoDivide) {
    linea("0");
    fila(QStringLiteral("ADM"));
    // An amount of 0 does not exceed a line of 0, so it passes the rule and reaches the percentage
    // calculation, where the zero line must yield 0.00.
    escribir(1, G::kImporte, QStringLiteral("0"));
    EXPECT_TRUE(mensajes().isEmpty());
    EXPECT_EQ(celda(1, G::kPorcentaje), QStringLiteral("0.00"));
    EXPECT_EQ(m.lblRestoPorc, QStringLiteral("0.00"));
    EXPECT_EQ(m.lblSaldoPorc, QStringLiteral("0.00"));
}

// ---- Lookup ----

TEST_F(EdicionCCosto, F5EnElCodigoEligeDeTodosLosCentrosYValida) {
    linea("800");
    fila(QString());
    m.GrillaEntraCelda(1, G::kCCosto);
    // The spaces around the code check that the chosen value is trimmed before it is validated and
    // stored.
    dialogos().responderLista(EleccionLista{QStringLiteral(" PRO "), {}});
    m.TeclaVentana(Qt::Key_F5);
    const auto pedidos = dialogos().registros();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].texto, QStringLiteral("SELECT Codigo, DESCRIPCION FROM Ta_Ccosto ORDER BY Codigo"));
    EXPECT_EQ(filas(m)[0], QStringLiteral("1|PRO|Producción||"));
    // The choice is validated like a typed code, so the description is filled in and the cell
    // advances. That leaves the next F5 on the percentage column.
    EXPECT_EQ(m.Col, int(G::kPorcentaje));

    // No lookup for a percentage cell, and none chosen changes nothing.
    m.TeclaVentana(Qt::Key_F5);
    m.GrillaEntraCelda(1, G::kCCosto);
    m.TeclaVentana(Qt::Key_F5);  // cancelled: the scripted list answers nothing
    // The first F5 and the cancelled one; the F5 on the percentage asked for no list.
    EXPECT_EQ(dialogos().registros().size(), 2);
    EXPECT_EQ(celda(1, G::kCCosto), QStringLiteral("PRO"));
}

TEST_F(EdicionCCosto, OtraTablaSeBuscaPorSuDescriptorYFechaNoBusca) {
    linea("800");
    fila(QString());
    m.GrillaEntraCelda(1, G::kCCosto);
    // Set by hand to reach the other branches of the lookup, which go by the tag and not by the
    // current column.
    m.txtEdit2.Tag = QStringLiteral("FECHA");
    m.CmdConsultar_Click();
    EXPECT_TRUE(dialogos().registros().isEmpty());

    m.txtEdit2.Tag = QStringLiteral("TA_CCOSTO");
    dialogos().responderLista(EleccionLista{QStringLiteral("VEN"), {}});
    m.CmdConsultar_Click();
    ASSERT_EQ(dialogos().registros().size(), 1);
    EXPECT_TRUE(dialogos().registros()[0].texto.startsWith(
        QStringLiteral("select DESCRIPCION,CODIGO from TA_CCOSTO")))
        << dialogos().registros()[0].texto.toStdString();
    // Whichever list supplied it, the chosen code lands in the current cell and is validated
    // there.
    EXPECT_EQ(filas(m)[0], QStringLiteral("1|VEN|Ventas||"));
}

// ---- The dialog's statements ----

TEST_F(EdicionCCosto, LasFilasConPorcentajeYCodigoSonSentenciasDesdeLaUltima) {
    // Only ADM and PRO can become statements: VEN has a zero percentage and the third row has no
    // code.
    linea("800");
    fila(QStringLiteral("ADM"), QStringLiteral("75"), QStringLiteral("600"));
    fila(QStringLiteral("VEN"), QStringLiteral("0"), QStringLiteral("0"));
    fila(QString(), QStringLiteral("10"), QStringLiteral("80"));
    fila(QStringLiteral("PRO"), QStringLiteral("25"), QStringLiteral("200"));
    // The counter is shared with other tests, so it starts from a known value here and is put back
    // after the check.
    ContadorSecuenciaCC = 0;
    const QString guion = m.SCriptCCosto(QStringLiteral("2024"), QStringLiteral("@@@@9999"),
                                         QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("1"),
                                         QStringLiteral("15/03/2024"), QStringLiteral("@@@@8888"));
    EXPECT_EQ(ContadorSecuenciaCC, 2);
    ContadorSecuenciaCC = 0;
    const QStringList sentencias = guion.split(QStringLiteral("\r\n"));
    // Every statement ends in a line break, so splitting two of them leaves an empty third piece.
    ASSERT_EQ(sentencias.size(), 3);
    // The grid is walked from the bottom, so PRO comes before ADM. Account texts are quoted, while
    // the @@@@ marker passes through unquoted.
    EXPECT_TRUE(sentencias[0].endsWith(QStringLiteral("'52130',@@@@8888,'PRO',$25,$200)")));
    EXPECT_TRUE(sentencias[1].endsWith(QStringLiteral("'52130',@@@@8888,'ADM',$75,$600)")));
    EXPECT_TRUE(sentencias[2].isEmpty());
}

TEST_F(EdicionCCosto, UnImporteQueNoEsNumeroNoSeEscribe) {
    linea("800");
    // Only a row put straight into the grid can hold this text, since the editor refuses
    // non-numeric amounts.
    fila(QStringLiteral("ADM"), QStringLiteral("100"), QStringLiteral("ochocientos"));
    try {
        m.SCriptCCosto(QStringLiteral("2024"), QStringLiteral("1"), QStringLiteral("D"), QStringLiteral("A"),
                       QStringLiteral("1"), QStringLiteral("15/03/2024"), QStringLiteral("1"));
        ADD_FAILURE() << "se escribió un importe que no es número";
    } catch (const ErrorTrelvada& e) {
        EXPECT_EQ(e.info().numero, 13);
    }
    // Put back whether or not the call had advanced it before throwing.
    ContadorSecuenciaCC = 0;
}

}  // namespace
}  // namespace trelvada::ccostos::prueba
