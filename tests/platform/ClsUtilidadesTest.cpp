/*
 * Checks helpers for text, dates, paths and error messages by comparing exact results for literal
 * inputs. Most are called as static functions; only the error dialog needs an object, built over a
 * scripted dialog that is given its replies beforehand and asked afterwards which messages it was
 * shown. The last case fixes the wording users get when the database engine fails, as opposed to
 * an ordinary program error.
 */
#include <gtest/gtest.h>

#include "platform/ClsUtilidades.h"
#include "platform/DialogosGuionados.h"

namespace trelvada {
namespace {

TEST(ClsUtilidades, AnchosYRecortes) {
    // The blanks around the code are removed before padding on the left: " 1 " becomes "1" and
    // then three blanks and "1".
    EXPECT_EQ(ClsUtilidades::CodigoAncho(QStringLiteral(" 1 "), 4), QStringLiteral("   1"));
    EXPECT_EQ(ClsUtilidades::CodigoAncho(QStringLiteral("12"), 15),
              QString(13, QLatin1Char(' ')) + QStringLiteral("12"));
    // A code longer than the width is returned whole; it is AjustarLargo that cuts.
    EXPECT_EQ(ClsUtilidades::CodigoAncho(QStringLiteral("12345"), 4), QStringLiteral("12345"));
    EXPECT_EQ(ClsUtilidades::AlinearDerecha(QStringLiteral("1.50"), 6), QStringLiteral("  1.50"));
    EXPECT_EQ(ClsUtilidades::AjustarLargo(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    // Only trailing blanks go; the leading one stays.
    EXPECT_EQ(ClsUtilidades::RecortarTexto(QStringLiteral(" a  ")), QStringLiteral(" a"));
    // The second argument is a set of single characters to drop, not a sequence to search for.
    EXPECT_EQ(ClsUtilidades::QuitarCaracteres(QStringLiteral("a,b'c"), QStringLiteral(",'")),
              QStringLiteral("abc"));
    EXPECT_EQ(ClsUtilidades::ContarPalabras(QStringLiteral("  uno dos\ttres ")), 3);
    EXPECT_EQ(ClsUtilidades::CarpetaConBarra(QStringLiteral("/tmp")), QStringLiteral("/tmp/"));
    EXPECT_EQ(ClsUtilidades::CarpetaConBarra(QStringLiteral("/tmp/")), QStringLiteral("/tmp/"));
}

TEST(ClsUtilidades, ValorNuloImprimeEnterosSinDecimales) {
    EXPECT_EQ(ClsUtilidades::ValorNulo(QVariant()), QString());
    // A real without a fraction prints as an integer, so 12.0 gives "12", while a null value gives
    // an empty text.
    EXPECT_EQ(ClsUtilidades::ValorNulo(QVariant(12.0)), QStringLiteral("12"));
    EXPECT_EQ(ClsUtilidades::ValorNulo(QVariant(12.5)), QStringLiteral("12.5"));
    EXPECT_EQ(ClsUtilidades::ValorNulo(QVariant(qint64(7))), QStringLiteral("7"));
}

TEST(ClsUtilidades, FechaSqlSoloConFechasValidas) {
    // Dates are read as day/month/year. One-digit days and months are accepted, and the year 24
    // means 2024.
    EXPECT_EQ(ClsUtilidades::FechaSQL(QStringLiteral("29/02/2024")).value(), QDate(2024, 2, 29));
    EXPECT_EQ(ClsUtilidades::FechaSQL(QStringLiteral("1/3/24")).value(), QDate(2024, 3, 1));
    // 2023 is not a leap year, so the date is refused rather than moved to 1 March. Year-first
    // text is refused as well.
    EXPECT_FALSE(ClsUtilidades::FechaSQL(QStringLiteral("29/02/2023")).has_value());
    EXPECT_FALSE(ClsUtilidades::FechaSQL(QStringLiteral("2024-02-01")).has_value());
    EXPECT_FALSE(ClsUtilidades::FechaSQL(QString()).has_value());
    EXPECT_EQ(ClsUtilidades::UltimoDia(2, 2024), 29);
    EXPECT_EQ(ClsUtilidades::UltimoDia(2, 2023), 28);
}

TEST(ClsUtilidades, CodificarYDecodificarSeDeshacen) {
    for (const QString& clave : {QStringLiteral("secreto"), QStringLiteral(""), QStringLiteral("a,b\"c\r\nñ"),
                                 QStringLiteral("0123456789abcdefghij")}) {
        const QString guardada = ClsUtilidades::Codificar(clave);
        // The encoded text must be free of commas, double quotes and line breaks, even when the
        // input has them, so that it fits in one field of a comma-separated line.
        EXPECT_FALSE(guardada.contains(QLatin1Char(',')) || guardada.contains(QLatin1Char('"')) ||
                     guardada.contains(QLatin1Char('\n')) || guardada.contains(QLatin1Char('\r')));
        EXPECT_EQ(ClsUtilidades::Decodificar(guardada), clave);
    }
    // Returning the argument unchanged would survive a round trip; this check rules that out.
    EXPECT_NE(ClsUtilidades::Codificar(QStringLiteral("aaaa")), QStringLiteral("aaaa"));
}

TEST(ClsUtilidades, PartesDeUnaRuta) {
    // The folder comes without its final slash, and the extension without its dot but with its
    // case kept.
    const auto r = ClsUtilidades::PartesRuta(QStringLiteral("/datos/extracto.DAT"));
    EXPECT_EQ(r.carpeta, QStringLiteral("/datos"));
    EXPECT_EQ(r.nombre, QStringLiteral("extracto"));
    EXPECT_EQ(r.extension, QStringLiteral("DAT"));
    EXPECT_TRUE(ClsUtilidades::PartesRuta(QString()).extension.isEmpty());
}

TEST(ClsUtilidades, DialogoErrorDevuelveLaRespuestaConElTituloDelProgramaYUnIcono) {
    DialogosGuionados d;
    ClsUtilidades u(d);
    // Replies are queued before the calls: the first dialog takes kIgnorar and the second
    // kAceptar.
    d.responder(respuesta::kIgnorar);
    d.responder(respuesta::kAceptar);
    EXPECT_EQ(u.DialogoError({11, QStringLiteral(" División por cero "), QString()},
                             QStringLiteral("ACTUALIZAR DATOS")),
              respuesta::kIgnorar);
    // An empty action leaves the title as the program's name alone, without the dash. The explicit
    // style replaces the default abort, retry and ignore buttons, but the critical icon is still
    // added.
    u.DialogoError({11, QStringLiteral("x"), QString()}, QString(), estilo::kSoloAceptar);
    const auto m = d.mensajes();
    EXPECT_EQ(m[0].titulo, QStringLiteral("Trelvada - ACTUALIZAR DATOS"));
    EXPECT_EQ(m[0].estilo, estilo::kAnularReintentarIgnorar | estilo::kCritico);
    EXPECT_EQ(m[1].titulo, QStringLiteral("Trelvada"));
    EXPECT_EQ(m[1].estilo, estilo::kSoloAceptar | estilo::kCritico);
}

// What happened comes first, in Spanish; the engine's own text and the number follow (a failure of
// the whole database under the program's number for it, never the engine's code).
TEST(ClsUtilidades, TextoDeErrorDiceQuePasoAntesQueElTextoDelMotor) {
    const struct {
        qint64 numero;
        const char* descripcion;
        const char* esperado;
    } casos[] = {
        {13, "database or disk is full",
         "No se pudo completar la operación: el disco de la base de datos está lleno.\ndatabase or disk is "
         "full\n(Error 3043)"},
        {0, "database or disk is full",
         "No se pudo completar la operación: el disco de la base de datos está lleno.\ndatabase or disk is "
         "full\n(Error 3043)"},
        {8, "attempt to write a readonly database",
         "No se pudo completar la operación: la base de datos es de solo lectura.\nattempt to write a "
         "readonly "
         "database\n(Error 3043)"},
        {5, "database is locked",
         "No se pudo completar la operación: la base de datos está ocupada por otro puesto.\ndatabase is "
         "locked\n(Error 3043)"},
        {11, " División por cero ", "División por cero\n(Error 11)"},
        {5, "Argumento no válido", "Argumento no válido\n(Error 5)"},
        {11, "", "Error 11"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ClsUtilidades::TextoDeError({c.numero, QString::fromUtf8(c.descripcion), QString()}),
                  QString::fromUtf8(c.esperado))
            << c.descripcion;
}

}  // namespace
}  // namespace trelvada
