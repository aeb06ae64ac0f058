// The window's gates on the roads beside its commands: the header boxes' own events and lookups, a
// period box a command's own validation fills after its gate, two workstations, a take-over while a
// command waits on the person, a database that takes no writes.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include "VolcadoTablas.h"
#include "endtoend/CaminoConciliacion.h"
#include "platform/ClsEquipo.h"
#include "platform/DialogosGuionados.h"
#include "platform/Mensajes.h"
#include "reconciliation/store/AlmacenConciliacion.h"

namespace trelvada::prueba {
namespace {

class CajasDeCabecera : public CaminoConciliacion {
  protected:
    explicit CajasDeCabecera(const QString& modo) : CaminoConciliacion(modo) {
        aviso.procesarEventos = [] { QApplication::processEvents(); };
        e.ejecutar("INSERT INTO TA_USUARIOS (Nombre, Administrador) VALUES ('LUIS', 1)");
        cuentasDeLaEmpresa();
        if (banco()) {
            asiento(cuenta(), "2024-01-05", "D", "100.00", 1);
            asiento(cuenta(), "2024-01-10", "H", "300.00", 2, "OP");
            asiento(cuenta(), "2024-01-15", "D", "200.00", 3);
        } else {
            asiento(cuenta(), "2024-01-05", "D", "100.00", 1, "OP");
            asiento(cuenta(), "2024-01-10", "D", "300.00", 2, "OP");
            asiento(cuenta(), "2024-01-06", "H", "100.00", 4, "FC");
            asiento(cuenta(), "2024-01-11", "H", "300.00", 5, "FC");
        }
    }
    bool banco() const { return m.banco(); }
    QString cuenta() const { return banco() ? QStringLiteral("1110") : QStringLiteral("2110"); }
    QStringList periodo() const {
        const QStringList enero{QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024")};
        return banco() ? enero : enero + enero;
    }
    QLineEdit* caja(const char* campo) {
        return qobject_cast<QLineEdit*>(
            v.ventana.cajas()->caja(m.TxtFields.IndiceCampo(QLatin1String(campo))));
    }
    // The box's text replaced as the person does it, without Enter: Ctrl+A, then Delete or a paste.
    void vaciarSinEnter(const char* campo) {
        QLineEdit* c = caja(campo);
        c->setFocus();
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Delete);
        QCoreApplication::processEvents();
    }
    void pegar(const char* campo, const QString& texto) {
        QApplication::clipboard()->setText(texto);
        QLineEdit* c = caja(campo);
        c->setFocus();
        c->selectAll();
        QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        if (c->text() != texto) {
            // The offscreen clipboard may be empty: the edit menu's paste does the same.
            c->selectAll();
            c->insert(texto);
            QCoreApplication::processEvents();
        }
    }
    // A new number 1 loaded with "Cargar >>>" (never saved with GRABAR, never reopened), the
    // statement stored in bank mode, then "Comparar" pairs rows, unsaved.
    void nuevaCargadaConTrabajo() {
        tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), cuenta(), periodo());
        clic(ctl::CmdEjecutar);
        if (banco()) extractoGuardado({{"2024-01-05", 100}, {"2024-01-10", -300}, {"2024-01-15", 200}});
        barra2("Comparar");
        ASSERT_TRUE(m.Lvw.hayPorGrabar() || m.Lvw2.hayPorGrabar());
        e.dialogos.limpiar();
    }
    // Reconciliation 1 loaded, saved with GRABAR and opened again by its number.
    void guardadaYAbierta() {
        tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), cuenta(), periodo());
        clic(ctl::CmdEjecutar);
        if (banco()) extractoGuardado({{"2024-01-05", 100}, {"2024-01-10", -300}, {"2024-01-15", 200}});
        barra1(BotonUtilVox::Grabar);
        tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
        e.dialogos.limpiar();
    }
    int preguntasGrabar() const {
        return static_cast<int>(
            e.dialogos.textos().count(conciliacion::mensajes::grabarCambios(QStringLiteral("1"))));
    }
    // Every stored header's periods, "desde>hasta" for each reversed one.
    QStringList periodosInvertidos() {
        QStringList r;
        Recordset rs =
            e.datos().AbrirConsulta(QStringLiteral("SELECT IdConciliacion, FechaDesde, FechaHasta, "
                                                   "FECHADESDE2, FECHAHASTA2 FROM MV_CONCILIACION_CAB"));
        for (; !rs.Eof(); rs.MoveNext())
            for (int i = 1; i < (banco() ? 3 : 5); i += 2) {
                const QDate d = fechaDeVariant(rs.Campo(i)), h = fechaDeVariant(rs.Campo(i + 1));
                if (d.isValid() && h.isValid() && d > h)
                    r << rs.Texto(0).trimmed() + ":" + d.toString(Qt::ISODate) + ">" +
                             h.toString(Qt::ISODate);
            }
        return r;
    }
};

class CajasPorModo : public CajasDeCabecera, public ::testing::WithParamInterface<const char*> {
  protected:
    CajasPorModo() : CajasDeCabecera(QString::fromLatin1(GetParam())) {}
};

std::string nombreModo(const ::testing::TestParamInfo<const char*>& i) {
    return *i.param ? "Cuenta" : "Banco";
}

// --- unsaved work on the header boxes' own roads ---------------------------------------------------

// The person's last box before "Cargar >>>" was the account (clicked to check it; the load then
// locks it). After "Comparar", F5 (the first toolbar's "Consultar") looks the account up again in
// that locked box; the account picked is validated, and its validation switches the detail on again,
// which empties both lists: the unsaved pairs are gone without a question.
TEST_P(CajasPorModo, F5ConLaCuentaActivaNoDescartaElTrabajoSinPreguntar) {
    tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), cuenta(), periodo());
    caja("CUENTA")->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(m.CampoActivo, m.TxtFields.IndiceCampo(QStringLiteral("CUENTA")));
    // "Cargar >>>" clicked with the mouse: the button takes the focus from the box.
    QTest::mouseClick(qobject_cast<QAbstractButton*>(v.ventana.widget(ctl::CmdEjecutar)), Qt::LeftButton);
    QCoreApplication::processEvents();
    if (banco()) extractoGuardado({{"2024-01-05", 100}, {"2024-01-10", -300}, {"2024-01-15", 200}});
    barra2("Comparar");
    ASSERT_TRUE(m.Lvw.hayPorGrabar());
    EXPECT_FALSE(caja("CUENTA")->isEnabled());
    const qint64 izq = m.Lvw.cantidadMostradas(), der = m.Lvw2.cantidadMostradas();
    e.dialogos.limpiar();
    e.dialogos.responderLista(EleccionLista{cuenta(), {}});
    QTest::keyClick(v.ventana.vista(Lado::Izquierda), Qt::Key_F5);
    QCoreApplication::processEvents();
    const bool sigue =
        m.Lvw.cantidadMostradas() == izq && m.Lvw2.cantidadMostradas() == der && m.Lvw.hayPorGrabar();
    EXPECT_TRUE(sigue || preguntasGrabar() == 1)
        << "filas izq " << m.Lvw.cantidadMostradas() << "/" << izq << " der " << m.Lvw2.cantidadMostradas()
        << "/" << der << " dialogs: " << e.dialogos.textos().join(" | ").toStdString();
}

// The same F5 with the pick list closed without a choice: the locked account box is emptied while
// the reconciliation stays open, and GRABAR then cannot save the unsaved pairs.
TEST_P(CajasPorModo, F5CanceladoConLaCuentaActivaNoVaciaLaCuenta) {
    tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), cuenta(), periodo());
    caja("CUENTA")->setFocus();
    QCoreApplication::processEvents();
    QTest::mouseClick(qobject_cast<QAbstractButton*>(v.ventana.widget(ctl::CmdEjecutar)), Qt::LeftButton);
    QCoreApplication::processEvents();
    if (banco()) extractoGuardado({{"2024-01-05", 100}, {"2024-01-10", -300}, {"2024-01-15", 200}});
    barra2("Comparar");
    e.dialogos.limpiar();
    e.dialogos.responderLista(std::nullopt);
    QTest::keyClick(v.ventana.vista(Lado::Izquierda), Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("CUENTA")), cuenta())
        << e.dialogos.textos().join(" | ").toStdString();
    // GRABAR then stores the pairs "Comparar" made.
    qint64 marcadas = 0;
    for (qint64 i = 0; i < m.Lvw.cantidadMostradas(); ++i) marcadas += m.Lvw.fila(i).marcada ? 1 : 0;
    ASSERT_GT(marcadas, 0);
    e.dialogos.limpiar();
    barra1(BotonUtilVox::Grabar);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("CONCILIADO = 1")), marcadas)
        << e.dialogos.textos().join(" | ").toStdString();
}

// Bank mode, a period the ledger has no line in: the first load locks nothing, so the account box
// stays open. The statement imported and a movement ticked (unsaved), Enter on the account box
// empties both lists.
class CajasBanco : public CajasDeCabecera {
  protected:
    CajasBanco() : CajasDeCabecera(QString()) {}
};

// The account box's lookup whose pick list the database refuses: the list says so, the box keeps
// the account it had, and its validation does not run (no second box asks for an account).
TEST_F(CajasBanco, UnaConsultaRechazadaDejaLaCuentaComoEstaba) {
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    tipear(QStringLiteral("Fecha"), QStringLiteral("31/01/2024"));
    tipear(QStringLiteral("CUENTA"), cuenta());
    const int i = m.TxtFields.IndiceCampo(QStringLiteral("CUENTA"));
    ASSERT_TRUE(caja("CUENTA")->isEnabled());
    e.dialogos.limpiar();
    e.dialogos.rechazarLista();
    v.controlador.CajaConsultada(i);
    QCoreApplication::processEvents();
    EXPECT_EQ(m.TxtFields.texto(i), cuenta());
    EXPECT_EQ(e.dialogos.textos(),
              QStringList{trelvada::mensajes::listaRechazada(trelvada::mensajes::kConsultaRechazada)});
}

TEST_F(CajasBanco, EnterEnLaCuentaAbiertaNoDescartaLaMarcaSinPreguntar) {
    tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), cuenta(),
                   {QStringLiteral("01/02/2024"), QStringLiteral("29/02/2024")});
    clic(ctl::CmdEjecutar);
    extractoGuardado({{"2024-02-05", 100}, {"2024-02-10", -300}});
    ASSERT_EQ(m.Lvw2.cantidadMostradas(), 2);
    marcar(Lado::Derecha, m.Lvw2.id(0));
    ASSERT_TRUE(m.Lvw2.hayPorGrabar());
    // Its header is stored: the account box is greyed; Enter given to it all the same keeps the lists.
    EXPECT_FALSE(caja("CUENTA")->isEnabled());
    e.dialogos.limpiar();
    m.TxtFields.fijarTexto(QStringLiteral("CUENTA"), cuenta());
    v.controlador.CajaAceptada(m.TxtFields.IndiceCampo(QStringLiteral("CUENTA")));
    EXPECT_TRUE((m.Lvw2.cantidadMostradas() == 2 && m.Lvw2.hayPorGrabar()) || preguntasGrabar() == 1)
        << "filas der " << m.Lvw2.cantidadMostradas()
        << " dialogs: " << e.dialogos.textos().join(" | ").toStdString();
}

// --- the period ----------------------------------------------------------------------------------

// A new number: "Desde" emptied (no Enter) with "Hasta" at 31/01, then "Cargar >>>". The gate lets an
// empty box pass; the account's validation inside the load fills "Desde" (the first pending line or
// the first of the clock's month, 01/03/2024) after the gate, and the load stores it.
TEST_P(CajasPorModo, DesdeVaciadoAntesDeCargarNoGuardaPeriodoInvertido) {
    tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), cuenta(), periodo());
    vaciarSinEnter("FechaD");
    e.dialogos.limpiar();
    clic(ctl::CmdEjecutar);
    EXPECT_EQ(periodosInvertidos().join(" ").toStdString(), "")
        << "FechaD " << m.TxtFields.texto(QStringLiteral("FechaD")).toStdString()
        << " dialogs: " << e.dialogos.textos().join(" | ").toStdString();
}

// The same on a stored reconciliation opened again ("Cargar >>>" stays for it): "Desde" emptied, then
// "Cargar >>>".
TEST_P(CajasPorModo, DesdeVaciadoEnUnaAbiertaAntesDeCargarNoGuardaPeriodoInvertido) {
    guardadaYAbierta();
    ASSERT_TRUE(m.habilitado(ctl::CmdEjecutar));
    vaciarSinEnter("FechaD");
    clic(ctl::CmdEjecutar);
    const std::string desde = m.TxtFields.texto(QStringLiteral("FechaD")).toStdString();
    // The load remembers the period it loaded with: GRABAR then takes it as the stored one.
    barra1(BotonUtilVox::Grabar);
    EXPECT_EQ(periodosInvertidos().join(" ").toStdString(), "")
        << "FechaD tras cargar " << desde << " dialogs: " << e.dialogos.textos().join(" | ").toStdString();
}

// A stored reconciliation opened again: its "Desde" given a date the save reads (ISO, pasted) but
// the gate does not, then GRABAR.
TEST_P(CajasPorModo, DesdePegadoEnIsoNoGuardaPeriodoInvertido) {
    guardadaYAbierta();
    pegar("FechaD", QStringLiteral("2024-02-15"));
    ASSERT_EQ(m.TxtFields.texto(QStringLiteral("FechaD")), QStringLiteral("2024-02-15"));
    barra1(BotonUtilVox::Grabar);
    EXPECT_EQ(periodosInvertidos().join(" ").toStdString(), "")
        << e.dialogos.textos().join(" | ").toStdString();
}

// The same typed with Enter first: the box refuses it ("fecha incorrecta") but keeps the text, and
// GRABAR then stores it.
TEST_P(CajasPorModo, DesdeRechazadoPorEnterNoSeGuardaInvertido) {
    guardadaYAbierta();
    pegar("FechaD", QStringLiteral("2024-02-15"));
    v.controlador.CajaAceptada(m.TxtFields.IndiceCampo(QStringLiteral("FechaD")));
    barra1(BotonUtilVox::Grabar);
    EXPECT_EQ(periodosInvertidos().join(" ").toStdString(), "")
        << e.dialogos.textos().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modos, CajasPorModo, ::testing::Values("", "CTA"), nombreModo);

// Account mode, two workstations: the right period's "Desde" was proposed (and locked) from the
// account's last header; before "Cargar >>>" another workstation stores a later one. The load's
// validation proposes "Desde" again from it, past the "Hasta" the person typed, after the gate.
class CajasCuenta : public CajasDeCabecera {
  protected:
    CajasCuenta() : CajasDeCabecera(QStringLiteral("CTA")) {}
};

TEST_F(CajasCuenta, OtraEstacionMueveElDesdePropuestoTrasLaPuerta) {
    e.ejecutar(
        "INSERT INTO MV_CONCILIACION_CAB (IDCONCILIACION, TIPO, Cuenta, FECHA, FechaDesde, FechaHasta, "
        "FECHADESDE2, FECHAHASTA2, Finalizada) VALUES (?, 'CTA', '2110', '2023-12-31', '2023-12-01', "
        "'2023-12-31', '2023-12-01', '2023-12-31', 1)",
        {ClsUtilidades::CodigoAncho(QStringLiteral("7"), 15)});
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    tipear(QStringLiteral("Fecha"), QStringLiteral("31/01/2024"));
    tipear(QStringLiteral("CUENTA"), QStringLiteral("2110"));
    ASSERT_EQ(m.TxtFields.texto(QStringLiteral("FechaD2")), QStringLiteral("01/01/2024"));
    tipear(QStringLiteral("FechaD"), QStringLiteral("01/01/2024"));
    tipear(QStringLiteral("FechaH"), QStringLiteral("31/01/2024"));
    tipear(QStringLiteral("FechaH2"), QStringLiteral("31/01/2024"));
    // The other workstation's reconciliation 8 of the same account, to February.
    e.ejecutar(
        "INSERT INTO MV_CONCILIACION_CAB (IDCONCILIACION, TIPO, Cuenta, FECHA, FechaDesde, FechaHasta, "
        "FECHADESDE2, FECHAHASTA2, Finalizada) VALUES (?, 'CTA', '2110', '2024-02-29', '2024-02-01', "
        "'2024-02-29', '2024-02-01', '2024-02-29', 0)",
        {ClsUtilidades::CodigoAncho(QStringLiteral("8"), 15)});
    e.dialogos.limpiar();
    clic(ctl::CmdEjecutar);
    EXPECT_EQ(periodosInvertidos().join(" ").toStdString(), "")
        << "FechaD2 " << m.TxtFields.texto(QStringLiteral("FechaD2")).toStdString()
        << " dialogs: " << e.dialogos.textos().join(" | ").toStdString();
}

// --- the number's owner: the take-over while the command waits on the person -----------------------

struct CasoToma {
    const char* nombre;
    const char* modo;
    Comando comando;
};

class TomaDuranteElComando : public CajasDeCabecera, public ::testing::WithParamInterface<CasoToma> {
  protected:
    TomaDuranteElComando() : CajasDeCabecera(QString::fromLatin1(GetParam().modo)) {}
    bool tomado = false;
    void tomarUnaVez() {
        if (tomado) return;
        tomado = true;
        tomaDelAdministrador();
    }
};

// The command passed its gates; while it waits on the person (its own question, or the window it
// opens), the administrator takes the number over from another workstation. Nothing is written after,
// and the person learns who holds the number.
TEST_P(TomaDuranteElComando, NadaSeEscribeYSeNombraAlDueno) {
    guardadaYAbierta();
    for (qint64 i = 0; i < m.Lvw.cantidadMostradas(); ++i)
        if (!m.Lvw.fila(i).marcada) marcar(Lado::Izquierda, m.Lvw.id(i));
    v.seleccionar(Lado::Izquierda, 0);
    v.seleccionar(Lado::Derecha, 0);
    if (GetParam().comando == Comando::CargarAsiento) {
        // A statement movement the ledger lacks, ticked.
        e.ejecutar(
            "INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Tc, Comprobante, Importe, Concepto, "
            "CONCILIADO) VALUES (?, '2024-01-31', 'ND', '1', ?, 'GASTOS', 0)",
            {numero(), Moneda::desdeEntero(-12).aVariant()});
        CargarConciliacion(m, aviso, true);
        for (qint64 i = 0; i < m.Lvw2.cantidadMostradas(); ++i)
            if (m.Lvw2.fila(i).importe && *m.Lvw2.fila(i).importe == Moneda::desdeEntero(-12)) {
                marcar(Lado::Derecha, m.Lvw2.id(i));
                v.seleccionar(Lado::Derecha, i);
            }
        v.alAsiento = [this](asientos::ModeloFrmConciliacion& ventana) {
            tomarUnaVez();
            ventanaAsiento(ventana);
        };
    }
    e.dialogos.limpiar();
    e.dialogos.porTexto = [this](const QString&, int estiloMsg) -> std::optional<int> {
        if ((estiloMsg & 7) == estilo::kSiNo || (estiloMsg & 7) == estilo::kSiNoCancelar) {
            tomarUnaVez();
            return respuesta::kSi;
        }
        return std::nullopt;
    };
    const QStringList antes = volcado(e.datos());
    v.controlador.Ejecutar(GetParam().comando);
    QCoreApplication::processEvents();
    ASSERT_TRUE(tomado) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(cambiadas(antes, volcado(e.datos())), QStringList())
        << e.dialogos.textos().join(" | ").toStdString();
    const QString admin = ClsEquipo::NombreEquipo() + QStringLiteral("|LUIS");
    EXPECT_TRUE(e.dialogos.textos().join("\n").contains(trelvada::mensajes::usuarioModificando(admin)))
        << e.dialogos.textos().join(" | ").toStdString();
    // The totals shown are those of the rows shown.
    const Totales t = CalcularTotalesFilaPorFila(e.sesion(), m.Lvw, m.Lvw2);
    EXPECT_EQ(m.importeEtiqueta(etq::lblTotConc).textoPlano(2), t.conc.textoPlano(2));
    EXPECT_EQ(m.importeEtiqueta(etq::lblTotNConc).textoPlano(2), t.noConc.textoPlano(2));
    EXPECT_EQ(m.importeEtiqueta(etq::lblTotConc2).textoPlano(2), t.conc2.textoPlano(2));
    EXPECT_EQ(m.importeEtiqueta(etq::lblTotNConc2).textoPlano(2), t.noConc2.textoPlano(2));
}

INSTANTIATE_TEST_SUITE_P(Casos, TomaDuranteElComando,
                         ::testing::Values(CasoToma{"BancoBorrar", "", Comando::Borrar},
                                           CasoToma{"CuentaBorrar", "CTA", Comando::Borrar},
                                           CasoToma{"BancoFinalizar", "", Comando::Finalizar},
                                           CasoToma{"BancoEliminarDeConciliacion", "",
                                                    Comando::EliminarDeConciliacion},
                                           CasoToma{"BancoCargarAsiento", "", Comando::CargarAsiento}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// --- a locked period box through the lookup --------------------------------------------------------

// The last box the person was in before "Cargar >>>" (clicked with the mouse) was "Hasta"; the load
// locks it. F5 then opens the date picker on the locked box and writes the picked date into it, and
// GRABAR stores it: the locked end of the loaded period moves.
TEST_P(CajasPorModo, F5NoCambiaElHastaBloqueado) {
    tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), cuenta(), periodo());
    caja("FechaH")->setFocus();
    QCoreApplication::processEvents();
    QTest::mouseClick(qobject_cast<QAbstractButton*>(v.ventana.widget(ctl::CmdEjecutar)), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_FALSE(caja("FechaH")->isEnabled());
    e.dialogos.responderFecha(QDate(2024, 1, 12));
    QTest::keyClick(v.ventana.vista(Lado::Izquierda), Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("FechaH")), QStringLiteral("31/01/2024"));
    barra1(BotonUtilVox::Grabar);
    EXPECT_EQ(e.valor("SELECT FechaHasta FROM MV_CONCILIACION_CAB").toString(), QStringLiteral("2024-01-31"));
}

// --- the read-only database ----------------------------------------------------------------------

// A database that takes no writes, a stored reconciliation another workstation had open (its lock
// row stays): it opens for viewing, and "Ver Movimientos Conciliados" only reads, so it shows the
// reconciled rows instead of refusing because of the other workstation's lock.
TEST_P(CajasPorModo, EnUnaBaseDeSoloLecturaVerConciliadosNoLoFrenaUnBloqueoAjeno) {
    guardadaYAbierta();
    marcar(Lado::Izquierda, m.Lvw.id(0));
    marcar(Lado::Derecha, m.Lvw2.id(0));
    clic(ctl::CmdConciliar);
    barra1(BotonUtilVox::Grabar);
    enOtraEstacion(QStringLiteral("PEPE"), [](core::Sesion& otra) {
        ASSERT_EQ(AlmacenConciliacion(otra).tomarBloqueo(QStringLiteral("1")), QString());
    });
    e.ejecutar("PRAGMA query_only = 1");
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    ASSERT_TRUE(m.SoloLectura);
    const qint64 antes = m.Lvw.cantidadMostradas();
    e.dialogos.limpiar();
    clic(ctl::ChkConciliados);
    EXPECT_TRUE(m.valor(ctl::ChkConciliados)) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_GT(m.Lvw.cantidadMostradas(), antes) << e.dialogos.textos().join(" | ").toStdString();
    e.ejecutar("PRAGMA query_only = 0");
}

}  // namespace
}  // namespace trelvada::prueba
