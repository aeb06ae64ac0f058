/*
 * Checks the helpers that turn money, dates, flags and delimited text into the forms the program
 * shows or reads. The money cases run as one parameterised test: each CasoMoneda row puts its
 * decimals setting into a new EntornoPrueba before calling FmtMoneda, so a row's setting does not
 * reach the next. The other table tests loop over local rows inside one test and print the input
 * on a mismatch, since the loop would otherwise hide which row failed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Formatos.h"
#include "support/Entorno.h"

namespace trelvada::core {
namespace {

struct CasoMoneda {
    const char* nombre;
    const char* importe;
    // A positive value is the digit count. 0 takes the locale's digits, -1 reads the session
    // setting (a blank setting falls back to the locale), -2 drops the decimals and -3 returns the
    // text unconverted.
    int decimales;
    bool agrupar;
    // Least width, filled with blanks on the left: 8 puts three before "12.50". 0 adds none, and
    // 30 fills only up to 25 characters.
    int ancho;
    const char* cantidadDecimales;  // the session setting
    const char* esperado;
};

class FormatoMoneda : public ::testing::TestWithParam<CasoMoneda> {};

TEST_P(FormatoMoneda, DaElTextoEsperado) {
    const auto& c = GetParam();
    prueba::EntornoPrueba e;
    e.sesion().CantidadDecimales = QString::fromUtf8(c.cantidadDecimales);
    EXPECT_EQ(FmtMoneda(e.sesion(), QString::fromUtf8(c.importe), c.decimales, c.agrupar, c.ancho,
                        QLocale(QLocale::English, QLocale::UnitedStates)),
              QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FormatoMoneda,
    ::testing::Values(CasoMoneda{"agrupado", "1234.5", 2, true, 0, " ", "1,234.50"},
                      CasoMoneda{"sinAgrupar", "1234.5", 2, false, 0, " ", "1234.50"},
                      CasoMoneda{"mitadAlParNegativo", "-0.125", 2, false, 0, " ", "-0.12"},
                      CasoMoneda{"mitadAlParArriba", "0.375", 2, false, 0, " ", "0.38"},
                      CasoMoneda{"sinDecimalesMitadPar", "2.5", -2, true, 0, " ", "2"},
                      CasoMoneda{"sinDecimalesMitadImpar", "3.5", -2, true, 0, " ", "4"},
                      CasoMoneda{"sinDecimalesAgrupado", "1234567", -2, true, 0, " ", "1,234,567"},
                      CasoMoneda{"sinConvertir", "abc 1.2", -3, true, 30, " ", "abc 1.2"},
                      CasoMoneda{"ceroTomaDigitosDelLocale", "1234.5", 0, true, 0, " ", "1,234.50"},
                      CasoMoneda{"configuradosFaltanteTomaElLocale", "1234.5", -1, false, 0, " ", "1234.50"},
                      CasoMoneda{"configuradosTres", "1.2345", -1, false, 0, "3", "1.234"},
                      CasoMoneda{"configuradosSinDecimales", "1234.5", -1, true, 0, "-2", "1,234"},
                      CasoMoneda{"negativoAgrupado", "-1234567.891", 2, true, 0, " ", "-1,234,567.89"},
                      CasoMoneda{"anchoRellena", "12.5", 2, false, 8, " ", "   12.50"},
                      CasoMoneda{"anchoMayorA25", "12.5", 2, false, 30, " ", "                    12.50"},
                      CasoMoneda{"anchoCeroNoRellena", "12.5", 2, false, 0, " ", "12.50"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(FmtMoneda, SeparadoresDelLocale) {
    prueba::EntornoPrueba e;
    EXPECT_EQ(FmtMoneda(e.sesion(), Moneda::desdeDiezmilesimos(12345000), 2, true, 0,
                        QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("1.234,50"));
}

TEST(FmtMoneda, DecimalesNegativosNoValidosSonError) {
    prueba::EntornoPrueba e;
    EXPECT_THROW(FmtMoneda(e.sesion(), QStringLiteral("1"), -5), ErrorTrelvada);
    // A bad count must also be refused when it arrives through the setting, which -1 makes the
    // call read.
    e.sesion().CantidadDecimales = QStringLiteral("-4");
    EXPECT_THROW(FmtMoneda(e.sesion(), QStringLiteral("1"), -1), ErrorTrelvada);
}

TEST(ValorLogico, ListasDeCadaModo) {
    struct Caso {
        const char* texto;
        bool porDefectoVerdadero;
        bool esperado;
    };
    // With a true default, only the listed "no" words and the empty text give false; with a false
    // default, only the listed "yes" words give true. Blanks are not trimmed, so "no " misses its
    // list and stays true.
    const Caso casos[] = {{"", true, false},    {"", false, false},    {"falso", true, false},
                          {"N", true, false},   {"no ", true, true},   {"cualquiera", true, true},
                          {"si", false, true},  {"S", false, true},    {"-1", false, true},
                          {"Sí", false, false}, {"SI ", false, false}, {"verdadero", false, true}};
    for (const auto& c : casos)
        EXPECT_EQ(ValorLogico(QString::fromUtf8(c.texto), c.porDefectoVerdadero), c.esperado)
            << c.texto << " / " << c.porDefectoVerdadero;
}

TEST(ObtenerCampo, PiezasRecortadas) {
    struct Caso {
        const char* texto;
        int posicion;
        const char* separador;
        const char* esperado;
    };
    // Positions count from 1; position 0 or one past the last piece gives an empty text. The
    // separator matches in either letter case: "x" splits "aXb".
    const Caso casos[] = {{" a ; b ; c ", 2, ";", "b"}, {" a ; b ; c ", 3, ";", "c"},
                          {" a ; b ; c ", 4, ";", ""},  {"a;b;", 3, ";", ""},
                          {"a;b;", 2, ";", "b"},        {"a;;c", 2, ";", ""},
                          {"a;b", 0, ";", ""},          {"", 1, ";", ""},
                          {"aXb", 2, "x", "b"},         {"sola", 1, ";", "sola"}};
    for (const auto& c : casos)
        EXPECT_EQ(ObtenerCampo(QString::fromUtf8(c.texto), c.posicion, QString::fromUtf8(c.separador)),
                  QString::fromUtf8(c.esperado))
            << c.texto << " @" << c.posicion;
}

TEST(SepararTexto, PiezasMasUnElementoVacio) {
    struct Caso {
        const char* texto;
        QStringList esperado;
    };
    // The list closes with one empty element, not two: "a|b" gains one, while "|12|34|" already
    // ends in one and stays at four elements.
    const Caso casos[] = {{"|12|34|", {"", "12", "34", ""}},
                          {"a|b", {"a", "b", ""}},
                          {"", {""}},
                          {"a||b", {"a", "", "b", ""}},
                          {"sola", {"sola", ""}}};
    for (const auto& c : casos)
        EXPECT_EQ(SepararTexto(QString::fromUtf8(c.texto), QStringLiteral("|")), c.esperado) << c.texto;
    EXPECT_EQ(SepararTexto(QStringLiteral("1Y2y3"), QStringLiteral("y")), (QStringList{"1", "2", "3", ""}));
}

TEST(ExisteArchivo, SoloArchivosLegibles) {
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("BASES.TXT"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(ExisteArchivo(archivo));
    // A path wrapped in double quotes is found as well as the bare one.
    EXPECT_TRUE(ExisteArchivo(QLatin1Char('"') + archivo + QLatin1Char('"')));
    EXPECT_FALSE(ExisteArchivo(dir.filePath(QStringLiteral("no.txt"))));
    EXPECT_FALSE(ExisteArchivo(dir.path()));
    EXPECT_FALSE(ExisteArchivo(QString()));
}

TEST(Formatos, PatronesDeFechaYHora) {
    // Here "mm" stands for both month and minutes. In a Qt format "mm" means minutes only, so the
    // rendered texts are checked apart from this pattern.
    EXPECT_EQ(FormatoFechaHora(), QStringLiteral("dd/mm/yy hh:mm"));
    EXPECT_EQ(TextoFechaHora(QDateTime(QDate(2024, 3, 5), QTime(9, 7))), QStringLiteral("05/03/24 09:07"));
    EXPECT_EQ(TextoFecha(QDate(2024, 12, 31)), QStringLiteral("31/12/24"));
    EXPECT_EQ(TextoHora(QTime(23, 59)), QStringLiteral("23:59"));
}

TEST(NumeroInicial, LeeElNumeroDelPrincipio) {
    EXPECT_EQ(NumeroInicial(QStringLiteral("2024abc")), 2024);
    EXPECT_EQ(NumeroInicial(QStringLiteral(" 12.5 x")), 12.5);
    EXPECT_EQ(NumeroInicial(QStringLiteral("abc")), 0);
    EXPECT_EQ(NumeroInicial(QStringLiteral(" ")), 0);
}

}  // namespace
}  // namespace trelvada::core
