// One reconciliation in the window: once the lists hold a reconciliation, every command works on it
// (its owner's lock, its save, its reload and release, its finalizing, its witness, the close
// question), whatever the header boxes were given since; another number either opens that number,
// after the unsaved work's question, or is refused with nothing written; a number the window lets
// go keeps no lock of this user; a command the person declines leaves the lists as they were.
#include <QLabel>

#include "CadaComando.h"
#include "reconciliation/matching/Mensajes.h"

namespace trelvada::prueba {
namespace {

const QString kNumero = QStringLiteral("IdConciliacion");

class EnLaVentana : public CadaComando {
  protected:
    explicit EnLaVentana(const char* modo) : CadaComando(QString::fromLatin1(modo)) {}

    // Number 1 and the period typed with Enter, the account typed without it (the person pressed
    // "Cargar >>>" straight after), then "Cargar >>>"; in bank mode the statement stored.
    void cargadaConLaCuentaSinEnter() {
        empresaDelModo();
        tipear(kNumero, QStringLiteral("1"));
        tipear(QStringLiteral("Fecha"), QStringLiteral("31/01/2024"));
        m.TxtFields.fijarTexto(QStringLiteral("CUENTA"), cuenta());
        static const char* const cajas[] = {"FechaD", "FechaH", "FechaD2", "FechaH2"};
        const QStringList p = periodo();
        for (qsizetype i = 0; i < p.size(); ++i) tipear(QString::fromLatin1(cajas[i]), p[i]);
        clic(ctl::CmdEjecutar);
        if (banco()) extracto();
        e.dialogos.limpiar();
    }
    // A box given a text as the person types it (the number box is greyed while a reconciliation
    // is open: the window's model takes it all the same), with Enter or without.
    void enLaCaja(const QString& campo, const QString& texto, bool enter) {
        m.TxtFields.fijarTexto(campo, texto);
        if (enter) v.controlador.CajaAceptada(m.TxtFields.IndiceCampo(campo));
        QCoreApplication::processEvents();
    }
    // Every question answered `respuesta`.
    void responderSiempre(int r) {
        e.dialogos.porTexto = [r](const QString&, int estiloMsg) -> std::optional<int> {
            if ((estiloMsg & 7) == estilo::kSiNo || (estiloMsg & 7) == estilo::kSiNoCancelar) return r;
            return std::nullopt;
        };
    }
    qint64 filasDe(const char* numero) {
        const QVariantList n{ClsUtilidades::CodigoAncho(QString::fromLatin1(numero), 15)};
        return e.contar(QStringLiteral("MV_CONCILIACION_CAB"), QStringLiteral("IdConciliacion = ?"), n) +
               e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("IDCONCILIACION = ?"), n) +
               e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("IdConciliacion = ?"), n);
    }
    // This user's lock rows of a number.
    qint64 bloqueosPropios(const char* numero) {
        return e.contar(QStringLiteral("V_MV_CTROL_CPTE"),
                        QStringLiteral("TC = 'TRVD' AND NUMERO = ? AND UPPER(USUARIO) = UPPER(?)"),
                        {NumeroBloqueo(QString::fromLatin1(numero)), DuenoBloqueo(e.sesion())});
    }
};

class UnaEnLaVentana : public EnLaVentana, public ::testing::WithParamInterface<const char*> {
  protected:
    UnaEnLaVentana() : EnLaVentana(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Modos, UnaEnLaVentana, ::testing::Values("", "CTA"), [](const auto& i) {
    return *i.param ? std::string("Cuenta") : std::string("Banco");
});

// The first load settles the reconciliation as Enter on the account would have: its number is
// greyed, and the toolbars offer the commands of a reconciliation being worked on.
TEST_P(UnaEnLaVentana, LaPrimeraCargaLaDejaAbierta) {
    cargadaConLaCuentaSinEnter();
    ASSERT_TRUE(m.Abierta.has_value());
    EXPECT_EQ(m.Abierta->numero, QStringLiteral("1"));
    EXPECT_FALSE(m.TxtFields.habilitada(kNumero));
    for (const Comando c : {Comando::Grabar, Comando::Cancelar, Comando::Finalizar, Comando::Comparar,
                            Comando::Actualizar, Comando::Aplicar})
        EXPECT_TRUE(v.controlador.disponible(c)) << kNombres[static_cast<size_t>(c)];
    EXPECT_EQ(bloqueosPropios("1"), 1);
}

// After an administrator took number 1 over, another number in the box (no Enter) makes no
// command write: each is refused naming the administrator, number 1's rows stay as stored, and no
// header or lock is written for the number in the box.
class TrasLaToma : public EnLaVentana,
                   public ::testing::WithParamInterface<std::tuple<const char*, Comando>> {
  protected:
    TrasLaToma() : EnLaVentana(std::get<0>(GetParam())) {}
};

TEST_P(TrasLaToma, OtroNumeroEnLaCajaNoEscribeNada) {
    const Comando c = std::get<1>(GetParam());
    cargadaConLaCuentaSinEnter();
    if (c == Comando::Aplicar) {
        marcar(Lado::Izquierda, porImporte(m.Lvw, 100));
        marcar(Lado::Derecha, porImporte(m.Lvw2, 100));
    }
    v.seleccionar(Lado::Izquierda, 0);
    tomaDelAdministrador();
    enLaCaja(kNumero, QStringLiteral("5"), false);
    responderSiempre(respuesta::kSi);
    const QStringList antes = volcado(e.datos());
    v.controlador.Ejecutar(c, 0);
    EXPECT_EQ(cambiadas(antes, volcado(e.datos())), QStringList());
    EXPECT_TRUE(nombroAlAdministrador()) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(filasDe("5"), 0);
    EXPECT_EQ(bloqueosPropios("5"), 0);
}

INSTANTIATE_TEST_SUITE_P(Comandos, TrasLaToma,
                         ::testing::Combine(::testing::Values("", "CTA"),
                                            ::testing::Values(Comando::QuitarIzquierda, Comando::Aplicar,
                                                              Comando::EliminarDeConciliacion)),
                         [](const auto& i) {
                             return std::string(*std::get<0>(i.param) ? "Cuenta_" : "Banco_") +
                                    kNombres[static_cast<size_t>(std::get<1>(i.param))];
                         });

// With the number box emptied, "Cargar Asiento" posts the entry into number 1: its reconciliation
// row carries number 1, and no header or row is stored without a number.
TEST_P(UnaEnLaVentana, SinNumeroEnLaCajaElAsientoVaALaAbierta) {
    cargadaConLaCuentaSinEnter();
    const ListaConciliacion& d = m.Lvw2;
    const qint64 suelta = sinPar(d);
    ASSERT_GE(suelta, 0);
    marcar(Lado::Derecha, d.id(suelta));
    enLaCaja(kNumero, QString(), false);
    const qint64 antes = e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("IDCONCILIACION = ?"),
                                  {ClsUtilidades::CodigoAncho(QStringLiteral("1"), 15)});
    v.controlador.Ejecutar(Comando::CargarAsiento, 0);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("IDCONCILIACION = ?"),
                       {ClsUtilidades::CodigoAncho(QStringLiteral("1"), 15)}),
              antes + 1)
        << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_CAB"), QStringLiteral("TRIM(IdConciliacion) = ''")),
              0);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("TRIM(IDCONCILIACION) = ''")), 0);
}

// Another number with Enter leaves number 1: its lock goes with its lists, and the new number is
// not open until its account is accepted, so nothing acts on it meanwhile: "Aplicar" and
// "Finalizar" say that no reconciliation is open and store nothing for it.
TEST_P(UnaEnLaVentana, OtroNumeroConEnterDejaLaAbierta) {
    cargadaConLaCuentaSinEnter();
    enLaCaja(kNumero, QStringLiteral("2"), true);
    EXPECT_FALSE(m.Abierta.has_value());
    EXPECT_EQ(m.Lvw.cantidadMostradas() + m.Lvw2.cantidadMostradas(), 0);
    EXPECT_EQ(m.TxtFields.texto(kNumero), QStringLiteral("2"));
    EXPECT_EQ(bloqueosPropios("1"), 0);
    responderSiempre(respuesta::kSi);
    for (const Comando c : {Comando::Aplicar, Comando::Finalizar, Comando::Grabar, Comando::Reporte}) {
        e.dialogos.limpiar();
        v.controlador.EjecutarAunqueGris(c, 0);
        EXPECT_EQ(e.dialogos.textos(), QStringList{conciliacion::mensajes::kMensajeSinConciliacion})
            << kNombres[static_cast<size_t>(c)];
    }
    EXPECT_EQ(filasDe("2"), 0);
    EXPECT_TRUE(testigos.empty());
}

// Another number typed over unsaved work: the question names number 1; "Cancelar" keeps the window
// on number 1 as it was (its number back in the box, its unsaved marks, its lock).
TEST_P(UnaEnLaVentana, OtroNumeroCanceladoLaConserva) {
    cargadaConLaCuentaSinEnter();
    barra2("Comparar");
    const std::set<Marca> trabajo = sinGrabar();
    ASSERT_FALSE(trabajo.empty());
    e.dialogos.limpiar();
    responderSiempre(respuesta::kCancelar);
    enLaCaja(kNumero, QStringLiteral("2"), true);
    EXPECT_EQ(e.dialogos.textos().value(0), conciliacion::mensajes::grabarCambios(QStringLiteral("1")));
    ASSERT_TRUE(m.Abierta.has_value());
    EXPECT_EQ(m.Abierta->numero, QStringLiteral("1"));
    EXPECT_EQ(m.TxtFields.texto(kNumero), QStringLiteral("1"));
    EXPECT_EQ(sinGrabar(), trabajo);
    EXPECT_EQ(bloqueosPropios("1"), 1);
}

// Another number with Enter that cannot be opened here (stored in the other mode; held by another
// workstation, its take-over declined) is refused before the window leaves number 1: its lists,
// its number in the box and its lock stay, and nothing is stored or locked for the other number.
TEST_P(UnaEnLaVentana, OtroNumeroQueNoSePuedeAbrirLaConserva) {
    reconciliacionAbierta(false);
    e.ejecutar(
        "INSERT INTO MV_CONCILIACION_CAB (Idconciliacion, TIPO, Cuenta, FECHA, fechadesde, fechahasta, "
        "Finalizada) VALUES (?, ?, ?, '2024-02-28', '2024-02-01', '2024-02-29', 0)",
        {ClsUtilidades::CodigoAncho(QStringLiteral("2"), 15),
         banco() ? QStringLiteral("CTA") : QStringLiteral("BCO"), cuenta()});
    tomaDelAdministrador(QStringLiteral("3"));
    const qint64 filas = m.Lvw.cantidadMostradas() + m.Lvw2.cantidadMostradas();
    responderSiempre(respuesta::kNo);
    for (const char* otro : {"2", "3"}) {
        SCOPED_TRACE(otro);
        e.dialogos.limpiar();
        enLaCaja(kNumero, QString::fromLatin1(otro), true);
        EXPECT_FALSE(e.dialogos.textos().isEmpty());
        ASSERT_TRUE(m.Abierta.has_value()) << e.dialogos.textos().join(" | ").toStdString();
        EXPECT_EQ(m.Abierta->numero, QStringLiteral("1"));
        EXPECT_EQ(m.TxtFields.texto(kNumero), QStringLiteral("1"));
        EXPECT_EQ(m.Lvw.cantidadMostradas() + m.Lvw2.cantidadMostradas(), filas);
        EXPECT_EQ(bloqueosPropios("1"), 1);
        EXPECT_EQ(bloqueosPropios(otro), 0);
    }
    EXPECT_EQ(filasDe("3"), 0);
}

// "Finalizar" and the close question with another number in the box (no Enter) act on number 1:
// it is finalized with its witness, or its work saved and its lock released; nothing is stored for
// the number in the box.
TEST_P(UnaEnLaVentana, FinalizarActuaSobreLaAbierta) {
    reconciliacionAbierta(false);
    for (qint64 i = 0; i < m.Lvw.cantidadMostradas(); ++i)
        if (!m.Lvw.fila(i).marcada) marcar(Lado::Izquierda, m.Lvw.id(i));
    enLaCaja(kNumero, QStringLiteral("2"), false);
    responderSiempre(respuesta::kSi);
    barra2("Finalizar");
    EXPECT_EQ(
        e.valor("SELECT Finalizada FROM MV_CONCILIACION_CAB WHERE IdConciliacion = ?", {numero()}).toInt(), 1)
        << e.dialogos.textos().join(" | ").toStdString();
    ASSERT_EQ(testigos.size(), 1u);
    EXPECT_EQ(testigos.front().numero.trimmed(), QStringLiteral("1"));
    EXPECT_FALSE(testigos.front().izquierda.empty());
    EXPECT_EQ(filasDe("2"), 0);
    EXPECT_EQ(bloqueosPropios("1"), 0);
}

// REPORTE with another number in the box prints number 1's witness, with its lines.
TEST_P(UnaEnLaVentana, ReporteImprimeLaAbierta) {
    reconciliacionAbierta(false);
    enLaCaja(kNumero, QStringLiteral("5"), false);
    barra1(BotonUtilVox::Reporte);
    ASSERT_EQ(testigos.size(), 1u) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(testigos.front().numero.trimmed(), QStringLiteral("1"));
    EXPECT_FALSE(testigos.front().izquierda.empty());
}

// NUEVO is greyed while a reconciliation is open; reached all the same, it lets no lock go.
TEST_P(UnaEnLaVentana, NuevoNoSueltaLaAbierta) {
    reconciliacionAbierta(false);
    ASSERT_EQ(bloqueosPropios("1"), 1);
    v.controlador.EjecutarAunqueGris(Comando::Nuevo, 0);
    EXPECT_EQ(bloqueosPropios("1"), 1);
    EXPECT_TRUE(m.Abierta.has_value());
}

// CANCELAR with another number in the box (nothing unsaved) lets number 1's lock go with its lists.
TEST_P(UnaEnLaVentana, CancelarSueltaLaAbierta) {
    reconciliacionAbierta(false);
    enLaCaja(kNumero, QStringLiteral("5"), false);
    barra1(BotonUtilVox::Cancelar);
    EXPECT_FALSE(m.Abierta.has_value());
    EXPECT_EQ(bloqueosPropios("1") + bloqueosPropios("5"), 0);
}

TEST_P(UnaEnLaVentana, ElCierrePreguntaPorLaAbierta) {
    cargadaConLaCuentaSinEnter();
    barra2("Comparar");
    enLaCaja(kNumero, QStringLiteral("5"), false);
    responderSiempre(respuesta::kSi);
    e.dialogos.limpiar();
    v.controlador.CerrarVentana();
    EXPECT_EQ(e.dialogos.textos().value(0), conciliacion::mensajes::grabarCambios(QStringLiteral("1")));
    EXPECT_FALSE(m.Lvw.hayPorGrabar());
    EXPECT_EQ(filasDe("5"), 0);
    EXPECT_EQ(bloqueosPropios("1") + bloqueosPropios("5"), 0);
}

// A period box given a text that is no date, without Enter: "Quitar" on the left does not read it
// (its reload reads the ledger by the period the lists were read by), releases its rows and lists
// the number as stored; the date mended, "Actualizar" lists each line once.
TEST_P(UnaEnLaVentana, QuitarNoLeeUnaFechaTecleada) {
    reconciliacionAbierta(false);
    enLaCaja(QStringLiteral("FechaD"), QStringLiteral("31/02/2024"), false);
    responderSiempre(respuesta::kSi);
    clic(ctl::CmdQuitarI);
    for (const QString& t : e.dialogos.textos())
        EXPECT_FALSE(t.contains(QStringLiteral("Error"))) << t.toStdString();
    // Every listed row is stored (none the release deleted).
    for (qint64 i = 0; i < m.Lvw.cantidadMostradas(); ++i)
        EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("ID = ?"), {m.Lvw.id(i)}), 1);
    enLaCaja(QStringLiteral("FechaD"), QStringLiteral("01/01/2024"), true);
    barra2("Actualizar");
    QSet<qint64> ids;
    for (qint64 i = 0; i < m.Lvw.cantidadMostradas(); ++i) {
        EXPECT_FALSE(ids.contains(m.Lvw.id(i))) << "listed twice: " << m.Lvw.id(i);
        ids.insert(m.Lvw.id(i));
    }
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("IDCONCILIACION = ?"), {numero()}),
              e.valor("SELECT COUNT(DISTINCT [NUMERO ASIENTO]) FROM MV_CONCILIACION WHERE IDCONCILIACION = ?",
                      {numero()})
                  .toLongLong());
}

// The account accepted with Enter, then another one typed over it without Enter before the first
// "Cargar >>>": the load checks the box and takes the account it shows, so the header, the stored
// lines and the panel all speak of that account (none of them of the one typed first).
TEST_P(UnaEnLaVentana, OtraCuentaSinEnterAntesDeCargar) {
    empresaDelModo();
    e.ejecutar(
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, MedioDePago, TipoVista) VALUES "
        "('1120', 'Otro Banco', 0, 'DB', 'BC'), ('2120', 'Acreedores', 0, 'DB', NULL)");
    const QString otra = banco() ? QStringLiteral("1120") : QStringLiteral("2120");
    asiento(otra, "2024-01-08", "D", "33.00", 30, "OP");
    asiento(otra, "2024-01-09", "H", "44.00", 31, "FC");
    tipear(kNumero, QStringLiteral("1"));
    tipear(QStringLiteral("Fecha"), QStringLiteral("31/01/2024"));
    tipear(QStringLiteral("CUENTA"), cuenta());
    enLaCaja(QStringLiteral("CUENTA"), otra, false);
    static const char* const cajas[] = {"FechaD", "FechaH", "FechaD2", "FechaH2"};
    const QStringList p = periodo();
    for (qsizetype i = 0; i < p.size(); ++i) tipear(QString::fromLatin1(cajas[i]), p[i]);
    e.dialogos.limpiar();
    clic(ctl::CmdEjecutar);
    ASSERT_EQ(m.TxtFields.texto(QStringLiteral("CUENTA")).trimmed(), otra)
        << e.dialogos.textos().join(" | ").toStdString();
    ASSERT_TRUE(m.Abierta.has_value());
    EXPECT_EQ(m.Abierta->cuenta, otra);
    EXPECT_EQ(e.valor("SELECT TRIM(Cuenta) FROM MV_CONCILIACION_CAB WHERE IdConciliacion = ?", {numero()})
                  .toString(),
              otra);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"),
                       QStringLiteral("IDCONCILIACION = ? AND TRIM(CUENTA) <> ?"), {numero(), otra}),
              0);
    EXPECT_GT(m.Lvw.cantidadMostradas(), 0);
    EXPECT_EQ(m.etiqueta(etq::LblDescCuenta),
              banco() ? QStringLiteral("Otro Banco") : QStringLiteral("Acreedores"));
}

// The same once the statement was imported into the reconciliation (its right list holds it): the
// load keeps to the account the statement was imported for, and the box shows it again.
class EnLaVentanaBanco : public EnLaVentana {
  protected:
    EnLaVentanaBanco() : EnLaVentana("") {}
};

TEST_F(EnLaVentanaBanco, OtraCuentaSinEnterTrasImportarElExtracto) {
    empresaDelModo();
    e.ejecutar(
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, MedioDePago, TipoVista) VALUES "
        "('1120', 'Otro Banco', 0, 'DB', 'BC')");
    asiento(QStringLiteral("1120"), "2024-01-08", "D", "33.00", 30, "OP");
    tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), cuenta(), periodo());
    prepararImportacion(true);
    barra2("Importar");
    ASSERT_GT(m.Lvw2.cantidadMostradas(), 0) << e.dialogos.textos().join(" | ").toStdString();
    ASSERT_TRUE(m.TxtFields.habilitada(QStringLiteral("CUENTA")));
    enLaCaja(QStringLiteral("CUENTA"), QStringLiteral("1120"), false);
    e.dialogos.limpiar();
    clic(ctl::CmdEjecutar);
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("CUENTA")).trimmed(), cuenta());
    EXPECT_EQ(m.etiqueta(etq::LblDescCuenta), QStringLiteral("Banco Prueba"));
    EXPECT_EQ(e.valor("SELECT TRIM(Cuenta) FROM MV_CONCILIACION_CAB WHERE IdConciliacion = ?", {numero()})
                  .toString(),
              cuenta());
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"),
                       QStringLiteral("IDCONCILIACION = ? AND TRIM(CUENTA) <> ?"), {numero(), cuenta()}),
              0);
    EXPECT_GT(m.Lvw.cantidadMostradas(), 0);
}

// Another account typed without Enter while a reconciliation is open: the import's settings are
// saved and read for the open reconciliation's account, whose statement the import stores.
TEST_F(EnLaVentanaBanco, LaConfiguracionDeImportarEsDeLaCuentaAbierta) {
    empresaDelModo();
    tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), cuenta(), periodo());
    enLaCaja(QStringLiteral("CUENTA"), QStringLiteral("1120"), false);
    const auto guardadas = [this](const QString& cuenta) {
        return e.contar(QStringLiteral("TA_CONFIGURACION"), QStringLiteral("Clave LIKE ?"),
                        {QStringLiteral("CONC%_CFG") + cuenta});
    };
    e.dialogos.limpiar();
    v.controlador.Ejecutar(Comando::GuardarConfiguracion, 0);
    EXPECT_EQ(guardadas(cuenta()), 1) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(guardadas(QStringLiteral("1120")), 0);
}

// With nothing open, the commands that act on a reconciliation say that none is open.
TEST_P(UnaEnLaVentana, SinNadaAbiertoLoDicen) {
    empresaDelModo();
    for (const Comando c : {Comando::CorregirCobranza, Comando::CargarAsiento}) {
        e.dialogos.limpiar();
        v.controlador.EjecutarAunqueGris(c, 0);
        EXPECT_EQ(e.dialogos.textos(), QStringList{conciliacion::mensajes::kMensajeSinConciliacion})
            << kNombres[static_cast<size_t>(c)];
    }
}

// GRABAR clears the window: the counters of the ticked rows without a link are cleared too, in the
// model and on the screen.
TEST_P(UnaEnLaVentana, GrabarVaciaLosContadores) {
    cargadaConLaCuentaSinEnter();
    marcar(Lado::Izquierda, porImporte(m.Lvw, 100));
    ASSERT_FALSE(m.etiqueta(etq::lblIZQImp).isEmpty());
    QCoreApplication::processEvents();
    barra1(BotonUtilVox::Grabar);
    QCoreApplication::processEvents();
    for (const QString* contador : {&etq::lblIZQImp, &etq::lblDerImp, &etq::lblDifImp}) {
        EXPECT_EQ(m.etiqueta(*contador), QString()) << contador->toStdString();
        EXPECT_EQ(m.importeEtiqueta(*contador), Moneda());
        const QLabel* l = v.ventana.findChild<QLabel*>(*contador);
        ASSERT_NE(l, nullptr) << contador->toStdString();
        EXPECT_EQ(l->text(), QString()) << contador->toStdString();
    }
}

// "Cargar Asiento" with a ticked movement and no row selected says what to select, and posts
// nothing.
TEST_P(UnaEnLaVentana, CargarAsientoSinFilaSeleccionadaLoDice) {
    cargadaConLaCuentaSinEnter();
    const qint64 suelta = sinPar(m.Lvw2);
    ASSERT_GE(suelta, 0);
    marcar(Lado::Derecha, m.Lvw2.id(suelta));
    v.seleccionar(Lado::Derecha, -1);
    e.dialogos.limpiar();
    const QStringList antes = volcado(e.datos());
    v.controlador.Ejecutar(Comando::CargarAsiento, 0);
    EXPECT_EQ(e.dialogos.textos(), QStringList{conciliacion::mensajes::kSeleccioneMovimientoAsiento});
    EXPECT_EQ(cambiadas(antes, volcado(e.datos())), QStringList());
}

// "Quitar" asks its own question before the unsaved work's: declined, the lists keep their
// unsaved marks and nothing else is asked; confirmed, "No" drops them and the release goes on.
TEST_P(UnaEnLaVentana, QuitarPreguntaPrimeroLoSuyo) {
    reconciliacionAbierta();
    const std::set<Marca> trabajo = sinGrabar();
    const QString confirmar = conciliacion::mensajes::confirmarQuitar(false);
    responderSiempre(respuesta::kNo);
    clic(ctl::CmdQuitarD);
    EXPECT_EQ(e.dialogos.textos(), QStringList{confirmar});
    EXPECT_EQ(sinGrabar(), trabajo);
    e.dialogos.limpiar();
    e.dialogos.porTexto = [&](const QString& t, int) -> std::optional<int> {
        return t == confirmar ? respuesta::kSi : respuesta::kNo;
    };
    clic(ctl::CmdQuitarD);
    EXPECT_EQ(e.dialogos.textos().value(0), confirmar);
    EXPECT_EQ(e.dialogos.textos().value(1), conciliacion::mensajes::grabarCambios(QStringLiteral("1")));
    EXPECT_TRUE(sinGrabar().empty());
}

// The same with another number in the box (no Enter), "No" to the save: the right list is number
// 1's reloaded, and the left one drops its unsaved marks for number 1's stored ones.
TEST_P(UnaEnLaVentana, QuitarConOtroNumeroEnLaCajaObraSobreLaAbierta) {
    reconciliacionAbierta();
    enLaCaja(kNumero, QStringLiteral("5"), false);
    const QString confirmar = conciliacion::mensajes::confirmarQuitar(false);
    e.dialogos.porTexto = [&](const QString& t, int) -> std::optional<int> {
        return t == confirmar ? respuesta::kSi : respuesta::kNo;
    };
    clic(ctl::CmdQuitarD);
    EXPECT_TRUE(sinGrabar().empty()) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(
        static_cast<qint64>(m.Lvw2.mostradas().size() + m.Lvw2.ocultas().size()),
        e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("IdConciliacion = ?"), {numero()}));
    EXPECT_EQ(filasDe("5"), 0);
}

// Two workstations propose the same new number. B typed 7 (with its account, with Enter or without)
// and has not loaded; A opens 7 for another account, loads and saves it. B's "Cargar >>>" says that
// the number is taken, naming A's account, and loads and writes nothing: A's rows stay A's, B keeps
// its own account in the box and holds no lock of 7.
class NumeroNuevoTomado : public EnLaVentana,
                          public ::testing::WithParamInterface<std::tuple<const char*, bool>> {
  protected:
    NumeroNuevoTomado() : EnLaVentana(std::get<0>(GetParam())) {}
};

TEST_P(NumeroNuevoTomado, LaCargaLoDiceYNoEscribe) {
    const bool conEnter = std::get<1>(GetParam());
    empresaDelModo();
    e.ejecutar(
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, MedioDePago, TipoVista) VALUES "
        "('1120', 'Otro Banco', 0, 'DB', 'BC'), ('2120', 'Acreedores', 0, 'DB', NULL)");
    const QString otra = banco() ? QStringLiteral("1120") : QStringLiteral("2120");
    tipear(kNumero, QStringLiteral("7"));
    tipear(QStringLiteral("Fecha"), QStringLiteral("31/01/2024"));
    if (conEnter)
        tipear(QStringLiteral("CUENTA"), cuenta());
    else
        m.TxtFields.fijarTexto(QStringLiteral("CUENTA"), cuenta());
    static const char* const cajas[] = {"FechaD", "FechaH", "FechaD2", "FechaH2"};
    const QStringList p = periodo();
    for (qsizetype i = 0; i < p.size(); ++i) m.TxtFields.fijarTexto(QString::fromLatin1(cajas[i]), p[i]);
    enOtraEstacion(QStringLiteral("LUIS"), [&](core::Sesion& a) {
        AlmacenConciliacion::CabeceraNueva c;
        c.numero = ClsUtilidades::CodigoAncho(QStringLiteral("7"), 15);
        c.tipo = m.ModoConciliacion;
        c.cuenta = otra;
        c.observaciones = QStringLiteral("de A");
        c.fechaDesde = QDate(2024, 1, 1);
        c.fechaHasta = QDate(2024, 1, 31);
        AlmacenConciliacion(a).grabarCabecera(c, false);
    });
    const QStringList antes = volcado(e.datos());
    e.dialogos.limpiar();
    clic(ctl::CmdEjecutar);
    EXPECT_EQ(cambiadas(antes, volcado(e.datos())), QStringList());
    EXPECT_TRUE(e.dialogos.textos().contains(conciliacion::mensajes::numeroTomado(QStringLiteral("7"), otra)))
        << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(m.Lvw.cantidadMostradas() + m.Lvw2.cantidadMostradas(), 0);
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("CUENTA")), cuenta());
    EXPECT_EQ(
        e.contar(QStringLiteral("V_MV_CTROL_CPTE"), QStringLiteral("TC = 'TRVD' AND NUMERO = '00000007'")),
        0);
}

INSTANTIATE_TEST_SUITE_P(Casos, NumeroNuevoTomado,
                         ::testing::Combine(::testing::Values("", "CTA"), ::testing::Bool()),
                         [](const auto& i) {
                             return std::string(*std::get<0>(i.param) ? "Cuenta" : "Banco") +
                                    (std::get<1>(i.param) ? "_CuentaConEnter" : "_CuentaSinEnter");
                         });

}  // namespace
}  // namespace trelvada::prueba
