/*
 * Exercises the text file of connection records, where a line holds name, base, user, an empty
 * field and server, separated by commas. The tests work at byte level: they write raw content into
 * a temporary folder, call RegistroBases, then compare the exact bytes on disk or the records read
 * back. Appending and reading are checked together, because a record has to survive its own round
 * trip. Each test makes its own folder, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/Error.h"
#include "session/RegistroBases.h"

namespace trelvada::sesion {
namespace {

// A file that cannot be opened gives a marker text, so a missing file never compares equal to an
// empty one.
QByteArray leerBytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// Without the Text flag the CR and LF bytes reach the disk unchanged, which the separator tests
// depend on. The QFile closes on return, so the bytes are written out before the registry opens
// the same path. A failed ASSERT_TRUE leaves only this helper; the calling test goes on, marked as
// failed.
void escribirBytes(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// registros counts the records after the append, the new one included.
struct CasoAgregado {
    const char* nombre;
    const char* inicial;  // nullptr: no file
    const char* esperado;
    int registros;
};

class Agregado : public ::testing::TestWithParam<CasoAgregado> {};

// The appended record always ends with CR LF; after a last line without its line break it is
// preceded by a lone CR, and every record reads back as one.
TEST_P(Agregado, AgregaUnaLineaYSeLeeDeNuevo) {
    const auto& c = GetParam();
    QTemporaryDir dir;
    RegistroBases r(dir.filePath(QStringLiteral("BASES.TXT")));
    // An empty literal is still a non-null pointer, so that case creates a file of zero bytes,
    // while nullptr leaves the path without a file.
    if (c.inicial) escribirBytes(r.ruta(), c.inicial);

    // The outer blanks are deliberate: name, base and server must be stored trimmed, while the
    // blanks around the inner slash stay.
    r.AgregaConexionBases(QStringLiteral(" EMPRESA / SRV1 "), QStringLiteral(" empresa "),
                          QStringLiteral("sa"), QStringLiteral("srv1:1500 "), false);

    EXPECT_EQ(leerBytes(r.ruta()), QByteArray(c.esperado));
    const auto todos = r.leer();
    // Fatal on purpose, since last() must not be called on an empty list.
    ASSERT_EQ(todos.size(), c.registros);
    EXPECT_EQ(todos.last().nombre, QStringLiteral("EMPRESA / SRV1"));
    EXPECT_EQ(todos.last().base, QStringLiteral("empresa"));
    EXPECT_EQ(todos.last().usuario, QStringLiteral("sa"));
    EXPECT_EQ(todos.last().clave, QString());
    EXPECT_EQ(todos.last().servidor, QStringLiteral("srv1:1500"));
}

// In the last case the two blanks left on the unfinished line join the new record's name on disk.
// Reading trims them, so the name still compares equal and the count is 2.
INSTANTIATE_TEST_SUITE_P(
    Casos, Agregado,
    ::testing::Values(CasoAgregado{"archivoInexistente", nullptr, "EMPRESA / SRV1,empresa,sa,,srv1:1500\r\n",
                                   1},
                      CasoAgregado{"archivoVacio", "", "EMPRESA / SRV1,empresa,sa,,srv1:1500\r\n", 1},
                      CasoAgregado{"terminado", "A / B,a,u,,b\r\n",
                                   "A / B,a,u,,b\r\nEMPRESA / SRV1,empresa,sa,,srv1:1500\r\n", 2},
                      CasoAgregado{"sinTerminar", "A / B,a,u,,b",
                                   "A / B,a,u,,b\rEMPRESA / SRV1,empresa,sa,,srv1:1500\r\n", 2},
                      CasoAgregado{"ultimaLineaEnBlanco", "A / B,a,u,,b\r\n  ",
                                   "A / B,a,u,,b\r\n  EMPRESA / SRV1,empresa,sa,,srv1:1500\r\n", 2}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(RegistroBases, OracleLlevaNumeralDelanteDelServidor) {
    QTemporaryDir dir;
    RegistroBases r(dir.filePath(QStringLiteral("BASES.TXT")));
    r.AgregaConexionBases(QStringLiteral("X / ORA"), QStringLiteral("x"), QStringLiteral("u"),
                          QStringLiteral("ora"), true);
    EXPECT_EQ(leerBytes(r.ruta()), QByteArray("X / ORA,x,u,,#ora\r\n"));
}

// Any of CR, LF or CR LF ends a record; blank names are never listed; duplicates are; the
// look-up is exact in case and finds the first of two equal names.
TEST(RegistroBases, LeeSeparadoresNombresEnBlancoDuplicadosYBuscaExacto) {
    QTemporaryDir dir;
    RegistroBases r(dir.filePath(QStringLiteral("BASES.TXT")));
    // The records mix the three separators, and the last has none. Of the five lines four are
    // listed, as the third has a blank name. The bytes C1 and E1 are Á and á in Latin-1.
    escribirBytes(r.ruta(),
                  "UNO / S1,uno,u,,s1\r"
                  "DOS / S2,dos,u,,s2:1600\n"
                  " ,nadie,u,,s9\r\n"
                  "UNO / S1,uno_bis,u,,otro\r\n"
                  "\xC1REA / S3,\xE1rea,u,,s3");  // single-byte text

    // The parentheses around the list keep the preprocessor from taking its commas as macro
    // argument separators.
    EXPECT_EQ(r.nombres(), (QList<QString>{QStringLiteral("UNO / S1"), QStringLiteral("DOS / S2"),
                                           QStringLiteral("UNO / S1"), QStringLiteral("ÁREA / S3")}));

    // Outer blanks of the name looked for are ignored, though case is not. Base "uno" rather than
    // "uno_bis" shows that the first duplicate wins.
    const auto uno = r.buscar(QStringLiteral("  UNO / S1 "));
    ASSERT_TRUE(uno);
    EXPECT_EQ(uno->base, QStringLiteral("uno"));
    EXPECT_EQ(uno->servidor, QStringLiteral("s1"));
    EXPECT_FALSE(r.buscar(QStringLiteral("uno / s1")));
    EXPECT_EQ(r.buscar(QStringLiteral("ÁREA / S3"))->base, QStringLiteral("área"));
    EXPECT_EQ(r.buscar(QStringLiteral("DOS / S2"))->servidor, QStringLiteral("s2:1600"));
}

TEST(RegistroBases, SinArchivoNoHayRegistros) {
    QTemporaryDir dir;
    RegistroBases r(dir.filePath(QStringLiteral("BASES.TXT")));
    // Constructing the registry must not create the file.
    EXPECT_FALSE(r.existe());
    EXPECT_TRUE(r.leer().isEmpty());
    EXPECT_FALSE(r.buscar(QString()));
}

// A value that would split or join records is refused and the file stays as it was.
TEST(RegistroBases, RechazaValoresQueRompenElArchivo) {
    QTemporaryDir dir;
    RegistroBases r(dir.filePath(QStringLiteral("BASES.TXT")));
    escribirBytes(r.ruta(), "A / B,a,u,,b\r\n");
    // A comma would shift the fields, CR or LF would end the record early, and U+20AC lies outside
    // Latin-1.
    for (const QString& malo : {QStringLiteral("a,b"), QStringLiteral("a\"b"), QStringLiteral("a\nb"),
                                QStringLiteral("a\rb"), QStringLiteral("a\u20ACb")}) {
        EXPECT_FALSE(RegistroBases::valorAdmisible(malo)) << malo.toStdString();
        // The bad value goes in once as base and once as server with the other arguments valid, so
        // the exception can only come from that field.
        EXPECT_THROW(
            r.AgregaConexionBases(QStringLiteral("N"), malo, QStringLiteral("u"), QStringLiteral("s"), false),
            ErrorTrelvada);
        EXPECT_THROW(
            r.AgregaConexionBases(QStringLiteral("N"), QStringLiteral("b"), QStringLiteral("u"), malo, false),
            ErrorTrelvada);
    }
    EXPECT_TRUE(RegistroBases::valorAdmisible(QStringLiteral("Año / servidor\\instancia:1433")));
    // Ten refused calls later the bytes must be identical, which also rules out a partial write
    // before the exception.
    EXPECT_EQ(leerBytes(r.ruta()), QByteArray("A / B,a,u,,b\r\n"));
}

}  // namespace
}  // namespace trelvada::sesion
