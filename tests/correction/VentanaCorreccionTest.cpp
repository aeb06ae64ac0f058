// The correction window's start, modes, query boxes, lookups and closing.
#include <QDir>

#include "DatosCorreccion.h"
#include "core/Configuracion.h"
#include "correction/Mensajes.h"
#include "platform/Carpetas.h"
#include "tools/ConsultasKxd.h"

namespace trelvada::prueba {
namespace {

using correccion::campo::kCuentaDesde;
using correccion::campo::kCuentaHasta;
using correccion::campo::kFechaDesde;
using correccion::campo::kFechaHasta;
using correccion::campo::kLetra;
using correccion::campo::kNumero;
using correccion::campo::kSucursal;
using correccion::campo::kTC;
using correccion::campo::kUsuario;

// Exercises the correction window's model without showing a window: how it loads, how its boxes
// check and complete what is typed, which lists it opens and how it closes. A test builds the
// model with solo() or interno(), sends it the events a person would cause, and reads boxes,
// focus, grid rows and recorded dialogs. What loading depends on, such as the session's preset or
// a setting, is put in place before the model is built, and answers to a list before the event
// that opens it. The last group checks a static text helper that needs no window.
class Ventana : public BaseCorreccion {};

struct CasoPreset {
    const char* nombre;
    const char* parametro;
    const char *tc, *sucursal, *numero, *letra;
    const char* resto;  // ParametroAdicional afterwards
    qint64 filas;       // grid rows after the query (title row included)
};

class Preset : public BaseCorreccion, public ::testing::WithParamInterface<CasoPreset> {};

// The preset makes the window fill its boxes and run the query while it loads. The marker is then
// gone from the session and only the voucher's identifier is left, which is why the second window
// opens as an ordinary one.
TEST_P(Preset, ElParametroAdicionalCargaElComprobante) {
    const auto& c = GetParam();
    // Set before solo(), since the preset is taken during the load.
    e.sesion().ParametroAdicional = QString::fromLatin1(c.parametro);
    auto m = solo();
    EXPECT_FALSE(m->maximizada);
    EXPECT_TRUE(m->grillaPrimeraTab);
    EXPECT_EQ(m->TxtFields.texto(kTC), QString::fromLatin1(c.tc));
    EXPECT_EQ(m->TxtFields.texto(kSucursal), QString::fromLatin1(c.sucursal));
    EXPECT_EQ(m->TxtFields.texto(kNumero), QString::fromLatin1(c.numero));
    EXPECT_EQ(m->TxtFields.texto(kLetra), QString::fromLatin1(c.letra));
    EXPECT_EQ(e.sesion().ParametroAdicional, QString::fromLatin1(c.resto));
    EXPECT_EQ(m->MSFlexGrid1.Rows(), c.filas);
    // A later load of the window finds no preset.
    auto otra = solo();
    EXPECT_TRUE(otra->maximizada);
}

// The marker is recognised in any mix of case. What comes before the bar is the type; the rest is
// cut by position, so 000100000123A gives 0001, 00000123 and A. Without a bar the type stays empty
// and the voucher is still found. The short 00010 gives branch 0001, number 0 and no letter, finds
// nothing and leaves the two rows of an empty grid.
INSTANTIATE_TEST_SUITE_P(Casos, Preset,
                         ::testing::Values(CasoPreset{"completo", "@desdecomandaFCC|000100000123A", "FCC",
                                                      "0001", "00000123", "A", "000100000123A", 4},
                                           CasoPreset{"sinBarra", "@DESDECOMANDA000100000123A", "", "0001",
                                                      "00000123", "A", "000100000123A", 4},
                                           CasoPreset{"corto", "@DesdeComandaFCC|00010", "FCC", "0001", "0",
                                                      "", "00010", 2}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A parameter without the marker is not a preset: it stays in the session untouched, for whoever
// it belongs to, and no query runs.
TEST_F(Ventana, SinPresetNoConsultaYQuedaMaximizada) {
    e.sesion().ParametroAdicional = QStringLiteral("CTA");
    auto m = solo();
    EXPECT_TRUE(m->maximizada);
    EXPECT_EQ(m->MSFlexGrid1.Rows(), 2);
    EXPECT_EQ(e.sesion().ParametroAdicional, QStringLiteral("CTA"));
    EXPECT_TRUE(m->UtilVox1.grabarenabled());
    EXPECT_TRUE(m->UtilVox1.reporteenabled());
    EXPECT_FALSE(m->UtilVox1.nuevoenabled());
    EXPECT_FALSE(m->UtilVox1.planillaenabled());
}

struct CasoCaja {
    const char* nombre;
    int caja;
    const char* texto;
    const char* resultado;
};

class CajasNumericas : public BaseCorreccion, public ::testing::WithParamInterface<CasoCaja> {};

// Enter validates the box and then moves on, so both the padded text and the new focus are
// checked. The next box is asked of TxtFields itself, which keeps the test independent of the box
// order.
TEST_P(CajasNumericas, EnterRellenaConCerosYPasaALaSiguiente) {
    const auto& c = GetParam();
    auto m = solo();
    m->TxtFields.fijarTexto(c.caja, QString::fromLatin1(c.texto));
    int enter = Qt::Key_Return;
    m->TxtFields_KeyDown(c.caja, enter);
    EXPECT_FALSE(m->HuboError);
    EXPECT_EQ(m->TxtFields.texto(c.caja), QString::fromLatin1(c.resultado));
    EXPECT_EQ(m->foco, correccion::Foco::Caja);
    EXPECT_EQ(m->cajaFoco, m->TxtFields.PasarSiguienteCampo(c.caja));
}

// A branch is padded to four digits and a number to eight. An empty box stays empty, so it does
// not turn into a filter on 0000, and text that is not a number is left as typed without an error.
INSTANTIATE_TEST_SUITE_P(Casos, CajasNumericas,
                         ::testing::Values(CasoCaja{"sucursal", kSucursal, "1", "0001"},
                                           CasoCaja{"numero", kNumero, "123", "00000123"},
                                           CasoCaja{"sucursalVacia", kSucursal, "", ""},
                                           CasoCaja{"noNumero", kSucursal, "AB", "AB"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The optional code BCO is replaced by its account, 1130, and copied to the empty upper bound.
TEST_F(Ventana, CuentaDesdeTomaElCodigoYCompletaHasta) {
    auto m = solo();
    m->TxtFields.fijarTexto(kCuentaDesde, QStringLiteral("BCO"));
    m->CampoValida(kCuentaDesde);
    EXPECT_EQ(m->TxtFields.texto(kCuentaDesde), QStringLiteral("1130"));
    EXPECT_EQ(m->TxtFields.texto(kCuentaHasta), QStringLiteral("1130"));

    m->TxtFields.fijarTexto(kCuentaDesde, QStringLiteral("1110"));
    m->CampoValida(kCuentaDesde);
    EXPECT_EQ(m->TxtFields.texto(kCuentaHasta), QStringLiteral("1130"));  // a filled upper bound stays

    m->TxtFields.fijarTexto(kCuentaHasta, QStringLiteral("9999"));
    int enter = Qt::Key_Return;
    // Sent as a key press, not as a direct validation, because the focus matters here: an unknown
    // account keeps the person in the same box with the text still there to correct.
    m->TxtFields_KeyDown(kCuentaHasta, enter);
    EXPECT_TRUE(m->HuboError);
    EXPECT_EQ(m->cajaFoco, kCuentaHasta);
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes().first().texto, correccion::mensajes::kCuentaInexistente);
    EXPECT_EQ(e.dialogos.mensajes().first().titulo, correccion::mensajes::kTituloAvisoOperador);
    EXPECT_EQ(m->TxtFields.texto(kCuentaHasta), QStringLiteral("9999"));
}

// The copy happens without looking at the date, so even 99/99/2024 is carried over. Once the upper
// date has text, a later from date does not replace it.
TEST_F(Ventana, FechaDesdeSeCopiaSoloAUnaFechaHastaVacia) {
    auto m = solo();
    m->TxtFields.fijarTexto(kFechaDesde, QStringLiteral("99/99/2024"));
    m->CampoValida(kFechaDesde);
    EXPECT_FALSE(m->HuboError);  // the date itself is checked when the query runs
    EXPECT_EQ(m->TxtFields.texto(kFechaHasta), QStringLiteral("99/99/2024"));
    m->TxtFields.fijarTexto(kFechaDesde, QStringLiteral("01/03/2024"));
    m->CampoValida(kFechaDesde);
    EXPECT_EQ(m->TxtFields.texto(kFechaHasta), QStringLiteral("99/99/2024"));
}

// 31/02/2024 has the right shape but is no calendar day. It is stopped when the query is asked
// for, and the grid keeps its two empty rows.
TEST_F(Ventana, UnaFechaQueNoEsFechaNuncaLlegaALaConsulta) {
    auto m = solo();
    m->TxtFields.fijarTexto(kFechaDesde, QStringLiteral("31/02/2024"));
    m->CmdEjecutar_Click();
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes().first().texto,
              correccion::mensajes::fechaNoValida(QStringLiteral("31/02/2024")));
    EXPECT_EQ(m->MSFlexGrid1.Rows(), 2);
}

// Taking the focus enables the lookup button, and a right click opens the list. The chosen name is
// trimmed and the box then behaves as if Enter had been pressed, which moves the focus on.
TEST_F(Ventana, LaConsultaDeUsuarioEligeYSimulaEnter) {
    auto m = solo();
    m->TxtFields_GotFocus(kUsuario);
    EXPECT_TRUE(m->UtilVox1.consultaenabled());
    e.dialogos.responderLista(EleccionLista{QStringLiteral(" ana "), {}});
    m->TxtFields_MouseDown(kUsuario, Qt::RightButton);
    ASSERT_EQ(e.dialogos.registros().size(), 1);
    EXPECT_EQ(e.dialogos.registros().first().texto, QStringLiteral("SELECT NOMBRE FROM TA_USUARIOS"));
    EXPECT_EQ(m->TxtFields.texto(kUsuario), QStringLiteral("ana"));
    EXPECT_EQ(m->cajaFoco, m->TxtFields.PasarSiguienteCampo(kUsuario));
}

// These boxes have no list. The command is sent although its button is disabled, to show that the
// model itself ignores it.
TEST_F(Ventana, SinTagNoHayConsulta) {
    auto m = solo();
    for (int caja : {kSucursal, kNumero, kLetra}) {
        m->TxtFields_GotFocus(caja);
        EXPECT_FALSE(m->UtilVox1.consultaenabled());
        m->ClickBoton(QStringLiteral("CONSULTAR"));
    }
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
}

struct CasoConsultaCuentas {
    const char* nombre;
    const char* usaConsultaLike;  // nullptr: no entry
    bool interno;
    const char* sentencia;
};

class ConsultaCuentas : public BaseCorreccion, public ::testing::WithParamInterface<CasoConsultaCuentas> {};

// The setting and the definitions file are written before the model is built. The mode chooses the
// accounts offered, the setting the form of the statement.
TEST_P(ConsultaCuentas, ElFiltroDependeDelModoYLaBusquedaDelAjuste) {
    const auto& c = GetParam();
    // A null leaves the setting unwritten, which is a different case from storing NO.
    if (c.usaConsultaLike)
        core::GrabaDfg(e.sesion(), QStringLiteral("UsaConsultaLike"), QString::fromLatin1(c.usaConsultaLike));
    QDir().mkpath(Carpetas::delPrograma());
    herramientas::CrearDefinicionesConsulta(herramientas::ArchivoConsultas());
    auto m = c.interno ? interno() : solo();
    // Discards whatever loading the window recorded, so the single list counted below is the one
    // the right click opened.
    e.dialogos.limpiar();
    e.dialogos.responderLista(EleccionLista{QStringLiteral("1130 "), {}});
    m->TxtFields_MouseDown(kCuentaDesde, Qt::RightButton);
    ASSERT_EQ(e.dialogos.registros().size(), 1);
    EXPECT_EQ(e.dialogos.registros().first().texto, QString::fromLatin1(c.sentencia));
    EXPECT_EQ(m->TxtFields.texto(kCuentaDesde), QStringLiteral("1130"));
    // The chosen account goes through the same validation as a typed one, so it also fills the
    // empty upper bound.
    EXPECT_EQ(m->TxtFields.texto(kCuentaHasta), QStringLiteral("1130"));
}

// No entry and NO both give the plain list, while "si" in lower case already selects the search,
// which puts the description first and stops at 1000 rows. The internal mode asks for accounts
// with a MEDIODEPAGO other than CH; the other mode also accepts those without one but leaves out
// the views CL and PR. The text is compared exactly, double blanks included.
INSTANTIATE_TEST_SUITE_P(
    Casos, ConsultaCuentas,
    ::testing::Values(
        CasoConsultaCuentas{
            "listaSolo", nullptr, false,
            "SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS WHERE (TIPOVISTA IS NULL OR (TIPOVISTA<>'CL' "
            "AND TIPOVISTA<>'PR'))  AND (MEDIODEPAGO IS NULL OR MEDIODEPAGO<>'CH') and TITULO = 0"},
        CasoConsultaCuentas{"listaInterno", "NO", true,
                            "SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS WHERE ( NOT MEDIODEPAGO IS NULL AND "
                            "MEDIODEPAGO<>'CH') and TITULO = 0"},
        CasoConsultaCuentas{
            "busquedaLike", "si", true,
            "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS with(nolock) WHERE ( NOT MEDIODEPAGO "
            "IS NULL AND MEDIODEPAGO<>'CH') and TITULO = 0"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The account search of a cell whose list the database refuses: the list says so, and that is all.
// The cell keeps its account, and no second box asks for one.
TEST_F(Ventana, UnaBusquedaRechazadaDejaLaCeldaComoEstaba) {
    core::GrabaDfg(e.sesion(), QStringLiteral("UsaConsultaLike"), QStringLiteral("SI"));
    QDir().mkpath(Carpetas::delPrograma());
    herramientas::CrearDefinicionesConsulta(herramientas::ArchivoConsultas());
    auto m = interno();
    // Entering the cell makes the editor the active field, so the lookup command below serves the
    // cell and not a query box.
    m->MSFlexGrid1_EnterCell(2, correccion::col::kCuenta);
    ASSERT_EQ(m->CampoActivo, correccion::kCampoEditor);
    e.dialogos.limpiar();
    e.dialogos.rechazarLista();
    m->ClickBoton(QStringLiteral("CONSULTAR"));
    EXPECT_EQ(e.dialogos.textos(),
              QStringList{trelvada::mensajes::listaRechazada(trelvada::mensajes::kConsultaRechazada)});
    EXPECT_FALSE(m->HuboError);
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, correccion::col::kCuenta), QStringLiteral("1110"));
    // The line in the table is checked as well as the grid, since a refused search must not write.
    EXPECT_EQ(columna(QStringLiteral("CUENTA"), 1).toString(), QStringLiteral("1110"));
}

// The first three commands do nothing in this window, so the four rows stay. The last is sent in
// lower case and is still recognised; it empties the grid to two rows and leaves the type box at
// FCC.
TEST_F(Ventana, CancelarVaciaLaGrillaYConservaLasCajas) {
    auto m = interno();
    ASSERT_EQ(m->MSFlexGrid1.Rows(), 4);
    for (const char* nada : {"NUEVO", "BORRAR", "PLANILLA"}) m->ClickBoton(QString::fromLatin1(nada));
    EXPECT_EQ(m->MSFlexGrid1.Rows(), 4);
    m->ClickBoton(QStringLiteral("cancelar"));
    EXPECT_EQ(m->MSFlexGrid1.Rows(), 2);
    EXPECT_EQ(m->TxtFields.texto(kTC), QStringLiteral("FCC"));
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
}

// Opened from inside the program, the window disables both frames and only signals that it closes.
// On its own, closing it ends the program with code 0.
TEST_F(Ventana, CerrarTerminaElProgramaSoloEnModoPropio) {
    auto m = interno();
    EXPECT_FALSE(m->Frame1Habilitado);
    EXPECT_FALSE(m->FrmReemplazoHabilitado);
    int cierres = 0;
    QObject::connect(m.get(), &correccion::ModeloFrmModificaAsientos::cerrar, [&] { ++cierres; });
    m->ClickBoton(QStringLiteral("CERRAR"));
    EXPECT_EQ(cierres, 1);
    EXPECT_TRUE(e.salidas.isEmpty());

    auto s = solo();
    EXPECT_TRUE(s->Frame1Habilitado);
    s->ClickBoton(QStringLiteral("CERRAR"));
    EXPECT_EQ(e.salidas, QList<int>{0});
}

struct CasoResto {
    const char* nombre;
    const char* campo;
    const char* resultado;
    const char* campoDespues;
};

class EliminaResto : public ::testing::TestWithParam<CasoResto> {};

// The argument is changed too: it comes back trimmed but with its alias, while the return value is
// the part before the alias. The call therefore has to come before the second check.
TEST_P(EliminaResto, DejaLaColumnaSinSuAlias) {
    const auto& c = GetParam();
    QString campo = QString::fromLatin1(c.campo);
    EXPECT_EQ(correccion::ModeloFrmModificaAsientos::EliminaResto(campo), QString::fromLatin1(c.resultado));
    EXPECT_EQ(campo, QString::fromLatin1(c.campoDespues));
}

// The cut falls right at AS, in upper or lower case, so the blank before it stays: "LIVA_TIPO "
// with an alias, but "DETALLE" without one. Text made only of blanks gives an empty result.
INSTANTIATE_TEST_SUITE_P(Casos, EliminaResto,
                         ::testing::Values(CasoResto{"conAlias", "  LIVA_TIPO AS LIBRO ", "LIVA_TIPO ",
                                                     "LIVA_TIPO AS LIBRO"},
                                           CasoResto{"tabla", "MV_ASIENTOS.CUENTA as CUENTA",
                                                     "MV_ASIENTOS.CUENTA ", "MV_ASIENTOS.CUENTA as CUENTA"},
                                           CasoResto{"sinAlias", " DETALLE ", "DETALLE", "DETALLE"},
                                           CasoResto{"vacio", "   ", "", ""}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace trelvada::prueba
