// "GRABAR" checks each journal entry as it will be stored: all of its stored lines, the ones the grid
// does not show included, with the grid's amounts in place of the loaded ones. The grid can hold
// part of a voucher (the query's account range, a line whose account is missing from the chart),
// and a voucher can hold more than one entry.
#include "DatosCorreccion.h"
#include "correction/Mensajes.h"

namespace trelvada::prueba {
namespace {

namespace col = correccion::col;

enum class Motor { Embebido, Odbc };

// One line of the collection RC 0001-00000102 X: its account, side, amount, entry and sequence.
struct LineaRc {
    const char* cuenta;
    const char* lado;
    const char* importe;
    int asiento;
    int secuencia;
};

// An amount typed into the cell of the line (entry, sequence).
struct Tecleo {
    int asiento;
    int secuencia;
    const char* importe;
};

struct CasoBalance {
    const char* nombre;
    std::vector<LineaRc> lineas;
    const char* cuentaDesde;  // the query's account range ("" for none)
    const char* cuentaHasta;
    qint64 filasGrilla;  // grid rows the query shows (title row included)
    std::vector<Tecleo> tecleos;
    QStringList noBalancean;  // as the message names them; empty: the amounts are stored
};

class BalanceAlGrabar : public BaseCorreccion,
                        public ::testing::WithParamInterface<std::tuple<Motor, CasoBalance>> {
  protected:
    void SetUp() override {
        agregarCuenta(e, QStringLiteral("3110"), QStringLiteral("Ventas"));
        // The base's voucher is another entry: an entry is its number, month, period and subledger
        // code, whatever voucher its lines carry.
        e.ejecutar("UPDATE MV_ASIENTOS SET [NUMERO ASIENTO] = 1");
        for (const LineaRc& l : caso().lineas)
            agregarLinea(e, linea(QString::fromLatin1(l.cuenta), [&](LineaPrueba& x) {
                             x.tc = QStringLiteral("RC");
                             x.numero = QStringLiteral("00000102");
                             x.letra = QStringLiteral("X");
                             x.debeHaber = QString::fromLatin1(l.lado);
                             x.importe = l.importe;
                             x.numeroAsiento = l.asiento;
                             x.secuencia = l.secuencia;
                         }));
        if (std::get<0>(GetParam()) == Motor::Odbc) {
            if (const std::string sin = sinOdbcSqlite(); !sin.empty()) GTEST_SKIP() << sin;
            ASSERT_TRUE(conectarPorOdbc(e));
        }
    }
    const CasoBalance& caso() const { return std::get<1>(GetParam()); }

    // The window as the reconciliation window opens it, with the query boxes as the case asks
    // (after "Cancelar" they take any range).
    std::unique_ptr<Modelo> abrir() {
        auto m = std::make_unique<Modelo>(e.sesion(), aviso);
        m->gLlamadoInterno = true;
        m->Form_Load();
        const std::pair<int, const char*> cajas[] = {{correccion::campo::kTC, "RC"},
                                                     {correccion::campo::kSucursal, "0001"},
                                                     {correccion::campo::kNumero, "00000102"},
                                                     {correccion::campo::kLetra, "X"},
                                                     {correccion::campo::kFechaDesde, "15/03/2024"},
                                                     {correccion::campo::kFechaHasta, "15/03/2024"},
                                                     {correccion::campo::kCuentaDesde, caso().cuentaDesde},
                                                     {correccion::campo::kCuentaHasta, caso().cuentaHasta}};
        for (const auto& [caja, texto] : cajas) m->TxtFields.fijarTexto(caja, QString::fromLatin1(texto));
        m->CmdEjecutar_Click();
        return m;
    }
    // The grid row of the line (entry, sequence); 0 when the grid does not show it.
    static qint64 fila(const Modelo& m, int asiento, int secuencia) {
        for (qint64 f = 1; f < m.MSFlexGrid1.Rows(); ++f) {
            const auto& clave = m.MSFlexGrid1.fila(f).clave;
            if (!clave.vacia() && clave.valores.at(5).toInt() == asiento &&
                clave.valores.at(3).toInt() == secuencia)
                return f;
        }
        return 0;
    }
    // Types the amount into the line's own side and presses Enter, as the person does.
    static void escribir(Modelo& m, qint64 f, const QString& texto) {
        m.MSFlexGrid1_EnterCell(f, m.MSFlexGrid1.esEditable(f, col::kDebe) ? col::kDebe : col::kHaber);
        m.MSFlexGrid1_KeyPress(texto.front());
        m.TxtEdit_Change(texto);
        int enter = Qt::Key_Return;
        m.TxtEdit_KeyDown(enter);
    }
    Moneda guardado(int asiento, int secuencia) {
        return Moneda::desdeVariant(
            e.valor(QStringLiteral("SELECT IMPORTE FROM MV_ASIENTOS WHERE TC = 'RC' AND [NUMERO ASIENTO] = ? "
                                   "AND SECUENCIA = ?"),
                    {asiento, secuencia}));
    }
    static Moneda monto(const char* texto) { return *Moneda::parsear(QString::fromLatin1(texto), '.', ','); }
};

TEST_P(BalanceAlGrabar, CadaAsientoBalanceaComoQuedaraGuardado) {
    const CasoBalance& c = caso();
    auto m = abrir();
    ASSERT_EQ(m->MSFlexGrid1.Rows(), c.filasGrilla);
    for (const Tecleo& t : c.tecleos) {
        const qint64 f = fila(*m, t.asiento, t.secuencia);
        ASSERT_NE(f, 0) << t.asiento << "/" << t.secuencia;
        escribir(*m, f, QString::fromLatin1(t.importe));
    }
    ASSERT_TRUE(e.dialogos.registros().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();

    m->ClickBoton(QStringLiteral("GRABAR"));
    if (c.noBalancean.isEmpty()) {
        EXPECT_TRUE(e.dialogos.registros().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();
        EXPECT_FALSE(m->abierta);
    } else {
        EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::asientosNoBalancean(c.noBalancean)});
        EXPECT_TRUE(m->abierta);
    }
    // Every line holds what it held, or what was typed into it when the whole was stored.
    for (const LineaRc& l : c.lineas) {
        const char* esperado = l.importe;
        if (c.noBalancean.isEmpty())
            for (const Tecleo& t : c.tecleos)
                if (t.asiento == l.asiento && t.secuencia == l.secuencia) esperado = t.importe;
        EXPECT_EQ(guardado(l.asiento, l.secuencia), monto(esperado)) << l.asiento << "/" << l.secuencia;
    }
    EXPECT_FALSE(e.datos().enTransaccion());
}

const QString kRc = QStringLiteral("RC 000100000102X");

INSTANTIATE_TEST_SUITE_P(
    Casos, BalanceAlGrabar,
    ::testing::Combine(
        ::testing::Values(Motor::Embebido, Motor::Odbc),
        ::testing::Values(
            // The account range leaves the credit of 40 out: the debit typed down to the credit
            // shown would store the voucher 40 short.
            CasoBalance{"fueraDelRango",
                        {{"1110", "D", "100", 10, 1}, {"2110", "H", "60", 10, 2}, {"3110", "H", "40", 10, 3}},
                        "1110",
                        "2110",
                        4,
                        {{10, 1, "60"}},
                        {correccion::mensajes::comprobanteConDiferencia(kRc, QStringLiteral("-40.00"))}},
            // A line whose account is missing from the chart is never shown.
            CasoBalance{"cuentaFueraDelPlan",
                        {{"1110", "D", "100", 10, 1}, {"2110", "H", "70", 10, 2}, {"9999", "H", "30", 10, 3}},
                        "",
                        "",
                        4,
                        {{10, 1, "70"}},
                        {correccion::mensajes::comprobanteConDiferencia(kRc, QStringLiteral("-30.00"))}},
            // A part corrected so that the whole still balances is stored.
            CasoBalance{"parteQueBalanceaElTodo",
                        {{"1110", "D", "100", 10, 1}, {"2110", "H", "60", 10, 2}, {"3110", "H", "40", 10, 3}},
                        "1110",
                        "2110",
                        4,
                        {{10, 1, "120"}, {10, 2, "80"}},
                        {}},
            // Two entries in one voucher: a debit raised in one and a credit raised in the other
            // balance the voucher, not either entry.
            CasoBalance{
                "dosAsientosQueSeCompensan",
                {{"1110", "D", "100", 10, 1},
                 {"2110", "H", "100", 10, 2},
                 {"1130", "D", "50", 11, 1},
                 {"2110", "H", "50", 11, 2}},
                "",
                "",
                6,
                {{10, 1, "120"}, {11, 2, "70"}},
                {correccion::mensajes::asientoConDiferencia(kRc, QStringLiteral("10"), QStringLiteral("3"),
                                                            QStringLiteral("20.00")),
                 correccion::mensajes::asientoConDiferencia(kRc, QStringLiteral("11"), QStringLiteral("3"),
                                                            QStringLiteral("-20.00"))}},
            CasoBalance{"dosAsientosCadaUnoBalanceado",
                        {{"1110", "D", "100", 10, 1},
                         {"2110", "H", "100", 10, 2},
                         {"1130", "D", "50", 11, 1},
                         {"2110", "H", "50", 11, 2}},
                        "",
                        "",
                        6,
                        {{10, 1, "120"}, {10, 2, "120"}},
                        {}})),
    [](const auto& info) {
        return std::string(std::get<1>(info.param).nombre) +
               (std::get<0>(info.param) == Motor::Odbc ? "_odbc" : "_embebido");
    });

}  // namespace
}  // namespace trelvada::prueba
