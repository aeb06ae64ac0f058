/*
 * Exercises a database access object against an embedded SQLite schema and checks what a caller
 * can observe: return values, error lists, exceptions, row counts and values read back. Most cases
 * share a fixture that makes a fresh environment and a small table T, send statements through the
 * connection, then look at the stored rows with the environment's helpers. Outside strict mode, a
 * rejected execution returns false and leaves entries in Errores(), while a rejected query that
 * should open a result set throws ErrorTrelvada. The later cases open connections of their own, by
 * file or through ODBC, and the ODBC one skips itself where the machine lacks the drivers.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <limits>

#include "platform/ClsAccesoDatos.h"
#include "platform/Error.h"
#include "platform/FuncionesSqlite.h"
#include "support/Entorno.h"

namespace trelvada {
namespace {

// GoogleTest builds a new fixture object for each test, so every case starts with an empty T and
// can count rows from zero.
class AccesoDatos : public ::testing::Test {
  protected:
    void SetUp() override {
        // K is UNIQUE under NOCASE, so 'a' and 'A' are the same key; the duplicate-key and lookup
        // tests rely on that. F is TEXT, which is why dates are later checked by their exact
        // written form.
        e.ejecutar(QStringLiteral(
            "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, K TEXT COLLATE NOCASE UNIQUE, "
            "V REAL, F TEXT)"));
    }
    // Must stay declared before d: members are initialised in declaration order, and d is bound to
    // what e.datos() returns.
    prueba::EntornoPrueba e;
    ClsAccesoDatos& d = e.datos();
};

TEST_F(AccesoDatos, LoteConUnaSentenciaFallidaLaInformaYSigue) {
    // Only the middle statement fails, because its table does not exist. The batch as a whole
    // answers false with a single error, yet 'a' and 'c' are both stored, hence the count of 2.
    const bool ok =
        d.EjecutarSQL(QStringLiteral("INSERT INTO T (K) VALUES ('a');\r\n"
                                     "INSERT INTO NOEXISTE (K) VALUES ('b');\r\n"
                                     "INSERT INTO T (K) VALUES ('c')"));
    EXPECT_FALSE(ok);
    ASSERT_EQ(d.Errores().size(), 1);
    EXPECT_EQ(d.Errores().first().numeroNativo, nativo::kObjetoInexistente);
    EXPECT_EQ(e.contar(QStringLiteral("T")), 2);
}

TEST_F(AccesoDatos, ClaveDuplicadaEs2627YRollbackDeshaceElLote) {
    // 'A' collides with 'a' under NOCASE. The failure does not end the transaction opened in the
    // same text, so a ROLLBACK sent in a later call still succeeds and takes the first row away
    // too.
    d.EjecutarSQL(QStringLiteral(
        "BEGIN TRANSACTION;\r\nINSERT INTO T (K) VALUES ('a');\r\nINSERT INTO T (K) VALUES ('A')"));
    ASSERT_EQ(d.Errores().size(), 1);
    EXPECT_EQ(d.Errores().first().numeroNativo, nativo::kClaveDuplicada);
    EXPECT_TRUE(d.EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION")));
    EXPECT_EQ(e.contar(QStringLiteral("T")), 0);
}

TEST_F(AccesoDatos, ElInsertDevuelveLaIdentidadDeLaFilaNueva) {
    const auto primero =
        d.InsertarConId(QStringLiteral("INSERT INTO T (K, V) VALUES (?, ?)"), {QStringLiteral("x"), 1.5});
    const auto segundo =
        d.InsertarConId(QStringLiteral("INSERT INTO T (K, V) VALUES (?, ?)"), {QStringLiteral("y"), 2.5});
    ASSERT_TRUE(primero && segundo);
    EXPECT_EQ(*segundo, *primero + 1);
    // Reading the row back by the returned id shows that the id belongs to the row just inserted,
    // which consecutive numbers alone would not prove.
    EXPECT_EQ(e.valor(QStringLiteral("SELECT K FROM T WHERE ID = ?"), {*segundo}).toString(),
              QStringLiteral("y"));
    // 'X' repeats the key 'x', so no row is created and the optional comes back empty; the cause
    // is left in Errores().
    EXPECT_FALSE(
        d.InsertarConId(QStringLiteral("INSERT INTO T (K) VALUES (?)"), {QStringLiteral("X")}).has_value());
    EXPECT_EQ(d.Errores().first().numeroNativo, nativo::kClaveDuplicada);
}

TEST_F(AccesoDatos, LosValoresViajanLigadosConSusComillas) {
    // The text holds a quote, a closing parenthesis and statement separators. Written into the
    // statement it would end the literal and start a new statement; bound, it is only data and
    // must come back character for character.
    ASSERT_TRUE(d.EjecutarSQL(QStringLiteral("INSERT INTO T (K, F) VALUES (?, ?)"),
                              {QStringLiteral("O'Brien'); DROP TABLE T; --"), QDate(2024, 2, 29)}));
    Recordset rs = d.AbrirConsulta(QStringLiteral("SELECT K, F FROM T"));
    ASSERT_FALSE(rs.Eof());
    // The column is asked for as "k" though the query names it K: field lookup ignores case.
    EXPECT_EQ(rs.Texto(QStringLiteral("k")), QStringLiteral("O'Brien'); DROP TABLE T; --"));
    // A bound QDate is stored as year-month-day text, and the same field can be read either as
    // that text or as a date.
    EXPECT_EQ(rs.Texto(QStringLiteral("F")), QStringLiteral("2024-02-29"));
    EXPECT_EQ(rs.Fecha(QStringLiteral("F")), QDate(2024, 2, 29));
}

TEST_F(AccesoDatos, FechaHoraSeGuardaConBlanco) {
    // Date and time are joined by a blank, not by the 'T' of the ISO form. The column is text, so
    // mixing both forms would upset equality and ordering between stored values.
    d.EjecutarSQL(QStringLiteral("INSERT INTO T (K, F) VALUES ('a', ?)"),
                  {QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))});
    EXPECT_EQ(e.valor(QStringLiteral("SELECT F FROM T")).toString(), QStringLiteral("2024-01-02 03:04:05"));
}

TEST_F(AccesoDatos, ValorSqlDoblaComillasYSoloDaNumerosConArroba) {
    // The second argument picks the form of the literal: a quote character gives quoted text with
    // inner quotes doubled, '@' gives a bare number. A null value becomes the word NULL without
    // quotes.
    EXPECT_EQ(ClsAccesoDatos::ValorSQL(QStringLiteral("O'Brien"), QLatin1Char('\'')),
              QStringLiteral("'O''Brien'"));
    EXPECT_EQ(ClsAccesoDatos::ValorSQL(QVariant(), QLatin1Char('\'')), QStringLiteral("NULL"));
    // The number is written anew rather than copied, so "12.50" loses its trailing zero.
    EXPECT_EQ(ClsAccesoDatos::ValorSQL(QStringLiteral("12.50"), QLatin1Char('@')), QStringLiteral("12.5"));
    EXPECT_EQ(ClsAccesoDatos::ValorSQL(QStringLiteral("-3"), QLatin1Char('@')), QStringLiteral("-3"));
    EXPECT_EQ(ClsAccesoDatos::ValorSQL(1234.5678, QLatin1Char('@')), QStringLiteral("1234.5678"));
    // Text that is not wholly a number yields NULL under '@', so nothing after the "1" reaches the
    // statement.
    EXPECT_EQ(ClsAccesoDatos::ValorSQL(QStringLiteral("1; DROP TABLE T"), QLatin1Char('@')),
              QStringLiteral("NULL"));
}

// Amounts of the whole money range, bound or written into a statement text, come back exactly
// from the embedded schema, where they are integers of ten-thousandths.
TEST_F(AccesoDatos, LosImportesDeTodoElRangoSeGuardanYLeenExactos) {
    const Moneda maximo = Moneda::desdeDiezmilesimos(Moneda::kMaximo);
    // The values include ones a double cannot carry. 123456789012345678 ten-thousandths is the
    // amount 12345678901234.5678, well above 2^53, and a trip through a double would turn it into
    // 123456789012345680. The two extremes, the smallest negative step and zero complete the
    // range.
    const std::vector<Moneda> importes{maximo,
                                       -maximo,
                                       Moneda::desdeDiezmilesimos(-1),
                                       Moneda::desdeDiezmilesimos(1234567890123456700),  // 15 digits
                                       Moneda::desdeDiezmilesimos(123456789012345678),   // 18 digits
                                       Moneda()};
    for (const Moneda& m : importes) {
        SCOPED_TRACE(m.textoExacto().toStdString());
        // The table is emptied on each turn so that the two rows below are the only ones to be
        // read and counted.
        e.ejecutar(QStringLiteral("DELETE FROM MV_CONCILIACION_AUX"));
        // Row '1' takes the amount as a bound value and row '2' as literal text made by ValorSQL;
        // both must end up as the same stored integer.
        ASSERT_TRUE(d.EjecutarSQL(
            QStringLiteral("INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, Importe) VALUES ('1', ?)"),
            {m.aVariant()}));
        ASSERT_TRUE(d.EjecutarSQL(QStringLiteral("INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, Importe) "
                                                 "VALUES ('2', %1)")
                                      .arg(ClsAccesoDatos::ValorSQL(m.aVariant(), QLatin1Char('@')))));
        // typeof gives the storage class SQLite really used for each row. Checking it catches an
        // amount kept as a real, which could still compare equal for small values.
        Recordset rs = d.AbrirConsulta(QStringLiteral(
            "SELECT Importe, typeof(Importe) AS Tipo FROM MV_CONCILIACION_AUX ORDER BY IdConciliacion"));
        for (int i = 0; i < 2; ++i, rs.MoveNext()) {
            ASSERT_FALSE(rs.Eof());
            EXPECT_EQ(rs.Importe(QStringLiteral("Importe")), m);
            EXPECT_EQ(rs.Texto(QStringLiteral("Tipo")), QStringLiteral("integer"));
        }
        // Found by an exact comparison with a bound amount.
        EXPECT_EQ(
            e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("Importe = ?"), {m.aVariant()}),
            2);
    }
}

TEST_F(AccesoDatos, UnaSumaDeImportesFueraDelRangoSeInformaYNoGira) {
    // Each credit is 9000000000000000000 ten-thousandths, just under the 64-bit limit of
    // 9223372036854775807, so one fits and two do not. Three add up to 27000000000000000000, which
    // wrapped to 64 bits would be 8553255926290448384: a positive and quite believable amount.
    // That is why the test insists on an error instead of checking the sign of a result.
    const Moneda credito = Moneda::desdeEntero(900000000000000);
    for (int i = 0; i < 3; ++i)
        e.ejecutar(
            QStringLiteral("INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, Importe) VALUES ('1', ?)"),
            {credito.aVariant()});
    // Opening the query and reading its field both sit inside the try, so the error counts
    // wherever it surfaces. A plain EXPECT_THROW would not allow the message to be examined.
    try {
        Recordset rs = d.AbrirConsulta(QStringLiteral("SELECT SUM(Importe) FROM MV_CONCILIACION_AUX"));
        ADD_FAILURE() << "la suma dio " << rs.Campo(0).toString().toStdString();
    } catch (const ErrorTrelvada& error) {
        EXPECT_TRUE(error.info().descripcion.contains(QStringLiteral("rango"))) << error.what();
    }
}

TEST_F(AccesoDatos, ConsultaRechazadaLanzaError) {
    // EjecutarSQL answers false for a missing table, but here there would be no result set to
    // return, so the call throws.
    EXPECT_THROW(d.AbrirConsulta(QStringLiteral("SELECT * FROM NOEXISTE")), ErrorTrelvada);
}

TEST_F(AccesoDatos, BuscarRegistroYValorCampoPorClave) {
    e.ejecutar(QStringLiteral("INSERT INTO T (K, V) VALUES ('abc', 7)"));
    // The key is stored as 'abc' and sought as "ABC"; the NOCASE collation of K makes them match.
    EXPECT_TRUE(d.BuscarRegistro(QStringLiteral("T"), QStringLiteral("ABC"), QStringLiteral("K")));
    // The extra condition narrows the search by key and brings its own bound values. The key
    // exists, but V is 7 and 7 > 10 is false, so nothing is found.
    EXPECT_FALSE(d.BuscarRegistro(QStringLiteral("T"), QStringLiteral("abc"), QStringLiteral("K"),
                                  QStringLiteral("V > ?"), {10}));
    // The argument order is table, key value, wanted field, key field; the last two are both field
    // names and easy to swap.
    EXPECT_EQ(
        d.ValorCampo(QStringLiteral("T"), QStringLiteral("abc"), QStringLiteral("V"), QStringLiteral("K"))
            .toInt(),
        7);
    // An absent key gives an invalid QVariant rather than an exception.
    EXPECT_FALSE(
        d.ValorCampo(QStringLiteral("T"), QStringLiteral("zz"), QStringLiteral("V"), QStringLiteral("K"))
            .isValid());
    // A table name cannot travel as a bound value, so one that carries a second statement has to
    // be refused with an exception.
    EXPECT_THROW(d.BuscarRegistro(QStringLiteral("T; DELETE FROM T"), 1, QStringLiteral("K")), ErrorTrelvada);
}

TEST_F(AccesoDatos, SentenciaPreparadaSeReusaConValoresNuevos) {
    SentenciaPreparada ins = d.Preparar(QStringLiteral("INSERT INTO T (K, V) VALUES (?, ?)"));
    // Multiples of 0.25 are exact in binary, so the later check on k10 (10 * 0.25 = 2.5) is free
    // of rounding.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(ins.Ejecutar({QStringLiteral("k%1").arg(i), i * 0.25}));
    EXPECT_EQ(e.contar(QStringLiteral("T")), 100);
    // A failure in a prepared statement is reported through the Errores() of the connection that
    // prepared it, the same list that direct executions use.
    EXPECT_FALSE(ins.Ejecutar({QStringLiteral("k1"), 0}));
    EXPECT_EQ(d.Errores().first().numeroNativo, nativo::kClaveDuplicada);
    SentenciaPreparada sel = d.Preparar(QStringLiteral("SELECT V FROM T WHERE K = ?"));
    ASSERT_TRUE(sel.Ejecutar({QStringLiteral("k10")}));
    // Ejecutar leaves the reading before the first row, so Siguiente must be called once before
    // Campo gives a value.
    ASSERT_TRUE(sel.Siguiente());
    EXPECT_EQ(Moneda::desdeVariant(sel.Campo(0)).textoPlano(2), QStringLiteral("2.50"));
}

// Strict mode: while a result set still has rows to give, any other statement on the connection
// raises; a set read to its end, closed or destroyed frees the connection.
TEST_F(AccesoDatos, EnModoEstrictoUnResultadoAbiertoOcupaLaConexion) {
    // Strict mode is switched on per connection and stays on until it is cleared near the end of
    // this test.
    d.Estricto = true;
    e.ejecutar(QStringLiteral("INSERT INTO T (K, V) VALUES ('a', 1), ('b', 2)"));
    const QString insertar = QStringLiteral("INSERT INTO T (K, V) VALUES (?, 3)");
    {
        Recordset rs = d.AbrirConsulta(QStringLiteral("SELECT K FROM T ORDER BY K"));
        EXPECT_THROW(d.EjecutarSQL(insertar, {QStringLiteral("c")}), ErrorTrelvada);
        EXPECT_THROW(d.AbrirConsulta(QStringLiteral("SELECT 1")), ErrorTrelvada);
        // This moves to 'b', the last row. The connection is still busy there: it is freed when
        // the reading runs past the end, not on arriving at the last row.
        rs.MoveNext();
        EXPECT_THROW(d.InsertarConId(insertar, {QStringLiteral("c")}), ErrorTrelvada);
        rs.MoveNext();  // past the last row
        ASSERT_TRUE(rs.Eof());
        // Success here also proves that the rejected attempts stored nothing, since an earlier 'c'
        // would break the UNIQUE key.
        EXPECT_TRUE(d.EjecutarSQL(insertar, {QStringLiteral("c")}));
    }
    {
        Recordset rs = d.AbrirConsulta(QStringLiteral("SELECT K FROM T"));
        // Closing frees the connection even though no row has been walked.
        rs.Cerrar();
        EXPECT_TRUE(d.EjecutarSQL(insertar, {QStringLiteral("d")}));
        // Left open with rows unread on purpose: the count of pending results checked after the
        // block can be zero only if the destructor releases it.
        Recordset otro = d.AbrirConsulta(QStringLiteral("SELECT K FROM T"));
    }
    EXPECT_EQ(d.resultadosPendientes(), 0);
    EXPECT_TRUE(d.EjecutarSQL(insertar, {QStringLiteral("e")}));
    EXPECT_EQ(d.AbrirConsulta(QStringLiteral("SELECT K FROM T WHERE K = 'zz'")).Eof(), true);
    EXPECT_EQ(d.resultadosPendientes(), 0);  // an empty result frees the connection at once

    // Prepared statements follow the same rule: with a row fetched and more to come, the insert of
    // 'f' raises until the reading ends.
    SentenciaPreparada sel = d.Preparar(QStringLiteral("SELECT K FROM T WHERE V < ?"));
    ASSERT_TRUE(sel.Ejecutar({10}));
    ASSERT_TRUE(sel.Siguiente());
    EXPECT_THROW(d.EjecutarSQL(insertar, {QStringLiteral("f")}), ErrorTrelvada);
    ASSERT_TRUE(sel.Ejecutar({2}));  // a new execution ends the last one's reading
    // Only 'a' has V < 2 and that row is still unread, so it is Terminar that frees the connection
    // here, not the end of the data.
    sel.Terminar();
    EXPECT_TRUE(d.EjecutarSQL(insertar, {QStringLiteral("f")}));

    // A set read whole leaves the connection free while its rows are walked.
    Recordset leida = d.AbrirConsultaLeida(QStringLiteral("SELECT K, V FROM T ORDER BY K"));
    ASSERT_FALSE(leida.Eof());
    EXPECT_EQ(leida.Texto(QStringLiteral("k")), QStringLiteral("a"));
    // The insert is accepted while the set stands on its first row, because no statement is left
    // open behind it.
    EXPECT_TRUE(d.EjecutarSQL(insertar, {QStringLiteral("leida")}));
    int vistas = 0;
    for (; !leida.Eof(); leida.MoveNext()) ++vistas;
    // The six are 'a' to 'f'. The row 'leida' was inserted after the set had been read, so the
    // walk does not meet it.
    EXPECT_EQ(vistas, 6);
    EXPECT_TRUE(d.AbrirConsultaLeida(QStringLiteral("SELECT K FROM T WHERE 1 = 0")).Bof());

    d.Estricto = false;  // off, as in the program: the embedded engine runs both
    Recordset rs = d.AbrirConsulta(QStringLiteral("SELECT K FROM T"));
    EXPECT_TRUE(d.EjecutarSQL(insertar, {QStringLiteral("g")}));
}

// A forward read gives each row's values as the driver gives them (the set read whole keeps the
// driver's own copies): numbers, reals, texts beyond ASCII, blobs and Null, on every row, also
// after the set has moved to another owner; read as text, each gives the text of its value.
TEST_F(AccesoDatos, LaLecturaHaciaAdelanteDaLosValoresDelControlador) {
    e.ejecutar(QStringLiteral("CREATE TABLE TIPOS (N INTEGER, R REAL, X TEXT, B BLOB)"));
    // The rows mix extremes with Null, and set an empty text and an empty blob apart from Null, so
    // that a column changes type from one row to the next.
    e.ejecutar(
        QStringLiteral("INSERT INTO TIPOS VALUES (9223372036854775807, 0.1, 'Año ñandú €', X'00FF41'), "
                       "(-1, NULL, '', NULL), (NULL, -2.5, NULL, X''), (0, 1e300, '  blancos  ', X'61')"));
    // SUMA varies by row as well: 9223372036854775807 + 1 overflows and SQLite answers with a
    // real, -1 + 1 is the integer 0, and Null + 1 is Null. A type fixed from the first row would
    // therefore be wrong for later ones.
    const QString sql = QStringLiteral("SELECT N, R, X, B, N + 1 AS SUMA FROM TIPOS ORDER BY ROWID");
    Recordset leida = d.AbrirConsultaLeida(sql);
    Recordset previa = d.AbrirConsulta(sql);
    // The set changes owner before any row is walked. From then on the reading belongs to rs, and
    // the emptied object reports Eof.
    Recordset rs = std::move(previa);
    EXPECT_TRUE(previa.Eof());
    int filas = 0;
    // Both sets advance together, so each row of the forward read is compared with the same row of
    // the set read whole.
    for (; !rs.Eof(); rs.MoveNext(), leida.MoveNext(), ++filas) {
        ASSERT_FALSE(leida.Eof());
        for (int i = 0; i < 5; ++i) {
            const QVariant a = rs.Campo(i), b = leida.Campo(i);
            // Types and nullness are compared apart from the values because QVariant equality can
            // convert between numeric types and so hide a difference.
            EXPECT_EQ(a.metaType(), b.metaType()) << "fila " << filas << ", campo " << i;
            EXPECT_EQ(a.isNull(), b.isNull()) << "fila " << filas << ", campo " << i;
            EXPECT_EQ(a, b) << "fila " << filas << ", campo " << i;
            // The text read straight from the statement is the value's text, Null the empty one.
            EXPECT_EQ(rs.Texto(i), textoDeVariant(b)) << "fila " << filas << ", campo " << i;
            // Qt treats a null QString and an empty one as equal, so the comparison above cannot
            // tell them apart; this one can.
            EXPECT_EQ(rs.Texto(i).isNull(), textoDeVariant(b).isNull())
                << "fila " << filas << ", campo " << i;
        }
        EXPECT_EQ(rs.Campo(QStringLiteral("x")), leida.Campo(QStringLiteral("X")));
        // The query has fields 0 to 4; an index past the last gives an invalid value instead of
        // failing.
        EXPECT_FALSE(rs.Campo(5).isValid());
    }
    EXPECT_EQ(filas, 4);
    EXPECT_TRUE(leida.Eof());
    EXPECT_EQ(d.resultadosPendientes(), 0);
}

// Nested transactions join the outer one: only its commit keeps anything, and an inner one left
// unconfirmed takes the whole down.
TEST_F(AccesoDatos, LaTransaccionAnidadaSeUneALaExterior) {
    const QString insertar = QStringLiteral("INSERT INTO T (K) VALUES (?)");
    {
        Transaccion exterior(d);
        d.EjecutarSQL(insertar, {QStringLiteral("a")});
        {
            Transaccion interior(d);
            d.EjecutarSQL(insertar, {QStringLiteral("b")});
            // The inner confirmation answers true, but the rows remain at the mercy of the outer
            // transaction.
            EXPECT_TRUE(interior.confirmar());
        }
        EXPECT_TRUE(exterior.confirmar());
    }
    EXPECT_EQ(e.contar(QStringLiteral("T")), 2);
    {
        Transaccion exterior(d);
        d.EjecutarSQL(insertar, {QStringLiteral("c")});
        { Transaccion interior(d); }  // abandoned
        // The outer confirmation must answer false, since the abandoned inner one has already
        // condemned the work; 'c' is not kept.
        EXPECT_FALSE(exterior.confirmar());
    }
    {
        // Leaving the block without confirmar undoes 'd' from the destructor. The count below
        // therefore stays at the 2 rows of the first block.
        Transaccion sinConfirmar(d);
        d.EjecutarSQL(insertar, {QStringLiteral("d")});
    }
    EXPECT_EQ(e.contar(QStringLiteral("T")), 2);
    EXPECT_FALSE(d.enTransaccion());
}

// A whole set of rows travels as one bound value: one INSERT ... SELECT and one UPDATE ... FROM
// for any number of rows, texts, Nulls, dates and amounts kept exactly.
TEST_F(AccesoDatos, FilasLigadasViajanEnUnaSentencia) {
    e.ejecutar(QStringLiteral("CREATE TABLE M (ID INTEGER PRIMARY KEY, TXT TEXT, IMPORTE INTEGER, F TEXT)"));
    // The largest 64-bit value, the amount 922337203685477.5807. A number read as a double
    // anywhere on the way would round up to 9223372036854775808, which no longer fits.
    const Moneda extremo = Moneda::desdeDiezmilesimos(std::numeric_limits<qint64>::max());
    FilasLigadas filas;
    // Values are matched by position: item 0 of a row goes to '$[0]', item 1 to '$[1]' and so on,
    // so their order must follow the WITH list. The texts hold characters that JSON has to escape
    // (double quote, backslash, tab, newline), and the year 999 must be padded to "0999".
    filas.filas = {{1, QStringLiteral("comillas ' y \" y \\ y \n"), extremo.aVariant(), QDate(2026, 11, 30)},
                   {2, QVariant(), Moneda::desdeDiezmilesimos(-1).aVariant(), QVariant()},
                   {3, QStringLiteral("ñandú €"), Moneda().aVariant(), QDate(2026, 1, 2)},
                   {4, QStringLiteral("\"\t\\"), Moneda().aVariant(), QDate(999, 3, 4)}};
    const qint64 antes = d.sentenciasEnviadas();
    ASSERT_TRUE(
        d.EjecutarSQL(QStringLiteral("INSERT INTO M (ID, TXT, IMPORTE, F) SELECT j.ID, j.TXT, j.IMPORTE, "
                                     "j.F FROM OPENJSON(?) WITH (ID BIGINT '$[0]', TXT NVARCHAR(4000) "
                                     "'$[1]', IMPORTE MONEY '$[2]', F DATE '$[3]') AS j"),
                      {QVariant::fromValue(filas)}));
    // The counter rises by one for four rows, which shows that the set is not broken into one
    // insert per row.
    EXPECT_EQ(d.sentenciasEnviadas() - antes, 1);
    Recordset rs = d.AbrirConsulta(QStringLiteral("SELECT TXT, IMPORTE, F FROM M ORDER BY ID"));
    EXPECT_EQ(rs.Texto(QStringLiteral("TXT")), QStringLiteral("comillas ' y \" y \\ y \n"));
    EXPECT_EQ(rs.Importe(QStringLiteral("IMPORTE")), extremo);
    EXPECT_EQ(rs.Fecha(QStringLiteral("F")), QDate(2026, 11, 30));
    rs.MoveNext();
    // A Null inside the set arrives as a database Null, not as an empty text.
    EXPECT_TRUE(rs.EsNulo(QStringLiteral("TXT")));
    EXPECT_EQ(rs.Importe(QStringLiteral("IMPORTE")).textoPlano(4), QStringLiteral("-0.0001"));
    rs.MoveNext();
    EXPECT_EQ(rs.Texto(QStringLiteral("TXT")), QStringLiteral("ñandú €"));
    rs.MoveNext();
    EXPECT_EQ(rs.Texto(QStringLiteral("TXT")), QStringLiteral("\"\t\\"));
    EXPECT_EQ(rs.Texto(QStringLiteral("F")), QStringLiteral("0999-03-04"));
    rs.Cerrar();

    FilasLigadas cambios;
    // The rows come in the order 3, 1 and carry just two columns. The join on ID decides which row
    // receives which text, so order in the set does not matter, and rows 2 and 4 are left alone.
    cambios.filas = {{3, QStringLiteral("tres")}, {1, QStringLiteral("uno")}};
    qint64 filasCambiadas = 0;
    ASSERT_TRUE(
        d.EjecutarSQL(QStringLiteral("UPDATE M SET TXT = j.TXT FROM OPENJSON(?) WITH (ID BIGINT '$[0]', "
                                     "TXT NVARCHAR(4000) '$[1]') j WHERE M.ID = j.ID"),
                      {QVariant::fromValue(cambios)}, &filasCambiadas));
    EXPECT_EQ(filasCambiadas, 2);
    EXPECT_EQ(e.valor(QStringLiteral("SELECT TXT FROM M WHERE ID = 1")).toString(), QStringLiteral("uno"));
    EXPECT_TRUE(e.valor(QStringLiteral("SELECT TXT FROM M WHERE ID = 2")).isNull());

    // A set of IDs alone travels flat and is read with the path '$'; an empty one names no row.
    const QString borrar =
        QStringLiteral("DELETE FROM M WHERE ID IN (SELECT j.ID FROM OPENJSON(?) WITH (ID BIGINT '$') j)");
    // An empty set must still make a valid statement. The counter held 2 from the update, so
    // reading 0 also shows that it is written again on each call.
    ASSERT_TRUE(d.EjecutarSQL(borrar, {QVariant::fromValue(FilasLigadas::deIds({}))}, &filasCambiadas));
    EXPECT_EQ(filasCambiadas, 0);
    // No row has ID 9, so only 3 and 1 are deleted: the count is of rows affected, not of ids
    // sent.
    ASSERT_TRUE(
        d.EjecutarSQL(borrar, {QVariant::fromValue(FilasLigadas::deIds({3, 9, 1}))}, &filasCambiadas));
    EXPECT_EQ(filasCambiadas, 2);
    EXPECT_EQ(e.valor(QStringLiteral("SELECT GROUP_CONCAT(ID) FROM M")).toString(), QStringLiteral("2,4"));
}

// Statements in the SQL Server dialect run on the embedded engine: the rewrites and the
// registered functions together.
struct CasoDialecto {
    // Becomes the suffix of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores, as GoogleTest demands.
    const char* nombre;
    const char* sentencia;
    const char* resultado;
};

// Deriving from AccesoDatos gives each case its own environment and table T through the inherited
// SetUp.
class DialectoEnSqlite : public AccesoDatos, public ::testing::WithParamInterface<CasoDialecto> {};

TEST_P(DialectoEnSqlite, DaElResultadoDeSqlServer) {
    // 'uno  ' ends in two blanks for the LEN case, and the F of 'dos' is Null for the ISNULL and
    // CONCAT cases.
    e.ejecutar(QStringLiteral("INSERT INTO T (K, V, F) VALUES ('uno  ', 1, '2024-01-31'), ('dos', 2, NULL)"));
    EXPECT_EQ(e.valor(QString::fromUtf8(GetParam().sentencia)).toString().toStdString(),
              std::string(GetParam().resultado));
}

// Some results follow SQL Server rules that plain SQLite does not share. LEN ignores trailing
// blanks, so 'uno  ' gives 3 and not 5; CONCAT takes Null as empty, giving "dosx". DATEADD returns
// date and time even from a plain date. DATEDIFF from 1 to 31 January is 30, and month 1 * 10000 +
// 2024 is 12024. GETDATE changes on every run, so only its length of 19 characters is checked.
INSTANTIATE_TEST_SUITE_P(
    Casos, DialectoEnSqlite,
    ::testing::Values(
        CasoDialecto{"top", "SELECT TOP 1 K FROM T with(nolock) ORDER BY V DESC", "dos"},
        CasoDialecto{"len", "SELECT LEN(K) FROM T WHERE V = 1", "3"},
        CasoDialecto{"isnull", "SELECT ISNULL(F, 'nada') FROM T WHERE V = 2", "nada"},
        CasoDialecto{"convert", "SELECT COUNT(*) FROM T WHERE CONVERT(nvarchar(max), F) = '2024-01-31'", "1"},
        CasoDialecto{"dateadd", "SELECT DATEADD(day, 1, F) FROM T WHERE V = 1", "2024-02-01 00:00:00"},
        CasoDialecto{"datediff", "SELECT DATEDIFF(day, '2024-01-01', F) FROM T WHERE V = 1", "30"},
        CasoDialecto{"mesYAnio", "SELECT MONTH(F) * 10000 + YEAR(F) FROM T WHERE V = 1", "12024"},
        CasoDialecto{"leftRight", "SELECT LEFT(K, 2) || RIGHT('abcdef', 3) FROM T WHERE V = 2", "dodef"},
        CasoDialecto{"getdate", "SELECT LEN(GETDATE())", "19"},
        CasoDialecto{"concatConNulo", "SELECT CONCAT(K, F, 'x') FROM T WHERE V = 2", "dosx"},
        CasoDialecto{"convertDateSinHora", "SELECT CONVERT(date, DATEADD(hour, 5, F)) FROM T WHERE V = 1",
                     "2024-01-31"},
        CasoDialecto{"pistasDeBloqueo", "SELECT COUNT(*) FROM T WITH (UPDLOCK, HOLDLOCK) WHERE V > 0", "2"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(AccesoDatos, DeleteConJoinBorraSoloLaTablaDelAlias) {
    e.ejecutar(QStringLiteral("CREATE TABLE C (IdC TEXT, Fin INTEGER)"));
    e.ejecutar(QStringLiteral("INSERT INTO C VALUES ('1', 1), ('2', 0)"));
    // Only '1' meets every condition: '2' joins a row of C whose Fin is 0, and '1x' has no partner
    // in C. The statement names its target as b while the alias is declared as B, so aliases must
    // match without regard to case.
    e.ejecutar(QStringLiteral("INSERT INTO T (K, F) VALUES ('1', NULL), ('2', NULL), ('1x', 'x')"));
    ASSERT_TRUE(
        d.EjecutarSQL(QStringLiteral("Delete b FROM C A INNER JOIN T B ON A.IdC = B.K where a.Fin = 1 AND "
                                     "(B.F IS NULL OR CONVERT(nvarchar(max), B.F) = '')")));
    EXPECT_EQ(e.contar(QStringLiteral("T")), 2);
    EXPECT_EQ(e.contar(QStringLiteral("C")), 2);
}

TEST(ConexionEmbebida, ServidorSqliteEnCualquierCasoYArchivoRelativo) {
    // Needed although its own connection is not used here: the relative file name below is
    // expected to appear in this environment's folder.
    prueba::EntornoPrueba e;
    ClsAccesoDatos d;
    d.NombreServidor = QStringLiteral("SQLite");
    d.NombreBase = QStringLiteral("otra.db");
    ASSERT_TRUE(d.Conectar());
    EXPECT_TRUE(d.EstaConectado());
    EXPECT_TRUE(QFile::exists(e.ruta(QStringLiteral("otra.db"))));
    EXPECT_EQ(d.Plataforma(), QStringLiteral("SQLite"));
    // The schema came with the new file.
    EXPECT_NO_THROW(d.AbrirConsulta(QStringLiteral("SELECT * FROM MV_CONCILIACION")));
}

// A connection that cannot write is told apart: a file opened read-only, a query-only connection.
TEST(ConexionEmbebida, UnaBaseQueNoAceptaEscriturasSeReconoce) {
    prueba::EntornoPrueba e;
    EXPECT_FALSE(e.datos().BaseSoloLectura());
    {
        // A second connection, under its own Qt name, to the file the environment already uses.
        // The read-only option has to be set before open() to take effect.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("soloLectura"));
        db.setDatabaseName(e.archivoBase());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(db.open());
        EXPECT_TRUE(sqliteSoloLectura(db));
        db.close();
    }
    // Qt requires that no QSqlDatabase object for the connection is still alive when it is
    // removed, hence the inner block around db.
    QSqlDatabase::removeDatabase(QStringLiteral("soloLectura"));
    // From here on the connection refuses writes, though its file was opened for writing. The
    // state must be recognised without leaving an entry in Errores().
    ASSERT_TRUE(e.datos().EjecutarSQL(QStringLiteral("PRAGMA query_only = 1")));
    EXPECT_TRUE(e.datos().BaseSoloLectura());
    EXPECT_TRUE(e.datos().Errores().isEmpty());
}

TEST(ConexionEmbebida, SinCrearNoAbreUnArchivoQueFalta) {
    prueba::EntornoPrueba e;
    ClsAccesoDatos d;
    d.NombreServidor = QStringLiteral("sqlite");
    d.NombreBase = QStringLiteral("KX_ESTADISTICAS.db");
    // SQLite normally creates a missing file on opening. With this off the connection fails
    // instead, and the last check makes sure no file was left behind.
    d.CrearSiFalta = false;
    EXPECT_FALSE(d.Conectar());
    EXPECT_FALSE(d.EstaConectado());
    EXPECT_FALSE(QFile::exists(e.ruta(QStringLiteral("KX_ESTADISTICAS.db"))));
}

TEST(ConexionEmbebida, ServidorOracleSeRechazaConMensaje) {
    ClsAccesoDatos d;
    d.NombreServidor = QStringLiteral("#ORCL");
    // The refusal does not throw: it is a false result plus an entry in Errores() whose text
    // mentions Oracle.
    EXPECT_FALSE(d.Conectar());
    ASSERT_FALSE(d.Errores().isEmpty());
    EXPECT_TRUE(d.Errores().first().descripcion.contains(QStringLiteral("Oracle")));
}

TEST(ConexionEmbebida, SinConexionLasEjecucionesFallanSinLanzar) {
    ClsAccesoDatos d;
    // Without a connection the usual split holds: an execution returns false with one error noted,
    // and opening a query throws.
    EXPECT_FALSE(d.EjecutarSQL(QStringLiteral("SELECT 1")));
    EXPECT_EQ(d.Errores().size(), 1);
    EXPECT_THROW(d.AbrirConsulta(QStringLiteral("SELECT 1")), ErrorTrelvada);
}

// The ODBC road, through unixODBC and the SQLite3 ODBC driver.
TEST(ConexionOdbc, EjecutaYLeePorOdbc) {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) GTEST_SKIP() << "sin controlador QODBC";
    // The file must be readable as well as present, because the test looks inside it next.
    if (!QFile::exists(QStringLiteral("/etc/odbcinst.ini")) ||
        !QFile(QStringLiteral("/etc/odbcinst.ini")).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "sin unixODBC";
    QFile ini(QStringLiteral("/etc/odbcinst.ini"));
    ini.open(QIODevice::ReadOnly);
    // The section name has to match the DRIVER value in the connection string below; without that
    // entry the connection could not be made.
    if (!ini.readAll().contains("[SQLite3]")) GTEST_SKIP() << "sin el controlador ODBC de SQLite3";

    prueba::EntornoPrueba e;
    ClsAccesoDatos d;
    // The caller states the dialect, since the ODBC string only names a driver. The messages
    // streamed after the assertion show the driver's complaint if connecting fails.
    ASSERT_TRUE(
        d.ConectarOdbc(QStringLiteral("DRIVER=SQLite3;Database=%1").arg(e.ruta(QStringLiteral("odbc.db"))),
                       ClsAccesoDatos::Dialecto::Sqlite))
        << (d.Errores().isEmpty() ? std::string() : d.Errores().first().descripcion.toStdString());
    EXPECT_EQ(d.Plataforma(), QStringLiteral("SQLite"));
    ASSERT_TRUE(d.EjecutarSQL(QStringLiteral("CREATE TABLE X (ID INTEGER PRIMARY KEY, K TEXT UNIQUE)")));
    ASSERT_TRUE(d.EjecutarSQL(QStringLiteral("INSERT INTO X (K) VALUES (?)"), {QStringLiteral("O'Brien")}));
    // The doubled quote spells the same text that was bound just before, so the UNIQUE key rejects
    // it.
    EXPECT_FALSE(d.EjecutarSQL(QStringLiteral("INSERT INTO X (K) VALUES ('O''Brien')")));
    EXPECT_EQ(d.Errores().size(), 1);
    // SQLite understands neither TOP nor the nolock hint, so the statement works only if the
    // dialect rewrite is applied on this route too.
    Recordset rs = d.AbrirConsulta(QStringLiteral("SELECT TOP 1 K FROM X with(nolock)"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Texto(QStringLiteral("K")), QStringLiteral("O'Brien"));
    rs.Cerrar();
    const auto id = d.InsertarConId(QStringLiteral("INSERT INTO X (K) VALUES (?)"), {QStringLiteral("b")});
    ASSERT_TRUE(id.has_value());
    // The first row took id 1 and the rejected duplicate used none, so the new row is 2.
    EXPECT_EQ(*id, 2);

    // Amounts reach the embedded schema through the driver as integers, exactly.
    const Moneda maximo = Moneda::desdeDiezmilesimos(Moneda::kMaximo);
    ASSERT_TRUE(d.EjecutarSQL(QStringLiteral("CREATE TABLE M (IMPORTE INTEGER)")));
    for (const Moneda& m : {maximo, -maximo, Moneda::desdeDiezmilesimos(-1)})
        ASSERT_TRUE(d.EjecutarSQL(QStringLiteral("INSERT INTO M VALUES (?)"), {m.aVariant()}));
    Recordset importes =
        d.AbrirConsulta(QStringLiteral("SELECT IMPORTE, typeof(IMPORTE) FROM M ORDER BY rowid"));
    // The same amounts in the same order as they were inserted; ORDER BY rowid keeps the rows
    // aligned with this list.
    for (const Moneda& m : {maximo, -maximo, Moneda::desdeDiezmilesimos(-1)}) {
        ASSERT_FALSE(importes.Eof());
        EXPECT_EQ(importes.Importe(QStringLiteral("IMPORTE")), m) << m.textoExacto().toStdString();
        EXPECT_EQ(importes.Campo(1).toString(), QStringLiteral("integer"));
        importes.MoveNext();
    }
}

}  // namespace
}  // namespace trelvada
