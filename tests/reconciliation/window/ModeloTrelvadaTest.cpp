/*
 * Drives the reconciliation window's model with no window on screen, against a test database, a
 * session and a dialog recorder that all belong to the fixture. Each test first inserts the rows
 * the load will read, then calls `cargar`, which builds the model and runs `Form_Load`, and then
 * checks the model's public state and the recorded boxes. The order matters: a tolerance row that
 * is absent or not numeric at load time adds an error box, so tests about other subjects insert
 * "0" first. Later calls such as `Inicializa`, `DetalleOn` or `Form_KeyDown` act on the model that
 * the load left behind.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "reconciliation/window/Mensajes.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "support/Entorno.h"
#include "support/ServiciosPrueba.h"

using namespace trelvada;
using namespace trelvada::conciliacion;

namespace {

// Keeps one environment per test, so rows and boxes build up within a test. The insert helpers
// work through `e` alone and can be called before or after the load; whether the model sees a row
// depends on when it next reads that table.
class ModeloPrueba : public ::testing::Test {
  protected:
    // The parameter goes into the session before the model is built, because the load takes its
    // mode from there. A second call in the same test replaces model and services, while the
    // database and the recorded boxes in `e` stay, so a test that loads twice has to clear the
    // boxes itself.
    ModeloTrelvada& cargar(const QString& parametro = QStringLiteral("BCO")) {
        e.sesion().ParametroAdicional = parametro;
        m = std::make_unique<ModeloTrelvada>(e.sesion());
        s = std::make_unique<prueba::ServiciosPrueba>(*m, aviso);
        m->Form_Load(*s);
        return *m;
    }
    // The value is stored as text, exactly as given, which lets a test plant something that is not
    // a number. It has to run before `cargar`, since the setting is read during the load.
    void tolerancia(const QString& valor) {
        e.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', "
                                  "'TOLERANCIAREDONDEO', ?)"),
                   {valor});
    }
    // Adds a left-side line for the given number, brought to width 15 by `CodigoAncho`. These
    // lines are what the next number is worked out from; a header alone does not count.
    void lineaConciliacion(const QString& numero) {
        e.ejecutar(QStringLiteral("INSERT INTO MV_CONCILIACION (IDCONCILIACION, IMPORTE) VALUES (?, ?)"),
                   {ClsUtilidades::CodigoAncho(numero, 15), ::trelvada::prueba::importe("1")});
    }
    // Adds only the header, whose TIPO ties a number to bank ("BCO") or account ("CTA") mode. The
    // notices about reopened reconciliations depend on it.
    void cabecera(const QString& numero, const QString& tipo) {
        e.ejecutar(QStringLiteral("INSERT INTO MV_CONCILIACION_CAB (Idconciliacion, TIPO) VALUES (?, ?)"),
                   {ClsUtilidades::CodigoAncho(numero, 15), tipo});
    }

    // Members are destroyed in reverse order: the services go first, then the model they were
    // given, then `aviso`, and the environment with the session last. Keep this order, or an
    // object could outlive something it was built on.
    prueba::EntornoPrueba e;
    sesion::Dll_Display aviso;
    std::unique_ptr<ModeloTrelvada> m;
    std::unique_ptr<prueba::ServiciosPrueba> s;
};

// --- Mode

struct CasoModo {
    // Becomes the suffix of the generated test name. GoogleTest does not accept an empty one, so
    // the case with the empty parameter is called "vacio".
    const char* nombre;
    // What goes into the session, in the caller's own mix of upper and lower case.
    const char* parametro;
    // The mode expected after the load, in capitals whatever the case of the parameter.
    const char* modo;
};

// Joins the loading helpers of the fixture with one parameter set per run, so every case gets a
// fresh environment and model.
class Modo : public ModeloPrueba, public ::testing::WithParamInterface<CasoModo> {};

TEST_P(Modo, ElParametroAdicionalFijaModoTitulosYControles) {
    const auto& c = GetParam();
    tolerancia(QStringLiteral("0"));
    auto& v = cargar(QString::fromLatin1(c.parametro));
    // Taken from the expected mode and not from the parameter: with "cta" the expectation is "CTA"
    // and this is true, with "xCTA" it is "BCO" and this is false.
    const bool cuentas = QLatin1String(c.modo) == QLatin1String("CTA");
    EXPECT_EQ(v.ModoConciliacion, QLatin1String(c.modo));
    EXPECT_EQ(v.etiqueta(etq::Caption), cuentas ? "Conciliaciones de Cuentas" : "Trelvada");
    EXPECT_EQ(v.etiqueta(etq::lblTitulo2), cuentas ? "Cuenta a Conciliar" : "Banco a Conciliar");
    // The second period belongs to account mode; the import frames to bank mode.
    EXPECT_EQ(v.TxtFields.caja(QStringLiteral("fechad2")).visible, cuentas);
    EXPECT_EQ(v.TxtFields.caja(QStringLiteral("FECHAH2")).visible, cuentas);
    EXPECT_EQ(v.visible(ctl::lblTitulo16), cuentas);
    EXPECT_EQ(v.visible(ctl::lblTitulo17), cuentas);
    EXPECT_EQ(v.visible(ctl::ChkDatanet), !cuentas);
    EXPECT_EQ(v.visible(ctl::lblTitCfg0), !cuentas);
    EXPECT_EQ(v.visible(ctl::lblTitCfg1), !cuentas);
    // Every reset hides the import buttons in account mode only.
    EXPECT_EQ(v.visible(ctl::cmdImportar), false);
    // The button is shown by hand so that the reset has something to hide. In account mode the
    // reset must turn it off again; in bank mode it must leave it visible.
    v.mostrar(ctl::CmdManual, true);
    v.Inicializa();
    EXPECT_EQ(v.visible(ctl::CmdManual), !cuentas);
    // The "Cheque" column keeps its place in both modes, with no width in account mode.
    EXPECT_EQ(v.Lvw.cantidadColumnas(), 15);
    EXPECT_EQ(v.Lvw2.cantidadColumnas(), 14);
    // The column is looked up by its fixed index, so dropping it in account mode would shift the
    // ones after it. Setting its width to 0 hides it and keeps the indices valid.
    EXPECT_EQ(v.Lvw.columnas()[izq::kCheque].titulo, "Cheque");
    EXPECT_EQ(v.Lvw.columnas()[izq::kCheque].anchoX, cuentas ? 0 : 11);
}

// The comparison ignores case but needs the whole word: "cta" and "Cta" give account mode, while
// "xCTA" and "CTAx" fall back to bank mode, as does the empty parameter.
INSTANTIATE_TEST_SUITE_P(Casos, Modo,
                         ::testing::Values(CasoModo{"CTA", "CTA", "CTA"}, CasoModo{"cta", "cta", "CTA"},
                                           CasoModo{"Cta", "Cta", "CTA"}, CasoModo{"xCTA", "xCTA", "BCO"},
                                           CasoModo{"CTAx", "CTAx", "BCO"}, CasoModo{"vacio", "", "BCO"},
                                           CasoModo{"BCO", "BCO", "BCO"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// --- Load

TEST_F(ModeloPrueba, TrasLaCargaLaPrimeraBarraSoloPermiteCerrarYLaSegundaTieneOchoBotones) {
    tolerancia(QStringLiteral("0.05"));
    auto& v = cargar();
    EXPECT_FALSE(v.UtilVox1.nuevoenabled());  // a later reset turns it on
    EXPECT_FALSE(v.UtilVox1.borrarenabled());
    EXPECT_FALSE(v.UtilVox1.reporteenabled());
    EXPECT_TRUE(v.UtilVox1.consultaenabled());
    EXPECT_FALSE(v.UtilVox1.planillaenabled());
    EXPECT_FALSE(v.UtilVox1.cancelarenabled());
    EXPECT_FALSE(v.UtilVox1.grabarenabled());
    EXPECT_TRUE(v.UtilVox1.cerrarenabled());
    EXPECT_FALSE(v.visible(ctl::frmHelp));
    // Money is counted in ten-thousandths, so 0.05 is 0.05 x 10000 = 500.
    EXPECT_EQ(v.ToleranciaRedondeo, Moneda::desdeDiezmilesimos(500));
    EXPECT_EQ(v.configuracion.itemsCalificador, (QStringList{"'", "''", ""}));

    // Asserted, not just expected, because the checks below index into the button list.
    ASSERT_TRUE(v.UtilVox2.botonesAplicados());
    QStringList captions, claves;
    for (const auto& b : v.UtilVox2.botones()) {
        captions << b.caption;
        claves << b.clave;
    }
    EXPECT_EQ(captions, (QStringList{"Finalizar", "Importar", "Comparar", "Carga Manual", "Eliminar Mov",
                                     "Actualizar", "Buscar", "Ver Cuenta"}));
    // The keys count from 1 and the vector from 0: the button with key "5", "Eliminar Mov", is
    // `botones()[4]`.
    EXPECT_EQ(claves, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(v.UtilVox2.botones()[0].tooltip, "Finalizar Conciliacion");
    EXPECT_EQ(v.UtilVox2.botones()[4].tooltip, "Eliminar Movimientos");
    EXPECT_EQ(v.UtilVox2.botones()[7].imagen, 17);
    // A valid tolerance and no reopened reconciliation leave the load with nothing to say.
    EXPECT_EQ(e.dialogos.registros().size(), 0);

    // The load ends with "Nuevo" off; a reset is what turns it on.
    v.Inicializa();
    EXPECT_TRUE(v.UtilVox1.nuevoenabled());
}

TEST_F(ModeloPrueba, SinToleranciaAvisaElErrorYTerminaDeArmarLaVentanaConCero) {
    // Whatever the answer (here the default, Abort), the window is built to the end.
    e.ejecutar(QStringLiteral(
                   "INSERT INTO MV_CONCILIACION_OPEN (IdConciliacion, ESTADO, Motivo) VALUES (?, 1, 'x')"),
               {ClsUtilidades::CodigoAncho(QStringLiteral("4"), 15)});
    // Together with the open row above, this header makes a later step of the load show a notice.
    // That second box is the proof that the load went on after the tolerance error.
    cabecera(QStringLiteral("4"), QStringLiteral("BCO"));
    auto& v = cargar();
    const auto mensajes = e.dialogos.mensajes();
    ASSERT_EQ(mensajes.size(), 2);
    EXPECT_TRUE(mensajes[0].texto.endsWith(QStringLiteral("(Error 13)")));
    EXPECT_TRUE(mensajes[0].texto.startsWith(QStringLiteral("Falta la configuración ToleranciaRedondeo")))
        << mensajes[0].texto.toStdString();
    EXPECT_EQ(mensajes[1].titulo, conciliacion::mensajes::kAvisoUsuario);
    // With no usable setting the tolerance ends up as zero, not as a leftover or undefined value.
    EXPECT_TRUE(v.ToleranciaRedondeo.esCero());
    EXPECT_EQ(v.UtilVox2.botones().size(), 8u);
}

// The box names the setting and the value it holds, not only the type mismatch.
TEST_F(ModeloPrueba, ToleranciaNoNumericaNombraLaConfiguracionYSuValor) {
    tolerancia(QStringLiteral("0,05 pesos"));
    cargar();
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes()[0].texto,
              conciliacion::mensajes::toleranciaNoValida(QStringLiteral("0,05 pesos")) +
                  QStringLiteral("\n(Error 13)"));
    EXPECT_TRUE(e.dialogos.mensajes()[0].texto.contains(QStringLiteral("ToleranciaRedondeo")));
    EXPECT_TRUE(e.dialogos.mensajes()[0].texto.contains(QStringLiteral("\"0,05 pesos\"")));
}

TEST_F(ModeloPrueba, ToleranciaNoNumericaReintentadaSeLeeDeNuevo) {
    tolerancia(QStringLiteral("abc"));
    // The answers are used in order. The first box gets Retry, which reads the setting again; it
    // still holds "abc", so a second box appears, and Ignore ends the loop. Two boxes therefore
    // mean exactly one new read.
    e.dialogos.responder(respuesta::kReintentar);
    e.dialogos.responder(respuesta::kIgnorar);
    auto& v = cargar();
    EXPECT_EQ(e.dialogos.mensajes().size(), 2);
    EXPECT_TRUE(v.ToleranciaRedondeo.esCero());
    EXPECT_EQ(v.UtilVox2.botones().size(), 8u);
}

// --- Reopened reconciliations

TEST_F(ModeloPrueba, AvisaUnaVezPorCadaFilaAbiertaDeEsteModo) {
    tolerancia(QStringLiteral("0"));
    // Five open rows follow, and three must stay silent in bank mode: the one of number 7 with
    // ESTADO 0, number 8 because its header is of the other mode, and number 9 because it has no
    // header at all. The two rows of number 7 with ESTADO 1 each give their own box.
    const QString siete = ClsUtilidades::CodigoAncho(QStringLiteral("7"), 15);
    cabecera(QStringLiteral("7"), QStringLiteral("BCO"));
    cabecera(QStringLiteral("8"), QStringLiteral("CTA"));
    const QString abrir = QStringLiteral(
        "INSERT INTO MV_CONCILIACION_OPEN (IdConciliacion, ESTADO, Motivo, Usuario, fecha) "
        "VALUES (?, ?, ?, ?, ?)");
    e.ejecutar(abrir, {siete, 1, QStringLiteral("Ajuste de cierre"), QStringLiteral("ANA"),
                       QStringLiteral("2024-03-01")});
    // A null user must not lose the notice: the box still appears, with nothing after "Usuario: ".
    e.ejecutar(abrir, {siete, 1, QStringLiteral("Otro"), QVariant(), QStringLiteral("2024-03-02")});
    e.ejecutar(abrir,
               {siete, 0, QStringLiteral("Cerrada"), QStringLiteral("ANA"), QStringLiteral("2024-03-03")});
    e.ejecutar(abrir, {ClsUtilidades::CodigoAncho(QStringLiteral("8"), 15), 1, QStringLiteral("Cuentas"),
                       QStringLiteral("ANA"), QStringLiteral("2024-03-04")});
    e.ejecutar(abrir, {ClsUtilidades::CodigoAncho(QStringLiteral("9"), 15), 1, QStringLiteral("Sin cabecera"),
                       QStringLiteral("ANA"), QStringLiteral("2024-03-05")});

    cargar(QStringLiteral("BCO"));
    auto mensajes = e.dialogos.mensajes();
    ASSERT_EQ(mensajes.size(), 2);
    EXPECT_EQ(mensajes[0].titulo, conciliacion::mensajes::kAvisoUsuario);
    EXPECT_EQ(mensajes[0].estilo, estilo::kSoloAceptar | estilo::kInformacion);
    // The number is shown without its padding, "7", and the stored 2024-03-01 as 01/03/2024, day
    // first.
    EXPECT_EQ(mensajes[0].texto, conciliacion::mensajes::abiertaMomentaneamente(
                                     QStringLiteral("7"), QStringLiteral("Ajuste de cierre"),
                                     QStringLiteral("ANA"), QStringLiteral("01/03/2024")));
    EXPECT_TRUE(mensajes[1].texto.contains(QStringLiteral("\r\nUsuario: \r\n")));

    // Without this the two boxes of the bank load would still be counted, giving three instead of
    // one.
    e.dialogos.limpiar();
    cargar(QStringLiteral("CTA"));
    mensajes = e.dialogos.mensajes();
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_TRUE(mensajes[0].texto.startsWith(QStringLiteral("La conciliación Nro: 8 fue")));
}

// --- Next number and reset

TEST_F(ModeloPrueba, ProponeElMayorNumeroDeLasLineasMasUno) {
    tolerancia(QStringLiteral("0"));
    auto& v = cargar();
    // With no lines at all the first proposal is 1.
    EXPECT_EQ(v.TxtFields.texto(QStringLiteral("IdConciliacion")), "1");

    cabecera(QStringLiteral("5000"), QStringLiteral("BCO"));  // a header without lines
    e.ejecutar(QStringLiteral("INSERT INTO MV_CONCILIACION_AUX (IdConciliacion) VALUES (?)"),
               {ClsUtilidades::CodigoAncho(QStringLiteral("4000"), 15)});  // right side only
    lineaConciliacion(QStringLiteral("124"));
    lineaConciliacion(QStringLiteral("999"));
    lineaConciliacion(QStringLiteral("998"));
    // Of the numbers present only the lines count: 5000 has just a header and 4000 just a
    // right-side row, so the maximum is 999 and the proposal 1000. The highest line is inserted
    // between two lower ones, so taking the last row would give 999 instead.
    v.ProximoNumero();
    EXPECT_EQ(v.TxtFields.texto(QStringLiteral("IdConciliacion")), "1000");
}

TEST_F(ModeloPrueba, ElReinicioVaciaLaVentanaYProponeElNumero) {
    tolerancia(QStringLiteral("0"));
    lineaConciliacion(QStringLiteral("41"));
    auto& v = cargar();
    // From here on every piece of state is moved away from its default, so that a field the reset
    // forgets shows up below.
    for (int i : v.TxtFields.indices()) v.TxtFields.fijarTexto(i, QStringLiteral("x"));
    v.TxtFields.habilitar(QStringLiteral("CUENTA"), false);
    v.ConciliacionCargada = true;
    v.SoloLectura = true;
    v.HuboError = true;
    v.fijarEtiqueta(etq::LblDescCuenta, QStringLiteral("BANCO"));
    v.fijarEtiqueta(etq::lblSaldoAct, QStringLiteral("12.00"));
    v.fijarEtiqueta(etq::lblDifImp, QStringLiteral("3.00"));
    v.seleccionarTab(1);
    v.Lvw.agregar(FilaLista{});
    // Opening the detail locks the IdConciliacion box, so finding it enabled later shows that the
    // reset also goes back to the closed state.
    v.DetalleOn(true);

    v.Inicializa();
    // The only line is 41, so the reset proposes 42 in place of the "x" written above.
    EXPECT_EQ(v.TxtFields.texto(QStringLiteral("IdConciliacion")), "42");
    // The expected date is a constant, so this holds only while the model's current date is fixed
    // at that day.
    EXPECT_EQ(v.TxtFields.texto(QStringLiteral("Fecha")), "15/03/2024");
    for (const char* campo :
         {"CUENTA", "OBS", "FechaD", "FechaH", "FechaD2", "FechaH2", "SEPARADOR", "ImporteM"})
        EXPECT_EQ(v.TxtFields.texto(QString::fromLatin1(campo)), "") << campo;
    EXPECT_TRUE(v.TxtFields.habilitada(QStringLiteral("CUENTA")));
    EXPECT_TRUE(v.TxtFields.habilitada(QStringLiteral("IdConciliacion")));
    EXPECT_FALSE(v.ConciliacionCargada);
    EXPECT_FALSE(v.SoloLectura);
    EXPECT_TRUE(v.HuboError);  // not the reset's business
    EXPECT_EQ(v.TabActiva, 0);
    EXPECT_EQ(v.Lvw.cantidadMostradas(), 0);
    EXPECT_EQ(v.etiqueta(etq::LblDescCuenta), "...");
    EXPECT_EQ(v.etiqueta(etq::lblCuenta), "() CUENTA");
    for (const QString* n : {&etq::lblSaldoAnt, &etq::lblSaldoAct, &etq::lblSaldoAConc, &etq::lblSaldoConc,
                             &etq::LblDif2, &etq::lblTotConc, &etq::lblTotNConc2})
        EXPECT_EQ(v.etiqueta(*n), "0.00") << n->toStdString();
    // The counters of the ticked rows without a link speak of the lists just emptied: none.
    EXPECT_EQ(v.etiqueta(etq::lblDifImp), "");
}

TEST_F(ModeloPrueba, UnaPropuestaFallidaSeAvisaYDejaElNumeroVacio) {
    tolerancia(QStringLiteral("0"));
    auto& v = cargar();
    // Dropped after the load, so that only the proposal made by the reset fails and the single box
    // belongs to it.
    e.ejecutar(QStringLiteral("DROP TABLE MV_CONCILIACION"));
    e.dialogos.responder(respuesta::kIgnorar);
    v.Inicializa();
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes()[0].titulo,
              kTituloPrograma + " - " + conciliacion::mensajes::kRutinaInicializa);
    EXPECT_EQ(v.TxtFields.texto(QStringLiteral("IdConciliacion")), "");
    EXPECT_EQ(v.etiqueta(etq::lblCuenta), "() CUENTA");  // the steps after it ran
}

// --- Detail state

struct EstadoDetalle {
    // The expected states below are filled in by position, so the order of these fields must match
    // both those literals and the return of `leerEstado`. `cancelar2` belongs to the second bar,
    // `numero` is whether the IdConciliacion box is enabled.
    bool nuevo, borrar, grabar, cancelar, cerrar, reporte, cancelar2, botones, numero;
};

// Eight controls have to be enabled or disabled together. One is read as the reference and the
// other seven are compared with it, which lets a single flag, `botones`, stand for the whole
// group.
EstadoDetalle leerEstado(ModeloTrelvada& v) {
    const bool botones = v.habilitado(ctl::CmdBorrarManual);
    for (const QString* n : {&ctl::CmdManual, &ctl::CmdCargar, &ctl::cmdFinalizar, &ctl::cmdImportar,
                             &ctl::cmdComparar, &ctl::ChkConciliados, &ctl::TabConfiguracion})
        EXPECT_EQ(v.habilitado(*n), botones) << n->toStdString();
    return {v.UtilVox1.nuevoenabled(),
            v.UtilVox1.borrarenabled(),
            v.UtilVox1.grabarenabled(),
            v.UtilVox1.cancelarenabled(),
            v.UtilVox1.cerrarenabled(),
            v.UtilVox1.reporteenabled(),
            v.UtilVox2.cancelarenabled(),
            botones,
            v.TxtFields.habilitada(QStringLiteral("IdConciliacion"))};
}

TEST_F(ModeloPrueba, DetalleOnCambiaEntreLosDosEstados) {
    tolerancia(QStringLiteral("0"));
    auto& v = cargar();
    // Turned on by hand because the load leaves it off; if either state switched it off, the check
    // at the end of the loop would fail.
    v.UtilVox1.setPlanillaenabled(true);
    struct Paso {
        std::vector<bool> llamadas;
        EstadoDetalle esperado;
    };
    // The two states are exact opposites: while a reconciliation is open only "Nuevo", "Cerrar"
    // and the number box are off, and when it is closed only those three are on.
    const EstadoDetalle abierto{false, true, true, true, false, true, true, true, false};
    const EstadoDetalle cerrado{true, false, false, false, true, false, false, false, true};
    const Paso pasos[] = {
        {{true}, abierto}, {{true, true}, abierto}, {{true, false}, cerrado}, {{false}, cerrado}};
    // The model is not rebuilt between steps, so each one starts where the last ended. The second
    // calls open on an open detail and the last calls close on a closed one: repeating a call must
    // change nothing.
    for (const auto& p : pasos) {
        for (bool b : p.llamadas) v.DetalleOn(b);
        const auto s = leerEstado(v);
        const auto& x = p.esperado;
        // Compared as tuples because the struct defines no equality of its own.
        EXPECT_EQ(std::tuple(s.nuevo, s.borrar, s.grabar, s.cancelar, s.cerrar, s.reporte, s.cancelar2,
                             s.botones, s.numero),
                  std::tuple(x.nuevo, x.borrar, x.grabar, x.cancelar, x.cerrar, x.reporte, x.cancelar2,
                             x.botones, x.numero));
        EXPECT_TRUE(v.UtilVox1.planillaenabled());  // neither state touches it
    }
}

TEST_F(ModeloPrueba, InicializaListasSoloTocaElLadoPedido) {
    tolerancia(QStringLiteral("0"));
    auto& v = cargar();
    FilaLista fila;
    fila.importe = Moneda::desdeEntero(10);
    v.Lvw.agregar(fila);
    v.Lvw.ordenarPorColumna(izq::kImporte);
    v.fijarEtiqueta(etq::lblTotNConc, QStringLiteral("10.00"));
    v.Lvw2.agregar(FilaLista{});
    v.fijarEtiqueta(etq::lblTotNConc2, QStringLiteral("5.00"));

    // The first argument stands for the left list and the second for the right. Rows and totals of
    // the left must survive, including the sort column chosen above.
    v.InicializaListas(false, true);
    EXPECT_EQ(v.Lvw.cantidadMostradas(), 1);
    EXPECT_EQ(v.etiqueta(etq::lblTotNConc), "10.00");
    EXPECT_EQ(v.Lvw.columnaOrden(), izq::kImporte);
    EXPECT_EQ(v.Lvw2.cantidadMostradas(), 0);
    EXPECT_EQ(v.Lvw2.cantidadColumnas(), 14);
    EXPECT_EQ(v.etiqueta(etq::lblTotNConc2), "0.00");

    v.InicializaListas(true, true);
    EXPECT_EQ(v.Lvw.cantidadMostradas(), 0);
    EXPECT_EQ(v.Lvw.cantidadColumnas(), 15);
    // Emptying a list rebuilds its columns and clears its rows but does not forget that it was
    // sorted.
    EXPECT_TRUE(v.Lvw.ordenada());  // the sort state stays
}

// --- Totals, balances and the mirrored labels

TEST_F(ModeloPrueba, LosTotalesDeLaIzquierdaSeReflejanEnElPanelDeSaldos) {
    tolerancia(QStringLiteral("0"));
    auto& v = cargar();
    // The mirror copies text for text; the right side's totals leave the panel alone.
    v.fijarEtiqueta(etq::lblTotConc, QStringLiteral("1000.50"));
    // Deliberately not a number: a mirror that parsed or formatted the amount could not give back
    // "1,5 x" unchanged.
    v.fijarEtiqueta(etq::lblTotNConc, QStringLiteral("1,5 x"));
    EXPECT_EQ(v.etiqueta(etq::lblSaldoConc), "1000.50");
    EXPECT_EQ(v.etiqueta(etq::lblSaldoAConc), "1,5 x");
    v.fijarEtiqueta(etq::lblTotConc2, QStringLiteral("99.00"));
    v.fijarEtiqueta(etq::lblTotNConc2, QStringLiteral("98.00"));
    EXPECT_EQ(v.etiqueta(etq::lblSaldoConc), "1000.50");
    EXPECT_EQ(v.etiqueta(etq::lblSaldoAConc), "1,5 x");
}

// --- Keys

TEST_F(ModeloPrueba, CtrlFBuscaYLasDemasTeclasVanALaBarra) {
    tolerancia(QStringLiteral("0"));
    auto& v = cargar();
    QStringList comandos;
    // Records the commands the bar emits, so that a key can be followed from the model through to
    // the button it stands for.
    QObject::connect(&v.UtilVox1, &UtilVoxEstado::ClickBoton, [&](const QString& c) { comandos << c; });

    struct Caso {
        int tecla;
        // Must match exactly for the search: Ctrl+F is taken, Ctrl+Shift+F is not.
        int modificadores;
        int busquedas;
        QStringList comandos;
        bool consumida;
    };
    // The bar only emits for buttons that are on. With the detail open F2 can save, while F3 finds
    // "NUEVO" off and is left unconsumed.
    v.DetalleOn(true);
    const Caso casos[] = {
        {Qt::Key_F, Qt::ControlModifier, 1, {}, true},
        {Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier, 0, {}, false},
        {Qt::Key_F, 0, 0, {}, false},
        {Qt::Key_F2, 0, 0, {"GRABAR"}, true},
        {Qt::Key_F3, 0, 0, {}, false},  // "NUEVO" is off while a reconciliation is open
        {Qt::Key_F5, 0, 0, {"CONSULTAR"}, true},
        {Qt::Key_A, 0, 0, {}, false},
        // One key must not throw away the ticks and links made since the last save.
        {Qt::Key_Escape, 0, 0, {}, false},
        {Qt::Key_F10, 0, 0, {}, false},
    };
    for (const auto& c : casos) {
        comandos.clear();
        // A copy, because `Form_KeyDown` takes the key by reference and sets it to 0 when it has
        // consumed it. The return value is separate: it is true only when the search should open,
        // so F2 is consumed yet returns false.
        int tecla = c.tecla;
        const int busquedas = v.Form_KeyDown(tecla, c.modificadores) ? 1 : 0;
        EXPECT_EQ(busquedas, c.busquedas) << c.tecla;
        EXPECT_EQ(comandos, c.comandos) << c.tecla;
        EXPECT_EQ(tecla == 0, c.consumida) << c.tecla;
    }
}

// --- Legend and splitter through the model

TEST_F(ModeloPrueba, LaLeyendaYElDivisor) {
    tolerancia(QStringLiteral("0"));
    auto& v = cargar();
    // Each click toggles the legend, while `OcultarAyuda` only hides it.
    v.PicHelp_Click();
    EXPECT_TRUE(v.visible(ctl::frmHelp));
    v.PicHelp_Click();
    EXPECT_FALSE(v.visible(ctl::frmHelp));
    v.PicHelp_Click();
    v.OcultarAyuda();
    EXPECT_FALSE(v.visible(ctl::frmHelp));

    // Sets the starting point: at a width of 20000 the left list is 9800 wide.
    v.Form_Resize(20000, 12000);
    v.PicNivel_MouseUp(1000, 20000);  // a release without a press only restores the colour
    EXPECT_EQ(v.geometria.Lvw.width, 9800);
    EXPECT_TRUE(v.etiqueta(etq::PicNivel).isEmpty());
    // Pressed twice on purpose: the press is a flag, not a count, so the first release clears it
    // however many presses came before.
    v.PicNivel_MouseDown();
    v.PicNivel_MouseDown();
    EXPECT_TRUE(v.DivisorPresionado);
    v.PicNivel_MouseUp(1000, 20000);
    v.PicNivel_MouseUp(1000, 20000);  // the second button's release moves nothing
    EXPECT_FALSE(v.DivisorPresionado);
    // The drag of 1000 is added once, 9800 + 1000 = 10800, which is 54 % of 20000. Had the second
    // release counted too, the width would be 11800.
    EXPECT_EQ(v.geometria.Lvw.width, 10800);
    EXPECT_EQ(v.etiqueta(etq::PicNivel), "54 %");
    v.Form_Resize(20000, 12000);  // a resize puts the lists back; the tooltip stays
    EXPECT_EQ(v.geometria.Lvw.width, 9800);
    EXPECT_EQ(v.etiqueta(etq::PicNivel), "54 %");
}

}  // namespace
