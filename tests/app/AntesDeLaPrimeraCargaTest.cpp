// Before the first load the window holds nothing open. A number typed over the proposal without
// Enter is settled only through the checks the number box's own Enter makes, whichever way the
// window comes to settle: Enter on the account, "Cargar >>>", or any other command of the window
// (greyed or not, every question answered "Sí"). The numbers: a stored reconciliation of this mode,
// a finalized one, one of the other mode, one another workstation holds, the proposal another
// workstation stored and closed meanwhile, and a new one. Nothing is written to a number the
// checks refuse, a finalized one is only read, and no lock of this user is left on a number the
// window does not hold open.
#include "CadaComando.h"

namespace trelvada::prueba {
namespace {

enum class Numero { Guardada, Finalizada, OtroModo, Ajena, TomadaEntretanto, Nueva };

struct CasoNumero {
    Numero numero;
    const char* nombre;
    const char* tecleado;  // typed over the proposal; nullptr keeps the proposal
};

const CasoNumero kNumeros[] = {
    {Numero::Guardada, "Guardada", "1"},
    {Numero::Finalizada, "Finalizada", "2"},
    {Numero::OtroModo, "OtroModo", "3"},
    {Numero::Ajena, "Ajena", "4"},
    {Numero::TomadaEntretanto, "TomadaEntretanto", nullptr},
    {Numero::Nueva, "Nueva", "9"},
};

// The roads that bring the number to be settled: Enter on the account box, or a command.
struct Camino {
    std::optional<CasoComando> comando;  // nothing: Enter on the account
};

std::string nombreDe(const Camino& c) {
    return c.comando ? prueba::nombreDe(*c.comando) : std::string("EnterEnLaCuenta");
}

// One walk on a database and a window of its own.
class Llegada : public CadaComando {
  public:
    explicit Llegada(const char* modo) : CadaComando(QString::fromLatin1(modo)) {}
    void TestBody() override {}

    void recorrer(const Camino& camino, const CasoNumero& caso) {
        empresaDelModo();
        guardadas();
        // The window proposes past every number in use (5).
        m.Inicializa();
        const QString propuesta = m.TxtFields.texto(QStringLiteral("IdConciliacion"));
        ASSERT_EQ(propuesta, QStringLiteral("5"));
        if (caso.numero == Numero::TomadaEntretanto) {
            // Another workstation stored the proposal and let it go (saved and closed): no lock
            // keeps this window out, only the header says it is taken.
            enOtraEstacion(QStringLiteral("PEDRO"), [&](core::Sesion& otra) {
                AlmacenConciliacion(otra).grabarCabecera(
                    cabecera(propuesta, m.ModoConciliacion, otraCuenta()), false);
            });
        }
        if (caso.tecleado)
            m.TxtFields.fijarTexto(QStringLiteral("IdConciliacion"), QString::fromLatin1(caso.tecleado));
        const QString tecleado = m.TxtFields.texto(QStringLiteral("IdConciliacion"));
        // The rest of the header typed without Enter.
        m.TxtFields.fijarTexto(QStringLiteral("CUENTA"), cuenta());
        static const char* const cajas[] = {"FechaD", "FechaH", "FechaD2", "FechaH2"};
        const QStringList p = periodo();
        for (qsizetype i = 0; i < p.size(); ++i) m.TxtFields.fijarTexto(QString::fromLatin1(cajas[i]), p[i]);
        if (camino.comando) preparar(*camino.comando, false);
        registrarEscrituras();
        e.dialogos.limpiar();
        e.dialogos.porTexto = [](const QString&, int estiloMsg) -> std::optional<int> {
            if ((estiloMsg & 7) == estilo::kSiNo || (estiloMsg & 7) == estilo::kSiNoCancelar)
                return respuesta::kSi;
            return std::nullopt;
        };
        if (camino.comando) {
            directo = true;
            ejecutar(*camino.comando);
        } else {
            v.controlador.CajaAceptada(m.TxtFields.IndiceCampo(QStringLiteral("CUENTA")));
            QCoreApplication::processEvents();
        }
        const QStringList dicho = e.dialogos.textos();
        const std::string texto = dicho.join(" | ").toStdString();
        const bool termino = !e.salidas.isEmpty();
        const QString abierta = m.Abierta && !termino ? m.Abierta->numero : QString();
        for (const Escritura& w : escrituras()) {
            EXPECT_EQ(w.numero, abierta) << w.tabla.toStdString() << " of a number not open; " << texto;
            EXPECT_TRUE(w.conBloqueo) << w.tabla.toStdString() << " without this user's lock; " << texto;
            EXPECT_FALSE(m.SoloLectura) << w.tabla.toStdString() << " of a finalized one; " << texto;
        }
        EXPECT_EQ(e.contar(QStringLiteral("V_MV_CTROL_CPTE"),
                           QStringLiteral("TC = 'TRVD' AND UPPER(USUARIO) = UPPER(?) AND NUMERO <> ?"),
                           {DuenoBloqueo(e.sesion()), NumeroBloqueo(abierta)}),
                  0)
            << "a lock of a number the window does not hold; " << texto;
        const bool asienta = !camino.comando || camino.comando->comando == Comando::Cargar;
        if (asienta) loQueSeAbre(caso, tecleado, dicho);
    }

  private:
    // The window after Enter on the account or "Cargar >>>": what it holds open, and what it said.
    void loQueSeAbre(const CasoNumero& caso, const QString& tecleado, const QStringList& dicho) {
        const std::string texto = dicho.join(" | ").toStdString();
        switch (caso.numero) {
            case Numero::Guardada:
            case Numero::Finalizada:
            case Numero::Nueva:
                ASSERT_TRUE(m.Abierta.has_value()) << texto;
                EXPECT_EQ(m.Abierta->numero, tecleado);
                EXPECT_EQ(m.SoloLectura, caso.numero == Numero::Finalizada);
                EXPECT_FALSE(m.TxtFields.habilitada(QStringLiteral("IdConciliacion")));
                break;
            case Numero::OtroModo:
                EXPECT_FALSE(m.Abierta.has_value());
                EXPECT_TRUE(dicho.contains(banco() ? conciliacion::mensajes::kHechaEnCuentas
                                                   : conciliacion::mensajes::kHechaEnBancos))
                    << texto;
                break;
            case Numero::Ajena:
                EXPECT_FALSE(m.Abierta.has_value());
                EXPECT_TRUE(dicho.join(QLatin1Char('\n')).contains(administrador())) << texto;
                break;
            case Numero::TomadaEntretanto:
                EXPECT_FALSE(m.Abierta.has_value());
                EXPECT_TRUE(dicho.contains(conciliacion::mensajes::numeroTomado(tecleado, otraCuenta())))
                    << texto;
                EXPECT_TRUE(m.TxtFields.habilitada(QStringLiteral("IdConciliacion")));
                break;
        }
    }

    QString otraCuenta() const { return banco() ? QStringLiteral("2110") : QStringLiteral("1110"); }
    static AlmacenConciliacion::CabeceraNueva cabecera(const QString& numero, const QString& tipo,
                                                       const QString& cuenta) {
        AlmacenConciliacion::CabeceraNueva c;
        c.numero = ClsUtilidades::CodigoAncho(numero, 15);
        c.tipo = tipo;
        c.cuenta = cuenta;
        c.observaciones = QStringLiteral("guardada");
        c.fecha = QDate(2024, 2, 28);
        c.fechaDesde = c.fechaDesde2 = QDate(2024, 2, 1);
        c.fechaHasta = c.fechaHasta2 = QDate(2024, 2, 29);
        return c;
    }
    // A line of February in reconciliation `numero`, reconciled with `vinculo` when not empty.
    void linea(const char* numero, int nro, const char* vinculo) {
        e.ejecutar(
            "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO "
            "ASIENTO], PERIODO, TIPO_REG, FECHAMOV, TC, IDCOMPROBANTE, COMPROBANTE, IMPORTE, CONCEPTO, "
            "CONCILIADO, CONCILIADOCON) SELECT ?, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], "
            "PERIODO, TIPO_REG, FECHA, TC, SUCURSAL || NUMERO || LETRA, NUMERO, IMPORTE, Detalle, ?, ? "
            "FROM MV_ASIENTOS WHERE [NUMERO ASIENTO] = ?",
            {ClsUtilidades::CodigoAncho(QString::fromLatin1(numero), 15), *vinculo ? 1 : 0,
             *vinculo ? QVariant(QString::fromLatin1(vinculo)) : QVariant(), nro});
    }
    // 1 and 2 of this mode for the window's account (2 finalized, its line reconciled), 3 of the
    // other mode, 4 of this mode held by another workstation; each with a line of February.
    void guardadas() {
        const QString otroModo = banco() ? QStringLiteral("CTA") : QStringLiteral("BCO");
        for (int nro = 20; nro < 24; ++nro) asiento(cuenta(), "2024-02-05", "D", "70.00", nro, "OP");
        asiento(otraCuenta(), "2024-02-06", "D", "70.00", 24, "OP");
        AlmacenConciliacion almacen(e.sesion());
        almacen.grabarCabecera(cabecera(QStringLiteral("1"), m.ModoConciliacion, cuenta()), false);
        almacen.grabarCabecera(cabecera(QStringLiteral("2"), m.ModoConciliacion, cuenta()), false);
        almacen.grabarCabecera(cabecera(QStringLiteral("3"), otroModo, otraCuenta()), false);
        almacen.grabarCabecera(cabecera(QStringLiteral("4"), m.ModoConciliacion, cuenta()), false);
        e.ejecutar("UPDATE MV_CONCILIACION_CAB SET Finalizada = 1 WHERE TRIM(IdConciliacion) = '2'");
        linea("1", 20, "");
        linea("2", 21, "|1|");
        linea("3", 24, "");
        linea("4", 22, "");
        enOtraEstacion(QStringLiteral("LUIS"), [](core::Sesion& otra) {
            AlmacenConciliacion(otra).tomarBloqueo(QStringLiteral("4"));
        });
    }
};

using ParamLlegada = std::tuple<const char*, Camino>;

class AntesDeLaPrimeraCarga : public ::testing::TestWithParam<ParamLlegada> {};

TEST_P(AntesDeLaPrimeraCarga, SoloLaPuertaAsientaElNumero) {
    const auto& [modo, camino] = GetParam();
    for (const CasoNumero& caso : kNumeros) {
        SCOPED_TRACE(caso.nombre);
        Llegada(modo).recorrer(camino, caso);
    }
}

std::vector<ParamLlegada> caminosPorModo() {
    std::vector<ParamLlegada> r;
    for (const char* modo : {"", "CTA"}) {
        r.emplace_back(modo, Camino{});
        for (const CasoComando& c : todosLosComandos())
            if (!*modo || !filaDe(c.comando).soloBanco) r.emplace_back(modo, Camino{c});
    }
    return r;
}

INSTANTIATE_TEST_SUITE_P(Todos, AntesDeLaPrimeraCarga, ::testing::ValuesIn(caminosPorModo()),
                         [](const auto& info) {
                             return (*std::get<0>(info.param) ? std::string("Cuenta_")
                                                              : std::string("Banco_")) +
                                    nombreDe(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace trelvada::prueba
