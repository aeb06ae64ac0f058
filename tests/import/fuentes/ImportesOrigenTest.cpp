// Amounts from outside sources: a number becomes Moneda from its value, never through a locale
// text, whatever the system's decimal separator; a value past the money range is refused and named.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "ArchivosPrueba.h"
#include "import/ImportacionExtracto.h"
#include "import/fuentes/ImporteOrigen.h"
#include "import/fuentes/OutsideSource.h"
#include "platform/ClsUtilidades.h"

namespace trelvada::importacion {
namespace {

// The expected amount is counted in ten-thousandths, the unit Moneda keeps: 1.125 is 11250.
struct CasoNumero {
    const char* nombre;
    QVariant valor;
    std::optional<qint64> diezmilesimos;  // nothing: refused
};

class Numero : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(Numero, DaElImporteDeSuValorORechazaNombrandolo) {
    const auto& c = GetParam();
    QString problema;
    const auto m = ImporteDeNumero(c.valor, &problema);
    if (c.diezmilesimos) {
        ASSERT_TRUE(m) << problema.toStdString();
        EXPECT_EQ(m->diezmilesimos(), *c.diezmilesimos);
    } else {
        EXPECT_FALSE(m);
        EXPECT_TRUE(problema.contains(QStringLiteral("fuera del rango"))) << problema.toStdString();
        // A refusal must quote the value. A double is written by TextoDeDouble, the others by the
        // variant's own text.
        const QString nombrado =
            c.valor.typeId() == QMetaType::Double ? TextoDeDouble(c.valor.toDouble()) : c.valor.toString();
        EXPECT_TRUE(problema.contains(nombrado)) << problema.toStdString();
    }
}

const double kInfinito = std::numeric_limits<double>::infinity();

// Halves round away from zero: 0.00005 is half a unit and gives 1, while 0.0000499 gives 0.
// Doubles go by their shortest decimal text: 12345678901234.5678 is held as a double that prints
// as ...234.568, hence ...5680. The limit is the largest qint64, 9223372036854775807:
// 922337203685477.5 stays below it and ...477.6 goes past it. Infinity and not-a-number are
// refused with the same range message.
INSTANTIATE_TEST_SUITE_P(
    Casos, Numero,
    ::testing::Values(
        CasoNumero{"tresDecimales", 1.125, 11250}, CasoNumero{"decimaInexacta", 0.1, 1000},
        CasoNumero{"milDoscientosConTresDecimales", 1234.567, 12345670},
        CasoNumero{"menorDiezmilesimo", -0.0001, -1}, CasoNumero{"mitadRedondeaLejosDeCero", 0.00005, 1},
        CasoNumero{"mitadNegativa", -0.00005, -1}, CasoNumero{"debajoDeLaMitad", 0.0000499, 0},
        CasoNumero{"muyChico", 1e-300, 0}, CasoNumero{"quinceCifras", 123456789012.345, 1234567890123450LL},
        CasoNumero{"dieciochoCifrasSeguardanComoElDouble", 12345678901234.5678, 123456789012345680LL},
        CasoNumero{"bordeQueCabe", 922337203685477.5, 9223372036854775000LL},
        CasoNumero{"bordeQueNoCabe", 922337203685477.6, std::nullopt},
        CasoNumero{"enormeNegativo", -1e20, std::nullopt}, CasoNumero{"infinito", kInfinito, std::nullopt},
        CasoNumero{"noEsNumero", std::nan(""), std::nullopt},
        CasoNumero{"enteroMaximo", QVariant::fromValue<qint64>(922337203685477LL), 9223372036854770000LL},
        CasoNumero{"enteroMinimo", QVariant::fromValue<qint64>(-922337203685477LL), -9223372036854770000LL},
        CasoNumero{"enteroPasado", QVariant::fromValue<qint64>(922337203685478LL), std::nullopt},
        CasoNumero{"int", QVariant(-30), -300000}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The marks of the text decide, never the workstation's separators: the last of two marks is the
// decimal one, a repeated mark or a lone one followed by three digits groups thousands, and a
// thousands mark out of its place is refused.
TEST(ImporteDeTexto, CadaTextoSeLeePorSusMarcasYNadaSeRedondeaEnSilencio) {
    // A lone mark before three digits is decimal when the digits ahead of it could not be a
    // thousands group: "1234.567" has four, "0.500" only a zero and ".500" none. Digits past the
    // fourth decimal are accepted only as zeros, so "1.00000" is 1 but "0.00001" is refused, where
    // the same value given as a number would round to 0.
    const std::vector<std::pair<const char*, std::optional<qint64>>> casos{{"1,234.56", 12345600},
                                                                           {"1.234,56", 12345600},
                                                                           {"12,5", 125000},
                                                                           {"+5", 50000},
                                                                           {"1.00000", 10000},
                                                                           {"-0", 0},
                                                                           {"12.500", 125000000},
                                                                           {"-1,500", -15000000},
                                                                           {"1.234.567", 12345670000},
                                                                           {"1234.567", 12345670},
                                                                           {"0.500", 5000},
                                                                           {".500", 5000},
                                                                           {"1,2,3", std::nullopt},
                                                                           {"1.234,5.6", std::nullopt},
                                                                           {"1,5.6.7", std::nullopt},
                                                                           {"1.23,45", std::nullopt},
                                                                           {"1.2345,6", std::nullopt},
                                                                           {"1234.567,8", std::nullopt},
                                                                           {"1.234.56", std::nullopt},
                                                                           {",", std::nullopt},
                                                                           {"-", std::nullopt},
                                                                           {"0.00001", std::nullopt},
                                                                           {"1e5", std::nullopt}};
    // The same expectations run under a point locale and a comma locale, so a result that followed
    // the default locale would fail in one of them.
    for (const QString& locale : {QStringLiteral("C"), QStringLiteral("es_ES")}) {
        QLocale::setDefault(QLocale(locale));
        for (const auto& [texto, esperado] : casos) {
            SCOPED_TRACE(texto);
            QString problema;
            const auto m = ImporteDeTexto(QString::fromLatin1(texto), &problema);
            // Compares acceptance first, so that the amount is read only when there is one.
            ASSERT_EQ(m.has_value(), esperado.has_value()) << problema.toStdString();
            if (m) {
                EXPECT_EQ(m->diezmilesimos(), *esperado);
            } else {
                EXPECT_TRUE(problema.contains(QString::fromLatin1(texto))) << problema.toStdString();
            }
        }
    }
    // The default locale belongs to the whole process and would otherwise carry over into the
    // tests that follow.
    QLocale::setDefault(QLocale::c());
}

// --- the same values through each kind of file, under a comma and a point locale ---------------

struct Valor {
    const char* texto;  // as the file holds it (a spreadsheet or SQLite REAL holds its double)
    // Expected ten-thousandths per source; nothing: refused, naming the value.
    std::optional<qint64> csv, xls, dbf, db;
};

// The last three sit at the edge of qint64. 922337203685477.5807 is its maximum divided by 10000,
// so text sources read it exactly; as a double it prints as ...477.6, which is past the limit and
// refused. One ten-thousandth more, ...5808, is refused from every source.
const std::vector<Valor> kValores{
    {"1.125", 11250, 11250, 11250, 11250},
    {"1234.567", 12345670, 12345670, 12345670, 12345670},
    {"-0.0001", -1, -1, -1, -1},
    {"123456789012.345", 1234567890123450LL, 1234567890123450LL, 1234567890123450LL, 1234567890123450LL},
    // 18 digits: exact where the file holds text, the double's value where it holds a double.
    {"12345678901234.5678", 123456789012345678LL, 123456789012345680LL, 123456789012345678LL,
     123456789012345680LL},
    {"922337203685477.5807", 9223372036854775807LL, std::nullopt, 9223372036854775807LL, std::nullopt},
    {"-922337203685477.5807", -9223372036854775807LL, std::nullopt, -9223372036854775807LL, std::nullopt},
    {"922337203685477.5808", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
};

enum class Tipo { Csv, Xls, Dbf, Db };

struct CasoArchivo {
    const char* nombre;
    Tipo tipo;
    const char* locale;
};

// Runs one kind of file under one default locale. SetUp sets the locale before the test body
// writes and opens the file, and TearDown restores it even after a fatal assertion in the body.
class ImportesDeArchivo : public ::testing::TestWithParam<CasoArchivo> {
  protected:
    void SetUp() override { QLocale::setDefault(QLocale(QString::fromLatin1(GetParam().locale))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // A file with one movement per value, opened as the import opens it; returns its table.
    std::shared_ptr<OutsideSource> abrir(QString& tabla) {
        // tabla is an output: the name to query, which depends on the kind. It is the file's base
        // name for CSV and dBase, the sheet's name plus "$" for Excel, and the table's own name
        // for SQLite.
        const Tipo t = GetParam().tipo;
        if (t == Tipo::Csv) {
            QByteArray b = "Fecha;Importe;Concepto\r\n";
            // The text is copied as it stands, so the file keeps all its digits, and the decimal
            // mark is a point under both locales.
            for (const Valor& v : kValores) b += QByteArray("01/03/2024;") + v.texto + ";x\r\n";
            tabla = QStringLiteral("extracto");
            return escribirYAbrir(QStringLiteral("extracto.csv"), b);
        }
        if (t == Tipo::Xls) {
            archivos::Hoja h{QStringLiteral("Hoja1"), {{QStringLiteral("Fecha"), QStringLiteral("Importe")}}};
            for (const Valor& v : kValores)
                h.celdas.push_back({QStringLiteral("01/03/2024"), QString::fromLatin1(v.texto).toDouble()});
            tabla = QStringLiteral("Hoja1$");
            return escribirYAbrir(QStringLiteral("extracto.xls"), archivos::libroXls({h}));
        }
        if (t == Tipo::Dbf) {
            std::vector<archivos::RegistroDbf> registros;
            // dBase numbers are text of fixed width, padded on the left. 21 is exactly the length
            // of the longest value, "-922337203685477.5807", and must match the width declared for
            // IMPORTE below.
            for (const Valor& v : kValores)
                registros.push_back({{"01/03/2024", QByteArray(v.texto).rightJustified(21)}});
            tabla = QStringLiteral("movim");
            return escribirYAbrir(
                QStringLiteral("movim.dbf"),
                archivos::tablaDbf({{"FECHA", 'C', 10}, {"IMPORTE", 'N', 21, 4}}, registros));
        }
        // The remaining kind, SQLite. The library writes this file itself, so it does not go
        // through escribirYAbrir.
        const QString ruta = dir.filePath(QStringLiteral("origen.db"));
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE Movimientos (Fecha TEXT, Importe REAL)", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Movimientos VALUES ('01/03/2024', ?)", -1, &st, nullptr);
        // One prepared statement serves all the rows; it has to be reset after each step before a
        // new value can be bound.
        for (const Valor& v : kValores) {
            sqlite3_bind_double(st, 1, QString::fromLatin1(v.texto).toDouble());
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        // The statement is finalized before closing, since sqlite3_close refuses to close a
        // connection that still has one. The file is opened as a source only after that.
        sqlite3_finalize(st);
        sqlite3_close(db);
        tabla = QStringLiteral("Movimientos");
        return OutsideSource::abrir(ruta, nullptr, archivos::sinEspera());
    }

    // Picks the column of kValores for the kind under test; an empty result means the value must
    // be refused.
    std::optional<qint64> esperado(const Valor& v) const {
        switch (GetParam().tipo) {
            case Tipo::Csv:
                return v.csv;
            case Tipo::Xls:
                return v.xls;
            case Tipo::Dbf:
                return v.dbf;
            case Tipo::Db:
                return v.db;
        }
        // Not reached by the four kinds, which return inside the switch; it gives the function a
        // value on every path.
        return std::nullopt;
    }

    // Lives as long as the fixture, so the folder is deleted only after the source and recordset
    // local to the test body are gone.
    QTemporaryDir dir;

  private:
    std::shared_ptr<OutsideSource> escribirYAbrir(const QString& nombre, const QByteArray& bytes) {
        const QString ruta = dir.filePath(nombre);
        archivos::escribir(ruta, bytes);
        return OutsideSource::abrir(ruta, nullptr, archivos::sinEspera());
    }
};

TEST_P(ImportesDeArchivo, CadaImporteSeLeeExactoOSeRechazaNombrandolo) {
    QString tabla;
    auto origen = abrir(tabla);
    // The table name is quoted because a sheet's name ends in "$".
    RecordsetOrigen rs(origen, QStringLiteral("SELECT Fecha, Importe FROM ") + nombreCitado(tabla));
    const QStringList columnas{QStringLiteral("Fecha"), QStringLiteral("Importe")};
    // Records are matched to kValores by position, so the file must return them in the order they
    // were written.
    for (const Valor& v : kValores) {
        SCOPED_TRACE(v.texto);
        ASSERT_FALSE(rs.Eof());
        // The values are passed in the same order as columnas, which tells the reader which field
        // each one is.
        const LecturaRegistro l = LeerRegistroOrigen(columnas, {rs.Campo(0), rs.Campo(1)});
        if (const auto e = esperado(v)) {
            ASSERT_TRUE(l.movimiento) << l.problema.toStdString();
            ASSERT_TRUE(l.movimiento->importe);
            EXPECT_EQ(l.movimiento->importe->diezmilesimos(), *e);
        } else {
            EXPECT_FALSE(l.movimiento);
            // The message starts with the field at fault. The refused values share the fifteen
            // digits 922337203685477, so this part is found whether the value is named from text
            // or from a double.
            EXPECT_TRUE(l.problema.startsWith(QStringLiteral("importe"))) << l.problema.toStdString();
            EXPECT_TRUE(l.problema.contains(QStringLiteral("922337203685477"))) << l.problema.toStdString();
        }
        // Advances after a refusal as well: one bad amount does not keep the next record from
        // being read.
        rs.MoveNext();
    }
    // Confirms that the source holds no records beyond the ones written.
    EXPECT_TRUE(rs.Eof());
}

// Pairs each kind with a comma locale and a point locale; the expected amounts depend on the kind
// alone.
INSTANTIATE_TEST_SUITE_P(
    Casos, ImportesDeArchivo,
    ::testing::Values(CasoArchivo{"csvComa", Tipo::Csv, "es_AR"}, CasoArchivo{"csvPunto", Tipo::Csv, "C"},
                      CasoArchivo{"xlsComa", Tipo::Xls, "es_AR"}, CasoArchivo{"xlsPunto", Tipo::Xls, "C"},
                      CasoArchivo{"dbfComa", Tipo::Dbf, "es_AR"}, CasoArchivo{"dbfPunto", Tipo::Dbf, "C"},
                      CasoArchivo{"sqliteComa", Tipo::Db, "es_AR"},
                      CasoArchivo{"sqlitePunto", Tipo::Db, "C"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The column decides the sign: a Debe of 1.125 becomes -11250, and a Haber of -2.5 becomes +25000.
// A zero in Debe counts as no debit, so the amount is taken from Haber.
TEST(ImporteDebeHaber, UnNumeroDaElSignoPorSuValorYNoPorSuTexto) {
    QLocale::setDefault(QLocale(QStringLiteral("es_AR")));
    const QStringList columnas{QStringLiteral("Fecha"), QStringLiteral("Debe"), QStringLiteral("Haber")};
    const auto debe = LeerRegistroOrigen(columnas, {QStringLiteral("01/03/2024"), 1.125, QVariant()});
    const auto haber = LeerRegistroOrigen(columnas, {QStringLiteral("01/03/2024"), 0.0, -2.5});
    // 1e16 is past the money range; the refusal names it in the short form a double prints as,
    // "1e+16".
    const auto pasado = LeerRegistroOrigen(columnas, {QStringLiteral("01/03/2024"), 1e16, QVariant()});
    // Restored before the assertions, because a failing ASSERT leaves the function at once and
    // would pass es_AR on to later tests.
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(debe.movimiento && debe.movimiento->importe);
    EXPECT_EQ(debe.movimiento->importe->diezmilesimos(), -11250);
    ASSERT_TRUE(haber.movimiento && haber.movimiento->importe);
    EXPECT_EQ(haber.movimiento->importe->diezmilesimos(), 25000);
    EXPECT_FALSE(pasado.movimiento);
    EXPECT_TRUE(pasado.problema.contains(QStringLiteral("1e+16"))) << pasado.problema.toStdString();
}

}  // namespace
}  // namespace trelvada::importacion
