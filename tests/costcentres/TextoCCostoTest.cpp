/*
 * Checks the text and arithmetic helpers behind a cost centre distribution: finding a column in a
 * list, converting between amount and percentage, building the INSERT and reading values back out
 * of it, and parsing the date of a line. The position and calculation cases are tables run through
 * parameterized tests, while the statement tests start from the sample that valores() returns and
 * change only the fields they are about. The tests share no mutable state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include "costcentres/SentenciaCCosto.h"
#include "costcentres/TextoCCosto.h"
#include "platform/Error.h"

namespace trelvada::ccostos {
namespace {

// The result of the parse is dereferenced unchecked, so t must be a valid number with a point for
// decimals.
Moneda M(const char* t) {
    return *Moneda::parsear(QString::fromLatin1(t), QLatin1Char('.'), QChar());
}

// nombre becomes part of the test's name, so it must be unique and hold only letters and digits.
// posicion counts from 1, and 0 means the list is blank.
struct CasoPosicion {
    const char* nombre;
    const char* lista;
    const char* buscado;
    int posicion;
};

class Posicion : public ::testing::TestWithParam<CasoPosicion> {};

TEST_P(Posicion, DaLaPiezaDelNombreOLaUltima) {
    const auto& c = GetParam();
    EXPECT_EQ(PosicionCampo(QString::fromUtf8(c.lista), QString::fromUtf8(c.buscado), QStringLiteral(",")),
              c.posicion);
}

// An empty piece in the middle counts, but a trailing comma adds none: "A,B," has two pieces. The
// last case splits at its commas into three; the wanted name is in the second with ") VALUES ('1'"
// attached, so nothing matches and the answer falls to 3.
INSTANTIATE_TEST_SUITE_P(
    Casos, Posicion,
    ::testing::Values(
        CasoPosicion{"Encontrado", "A,B,C", "B", 2}, CasoPosicion{"SinMayusculas", "A,B,C", "b", 2},
        CasoPosicion{"AusenteDaLaUltima", "A,B,C", "Z", 3}, CasoPosicion{"ListaVacia", "", "A", 0},
        CasoPosicion{"ListaEnBlanco", "   ", "A", 0}, CasoPosicion{"ComaFinal", "A,B,", "Z", 2},
        CasoPosicion{"PiezaVaciaCuenta", "A,,C", "C", 3}, CasoPosicion{"PiezasRecortadas", " A , B ", "B", 2},
        // The last piece is never compared: it holds the rest of the statement.
        CasoPosicion{"UltimaColumnaConValues", "CUENTA,[Debe-Haber]) VALUES ('1','D')", "[Debe-Haber]", 3}),
    [](const auto& i) { return std::string(i.param.nombre); });

struct CasoCalculo {
    const char* nombre;
    const char* base;
    // A percentage when deImporte is false, an amount when it is true.
    const char* otro;
    int decimales;
    bool deImporte;  // importe × 100 ÷ base instead of base × porcentaje ÷ 100
    const char* esperado;
};

class Calculo : public ::testing::TestWithParam<CasoCalculo> {};

TEST_P(Calculo, EsExactoYRedondeaALaMitadPar) {
    const auto& c = GetParam();
    // The two functions take their arguments in opposite order: the amount comes before the base
    // in the first, the base before the percentage in the second.
    const Moneda r = c.deImporte ? PorcentajeDeImporte(M(c.otro), M(c.base), c.decimales)
                                 : ImporteDePorcentaje(M(c.base), M(c.otro), c.decimales);
    EXPECT_EQ(r, M(c.esperado));
}

// The two half cases show the tie going to the even digit: 1 × 12.5 ÷ 100 = 0.125 gives 0.12,
// while 3 × 12.5 ÷ 100 = 0.375 gives 0.38. A base of zero yields 0 instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Casos, Calculo,
    ::testing::Values(CasoCalculo{"CuartoDe800", "800", "25", 2, false, "200"},
                      CasoCalculo{"TercioDeMil", "1000", "33.3333", 2, false, "333.33"},
                      CasoCalculo{"MitadHaciaAbajoAlPar", "1", "12.5", 2, false, "0.12"},
                      CasoCalculo{"MitadHaciaArribaAlPar", "3", "12.5", 2, false, "0.38"},
                      CasoCalculo{"CuatroDecimales", "0.01", "33.3333", 4, false, "0.0033"},
                      CasoCalculo{"PorcentajeDeImporte", "800", "200", 2, true, "25"},
                      CasoCalculo{"PorcentajePeriodico", "3", "1", 2, true, "33.33"},
                      CasoCalculo{"BaseCeroDaCero", "0", "5", 2, true, "0"}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST(Truncado, RedondeaHaciaAbajo) {
    EXPECT_EQ(Truncado(M("99.5")), M("99"));
    EXPECT_EQ(Truncado(M("100")), M("100"));
    // A negative value tells rounding down from dropping the decimals, which would give 0 here.
    EXPECT_EQ(Truncado(M("-0.5")), M("-1"));
}

// Returned by value, so each test can alter its own copy. The padding in moneda is part of the
// value and must reach the statement intact.
ValoresDistribucion valores() {
    ValoresDistribucion v;
    v.periodo = QStringLiteral("2024");
    v.numeroAsiento = QStringLiteral("@@@@9999");
    v.debeHaber = QStringLiteral("D");
    v.tipoReg = QStringLiteral("A");
    v.moneda = QStringLiteral("   1");
    v.fecha = QDate(2024, 3, 15);
    v.cuenta = QStringLiteral("52105");
    v.secuencia = QStringLiteral("@@@@8888");
    v.ccosto = QStringLiteral("ADM");
    v.porcentaje = M("12.5");
    v.importe = M("1500.25");
    return v;
}

TEST(SentenciaDistribucion, EscribeLiteralesCanonicosYMarcasDesnudas) {
    // MES_OPERATIVO has no field in the sample: the 3 comes from the month of fecha. The @@@@
    // marks are written without quotes, and both decimal values carry a $ prefix.
    EXPECT_EQ(
        SentenciaDistribucion(valores(), ClsAccesoDatos::Dialecto::Sqlite),
        QStringLiteral("INSERT INTO MV_ASIENTOSCCOSTO (PERIODO,[NUMERO ASIENTO],[DEBE-HABER],Tipo_Reg,Moneda,"
                       "Fecha,MES_OPERATIVO,CUENTA,SECUENCIA,CCosto,Porcentaje,Importe) VALUES ('2024',"
                       "@@@@9999,'D','A','   1','2024-03-15',3,'52105',@@@@8888,'ADM',$12.5,$1500.25)"));
}

TEST(SentenciaDistribucion, DuplicaComillasYFechaSinAmbiguedadEnSqlServer) {
    auto v = valores();
    v.cuenta = QStringLiteral("52'); DROP TABLE MA_CUENTAS; --");
    v.numeroAsiento = QStringLiteral(" 45 ");
    v.secuencia = QString();
    const QString s = SentenciaDistribucion(v, ClsAccesoDatos::Dialecto::SqlServer);
    // The quote inside the account is doubled, so the whole text stays one string literal.
    EXPECT_TRUE(s.contains(QStringLiteral("'52''); DROP TABLE MA_CUENTAS; --'"))) << s.toStdString();
    // The spaces around 45 are trimmed, and the date has no dashes because SQL Server reads
    // yyyymmdd the same way under any language setting.
    EXPECT_TRUE(s.contains(QStringLiteral("('2024',45,'D','A','   1','20240315',3,"))) << s.toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral(",NULL,'ADM',"))) << s.toStdString();
}

// The entry number goes into the statement unquoted, so text that is neither a whole number nor a
// mark must throw instead of being written.
TEST(SentenciaDistribucion, NumeroDeAsientoQueNoEsEnteroEsError13) {
    for (const char* malo : {"45;DELETE", "4.5", "abc"}) {
        auto v = valores();
        v.numeroAsiento = QLatin1String(malo);
        try {
            SentenciaDistribucion(v, ClsAccesoDatos::Dialecto::Sqlite);
            // Reached only when the call did not throw.
            ADD_FAILURE() << malo;
        } catch (const ErrorTrelvada& e) {
            EXPECT_EQ(e.info().numero, 13) << malo;
        }
    }
}

// Text values come back without their quotes, but amounts keep the $, which ImporteDeInsert then
// removes. Column names match regardless of case, and text that is no INSERT gives an empty
// string.
TEST(ValorDeInsert, LeeElValorDeUnaColumnaDeLaSentencia) {
    const QString s = SentenciaDistribucion(valores(), ClsAccesoDatos::Dialecto::Sqlite);
    EXPECT_EQ(ValorDeInsert(s, QStringLiteral("CCosto")), QStringLiteral("ADM"));
    EXPECT_EQ(ValorDeInsert(s, QStringLiteral("Porcentaje")), QStringLiteral("$12.5"));
    EXPECT_EQ(ImporteDeInsert(ValorDeInsert(s, QStringLiteral("Porcentaje"))), M("12.5"));
    EXPECT_EQ(ValorDeInsert(s, QStringLiteral("[numero asiento]")), QStringLiteral("@@@@9999"));
    EXPECT_EQ(ValorDeInsert(QStringLiteral("sin tabla"), QStringLiteral("CCosto")), QString());
}

TEST(FechaDeLinea, AceptaLasFormasDeLaLineaYRechazaElResto) {
    EXPECT_EQ(FechaDeLinea(QStringLiteral("15/03/2024")), QDate(2024, 3, 15));
    EXPECT_EQ(FechaDeLinea(QStringLiteral("2024-03-15")), QDate(2024, 3, 15));
    // A day that does not exist is refused, not carried over into March.
    EXPECT_THROW(FechaDeLinea(QStringLiteral("31/02/2024")), ErrorTrelvada);
    EXPECT_THROW(FechaDeLinea(QString()), ErrorTrelvada);
}

}  // namespace
}  // namespace trelvada::ccostos
