// "GRABAR" checks each voucher and each numbered journal entry as it will be stored: all of its stored
// lines, the ones the grid does not show and those of other vouchers included, with the grid's amounts
// in place of the loaded ones; each must balance, or keep the difference it had when the grid was
// loaded. The grid can hold part of a voucher (the query's account range, a line whose account is
// missing from the chart), a voucher can hold more than one entry, an entry (its number, month,
// period and subledger code) can be spread over more than one voucher, and entry number 0 (or a Null
// part) is no entry: many vouchers of a month carry it.
#include "DatosCorreccion.h"
#include "correction/Mensajes.h"
#include "correction/TecleoCorreccion.h"

namespace trelvada::prueba {
namespace {

namespace col = correccion::col;

enum class Motor { Embebido, Odbc };

// An entry number stored as Null.
constexpr int kSinNumero = -1;

// One line of the collection RC 0001-00000102 X (or of another voucher's number): its account, side,
// amount, entry, sequence, and the entry's subledger code and period.
struct LineaRc {
    const char* cuenta;
    const char* lado;
    const char* importe;
    int asiento;
    int secuencia;
    const char* numero = "00000102";
    const char* tipoReg = "A";
    int periodo = 2024;
};

// An amount typed into the cell of the line (entry, sequence, subledger code, period, voucher number).
struct Tecleo {
    int asiento;
    int secuencia;
    const char* importe;
    const char* tipoReg = "A";
    int periodo = 2024;
    const char* numero = "00000102";
};

struct CasoBalance {
    const char* nombre;
    std::vector<LineaRc> lineas;
    const char* cuentaDesde;  // the query's account range ("" for none)
    const char* cuentaHasta;
    qint64 filasGrilla;  // grid rows the query shows (title row included)
    std::vector<Tecleo> tecleos;
    QStringList noBalancean;           // as the message names them; empty: the amounts are stored
    const char* numero = "00000102";   // the query's voucher number ("" for every RC of the day)
    const char* otroPuesto = nullptr;  // what another workstation writes after the query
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
                             x.numero = QString::fromLatin1(l.numero);
                             x.tipoReg = QString::fromLatin1(l.tipoReg);
                             x.periodo = l.periodo;
                             x.letra = QStringLiteral("X");
                             x.debeHaber = QString::fromLatin1(l.lado);
                             x.importe = l.importe;
                             x.numeroAsiento = l.asiento;
                             x.secuencia = l.secuencia;
                         }));
        e.ejecutar("UPDATE MV_ASIENTOS SET [NUMERO ASIENTO] = NULL WHERE [NUMERO ASIENTO] = ?", {kSinNumero});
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
                                                     {correccion::campo::kNumero, caso().numero},
                                                     {correccion::campo::kLetra, "X"},
                                                     {correccion::campo::kFechaDesde, "15/03/2024"},
                                                     {correccion::campo::kFechaHasta, "15/03/2024"},
                                                     {correccion::campo::kCuentaDesde, caso().cuentaDesde},
                                                     {correccion::campo::kCuentaHasta, caso().cuentaHasta}};
        for (const auto& [caja, texto] : cajas) m->TxtFields.fijarTexto(caja, QString::fromLatin1(texto));
        m->CmdEjecutar_Click();
        return m;
    }
    static QVariant numeroAsiento(int asiento) {
        return asiento == kSinNumero ? QVariant() : QVariant(asiento);
    }
    // The grid row of the typed line; 0 when the grid does not show it.
    static qint64 fila(const Modelo& m, const Tecleo& t) {
        for (qint64 f = 1; f < m.MSFlexGrid1.Rows(); ++f) {
            const auto& clave = m.MSFlexGrid1.fila(f).clave;
            if (!clave.vacia() &&
                (t.asiento == kSinNumero ? clave.valores.at(5).isNull()
                                         : clave.valores.at(5).toInt() == t.asiento) &&
                clave.valores.at(3).toInt() == t.secuencia &&
                clave.valores.at(4).toString() == QLatin1String(t.tipoReg) &&
                clave.valores.at(1).toInt() == t.periodo &&
                clave.valores.at(8).toString() == QLatin1String(t.numero))
                return f;
        }
        return 0;
    }
    // Types the amount into the line's own side and presses Enter, as the person does.
    static void escribir(Modelo& m, qint64 f, const QString& texto) {
        escribirEnCelda(m, f, m.MSFlexGrid1.esEditable(f, col::kDebe) ? col::kDebe : col::kHaber, texto);
    }
    Moneda guardado(const LineaRc& l) {
        return Moneda::desdeVariant(e.valor(
            QStringLiteral("SELECT IMPORTE FROM MV_ASIENTOS WHERE TC = 'RC' AND ([NUMERO ASIENTO] = ? "
                           "OR ([NUMERO ASIENTO] IS NULL AND ? IS NULL)) AND SECUENCIA = ? AND NUMERO = ? "
                           "AND TIPO_REG = ? AND PERIODO = ?"),
            {numeroAsiento(l.asiento), numeroAsiento(l.asiento), l.secuencia, QString::fromLatin1(l.numero),
             QString::fromLatin1(l.tipoReg), l.periodo}));
    }
    static Moneda monto(const char* texto) { return *Moneda::parsear(QString::fromLatin1(texto), '.', ','); }
};

TEST_P(BalanceAlGrabar, CadaAsientoBalanceaComoQuedaraGuardado) {
    const CasoBalance& c = caso();
    auto m = abrir();
    ASSERT_EQ(m->MSFlexGrid1.Rows(), c.filasGrilla);
    for (const Tecleo& t : c.tecleos) {
        const qint64 f = fila(*m, t);
        ASSERT_NE(f, 0) << t.asiento << "/" << t.secuencia;
        escribir(*m, f, QString::fromLatin1(t.importe));
    }
    ASSERT_TRUE(e.dialogos.registros().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();
    if (c.otroPuesto) e.ejecutar(QString::fromLatin1(c.otroPuesto));

    m->ClickBoton(QStringLiteral("GRABAR"));
    if (c.noBalancean.isEmpty()) {
        EXPECT_TRUE(e.dialogos.registros().isEmpty()) << e.dialogos.textos().join(" | ").toStdString();
        EXPECT_FALSE(m->abierta);
    } else {
        EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::asientosNoBalancean(c.noBalancean)})
            << e.dialogos.textos().join(" | ").toStdString();
        EXPECT_TRUE(m->abierta);
    }
    // Every line holds what it held, or what was typed into it when the whole was stored.
    for (const LineaRc& l : c.lineas) {
        const char* esperado = l.importe;
        if (c.noBalancean.isEmpty())
            for (const Tecleo& t : c.tecleos)
                if (t.asiento == l.asiento && t.secuencia == l.secuencia &&
                    QLatin1String(t.tipoReg) == QLatin1String(l.tipoReg) && t.periodo == l.periodo &&
                    QLatin1String(t.numero) == QLatin1String(l.numero))
                    esperado = t.importe;
        EXPECT_EQ(guardado(l), monto(esperado)) << l.asiento << "/" << l.secuencia << l.tipoReg << l.periodo;
    }
    EXPECT_FALSE(e.datos().enTransaccion());
}

const QString kRc = QStringLiteral("RC 000100000102X");
const QString kRc103 = QStringLiteral("RC 000100000103X");

// RC 102 and RC 103 of the same day, month, period and subledger, each balanced (D 100 / H 100), both
// of entry `asiento` (or of `asiento` and `otro`): the debit of RC 102 and the credit of RC 103 are
// each raised by 20, in one "GRABAR".
CasoBalance dosComprobantesDescuadrados(const char* nombre, int asiento, int otro, bool seGraban) {
    return CasoBalance{
        nombre,
        {{"1110", "D", "100", asiento, 1},
         {"2110", "H", "100", asiento, 2},
         {"1110", "D", "100", otro, 1, "00000103"},
         {"2110", "H", "100", otro, 2, "00000103"}},
        "",
        "",
        7,
        {{asiento, 1, "120"}, {otro, 2, "120", "A", 2024, "00000103"}},
        seGraban
            ? QStringList{}
            : QStringList{correccion::mensajes::comprobanteConDiferencia(kRc, QStringLiteral("20.00")),
                          correccion::mensajes::comprobanteConDiferencia(kRc103, QStringLiteral("-20.00"))},
        ""};
}

// RC 102 balanced beside RC 103 stored 5 off (D 100 / H 95), both of entry `asiento` and `otro`;
// RC 102 corrected to 120 against 120.
CasoBalance corregidoJuntoAUnoDescuadrado(const char* nombre, int asiento, int otro) {
    return CasoBalance{nombre,
                       {{"1110", "D", "100", asiento, 1},
                        {"2110", "H", "100", asiento, 2},
                        {"1110", "D", "100", otro, 1, "00000103"},
                        {"2110", "H", "95", otro, 2, "00000103"}},
                       "",
                       "",
                       4,
                       {{asiento, 1, "120"}, {asiento, 2, "120"}},
                       {}};
}

// RC 103 (entry 0) stored 5 off, D 100 / H 95, corrected: it may stay 5 off or balance, nothing else.
CasoBalance yaDescuadrado(const char* nombre, const char* debe, const char* haber, QStringList noBalancean) {
    return CasoBalance{nombre,
                       {{"1110", "D", "100", 0, 1, "00000103"}, {"2110", "H", "95", 0, 2, "00000103"}},
                       "",
                       "",
                       4,
                       {{0, 1, debe, "A", 2024, "00000103"}, {0, 2, haber, "A", 2024, "00000103"}},
                       std::move(noBalancean),
                       "00000103"};
}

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
            // Entry 10 spread over two vouchers: RC ...102X holds D 100 / H 70, RC ...103X holds H 30.
            // The grid shows the first; making its part balance would store the entry 30 short.
            CasoBalance{"unAsientoEnDosComprobantes",
                        {{"1110", "D", "100", 10, 1},
                         {"2110", "H", "70", 10, 2},
                         {"2110", "H", "30", 10, 3, "00000103"}},
                        "",
                        "",
                        4,
                        {{10, 1, "70"}},
                        {correccion::mensajes::asientoConDiferencia(
                            kRc, QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("-30.00"))}},
            // The same entry corrected so that it balances with its line of the other voucher.
            CasoBalance{"unAsientoEnDosComprobantesQueBalancea",
                        {{"1110", "D", "100", 10, 1},
                         {"2110", "H", "70", 10, 2},
                         {"2110", "H", "30", 10, 3, "00000103"}},
                        "",
                        "",
                        4,
                        {{10, 1, "120"}, {10, 2, "90"}},
                        {}},
            // Entry numbers run per month, period and subledger code: entry 10 of subledger A and
            // entry 10 of subledger B (or of another period) are two entries, which do not balance
            // each other.
            CasoBalance{
                "otroSubdiario",
                {{"1110", "D", "100", 10, 1},
                 {"2110", "H", "100", 10, 2},
                 {"1130", "D", "50", 10, 1, "00000102", "B"},
                 {"2110", "H", "50", 10, 2, "00000102", "B"}},
                "",
                "",
                6,
                {{10, 1, "120"}, {10, 2, "70", "B"}},
                {correccion::mensajes::asientoConDiferencia(kRc, QStringLiteral("10"), QStringLiteral("3"),
                                                            QStringLiteral("20.00"), QStringLiteral("A"),
                                                            QStringLiteral("2024")),
                 correccion::mensajes::asientoConDiferencia(kRc, QStringLiteral("10"), QStringLiteral("3"),
                                                            QStringLiteral("-20.00"), QStringLiteral("B"),
                                                            QStringLiteral("2024"))}},
            CasoBalance{
                "otroPeriodo",
                {{"1110", "D", "100", 10, 1},
                 {"2110", "H", "100", 10, 2},
                 {"1130", "D", "50", 10, 1, "00000102", "A", 2023},
                 {"2110", "H", "50", 10, 2, "00000102", "A", 2023}},
                "",
                "",
                6,
                {{10, 1, "120"}, {10, 2, "70", "A", 2023}},
                {correccion::mensajes::asientoConDiferencia(kRc, QStringLiteral("10"), QStringLiteral("3"),
                                                            QStringLiteral("20.00"), QStringLiteral("A"),
                                                            QStringLiteral("2024")),
                 correccion::mensajes::asientoConDiferencia(kRc, QStringLiteral("10"), QStringLiteral("3"),
                                                            QStringLiteral("-20.00"), QStringLiteral("A"),
                                                            QStringLiteral("2023"))}},
            CasoBalance{"dosAsientosCadaUnoBalanceado",
                        {{"1110", "D", "100", 10, 1},
                         {"2110", "H", "100", 10, 2},
                         {"1130", "D", "50", 11, 1},
                         {"2110", "H", "50", 11, 2}},
                        "",
                        "",
                        6,
                        {{10, 1, "120"}, {10, 2, "120"}},
                        {}},
            // Two vouchers of one key do not balance each other: entry 0 is no entry, a Null part
            // names none, entry 10 over two vouchers balances but each voucher does not, and entries
            // 10 and 11 are each their voucher.
            dosComprobantesDescuadrados("asientoCeroEnDosComprobantes", 0, 0, false),
            dosComprobantesDescuadrados("asientoNuloEnDosComprobantes", kSinNumero, kSinNumero, false),
            dosComprobantesDescuadrados("asientoDiezEnDosComprobantes", 10, 10, false),
            dosComprobantesDescuadrados("asientosDiezYOnce", 10, 11, false),
            // Another voucher's difference, stored before the query, is not this one's: with entry 0
            // it is no part of it; with entry 10 the entry keeps the difference it had.
            corregidoJuntoAUnoDescuadrado("juntoAUnoDescuadradoAsientoCero", 0, 0),
            corregidoJuntoAUnoDescuadrado("juntoAUnoDescuadradoMismoAsiento", 10, 10),
            yaDescuadrado("yaDescuadradoSeBalancea", "100", "100", {}),
            yaDescuadrado("yaDescuadradoQuedaIgual", "120", "115", {}),
            yaDescuadrado("yaDescuadradoOtraDiferencia", "100", "90",
                          {correccion::mensajes::comprobanteConDiferencia(kRc103, QStringLiteral("10.00"),
                                                                          QStringLiteral("5.00"))}),
            // The difference as the query found it: one another workstation makes afterwards is not
            // the voucher's own.
            CasoBalance{"descuadradoPorOtroPuestoTrasLaConsulta",
                        {{"1110", "D", "100", 10, 1}, {"2110", "H", "100", 10, 2}},
                        "",
                        "",
                        4,
                        {{10, 1, "120"}, {10, 2, "120"}},
                        {correccion::mensajes::comprobanteConDiferencia(kRc, QStringLiteral("-5.00"))},
                        "00000102",
                        "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], "
                        "IMPORTE, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG) VALUES "
                        "('3110', '2024-03-15', 'RC', '0001', '00000102', 'X', 'H', 50000, 3, 3, 10, 2024, "
                        "'A')"})),
    [](const auto& info) {
        return std::string(std::get<1>(info.param).nombre) +
               (std::get<0>(info.param) == Motor::Odbc ? "_odbc" : "_embebido");
    });

// A voucher whose entry key (or voucher key) has a Null part: D 100 (1110) / H 60 (2110) / H 40 on an
// account missing from the chart, never shown. Such a key names no entry of its own, so the entry is
// the voucher's lines with that key: the debit typed down to 60 leaves it 40 short, and is refused.
// With both keys holding a Null part only the voucher, found by its Null letter, tells the difference.
class EntradaConNulo : public BaseCorreccion,
                       public ::testing::WithParamInterface<std::tuple<Motor, const char*>> {
  protected:
    void SetUp() override {
        e.ejecutar("DELETE FROM MV_ASIENTOS");
        const char* lados[] = {"D", "H", "H"};
        const char* importes[] = {"100", "60", "40"};
        const char* cuentas[] = {"1110", "2110", "9999"};
        for (int i = 0; i < 3; ++i)
            agregarLinea(e, linea(QString::fromLatin1(cuentas[i]), [&](LineaPrueba& l) {
                             l.debeHaber = QString::fromLatin1(lados[i]);
                             l.importe = importes[i];
                             l.secuencia = i + 1;
                         }));
        QStringList nulos;
        for (const QString& c : QString::fromLatin1(std::get<1>(GetParam())).split(QLatin1Char(',')))
            nulos << c + QStringLiteral(" = NULL");
        e.ejecutar(QStringLiteral("UPDATE MV_ASIENTOS SET ") + nulos.join(QStringLiteral(", ")));
        if (std::get<0>(GetParam()) == Motor::Odbc) {
            if (const std::string sin = sinOdbcSqlite(); !sin.empty()) GTEST_SKIP() << sin;
            ASSERT_TRUE(conectarPorOdbc(e));
        }
    }
};

TEST_P(EntradaConNulo, ElComprobanteIncompletoSeRechaza) {
    auto m = std::make_unique<Modelo>(e.sesion(), aviso);
    m->gLlamadoInterno = true;
    m->Form_Load();
    const bool sinLetra = QString::fromLatin1(std::get<1>(GetParam())).startsWith(QLatin1String("LETRA"));
    m->TxtFields.fijarTexto(correccion::campo::kTC, QStringLiteral("FCC"));
    m->TxtFields.fijarTexto(correccion::campo::kSucursal, QStringLiteral("0001"));
    m->TxtFields.fijarTexto(correccion::campo::kNumero, QStringLiteral("00000123"));
    m->TxtFields.fijarTexto(correccion::campo::kLetra, sinLetra ? QString() : QStringLiteral("A"));
    m->CmdEjecutar_Click();
    ASSERT_EQ(m->MSFlexGrid1.Rows(), 4) << e.dialogos.textos().join(" | ").toStdString();
    m->MSFlexGrid1_EnterCell(2, col::kDebe);
    m->MSFlexGrid1_KeyPress(QLatin1Char('6'));
    m->TxtEdit_Change(QStringLiteral("60"));
    int enter = Qt::Key_Return;
    m->TxtEdit_KeyDown(enter);
    e.dialogos.limpiar();
    m->ClickBoton(QStringLiteral("GRABAR"));
    ASSERT_EQ(e.dialogos.textos().size(), 1);
    EXPECT_TRUE(e.dialogos.textos().first().contains(QStringLiteral("(diferencia -40.00)")))
        << e.dialogos.textos().first().toStdString();
    EXPECT_TRUE(m->abierta);
    EXPECT_EQ(Moneda::desdeVariant(e.valor("SELECT IMPORTE FROM MV_ASIENTOS WHERE SECUENCIA = 1")),
              Moneda::desdeEntero(100));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EntradaConNulo,
    ::testing::Combine(::testing::Values(Motor::Embebido, Motor::Odbc),
                       ::testing::Values("LETRA", "MES_OPERATIVO", "[NUMERO ASIENTO]", "TIPO_REG", "PERIODO",
                                         "LETRA,[NUMERO ASIENTO]")),
    [](const auto& info) {
        QString n = QString::fromLatin1(std::get<1>(info.param));
        n.remove(QLatin1Char('[')).remove(QLatin1Char(']')).replace(QLatin1Char(' '), QLatin1Char('_'));
        n.replace(QLatin1Char(','), QLatin1Char('_'));
        return n.toStdString() + (std::get<0>(info.param) == Motor::Odbc ? "_odbc" : "_embebido");
    });

// The grid's picture of a voucher and the store's, on a day of collections RC 0001-... of any
// number and letter, queried whole ("Cancelar", every RC of the day). Each line: its voucher's number
// and letter, account, side, amount, entry and sequence.
struct LineaImagen {
    const char* numero;
    const char* letra;
    const char* cuenta;
    const char* lado;
    const char* importe;
    int asiento;
    int secuencia;
};

class ImagenDelComprobante : public BaseCorreccion, public ::testing::WithParamInterface<Motor> {
  protected:
    void cargar(const std::vector<LineaImagen>& lineas) {
        agregarCuenta(e, QStringLiteral("3110"), QStringLiteral("Ventas"));
        // The base's voucher is an entry of its own.
        e.ejecutar("UPDATE MV_ASIENTOS SET [NUMERO ASIENTO] = 1");
        agregar(lineas);
        if (GetParam() == Motor::Odbc) {
            if (const std::string sin = sinOdbcSqlite(); !sin.empty()) GTEST_SKIP() << sin;
            ASSERT_TRUE(conectarPorOdbc(e));
        }
    }
    void agregar(const std::vector<LineaImagen>& lineas) {
        for (const LineaImagen& l : lineas)
            agregarLinea(e, linea(QString::fromLatin1(l.cuenta), [&](LineaPrueba& x) {
                             x.tc = QStringLiteral("RC");
                             x.numero = QString::fromLatin1(l.numero);
                             x.letra = QString::fromUtf8(l.letra);
                             x.debeHaber = QString::fromLatin1(l.lado);
                             x.importe = l.importe;
                             x.numeroAsiento = l.asiento;
                             x.secuencia = l.secuencia;
                         }));
    }
    // Another workstation: its own connection to the file, each statement committed at once.
    void otroPuesto(const char* sql) {
        ClsAccesoDatos otro;
        otro.NombreServidor = QStringLiteral("sqlite");
        otro.NombreBase = e.archivoBase();
        otro.CrearSiFalta = false;
        ASSERT_TRUE(otro.Conectar());
        EXPECT_TRUE(otro.EjecutarSQL(QString::fromLatin1(sql)))
            << sql << ": "
            << (otro.Errores().isEmpty() ? "" : otro.Errores().first().descripcion.toStdString());
    }
    // The window in internal mode after "Cancelar", queried for every RC of the day; `entreLineas`
    // runs once the lines are read and before the load ends (another workstation's write then).
    std::unique_ptr<Modelo> abrir(const std::function<void()>& entreLineas = {}) {
        auto m = std::make_unique<Modelo>(e.sesion(), aviso);
        bool hecho = false;
        QObject::connect(&m->Picture1, &correccion::TiraProgreso::cambiada, [&] {
            if (entreLineas && !hecho && m->Picture1.porcentaje >= 100) {
                hecho = true;
                entreLineas();
            }
        });
        m->gLlamadoInterno = true;
        m->Form_Load();
        m->ClickBoton(QStringLiteral("CANCELAR"));
        m->TxtFields.fijarTexto(correccion::campo::kTC, QString::fromLatin1(tc));
        m->TxtFields.fijarTexto(correccion::campo::kFechaDesde, QStringLiteral("15/03/2024"));
        m->TxtFields.fijarTexto(correccion::campo::kFechaHasta, QStringLiteral("15/03/2024"));
        m->TxtFields.fijarTexto(correccion::campo::kCuentaDesde, QString::fromLatin1(cuentaDesde));
        m->TxtFields.fijarTexto(correccion::campo::kCuentaHasta, QString::fromLatin1(cuentaHasta));
        m->fijarChkDatosCabecera(datosCabecera);
        m->CmdEjecutar_Click();
        EXPECT_TRUE(hecho || !entreLineas);
        QObject::disconnect(&m->Picture1, nullptr, nullptr, nullptr);
        return m;
    }
    // "Obtener datos de la cuenta principal" ticked (more reads between the lines and the balances).
    bool datosCabecera = false;
    // The query's voucher type ("" for any).
    const char* tc = "RC";
    // The query's account range ("" for none).
    const char* cuentaDesde = "";
    const char* cuentaHasta = "";
    // The grid row of the line of the voucher's number and letter and the sequence.
    static qint64 fila(const Modelo& m, const char* numero, const char* letra, int secuencia) {
        for (qint64 f = 1; f < m.MSFlexGrid1.Rows(); ++f) {
            const auto& c = m.MSFlexGrid1.fila(f).clave;
            if (!c.vacia() && c.valores.at(8).toString() == QLatin1String(numero) &&
                c.valores.at(9).toString() == QString::fromUtf8(letra) &&
                c.valores.at(3).toInt() == secuencia)
                return f;
        }
        return 0;
    }
    static void escribir(Modelo& m, const char* numero, const char* letra, int secuencia, const char* texto) {
        const qint64 f = fila(m, numero, letra, secuencia);
        ASSERT_NE(f, 0) << numero << letra << secuencia;
        escribirEnCelda(m, f, m.MSFlexGrid1.esEditable(f, col::kDebe) ? col::kDebe : col::kHaber,
                        QString::fromLatin1(texto));
    }
    Moneda guardado(const char* numero, const char* letra, int secuencia) {
        return Moneda::desdeVariant(
            e.valor("SELECT IMPORTE FROM MV_ASIENTOS WHERE TC = 'RC' AND NUMERO = ? AND LETRA = ? AND "
                    "SECUENCIA = ?",
                    {QString::fromLatin1(numero), QString::fromUtf8(letra), secuencia}));
    }
};

// RC 102 "X" balanced beside RC 102 "X " stored 20 off: two vouchers to the store, each with its own
// difference as loaded. X's debit raised by 20 is refused, naming X.
TEST_P(ImagenDelComprobante, ClaveConBlancosAlFinalEsOtroComprobante) {
    cargar({{"00000102", "X", "1110", "D", "100", 10, 1},
            {"00000102", "X", "2110", "H", "100", 10, 2},
            {"00000102", "X ", "1110", "D", "100", 11, 1},
            {"00000102", "X ", "2110", "H", "80", 11, 2}});
    if (IsSkipped()) return;
    auto m = abrir();
    ASSERT_EQ(m->MSFlexGrid1.Rows(), 7) << e.dialogos.textos().join(" | ").toStdString();
    escribir(*m, "00000102", "X", 1, "120");
    e.dialogos.limpiar();
    m->ClickBoton(QStringLiteral("GRABAR"));
    EXPECT_EQ(e.dialogos.textos(),
              QStringList{correccion::mensajes::asientosNoBalancean(
                  {correccion::mensajes::comprobanteConDiferencia(kRc, QStringLiteral("20.00"))})})
        << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_TRUE(m->abierta);
    EXPECT_EQ(guardado("00000102", "X", 1), Moneda::desdeEntero(100))
        << e.dialogos.textos().join(" | ").toStdString();
}

// RC 102 "X" and RC 102 "x" are one voucher to the embedded store, which compares the voucher's
// parts with letter case aside: both are loaded, and X's two lines raised by 20 keep it balanced. The
// lines of "x", which the grid read as they are, are no change of another workstation.
TEST_P(ImagenDelComprobante, ClaveQueDifiereEnMayusculasNoEsCambioDeOtroPuesto) {
    cargar({{"00000102", "X", "1110", "D", "100", 10, 1},
            {"00000102", "X", "2110", "H", "100", 10, 2},
            {"00000102", "x", "1110", "D", "50", 11, 1},
            {"00000102", "x", "2110", "H", "50", 11, 2}});
    if (IsSkipped()) return;
    auto m = abrir();
    escribir(*m, "00000102", "X", 1, "120");
    escribir(*m, "00000102", "X", 2, "120");
    e.dialogos.limpiar();
    m->ClickBoton(QStringLiteral("GRABAR"));
    EXPECT_FALSE(m->abierta) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(guardado("00000102", "X", 1), Moneda::desdeEntero(120));
    EXPECT_EQ(guardado("00000102", "X", 2), Moneda::desdeEntero(120));
}

// The query takes accounts 1000 to 2999. The person puts RC 102's D 50 on 3110 (written at Enter,
// the line now out of the query's range), then moves 10 onto each side of the others: the voucher
// stays balanced and is stored, the line the window itself moved being no change of another
// workstation. When another workstation then raises that line to 70 (and adds H 20 on 3110, out of
// the range, so that the voucher still balances), the voucher is no longer what the grid read: it is
// refused by name and nothing is written.
TEST_P(ImagenDelComprobante, CuentaPropiaFueraDelRangoNoEsCambioDeOtroPuesto) {
    cargar({{"00000102", "X", "1110", "D", "100", 10, 1},
            {"00000102", "X", "1130", "D", "50", 10, 2},
            {"00000102", "X", "2110", "H", "150", 10, 3}});
    if (IsSkipped()) return;
    cuentaDesde = "1000";
    cuentaHasta = "2999";
    for (const bool otroPuesto : {false, true}) {
        e.ejecutar("DELETE FROM MV_ASIENTOS WHERE TC = 'RC' AND SECUENCIA = 4");
        e.ejecutar("UPDATE MV_ASIENTOS SET CUENTA = '1130', IMPORTE = ? WHERE TC = 'RC' AND SECUENCIA = 2",
                   {importe("50")});
        e.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = ? WHERE TC = 'RC' AND SECUENCIA = 1", {importe("100")});
        e.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = ? WHERE TC = 'RC' AND SECUENCIA = 3", {importe("150")});
        auto m = abrir();
        ASSERT_EQ(m->MSFlexGrid1.Rows(), 5) << e.dialogos.textos().join(" | ").toStdString();
        e.dialogos.limpiar();
        escribirEnCelda(*m, fila(*m, "00000102", "X", 2), col::kCuenta, QStringLiteral("3110"));
        ASSERT_EQ(e.dialogos.textos(), QStringList());
        if (otroPuesto) {
            e.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = ? WHERE TC = 'RC' AND SECUENCIA = 2",
                       {importe("70")});
            agregarLinea(e, linea(QStringLiteral("3110"), [](LineaPrueba& x) {
                             x.tc = QStringLiteral("RC");
                             x.numero = QStringLiteral("00000102");
                             x.letra = QStringLiteral("X");
                             x.debeHaber = QStringLiteral("H");
                             x.importe = "20";
                             x.secuencia = 4;
                         }));
        }
        escribir(*m, "00000102", "X", 1, "110");
        escribir(*m, "00000102", "X", 3, "160");
        m->ClickBoton(QStringLiteral("GRABAR"));
        EXPECT_EQ(m->abierta, otroPuesto) << e.dialogos.textos().join(" | ").toStdString();
        EXPECT_EQ(e.dialogos.textos(), otroPuesto ? QStringList{correccion::mensajes::importesNoGrabados(
                                                        correccion::mensajes::comprobantesCambiados({kRc}))}
                                                  : QStringList());
        EXPECT_EQ(guardado("00000102", "X", 1), Moneda::desdeEntero(otroPuesto ? 100 : 110)) << otroPuesto;
        EXPECT_EQ(guardado("00000102", "X", 3), Moneda::desdeEntero(otroPuesto ? 150 : 160)) << otroPuesto;
    }
}

// Another workstation writes while the load reads: after the lines, before the load ends. A GRABAR
// whose grid showed RC 102 balanced (D 100 + D 50 / H 150, the person raising D 50 and H 150 by 10)
// would store what the grid never showed; it is refused, naming the voucher (and RC 103, which now
// holds a line of the entry), and nothing is written.
TEST_P(ImagenDelComprobante, CambioDeOtroPuestoDuranteLaCargaSeRechaza) {
    cargar({{"00000102", "X", "1110", "D", "100", 10, 1},
            {"00000102", "X", "1130", "D", "50", 10, 2},
            {"00000102", "X", "2110", "H", "150", 10, 3}});
    if (IsSkipped()) return;
    const std::pair<const char*, QStringList> cambios[] = {
        {"UPDATE MV_ASIENTOS SET IMPORTE = 1200000 WHERE TC = 'RC' AND SECUENCIA = 1", {kRc}},
        {"UPDATE MV_ASIENTOS SET NUMERO = '00000103' WHERE TC = 'RC' AND SECUENCIA = 1", {kRc, kRc103}},
    };
    for (const auto& [cambio, nombrados] : cambios) {
        e.ejecutar(
            "UPDATE MV_ASIENTOS SET IMPORTE = 1000000, NUMERO = '00000102' WHERE TC = 'RC' AND "
            "SECUENCIA = 1");
        auto m = abrir([&] { e.ejecutar(QString::fromLatin1(cambio)); });
        ASSERT_EQ(m->MSFlexGrid1.Rows(), 5) << cambio;
        escribir(*m, "00000102", "X", 2, "60");
        escribir(*m, "00000102", "X", 3, "160");
        e.dialogos.limpiar();
        m->ClickBoton(QStringLiteral("GRABAR"));
        EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::importesNoGrabados(
                                           correccion::mensajes::comprobantesCambiados(nombrados))})
            << cambio;
        EXPECT_TRUE(m->abierta) << cambio;
        EXPECT_EQ(guardado("00000102", "X", 2), Moneda::desdeEntero(50)) << cambio;
        EXPECT_EQ(guardado("00000102", "X", 3), Moneda::desdeEntero(150)) << cambio;
        EXPECT_FALSE(e.datos().enTransaccion());
    }
}

// Entry 10 spread over RC 102 (D 100), RC 103 (H 60) and RC 104 (H 40): each voucher is off on its
// own. A correction that keeps the entry balanced is stored; one that leaves it off is refused.
TEST_P(ImagenDelComprobante, AsientoEnVariosComprobantesSeCorrigeSiBalancea) {
    cargar({{"00000102", "X", "1110", "D", "100", 10, 1},
            {"00000103", "X", "2110", "H", "60", 10, 2},
            {"00000104", "X", "3110", "H", "40", 10, 3}});
    if (IsSkipped()) return;
    const struct {
        const char* nombre;
        std::vector<std::pair<int, const char*>> tecleos;  // sequence (one per voucher) and amount
        bool seGraba;
    } casos[] = {{"ambosLadosMas20", {{1, "120"}, {2, "80"}}, true},
                 {"20EntreLosHaberes", {{2, "80"}, {3, "20"}}, true},
                 {"soloElDebe", {{1, "120"}}, false}};
    const char* numeros[] = {"00000102", "00000103", "00000104"};
    const char* originales[] = {"100", "60", "40"};
    for (const auto& c : casos) {
        for (int s = 1; s <= 3; ++s)
            e.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = ? WHERE TC = 'RC' AND SECUENCIA = ?",
                       {importe(originales[s - 1]), s});
        auto m = abrir();
        ASSERT_EQ(m->MSFlexGrid1.Rows(), 7) << c.nombre;
        for (const auto& [secuencia, texto] : c.tecleos)
            escribir(*m, numeros[secuencia - 1], "X", secuencia, texto);
        e.dialogos.limpiar();
        m->ClickBoton(QStringLiteral("GRABAR"));
        EXPECT_EQ(m->abierta, !c.seGraba)
            << c.nombre << ": " << e.dialogos.textos().join(" | ").toStdString();
        for (int s = 1; s <= 3; ++s) {
            const char* esperado = originales[s - 1];
            if (c.seGraba)
                for (const auto& [secuencia, texto] : c.tecleos)
                    if (secuencia == s) esperado = texto;
            EXPECT_EQ(guardado(numeros[s - 1], "X", s), Moneda::desdeVariant(importe(esperado)))
                << c.nombre << " " << s;
        }
        EXPECT_EQ(e.dialogos.textos().size(), c.seGraba ? 0 : 1) << c.nombre;
    }
}

// Entry 10 spread over RC 102 "X" (D 100) and RC 103 (H 100); RC 102 "x", the same voucher to the
// embedded store, also holds a line of no entry (H 5, entry 0), not shown (its account is missing
// from the chart). Entry 10 raised by 20 on both sides keeps the entry balanced, but RC 102 holds a
// line of no entry: its new difference is refused.
TEST_P(ImagenDelComprobante, ComprobanteConLineaSinAsientoEnOtraMayusculaSeRechaza) {
    cargar({{"00000102", "X", "1110", "D", "100", 10, 1},
            {"00000103", "X", "2110", "H", "100", 10, 2},
            {"00000102", "x", "9999", "H", "5", 0, 3}});
    if (IsSkipped()) return;
    auto m = abrir();
    ASSERT_EQ(m->MSFlexGrid1.Rows(), 5) << e.dialogos.textos().join(" | ").toStdString();
    escribir(*m, "00000102", "X", 1, "120");
    escribir(*m, "00000103", "X", 2, "120");
    e.dialogos.limpiar();
    m->ClickBoton(QStringLiteral("GRABAR"));
    EXPECT_TRUE(m->abierta);
    EXPECT_EQ(
        e.dialogos.textos(),
        QStringList{correccion::mensajes::asientosNoBalancean({correccion::mensajes::comprobanteConDiferencia(
            kRc, QStringLiteral("115.00"), QStringLiteral("95.00"))})})
        << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(guardado("00000102", "X", 1), Moneda::desdeEntero(100));
}

// Each column holds 1,000,000,000,000,000.01, past the money range: the load says so once, in the
// program's words (no engine text, nothing to retry); the totals say that the sum does not fit
// instead of a partial figure, and GRABAR keeps refusing.
TEST_P(ImagenDelComprobante, TotalesFueraDelRangoNoSeMuestran) {
    cargar({{"00000102", "X", "1110", "D", "500000000000000", 10, 1},
            {"00000102", "X", "1130", "D", "500000000000000.01", 10, 2},
            {"00000102", "X", "2110", "H", "500000000000000", 10, 3},
            {"00000102", "X", "2110", "H", "500000000000000.01", 10, 4}});
    if (IsSkipped()) return;
    auto m = abrir();
    ASSERT_EQ(m->MSFlexGrid1.Rows(), 6) << e.dialogos.textos().join(" | ").toStdString();
    ASSERT_EQ(e.dialogos.registros().size(), 1) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(e.dialogos.registros().front().texto, correccion::mensajes::kSumaFueraDeRango);
    EXPECT_EQ(e.dialogos.registros().front().estilo & 7, estilo::kSoloAceptar);
    const auto sinCifras = [&](const char* cuando) {
        EXPECT_EQ(m->LblSuma.texto, correccion::mensajes::kSumaNoCabe) << cuando;
        EXPECT_TRUE(m->LblSuma.roja) << cuando;
    };
    sinCifras("al cargar");
    // An edit recomputes the totals from the grid: they still do not fit.
    escribir(*m, "00000102", "X", 2, "500000000000000.02");
    sinCifras("tras editar");
    e.dialogos.limpiar();
    e.dialogos.responder(respuesta::kIgnorar);
    m->ClickBoton(QStringLiteral("GRABAR"));
    EXPECT_TRUE(m->abierta);
    EXPECT_EQ(guardado("00000102", "X", 2), Moneda::desdeVariant(importe("500000000000000.01")));
}

// RC 102 holds 1110 D 100 twice, every key column equal (the journal keeps no key unique), and
// 2110 H 200. A write by the key would change both copies, the one nobody typed into as well: an
// amount typed into one copy (with the credit, or alone), an account typed into one copy at Enter or
// left in its cell for GRABAR, is refused naming the line, and nothing is written.
TEST_P(ImagenDelComprobante, LineaQueRepiteSuClaveNoSeGraba) {
    const std::vector<LineaImagen> lineas{{"00000102", "X", "1110", "D", "100", 10, 1},
                                          {"00000102", "X", "1110", "D", "100", 10, 1},
                                          {"00000102", "X", "2110", "H", "200", 10, 2}};
    cargar(lineas);
    if (IsSkipped()) return;
    const QString repetida = correccion::mensajes::lineaRepetida(kRc, QStringLiteral("1110"), 2);
    const struct {
        const char* nombre;
        std::function<void(Modelo&)> tecleo;
        bool grabar;
        const char* cuentaMostrada;  // row 3's account: what was typed stays on the grid
    } casos[] = {
        {"debeYHaber",
         [](Modelo& m) {
             escribirEnCelda(m, 2, col::kDebe, QStringLiteral("120"));
             escribirEnCelda(m, 4, col::kHaber, QStringLiteral("240"));
         },
         true, "1110"},
        {"soloElDebe", [](Modelo& m) { escribirEnCelda(m, 2, col::kDebe, QStringLiteral("120")); }, true,
         "1110"},
        {"cuentaConEnter", [](Modelo& m) { escribirEnCelda(m, 3, col::kCuenta, QStringLiteral("1130")); },
         false, "1110"},
        {"cuentaSinEnter",
         [](Modelo& m) {
             m.MSFlexGrid1_EnterCell(3, col::kCuenta);
             m.MSFlexGrid1_KeyPress(QLatin1Char('1'));
             m.TxtEdit_Change(QStringLiteral("1130"));
         },
         true, "1130"}};
    for (const auto& c : casos) {
        e.ejecutar("DELETE FROM MV_ASIENTOS WHERE TC = 'RC'");
        agregar(lineas);
        auto m = abrir();
        ASSERT_EQ(m->MSFlexGrid1.Rows(), 5) << c.nombre;
        e.dialogos.limpiar();
        c.tecleo(*m);
        if (c.grabar) m->ClickBoton(QStringLiteral("GRABAR"));
        EXPECT_EQ(e.dialogos.textos(),
                  QStringList{c.grabar ? correccion::mensajes::importesNoGrabados(repetida) : repetida})
            << c.nombre;
        EXPECT_TRUE(m->abierta) << c.nombre;
        EXPECT_EQ(m->MSFlexGrid1.TextMatrix(3, col::kCuenta), QString::fromLatin1(c.cuentaMostrada))
            << c.nombre;
        EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"),
                           QStringLiteral("TC = 'RC' AND CUENTA = '1110' AND IMPORTE = ?"), {importe("100")}),
                  2)
            << c.nombre;
        EXPECT_EQ(guardado("00000102", "X", 2), Moneda::desdeEntero(200)) << c.nombre;
        EXPECT_FALSE(e.datos().enTransaccion()) << c.nombre;
    }
}

// Lines that repeat a key with other amounts (1110 D 100 and D 50, both of sequence 1) are as many
// lines as the grid read: 10 moved between the voucher's two credits is stored, the re-read finding
// no change of another workstation.
TEST_P(ImagenDelComprobante, LineasQueRepitenSuClaveSonLasQueSeLeyeron) {
    cargar({{"00000102", "X", "1110", "D", "100", 10, 1},
            {"00000102", "X", "1110", "D", "50", 10, 1},
            {"00000102", "X", "2110", "H", "100", 10, 2},
            {"00000102", "X", "2110", "H", "50", 10, 3}});
    if (IsSkipped()) return;
    auto m = abrir();
    ASSERT_EQ(m->MSFlexGrid1.Rows(), 6);
    escribir(*m, "00000102", "X", 2, "90");
    escribir(*m, "00000102", "X", 3, "60");
    e.dialogos.limpiar();
    m->ClickBoton(QStringLiteral("GRABAR"));
    EXPECT_FALSE(m->abierta) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(guardado("00000102", "X", 2), Moneda::desdeEntero(90));
    EXPECT_EQ(guardado("00000102", "X", 3), Moneda::desdeEntero(60));
}

// Entry 10 spans RC 102 (D 60 + D 40) and RC 103 (H 100), all shown. RC 103 is raised to H 120 on
// the window's own connection between the load's line read and its balance read: what a read that
// sees no one state (the suite's server at read-uncommitted) does with another workstation's write.
// The person moves 10 between RC 102's debits (the grid balances); GRABAR would store entry 10 off by
// 20. RC 103, a voucher of the entry the save checks, is read again too, and refused by name.
TEST_P(ImagenDelComprobante, OtroComprobanteDelAsientoCambiadoSeRechaza) {
    cargar({{"00000102", "X", "1110", "D", "60", 10, 1},
            {"00000102", "X", "1130", "D", "40", 10, 2},
            {"00000103", "X", "2110", "H", "100", 10, 3}});
    if (IsSkipped()) return;
    auto m = abrir([&] {
        e.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = ? WHERE TC = 'RC' AND NUMERO = '00000103'",
                   {importe("120")});
    });
    ASSERT_EQ(m->MSFlexGrid1.Rows(), 6);
    escribir(*m, "00000102", "X", 1, "70");
    escribir(*m, "00000102", "X", 2, "30");
    EXPECT_FALSE(m->LblSuma.roja) << m->LblSuma.texto.toStdString();
    e.dialogos.limpiar();
    m->ClickBoton(QStringLiteral("GRABAR"));
    EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::importesNoGrabados(
                                       correccion::mensajes::comprobantesCambiados({kRc103}))})
        << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_TRUE(m->abierta);
    EXPECT_EQ(guardado("00000102", "X", 1), Moneda::desdeEntero(60));
    EXPECT_EQ(guardado("00000102", "X", 2), Moneda::desdeEntero(40));
}

// RC 102: D 100 (1110), H 60 (2110) and H 40 (3110), the query taking accounts 1000 to 2999. Another
// workstation, between the load's line read and its balance read, changes the hidden line, moves it
// to RC 104 or adds another: the load's two reads see one state, so the balance as loaded is the one
// of the lines the grid shows (also with the main account's columns, whose reads come between). The
// person raises both shown lines by 10; GRABAR refuses the voucher off by exactly the other
// workstation's change, and writes nothing.
TEST_P(ImagenDelComprobante, CambioOcultoEntreLasLecturasDeLaCargaSeRechaza) {
    const std::vector<LineaImagen> lineas{{"00000102", "X", "1110", "D", "100", 10, 1},
                                          {"00000102", "X", "2110", "H", "60", 10, 2},
                                          {"00000102", "X", "3110", "H", "40", 10, 3}};
    cargar(lineas);
    if (IsSkipped()) return;
    cuentaDesde = "1000";
    cuentaHasta = "2999";
    const struct {
        const char* nombre;
        const char* cambio;
        const char* diferencia;
    } casos[] = {
        {"cambiada", "UPDATE MV_ASIENTOS SET IMPORTE = 600000 WHERE TC = 'RC' AND SECUENCIA = 3", "-20.00"},
        {"movida", "UPDATE MV_ASIENTOS SET NUMERO = '00000104' WHERE TC = 'RC' AND SECUENCIA = 3", "40.00"},
        {"agregada",
         "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, "
         "SECUENCIA, "
         "MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG) VALUES ('3110', '2024-03-15', 'RC', '0001', "
         "'00000102', 'X', 'H', 200000, 4, 3, 10, 2024, 'A')",
         "-20.00"}};
    for (const bool cabecera : {false, true})
        for (const auto& c : casos) {
            datosCabecera = cabecera;
            e.ejecutar("DELETE FROM MV_ASIENTOS WHERE TC = 'RC'");
            agregar(lineas);
            auto m = abrir([&] { otroPuesto(c.cambio); });
            ASSERT_EQ(m->MSFlexGrid1.Rows(), 4) << c.nombre << cabecera;
            escribir(*m, "00000102", "X", 1, "110");
            escribir(*m, "00000102", "X", 2, "70");
            e.dialogos.limpiar();
            m->ClickBoton(QStringLiteral("GRABAR"));
            EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::asientosNoBalancean(
                                               {correccion::mensajes::comprobanteConDiferencia(
                                                   kRc, QString::fromLatin1(c.diferencia))})})
                << c.nombre << cabecera << ": " << e.dialogos.textos().join(" | ").toStdString();
            EXPECT_TRUE(m->abierta) << c.nombre;
            EXPECT_EQ(guardado("00000102", "X", 1), Moneda::desdeEntero(100)) << c.nombre;
            EXPECT_EQ(guardado("00000102", "X", 2), Moneda::desdeEntero(60)) << c.nombre;
            EXPECT_FALSE(e.datos().enTransaccion()) << c.nombre;
        }
}

// Entry 10 spans RC 102 with two letters the store keeps apart ("Ñ" and "ñ" on the embedded engine,
// whose columns compare letter case aside for ASCII letters only; a Null letter and an empty one on
// every engine): D 100 in the first, H 100 in the second. Each has its own header row and its own
// name: in GRABAR's refusal when the debit is raised to 120, and in the question on closing once
// both sides are raised.
TEST_P(ImagenDelComprobante, ComprobantesQueLaBaseSeparaSeMuestranYNombranAparte) {
    cargar({});
    if (IsSkipped()) return;
    const struct {
        const char* nombre;
        const char* primera;  // nullptr: Null
        const char* segunda;
        QString cabeceraPrimera, cabeceraSegunda;
    } casos[] = {
        {"enieMayusculaYMinuscula", "Ñ", "ñ", kRc.chopped(1) + QStringLiteral("Ñ"),
         kRc.chopped(1) + QStringLiteral("ñ")},
        {"letraNulaYVacia", nullptr, "",
         kRc.chopped(1) + correccion::mensajes::partesNulas({QStringLiteral("LETRA")}), kRc.chopped(1)}};
    for (const auto& c : casos) {
        e.ejecutar("DELETE FROM MV_ASIENTOS WHERE TC = 'RC'");
        agregar({{"00000102", c.primera ? c.primera : "?", "1110", "D", "100", 10, 1},
                 {"00000102", c.segunda, "2110", "H", "100", 10, 2}});
        if (!c.primera) e.ejecutar("UPDATE MV_ASIENTOS SET LETRA = NULL WHERE TC = 'RC' AND LETRA = '?'");
        auto m = abrir();
        EXPECT_EQ(m->MSFlexGrid1.Rows(), 5) << c.nombre;
        if (m->MSFlexGrid1.Rows() != 5) continue;
        EXPECT_EQ(m->MSFlexGrid1.TextMatrix(1, col::kCuenta), c.cabeceraPrimera) << c.nombre;
        EXPECT_EQ(m->MSFlexGrid1.TextMatrix(3, col::kCuenta), c.cabeceraSegunda) << c.nombre;
        escribirEnCelda(*m, 2, col::kDebe, QStringLiteral("120"));
        e.dialogos.limpiar();
        m->ClickBoton(QStringLiteral("GRABAR"));
        EXPECT_EQ(e.dialogos.textos(),
                  QStringList{correccion::mensajes::asientosNoBalancean(
                      {correccion::mensajes::comprobanteConDiferencia(
                           c.cabeceraPrimera, QStringLiteral("120.00"), QStringLiteral("100.00")),
                       correccion::mensajes::asientoConDiferencia(
                           c.cabeceraPrimera + QStringLiteral(" y ") + c.cabeceraSegunda,
                           QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("20.00"))})})
            << c.nombre << ": " << e.dialogos.textos().join(" | ").toStdString();
        escribirEnCelda(*m, 4, col::kHaber, QStringLiteral("120"));
        e.dialogos.limpiar();
        e.dialogos.responder(respuesta::kCancelar);
        m->ClickBoton(QStringLiteral("CERRAR"));
        EXPECT_EQ(e.dialogos.textos(),
                  QStringList{correccion::mensajes::grabarImportes({c.cabeceraPrimera, c.cabeceraSegunda})})
            << c.nombre;
        EXPECT_TRUE(m->abierta) << c.nombre;
        EXPECT_EQ(guardado("00000102", c.segunda, 2), Moneda::desdeEntero(100)) << c.nombre;
    }
}

// RC 102 "X" and RC 102 "x" are one voucher to the embedded store, shown under one header, "X": each
// message names it once, as that header does. Both halves raised by 20 leave it off by 40 (its
// entries are entry 0); another workstation changing the "x" half (still balanced) is a change of
// that voucher; an amount typed into the "x" half is a change of that voucher when the window closes.
TEST_P(ImagenDelComprobante, ComprobanteDeDosMayusculasSeNombraComoSuCabecera) {
    const std::vector<LineaImagen> lineas{{"00000102", "X", "1110", "D", "100", 0, 1},
                                          {"00000102", "X", "2110", "H", "100", 0, 2},
                                          {"00000102", "x", "1130", "D", "50", 0, 3},
                                          {"00000102", "x", "2110", "H", "50", 0, 4}};
    cargar(lineas);
    if (IsSkipped()) return;
    const auto recargar = [&] {
        e.ejecutar("DELETE FROM MV_ASIENTOS WHERE TC = 'RC'");
        agregar(lineas);
        auto m = abrir();
        EXPECT_EQ(m->MSFlexGrid1.Rows(), 6);
        EXPECT_EQ(m->MSFlexGrid1.TextMatrix(1, col::kCuenta), kRc);
        return m;
    };
    {
        auto m = recargar();
        escribir(*m, "00000102", "X", 1, "120");
        escribir(*m, "00000102", "x", 3, "70");
        e.dialogos.limpiar();
        m->ClickBoton(QStringLiteral("GRABAR"));
        EXPECT_EQ(e.dialogos.textos(),
                  QStringList{correccion::mensajes::asientosNoBalancean(
                      {correccion::mensajes::comprobanteConDiferencia(kRc, QStringLiteral("40.00"))})})
            << "desbalance: " << e.dialogos.textos().join(" | ").toStdString();
    }
    {
        auto m = recargar();
        otroPuesto("UPDATE MV_ASIENTOS SET IMPORTE = 600000 WHERE TC = 'RC' AND SECUENCIA IN (3, 4)");
        escribir(*m, "00000102", "X", 1, "120");
        escribir(*m, "00000102", "X", 2, "120");
        e.dialogos.limpiar();
        m->ClickBoton(QStringLiteral("GRABAR"));
        EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::importesNoGrabados(
                                           correccion::mensajes::comprobantesCambiados({kRc}))})
            << "otro puesto: " << e.dialogos.textos().join(" | ").toStdString();
        EXPECT_EQ(guardado("00000102", "X", 1), Moneda::desdeEntero(100));
    }
    {
        auto m = recargar();
        escribir(*m, "00000102", "x", 3, "70");
        e.dialogos.limpiar();
        e.dialogos.responder(respuesta::kCancelar);
        m->ClickBoton(QStringLiteral("CERRAR"));
        EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::grabarImportes({kRc})})
            << "al cerrar: " << e.dialogos.textos().join(" | ").toStdString();
    }
}

// Two vouchers the store keeps apart, RC 102 "Ñ" and "ñ" (on the embedded engine), or RC 102 with a
// Null letter and with an empty one, each with entry 10 whose line of sequence 1 is its main account.
// With the main account's columns, the second voucher's line of sequence 2 shows that voucher's own
// main account (also when the query's account range hides the line that holds it).
TEST_P(ImagenDelComprobante, CuentaPrincipalDeComprobantesQueLaBaseSepara) {
    cargar({});
    if (IsSkipped()) return;
    datosCabecera = true;
    const struct {
        const char* nombre;
        const char* primera;  // nullptr: Null
        const char* segunda;
        const char* cuentaDesde;
        const char* cuentaHasta;
        qint64 filas;
    } casos[] = {{"enieMayusculaYMinuscula", "Ñ", "ñ", "", "", 7},
                 {"letraNulaYVaciaPrincipalFueraDelRango", nullptr, "", "1000", "2999", 6}};
    const auto filaDe = [](const Modelo& m, const char* letra, int secuencia) {
        for (qint64 f = 1; f < m.MSFlexGrid1.Rows(); ++f) {
            const auto& c = m.MSFlexGrid1.fila(f).clave;
            if (c.vacia() || c.valores.at(3).toInt() != secuencia) continue;
            const QVariant& l = c.valores.at(9);
            if (letra ? !l.isNull() && l.toString() == QString::fromUtf8(letra) : l.isNull()) return f;
        }
        return qint64(0);
    };
    for (const auto& c : casos) {
        e.ejecutar("DELETE FROM MV_ASIENTOS WHERE TC = 'RC'");
        agregar({{"00000102", c.primera ? c.primera : "?", "1110", "D", "100", 10, 1},
                 {"00000102", c.primera ? c.primera : "?", "2110", "H", "100", 10, 2},
                 {"00000102", c.segunda, "3110", "D", "50", 10, 1},
                 {"00000102", c.segunda, "2110", "H", "50", 10, 2}});
        if (!c.primera) e.ejecutar("UPDATE MV_ASIENTOS SET LETRA = NULL WHERE TC = 'RC' AND LETRA = '?'");
        cuentaDesde = c.cuentaDesde;
        cuentaHasta = c.cuentaHasta;
        auto m = abrir();
        EXPECT_EQ(m->MSFlexGrid1.Rows(), c.filas) << c.nombre;
        const qint64 f = filaDe(*m, c.segunda, 2);
        ASSERT_NE(f, 0) << c.nombre;
        EXPECT_EQ(m->MSFlexGrid1.TextMatrix(f, col::kCuentaPrincipal), QStringLiteral("Ventas(3110) Cuit:"))
            << c.nombre;
    }
    cuentaDesde = cuentaHasta = "";
}

// RC 102 holds 1110 D 100 and 2110 H 100; 1110 D 100 is repeated, key column by key column as the
// store compares them: three copies; a copy whose letter is "x" (one voucher to the store, one header);
// a copy of another date (the date is no key column: the query shows one line); a copy another
// workstation adds after the query. An amount typed into the line at GRABAR, or an account at Enter,
// is refused naming the line and the copies the store holds, and nothing is written.
TEST_P(ImagenDelComprobante, CopiasDeUnaClaveComoLasComparaLaBase) {
    cargar({});
    if (IsSkipped()) return;
    const struct {
        const char* nombre;
        std::vector<LineaImagen> copias;  // besides the line itself
        const char* despues;              // run once the copies are stored (nullptr: none)
        bool otroPuesto;                  // the copies go in after the query
        qint64 filas;                     // grid rows shown
        qint64 copiasEnLaBase;            // lines with the key
    } casos[] = {
        {"tresCopias",
         {{"00000102", "X", "1110", "D", "100", 10, 1}, {"00000102", "X", "1110", "D", "100", 10, 1}},
         nullptr,
         false,
         6,
         3},
        {"letraEnMinuscula", {{"00000102", "x", "1110", "D", "100", 10, 1}}, nullptr, false, 5, 2},
        {"otraFecha",
         {{"00000102", "X", "1110", "D", "100", 10, 1}},
         "UPDATE MV_ASIENTOS SET FECHA = '2024-03-16' WHERE rowid = (SELECT MAX(rowid) FROM MV_ASIENTOS)",
         false,
         4,
         2},
        {"otroPuestoTrasLaConsulta", {}, nullptr, true, 4, 2}};
    const std::vector<LineaImagen> lineas{{"00000102", "X", "1110", "D", "100", 10, 1},
                                          {"00000102", "X", "2110", "H", "100", 10, 2}};
    const char* copiaOtroPuesto =
        "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, "
        "SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG) VALUES ('1110', '2024-03-15', 'RC', "
        "'0001', '00000102', 'X', 'D', 1000000, 1, 3, 10, 2024, 'A')";
    for (const auto& c : casos)
        for (const bool cuenta : {false, true}) {
            e.ejecutar("DELETE FROM MV_ASIENTOS WHERE TC = 'RC'");
            agregar(lineas);
            agregar(c.copias);
            if (c.despues) e.ejecutar(QString::fromLatin1(c.despues));
            auto m = abrir();
            ASSERT_EQ(m->MSFlexGrid1.Rows(), c.filas) << c.nombre;
            if (c.otroPuesto) otroPuesto(copiaOtroPuesto);
            e.dialogos.limpiar();
            const qint64 f = fila(*m, "00000102", "X", 1);
            const QString repetida =
                correccion::mensajes::lineaRepetida(kRc, QStringLiteral("1110"), c.copiasEnLaBase);
            if (cuenta) {
                escribirEnCelda(*m, f, col::kCuenta, QStringLiteral("1130"));
                EXPECT_EQ(e.dialogos.textos(), QStringList{repetida}) << c.nombre << " cuenta";
            } else {
                escribirEnCelda(*m, f, col::kDebe, QStringLiteral("120"));
                m->ClickBoton(QStringLiteral("GRABAR"));
                EXPECT_EQ(e.dialogos.textos(),
                          QStringList{correccion::mensajes::importesNoGrabados(repetida)})
                    << c.nombre << " importe";
            }
            EXPECT_TRUE(m->abierta) << c.nombre;
            EXPECT_EQ(
                e.contar(QStringLiteral("MV_ASIENTOS"),
                         QStringLiteral("TC = 'RC' AND CUENTA = '1110' AND IMPORTE = ?"), {importe("100")}),
                c.copiasEnLaBase)
                << c.nombre << cuenta;
            EXPECT_FALSE(e.datos().enTransaccion()) << c.nombre;
        }
}

// RC 102 X with a Null part (its number, or its type: the query then takes every type of the day), entry
// 10: 1110 D 100 and 2110 H 100. Both raised to 120 are stored; a change another workstation makes
// after the query is refused naming the voucher with its Null part; a copy of the debit's key is
// refused naming the line.
TEST_P(ImagenDelComprobante, ComprobanteConParteNula) {
    cargar({});
    if (IsSkipped()) return;
    const struct {
        const char* columna;
        const char* tc;  // the query's type box
        QString nombre;
    } casos[] = {{"NUMERO", "RC", QStringLiteral("RC 0001X") + correccion::mensajes::partesNulas({"NUMERO"})},
                 {"TC", "", QStringLiteral(" 000100000102X") + correccion::mensajes::partesNulas({"TC"})}};
    const auto filaDe = [](const Modelo& m, int secuencia) {
        for (qint64 f = 1; f < m.MSFlexGrid1.Rows(); ++f) {
            const auto& c = m.MSFlexGrid1.fila(f).clave;
            if (!c.vacia() && c.valores.at(1).toInt() == 2024 && c.valores.at(3).toInt() == secuencia &&
                c.valores.at(5).toInt() == 10)
                return f;
        }
        return qint64(0);
    };
    const auto importeDe = [&](int secuencia) {
        return Moneda::desdeVariant(e.valor(
            "SELECT IMPORTE FROM MV_ASIENTOS WHERE SUCURSAL = '0001' AND LETRA = 'X' AND SECUENCIA = ? AND "
            "[NUMERO ASIENTO] = 10",
            {secuencia}));
    };
    for (const auto& c : casos)
        for (int road = 0; road < 3; ++road) {
            e.ejecutar("DELETE FROM MV_ASIENTOS WHERE TC = 'RC' OR TC IS NULL");
            agregar(
                {{"00000102", "X", "1110", "D", "100", 10, 1}, {"00000102", "X", "2110", "H", "100", 10, 2}});
            if (road == 2) agregar({{"00000102", "X", "1110", "D", "100", 10, 1}});
            e.ejecutar(QStringLiteral("UPDATE MV_ASIENTOS SET %1 = NULL WHERE TC = 'RC'").arg(c.columna));
            tc = c.tc;
            auto m = abrir();
            const qint64 debe = filaDe(*m, 1), haber = filaDe(*m, 2);
            ASSERT_NE(debe * haber, 0) << c.columna << road;
            EXPECT_EQ(m->MSFlexGrid1.TextMatrix(debe - 1, col::kCuenta), c.nombre) << c.columna << road;
            if (road == 1)
                otroPuesto(
                    "UPDATE MV_ASIENTOS SET IMPORTE = 1100000 WHERE SUCURSAL = '0001' AND LETRA = 'X' "
                    "AND [NUMERO ASIENTO] = 10");
            escribirEnCelda(*m, debe, col::kDebe, QStringLiteral("120"));
            escribirEnCelda(*m, haber, col::kHaber, QStringLiteral("120"));
            e.dialogos.limpiar();
            m->ClickBoton(QStringLiteral("GRABAR"));
            const QStringList esperado[] = {
                {},
                {correccion::mensajes::importesNoGrabados(
                    correccion::mensajes::comprobantesCambiados({c.nombre}))},
                {correccion::mensajes::importesNoGrabados(
                    correccion::mensajes::lineaRepetida(c.nombre, QStringLiteral("1110"), 2))}};
            EXPECT_EQ(e.dialogos.textos(), esperado[road])
                << c.columna << road << ": " << e.dialogos.textos().join(" | ").toStdString();
            EXPECT_EQ(m->abierta, road != 0) << c.columna << road;
            EXPECT_EQ(importeDe(2), Moneda::desdeEntero(road == 0   ? 120
                                                        : road == 1 ? 110
                                                                    : 100))
                << c.columna << road;
        }
    tc = "RC";
}

// Entry 10 spans RC 102 X (D 100) and RÑ 102 X (H 100), and RC 102 X of type "Rñ" holds another
// balanced entry: "RÑ" and "Rñ" are two types to the embedded store. Each voucher has its own header,
// and the debit raised to 120 is refused naming RC and entry 10 over RC and RÑ.
TEST_P(ImagenDelComprobante, EnieEnElTipoDeComprobante) {
    cargar({{"00000102", "X", "1110", "D", "100", 10, 1}});
    if (IsSkipped()) return;
    e.ejecutar(
        "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, "
        "SECUENCIA, "
        "MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG) VALUES ('2110', '2024-03-15', ?, '0001', "
        "'00000102', 'X', 'H', 1000000, 2, 3, 10, 2024, 'A'), ('1130', '2024-03-15', ?, '0001', '00000102', "
        "'X', 'D', 500000, 1, 3, 11, 2024, 'A'), ('2110', '2024-03-15', ?, '0001', '00000102', 'X', 'H', "
        "500000, 2, 3, 11, 2024, 'A')",
        {QStringLiteral("RÑ"), QStringLiteral("Rñ"), QStringLiteral("Rñ")});
    tc = "";
    auto m = abrir();
    tc = "RC";
    QStringList cabeceras;
    for (qint64 f = 1; f < m->MSFlexGrid1.Rows(); ++f)
        if (m->MSFlexGrid1.fila(f).tipo == correccion::TipoFila::Cabecera)
            cabeceras << m->MSFlexGrid1.TextMatrix(f, col::kCuenta);
    const QString rEnie = QStringLiteral("RÑ 000100000102X");
    EXPECT_TRUE(cabeceras.contains(rEnie) && cabeceras.contains(QStringLiteral("Rñ 000100000102X")) &&
                cabeceras.contains(kRc))
        << cabeceras.join(" | ").toStdString();
    escribir(*m, "00000102", "X", 1, "120");
    e.dialogos.limpiar();
    m->ClickBoton(QStringLiteral("GRABAR"));
    EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::asientosNoBalancean(
                                       {correccion::mensajes::comprobanteConDiferencia(
                                            kRc, QStringLiteral("120.00"), QStringLiteral("100.00")),
                                        correccion::mensajes::asientoConDiferencia(
                                            kRc + QStringLiteral(" y ") + rEnie, QStringLiteral("10"),
                                            QStringLiteral("3"), QStringLiteral("20.00"))})})
        << e.dialogos.textos().join(" | ").toStdString();
}

// RC 102 X stored D 100 / H 100, or D 100.005 / H 100.005 (shown 100.00 with two decimals). The
// person types 120 into the debit, then what the cell showed at first: the line holds the amount typed
// last, which for 100.005 is no longer the stored one, so closing asks about the voucher ("No" writes
// nothing); for 100 the line is as loaded and closing asks nothing.
TEST_P(ImagenDelComprobante, ImporteDevueltoAlTextoMostradoEsElTecleado) {
    cargar({});
    if (IsSkipped()) return;
    for (const auto& [original, pregunta] : {std::pair{"100", false}, std::pair{"100.005", true}}) {
        e.ejecutar("DELETE FROM MV_ASIENTOS WHERE TC = 'RC'");
        agregar({{"00000102", "X", "1110", "D", original, 10, 1},
                 {"00000102", "X", "2110", "H", original, 10, 2}});
        auto m = abrir();
        const qint64 f = fila(*m, "00000102", "X", 1);
        ASSERT_NE(f, 0);
        const QString mostrado = m->MSFlexGrid1.TextMatrix(f, col::kDebe);
        escribirEnCelda(*m, f, col::kDebe, QStringLiteral("120"));
        escribirEnCelda(*m, f, col::kDebe, mostrado);
        e.dialogos.limpiar();
        e.dialogos.responder(respuesta::kNo);
        m->ClickBoton(QStringLiteral("CERRAR"));
        EXPECT_EQ(e.dialogos.textos(),
                  pregunta ? QStringList{correccion::mensajes::grabarImportes({kRc})} : QStringList())
            << original;
        EXPECT_FALSE(m->abierta) << original;
        EXPECT_EQ(guardado("00000102", "X", 1), Moneda::desdeVariant(importe(original))) << original;
    }
}

// The sums past the money range found again by "Ejecutar", or first on a second run once another
// workstation raised the amounts: each load says so once, in the program's words.
TEST_P(ImagenDelComprobante, SumaFueraDelRangoAlConsultarDeNuevo) {
    const std::vector<LineaImagen> grandes{{"00000102", "X", "1110", "D", "500000000000000", 10, 1},
                                           {"00000102", "X", "1130", "D", "500000000000000.01", 10, 2},
                                           {"00000102", "X", "2110", "H", "500000000000000", 10, 3},
                                           {"00000102", "X", "2110", "H", "500000000000000.01", 10, 4}};
    cargar(grandes);
    if (IsSkipped()) return;
    std::unique_ptr<Modelo> m;
    const auto unaVez = [&](const char* cuando) {
        ASSERT_EQ(e.dialogos.registros().size(), 1)
            << cuando << ": " << e.dialogos.textos().join(" | ").toStdString();
        EXPECT_EQ(e.dialogos.registros().front().texto, correccion::mensajes::kSumaFueraDeRango) << cuando;
        EXPECT_EQ(m->LblSuma.texto, correccion::mensajes::kSumaNoCabe) << cuando;
    };
    m = abrir();
    unaVez("primera carga");
    e.dialogos.limpiar();
    m->CmdEjecutar_Click();
    unaVez("de nuevo");
    e.ejecutar("DELETE FROM MV_ASIENTOS WHERE TC = 'RC'");
    agregar({{"00000102", "X", "1110", "D", "1", 10, 1},
             {"00000102", "X", "1130", "D", "1", 10, 2},
             {"00000102", "X", "2110", "H", "1", 10, 3},
             {"00000102", "X", "2110", "H", "1", 10, 4}});
    e.dialogos.limpiar();
    m->CmdEjecutar_Click();
    EXPECT_EQ(e.dialogos.textos(), QStringList()) << "en rango";
    otroPuesto(
        "UPDATE MV_ASIENTOS SET IMPORTE = 5000000000000000000 WHERE TC = 'RC' AND SECUENCIA IN (1, 3)");
    otroPuesto(
        "UPDATE MV_ASIENTOS SET IMPORTE = 5000000000000000100 WHERE TC = 'RC' AND SECUENCIA IN (2, 4)");
    e.dialogos.limpiar();
    m->CmdEjecutar_Click();
    unaVez("tras otro puesto");
}

// RC 102 holds 1110 D 100 and 1130 D 50, both of sequence 1 of entry 10, and 2110 H 150. 1130 typed
// into the 1110 line would give it the 1130 line's whole key, and the two could no longer be told
// apart (typing 1110 back would be refused as a repeated key): at Enter, or left in its cell for
// GRABAR, it is refused naming the line, and nothing is written. Typing the line's own account again
// is no repeat.
TEST_P(ImagenDelComprobante, CuentaQueRepiteLaClaveDeOtraLineaSeDeshace) {
    const std::vector<LineaImagen> lineas{{"00000102", "X", "1110", "D", "100", 10, 1},
                                          {"00000102", "X", "1130", "D", "50", 10, 1},
                                          {"00000102", "X", "2110", "H", "150", 10, 2}};
    cargar(lineas);
    if (IsSkipped()) return;
    const QString repetida = correccion::mensajes::lineaRepetida(kRc, QStringLiteral("1130"), 2);
    const auto fila1110 = [](const Modelo& m) {
        for (qint64 r = 1; r < m.MSFlexGrid1.Rows(); ++r)
            if (m.MSFlexGrid1.fila(r).clave.cuenta() == QLatin1String("1110")) return r;
        return qint64(0);
    };
    const auto comoSeCargaron = [&](const char* caso) {
        EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"),
                           QStringLiteral("TC = 'RC' AND CUENTA = '1110' AND IMPORTE = ?"), {importe("100")}),
                  1)
            << caso;
        EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("TC = 'RC' AND CUENTA = '1130'")), 1)
            << caso;
        EXPECT_FALSE(e.datos().enTransaccion()) << caso;
    };
    {
        auto m = abrir();
        ASSERT_EQ(m->MSFlexGrid1.Rows(), 5);
        const qint64 f = fila1110(*m);
        ASSERT_NE(f, 0);
        e.dialogos.limpiar();
        escribirEnCelda(*m, f, col::kCuenta, QStringLiteral("1130"));
        EXPECT_EQ(e.dialogos.textos(), QStringList{repetida}) << "enter";
        EXPECT_EQ(m->MSFlexGrid1.TextMatrix(f, col::kCuenta), QStringLiteral("1110"));
        comoSeCargaron("enter");
        e.dialogos.limpiar();
        escribirEnCelda(*m, f, col::kCuenta, QStringLiteral("1110"));
        EXPECT_EQ(e.dialogos.textos(), QStringList()) << "la misma";
        comoSeCargaron("la misma");
    }
    {
        auto m = abrir();
        const qint64 f = fila1110(*m);
        ASSERT_NE(f, 0);
        m->MSFlexGrid1_EnterCell(f, col::kCuenta);
        m->MSFlexGrid1_KeyPress(QLatin1Char('1'));
        m->TxtEdit_Change(QStringLiteral("1130"));
        e.dialogos.limpiar();
        m->ClickBoton(QStringLiteral("GRABAR"));
        EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::importesNoGrabados(repetida)});
        EXPECT_TRUE(m->abierta);
        comoSeCargaron("grabar");
    }
}

// RC 102 D 100 / H 100; another workstation raises the debit to 120 while the load reads (after the
// lines). The grid shows the state the load read, and the totals the load sums under it are of that
// same state (every account of the query is in the chart: they are the grid's): balanced, not red.
TEST_P(ImagenDelComprobante, TotalesDeLaCargaSonLosDeSusLineas) {
    cargar({{"00000102", "X", "1110", "D", "100", 10, 1}, {"00000102", "X", "2110", "H", "100", 10, 2}});
    if (IsSkipped()) return;
    auto m = abrir(
        [&] { otroPuesto("UPDATE MV_ASIENTOS SET IMPORTE = 1200000 WHERE TC = 'RC' AND SECUENCIA = 1"); });
    ASSERT_EQ(m->MSFlexGrid1.Rows(), 4);
    EXPECT_EQ(m->MSFlexGrid1.TextMatrix(2, col::kDebe), QStringLiteral("100.00"));
    EXPECT_EQ(m->LblSuma.texto, correccion::TextoTotales(e.sesion(), m->MSFlexGrid1.sumaDebe(),
                                                         m->MSFlexGrid1.sumaHaber(), m->MSFlexGrid1.locale())
                                    .texto);
    EXPECT_FALSE(m->LblSuma.roja) << m->LblSuma.texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, ImagenDelComprobante, ::testing::Values(Motor::Embebido, Motor::Odbc),
                         [](const auto& info) {
                             return std::string(info.param == Motor::Odbc ? "odbc" : "embebido");
                         });

}  // namespace
}  // namespace trelvada::prueba
