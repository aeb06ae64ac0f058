/*
 * Checks the date functions: length of a month, accounting period of a date, the operative date
 * range, the server's time and the reading of typed dates. Periods and limits come from tables
 * filled by the tests, so those functions need an EntornoPrueba, while DiasDelMes and LeerFecha
 * work on their text alone. Invalid input is handled in different ways, and the tests pin each one
 * down: an exception, an empty result, or a warning shown through the dialogs.
 */
#include <gtest/gtest.h>

#include "core/Fechas.h"
#include "core/Mensajes.h"
#include "platform/Mensajes.h"
#include "support/Entorno.h"

namespace trelvada::core {
namespace {

TEST(DiasDelMes, BisiestosYFinDeAnio) {
    struct Caso {
        const char* mes;
        const char* anio;
        int dias;
    };
    // 1900 divides by 100 but not by 400, so its February has 28 days, against 29 in 2024.
    // December is the month with no later one in its year.
    const Caso casos[] = {
        {"2", "2024", 29}, {"2", "1900", 28}, {"2", "2023", 28}, {"12", "2024", 31}, {"4", "2024", 30}};
    for (const auto& c : casos)
        EXPECT_EQ(DiasDelMes(QString::fromUtf8(c.mes), QString::fromUtf8(c.anio)), c.dias)
            << c.mes << "/" << c.anio;
    // A month or year that is not a number raises an error and does not pass for a length of zero.
    EXPECT_THROW(DiasDelMes(QStringLiteral("x"), QStringLiteral("2024")), ErrorTrelvada);
    EXPECT_THROW(DiasDelMes(QStringLiteral("2"), QString()), ErrorTrelvada);
}

TEST(PeriodoDeFecha, BuscaElEjercicioQueContieneLaFecha) {
    prueba::EntornoPrueba e;
    e.ejecutar(
        QStringLiteral("INSERT INTO MV_EJERCICIOS (Periodo, [FECHA DESDE], [FECHA HASTA]) VALUES "
                       "(7, '2023-01-01', '2023-12-31'), (8, '2024-01-01', '2024-12-31')"));
    struct Caso {
        QDate fecha;
        int periodo;
    };
    // Both ends of a period belong to it. A date outside the stored periods gives 1, a number that
    // no row here has, so the result alone does not prove that a period was found.
    const Caso casos[] = {{QDate(2024, 1, 1), 8},
                          {QDate(2024, 12, 31), 8},
                          {QDate(2023, 6, 15), 7},
                          {QDate(2025, 1, 1), 1},
                          {QDate(2022, 12, 31), 1}};
    for (const auto& c : casos)
        EXPECT_EQ(PeriodoDeFecha(e.sesion(), c.fecha), c.periodo) << c.fecha.toString().toStdString();
    // The overload that takes text reads the day first. 31 February raises an error and does not
    // fall back to period 1.
    EXPECT_EQ(PeriodoDeFecha(e.sesion(), QStringLiteral("31/12/2023")), 7);
    EXPECT_THROW(PeriodoDeFecha(e.sesion(), QStringLiteral("31/02/2023")), ErrorTrelvada);
}

class FechaOperativa : public ::testing::Test {
  protected:
    // Stores the two limits as text, the way they are kept in the configuration; a null pointer
    // leaves that key out of the table.
    void configurar(const char* desde, const char* hasta) {
        if (desde)
            e.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', "
                                      "'FECHAOPERDESDE', ?)"),
                       {QString::fromUtf8(desde)});
        if (hasta)
            e.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', "
                                      "'FECHAOPERHASTA', ?)"),
                       {QString::fromUtf8(hasta)});
    }
    prueba::EntornoPrueba e;
};

TEST_F(FechaOperativa, AceptaLosLimitesIncluidos) {
    configurar("01/03/2024", "31/03/2024");
    // The dates tested are the day before the lower limit, the two limits themselves and the day
    // after the upper one.
    EXPECT_FALSE(ValidaFechaOperativa(e.sesion(), QDate(2024, 2, 29)));
    EXPECT_TRUE(ValidaFechaOperativa(e.sesion(), QDate(2024, 3, 1)));
    EXPECT_TRUE(ValidaFechaOperativa(e.sesion(), QDate(2024, 3, 31)));
    EXPECT_FALSE(ValidaFechaOperativa(e.sesion(), QDate(2024, 4, 1)));
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
}

TEST_F(FechaOperativa, SinConfiguracionMuestraAmbosAvisosYRechaza) {
    // With neither key present both warnings are shown, lower limit first: the missing first limit
    // does not stop the check of the second.
    EXPECT_FALSE(ValidaFechaOperativa(e.sesion(), QDate(2024, 3, 15)));
    ASSERT_EQ(e.dialogos.mensajes().size(), 2);
    EXPECT_EQ(e.dialogos.mensajes()[0].texto,
              mensajes::verifiqueFechaOperativa(QLatin1String("FECHA DESDE")));
    EXPECT_EQ(e.dialogos.mensajes()[1].texto,
              mensajes::verifiqueFechaOperativa(QLatin1String("FECHA HASTA")));
    EXPECT_EQ(e.dialogos.mensajes()[0].titulo, trelvada::mensajes::kTituloAvisoOperadorMayusculas);
    EXPECT_EQ(e.dialogos.mensajes()[0].estilo, estilo::kCritico);
}

TEST_F(FechaOperativa, DesdeMalFormadoNoPoneLimiteInferior) {
    configurar("no es fecha", "31/12/2024");
    // A lower limit that cannot be read produces one warning and then holds nothing back, so even
    // a date in 1950 is accepted as long as it is not past the upper limit.
    EXPECT_TRUE(ValidaFechaOperativa(e.sesion(), QDate(1950, 1, 1)));
    EXPECT_EQ(e.dialogos.mensajes().size(), 1);
}

TEST(FechaServidor, LeeLaHoraDelServidorAlSegundo) {
    prueba::EntornoPrueba e;
    // The server's time comes without milliseconds, so a call made at 10:00:00.700 can return
    // 10:00:00.000; the second subtracted here absorbs that.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime f = FechaServidor(e.sesion());
    EXPECT_GE(f, antes);
    EXPECT_LE(f, QDateTime::currentDateTime().addSecs(1));
    EXPECT_EQ(f.time().msec(), 0);
}

TEST(FechaServidor, SinServidorUsaElRelojDelEquipo) {
    prueba::EntornoPrueba e;
    e.sesion().UTILIZARFECHADIA = true;
    // With the connection closed the time has to come from the computer's clock, which the
    // environment holds at a fixed instant, so the check can be exact.
    e.datos().Desconectar();
    EXPECT_EQ(FechaServidor(e.sesion()), QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
}

TEST(LeerFecha, FormasAceptadas) {
    EXPECT_EQ(LeerFecha(QStringLiteral("5/3/2024"))->date(), QDate(2024, 3, 5));
    EXPECT_EQ(LeerFecha(QStringLiteral(" 31/12/2023 "))->date(), QDate(2023, 12, 31));
    EXPECT_EQ(LeerFecha(QStringLiteral("2024-03-05"))->date(), QDate(2024, 3, 5));
    // Two-digit years are split between centuries: 24 is read as 2024 and 95 as 1995.
    EXPECT_EQ(LeerFecha(QStringLiteral("05/03/24"))->date(), QDate(2024, 3, 5));
    EXPECT_EQ(LeerFecha(QStringLiteral("05/03/95"))->date(), QDate(1995, 3, 5));
    // An impossible date and a blank text give an empty result, not an exception, so callers must
    // test it before using the date.
    EXPECT_FALSE(LeerFecha(QStringLiteral("30/02/2024")));
    EXPECT_FALSE(LeerFecha(QStringLiteral(" ")));
}

}  // namespace
}  // namespace trelvada::core
