// The reconciliation the window holds keeps its account once anything of it is stored: another
// account is refused, the panel and the witness speak of the open one's account whatever the box
// was given, and a new number another workstation stored between this window's check and its first
// write is let go, so that no later command leaves this window's lock on it.
#include "CadaComando.h"
#include "core/Busquedas.h"

namespace trelvada::prueba {
namespace {

const QString kCuenta = QStringLiteral("CUENTA");

class CuentaDeLaAbierta : public CadaComando, public ::testing::WithParamInterface<const char*> {
  protected:
    CuentaDeLaAbierta() : CadaComando(QString::fromLatin1(GetParam())) {}

    // Another account of the mode, with a line of its own in January (so its balances differ).
    QString otra() {
        e.ejecutar(
            "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, MedioDePago, TipoVista) VALUES "
            "('1120', 'Otro Banco', 0, 'DB', 'BC'), ('2120', 'Acreedores', 0, 'DB', NULL)");
        const QString c = banco() ? QStringLiteral("1120") : QStringLiteral("2120");
        asiento(c, "2024-01-08", "D", "33.00", 30, "OP");
        return c;
    }
    void periodoDe(const char* desde, const char* hasta) {
        static const char* const cajas[] = {"FechaD", "FechaH", "FechaD2", "FechaH2"};
        for (int i = 0; i < (banco() ? 2 : 4); ++i)
            tipear(QString::fromLatin1(cajas[i]), QString::fromLatin1(i % 2 ? hasta : desde));
    }
    // Number 1 loaded over March, where the account has no line: its header is stored and its lists
    // are empty; then January typed and "Actualizar" stores January's lines in it.
    void guardadaSinLineasYActualizada() {
        empresaDelModo();
        tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
        tipear(kCuenta, cuenta());
        periodoDe("01/03/2024", "31/03/2024");
        clic(ctl::CmdEjecutar);
        ASSERT_EQ(
            e.contar(QStringLiteral("MV_CONCILIACION_CAB"), QStringLiteral("IdConciliacion = ?"), {numero()}),
            1);
        ASSERT_EQ(m.Lvw.cantidadMostradas() + m.Lvw2.cantidadMostradas(), 0);
        periodoDe("01/01/2024", "31/01/2024");
        barra2("Actualizar");
        ASSERT_GT(m.Lvw.cantidadMostradas(), 0) << e.dialogos.textos().join(" | ").toStdString();
        e.dialogos.limpiar();
    }
    qint64 filasDeOtraCuenta(const QString& c) {
        return e.contar(QStringLiteral("MV_CONCILIACION"),
                        QStringLiteral("IDCONCILIACION = ? AND TRIM(CUENTA) = ?"), {numero(), c}) +
               e.contar(QStringLiteral("MV_CONCILIACION_AUX"),
                        QStringLiteral("IdConciliacion = ? AND TRIM(CUENTA) = ?"), {numero(), c});
    }
};

INSTANTIATE_TEST_SUITE_P(Modos, CuentaDeLaAbierta, ::testing::Values("", "CTA"), [](const auto& i) {
    return *i.param ? std::string("Cuenta") : std::string("Banco");
});

// Another account with Enter once the header and lines are stored: the box is greyed, and the
// account given all the same is refused by name; the lists stay, and after "Actualizar" and GRABAR
// the header and every row speak of the account the reconciliation was loaded for.
TEST_P(CuentaDeLaAbierta, OtraCuentaConEnterSeRechaza) {
    const QString c = otra();
    guardadaSinLineasYActualizada();
    EXPECT_FALSE(m.TxtFields.habilitada(kCuenta));
    const qint64 filas = m.Lvw.cantidadMostradas() + m.Lvw2.cantidadMostradas();
    m.TxtFields.fijarTexto(kCuenta, c);
    v.controlador.CajaAceptada(m.TxtFields.IndiceCampo(kCuenta));
    EXPECT_TRUE(
        e.dialogos.textos().contains(conciliacion::mensajes::cuentaFija(QStringLiteral("1"), cuenta())))
        << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(m.TxtFields.texto(kCuenta), cuenta());
    ASSERT_TRUE(m.Abierta.has_value());
    EXPECT_EQ(m.Abierta->cuenta, cuenta());
    EXPECT_EQ(m.Lvw.cantidadMostradas() + m.Lvw2.cantidadMostradas(), filas);
    barra2("Actualizar");
    barra1(BotonUtilVox::Grabar);
    EXPECT_EQ(e.valor("SELECT TRIM(Cuenta) FROM MV_CONCILIACION_CAB WHERE IdConciliacion = ?", {numero()})
                  .toString(),
              cuenta());
    EXPECT_EQ(filasDeOtraCuenta(c), 0);
}

// Another account typed without Enter: "Actualizar" reads the open reconciliation's account, and so
// do the balance panel and the witness REPORTE prints; the box shows the open one's again.
TEST_P(CuentaDeLaAbierta, ElPanelYElTestigoSonDeLaAbierta) {
    const QString c = otra();
    guardadaSinLineasYActualizada();
    m.TxtFields.fijarTexto(kCuenta, c);
    barra2("Actualizar");
    EXPECT_TRUE(m.etiqueta(etq::lblCuenta).startsWith(QStringLiteral("(") + cuenta() + QStringLiteral(")")))
        << m.etiqueta(etq::lblCuenta).toStdString();
    EXPECT_EQ(m.importeEtiqueta(etq::lblSaldoAct), core::SaldoCuenta(e.sesion(), cuenta()));
    EXPECT_NE(core::SaldoCuenta(e.sesion(), cuenta()), core::SaldoCuenta(e.sesion(), c));
    EXPECT_EQ(filasDeOtraCuenta(c), 0);
    barra1(BotonUtilVox::Reporte);
    ASSERT_EQ(testigos.size(), 1u) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(testigos.front().cuenta, cuenta());
    EXPECT_EQ(testigos.front().saldoActual, m.etiqueta(etq::lblSaldoAct));
    EXPECT_EQ(testigos.front().saldoAnterior, m.etiqueta(etq::lblSaldoAnt));
}

// A new reconciliation with nothing stored yet takes another account with Enter: the window holds
// it for that account, and the first load stores that one.
TEST_P(CuentaDeLaAbierta, SinNadaGuardadoOtraCuentaEntra) {
    const QString c = otra();
    empresaDelModo();
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    tipear(kCuenta, cuenta());
    tipear(kCuenta, c);
    ASSERT_TRUE(m.Abierta.has_value());
    EXPECT_EQ(m.Abierta->cuenta, c);
    periodoDe("01/01/2024", "31/01/2024");
    clic(ctl::CmdEjecutar);
    EXPECT_EQ(e.valor("SELECT TRIM(Cuenta) FROM MV_CONCILIACION_CAB WHERE IdConciliacion = ?", {numero()})
                  .toString(),
              c);
    EXPECT_EQ(filasDeOtraCuenta(cuenta()), 0);
}

// The proposal 1 checked free, its account accepted; another workstation stores 1 while this
// window's first load reads the ledger (before the load's first write). The load is refused by
// name and the window lets the number go: the number box is open with another proposal, and every
// command tried afterwards writes nothing and leaves no lock of this window on number 1, which the
// other workstation can then open.
TEST_P(CuentaDeLaAbierta, UnaCarreraPerdidaNoDejaBloqueo) {
    const QString c = otra();
    empresaDelModo();
    ASSERT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("1"));
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    tipear(kCuenta, cuenta());
    periodoDe("01/01/2024", "31/01/2024");
    bool guardada = false;
    aviso.procesarEventos = [&] {
        QApplication::processEvents();
        if (guardada) return;
        guardada = true;
        enOtraEstacion(QStringLiteral("PEDRO"), [&](core::Sesion& otraEstacion) {
            AlmacenConciliacion::CabeceraNueva h;
            h.numero = numero();
            h.tipo = m.ModoConciliacion;
            h.cuenta = c;
            h.fechaDesde = QDate(2024, 1, 1);
            h.fechaHasta = QDate(2024, 1, 31);
            AlmacenConciliacion(otraEstacion).grabarCabecera(h, false);
        });
    };
    clic(ctl::CmdEjecutar);
    ASSERT_TRUE(guardada);
    EXPECT_TRUE(e.dialogos.textos().contains(conciliacion::mensajes::numeroTomado(QStringLiteral("1"), c)))
        << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_FALSE(m.Abierta.has_value());
    EXPECT_TRUE(m.TxtFields.habilitada(QStringLiteral("IdConciliacion")));
    EXPECT_NE(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("1"));
    EXPECT_EQ(m.TxtFields.texto(kCuenta), cuenta());
    const auto propios = [this] {
        return e.contar(QStringLiteral("V_MV_CTROL_CPTE"),
                        QStringLiteral("TC = 'TRVD' AND UPPER(USUARIO) = UPPER(?)"),
                        {DuenoBloqueo(e.sesion())});
    };
    EXPECT_EQ(propios(), 0);
    e.dialogos.porTexto = [](const QString&, int estiloMsg) -> std::optional<int> {
        if ((estiloMsg & 7) == estilo::kSiNo || (estiloMsg & 7) == estilo::kSiNoCancelar)
            return respuesta::kSi;
        return std::nullopt;
    };
    for (const Comando k : {Comando::Grabar, Comando::Finalizar, Comando::Importar, Comando::CargaManual,
                            Comando::Actualizar, Comando::Borrar}) {
        if (!banco() && filaDe(k).soloBanco) continue;
        const QStringList antes = volcado(e.datos());
        v.controlador.EjecutarAunqueGris(k, 0);
        EXPECT_EQ(cambiadas(antes, volcado(e.datos())), QStringList()) << kNombres[static_cast<size_t>(k)];
        EXPECT_EQ(propios(), 0) << kNombres[static_cast<size_t>(k)];
    }
    enOtraEstacion(QStringLiteral("PEDRO"), [&](core::Sesion& otraEstacion) {
        EXPECT_EQ(AlmacenConciliacion(otraEstacion).tomarBloqueo(QStringLiteral("1")), QString());
    });
}

// A new number finalized before anything of it was loaded: finalizing saves it first, which stores
// its header; the number is this window's from then on (no longer one another workstation may have
// taken), and the finalization that follows goes through.
class NuevaEnBanco : public CadaComando {
  protected:
    NuevaEnBanco() : CadaComando(QString()) {}
};

TEST_F(NuevaEnBanco, FinalizarlaSinCargarLaGrabaComoSuya) {
    empresaDelModo();
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    tipear(kCuenta, cuenta());
    ASSERT_TRUE(m.Abierta.has_value());
    ASSERT_TRUE(m.Abierta->nueva);
    ASSERT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_CAB")), 0);
    e.dialogos.limpiar();
    e.dialogos.porTexto = [](const QString&, int estiloMsg) -> std::optional<int> {
        if ((estiloMsg & 7) == estilo::kSiNo || (estiloMsg & 7) == estilo::kSiNoCancelar)
            return respuesta::kSi;
        return std::nullopt;
    };
    barra2("Finalizar");
    for (const QString& t : e.dialogos.textos())
        EXPECT_FALSE(t.contains(QStringLiteral("otra estación"))) << t.toStdString();
    EXPECT_EQ(
        e.valor("SELECT Finalizada FROM MV_CONCILIACION_CAB WHERE IdConciliacion = ?", {numero()}).toInt(), 1)
        << e.dialogos.textos().join(" | ").toStdString();
}

}  // namespace
}  // namespace trelvada::prueba
