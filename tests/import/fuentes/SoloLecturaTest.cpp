// The user's SELECT runs on the outside source alone and can change nothing: one read-only
// statement, no ATTACH, no PRAGMA, whatever the kind of source.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "ArchivosPrueba.h"
#include "import/fuentes/ConexionOrigen.h"
#include "import/fuentes/Mensajes.h"
#include "import/fuentes/OutsideSource.h"
#include "platform/Carpetas.h"
#include "platform/Error.h"
#include "support/Entorno.h"

namespace trelvada::importacion {
namespace {

// Leaves a file with two movements, 150.25 and -20, and the view Positivos, which lets only the
// first through. The tests count on exactly these rows. A failed ASSERT here returns from this
// helper alone, so the caller carries on and fails in its own checks.
void crearBase(const QString& ruta) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE Movimientos (Fecha TEXT, Importe REAL, Detalle TEXT);"
                           "INSERT INTO Movimientos VALUES ('2024-03-01', 150.25, 'Deposito');"
                           "INSERT INTO Movimientos VALUES ('2024-03-02', -20, NULL);"
                           "CREATE VIEW Positivos AS SELECT * FROM Movimientos WHERE Importe > 0;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

class SoloLectura : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        ruta = dir.filePath(QStringLiteral("origen.db"));
        crearBase(ruta);
        // The ATTACH cases name this file. It exists beforehand so that a refusal cannot be put
        // down to a missing file; SQLite takes an empty file as an empty database.
        escribir(dir.filePath(QStringLiteral("programa.db")), QByteArray());
    }
    // Counts over a connection of its own, apart from OutsideSource, so the answer is what the
    // file holds and not what the source reports. One step is enough because count(*) gives one
    // row even for an empty table.
    qint64 filasEnArchivo() {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(ruta).constData(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM Movimientos", -1, &st, nullptr);
        sqlite3_step(st);
        const qint64 n = sqlite3_column_int64(st, 0);
        // Finalized before closing: sqlite3_close refuses with SQLITE_BUSY while a statement is
        // pending and would leave the connection open.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }
    QTemporaryDir dir;
    QString ruta;

  private:
    static void escribir(const QString& r, const QByteArray& b) { archivos::escribir(r, b); }
};

TEST_P(SoloLectura, RechazaLaSentenciaYElArchivoQuedaIgual) {
    QString sentencia = QString::fromUtf8(GetParam());
    // The parameters are constants fixed before the temporary folder exists, so the real path goes
    // in here; a statement without the mark passes unchanged.
    sentencia.replace(QStringLiteral("%PROGRAMA%"), dir.filePath(QStringLiteral("programa.db")));
    // The same statement is tried on a SQLite file and on a CSV. Both offer a table Movimientos
    // with two rows, so the checks in the loop serve for either. The lambda writes the CSV before
    // its path reaches abrir.
    for (const auto& origen : {OutsideSource::abrir(ruta, nullptr, archivos::sinEspera()),
                               OutsideSource::abrir(
                                   [&] {
                                       const QString csv = dir.filePath(QStringLiteral("Movimientos.csv"));
                                       archivos::escribir(csv, "Fecha,Importe\n2024-03-01,1\n2024-03-02,2\n");
                                       return csv;
                                   }(),
                                   nullptr, archivos::sinEspera())}) {
        try {
            RecordsetOrigen rs(origen, sentencia);
            ADD_FAILURE() << "se aceptó: " << GetParam();
        } catch (const ErrorTrelvada& e) {
            // A refused write, an empty text and a table that does not exist all have to arrive
            // under this one error number.
            EXPECT_EQ(e.info().numero, errores::kConsulta);
        }
        // The source still reads as before.
        RecordsetOrigen rs(origen, QStringLiteral("SELECT count(*) FROM Movimientos"));
        EXPECT_EQ(rs.Campo(0).toLongLong(), 2);
    }
    // Counted once the loop has let go of both sources. A DELETE that had got through would give 0
    // here, an INSERT 3.
    EXPECT_EQ(filasEnArchivo(), 2);
}

// "SELECT 1; SELECT 2" only reads, so it is there for being two statements, and the empty text and
// the lone comment for being none. VACUUM INTO would write another file and leave the row counts
// at 2, so only the expected error can catch it. The upper-case FTS3_TOKENIZER checks that the
// function is recognised in any case.
INSTANTIATE_TEST_SUITE_P(Escrituras, SoloLectura,
                         ::testing::Values("INSERT INTO Movimientos (Fecha) VALUES ('x')",
                                           "UPDATE Movimientos SET Importe = 0", "DELETE FROM Movimientos",
                                           "DROP TABLE Movimientos", "CREATE TABLE Otra (a)",
                                           "SELECT * FROM Movimientos; DELETE FROM Movimientos",
                                           "SELECT 1; SELECT 2", "ATTACH DATABASE '%PROGRAMA%' AS programa",
                                           "ATTACH '%PROGRAMA%' AS p; SELECT * FROM p.sqlite_master",
                                           "PRAGMA query_only = 0", "PRAGMA writable_schema = 1",
                                           "SELECT load_extension('libx')", "VACUUM INTO '/tmp/copia.db'",
                                           "BEGIN", "", "   -- solo un comentario", "SELECT * FROM NoExiste",
                                           "SELECT fts3_tokenizer('simple')",
                                           "SELECT hex(FTS3_TOKENIZER('porter')) FROM Movimientos",
                                           "SELECT fts3_tokenizer('x', zeroblob(8))"));

// Compares the description because the error number is shared with ordinary query errors: a
// function merely unknown to SQLite could pass the parameterised test, but not this one.
TEST(SoloLecturaFts3, LaFuncionSeRechazaNombrandola) {
    auto o = OutsideSource::temporal();
    o->terminarCarga();
    try {
        RecordsetOrigen rs(o, QStringLiteral("SELECT fts3_tokenizer('simple')"));
        ADD_FAILURE() << "se aceptó fts3_tokenizer";
    } catch (const ErrorTrelvada& e) {
        EXPECT_EQ(e.info().descripcion, mensajes::funcionNoPermitida(QStringLiteral("fts3_tokenizer")));
    }
}

// --- what the user's SELECT may take ------------------------------------------------------------

const char* const kRecursivas =
    "CREATE TABLE Movimientos (Fecha TEXT, Importe REAL);"
    "INSERT INTO Movimientos VALUES ('2024-03-01', 1);"
    // Sorted, so nothing comes out before the endless recursion ends.
    "CREATE VIEW Infinita AS WITH RECURSIVE c(x) AS (SELECT 1 UNION SELECT x + 1 FROM c) "
    "SELECT x FROM c ORDER BY x DESC;"
    "CREATE VIEW Infinitas AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
    "SELECT x, 'Movimiento ' || x AS Concepto FROM c;";

// Storing the endless views does not run them, so this returns at once; the recursion starts when
// a statement selects from one. The file lives in the caller's folder, which has to outlast the
// source.
std::shared_ptr<OutsideSource> baseRecursiva(const QTemporaryDir& dir, const LimitesImportacion& limites) {
    const QString ruta = dir.filePath(QStringLiteral("recursiva.db"));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(ruta).constData(), &db);
    sqlite3_exec(db, kRecursivas, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return OutsideSource::abrir(ruta, nullptr, limites);
}

struct CasoLimite {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* nombre;
    LimitesImportacion limites;
    const char* sentencia;
    QString mensaje;
};

class Limite : public ::testing::TestWithParam<CasoLimite> {};

TEST_P(Limite, DetieneLaLecturaConUnMensajeQueNombraElLimite) {
    QTemporaryDir dir;
    auto o = baseRecursiva(dir, GetParam().limites);
    QElapsedTimer reloj;
    reloj.start();
    try {
        // A limit may be reached while the recordset is being built or on a later MoveNext, so
        // both stand inside the try.
        RecordsetOrigen rs(o, QString::fromUtf8(GetParam().sentencia));
        while (!rs.Eof()) rs.MoveNext();
        ADD_FAILURE() << "la lectura terminó";
    } catch (const ErrorTrelvada& e) {
        EXPECT_EQ(e.info().descripcion, GetParam().mensaje);
    }
    // Two of the cases allow 120 seconds, so staying under 30 shows that the reading stopped early
    // on its own limit.
    EXPECT_LT(reloj.elapsed(), 30000);
    // The source still answers afterwards.
    RecordsetOrigen rs(o, QStringLiteral("SELECT count(*) FROM Movimientos"));
    // What the stopped statement used up must not count against the next one on the same source.
    EXPECT_EQ(rs.Campo(0).toLongLong(), 1);
}

LimitesImportacion limites(qint64 filas, int segundos, qint64 memoriaMB) {
    LimitesImportacion l = archivos::sinEspera();
    l.filasMaximas = filas;
    l.segundosMaximos = segundos;
    // The product is worked out in 64 bits: 4096 MB is 4294967296 bytes, more than a 32-bit
    // integer holds.
    l.memoriaMaximaBytes = memoriaMB * 1024 * 1024;
    return l;
}

// Each case tightens one limit and leaves the others wide. Infinita sorts before giving a row, so
// its row count stays at 0 while the second runs out. The text case joins a million pieces of at
// least 12 characters, over 12 million bytes against 4 MB, and would return a single row, far from
// the row limit.
INSTANTIATE_TEST_SUITE_P(
    Casos, Limite,
    ::testing::Values(
        CasoLimite{"tiempoDeUnaVistaRecursiva", limites(5'000'000, 1, 4096), "SELECT x FROM Infinita",
                   mensajes::tiempoMaximoSuperado(1, ajuste::kSegundosMaximos)},
        CasoLimite{"filasDeUnaVistaSinFin", limites(1000, 120, 256), "SELECT * FROM Infinitas",
                   mensajes::filasMaximasSuperadas(1000, ajuste::kFilasMaximas)},
        CasoLimite{
            "memoriaDeUnTextoQueCrece", limites(5'000'000, 120, 4),
            "SELECT length(group_concat(Concepto)) FROM (SELECT Concepto FROM Infinitas LIMIT 1000000)",
            mensajes::memoriaMaximaSuperada(4, ajuste::kMemoriaMaxima)}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(LimiteDeAjustes, LaConexionLeeLosLimitesDeLosAjustesDeLaInstalacion) {
    prueba::EntornoPrueba entorno;
    QFile ajustes(QDir(Carpetas::configuracion()).filePath(QStringLiteral("conexiones.ini")));
    ASSERT_TRUE(ajustes.open(QIODevice::WriteOnly));
    ajustes.write("[Importacion]\nFilasMaximas=10\nSegundosSinCambios=0\n");
    // Closing writes out what QFile still buffers; the connection opened below has to find the
    // complete settings.
    ajustes.close();
    QTemporaryDir dir;
    // Called only to create the file; the source it returns is dropped, and the test reads through
    // ConexionOrigen, which is given no limits in code.
    baseRecursiva(dir, {});
    ConexionOrigen conexion;
    ASSERT_TRUE(conexion.Open(dir.filePath(QStringLiteral("recursiva.db"))));
    try {
        RecordsetOrigen rs = conexion.AbrirRecordset(QStringLiteral("SELECT x FROM Infinitas"));
        while (!rs.Eof()) rs.MoveNext();
        ADD_FAILURE() << "la lectura terminó";
    } catch (const ErrorTrelvada& e) {
        // The view never ends, and the 10 appears only in the settings file, so finding it in the
        // message proves that the value came from there.
        EXPECT_TRUE(e.info().descripcion.contains(QStringLiteral("máximo de 10 filas")));
    }
}

TEST(SoloLecturaAcepta, UnaLecturaConPuntoYComaYComentariosFinales) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("origen.db"));
    crearBase(ruta);
    auto o = OutsideSource::abrir(ruta, nullptr, archivos::sinEspera());
    // Views are listed along with tables.
    EXPECT_EQ(o->tablas(), (QStringList{QStringLiteral("Movimientos"), QStringLiteral("Positivos")}));
    // A closing semicolon, or a comment after it, does not make a second statement, and a read may
    // begin with WITH.
    for (const char* sql :
         {"SELECT Detalle FROM [Positivos];", "SELECT Detalle FROM Positivos; -- fin\n",
          "WITH p AS (SELECT * FROM Movimientos WHERE Importe > 0) SELECT Detalle FROM p /* x */"}) {
        RecordsetOrigen rs(o, QString::fromUtf8(sql));
        ASSERT_FALSE(rs.Eof()) << sql;
        // The column is Detalle; asking for it in lower case checks that names are matched without
        // regard to case.
        EXPECT_EQ(rs.Campo(QStringLiteral("detalle")).toString(), QStringLiteral("Deposito"));
        rs.MoveNext();
        EXPECT_TRUE(rs.Eof());
    }
}

TEST(SoloLecturaAcepta, ElResultadoSigueLegibleAunqueSeCierreLaConexion) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("origen.db"));
    crearBase(ruta);
    auto o = OutsideSource::abrir(ruta, nullptr, archivos::sinEspera());
    RecordsetOrigen rs(o, QStringLiteral("SELECT Importe FROM Movimientos ORDER BY Fecha"));
    // Released before the first value is read, so the recordset must itself hold on to whatever it
    // needs. ORDER BY Fecha fixes the order checked next: 150.25, then -20.
    o.reset();
    EXPECT_DOUBLE_EQ(rs.Campo(0).toDouble(), 150.25);
    rs.MoveNext();
    EXPECT_EQ(rs.Campo(0).toLongLong(), -20);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
}

}  // namespace
}  // namespace trelvada::importacion
