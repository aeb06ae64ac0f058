/*
 * Checks a string builder whose capacity is counted in characters and grows in whole chunks, apart
 * from the text length it reports. Plain tests walk one builder through a sequence of edits and
 * compare text, length and capacity along the way, so the order of their calls matters. The
 * parameterised suites feed a table of cases through a single body: growth by chunk size,
 * searches, and failing calls. The failure suite also requires that text, length, capacity and
 * chunk size come out of an error untouched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "tools/ErrorEjecucion.h"
#include "tools/cStringBuilder.h"

namespace trelvada::herramientas {
namespace {

// Added to a start of 1, this already exceeds 32 bits, which the overflow case for Remove relies
// on.
constexpr qint32 kMaximo = std::numeric_limits<qint32>::max();

// Cycles through a to z so that a lost, repeated or shifted stretch changes the text, which a run
// of equal letters would hide. Each call restarts at 'a': letras(28) ends in "zab", and letras(0)
// is empty.
QString letras(qsizetype n) {
    QString s(n, QLatin1Char('a'));
    for (qsizetype i = 0; i < n; ++i) s[i] = QChar(static_cast<char16_t>(u'a' + i % 26));
    return s;
}

// The default chunk size is known from the start, yet capacity stays 0 until something is stored.
TEST(cStringBuilder, UnoNuevoEstaVacio) {
    cStringBuilder b;
    EXPECT_EQ(b.Length(), 0);
    EXPECT_EQ(b.Capacity(), 0);
    EXPECT_EQ(b.ChunkSize(), 8192);
    EXPECT_EQ(b.toString(), QString());
}

struct CasoCrecimiento {
    const char* nombre;
    qint32 bloque;                  // 0: the default
    std::vector<qsizetype> piezas;  // lengths appended in turn
    // Expected capacity in characters once the last piece is in.
    qint32 capacidad;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type; without it a failing case would be printed as raw bytes.
void PrintTo(const CasoCrecimiento& c, std::ostream* os) {
    *os << c.nombre;
}

class Crecimiento : public ::testing::TestWithParam<CasoCrecimiento> {};

// The capacity grows by the fewest whole chunks that hold the content.
TEST_P(Crecimiento, CapacidadEnBloquesEnteros) {
    const auto& c = GetParam();
    cStringBuilder b;
    // The size must be skipped when it is 0, since ChunkSize(0) raises an error instead of
    // choosing the default.
    if (c.bloque) b.ChunkSize(c.bloque);
    QString esperado;
    for (qsizetype n : c.piezas) {
        const QString pieza = letras(n);
        b.Append(pieza);
        esperado += pieza;
    }
    EXPECT_EQ(b.Capacity(), c.capacidad);
    EXPECT_EQ(b.Length(), esperado.size());
    EXPECT_EQ(b.toString(), esperado);
}

// With chunks of 10, the piece of 3 gives capacity 10; the piece of 25 makes 28 characters, so two
// chunks are added at once to reach 30. At the default size, 8000 + 192 fills 8192 exactly and
// adds nothing, while one character more needs a second chunk.
INSTANTIATE_TEST_SUITE_P(cStringBuilder, Crecimiento,
                         ::testing::Values(CasoCrecimiento{"Tres", 0, {3}, 8192},
                                           CasoCrecimiento{"UnBloqueYUno", 0, {8193}, 16384},
                                           CasoCrecimiento{"JustoUnBloque", 0, {8000, 192}, 8192},
                                           CasoCrecimiento{"SeCruzaElBorde", 0, {8000, 193}, 16384},
                                           CasoCrecimiento{"TextoVacioNoCrece", 0, {0}, 0},
                                           CasoCrecimiento{"VariosBloquesDeUnaVez", 10, {3, 25}, 30},
                                           CasoCrecimiento{"BloqueDeUno", 1, {1, 1, 5}, 7}));

TEST(cStringBuilder, AppendNLAgregaCRLF) {
    cStringBuilder b;
    b.AppendNL(u"x");
    EXPECT_EQ(b.Length(), 3);
    EXPECT_EQ(b.toString(), QStringLiteral("x\r\n"));
    b.AppendByVal(QStringLiteral("y"));
    EXPECT_EQ(b.toString(), QStringLiteral("x\r\ny"));
}

TEST(cStringBuilder, TheStringReemplazaYSoloHaceCrecer) {
    cStringBuilder b;
    b.TheString(letras(10000));
    EXPECT_EQ(b.Capacity(), 16384);
    EXPECT_EQ(b.Length(), 10000);
    // Shorter text reuses the two chunks that 10000 characters needed.
    b.TheString(u"corto");
    EXPECT_EQ(b.Capacity(), 16384);
    EXPECT_EQ(b.toString(), QStringLiteral("corto"));
    // Empty text is the exception: it gives the capacity back instead of keeping it.
    b.TheString(u"");
    EXPECT_EQ(b.Capacity(), 0);
    EXPECT_EQ(b.Length(), 0);
}

TEST(cStringBuilder, ClearConservaElBloque) {
    cStringBuilder b;
    b.ChunkSize(100);
    b.Append(u"abc");
    b.Clear();
    EXPECT_EQ(b.Length(), 0);
    EXPECT_EQ(b.Capacity(), 0);
    EXPECT_EQ(b.ChunkSize(), 100);
    // Growing again to 100, not 8192, shows that the chunk size still applies after the clear.
    b.Append(u"x");
    EXPECT_EQ(b.Capacity(), 100);
}

TEST(cStringBuilder, InsertEnLosBordesYConVariosBloques) {
    cStringBuilder b;
    b.ChunkSize(4);
    b.Append(u"abcd");
    // Insert positions count from 0, and the current length is accepted as a position, which makes
    // the next insert an append. The fifth character takes capacity from 4 to 8, and the three
    // inserts end at 7 characters.
    b.Insert(0, u"<");
    b.Insert(b.Length(), u">");
    b.InsertByVal(3, QStringLiteral("-"));
    EXPECT_EQ(b.toString(), QStringLiteral("<ab-cd>"));
    EXPECT_EQ(b.Capacity(), 8);
    // Longer than the spare room plus one chunk: as many chunks as needed.
    b.Insert(1, letras(10));
    // 7 + 10 = 17 characters need five chunks of 4, hence 20; adding a single chunk would stop at
    // 12.
    EXPECT_EQ(b.toString(), QStringLiteral("<") + letras(10) + QStringLiteral("ab-cd>"));
    EXPECT_EQ(b.Length(), 17);
    EXPECT_EQ(b.Capacity(), 20);
}

TEST(cStringBuilder, RemoveQuitaSoloLoPedido) {
    cStringBuilder b;
    b.Append(u"abcd");
    // Takes a start counted from 0 and a number of characters, and leaves the capacity alone.
    b.Remove(1, 2);
    EXPECT_EQ(b.toString(), QStringLiteral("ad"));
    EXPECT_EQ(b.Capacity(), 8192);
    // Removing nothing right at the end is valid, whereas a start beyond the end fails even with a
    // length of 0.
    b.Remove(2, 0);
    b.Remove(0, 2);
    EXPECT_EQ(b.toString(), QString());
}

struct CasoBusqueda {
    const char* buscado;
    // Counts from 1; the cases with 0 and -5 search from the first character.
    qint32 desde;
    // 0 tells upper from lower case, 1 ignores case, and 2 is rejected with an error.
    qint32 comparacion;
    // Counts from 1, with 0 for no match.
    qint32 posicion;
};

void PrintTo(const CasoBusqueda& c, std::ostream* os) {
    *os << c.buscado << " desde " << c.desde << " comparacion " << c.comparacion;
}

class Busqueda : public ::testing::TestWithParam<CasoBusqueda> {};

// On the content "abcab", in a buffer that once held "abcabXc": what was removed is not content.
TEST_P(Busqueda, PosicionDesdeUnoOCero) {
    const auto& c = GetParam();
    cStringBuilder b;
    b.Append(u"abcabXc");
    b.Remove(5, 2);
    EXPECT_EQ(b.Find(QString::fromLatin1(c.buscado), c.desde, c.comparacion), c.posicion);
}

// Searching "b" from 3 skips the match at 2 and finds the one at 5. "ab" from 5 gives 0 because
// its last match begins at 4. "Xc" and "c" from 6 would match if the search ran past the length
// into the removed characters.
INSTANTIATE_TEST_SUITE_P(cStringBuilder, Busqueda,
                         ::testing::Values(CasoBusqueda{"b", 1, 0, 2}, CasoBusqueda{"c", 1, 0, 3},
                                           CasoBusqueda{"x", 1, 0, 0}, CasoBusqueda{"B", 1, 1, 2},
                                           CasoBusqueda{"B", 1, 0, 0}, CasoBusqueda{"b", 0, 0, 2},
                                           CasoBusqueda{"b", -5, 0, 2}, CasoBusqueda{"b", 3, 0, 5},
                                           CasoBusqueda{"ab", 5, 0, 0}, CasoBusqueda{"cab", 1, 0, 3},
                                           CasoBusqueda{"Xc", 1, 1, 0}, CasoBusqueda{"c", 6, 0, 0},
                                           CasoBusqueda{"CAB", 2, 1, 3}));

TEST(cStringBuilder, HeapMinimizeDevuelveBloquesEnteros) {
    cStringBuilder b;
    b.Append(u"abc");
    b.ChunkSize(1);
    // Spare room shrinks in steps of the current chunk size, not the one used for growing: from
    // 8189 spare characters down to 1, so one chunk stays free.
    b.HeapMinimize();
    EXPECT_EQ(b.Capacity(), 4);
    EXPECT_EQ(b.toString(), QStringLiteral("abc"));
    b.HeapMinimize();  // one chunk of spare room: nothing changes
    EXPECT_EQ(b.Capacity(), 4);

    cStringBuilder c;
    c.ChunkSize(10);
    c.Append(letras(5));
    c.Append(letras(40));  // capacity 50, spare 5
    c.ChunkSize(2);
    c.HeapMinimize();  // 5 > 2: down to a spare of 1
    EXPECT_EQ(c.Capacity(), 46);
    EXPECT_EQ(c.Length(), 45);
}

struct CasoFallo {
    const char* nombre;
    // Must leave the chunk size at 3, because the test body checks it after the error.
    std::function<void(cStringBuilder&)> operacion;
    qint64 numero;
};

void PrintTo(const CasoFallo& c, std::ostream* os) {
    *os << c.nombre;
}

class FalloBuilder : public ::testing::TestWithParam<CasoFallo> {};

// A failing member raises the runtime's number and leaves the builder as it was.
TEST_P(FalloBuilder, ErrorYSinCambios) {
    const auto& c = GetParam();
    cStringBuilder b;
    // Chunks of 1 make the capacity exactly 4, with no spare room. Switching to 3 afterwards does
    // not resize, so a failed call that had already grown the buffer would show up as a different
    // capacity.
    b.ChunkSize(1);
    b.Append(u"abcd");
    b.ChunkSize(3);
    try {
        c.operacion(b);
        // FAIL returns from the test body, so the state checks below run after an expected error
        // and not after a call that wrongly succeeded.
        FAIL() << "no error";
    } catch (const ErrorTrelvada& e) {
        EXPECT_EQ(e.info().numero, c.numero);
    }
    EXPECT_EQ(b.toString(), QStringLiteral("abcd"));
    EXPECT_EQ(b.Length(), 4);
    EXPECT_EQ(b.Capacity(), 4);
    EXPECT_EQ(b.ChunkSize(), 3);
}

// On four characters, Insert accepts positions 0 to 4, and Remove(3, 2) fails because it would end
// at 5. The overflow cases use 1 << 30 since, at two bytes a character, it comes to 2^31, one more
// than a signed 32-bit number holds.
INSTANTIATE_TEST_SUITE_P(
    cStringBuilder, FalloBuilder,
    ::testing::Values(
        CasoFallo{"InsertTrasElFinal", [](cStringBuilder& b) { b.Insert(5, u"x"); },
                  ejecucion::kFueraDeRango},
        CasoFallo{"InsertNegativo", [](cStringBuilder& b) { b.Insert(-1, u"x"); }, ejecucion::kFueraDeRango},
        CasoFallo{"RemoveMasAllaDelFin", [](cStringBuilder& b) { b.Remove(3, 2); }, ejecucion::kFueraDeRango},
        CasoFallo{"RemoveDesdeFuera", [](cStringBuilder& b) { b.Remove(5, 0); }, ejecucion::kFueraDeRango},
        CasoFallo{"RemoveIndiceNegativo", [](cStringBuilder& b) { b.Remove(-1, 1); },
                  ejecucion::kFueraDeRango},
        CasoFallo{"RemoveLargoNegativo", [](cStringBuilder& b) { b.Remove(2, -1); },
                  ejecucion::kFueraDeRango},
        // Byte offsets past 32 bits overflow before any range check.
        CasoFallo{"InsertConOffsetDesbordado", [](cStringBuilder& b) { b.Insert(1 << 30, u"x"); },
                  ejecucion::kDesbordamiento},
        CasoFallo{"RemoveConFinDesbordado", [](cStringBuilder& b) { b.Remove(1, kMaximo); },
                  ejecucion::kDesbordamiento},
        CasoFallo{"RemoveConLargoDesbordado", [](cStringBuilder& b) { b.Remove(0, 1 << 30); },
                  ejecucion::kDesbordamiento},
        // A chunk below one character would never reach the needed capacity.
        CasoFallo{"BloqueCero", [](cStringBuilder& b) { b.ChunkSize(0); }, ejecucion::kLlamadaNoValida},
        CasoFallo{"BloqueNegativo", [](cStringBuilder& b) { b.ChunkSize(-8); }, ejecucion::kLlamadaNoValida},
        CasoFallo{"BloqueDesbordado", [](cStringBuilder& b) { b.ChunkSize(1 << 30); },
                  ejecucion::kDesbordamiento},
        // Growth by a chunk that takes the capacity past 32 bits.
        CasoFallo{"CrecimientoDesbordado",
                  [](cStringBuilder& b) {
                      // The largest chunk whose byte size still fits, so setting it succeeds.
                      // Added to the existing 4 characters it gives 2^30 + 3, whose byte size no
                      // longer fits, and the append fails.
                      b.ChunkSize((1 << 30) - 1);
                      try {
                          b.Append(u"e");
                      } catch (...) {
                          // Puts back the size the test body expects, then rethrows the same error
                          // so its number can be checked.
                          b.ChunkSize(3);
                          throw;
                      }
                  },
                  ejecucion::kDesbordamiento},
        CasoFallo{"InsertDesbordado",
                  [](cStringBuilder& b) {
                      // Position 0 is valid here, so the error can come from the growth alone and
                      // shows that Insert guards it as Append does.
                      b.ChunkSize((1 << 30) - 1);
                      try {
                          b.Insert(0, u"e");
                      } catch (...) {
                          b.ChunkSize(3);
                          throw;
                      }
                  },
                  ejecucion::kDesbordamiento},
        CasoFallo{"ComparacionDesconocida", [](cStringBuilder& b) { b.Find(u"a", 1, 2); },
                  ejecucion::kLlamadaNoValida}));

}  // namespace
}  // namespace trelvada::herramientas
