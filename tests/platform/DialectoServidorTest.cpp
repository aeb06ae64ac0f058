/*
 * Pins the SQL text that each of two database engines gets for the same request, then runs the
 * embedded forms against a real table. The parameterised test builds both dialects from the engine
 * value alone, so it needs no connection and compares text only. The last test takes its dialect
 * from an open connection and counts the rows the statements touch.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/DialectoServidor.h"
#include "support/Entorno.h"

namespace trelvada::sql {
namespace {

using Motor = ClsAccesoDatos::Dialecto;

struct CasoDialecto {
    const char* nombre;
    // The dialect's methods take different arguments, so each case wraps its call in a lambda that
    // fixes them.
    std::function<QString(const DialectoServidor&)> texto;
    const char* servidor;
    const char* embebido;
};

class TextosDelDialecto : public ::testing::TestWithParam<CasoDialecto> {};

TEST_P(TextosDelDialecto, CadaMotorRecibeSuTexto) {
    const auto& c = GetParam();
    EXPECT_EQ(c.texto(DialectoServidor(Motor::SqlServer)).toStdString(), std::string(c.servidor));
    EXPECT_EQ(c.texto(DialectoServidor(Motor::Sqlite)).toStdString(), std::string(c.embebido));
}

// Each nombre becomes part of a GoogleTest test name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Casos, TextosDelDialecto,
    ::testing::Values(
        CasoDialecto{"bloqueoHastaCommit", [](const DialectoServidor& d) { return d.bloqueoHastaCommit(); },
                     " WITH (UPDLOCK, HOLDLOCK)", ""},
        CasoDialecto{"borrarPrimeraFila",
                     [](const DialectoServidor& d) {
                         return d.borrarPrimeraFila(QStringLiteral("T"), QStringLiteral("K = ?"));
                     },
                     "DELETE TOP (1) FROM T WHERE K = ?",
                     "DELETE FROM T WHERE rowid = (SELECT rowid FROM T WHERE K = ? LIMIT 1)"},
        CasoDialecto{"actualizarPrimeraFila",
                     [](const DialectoServidor& d) {
                         // In both engines' texts the new value's placeholder comes before the
                         // key's, so callers bind value then key whichever engine runs.
                         return d.actualizarPrimeraFila(QStringLiteral("T"), QStringLiteral("V = ?"),
                                                        QStringLiteral("K = ?"));
                     },
                     "UPDATE TOP (1) T SET V = ? WHERE K = ?",
                     "UPDATE T SET V = ? WHERE rowid = (SELECT rowid FROM T WHERE K = ? LIMIT 1)"},
        CasoDialecto{"identidadFila", [](const DialectoServidor& d) { return d.identidadFila(); }, "",
                     "rowid"},
        CasoDialecto{"textoFecha", [](const DialectoServidor& d) { return d.textoFecha(QDate(2026, 3, 9)); },
                     "20260309", "2026-03-09"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The embedded forms run: of two rows with one key, only one is touched.
TEST(DialectoServidor, LaPrimeraFilaEsLaUnicaTocadaEnElMotorEmbebido) {
    prueba::EntornoPrueba e;
    e.ejecutar(QStringLiteral("CREATE TABLE T (K TEXT, V INTEGER)"));
    // The two 'a' rows are identical, so K = ? matches both and only rowid tells them apart.
    e.ejecutar(QStringLiteral("INSERT INTO T VALUES ('a', 1), ('a', 1), ('b', 1)"));
    const DialectoServidor d(e.datos());
    ASSERT_FALSE(d.esServidor());
    ASSERT_TRUE(e.datos().EjecutarSQL(
        d.actualizarPrimeraFila(QStringLiteral("T"), QStringLiteral("V = ?"), QStringLiteral("K = ?")),
        {2, QStringLiteral("a")}));
    EXPECT_EQ(e.contar(QStringLiteral("T"), QStringLiteral("V = 2")), 1);
    ASSERT_TRUE(e.datos().EjecutarSQL(d.borrarPrimeraFila(QStringLiteral("T"), QStringLiteral("K = ?")),
                                      {QStringLiteral("a")}));
    EXPECT_EQ(e.contar(QStringLiteral("T"), QStringLiteral("K = 'a'")), 1);
    // Three rows less one deletion: one 'a' and the 'b' remain.
    EXPECT_EQ(e.contar(QStringLiteral("T")), 2);
}

}  // namespace
}  // namespace trelvada::sql
