/*
 * Pins down, as input and expected text, the rewriting that lets SQL Server statements run on
 * SQLite, along with splitting a batch into statements, resolving the admin prefix and accepting
 * identifiers. The conversions share one parameterised test fed by a table; the other functions
 * have tests of their own. Conversion and splitting both pass over quoted texts, bracketed names
 * and comments, so a keyword or semicolon inside them changes nothing.
 */
#include <gtest/gtest.h>

#include "platform/SqlTexto.h"

namespace trelvada::sql {
namespace {

struct CasoConversion {
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits or underscores.
    const char* nombre;
    const char* entrada;
    const char* salida;
};

class ConversionSqlite : public ::testing::TestWithParam<CasoConversion> {};

TEST_P(ConversionSqlite, ReescribeSoloLaListaCerrada) {
    const auto& c = GetParam();
    // The comparison is exact, blanks and letter case included; both sides are UTF-8, which lets
    // the 'año' case match.
    EXPECT_EQ(convertirParaSqlite(QString::fromUtf8(c.entrada)).toStdString(), std::string(c.salida));
}

// A removed hint leaves the blanks around it, hence the double blank before WHERE, while one
// unknown hint keeps the whole WITH list. TOP becomes a LIMIT at the end of its own SELECT, inside
// the parenthesis for a subquery. CHARINDEX turns into instr, with its arguments swapped, when the
// sought text has no letters, because instr distinguishes case. DATEADD's part is quoted, since
// SQLite would read a bare day as a column. SQLite's DELETE takes no join, so the joined rows are
// picked by rowid and the alias b is resolved to its table.
INSTANTIATE_TEST_SUITE_P(
    Casos, ConversionSqlite,
    ::testing::Values(
        CasoConversion{"pistasDeBloqueo", "SELECT 1 FROM T WITH (UPDLOCK, HOLDLOCK) WHERE A = 1",
                       "SELECT 1 FROM T  WHERE A = 1"},
        CasoConversion{"pistaDesconocidaIntacta", "SELECT * FROM T WITH (UPDLOCK, X)",
                       "SELECT * FROM T WITH (UPDLOCK, X)"},
        CasoConversion{"charindexSinLetras", "SELECT CHARINDEX('-', N) FROM T",
                       "SELECT instr(N, '-') FROM T"},
        CasoConversion{"charindexConLetrasRegistrada", "SELECT CHARINDEX('a', N) FROM T",
                       "SELECT CHARINDEX('a', N) FROM T"},
        CasoConversion{"nolock", "SELECT * FROM T with(nolock) WHERE A = 1", "SELECT * FROM T  WHERE A = 1"},
        CasoConversion{"nolockConBlancos", "SELECT * FROM T WITH ( NOLOCK ) WHERE A = 1",
                       "SELECT * FROM T  WHERE A = 1"},
        CasoConversion{"nolockSolo", "SELECT * FROM T (nolock)", "SELECT * FROM T"},
        CasoConversion{"top", "SELECT TOP 1 IDCONCILIACION FROM MV_CONCILIACION ORDER BY IDCONCILIACION DESC",
                       "SELECT IDCONCILIACION FROM MV_CONCILIACION ORDER BY IDCONCILIACION DESC LIMIT 1"},
        CasoConversion{"topDistinctParentesis", "select distinct top (5) a from t",
                       "select distinct a from t LIMIT (5)"},
        CasoConversion{"topEnSubconsulta", "SELECT a FROM (SELECT TOP 2 a FROM t ORDER BY a) x",
                       "SELECT a FROM (SELECT a FROM t ORDER BY a LIMIT 2) x"},
        CasoConversion{"isnull", "SELECT ISNULL(a, 0) FROM t WHERE b IS NULL",
                       "SELECT IFNULL(a, 0) FROM t WHERE b IS NULL"},
        CasoConversion{"substring", "SELECT SUBSTRING(a, 1, 2) FROM t", "SELECT substr(a, 1, 2) FROM t"},
        CasoConversion{"scopeIdentity", "SELECT SCOPE_IDENTITY()", "SELECT last_insert_rowid()"},
        CasoConversion{"arrobaIdentity", "SELECT @@IDENTITY", "SELECT last_insert_rowid()"},
        CasoConversion{"convertTexto", "SELECT * FROM B WHERE CONVERT(nvarchar(max), B.ConciliadoCon) = ''",
                       "SELECT * FROM B WHERE CAST(B.ConciliadoCon AS TEXT) = ''"},
        CasoConversion{"convertEnteroAnidado", "SELECT CONVERT(int, ISNULL(a, '0')) FROM t",
                       "SELECT CAST(IFNULL(a, '0') AS INTEGER) FROM t"},
        CasoConversion{"dateadd", "SELECT DATEADD(day, -60, GETDATE())",
                       "SELECT DATEADD('day', -60, GETDATE())"},
        CasoConversion{"prefijoN", "SELECT N'año'", "SELECT 'año'"},
        CasoConversion{"noMenorNoMayor", "SELECT a FROM t WHERE a !< 1 AND b!>2 AND c != 3 AND d = '!<'",
                       "SELECT a FROM t WHERE a >= 1 AND b<=2 AND c != 3 AND d = '!<'"},
        CasoConversion{
            "deleteConJoin",
            "Delete b FROM MV_CONCILIACION_CAB A INNER JOIN MV_CONCILIACION B ON A.IdConciliacion = "
            "B.IdConciliacion where a.Finalizada = 1",
            "DELETE FROM MV_CONCILIACION WHERE rowid IN (SELECT b.rowid FROM MV_CONCILIACION_CAB A "
            "INNER JOIN MV_CONCILIACION B ON A.IdConciliacion = B.IdConciliacion where a.Finalizada = 1)"},
        CasoConversion{"textoCitadoIntacto", "SELECT 'TOP 1 with(nolock) ISNULL(' FROM t",
                       "SELECT 'TOP 1 with(nolock) ISNULL(' FROM t"},
        CasoConversion{"corchetesIntactos", "SELECT [ISNULL(] , [NUMERO ASIENTO] FROM t",
                       "SELECT [ISNULL(] , [NUMERO ASIENTO] FROM t"},
        CasoConversion{"comentarioIntacto", "SELECT a /* TOP 5 (nolock) */ FROM t",
                       "SELECT a /* TOP 5 (nolock) */ FROM t"},
        CasoConversion{"comillaDoblada", "SELECT 'O''Brien with(nolock)' FROM t",
                       "SELECT 'O''Brien with(nolock)' FROM t"},
        CasoConversion{"columnaLlamadaTop", "SELECT top_n FROM t", "SELECT top_n FROM t"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Lote, DivideEnPuntoYComaDeNivelSuperior) {
    const QStringList partes = dividirLote(
        QStringLiteral("BEGIN TRANSACTION;\r\nINSERT INTO t VALUES ('a;b');\r\n-- nota; con punto y coma\r\n"
                       "UPDATE [x;y] SET a = 1 ;\r\n  ;\r\nCOMMIT TRANSACTION"));
    // Semicolons at top level cut the text into five pieces; the one holding just blanks is
    // dropped, which leaves four, trimmed and without their semicolons.
    ASSERT_EQ(partes.size(), 4);
    EXPECT_EQ(partes[0], QStringLiteral("BEGIN TRANSACTION"));
    EXPECT_EQ(partes[1], QStringLiteral("INSERT INTO t VALUES ('a;b')"));
    // Checks the end alone, as the comment line before the UPDATE belongs to the same piece.
    EXPECT_TRUE(partes[2].endsWith(QStringLiteral("UPDATE [x;y] SET a = 1")));
    EXPECT_EQ(partes[3], QStringLiteral("COMMIT TRANSACTION"));
}

TEST(Lote, TextoSinTerminarNoSeParte) {
    // The open quote runs to the end of the text, so the semicolon counts as quoted and the whole
    // text stays one part.
    EXPECT_EQ(dividirLote(QStringLiteral("SELECT 'abc; def")).size(), 1);
}

TEST(PrefijoAdmin, ReemplazaSoloNombresConElPrefijo) {
    // The marker matches in either case, but the one inside the quoted value stays as written.
    EXPECT_EQ(resolverPrefijoAdmin(QStringLiteral("SELECT * FROM @Admin_TA_CAJAS WHERE x = '@ADMIN_no'"),
                                   QStringLiteral("ADM.dbo.")),
              QStringLiteral("SELECT * FROM ADM.dbo.TA_CAJAS WHERE x = '@ADMIN_no'"));
    // An empty prefix removes the marker and leaves the bare table name.
    EXPECT_EQ(resolverPrefijoAdmin(QStringLiteral("SELECT * FROM @ADMIN_TA_CAJAS"), QString()),
              QStringLiteral("SELECT * FROM TA_CAJAS"));
}

TEST(Identificador, AceptaNombresSimplesYCorchetesSinCierre) {
    EXPECT_TRUE(esIdentificador(QStringLiteral("MA_CUENTAS")));
    EXPECT_TRUE(esIdentificador(QStringLiteral("dbo.MA_CUENTAS")));
    EXPECT_TRUE(esIdentificador(QStringLiteral("[NUMERO ASIENTO]")));
    EXPECT_FALSE(esIdentificador(QStringLiteral("T; DROP TABLE X")));
    // SQL Server writes a closing bracket inside a name as two; such names are refused here,
    // though valid there.
    EXPECT_FALSE(esIdentificador(QStringLiteral("[a]]b]")));
    EXPECT_FALSE(esIdentificador(QString()));
}

}  // namespace
}  // namespace trelvada::sql
