/*
 * Exercises the window's header boxes: the reconciliation number, its lock, the dates, the account
 * and the lookups. A value is written in a box and validated, and the outcome shows in HuboError,
 * the recorded messages, the boxes and the lock table. The number comes first: a stored one opens
 * and is locked, an unknown one starts a new reconciliation that takes its account and periods
 * later. Refusals are table-driven, each table pairing an input with its expected message. Dates
 * filled in by default rest on a fixed today, 15/03/2024.
 */
#include "CabeceraTrelvadaPrueba.h"

namespace trelvada::conciliacion::prueba {
namespace {

class Cabecera : public VentanaCabecera {};

// --- The number

struct CasoNumero {
    // The message is kept as an address and read when the test runs, so building the table does
    // not depend on the text being initialized already.
    const char* nombre;
    const char* texto;
    const QString* mensaje;
};

class NumeroRechazado : public VentanaCabecera, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(NumeroRechazado, ConSuMensajeYSinAbrirNada) {
    const auto& c = GetParam();
    cargar();
    validar(campo::IdConciliacion, QString::fromUtf8(c.texto));
    EXPECT_TRUE(m->HuboError);
    EXPECT_FALSE(m->ConciliacionCargada);
    // Exactly one message: a refused number must not fall through to a second check that complains
    // again.
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes()[0].texto, *c.mensaje);
    EXPECT_EQ(e.dialogos.mensajes()[0].titulo, mensajes::kAvisoOperador);
    EXPECT_EQ(e.dialogos.mensajes()[0].estilo, estilo::kSoloAceptar | estilo::kCritico);
    // The refusal has to come before the lock is written, or a mistyped number would leave a row
    // behind.
    EXPECT_EQ(e.contar("V_MV_CTROL_CPTE"), 0);
}

// Blanks alone count as a missing number, not as a malformed one. A minus sign has its own
// message, while a plus sign is treated like letters. Sixteen digits are one more than the fifteen
// of the stored number.
INSTANTIATE_TEST_SUITE_P(Casos, NumeroRechazado,
                         ::testing::Values(CasoNumero{"vacio", "   ", &mensajes::kFaltaNumero},
                                           CasoNumero{"negativo", "-3", &mensajes::kNumeroNegativo},
                                           CasoNumero{"letras", "doce", &mensajes::kNoEsNumero},
                                           CasoNumero{"decimal", "1.5", &mensajes::kNoEsNumero},
                                           CasoNumero{"signoMas", "+4", &mensajes::kNoEsNumero},
                                           CasoNumero{"dieciseisDigitos", "1234567890123456",
                                                      &mensajes::kNoEsNumero}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// One typed text serves two key forms: " 12 " locks as 00000012 but finds the header under a
// number 15 wide. Mixing the two would miss the row.
TEST_F(Cabecera, UnNumeroConBlancosBuscaElBloqueoEnOchoDigitosYLaCabeceraEnQuince) {
    cuenta("1110");
    cabecera("12", "BCO", "1110", "2024-02-01", "2024-02-29");
    cargar();
    validar(campo::IdConciliacion, " 12 ");
    EXPECT_FALSE(m->HuboError);
    EXPECT_TRUE(m->ConciliacionCargada);
    EXPECT_EQ(texto(campo::Cuenta), "1110");
    EXPECT_EQ(bloqueos("00000012", dueno()), 1);
}

// Without a header there is nothing to load, so the number is accepted silently and
// ConciliacionCargada stays false.
TEST_F(Cabecera, UnNumeroSinCabeceraEmpiezaUnaConciliacionNueva) {
    cargar();
    validar(campo::IdConciliacion, "40");
    EXPECT_FALSE(m->HuboError);
    EXPECT_FALSE(m->ConciliacionCargada);
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
    EXPECT_EQ(e.contar("V_MV_CTROL_CPTE"), 0);  // a new number is not locked
}

// --- The lock

struct CasoBloqueo {
    const char* nombre;
    bool propio;        // the row carries this user's owner text (in lower case)
    const char* ajeno;  // else this owner text (may be empty)
    int administrador;
    int respuesta;  // to the administrator's question; 0 none asked
    bool pasa;
};

class Bloqueo : public VentanaCabecera, public ::testing::WithParamInterface<CasoBloqueo> {};

// The lock row exists before the number is typed. An own or ownerless row lets the number through
// in silence; another owner's row stops it, unless an administrator answers yes.
TEST_P(Bloqueo, SoloOtroDuenoDetieneElNumero) {
    const auto& c = GetParam();
    cuenta("1110");
    cabecera("12", "BCO", "1110", "2024-02-01", "2024-02-29");
    e.ejecutar("UPDATE TA_USUARIOS SET Administrador = ?", {c.administrador});
    cargar();
    // The own row is written in lower case to show that recognizing the owner ignores case.
    bloqueo("00000012", c.propio ? dueno().toLower() : QString::fromLatin1(c.ajeno));
    // An answer is queued just for the administrator cases; the others must get by without a
    // question.
    if (c.respuesta) e.dialogos.responder(c.respuesta);
    validar(campo::IdConciliacion, "12");

    EXPECT_EQ(m->HuboError, !c.pasa);
    EXPECT_EQ(m->ConciliacionCargada, c.pasa);
    const auto msgs = e.dialogos.mensajes();
    // An empty owner text is treated as nobody's lock, so it neither blocks nor warns.
    if (c.propio || !*c.ajeno) {
        EXPECT_TRUE(msgs.isEmpty());
    } else {
        ASSERT_GE(msgs.size(), 1);
        const QString ajeno = QStringLiteral("PC7|LUIS");
        // The administrator sees a question that offers to force the lock, anyone else a plain
        // notice; both name the current owner.
        EXPECT_EQ(msgs[0].texto,
                  c.administrador ? mensajes::bloqueoForzable(ajeno) : mensajes::bloqueo(ajeno));
        EXPECT_EQ(msgs[0].titulo, "Trelvada");
        if (c.administrador) {
            EXPECT_EQ(msgs[0].estilo, estilo::kSiNo | estilo::kSegundoBoton | estilo::kCritico);
        }
        if (!c.pasa) {
            EXPECT_EQ(msgs.size(), 1);  // no further message
        }
    }
    // Refused non-administrators move on to the next number.
    EXPECT_EQ(texto(campo::IdConciliacion), !c.pasa && !c.administrador ? "13" : "12");
    // The other owner's row stays; a pass holds this user's lock (the row already there, or a new one).
    if (!c.propio && *c.ajeno) {
        EXPECT_EQ(bloqueos("00000012", QString::fromLatin1(c.ajeno)), 1);
    }
    // This count respects case. In the own-row case the lower-case row is still the one in use, so
    // 0 proves that no second row was added; the ownerless and takeover cases each end with 1.
    EXPECT_EQ(bloqueos("00000012", dueno()), c.pasa && !c.propio ? 1 : 0);
    // After a takeover the other user's row is still in the table, yet it no longer counts as a
    // foreign lock. After a refusal it does.
    EXPECT_EQ(BloqueoAjeno(e.sesion(), "12").isEmpty(), c.pasa);
}

// The last two rows differ in the answer alone: no leaves the number refused and still 12, yes
// opens it. The non-administrator's refusal is the one that moves the box to 13.
INSTANTIATE_TEST_SUITE_P(
    Casos, Bloqueo,
    ::testing::Values(CasoBloqueo{"propio", true, "", 0, 0, true},
                      CasoBloqueo{"vacio", false, "", 0, 0, true},
                      CasoBloqueo{"ajeno", false, "PC7|LUIS", 0, 0, false},
                      CasoBloqueo{"ajenoAdministradorNo", false, "PC7|LUIS", 1, respuesta::kNo, false},
                      CasoBloqueo{"ajenoAdministradorSi", false, "PC7|LUIS", 1, respuesta::kSi, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoModo {
    const char* modo;
    const char* tipo;
    const QString* mensaje;
};

class OtroModo : public VentanaCabecera, public ::testing::WithParamInterface<CasoModo> {};

// A header belongs to one mode, banks or accounts, and the other mode must turn it away before
// locking it.
TEST_P(OtroModo, UnaCabeceraDelOtroModoSeRechaza) {
    const auto& c = GetParam();
    // Account 1110 has no row in this test, yet the mode's message is the single one expected.
    cabecera("9", QString::fromLatin1(c.tipo), "1110", "2024-02-01", "2024-02-29");
    cargar(QString::fromLatin1(c.modo));
    validar(campo::IdConciliacion, "9");
    EXPECT_TRUE(m->HuboError);
    EXPECT_FALSE(m->ConciliacionCargada);
    EXPECT_EQ(mensajes(), QStringList{*c.mensaje});
    EXPECT_EQ(e.contar("V_MV_CTROL_CPTE"), 0);
}

// The second case stores "bco" in lower case, so the header's type has to be compared without
// regard to case.
INSTANTIATE_TEST_SUITE_P(Casos, OtroModo,
                         ::testing::Values(CasoModo{"BCO", "CTA", &mensajes::kHechaEnCuentas},
                                           CasoModo{"CTA", "bco", &mensajes::kHechaEnBancos}),
                         [](const auto& info) { return std::string(info.param.modo); });

// Saving validates the boxes again. Reopening the header at that moment would overwrite what is
// being saved, so the number passes without a load.
TEST_F(Cabecera, MientrasSeGrabaUnNumeroGuardadoNoSeReabre) {
    cabecera("9", "BCO", "1110", "2024-02-01", "2024-02-29");
    cargar();
    // Set after loading, since cargar() creates a fresh model.
    m->GuardandoDatos = true;
    validar(campo::IdConciliacion, "9");
    EXPECT_FALSE(m->HuboError);
    EXPECT_FALSE(m->ConciliacionCargada);
    EXPECT_TRUE(cargas().empty());
}

// --- Dates

struct CasoFecha {
    const char* nombre;
    const char* campo;
    const char* texto;
    bool guardando;
    const QString* mensaje;  // nullptr: passes
};

class Fechas : public VentanaCabecera, public ::testing::WithParamInterface<CasoFecha> {};

// The same validation applies a different rule per box, and some rules change while a save is
// running.
TEST_P(Fechas, SeValidanPorSuCampo) {
    const auto& c = GetParam();
    cargar();
    // Must precede the validation, which consults the flag.
    m->GuardandoDatos = c.guardando;
    validar(QString::fromLatin1(c.campo), QString::fromLatin1(c.texto));
    EXPECT_EQ(m->HuboError, c.mensaje != nullptr);
    EXPECT_EQ(mensajes(), c.mensaje ? QStringList{*c.mensaje} : QStringList{});
}

// 29/02/2024 is valid because 2024 is a leap year, and 31/02 never is. During a save an empty
// period end passes, but an empty reconciliation date is still refused. The remarks box has no
// rule, so empty is fine.
INSTANTIATE_TEST_SUITE_P(
    Casos, Fechas,
    ::testing::Values(CasoFecha{"fechaValida", "Fecha", "29/02/2024", false, nullptr},
                      CasoFecha{"fechaInvalida", "Fecha", "31/02/2024", false,
                                &mensajes::kFechaAsientoInvalida},
                      CasoFecha{"fechaVacia", "Fecha", "", true, &mensajes::kFaltaFechaAsiento},
                      CasoFecha{"desdeVacio", "FechaD", "", false, &mensajes::kFaltanFechas},
                      CasoFecha{"hastaMala", "FechaH2", "xx", false, &mensajes::kFechaIncorrecta},
                      CasoFecha{"alGrabarPasan", "FechaH", "", true, nullptr},
                      CasoFecha{"observacionesSinRegla", "OBS", "", false, nullptr}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The refusal also repairs the box: it gets today's date, so validating again with that text
// succeeds.
TEST_F(Cabecera, UnaFechaVaciaRecibeLaDeHoyYSeRechazaUnaVez) {
    cargar();
    validar(campo::Fecha, "");
    EXPECT_EQ(texto(campo::Fecha), "15/03/2024");
    EXPECT_TRUE(m->HuboError);
    validar(campo::Fecha, texto(campo::Fecha));
    EXPECT_FALSE(m->HuboError);
}

// --- The account

TEST_F(Cabecera, UnaCuentaPorSuCodigoOpcionalMuestraElPrincipalYSusSeguimientos) {
    // BN1 is the account's optional code; the box must end up with the main code, 1110.
    cuenta("1110", "BN1");
    cargar();
    // Records the sequence of the follow-ups, since their order is part of what is checked.
    QStringList orden;
    // These replace the empty follow-ups that cargar() has just installed, so they have to be
    // assigned after it.
    s->leerConfig = [&] { orden << "config"; };
    s->recuperar = [&] { orden << "recuperar"; };
    s->periodo = [&] {
        orden << "periodo";
        escribir(campo::FechaD, "10/02/2024");  // a proposal from the ledger stays
    };
    validar(campo::IdConciliacion, "3");
    // Blanks and lower case are deliberate: the code is found all the same.
    escribir(campo::Cuenta, " bn1 ");
    enter(campo::Cuenta);
    EXPECT_FALSE(m->HuboError);
    EXPECT_EQ(texto(campo::Cuenta), "1110");
    EXPECT_EQ(m->etiqueta(etq::LblDescCuenta), "Banco Uno");
    EXPECT_EQ(orden, (QStringList{"config", "recuperar", "periodo"}));
    // The periods still empty come from today's month.
    EXPECT_EQ(texto(campo::FechaD), "10/02/2024");
    // Today is 15/03/2024, so the three empty bounds become the first or last day of March. The
    // start proposed by the ledger step was no longer empty and is left alone.
    EXPECT_EQ(texto(campo::FechaH), "31/03/2024");
    EXPECT_EQ(texto(campo::FechaD2), "01/03/2024");
    EXPECT_EQ(texto(campo::FechaH2), "31/03/2024");
    // The detail is on: the number is locked in its box, the save and the matching commands act.
    EXPECT_FALSE(m->TxtFields.habilitada(campo::IdConciliacion));
    EXPECT_TRUE(m->UtilVox1.grabarenabled());
    EXPECT_TRUE(m->habilitado(ctl::cmdFinalizar));
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
}

// A first load's validation keeps the reconciliation being worked on as it is (its lists, its
// settings); one that starts it (the account typed without Enter) settles the number box's new
// number as Enter would.
TEST_F(Cabecera, AlValidarUnaCargaElDetalleSeEnciendeSoloSiEstabaApagado) {
    cuenta("1110");
    cargar();
    // The two rounds share one window, so each sets the account, the open reconciliation and the
    // detail state itself. No number is typed, and both work with what loading left in the number
    // box.
    for (const bool abierta : {true, false}) {
        SCOPED_TRACE(abierta ? "abierta" : "sin abrir");
        // Opened (new, for the account the load validates), or nothing open.
        m->TxtFields.fijarTexto(campo::Cuenta, QStringLiteral("1110"));
        if (abierta)
            m->Abierta = ConciliacionEnVentana{
                .numero = texto(campo::IdConciliacion), .cuenta = "1110", .nueva = true};
        else
            m->Abierta.reset();
        m->DetalleOn(abierta);
        if (abierta) m->UtilVox1.setGrabarenabled(false);  // a mark the load must leave as it is
        bool config = false;
        s->leerConfig = [&] { config = true; };
        // The flag is raised just around this call, marking it as the validation done by a first
        // load and not by the user.
        m->ValidandoCarga = true;
        validar(campo::Cuenta, "1110");
        m->ValidandoCarga = false;
        EXPECT_FALSE(m->HuboError);
        // The account's settings are read just when the validation is what opens the
        // reconciliation; rereading them in an open one would replace those in use.
        EXPECT_EQ(config, !abierta);
        // In the open round the save stays off, the mark set above. Switching the detail on again
        // would have enabled it and given itself away.
        EXPECT_EQ(m->UtilVox1.grabarenabled(), !abierta);
        EXPECT_TRUE(m->Abierta.has_value());
        EXPECT_FALSE(m->TxtFields.habilitada(campo::IdConciliacion));
    }
}

// The view type "CC" is not a bank. The side panel is refreshed before that check, so it already
// shows the refused account and its balance.
TEST_F(Cabecera, EnModoBancoUnaCuentaQueNoEsBancoSeRechazaConElPanelYaActualizado) {
    cuenta("4100", "", "CC", "Ventas");
    e.ejecutar(
        "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, [DEBE-HABER], IMPORTE) VALUES ('4100', '2024-03-01', 'D', "
        "?)",
        {::trelvada::prueba::importe("250")});
    cargar();
    validar(campo::Cuenta, "4100");
    EXPECT_TRUE(m->HuboError);
    EXPECT_EQ(mensajes(), QStringList{mensajes::kBancoIncorrecto});
    EXPECT_EQ(m->etiqueta(etq::lblCuenta), "(4100) ...");
    // The account has a single debit of 250, which is therefore its whole balance.
    EXPECT_EQ(m->etiqueta(etq::lblSaldoAct), "250.00");
    // The description beside the box is reset and not filled with "Ventas", as the account was not
    // accepted.
    EXPECT_EQ(m->etiqueta(etq::LblDescCuenta), "...");
    EXPECT_TRUE(m->TxtFields.habilitada(campo::IdConciliacion));  // no detail
    EXPECT_FALSE(m->UtilVox1.grabarenabled());
}

// The two refusals treat the old description differently: an unknown code leaves it in place, an
// empty box resets it to dots.
TEST_F(Cabecera, UnaCuentaVaciaOInexistenteSeRechaza) {
    cargar();
    // A visible leftover makes it possible to tell "left alone" from "reset".
    m->fijarEtiqueta(etq::LblDescCuenta, QStringLiteral("Vieja"));
    validar(campo::Cuenta, "9999");
    EXPECT_TRUE(m->HuboError);
    EXPECT_EQ(m->etiqueta(etq::LblDescCuenta), "Vieja");
    validar(campo::Cuenta, "");
    EXPECT_EQ(m->etiqueta(etq::LblDescCuenta), "...");
    EXPECT_EQ(mensajes(), (QStringList{mensajes::kCuentaInexistente, mensajes::kFaltaCuenta}));
}

// Only the end of the second period is stored. Each bound falls back on its own: the missing
// second start takes 01/01 from the first period, while the second end keeps its stored 10/02.
TEST_F(Cabecera, LaCuentaTomaLosPeriodosDeLaCabeceraGuardada) {
    cuenta("1110");
    cabecera("8", "BCO", "1110", "2024-01-01", "2024-01-31", 0, QVariant(), "2024-02-10");
    cargar();
    // Typed without Enter: the account's Enter settles number 8 as the number's Enter does, which
    // opens it: an empty "Desde" takes the stored one.
    escribir(campo::IdConciliacion, "8");
    validar(campo::Cuenta, "1110");
    ASSERT_TRUE(m->Abierta.has_value());
    // The open reconciliation keeps the number as typed, not in its 15-wide stored form.
    EXPECT_EQ(m->Abierta->numero, "8");
    EXPECT_EQ(texto(campo::FechaD), "01/01/2024");
    EXPECT_EQ(texto(campo::FechaH), "31/01/2024");
    EXPECT_EQ(texto(campo::FechaD2), "01/01/2024");
    EXPECT_EQ(texto(campo::FechaH2), "10/02/2024");
}

// --- Lookups and box events

TEST_F(Cabecera, UnaBusquedaCanceladaVaciaLaCajaYLaValida) {
    cargar();
    // The click matters for what follows: Consultar() takes its lookup from the active box.
    r->cabecera.TxtFields_MouseDown(caja(campo::IdConciliacion), Qt::LeftButton);
    EXPECT_EQ(e.dialogos.registros().size(), 0);  // a left click only makes it the active box
    // An empty answer stands for the user closing the list without choosing.
    e.dialogos.responderLista(std::nullopt);
    r->comandos.Consultar();
    EXPECT_EQ(texto(campo::IdConciliacion), "");
    // The emptied box goes through the normal validation, so cancelling ends with the
    // missing-number message.
    EXPECT_TRUE(m->HuboError);
    EXPECT_EQ(mensajes(), QStringList{mensajes::kFaltaNumero});
}

// A right click opens the lookup directly. The chosen code comes back with blanks, is trimmed, and
// is validated as if it had been typed.
TEST_F(Cabecera, UnaCuentaElegidaSeValidaYElFocoPasaALaSiguienteCaja) {
    cuenta("1110");
    cargar();
    std::vector<int> focos;
    QObject::connect(m.get(), &ModeloTrelvada::focoPedido, [&](int c, int) { focos.push_back(c); });
    e.dialogos.responderLista(EleccionLista{QStringLiteral(" 1110 "), {}});
    r->cabecera.TxtFields_GotFocus(caja(campo::Cuenta));
    r->cabecera.TxtFields_MouseDown(caja(campo::Cuenta), Qt::RightButton);
    EXPECT_EQ(texto(campo::Cuenta), "1110");
    EXPECT_FALSE(m->HuboError);
    ASSERT_FALSE(focos.empty());
    // Validation may ask for the focus several times; the last request decides where the user
    // lands, here the remarks box.
    EXPECT_EQ(focos.back(), caja(campo::Obs));
    ASSERT_EQ(e.dialogos.registros().size(), 1);
    EXPECT_EQ(e.dialogos.registros()[0].tipo, "lista");
}

// The remarks have no lookup, so even a right click opens no dialog.
TEST_F(Cabecera, UnaCajaSinBusquedaSoloQuedaActiva) {
    cargar();
    r->cabecera.TxtFields_MouseDown(caja(campo::Obs), Qt::RightButton);
    EXPECT_EQ(m->CampoActivo, caja(campo::Obs));
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
}

// The same command serves both boxes: a date box asks for a date, the number box offers a list.
TEST_F(Cabecera, LaBusquedaDeFechasUsaElSelectorYLaDeCabecerasSoloLasDelModo) {
    cuenta("1110");
    cabecera("5", "BCO", "1110", "2024-01-01", "2024-01-31");
    cabecera("6", "CTA", "1110", "2024-01-01", "2024-01-31");
    cargar();
    e.dialogos.responderFecha(QDate(2024, 2, 7));
    m->CampoActivo = caja(campo::FechaD);
    r->comandos.Consultar();
    EXPECT_EQ(texto(campo::FechaD), "07/02/2024");

    // The list returns the number with its leading blanks, as it is stored; the box must show
    // plain 5.
    e.dialogos.responderLista(EleccionLista{QStringLiteral("              5"), {}});
    m->CampoActivo = caja(campo::IdConciliacion);
    r->comandos.Consultar();
    EXPECT_EQ(texto(campo::IdConciliacion), "5");
    // Choosing from the list also opens the reconciliation, since the choice is validated.
    EXPECT_TRUE(m->ConciliacionCargada);

    // The header list offers only this mode's numbers (and those without a mode).
    cabecera("7", "", "1110", "2024-01-01", "2024-01-31");
    // The helper takes the type as text and cannot write a Null, so it is set afterwards through
    // the empty type.
    e.ejecutar("UPDATE MV_CONCILIACION_CAB SET TIPO = NULL WHERE TIPO = ''");
    // Index 0 is the date dialog from the first lookup.
    const auto lista = e.dialogos.registros()[1];
    ASSERT_EQ(lista.tipo, "lista");
    // Runs the very query the list was given, with the mode as its parameter, to see which rows a
    // user would be offered.
    Recordset rs = e.datos().AbrirConsulta(lista.texto, {QStringLiteral("BCO")});
    QStringList numeros;
    for (; !rs.Eof(); rs.MoveNext()) numeros << rs.Texto(QStringLiteral("IdConciliacion")).trimmed();
    // Number 6 belongs to the other mode and is left out, 7 has no mode and is offered. The order
    // counts too: 7 comes before 5.
    EXPECT_EQ(numeros, (QStringList{"7", "5"}));
}

}  // namespace
}  // namespace trelvada::conciliacion::prueba
