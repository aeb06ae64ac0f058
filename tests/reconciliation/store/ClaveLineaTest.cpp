/*
 * Checks the five-part ledger-line key: three things in turn, namely how raw values become parts,
 * how one part can be changed, and when two keys count as equal. Keys are built through one helper
 * from QVariant values, so a test can pass a number, a text or a Null in the same position.
 * Equality and hashing are tested together because a hashed container needs equal keys to hash
 * alike.
 */
#include <gtest/gtest.h>

#include <QVariant>
#include <limits>
#include <optional>
#include <vector>

#include "reconciliation/store/FilasGuardadas.h"

using namespace trelvada::conciliacion;

namespace {

ClaveLinea clave(const QVariant& secuencia, const QVariant& mes, const QVariant& asiento,
                 const QVariant& periodo, const QVariant& tipoReg) {
    return ClaveLinea::desdeValores(secuencia, mes, asiento, periodo, tipoReg);
}

// Each part reads as a whole number or as nothing, on its own: a Null part is nothing, not 0, and
// setting one part leaves the others as they were.
TEST(ClaveLinea, CadaParteEsUnNumeroONada) {
    // Text that spells a whole number counts as one: "12.0" gives 12, while "x" gives nothing,
    // just as the Null month does.
    const ClaveLinea c =
        clave(QVariant(7), QVariant(), QStringLiteral("12.0"), QStringLiteral("x"), QStringLiteral("A"));
    EXPECT_EQ(c.secuencia(), std::optional<qint64>(7));
    EXPECT_EQ(c.mesOperativo(), std::nullopt);
    EXPECT_EQ(c.numeroAsiento(), std::optional<qint64>(12));
    EXPECT_EQ(c.periodo(), std::nullopt);
    EXPECT_EQ(c.tipoReg, QStringLiteral("A"));

    ClaveLinea d = c;
    d.fijar(ClaveLinea::Periodo, -5);
    d.fijar(ClaveLinea::Secuencia, std::nullopt);
    EXPECT_EQ(d.periodo(), std::optional<qint64>(-5));
    EXPECT_EQ(d.secuencia(), std::nullopt);
    EXPECT_EQ(d.numeroAsiento(), std::optional<qint64>(12));
    EXPECT_EQ(d.mesOperativo(), std::nullopt);
    // The smallest qint64 must stay an ordinary value, so no number in the range can double as the
    // mark for an absent part.
    d.fijar(ClaveLinea::Periodo, std::numeric_limits<qint64>::min());
    EXPECT_EQ(d.periodo(), std::optional<qint64>(std::numeric_limits<qint64>::min()));
}

// Keys compare as the server compares them (TIPO_REG without regard to case or trailing blanks),
// and equal keys hash alike.
TEST(ClaveLinea, IgualdadComoLaDelServidor) {
    struct Caso {
        const char* nombre;
        ClaveLinea a, b;
        bool iguales;
    };
    const std::vector<Caso> casos = {
        {"las mismas partes", clave(1, 2, 3, 4, "A"), clave(1, 2, 3, 4, "A"), true},
        {"TIPO_REG en otra caja y con blancos", clave(1, 2, 3, 4, "a  "), clave(1, 2, 3, 4, "A"), true},
        {"un número leído de su texto", clave("1", 2, 3, 4, "A"), clave(1, 2, 3, 4, "A"), true},
        {"Null a ambos lados", clave(QVariant(), 2, 3, 4, "A"), clave(QVariant(), 2, 3, 4, "A"), true},
        {"Null frente a 0", clave(QVariant(), 2, 3, 4, "A"), clave(0, 2, 3, 4, "A"), false},
        {"Null frente a 0 en el período", clave(1, 2, 3, QVariant(), "A"), clave(1, 2, 3, 0, "A"), false},
        {"otro asiento", clave(1, 2, 3, 4, "A"), clave(1, 2, 30, 4, "A"), false},
        {"otro mes", clave(1, 2, 3, 4, "A"), clave(1, 12, 3, 4, "A"), false},
        {"otro TIPO_REG", clave(1, 2, 3, 4, "A"), clave(1, 2, 3, 4, "B"), false},
    };
    for (const Caso& c : casos) {
        // Both orders are compared, since equality has to be symmetric.
        EXPECT_EQ(c.a == c.b, c.iguales) << c.nombre;
        EXPECT_EQ(c.b == c.a, c.iguales) << c.nombre;
        // Unequal keys are not checked here: two different keys may share a hash without harm.
        if (c.iguales) {
            EXPECT_EQ(qHash(c.a), qHash(c.b)) << c.nombre;
        }
    }
}

}  // namespace
