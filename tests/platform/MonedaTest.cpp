/*
 * Checks an amount type that keeps money as a signed 64-bit count of ten-thousandths, so 1 unit is
 * 10000. Two case tables cover reading text, first by locale and then at the ends of the range.
 * The remaining tests cover arithmetic, rounding, formatting and conversion from doubles and
 * variants. Out-of-range amounts must be reported, as an empty optional or as an exception, and
 * never wrap to the other sign.
 */
#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/Moneda.h"

namespace trelvada {
namespace {

struct CasoLectura {
    const char* nombre;
    const char* texto;
    QLocale::Language idioma;
    QLocale::Country pais;
    // The expected amount as the stored count: "12.5" is 125000.
    std::int64_t diezmilesimos;
};

class LecturaDeImportes : public ::testing::TestWithParam<CasoLectura> {};

TEST_P(LecturaDeImportes, LeeElTextoComoLoMuestranListasYCajas) {
    const auto& c = GetParam();
    // This reader returns a plain amount, so empty text and "abc" both give zero, the same as
    // "0.00".
    EXPECT_EQ(Moneda::desdeTexto(QString::fromUtf8(c.texto), QLocale(c.idioma, c.pais)).diezmilesimos(),
              c.diezmilesimos);
}

// The role of a separator depends on more than the locale: with Spanish settings the point groups
// in "1.234,56" but is the decimal mark in "12.5". A fifth decimal rounds half away from zero, so
// "0.00005" becomes one ten-thousandth.
INSTANTIATE_TEST_SUITE_P(
    Casos, LecturaDeImportes,
    ::testing::Values(
        CasoLectura{"entero", "150", QLocale::English, QLocale::UnitedStates, 1500000},
        CasoLectura{"agrupadoIngles", "1,234.50", QLocale::English, QLocale::UnitedStates, 12345000},
        CasoLectura{"agrupadoEspanol", "1.234,56", QLocale::Spanish, QLocale::Argentina, 12345600},
        CasoLectura{"comaDecimalUnica", "12,5", QLocale::Spanish, QLocale::Argentina, 125000},
        CasoLectura{"puntoEnLocaleEspanol", "12.5", QLocale::Spanish, QLocale::Argentina, 125000},
        CasoLectura{"gruposRepetidos", "1,234,567", QLocale::English, QLocale::UnitedStates, 12345670000},
        CasoLectura{"negativoConBlancos", "  -0.07 ", QLocale::English, QLocale::UnitedStates, -700},
        CasoLectura{"cincoDecimalesRedondea", "0.00005", QLocale::English, QLocale::UnitedStates, 1},
        CasoLectura{"vacioEsCero", "", QLocale::English, QLocale::UnitedStates, 0},
        CasoLectura{"textoEsCero", "abc", QLocale::English, QLocale::UnitedStates, 0},
        CasoLectura{"ceroConDecimales", "0.00", QLocale::English, QLocale::UnitedStates, 0},
        CasoLectura{"quinceDigitos", "123456789012345.12", QLocale::English, QLocale::UnitedStates,
                    1234567890123451200}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Moneda, DesbordeNoEsUnNumero) {
    // Twenty nines exceed 64 bits even before scaling by 10000. The optional comes back empty,
    // where a zero would pass for a real amount.
    EXPECT_FALSE(Moneda::leerTexto(QStringLiteral("99999999999999999999")).has_value());
}

// Overflow is checked at every digit, the decimals (and their rounding) included.
struct CasoRango {
    const char* nombre;
    const char* texto;
    std::optional<std::int64_t> diezmilesimos;  // nothing: outside the money range
};

class RangoDeImportes : public ::testing::TestWithParam<CasoRango> {};

TEST_P(RangoDeImportes, ElTextoCabeExactoOSeDiceFueraDeRango) {
    const auto& c = GetParam();
    const QString texto = QString::fromLatin1(c.texto);
    // The table writes its decimals with a point. Each text is also tried with the comma of es_AR,
    // so the range check can't depend on the separator.
    for (const char* locale : {"es_AR", "C"}) {
        SCOPED_TRACE(locale);
        const QLocale l{QString::fromLatin1(locale)};
        QString local = texto;
        local.replace(QLatin1Char('.'), l.decimalPoint());
        // Starts false so that a true value can only come from the reader. The flag tells an
        // amount too large from text that is no number, since both return nothing.
        bool fuera = false;
        const auto m = Moneda::leerTexto(local, l, &fuera);
        if (c.diezmilesimos) {
            ASSERT_TRUE(m.has_value());
            EXPECT_EQ(m->diezmilesimos(), *c.diezmilesimos);
            EXPECT_FALSE(fuera);
            // Bound and read back as our database does, and written as its exact text.
            EXPECT_EQ(Moneda::desdeVariant(m->aVariant()), *m);
            // An integer variant is taken as the stored count, not as whole units: -1 reads back
            // as -0.0001.
            EXPECT_EQ(Moneda::desdeVariant(QVariant::fromValue<qlonglong>(*c.diezmilesimos)), *m);
            EXPECT_EQ(Moneda::desdeVariant(m->textoExacto()), *m);
        } else {
            EXPECT_FALSE(m.has_value());
            EXPECT_TRUE(fuera);
            EXPECT_THROW(Moneda::desdeVariant(texto), ErrorTrelvada);
        }
    }
}

// The range is symmetric: -922337203685477.5808 would fit a signed 64-bit integer but is refused,
// so negating a valid amount always gives a valid one. Rounding happens before the final check:
// .58075 becomes .5808 and falls outside, while .58074 becomes .5807 and is exactly the maximum.
INSTANTIATE_TEST_SUITE_P(
    Casos, RangoDeImportes,
    ::testing::Values(CasoRango{"maximo", "922337203685477.5807", Moneda::kMaximo},
                      CasoRango{"minimo", "-922337203685477.5807", -Moneda::kMaximo},
                      CasoRango{"diezmilesimaNegativa", "-0.0001", -1},
                      CasoRango{"quinceDigitos", "123456789012345.67", 1234567890123456700},
                      CasoRango{"dieciochoDigitos", "12345678901234.5678", 123456789012345678},
                      CasoRango{"unaDiezmilesimaDeMas", "922337203685477.5808", std::nullopt},
                      CasoRango{"unaDiezmilesimaDeMenos", "-922337203685477.5808", std::nullopt},
                      CasoRango{"quintoDecimalRedondeaFuera", "922337203685477.58075", std::nullopt},
                      CasoRango{"quintoDecimalQueCabe", "922337203685477.58074", Moneda::kMaximo},
                      CasoRango{"creditoQueGirabaElSigno", "922337203685477.59", std::nullopt},
                      CasoRango{"veinteDigitos", "99999999999999999999", std::nullopt}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Moneda, SumasYRestasFueraDelRangoSeInformanYNoGiran) {
    // This is 9.0e18 ten-thousandths, just under the limit of about 9.22e18, so one such amount
    // fits and two don't.
    const Moneda credito = Moneda::desdeEntero(900000000000000);
    EXPECT_FALSE(credito.mas(credito).has_value());
    EXPECT_FALSE((-credito).menos(credito).has_value());
    try {
        Moneda total;
        // The first turn gives 900000000000000 and the second throws, so the third never runs. The
        // message must carry the true sum, 1800000000000000.
        for (int i = 0; i < 3; ++i) total += credito;
        ADD_FAILURE() << "la suma giro a " << total.textoExacto().toStdString();
    } catch (const ErrorTrelvada& e) {
        EXPECT_EQ(e.info().numero, errores::kDesborde);
        EXPECT_TRUE(e.info().descripcion.contains(QStringLiteral("1800000000000000")))
            << e.info().descripcion.toStdString();
    }
    const Moneda maximo = Moneda::desdeDiezmilesimos(Moneda::kMaximo);
    EXPECT_EQ(maximo.mas(-maximo), Moneda());
    // Evaluated left to right, the subtraction makes room for the addition; adding first would
    // throw.
    EXPECT_EQ(maximo - Moneda::desdeDiezmilesimos(1) + Moneda::desdeDiezmilesimos(1), maximo);
    EXPECT_THROW(maximo + Moneda::desdeDiezmilesimos(1), ErrorTrelvada);
    EXPECT_THROW(-maximo - Moneda::desdeDiezmilesimos(1), ErrorTrelvada);
    // The ends shown with fewer decimals round past the range, but the text is still right.
    EXPECT_EQ(maximo.texto(2, true, QLocale::c()), QStringLiteral("922,337,203,685,477.58"));
    // The rounded value, 922337203685478 units, is beyond what the type can hold, so the text
    // can't be made by rounding to another amount first.
    EXPECT_EQ((-maximo).texto(0, false, QLocale::c()), QStringLiteral("-922337203685478"));
}

// Half to even is used only when asked for: 2.5 goes to 2 and 3.5 to 4. The default sends halves
// away from zero, so 2.5 goes to 3 and -2.5 to -3.
TEST(Moneda, RedondeoBancarioYAlejado) {
    const auto m = [](const char* t) { return Moneda::desdeTexto(QString::fromLatin1(t), QLocale::c()); };
    EXPECT_EQ(m("2.5").redondeado(0, Moneda::Redondeo::MitadPar), m("2"));
    EXPECT_EQ(m("3.5").redondeado(0, Moneda::Redondeo::MitadPar), m("4"));
    EXPECT_EQ(m("-2.5").redondeado(0, Moneda::Redondeo::MitadPar), m("-2"));
    EXPECT_EQ(m("2.5").redondeado(0), m("3"));
    EXPECT_EQ(m("-2.5").redondeado(0), m("-3"));
    // 1.005 is held exactly as 10050, a true half at two decimals. As a double it lies slightly
    // below the half and would round to 1.00.
    EXPECT_EQ(m("1.005").redondeado(2), m("1.01"));
    EXPECT_EQ(m("1.2345").redondeado(4), m("1.2345"));
}

TEST(Moneda, FormatoConSeparadoresDelLocale) {
    const Moneda m = Moneda::desdeTexto(QStringLiteral("-1234567.891"), QLocale::c());
    EXPECT_EQ(m.texto(2, true, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("-1,234,567.89"));
    EXPECT_EQ(m.texto(2, true, QLocale(QLocale::Spanish, QLocale::Spain)), QStringLiteral("-1.234.567,89"));
    EXPECT_EQ(m.texto(0, false, QLocale::c()), QStringLiteral("-1234568"));
    // Decimals beyond the four stored are filled with zeros.
    EXPECT_EQ(m.texto(6, false, QLocale::c()), QStringLiteral("-1234567.891000"));
    // An amount that rounds to zero loses its minus sign, so no "-0.00" is shown.
    EXPECT_EQ(Moneda::desdeTexto(QStringLiteral("-0.001"), QLocale::c()).textoPlano(2),
              QStringLiteral("0.00"));
}

TEST(Moneda, DesdeDoubleRecuperaCuatroDecimalesExactos) {
    // The double sum is slightly more than 0.3; rounding to four decimals on entry drops the
    // excess.
    EXPECT_EQ(Moneda::desdeDouble(0.1 + 0.2).textoPlano(4), QStringLiteral("0.3000"));
    EXPECT_EQ(Moneda::desdeDouble(1234.5678).diezmilesimos(), 12345678);
    EXPECT_EQ(Moneda::desdeVariant(QVariant()).diezmilesimos(), 0);
    // Text in a variant is read as units, so "12.5" gives 125000, unlike an integer variant, which
    // is already the count.
    EXPECT_EQ(Moneda::desdeVariant(QVariant(QStringLiteral("12.5"))).diezmilesimos(), 125000);
}

TEST(Moneda, SumaYComparacionExactas) {
    Moneda total;
    // Ten additions of 1000 ten-thousandths make exactly 10000; binary fractions would drift from
    // 1.
    for (int i = 0; i < 10; ++i) total += Moneda::desdeTexto(QStringLiteral("0.1"), QLocale::c());
    EXPECT_EQ(total, Moneda::desdeEntero(1));
    // The difference is exactly 600 ten-thousandths against 700, so no tolerance is needed in the
    // comparison.
    EXPECT_LT(Moneda::desdeTexto(QStringLiteral("100.06"), QLocale::c()) - Moneda::desdeEntero(100),
              Moneda::desdeTexto(QStringLiteral("0.07"), QLocale::c()));
}

}  // namespace
}  // namespace trelvada
