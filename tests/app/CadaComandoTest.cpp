// Every command of the reconciliation window, walked through the real window (offscreen) against
// each rule several commands share: the number's owner, unsaved work and the period. The walk takes
// every value of the command enumeration, declared or not, so a command forgotten in its
// declaration, or added later, fails the same table.
#include "CadaComando.h"

namespace trelvada::prueba {
namespace {

// --- the number's owner --------------------------------------------------------------------------

// The number's owner, each command (CadaComando::recorrerDueno): told at its gate with the unsaved
// pairs "Comparar" made, by the guard inside its transaction, and told at its gate with nothing
// unsaved (no save of the unsaved work refuses first).
enum class VarianteDueno { Previo, EnLaTransaccion, SinTrabajo };

class DuenoDelNumero
    : public CadaComando,
      public ::testing::WithParamInterface<std::tuple<const char*, CasoComando, VarianteDueno>> {
  protected:
    DuenoDelNumero() : CadaComando(QString::fromLatin1(std::get<0>(GetParam()))) {}
};

TEST_P(DuenoDelNumero, TrasLaTomaNoCambiaNadaYNombraAlDueno) {
    const VarianteDueno x = std::get<2>(GetParam());
    recorrerDueno(std::get<1>(GetParam()), x == VarianteDueno::EnLaTransaccion,
                  x != VarianteDueno::SinTrabajo);
}

INSTANTIATE_TEST_SUITE_P(
    Todos, DuenoDelNumero,
    ::testing::Combine(::testing::Values("", "CTA"), ::testing::ValuesIn(todosLosComandos()),
                       ::testing::Values(VarianteDueno::Previo, VarianteDueno::EnLaTransaccion,
                                         VarianteDueno::SinTrabajo)),
    [](const auto& info) {
        const VarianteDueno x = std::get<2>(info.param);
        return (*std::get<0>(info.param) ? std::string("Cuenta_") : std::string("Banco_")) +
               nombreDe(std::get<1>(info.param)) +
               (x == VarianteDueno::EnLaTransaccion ? "_EnLaTransaccion"
                : x == VarianteDueno::SinTrabajo    ? "_SinTrabajo"
                                                    : "");
    });

// The take-over comes while the command runs (the gate let it in; the guard of its first
// transaction refuses it), with nothing unsaved, so that the command's own write meets it: the
// owner is named once, in the owner's own sentence, and no other box tells a failure (a question the
// command asks first, answered "Sí", is no failure).
class TomaEnSuTransaccion : public CadaComando, public ::testing::WithParamInterface<Param> {
  protected:
    TomaEnSuTransaccion() : CadaComando(QString::fromLatin1(std::get<0>(GetParam()))) {}
    const CasoComando& caso() const { return std::get<1>(GetParam()); }
};

TEST_P(TomaEnSuTransaccion, NombraAlDuenoUnaVezYNadaMas) {
    reconciliacionAbierta(false);
    preparar(caso(), true);
    e.dialogos.limpiar();
    e.dialogos.porTexto = [](const QString&, int estiloMsg) -> std::optional<int> {
        if ((estiloMsg & 7) == estilo::kSiNo || (estiloMsg & 7) == estilo::kSiNoCancelar)
            return respuesta::kSi;
        return std::nullopt;
    };
    tomaDelAdministrador();
    v.controlador.puertas.avisoPrevioDelDueno = false;
    ejecutar(caso());
    int nombrado = 0;
    QStringList otros;
    for (const auto& r : e.dialogos.mensajes()) {
        if (r.texto.contains(trelvada::mensajes::usuarioModificando(administrador()))) {
            ++nombrado;
            EXPECT_EQ(r.texto.toStdString(), trelvada::mensajes::bloqueo(administrador()).toStdString());
        } else if ((r.estilo & 7) == estilo::kSoloAceptar) {
            otros << r.texto;
        }
    }
    EXPECT_EQ(nombrado, 1) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(otros.join(" | ").toStdString(), "");
}

// The commands that write by themselves, with nothing unsaved to save first.
std::vector<Param> comandosQueEscriben() {
    std::vector<Param> r;
    for (const char* modo : {"", "CTA"})
        for (const CasoComando& c : todosLosComandos())
            if (escribe(c, !*modo) && c.via != CasoComando::Via::CierreDeVentana &&
                c.comando != Comando::Cancelar && c.comando != Comando::VerConciliados)
                r.emplace_back(modo, c);
    return r;
}

INSTANTIATE_TEST_SUITE_P(Todos, TomaEnSuTransaccion, ::testing::ValuesIn(comandosQueEscriben()),
                         nombreConModo);

// The same walk with the program's connection through ODBC (the guard's statements as the suite's
// server driver runs them), each write stopped inside its own transaction.
class DuenoDelNumeroPorOdbc : public CadaComando, public ::testing::WithParamInterface<CasoComando> {
  protected:
    DuenoDelNumeroPorOdbc() : CadaComando(QString()) {}
};

TEST_P(DuenoDelNumeroPorOdbc, TrasLaTomaNoCambiaNadaYNombraAlDueno) {
    if (const std::string falta = sinOdbcSqlite(); !falta.empty()) GTEST_SKIP() << falta;
    reconciliacionAbierta();
    preparar(GetParam(), true);
    // The reconciliation built, the program's own connection goes through ODBC for the command.
    ASSERT_TRUE(conectarPorOdbc(e));
    e.dialogos.limpiar();
    tomaDelAdministrador();
    v.controlador.puertas.avisoPrevioDelDueno = false;
    antes = volcado(e.datos());
    ejecutar(GetParam());
    EXPECT_EQ(cambiadas(antes, volcado(e.datos())), QStringList())
        << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(nombroAlAdministrador(), escribe(GetParam(), true))
        << e.dialogos.textos().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Todos, DuenoDelNumeroPorOdbc, ::testing::ValuesIn(todosLosComandos()),
                         [](const auto& info) { return nombreDe(info.param); });

// --- unsaved work --------------------------------------------------------------------------------

// With the ticks and links "Comparar" made not saved, each command, "¿Grabar los cambios de la
// conciliación 1?" answered "No" and every other question "Sí": after it, each unsaved mark is still
// in its list or stored, or that question was asked. With nothing unsaved, no command asks it.
class TrabajoSinGrabar : public PorModoYComando {};

TEST_P(TrabajoSinGrabar, CadaMarcaSigueOSePregunto) {
    recorrerSinGrabar(caso());
}

TEST_P(TrabajoSinGrabar, SinNadaSinGrabarNoPregunta) {
    reconciliacionAbierta(false);
    preparar(caso(), false);
    e.dialogos.limpiar();
    ejecutar(caso());
    EXPECT_EQ(preguntasGrabar(), 0) << e.dialogos.textos().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Todos, TrabajoSinGrabar,
                         ::testing::Combine(::testing::Values("", "CTA"),
                                            ::testing::ValuesIn(todosLosComandos())),
                         nombreConModo);

// Each command that would drop unsaved work, each answer: "Sí" stores it first and the command
// runs; "No" lets the command drop it; "Cancelar" leaves the window, the lists and the stored rows
// as they were, and the command does not run.
class CadaRespuesta : public CadaComando,
                      public ::testing::WithParamInterface<std::tuple<const char*, CasoComando, int>> {
  protected:
    CadaRespuesta() : CadaComando(QString::fromLatin1(std::get<0>(GetParam()))) {}
    const CasoComando& caso() const { return std::get<1>(GetParam()); }
    int respuestaDada() const { return std::get<2>(GetParam()); }
};

TEST_P(CadaRespuesta, SiGrabaNoDescartaCancelarDejaTodoComoEstaba) {
    reconciliacionAbierta();
    preparar(caso(), false);
    const std::set<Marca> antes = sinGrabar();
    const QStringList tablas = volcado(e.datos());
    const bool verAntes = m.valor(ctl::ChkConciliados);
    e.dialogos.limpiar();
    e.dialogos.porTexto = [this](const QString& texto, int) -> std::optional<int> {
        if (texto == conciliacion::mensajes::grabarCambios(QStringLiteral("1"))) return respuestaDada();
        return std::nullopt;
    };
    ejecutar(caso());
    EXPECT_EQ(preguntasGrabar(), 1) << e.dialogos.textos().join(" | ").toStdString();
    for (const Marca& k : antes) {
        const bool esperada = respuestaDada() == respuesta::kSi   ? guardada(k)
                              : respuestaDada() == respuesta::kNo ? !guardada(k)
                                                                  : enLaLista(k);
        EXPECT_TRUE(esperada)
            << k.id << " " << k.vinculo.toStdString() << " " << k.marcada << " stored: "
            << e.valor(QStringLiteral(
                           "SELECT CONCILIADO || '/' || IFNULL(CONCILIADOCON,'') FROM %1 WHERE ID = ?")
                           .arg(k.lado == Lado::Izquierda ? "MV_CONCILIACION" : "MV_CONCILIACION_AUX"),
                       {k.id})
                   .toString()
                   .toStdString()
            << " dialogs: " << e.dialogos.textos().join(" | ").toStdString();
    }
    if (respuestaDada() != respuesta::kCancelar) return;
    EXPECT_EQ(volcado(e.datos()), tablas);
    EXPECT_EQ(m.valor(ctl::ChkConciliados), verAntes);
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("1"));
    EXPECT_TRUE(e.salidas.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Todos, CadaRespuesta,
    ::testing::Combine(::testing::Values("", "CTA"),
                       ::testing::Values(CasoComando{Comando::Cancelar}, CasoComando{Comando::VerConciliados},
                                         CasoComando{Comando::QuitarIzquierda},
                                         CasoComando{Comando::QuitarDerecha},
                                         CasoComando{Comando::Cerrar, CasoComando::Via::CierreDeVentana}),
                       ::testing::Values(respuesta::kSi, respuesta::kNo, respuesta::kCancelar)),
    [](const auto& info) {
        const int r = std::get<2>(info.param);
        return (*std::get<0>(info.param) ? std::string("Cuenta_") : std::string("Banco_")) +
               nombreDe(std::get<1>(info.param)) +
               (r == respuesta::kSi   ? "_Si"
                : r == respuesta::kNo ? "_No"
                                      : "_Cancelar");
    });

// A saved pair's movement unticked and not saved, then each command that asks about unsaved work,
// "¿Grabar los cambios…?" answered "No" and every other question "Sí": the command acts on what is
// stored, so the saved pair stays stored as a pair (the release does not take the movement).
class NoEsLoGuardado : public CadaComando,
                       public ::testing::WithParamInterface<std::tuple<const char*, CasoComando>> {
  protected:
    NoEsLoGuardado() : CadaComando(QString::fromLatin1(std::get<0>(GetParam()))) {}
    QString guardado(Lado lado, qint64 id) {
        const bool izq = lado == Lado::Izquierda;
        const QVariant v = e.valor(
            QStringLiteral("SELECT CONCILIADO || '/' || IFNULL(%1, '') FROM %2 WHERE ID = ?")
                .arg(izq ? "CONCILIADOCON" : "CONCILIA", izq ? "MV_CONCILIACION" : "MV_CONCILIACION_AUX"),
            {id});
        return v.isValid() ? v.toString() : QStringLiteral("(borrada)");
    }
};

TEST_P(NoEsLoGuardado, ElParGuardadoSigueGuardado) {
    reconciliacionAbierta(false, true);
    const qint64 izq = porImporte(m.Lvw, 100), der = porImporte(m.Lvw2, 100);
    const QString parIzq = guardado(Lado::Izquierda, izq), parDer = guardado(Lado::Derecha, der);
    ASSERT_TRUE(parIzq.startsWith(QLatin1String("1/|"))) << parIzq.toStdString();
    ListaConciliacion& l = m.Lvw2;
    l.setData(l.index(static_cast<int>(fila(l, der)), 0), Qt::Unchecked, Qt::CheckStateRole);
    ASSERT_TRUE(l.hayPorGrabar());
    v.seleccionar(Lado::Izquierda, sinPar(m.Lvw));
    v.seleccionar(Lado::Derecha, sinPar(m.Lvw2));
    e.dialogos.limpiar();
    e.dialogos.porTexto = [](const QString& texto, int) -> std::optional<int> {
        if (texto == conciliacion::mensajes::grabarCambios(QStringLiteral("1"))) return respuesta::kNo;
        return std::nullopt;
    };
    ejecutar(std::get<1>(GetParam()));
    EXPECT_EQ(preguntasGrabar(), 1) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(guardado(Lado::Izquierda, izq), parIzq);
    EXPECT_EQ(guardado(Lado::Derecha, der), parDer);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, NoEsLoGuardado,
    ::testing::Combine(::testing::Values("", "CTA"),
                       ::testing::Values(CasoComando{Comando::Cancelar}, CasoComando{Comando::VerConciliados},
                                         CasoComando{Comando::QuitarIzquierda},
                                         CasoComando{Comando::QuitarDerecha},
                                         CasoComando{Comando::Cerrar, CasoComando::Via::CierreDeVentana})),
    nombreConModo);

// The roads beside those commands that would drop unsaved work, each answer (bank mode): "Ver
// Movimientos Conciliados" unticked, the generic import answered "Sí" to deleting the statement,
// and another number typed while the lists hold a reconciliation loaded under the box's number.
enum class Camino { VerDesmarcando, ImportarBorrando, OtroNumero };
struct CasoCamino {
    const char* nombre;
    Camino camino;
    int respuesta;
};

class CaminoSinGrabar : public CadaComando, public ::testing::WithParamInterface<CasoCamino> {
  protected:
    CaminoSinGrabar() : CadaComando(QString()) {}

    // Number 1 loaded with the account typed but not yet accepted (the load settles it: the number
    // box greys), its statement stored, a row of each side ticked; a stored reconciliation 5 waits.
    void cargadaConElNumeroAbierto() {
        empresaDelModo();
        e.ejecutar(
            "INSERT INTO MV_CONCILIACION_CAB (IDCONCILIACION, TIPO, Cuenta, FECHA, FechaDesde, FechaHasta, "
            "Finalizada) VALUES (?, 'BCO', '1110', '2024-02-29', '2024-02-01', '2024-02-29', 0)",
            {ClsUtilidades::CodigoAncho(QStringLiteral("5"), 15)});
        tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
        tipear(QStringLiteral("Fecha"), QStringLiteral("31/01/2024"));
        m.TxtFields.fijarTexto(QStringLiteral("CUENTA"), cuenta());
        m.TxtFields.fijarTexto(QStringLiteral("FechaD"), QStringLiteral("01/01/2024"));
        m.TxtFields.fijarTexto(QStringLiteral("FechaH"), QStringLiteral("31/01/2024"));
        clic(ctl::CmdEjecutar);
        extracto();
        marcar(Lado::Izquierda, m.Lvw.id(0));
        marcar(Lado::Derecha, m.Lvw2.id(0));
        ASSERT_FALSE(m.TxtFields.habilitada(QStringLiteral("IdConciliacion")));
        ASSERT_EQ(e.contar(QStringLiteral("V_MV_CTROL_CPTE"),
                           QStringLiteral("TC = 'TRVD' AND NUMERO = '00000001'")),
                  1);
        e.dialogos.limpiar();
    }
};

TEST_P(CaminoSinGrabar, PreguntaYRespetaLaRespuesta) {
    const CasoCamino& c = GetParam();
    if (c.camino == Camino::OtroNumero) {
        cargadaConElNumeroAbierto();
    } else {
        reconciliacionAbierta(c.camino != Camino::VerDesmarcando);
        if (c.camino == Camino::VerDesmarcando) {
            clic(ctl::ChkConciliados);  // nothing unsaved yet: no question
            ASSERT_EQ(preguntasGrabar(), 0);
            barra2("Comparar");
        } else {
            prepararImportacion(false);
        }
    }
    const std::set<Marca> antes = sinGrabar();
    ASSERT_FALSE(antes.empty());
    const QStringList tablas = volcado(e.datos());
    e.dialogos.limpiar();
    e.dialogos.porTexto = [&c](const QString& texto, int) -> std::optional<int> {
        if (texto == conciliacion::mensajes::grabarCambios(QStringLiteral("1"))) return c.respuesta;
        return std::nullopt;  // every other question "Sí"
    };
    switch (c.camino) {
        case Camino::VerDesmarcando:
            clic(ctl::ChkConciliados);
            break;
        case Camino::ImportarBorrando:
            ejecutar({Comando::Importar});
            break;
        case Camino::OtroNumero:
            // Greyed in the window: the model takes the text and its Enter all the same.
            m.TxtFields.fijarTexto(QStringLiteral("IdConciliacion"), QStringLiteral("5"));
            v.controlador.CajaAceptada(m.TxtFields.IndiceCampo(QStringLiteral("IdConciliacion")));
            break;
    }
    EXPECT_EQ(preguntasGrabar(), 1) << e.dialogos.textos().join(" | ").toStdString();
    if (c.respuesta == respuesta::kCancelar) {
        for (const Marca& k : antes) EXPECT_TRUE(enLaLista(k)) << k.id;
        EXPECT_EQ(volcado(e.datos()), tablas);
        EXPECT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("1"));
        EXPECT_EQ(m.valor(ctl::ChkConciliados), c.camino == Camino::VerDesmarcando);
        return;
    }
    // The command went on: the statement deleted and read again, or the other list shown.
    if (c.camino == Camino::ImportarBorrando)
        EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    else if (c.camino == Camino::OtroNumero) {
        EXPECT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("5"));
        // The number left is held no longer: other workstations may open it.
        EXPECT_EQ(e.contar(QStringLiteral("V_MV_CTROL_CPTE"),
                           QStringLiteral("TC = 'TRVD' AND NUMERO = '00000001'")),
                  0);
    } else
        EXPECT_FALSE(m.valor(ctl::ChkConciliados));
    // Deleting the statement takes its pairs, saved or not; elsewhere "Sí" stored them and "No" not.
    if (c.camino == Camino::ImportarBorrando) return;
    for (const Marca& k : antes) EXPECT_EQ(guardada(k), c.respuesta == respuesta::kSi) << k.id;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CaminoSinGrabar,
    ::testing::Values(CasoCamino{"VerDesmarcandoSi", Camino::VerDesmarcando, respuesta::kSi},
                      CasoCamino{"VerDesmarcandoNo", Camino::VerDesmarcando, respuesta::kNo},
                      CasoCamino{"VerDesmarcandoCancelar", Camino::VerDesmarcando, respuesta::kCancelar},
                      CasoCamino{"ImportarSi", Camino::ImportarBorrando, respuesta::kSi},
                      CasoCamino{"ImportarNo", Camino::ImportarBorrando, respuesta::kNo},
                      CasoCamino{"ImportarCancelar", Camino::ImportarBorrando, respuesta::kCancelar},
                      CasoCamino{"OtroNumeroSi", Camino::OtroNumero, respuesta::kSi},
                      CasoCamino{"OtroNumeroNo", Camino::OtroNumero, respuesta::kNo},
                      CasoCamino{"OtroNumeroCancelar", Camino::OtroNumero, respuesta::kCancelar}),
    [](const auto& info) { return std::string(info.param.nombre); });

// --- the period ----------------------------------------------------------------------------------

// The open reconciliation leaves its period's "Desde" open to typing: typed past the stored "Hasta",
// or emptied, no command stores that period, adds a ledger line from outside the stored one, or
// leaves a stored line apart from its ledger line (CadaComando::recorrerPeriodo).
class PeriodoTrasAbrir : public PorModoYComando {};

TEST_P(PeriodoTrasAbrir, NingunComandoGuardaElPeriodoInvertido) {
    recorrerPeriodo(caso(), false);
}

TEST_P(PeriodoTrasAbrir, NingunComandoGuardaNiLeeElDesdeVaciado) {
    recorrerPeriodo(caso(), true);
}

INSTANTIATE_TEST_SUITE_P(Todos, PeriodoTrasAbrir,
                         ::testing::Combine(::testing::Values("", "CTA"),
                                            ::testing::ValuesIn(todosLosComandos())),
                         nombreConModo);

// --- read-only, and no reconciliation open ---------------------------------------------------------

// A finalized reconciliation opened again, as stored or with rows unticked by hand: no command,
// greyed or not, changes a row of any table or links a row, every question answered "Sí" and every
// window accepted (CadaComando::recorrerFinalizada).
class EnUnaFinalizada : public PorModoYComando {};

TEST_P(EnUnaFinalizada, NingunComandoLaCambia) {
    recorrerFinalizada(caso(), false);
}

TEST_P(EnUnaFinalizada, NingunComandoLaCambiaConFilasDesmarcadas) {
    recorrerFinalizada(caso(), true);
}

INSTANTIATE_TEST_SUITE_P(Todos, EnUnaFinalizada,
                         ::testing::Combine(::testing::Values("", "CTA"),
                                            ::testing::ValuesIn(todosLosComandos())),
                         nombreConModo);

// Nothing open: the window as it starts (its period typed or nothing typed), or cleared after
// number 1 was saved and given its number again without Enter. No command, greyed or not, stores a
// row, prints a witness or asks for a period (CadaComando::recorrerSinAbrir).
class SinConciliacionAbierta
    : public CadaComando,
      public ::testing::WithParamInterface<std::tuple<const char*, CasoComando, CadaComando::SinAbrir>> {
  protected:
    SinConciliacionAbierta() : CadaComando(QString::fromLatin1(std::get<0>(GetParam()))) {}
};

TEST_P(SinConciliacionAbierta, NingunComandoGuardaNada) {
    recorrerSinAbrir(std::get<1>(GetParam()), std::get<2>(GetParam()));
}

std::string nombreSinAbrir(
    const ::testing::TestParamInfo<std::tuple<const char*, CasoComando, CadaComando::SinAbrir>>& info) {
    static const char* const kComo[] = {"", "_Guardada", "_SinNadaTecleado"};
    return (*std::get<0>(info.param) ? std::string("Cuenta_") : std::string("Banco_")) +
           nombreDe(std::get<1>(info.param)) + kComo[static_cast<int>(std::get<2>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Todos, SinConciliacionAbierta,
                         ::testing::Combine(::testing::Values("", "CTA"),
                                            ::testing::ValuesIn(todosLosComandos()),
                                            ::testing::Values(CadaComando::SinAbrir::Periodo,
                                                              CadaComando::SinAbrir::Guardada,
                                                              CadaComando::SinAbrir::Nada)),
                         nombreSinAbrir);

// --- the totals ----------------------------------------------------------------------------------

// After each command the totals the window shows are the one computation over the rows the lists
// show (signed, by their ticks), row by row, whatever view the command left.
class TotalesTrasCadaComando : public PorModoYComando {};

TEST_P(TotalesTrasCadaComando, SonLosDeLasFilasMostradas) {
    reconciliacionAbierta();
    preparar(caso(), true);
    e.dialogos.limpiar();
    ejecutar(caso());
    const Totales t = CalcularTotalesFilaPorFila(e.sesion(), m.Lvw, m.Lvw2);
    const std::pair<const QString*, Moneda> etiquetas[] = {{&etq::lblTotConc, t.conc},
                                                           {&etq::lblTotNConc, t.noConc},
                                                           {&etq::lblTotConc2, t.conc2},
                                                           {&etq::lblTotNConc2, t.noConc2},
                                                           {&etq::LblDif2, t.dif}};
    for (const auto& [etiqueta, valor] : etiquetas)
        EXPECT_EQ(m.importeEtiqueta(*etiqueta).textoPlano(2), valor.textoPlano(2)) << etiqueta->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Todos, TotalesTrasCadaComando,
                         ::testing::Combine(::testing::Values("", "CTA"),
                                            ::testing::ValuesIn(todosLosComandos())),
                         nombreConModo);

}  // namespace
}  // namespace trelvada::prueba
