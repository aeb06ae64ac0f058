// Whatever the header boxes are given once the lists hold a reconciliation, every command works on
// that one. The lists hold number 1 (a saved pair, the unsaved pairs of "Comparar"); number 2 is
// stored beside it. Before each command of the enumeration, in both modes, the number box holds
// another number, number 2 or nothing, and each period box in turn a text that is empty, no date,
// reversed or narrower, typed with Enter or without; with and without an administrator's take-over
// of number 1 from another workstation; every question answered "Sí". After the command, every
// write to the reconciliation's tables went to the number the window worked on, under this user's
// lock; the lists are that number built again from storage; and no number the window let go holds
// a lock of this user.
#include "ComparaConLoGuardado.h"

namespace trelvada::prueba {
namespace {

// The texts typed before a command: the number box's, then the four period boxes' (FechaD, FechaH,
// FechaD2, FechaH2); nullptr leaves a box as it is. Across the rows each period box is given each
// kind of text once: empty, no date, reversed (past its partner), narrower than January; and the
// other numbers once more with the period left as it is, which the commands that check the period
// let through.
struct CajasTecleadas {
    const char* nombre;
    const char* numero;
    std::array<const char*, 4> periodo;
};

const CajasTecleadas kCajas[] = {
    {"OtroNumero", "5", {"", nullptr, "31/02/2024", nullptr}},
    {"NumeroGuardado", "2", {"31/02/2024", "01/12/2023", nullptr, ""}},
    {"SinNumero", "", {nullptr, "", "15/02/2024", "31/02/2024"}},
    {"DesdeAngosto", nullptr, {"12/01/2024", nullptr, "12/01/2024", nullptr}},
    {"PeriodosInvertidos", nullptr, {"15/02/2024", "31/02/2024", "", "01/12/2023"}},
    {"HastaAngosto", nullptr, {nullptr, "18/01/2024", nullptr, "18/01/2024"}},
    {"OtroNumeroYElPeriodo", "5", {nullptr, nullptr, nullptr, nullptr}},
    {"NumeroGuardadoYElPeriodo", "2", {nullptr, nullptr, nullptr, nullptr}},
};

const char* const kPeriodo[] = {"FechaD", "FechaH", "FechaD2", "FechaH2"};

// One walk on a database and a window of its own.
class Caminante : public ComparaConLoGuardado {
  public:
    explicit Caminante(const char* modo) : ComparaConLoGuardado(QString::fromLatin1(modo)) {}
    void TestBody() override {}

    void recorrer(const CasoComando& c, const CajasTecleadas& cajas, bool enter, bool toma) {
        reconciliacionAbierta();
        otraGuardada();
        preparar(c, true);
        registrarEscrituras();
        if (toma) tomaDelAdministrador();
        e.dialogos.porTexto = [](const QString&, int estiloMsg) -> std::optional<int> {
            if ((estiloMsg & 7) == estilo::kSiNo || (estiloMsg & 7) == estilo::kSiNoCancelar)
                return respuesta::kSi;
            return std::nullopt;
        };
        teclear(cajas, enter);
        // The reconciliation the command is to work on: the one the window holds now.
        const QString numero = m.NumeroDeLaVentana();
        sql(QStringLiteral("DELETE FROM ESCRITURAS"));
        e.dialogos.limpiar();
        ejecutar(c);
        const std::string dicho = e.dialogos.textos().join(" | ").toStdString();
        for (const Escritura& w : escrituras()) {
            EXPECT_EQ(w.numero, numero) << w.tabla.toStdString() << " of another number; " << dicho;
            EXPECT_TRUE(w.conBloqueo)
                << w.tabla.toStdString() << " written without this user's lock; " << dicho;
        }
        // The program ended: its lists are gone, and so are its locks.
        const bool termino = !e.salidas.isEmpty();
        const QString propio = m.Abierta && !termino ? NumeroBloqueo(m.NumeroDeLaVentana()) : QString();
        EXPECT_EQ(e.contar(QStringLiteral("V_MV_CTROL_CPTE"),
                           QStringLiteral("TC = 'TRVD' AND UPPER(USUARIO) = UPPER(?) AND NUMERO <> ?"),
                           {DuenoBloqueo(e.sesion()), propio}),
                  0)
            << "a lock of a number the window let go; " << dicho;
        if (!termino) comoLoGuardado();
    }

  private:
    // Number 2: a header of the mode for the same account in February, one ledger line in its left
    // list and one movement (account mode: credit line) in its right one.
    void otraGuardada() {
        asiento(cuenta(), "2024-02-05", "D", "70.00", 20, "OP");
        asiento(cuenta(), "2024-02-06", "H", "70.00", 21, "FC");
        const QString dos = ClsUtilidades::CodigoAncho(QStringLiteral("2"), 15);
        e.ejecutar(
            "INSERT INTO MV_CONCILIACION_CAB (Idconciliacion, TIPO, Cuenta, FECHA, observaciones, "
            "fechadesde, "
            "fechahasta, fechadesde2, fechahasta2, Finalizada) VALUES (?, ?, ?, '2024-02-28', 'la otra', "
            "'2024-02-01', '2024-02-29', '2024-02-01', '2024-02-29', 0)",
            {dos, m.ModoConciliacion, cuenta()});
        e.ejecutar(
            "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO "
            "ASIENTO], "
            "PERIODO, TIPO_REG, FECHAMOV, TC, IDCOMPROBANTE, COMPROBANTE, IMPORTE, CONCEPTO, CONCILIADO) "
            "SELECT ?, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, FECHA, TC, "
            "SUCURSAL || NUMERO || LETRA, NUMERO, IMPORTE, Detalle, 0 FROM MV_ASIENTOS WHERE [NUMERO "
            "ASIENTO] = 20",
            {dos});
        if (banco())
            e.ejecutar(
                "INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Tc, Comprobante, Importe, "
                "Concepto, "
                "CONCILIADO) VALUES (?, '2024-02-05', 'DEP', '2', ?, 'OTRA', 0)",
                {dos, Moneda::desdeEntero(70).aVariant()});
        else
            e.ejecutar(
                "INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, CUENTA, SECUENCIA, MES_OPERATIVO, "
                "[NUMERO ASIENTO], PERIODO, TIPO_REG, IDCOMPROBANTE, FechaMov, Tc, Comprobante, Importe, "
                "Concepto, CONCILIADO) SELECT ?, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], "
                "PERIODO, "
                "TIPO_REG, SUCURSAL || NUMERO || LETRA, FECHA, TC, NUMERO, IMPORTE, Detalle, 0 FROM "
                "MV_ASIENTOS WHERE [NUMERO ASIENTO] = 21",
                {dos});
    }

    // The boxes given their texts: the number first, then the period boxes, each with Enter when
    // `enter` (a box greyed while the reconciliation is open takes the model's text all the same).
    void teclear(const CajasTecleadas& cajas, bool enter) {
        const auto dar = [&](const QString& campo, const char* texto) {
            if (!texto) return;
            m.TxtFields.fijarTexto(campo, QString::fromLatin1(texto));
            if (enter) v.controlador.CajaAceptada(m.TxtFields.IndiceCampo(campo));
            QCoreApplication::processEvents();
        };
        dar(QStringLiteral("IdConciliacion"), cajas.numero);
        for (size_t i = 0; i < cajas.periodo.size(); ++i)
            dar(QString::fromLatin1(kPeriodo[i]), cajas.periodo[i]);
    }
};

class CajasTrasLaCarga : public ::testing::TestWithParam<std::tuple<const char*, CasoComando>> {};

TEST_P(CajasTrasLaCarga, CadaComandoObraSobreLaDeLasListas) {
    const auto& [modo, c] = GetParam();
    for (const CajasTecleadas& cajas : kCajas)
        for (const bool enter : {false, true})
            // The take-over matters where the box names another number than the lists hold.
            for (const bool toma : {false, true}) {
                if (toma && !cajas.numero) continue;
                SCOPED_TRACE(std::string(cajas.nombre) + (enter ? " con Enter" : " sin Enter") +
                             (toma ? ", tomada" : ""));
                Caminante(modo).recorrer(c, cajas, enter, toma);
            }
}

// Each command in the modes it works in (account mode has no statement side).
std::vector<std::tuple<const char*, CasoComando>> comandosPorModo() {
    std::vector<std::tuple<const char*, CasoComando>> r;
    for (const char* modo : {"", "CTA"})
        for (const CasoComando& c : todosLosComandos())
            if (!*modo || !filaDe(c.comando).soloBanco) r.emplace_back(modo, c);
    return r;
}

INSTANTIATE_TEST_SUITE_P(Todos, CajasTrasLaCarga, ::testing::ValuesIn(comandosPorModo()),
                         [](const auto& info) {
                             return (*std::get<0>(info.param) ? std::string("Cuenta_")
                                                              : std::string("Banco_")) +
                                    nombreDe(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace trelvada::prueba
