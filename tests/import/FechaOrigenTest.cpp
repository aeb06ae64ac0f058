/*
 * Checks how date text from bank-statement sources is read, at two levels. A table of cases drives
 * LeerFechaOrigen directly, comparing both whether the form was recognised and which date came
 * out. A second test passes whole records to LeerRegistroOrigen, where text the first reader does
 * not recognise can still give a date, and an impossible date yields a problem text instead. The
 * two levels belong together: a form moved from one group to the other in the table changes which
 * path the record test exercises.
 */
#include <gtest/gtest.h>

#include "import/FechaOrigen.h"
#include "import/ImportacionExtracto.h"

namespace trelvada::importacion {
namespace {

// Two expectations give three outcomes: recognised with a date, recognised but impossible
// (31/02/2026 gives true and an invalid date), and not recognised (false and an invalid date).
struct CasoFecha {
    // Becomes the suffix of the generated test name, so GoogleTest needs it unique within the
    // table and made of ASCII letters and digits, without blanks or hyphens.
    const char* nombre;
    const char* texto;
    bool reconocida;
    QDate fecha;  // invalid: refused
};

class LectorFecha : public ::testing::TestWithParam<CasoFecha> {};

TEST_P(LectorFecha, LeeLasFormasDeLosOrigenesYRehusaLasFechasImposibles) {
    const auto& c = GetParam();
    const LecturaFecha l = LeerFechaOrigen(QString::fromUtf8(c.texto));
    EXPECT_EQ(l.reconocida, c.reconocida);
    // An absent date is turned into an invalid QDate so that it compares equal to the table's
    // QDate().
    EXPECT_EQ(l.fecha.value_or(QDate()), c.fecha);
}

// The two short-year cases pin the century boundary: 29 reads as 2029, while 30 reads as 1930.
INSTANTIATE_TEST_SUITE_P(
    Casos, LectorFecha,
    ::testing::Values(CasoFecha{"diaMesAnio", "15/03/2024", true, QDate(2024, 3, 15)},
                      CasoFecha{"unDigito", "1/3/2024", true, QDate(2024, 3, 1)},
                      CasoFecha{"blancosAlrededor", "  01/12/2024 ", true, QDate(2024, 12, 1)},
                      CasoFecha{"anioCortoEsteSiglo", "01/03/29", true, QDate(2029, 3, 1)},
                      CasoFecha{"anioCortoSigloPasado", "01/03/30", true, QDate(1930, 3, 1)},
                      CasoFecha{"conHora", "15/03/2024 9:05", true, QDate(2024, 3, 15)},
                      CasoFecha{"conSegundos", "15/03/2024 23:59:59", true, QDate(2024, 3, 15)},
                      CasoFecha{"iso", "2024-03-15", true, QDate(2024, 3, 15)},
                      CasoFecha{"isoConHora", "2024-03-15 10:30:00", true, QDate(2024, 3, 15)},
                      CasoFecha{"isoConTYFraccion", "2024-03-15T10:30:00.123", true, QDate(2024, 3, 15)},
                      CasoFecha{"bisiesto", "29/02/2024", true, QDate(2024, 2, 29)},
                      // The form is right but the date is not: refused, never moved to a neighbouring day.
                      CasoFecha{"febreroTreintaYUno", "31/02/2026", true, QDate()},
                      CasoFecha{"noBisiesto", "29/02/2023", true, QDate()},
                      CasoFecha{"mesTrece", "01/13/2024", true, QDate()},
                      CasoFecha{"diaCero", "0/3/2024", true, QDate()},
                      CasoFecha{"isoDiaImposible", "2024-04-31", true, QDate()},
                      CasoFecha{"horaImposible", "15/03/2024 25:00", true, QDate()},
                      CasoFecha{"minutoImposible", "2024-03-15 10:60:00", true, QDate()},
                      // Other forms are left to the general readers.
                      CasoFecha{"anioDeTres", "01/03/024", false, QDate()},
                      CasoFecha{"ochoDigitos", "20240315", false, QDate()},
                      CasoFecha{"isoSinCeros", "2024-3-1", false, QDate()},
                      CasoFecha{"conZona", "2024-03-15T10:30:00Z", false, QDate()},
                      CasoFecha{"barrasAlReves", "2024/03/15", false, QDate()},
                      CasoFecha{"texto", "ayer", false, QDate()}, CasoFecha{"vacia", "", false, QDate()}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A source record's dates: the usual forms through the reader, the others through the general
// readers as before, an impossible date refused naming the field and its value.
TEST(FechaDeRegistro, LasFormasRarasSiguenLeyendoseYLasImposiblesSeRehusan) {
    // Gives an invalid QDate when the record produced no movement, so a refusal shows up as a
    // failed comparison rather than a dereference of an empty result.
    const auto fecha = [](const QVariant& v) {
        const auto l = LeerRegistroOrigen({"Fecha"}, {v});
        return l.movimiento ? l.movimiento->fecha : QDate();
    };
    EXPECT_EQ(fecha(QStringLiteral("15/03/2024")), QDate(2024, 3, 15));
    EXPECT_EQ(fecha(QStringLiteral("2024-03-15 10:30:00")), QDate(2024, 3, 15));
    // The table expects LeerFechaOrigen to leave this form and the zoned one below unrecognised,
    // yet the record must still get its date.
    EXPECT_EQ(fecha(QStringLiteral("20240315")), QDate(2024, 3, 15));
    EXPECT_EQ(fecha(QStringLiteral("2024-03-15T10:30:00Z")), QDate(2024, 3, 15));
    // A QVariant that already holds a QDate must come through unchanged, without being text first.
    EXPECT_EQ(fecha(QDate(2024, 3, 15)), QDate(2024, 3, 15));
    EXPECT_EQ(LeerRegistroOrigen({"Fecha"}, {QStringLiteral("31/02/2024")}).problema,
              QStringLiteral("fecha \"31/02/2024\""));
    // The first date is valid, so the problem must name the second column; 2024 is a leap year,
    // but February still ends on the 29th.
    EXPECT_EQ(LeerRegistroOrigen({"Fecha", "Vencimiento"},
                                 {QStringLiteral("01/02/2024"), QStringLiteral("30/02/2024")})
                  .problema,
              QStringLiteral("vencimiento \"30/02/2024\""));
}

}  // namespace
}  // namespace trelvada::importacion
