/*
 * Checks how SQL statements are put together from a list of fields. AgregaCampo collects names and
 * values in the session's CamposSQL, and the Arma functions turn that list into a text with ?
 * markers plus the values to bind, in the same order. Building normally empties the list, so a
 * second statement needs its fields added again. The last tests run a built statement against the
 * test database and check the rewriting for Oracle.
 */
#include <gtest/gtest.h>

#include "core/Sentencias.h"
#include "support/Entorno.h"

namespace trelvada::core {
namespace {

class Sentencias : public ::testing::Test {
  protected:
    Sesion& s() { return e.sesion(); }
    prueba::EntornoPrueba e;
};

TEST_F(Sentencias, InsertConValoresLigados) {
    // The closing true starts a new list; the calls after it leave it out and add to the same one.
    // The apostrophe needs no doubling because the value is bound, not written into the text.
    AgregaCampo(s(), QStringLiteral("Nombre"), QStringLiteral("O'Brien"), tipo::kTexto, true);
    AgregaCampo(s(), QStringLiteral("[NUMERO ASIENTO]"), QStringLiteral("12"), tipo::kNumero);
    AgregaCampo(s(), QStringLiteral("FECHA"), QDate(2024, 3, 1));
    SentenciaSql st;
    ArmaSentencia(st, s().CamposSQL, QStringLiteral("T"));
    EXPECT_EQ(st.sql, QStringLiteral("INSERT INTO T (Nombre,[NUMERO ASIENTO],FECHA) VALUES (?,?,?)"));
    EXPECT_EQ(st.valores, (QVariantList{QStringLiteral("O'Brien"), qint64(12), QDate(2024, 3, 1)}));
    EXPECT_TRUE(s().CamposSQL.isEmpty());
}

TEST_F(Sentencias, ValoresSegunMarcador) {
    struct Caso {
        const char* valor;
        QChar marcador;
        QVariant esperado;
    };
    const QVariant nulo;
    // The word NULL in any of these letter cases becomes a null, but only when it is the whole
    // text: " NULL" stays text. A number becomes a qint64 or, with decimals, a double; "abc"
    // marked as a number becomes null.
    const Caso casos[] = {{"NULL", tipo::kTexto, nulo},
                          {"null", tipo::kNumero, nulo},
                          {"Null", tipo::kTexto, nulo},
                          {" NULL", tipo::kTexto, QStringLiteral(" NULL")},
                          {"''", tipo::kTexto, QStringLiteral("''")},
                          {"12.5", tipo::kNumero, 12.5},
                          {"-7", tipo::kNumero, qint64(-7)},
                          {"abc", tipo::kNumero, nulo},
                          {" 7 ", tipo::kTexto, QStringLiteral(" 7 ")}};
    for (const auto& c : casos) {
        AgregaCampo(s(), QStringLiteral("a"), QString::fromUtf8(c.valor), c.marcador, true);
        ASSERT_EQ(s().CamposSQL.size(), 1);
        const QVariant v = s().CamposSQL[0].valor;
        // A null is checked by isNull alone, which leaves its type open.
        if (c.esperado.isNull())
            EXPECT_TRUE(v.isNull()) << c.valor;
        else
            EXPECT_EQ(v, c.esperado) << c.valor;
    }
}

TEST_F(Sentencias, UpdateConCondicion) {
    AgregaCampo(s(), QStringLiteral("a"), QStringLiteral("1"), tipo::kNumero, true);
    AgregaCampo(s(), QStringLiteral("b"), QStringLiteral("x"));
    SentenciaSql st;
    // The condition's values go after those of SET, as their markers do in the text. A condition
    // without its own "where" gets one, and one that brings it is appended as written.
    ArmaSentencia(st, s().CamposSQL, QStringLiteral("T"), true, {QStringLiteral("id = ?"), {7}});
    EXPECT_EQ(st.sql, QStringLiteral("UPDATE T SET a = ?,b = ?  WHERE id = ?"));
    EXPECT_EQ(st.valores, (QVariantList{qint64(1), QStringLiteral("x"), 7}));

    AgregaCampo(s(), QStringLiteral("a"), QStringLiteral("1"), tipo::kNumero, true);
    ArmaSentencia(st, s().CamposSQL, QStringLiteral("T"), true, {QStringLiteral("where id = ?"), {7}});
    EXPECT_EQ(st.sql, QStringLiteral("UPDATE T SET a = ? where id = ?"));
}

TEST_F(Sentencias, ScriptAgregaLaSentenciaYUnElementoVacio) {
    QList<SentenciaSql> script{SentenciaSql{}};
    AgregaCampo(s(), QStringLiteral("a"), QStringLiteral("1"), tipo::kNumero, true);
    ArmaSentenciaScript(s().CamposSQL, script, QStringLiteral("T"));
    // Each call appends the statement and then an empty element, so the list goes from 1 to 3 and
    // then to 5. The earlier empty element is not reused, which puts the second statement at index
    // 3.
    ASSERT_EQ(script.size(), 3);
    EXPECT_TRUE(script[0].sql.isEmpty());
    EXPECT_EQ(script[1].sql, QStringLiteral("INSERT INTO T (a) VALUES (?)"));
    EXPECT_TRUE(script[2].sql.isEmpty());

    AgregaCampo(s(), QStringLiteral("a"), QStringLiteral("2"), tipo::kNumero, true);
    // The last true keeps the fields, so the same list can serve another statement.
    ArmaSentenciaScript(s().CamposSQL, script, QStringLiteral("T"), true, {QStringLiteral("b = ?"), {3}},
                        true);
    ASSERT_EQ(script.size(), 5);
    EXPECT_EQ(script[3].sql, QStringLiteral("UPDATE T SET a = ?  WHERE b = ?"));
    EXPECT_EQ(s().CamposSQL.size(), 1);  // kept
}

TEST_F(Sentencias, ArmaInsertCompletaLaCabeceraYVaciaLaLista) {
    AgregaCampo(s(), QStringLiteral("TC"), QStringLiteral("FC"), tipo::kTexto, true);
    AgregaCampo(s(), QStringLiteral("Cuenta"), QStringLiteral("1.1"));
    // The caller supplies the head of the statement, closing blank included; the column list and
    // the markers are added right after it.
    SentenciaSql st{QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES "), {}};
    ArmaInsert(st, s().CamposSQL, true);
    EXPECT_EQ(st.sql, QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES (TC,Cuenta) VALUES (?,?)"));
    EXPECT_TRUE(s().CamposSQL.isEmpty());
}

TEST_F(Sentencias, NombresQueNoSonIdentificadoresSeRechazan) {
    // Table and column names can't be bound and go into the text itself, so anything that is not
    // an identifier must be refused. An empty field list is refused too.
    EXPECT_THROW(AgregaCampo(s(), QStringLiteral("a) VALUES (1); DROP TABLE T; --"), QStringLiteral("x"),
                             tipo::kTexto, true),
                 ErrorTrelvada);
    AgregaCampo(s(), QStringLiteral("a"), QStringLiteral("x"), tipo::kTexto, true);
    SentenciaSql st;
    EXPECT_THROW(ArmaSentencia(st, s().CamposSQL, QStringLiteral("T; DROP TABLE X")), ErrorTrelvada);
    QList<CampoSQL> vacia;
    EXPECT_THROW(ArmaSentencia(st, vacia, QStringLiteral("T")), ErrorTrelvada);
}

TEST_F(Sentencias, LoArmadoSeEjecutaYGuardaElApostrofo) {
    AgregaCampo(s(), QStringLiteral("Nombre"), QStringLiteral("O'Brien"), tipo::kTexto, true);
    AgregaCampo(s(), QStringLiteral("UNegocio"), QStringLiteral("NULL"));
    SentenciaSql st;
    ArmaSentencia(st, s().CamposSQL, QStringLiteral("TA_USUARIOS"));
    ASSERT_TRUE(e.datos().EjecutarSQL(st.sql, st.valores));
    EXPECT_EQ(e.contar(QStringLiteral("TA_USUARIOS"), QStringLiteral("Nombre = ? AND UNegocio IS NULL"),
                       {QStringLiteral("O'Brien")}),
              1);
}

TEST(AdaptarSQL, SoloCambiaEnOracle) {
    struct Caso {
        const char* plataforma;
        const char* entrada;
        const char* salida;
    };
    // For Oracle, TOP 1 leaves the select list and comes back as a ROWNUM condition at the end.
    // Other platforms get their text unchanged.
    const Caso casos[] = {
        {"SQLite", "Select TOP 1 * from T", "Select TOP 1 * from T"},
        {"OraOLEDB.Oracle", "len", "LENGTH"},
        {"OraOLEDB.Oracle", "LEN(x)", "LEN(x)"},
        {"OraOLEDB.Oracle", "Select TOP 1 * from Control_Acceso  with(nolock) ",
         "Select  *  from Control_Acceso  with(nolock)  WHERE ROWNUM <=  1 "},
        {"OraOLEDB.Oracle", "select laptop, TOP 2 * from T", "select lap *  from T WHERE ROWNUM <= , TOP 2 "},
        {"OraOLEDB.Oracle", "select a from T", "select a from T"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(AdaptarSQL(QString::fromUtf8(c.plataforma), QString::fromUtf8(c.entrada)),
                  QString::fromUtf8(c.salida))
            << c.entrada;
    // Here TOP comes before a named column instead of *, and the call throws rather than return a
    // statement.
    EXPECT_THROW(AdaptarSQL(QStringLiteral("Oracle"), QStringLiteral("select top 5 a from T")),
                 ErrorTrelvada);
}

}  // namespace
}  // namespace trelvada::core
