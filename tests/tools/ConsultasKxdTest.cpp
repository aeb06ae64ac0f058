/*
 * Checks the file of search definitions and its companion file of column widths, both as raw bytes
 * on disk and through the lookup that turns a record into a SELECT column list. A definition is a
 * fixed record of 1202 bytes: title 100, table 100, fields 500, a last block of 500, then CR LF.
 * Tests write through the functions under test, read the bytes back with the fixture and parse
 * them with LeerRegistros. The first record for a table answers a lookup, so the order in which a
 * test creates and appends records matters.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/Error.h"
#include "tools/ArchivoIlegible.h"
#include "tools/ConsultasKxd.h"

namespace trelvada::herramientas {
namespace {

// GoogleTest builds a new fixture for each test, so each starts with an empty temporary folder
// that is deleted with it. The two paths name files that do not exist until a test writes them.
class Consultas : public ::testing::Test {
  protected:
    QString archivo() const { return dir.filePath(QStringLiteral("consultas.kxd")); }
    QString anchos() const { return dir.filePath(QStringLiteral("CONSULTASLEN.KXD")); }
    // A file that cannot be opened reads as no bytes, just like an empty one, so the tests have to
    // compare sizes or contents.
    QByteArray leer(const QString& ruta) const {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // ASSERT_TRUE returns from this helper only: after a failed open the calling test is marked as
    // failed but goes on. The destructor of f closes the file, so the bytes are on disk before the
    // caller's next step.
    void escribir(const QString& ruta, const QByteArray& bytes) const {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void agregar(const char* titulo, const char* tabla, const char* campos) {
        AgregarRegistroConsulta(
            archivo(), {QString::fromUtf8(titulo), QString::fromUtf8(tabla), QString::fromUtf8(campos), {}});
    }
    // CamposConsulta answers through two references, the column list and its first column; pairing
    // them lets one comparison cover both.
    std::pair<QString, QString> campos(const QString& tabla, bool stock = false) {
        QString c, p;
        CamposConsulta(tabla, c, p, stock, archivo());
        return {c, p};
    }
    QTemporaryDir dir;
};

TEST_F(Consultas, UnArchivoNuevoTieneOnceRegistrosFijos) {
    CrearDefinicionesConsulta(archivo());
    const QByteArray b = leer(archivo());
    ASSERT_EQ(b.size(), 13222);
    // Record i starts at i * 1202 and its line end sits 1200 bytes in; eleven of them give the
    // 13222 bytes asserted above.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(b.mid(i * 1202 + 1200, 2), QByteArray("\r\n")) << i;
    // Record 9: the table name keeps its two blanks; fields are blank-padded to their widths.
    const QByteArray r9 = b.mid(8 * 1202, 1202);
    EXPECT_EQ(r9.left(100), QByteArray("TAREAS").leftJustified(100, ' '));
    EXPECT_EQ(r9.mid(100, 100), QByteArray("V_TA_Tareas  ").leftJustified(100, ' '));
    EXPECT_EQ(r9.mid(200, 500), QByteArray("|Descripcion|IdTarea|").leftJustified(500, ' '));
    EXPECT_EQ(r9.mid(700, 500), QByteArray(500, ' '));
    const auto registros = LeerRegistros(b);
    ASSERT_EQ(registros.size(), 11u);
    EXPECT_EQ(registros[0].tabla.trimmed(), QStringLiteral("V_MA_ARTICULOS"));
    EXPECT_EQ(registros[9].titulo.trimmed(), QStringLiteral("UnidadNegocio"));
}

TEST_F(Consultas, SeAgregaTrasElUltimoRegistroEntero) {
    CrearDefinicionesConsulta(archivo());
    // These 17 stray bytes take the file to 13239. The last whole record ends at 13222, so the new
    // one has to start there and cover the fragment: 14424 bytes in all, where a plain append
    // would give 14441.
    QFile f(archivo());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("registro a medias");
    // The bytes may still be buffered in f; closing puts them on disk before agregar works on the
    // same path.
    f.close();
    agregar("  NUEVO ", "MA_NUEVA", " |A|B| ");
    const QByteArray b = leer(archivo());
    ASSERT_EQ(b.size(), 12 * 1202);
    const auto registros = LeerRegistros(b);
    EXPECT_EQ(registros[11].titulo, QStringLiteral("NUEVO").leftJustified(100));
    EXPECT_EQ(registros[11].campos, QStringLiteral("|A|B|").leftJustified(500));
    EXPECT_EQ(campos(QStringLiteral("ma_nueva")), std::make_pair(QStringLiteral("A,B"), QStringLiteral("A")));
}

TEST_F(Consultas, LosTextosVanEnLaPaginaDeCodigosDeWindows) {
    agregar("AÑO €", "T", "|Año|");
    const QByteArray b = leer(archivo());
    // Windows-1252 uses one byte per character, Ñ being D1 and € being 80, so this title takes 5
    // bytes where UTF-8 would take 8.
    EXPECT_EQ(b.left(5), QByteArray("A\xD1O \x80"));
    EXPECT_EQ(LeerRegistros(b)[0].titulo.trimmed(), QStringLiteral("AÑO €"));
    EXPECT_EQ(campos(QStringLiteral("T")).first, QStringLiteral("Año"));
}

TEST_F(Consultas, UnValorLargoSeCortaEnSuAncho) {
    // The value is 601 characters long against a width of 500; were it not cut, the record would
    // outgrow 1202 bytes and shift the start of those after it.
    agregar("T", "TABLA", QByteArray(600, 'x').prepend('|').constData());
    EXPECT_EQ(leer(archivo()).size(), 1202);
}

// One lookup and its expected pair. GoogleTest puts nombre into the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct CasoCampos {
    const char* nombre;
    const char* tabla;
    bool stock;
    const char* campos;
    const char* primero;
};

class SelectDeLaBusqueda : public Consultas, public ::testing::WithParamInterface<CasoCampos> {};

TEST_P(SelectDeLaBusqueda, SaleDelPrimerRegistroDeLaTabla) {
    CrearDefinicionesConsulta(archivo());
    // MA_CUENTAS already has a fixed record, so this one comes second and its single CODIGO column
    // must not show up in the result.
    agregar("OTRA", "MA_CUENTAS", "|CODIGO|");
    agregar("UNA", "MA_UNA", "|SOLA|");
    agregar("VACIA", "MA_VACIA", "");
    const auto& c = GetParam();
    EXPECT_EQ(campos(QString::fromUtf8(c.tabla), c.stock),
              std::make_pair(QString::fromUtf8(c.campos), QString::fromUtf8(c.primero)));
}

// A lookup trims the table name and ignores case; with no record, or with an empty list, it gives
// "*" and no first column. Columns of the two article tables are qualified with the table name.
// Stock and PuntoPedido join the list only for STK_MA_ARTICULOS with the flag on: V_MA_ARTICULOS
// with the same flag gets none.
INSTANTIATE_TEST_SUITE_P(
    Casos, SelectDeLaBusqueda,
    ::testing::Values(
        CasoCampos{"primerRegistroGana", "MA_CUENTAS", false, "DESCRIPCION,CODIGO", "DESCRIPCION"},
        CasoCampos{"minusculasYBlancos", "  ma_cuentas ", false, "DESCRIPCION,CODIGO", "DESCRIPCION"},
        CasoCampos{"unaColumna", "MA_UNA", false, "SOLA", "SOLA"},
        CasoCampos{"listaVacia", "MA_VACIA", false, "*", ""},
        CasoCampos{"sinRegistro", "MA_NADA", false, "*", ""},
        CasoCampos{"nombreConBlancosGuardados", "v_ta_tareas", false, "Descripcion,IdTarea", "Descripcion"},
        CasoCampos{"stockConExistencias", "STK_MA_ARTICULOS", true,
                   "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito,Stock,PuntoPedido",
                   "STK_MA_ARTICULOS.DESCRIPCION"},
        CasoCampos{"stockSinExistencias", "stk_ma_articulos", false,
                   "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito",
                   "STK_MA_ARTICULOS.DESCRIPCION"},
        CasoCampos{"vistaDeArticulos", "V_MA_ARTICULOS", true,
                   "V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO", "V_MA_ARTICULOS.DESCRIPCION"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Consultas, SinArchivoTodasLasColumnas) {
    EXPECT_EQ(campos(QStringLiteral("MA_CUENTAS")), std::make_pair(QStringLiteral("*"), QString()));
}

// The custom record is written before the fixed ones and stays first, so it answers. Its columns
// are still qualified, but the stock flag adds nothing, unlike in the stockConExistencias case
// where the fixed record answers.
TEST_F(Consultas, UnRegistroPropioDeStockNoLlevaExistencias) {
    agregar("STK", "STK_MA_ARTICULOS", "|CODIGO|");
    CrearDefinicionesConsulta(archivo());
    EXPECT_EQ(campos(QStringLiteral("STK_MA_ARTICULOS"), true).first,
              QStringLiteral("STK_MA_ARTICULOS.CODIGO"));
}

TEST_F(Consultas, LosAnchosReemplazanLaLineaDeLaClave) {
    escribir(anchos(), "\"A\",\"1|\"\r\n\"b\",\"2|\"\r\n");
    // The key matches without regard to case and the line takes the new spelling, "b" becoming
    // "B", while the line for "A" is left alone. No value returned means there is no notice to
    // show.
    EXPECT_EQ(GrabarAnchosConsulta(QStringLiteral("B"), QStringLiteral("3|4|"), anchos()), std::nullopt);
    EXPECT_EQ(leer(anchos()), QByteArray("\"A\",\"1|\"\r\n\"B\",\"3|4|\"\r\n"));
    GrabarAnchosConsulta(QStringLiteral("C"), QStringLiteral("5|"),
                         dir.filePath(QStringLiteral("NUEVO.KXD")));
    EXPECT_EQ(leer(dir.filePath(QStringLiteral("NUEVO.KXD"))), QByteArray("\"C\",\"5|\"\r\n"));
}

// A width file that is there but cannot be read is not replaced by a copy without its lines; the
// notice says which file and why.
TEST_F(Consultas, UnArchivoDeAnchosIlegibleQuedaComoEstaba) {
    ASSERT_TRUE(archivoIlegible(anchos()));
    const auto aviso = GrabarAnchosConsulta(QStringLiteral("B"), QStringLiteral("3|4|"), anchos());
    ASSERT_TRUE(aviso.has_value());
    EXPECT_TRUE(aviso->contains(anchos())) << aviso->toStdString();
    // What archivoIlegible put at the path exists but is not a regular file, so finding a regular
    // file here would mean it had been replaced.
    const QFileInfo despues(anchos());
    EXPECT_TRUE(despues.exists());
    EXPECT_FALSE(despues.isFile());
}

TEST_F(Consultas, LaTropaAgregaSuRegistroYSusAnchos) {
    const QString anchosTropa = dir.filePath(QStringLiteral("CONSULTASLEN.KXD"));
    DefinicionesTropa(QStringLiteral("V_MV_Tropa"), archivo(), anchosTropa);
    // Only the V_MV_Tropa call leaves a trace: a second call with another table must add neither a
    // record nor a width line, hence the single record below.
    DefinicionesTropa(QStringLiteral("OTRA"), archivo(), anchosTropa);
    const auto registros = LeerRegistros(leer(archivo()));
    ASSERT_EQ(registros.size(), 1u);
    EXPECT_EQ(registros[0].titulo.trimmed(), QStringLiteral("TROPA"));
    EXPECT_EQ(registros[0].tabla.trimmed(), QStringLiteral("V_MV_Tropa"));
    EXPECT_EQ(
        leer(anchosTropa),
        QByteArray("\"V_MV_Tropa\",\"1529.188|1575.081|1139.384|1304.258|3058.377|2908.234|1933.724|\"\r\n"));
}

TEST_F(Consultas, UnArchivoIlegibleEsUnError) {
    // A folder at the path cannot be opened as a file, which forces the failure without depending
    // on permissions.
    const QString carpeta = dir.filePath(QStringLiteral("carpeta"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    EXPECT_THROW(CrearDefinicionesConsulta(carpeta), ErrorTrelvada);
}

}  // namespace
}  // namespace trelvada::herramientas
