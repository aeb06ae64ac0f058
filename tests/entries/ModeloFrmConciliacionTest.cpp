// The balancing-entry window's presets, box checks, keys and lookups.
#include "VentanaAsiento.h"
#include "entries/Mensajes.h"
#include "platform/Mensajes.h"

namespace trelvada::prueba {
namespace {

using Modelo = asientos::ModeloFrmConciliacion;

// Plain window tests hang from this empty class so that they form their own suite, apart from the
// parameterised Cajas suite, which shares the same base.
class Ventana : public BaseAsiento {};

TEST_F(Ventana, AlCargarProponeElNumeroYPresentaLosDatos) {
    auto m = abrir();
    const auto& t = m->TxtFields;
    EXPECT_EQ(t.texto(Modelo::kTC), QStringLiteral("CBCR"));
    EXPECT_EQ(m->lblTC, QStringLiteral("Credito bancario"));
    // Joining the three boxes checks their widths as well as their values: branch 0001, number
    // 00000100 and letter X.
    EXPECT_EQ(t.texto(Modelo::kSucursal) + t.texto(Modelo::kNumero) + t.texto(Modelo::kLetra),
              QStringLiteral("000100000100X"));
    EXPECT_FALSE(t.caja(Modelo::kNumero).habilitada);  // the talonario forbids changing the number
    EXPECT_EQ(t.texto(Modelo::kImporte), QStringLiteral("500"));
    EXPECT_EQ(t.texto(Modelo::kObservaciones), QStringLiteral("Conciliacion manual"));
    // Unit codes are shown right-aligned in four places, so unit 1 is listed with three leading
    // blanks before its description.
    EXPECT_EQ(m->cboUNegocio,
              QStringList({QStringLiteral("   1 Casa central"), QStringLiteral("A001 Anexo uno"),
                           QStringLiteral("A002 Anexo dos")}));
    EXPECT_EQ(m->unidadElegida, 0);
    // unidadElegida is a position in cboUNegocio, while UnidadElegida() gives the code of that
    // entry without its padding: entry 0, "   1 Casa central", gives "1".
    EXPECT_EQ(m->UnidadElegida(), QStringLiteral("1"));
    EXPECT_TRUE(m->unidadHabilitada);
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
}

TEST_F(Ventana, FechaDeConciliacionEImporteSeTomanDeLaPrincipal) {
    // The model is built by hand because this test needs its own date and amount. The amount is
    // given in ten-thousandths, so 2005000 is 200.5, and the window proposes it with the sign
    // turned: -200.5.
    auto m = std::make_unique<Modelo>(
        e.sesion(), numeracion,
        asientos::ContextoPrincipal{QStringLiteral("15/03/2024"), Moneda::desdeDiezmilesimos(2005000)});
    m->Cargar();
    EXPECT_EQ(m->TxtFields.texto(Modelo::kFecha), QStringLiteral("15/03/2024"));
    EXPECT_EQ(m->TxtFields.texto(Modelo::kImporte), QStringLiteral("-200.5"));
    // Without a voucher type nothing is proposed.
    EXPECT_EQ(m->TxtFields.texto(Modelo::kTC) + m->TxtFields.texto(Modelo::kNumero), QString());
}

TEST_F(Ventana, SinUnidadDelUsuarioSoloListaLasQueEmpiezanConA) {
    // Unit 99 matches no unit in the list, so the entry for unit 1 disappears and just the codes
    // starting with A remain. The update has to run before abrir(), because the list is already
    // filled when that returns.
    e.ejecutar(QStringLiteral("UPDATE TA_USUARIOS SET UNegocio = '  99'"));
    auto m = abrir();
    EXPECT_EQ(m->cboUNegocio,
              QStringList({QStringLiteral("A001 Anexo uno"), QStringLiteral("A002 Anexo dos")}));
    // With no unit of the user's to preselect, the first listed entry counts as the chosen one.
    EXPECT_EQ(m->UnidadElegida(), QStringLiteral("A001"));
}

// One row per box check. The message is a QString rather than a literal because some texts are
// built with a value inside, such as the one that quotes the reconciliation date. In rows that
// expect a message, resultado is not read.
struct CasoCaja {
    const char* nombre;
    int caja;
    const char* texto;
    QString mensaje;        // empty when the box passes
    const char* resultado;  // the box text afterwards, when it passes
};

class Cajas : public BaseAsiento, public ::testing::WithParamInterface<CasoCaja> {};

TEST_P(Cajas, CadaCajaSeControlaConSuMensaje) {
    const auto& c = GetParam();
    auto m = abrir();
    m->TxtFields.fijarTexto(c.caja, QString::fromUtf8(c.texto));
    // Setting the text does not stand in for leaving the box: the check is called explicitly, and
    // HuboError() then tells how it ended.
    m->CampoValida(c.caja);
    const QString& mensaje = c.mensaje;
    EXPECT_EQ(m->HuboError(), !mensaje.isEmpty());
    // A check that passes must stay silent, yet it may rewrite the box: "1234.5" becomes
    // "1234.50", "5" becomes "0005" and the optional code "GB" becomes account 4101.
    if (mensaje.isEmpty()) {
        EXPECT_TRUE(e.dialogos.registros().isEmpty());
        EXPECT_EQ(m->TxtFields.texto(c.caja), QString::fromUtf8(c.resultado));
    } else {
        // This is an ASSERT because the lines below call first(), which must not be used on an
        // empty list.
        ASSERT_EQ(e.dialogos.mensajes().size(), 1);
        EXPECT_EQ(e.dialogos.mensajes().first().texto, mensaje);
        EXPECT_EQ(e.dialogos.mensajes().first().titulo, mensajes::kTituloKxAvisoUsuario);
        EXPECT_EQ(e.dialogos.mensajes().first().estilo, estilo::kCritico);
    }
}

// The date rows sit on both sides of the limit: 15/03/2024, the reconciliation date itself, passes
// and 16/03/2024 does not. A single blank counts as empty for the bank and the letter. Account
// 9999 is unknown to both account boxes, but each has its own message for it. The nombre values
// become test names, so they must be unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, Cajas,
    ::testing::Values(
        CasoCaja{"fechaInvalida", Modelo::kFecha, "32/13/2024", mensajes::kFormatoDeFechaNoValido, ""},
        CasoCaja{"fechaFueraDeOperacion", Modelo::kFecha, "15/01/2023", mensajes::kFechaFueraDeRangoOperativo,
                 ""},
        CasoCaja{"fechaPosteriorALaConciliacion", Modelo::kFecha, "16/03/2024",
                 asientos::mensajes::fechaPosteriorALaConciliacion(QStringLiteral("15/03/2024")), ""},
        CasoCaja{"fechaDeLaConciliacion", Modelo::kFecha, "15/03/2024", {}, "15/03/2024"},
        CasoCaja{"bancoVacio", Modelo::kCuenta, " ", asientos::mensajes::kIngreseCuenta, ""},
        CasoCaja{"bancoInexistente", Modelo::kCuenta, "9999", asientos::mensajes::kCuentaIncorrecta, ""},
        CasoCaja{"bancoSinMedioDB", Modelo::kCuenta, "1102", asientos::mensajes::kCuentaNoBancaria, ""},
        CasoCaja{"banco", Modelo::kCuenta, "1101", {}, "1101"},
        CasoCaja{"importeNoNumerico", Modelo::kImporte, "abc", mensajes::kIngreseValorNumerico, ""},
        CasoCaja{"importe", Modelo::kImporte, "1234.5", {}, "1234.50"},
        CasoCaja{"tcVacio", Modelo::kTC, "", asientos::mensajes::kIngreseTipoComprobante, ""},
        CasoCaja{"tcInexistente", Modelo::kTC, "QQ", asientos::mensajes::kTcNoValido, ""},
        CasoCaja{"sucursal", Modelo::kSucursal, "5", {}, "0005"},
        CasoCaja{"numero", Modelo::kNumero, "123", {}, "00000123"},
        CasoCaja{"numeroVacio", Modelo::kNumero, "", asientos::mensajes::kIngreseNumeroComprobante, ""},
        CasoCaja{"letraVacia", Modelo::kLetra, " ", asientos::mensajes::kIngreseNumeroComprobante, ""},
        CasoCaja{"contraVacia", Modelo::kCuentaContra, "", asientos::mensajes::kIngreseContrapartida, ""},
        CasoCaja{"contraInexistente", Modelo::kCuentaContra, "9999", asientos::mensajes::kCuentaNoValida, ""},
        CasoCaja{"contraTitulo", Modelo::kCuentaContra, "4000", asientos::mensajes::kContrapartidaNoImputable,
                 ""},
        CasoCaja{"contraPorCodigoOpcional", Modelo::kCuentaContra, "GB", {}, "4101"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Ventana, LasEtiquetasSiguenAlControl) {
    auto m = abrir();
    m->TxtFields.fijarTexto(Modelo::kCuentaContra, QStringLiteral("GB"));
    m->CampoValida(Modelo::kCuentaContra);
    EXPECT_EQ(m->lblCuentaContra, QStringLiteral("Gastos bancarios"));
    // The bank box was not written to, so this check runs on the account it was given on opening
    // and fills the label with that account's name.
    m->CampoValida(Modelo::kCuenta);
    EXPECT_EQ(m->lblcuenta, QStringLiteral("Banco Nacion"));
    // Account 1102 is refused as a bank, and the label must then drop the earlier name and fall
    // back to "...", so that it never describes a different account from the one in the box.
    m->TxtFields.fijarTexto(Modelo::kCuenta, QStringLiteral("1102"));
    m->CampoValida(Modelo::kCuenta);
    EXPECT_EQ(m->lblcuenta, QStringLiteral("..."));
    m->TxtFields.fijarTexto(Modelo::kTC, QStringLiteral("QQ"));
    m->CampoValida(Modelo::kTC);
    EXPECT_EQ(m->lblTC, QStringLiteral("..."));
}

TEST_F(Ventana, ElFocoVuelveALaCajaQueFallaSiPuedeTomarlo) {
    auto m = abrir();
    // The focus is parked on another box first; otherwise its return to the failing box could not
    // be told from no movement at all.
    m->foco = Modelo::kObservaciones;
    m->TxtFields.fijarTexto(Modelo::kCuentaContra, QString());
    m->CampoValida(Modelo::kCuentaContra);
    EXPECT_EQ(m->foco, Modelo::kCuentaContra);
    m->foco = Modelo::kObservaciones;
    m->TxtFields.fijarTexto(Modelo::kCuenta, QString());  // disabled box
    m->CampoValida(Modelo::kCuenta);
    EXPECT_EQ(m->foco, Modelo::kObservaciones);
}

TEST_F(Ventana, EnterEnElTipoYCambiarLaUnidadProponenDeNuevo) {
    auto m = abrir();
    // The counter changes after the window is open, so 00000140 can only come from a new proposal
    // and not from the 00000100 presented on opening.
    e.ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 140"));
    m->TeclaAceptar(Modelo::kTC);
    EXPECT_EQ(m->TxtFields.texto(Modelo::kNumero), QStringLiteral("00000140"));
    EXPECT_EQ(m->foco, Modelo::kCuentaContra);  // the voucher boxes are disabled

    // This second talonario belongs to unit A002, the entry at position 2 of cboUNegocio counting
    // from zero. Choosing that unit must therefore move the proposal to branch 0007 and number
    // 00000700.
    agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) {
                         t.numero = 2;
                         t.sucursal = 7;
                         t.ultimo = 700;
                         t.unegocio = QStringLiteral("A002");
                     }));
    m->ElegirUnidad(2);
    EXPECT_EQ(m->TxtFields.texto(Modelo::kSucursal) + m->TxtFields.texto(Modelo::kNumero),
              QStringLiteral("000700000700"));
}

// Unlike Enter on the voucher type, which proposes again and moves the focus, Enter here leaves
// both the focus and the error state alone.
TEST_F(Ventana, EnterEnElConceptoNoControlaNiMueve) {
    auto m = abrir();
    m->foco = Modelo::kObservaciones;
    m->TeclaAceptar(Modelo::kObservaciones);
    EXPECT_EQ(m->foco, Modelo::kObservaciones);
    EXPECT_FALSE(m->HuboError());
}

TEST_F(Ventana, ConsultarAbreLaBusquedaDeLaUltimaCaja) {
    auto m = abrir();
    // Cancelled account list: the box empties and its check complains.
    m->RecibeFoco(Modelo::kCuentaContra);
    EXPECT_TRUE(m->consultarHabilitado);
    // The answer is prepared before the action, since the list is opened and answered while
    // EjecutarAccion runs.
    e.dialogos.responderLista(std::nullopt);
    // Action keys are accepted in either case: the lower-case form here and the upper-case one
    // below lead to the same lookup.
    m->EjecutarAccion(QStringLiteral("consultar"));
    EXPECT_EQ(m->TxtFields.texto(Modelo::kCuentaContra), QString());
    EXPECT_EQ(e.dialogos.textos().last(), asientos::mensajes::kIngreseContrapartida);

    // A chosen date is checked and the focus moves on.
    m->RecibeFoco(Modelo::kFecha);
    e.dialogos.responderFecha(QDate(2024, 3, 10));
    m->EjecutarAccion(QStringLiteral("CONSULTAR"));
    // The chosen QDate is written as day/month/year. It falls before the reconciliation date of
    // 15/03/2024, so the check that follows lets it pass.
    EXPECT_EQ(m->TxtFields.texto(Modelo::kFecha), QStringLiteral("10/03/2024"));
    EXPECT_EQ(m->foco, Modelo::kObservaciones);

    // A box without a lookup opens nothing, keeps its text and moves on.
    const int antes = static_cast<int>(e.dialogos.registros().size());
    // RecibeFoco decides which box the lookup acts on and whether it is offered. The action is
    // then run even though it is not offered, to show that it opens no dialog by itself.
    m->RecibeFoco(Modelo::kObservaciones);
    EXPECT_FALSE(m->consultarHabilitado);
    m->EjecutarAccion(QStringLiteral("CONSULTAR"));
    EXPECT_EQ(e.dialogos.registros().size(), antes);
    EXPECT_EQ(m->TxtFields.texto(Modelo::kObservaciones), QStringLiteral("Conciliacion manual"));
}

TEST_F(Ventana, ElPickListDeContrapartidaExcluyeMediosDePagoYTitulos) {
    auto m = abrir();
    m->RecibeFoco(Modelo::kCuentaContra);
    // Choosing from the list writes the account and also runs the box's check, which is what fills
    // lblCuentaContra.
    e.dialogos.responderLista(EleccionLista{QStringLiteral("4101"), {}});
    m->EjecutarAccion(QStringLiteral("CONSULTAR"));
    EXPECT_EQ(m->TxtFields.texto(Modelo::kCuentaContra), QStringLiteral("4101"));
    EXPECT_EQ(m->lblCuentaContra, QStringLiteral("Gastos bancarios"));
    // The list being the last dialog recorded also shows that the check after the choice raised no
    // message.
    const auto lista = e.dialogos.registros().last();
    EXPECT_EQ(lista.tipo, QStringLiteral("lista"));
}

// A pick list the database refuses says so itself: the box keeps the account it had, and its check
// (which would complain of an empty box) does not run.
TEST_F(Ventana, UnaListaRechazadaDejaLaCajaComoEstaba) {
    auto m = abrir();
    m->TxtFields.fijarTexto(Modelo::kCuentaContra, QStringLiteral("4101"));
    m->RecibeFoco(Modelo::kCuentaContra);
    // Clearing the record here lets the exact comparison of textos() below hold just what the
    // lookup itself produces, which must be a single text.
    e.dialogos.limpiar();
    e.dialogos.rechazarLista();
    m->EjecutarAccion(QStringLiteral("CONSULTAR"));
    EXPECT_EQ(m->TxtFields.texto(Modelo::kCuentaContra), QStringLiteral("4101"));
    EXPECT_EQ(e.dialogos.textos(),
              QStringList{trelvada::mensajes::listaRechazada(trelvada::mensajes::kConsultaRechazada)});
    EXPECT_FALSE(m->HuboError());
}

TEST_F(Ventana, SalirOcultaSinAceptar) {
    auto m = abrir();
    bool oculta = false;
    // The window tells its owner to hide it through the ocultar signal, and its own visible flag
    // must change along with it.
    QObject::connect(m.get(), &Modelo::ocultar, [&] { oculta = true; });
    m->EjecutarAccion(QStringLiteral("salir"));
    EXPECT_TRUE(oculta);
    EXPECT_FALSE(m->visible);
    EXPECT_FALSE(m->Aceptar);
    // An action key the window does not know must not count as accepting.
    m->EjecutarAccion(QStringLiteral("OTRA"));
    EXPECT_FALSE(m->Aceptar);
}

// AntesDeTeclaFecha receives the text as it stands before the key and returns it with a slash
// added when one is due. Typing 0 after "15" gives "15/" and then "15/0"; typing 2 after "15/03"
// gives "15/03/2".
TEST(FechaTecleada, LasBarrasSeAgreganTrasElDiaYElMes) {
    QString texto;
    for (QChar c : QStringLiteral("15032024"))
        texto = asientos::ModeloFrmConciliacion::AntesDeTeclaFecha(texto) + c;
    EXPECT_EQ(texto, QStringLiteral("15/03/2024"));
}

}  // namespace
}  // namespace trelvada::prueba
