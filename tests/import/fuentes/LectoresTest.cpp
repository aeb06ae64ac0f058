// The readers of outside files, each on a small file of its kind, read back through the SQL
// that the import would run.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "ArchivosPrueba.h"
#include "import/fuentes/LectorCsv.h"
#include "import/fuentes/Mensajes.h"
#include "import/fuentes/OutsideSource.h"
#include "platform/Error.h"

namespace trelvada::importacion {
namespace {

using archivos::escribir;

// Every row of a statement as texts ("<null>" for Null), columns joined by "|".
QStringList filas(const std::shared_ptr<OutsideSource>& o, const QString& sql) {
    // The recordset is walked once from its first row, and MoveNext is what ends the loop. Each
    // test compares the whole result as a list, so a lost, extra or reordered row fails it, not
    // just a wrong value.
    QStringList r;
    RecordsetOrigen rs(o, sql);
    while (!rs.Eof()) {
        QStringList f;
        for (int i = 0; i < rs.cantidadCampos(); ++i) {
            // The QVariant is kept until Null has been checked, because toString gives an empty
            // text for a Null too. A row with 7, an empty text and a Null thus becomes
            // "7||<null>", which keeps the two apart.
            const QVariant v = rs.Campo(i);
            f << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        r << f.join(QLatin1Char('|'));
        rs.MoveNext();
    }
    return r;
}

// Takes the column names from the statement itself without reading a row. The table name goes
// through nombreCitado because names such as "Mis datos$" hold a blank and a dollar sign that bare
// SQL would not accept.
QStringList columnas(const std::shared_ptr<OutsideSource>& o, const QString& tabla) {
    RecordsetOrigen rs(o, QStringLiteral("SELECT * FROM ") + nombreCitado(tabla));
    QStringList r;
    for (int i = 0; i < rs.cantidadCampos(); ++i) r << rs.nombreCampo(i);
    return r;
}

// Meant for statements of one column: three rows of typeof become one text such as
// "real,real,null", in row order. With a single row it is simply that value, as with a sum.
QString tipos(const std::shared_ptr<OutsideSource>& o, const QString& sql) {
    return filas(o, sql).join(QLatin1Char(','));
}

// --- text files ---------------------------------------------------------------------------------

struct CasoSeparador {
    // Becomes the suffix of the test's name, where GoogleTest takes only ASCII letters, digits and
    // underscores, so it must stay one plain word and be unique within its suite.
    const char* nombre;
    const char* texto;
    char separador;
};

class Separador : public ::testing::TestWithParam<CasoSeparador> {};

// Only the first line that is not empty decides. In "puntoYComa" the second line, 1,5;2,5;x, has
// two commas and two semicolons, while the heading has two semicolons and no comma.
TEST_P(Separador, EligeElQueMasAparecePrimeraLinea) {
    EXPECT_EQ(LectorCsv::separadorDe(QString::fromUtf8(GetParam().texto)), QChar(GetParam().separador));
}

// The counts behind the less obvious cases: "tabulador" has two tabs against one comma and one
// semicolon; "ignoraLosEntreComillas" has two commas outside the quotes against three semicolons
// inside them; "unaSolaColumna" has no candidate at all and falls back to the comma.
INSTANTIATE_TEST_SUITE_P(Casos, Separador,
                         ::testing::Values(CasoSeparador{"coma", "Fecha,Importe,Detalle\n1,2,3", ','},
                                           CasoSeparador{"puntoYComa", "Fecha;Importe;Detalle\n1,5;2,5;x",
                                                         ';'},
                                           CasoSeparador{"tabulador", "Fecha\tImporte\tDe,ta;lle\n", '\t'},
                                           CasoSeparador{"ignoraLosEntreComillas", "\"a;b;c;d\",x,y\n", ','},
                                           CasoSeparador{"lineasVaciasAlPrincipio", "\n\nA;B\n", ';'},
                                           CasoSeparador{"unaSolaColumna", "Fecha\n2024-01-01\n", ','}),
                         [](const auto& info) { return std::string(info.param.nombre); });

class LectorTexto : public ::testing::Test {
  protected:
    // Writes the bytes as they are and opens them through the same entry point for all kinds of
    // file. Every call uses the same path, so a second call within a test replaces the file of the
    // first. With avisos left null the test does not look at warnings.
    std::shared_ptr<OutsideSource> cargar(const QByteArray& bytes, QStringList* avisos = nullptr) {
        // The name has two dots on purpose: the tests expect the table to be called "banco", the
        // part before the first dot, and not "banco.2024".
        const QString ruta = dir.filePath(QStringLiteral("banco.2024.csv"));
        escribir(ruta, bytes);
        return OutsideSource::abrir(ruta, avisos, archivos::sinEspera());
    }
    // Belongs to the fixture, so the file is still there after cargar returns and the directory is
    // removed when the test ends.
    QTemporaryDir dir;
};

// One file joins the rules for quoted text: a separator and a line break inside quotes belong to
// the field, and a doubled quote stands for one. Outside quotes the blanks around a field are
// dropped, an empty field is Null, and a blank line gives no row.
TEST_F(LectorTexto, CamposEntreComillasConSeparadoresComillasYSaltos) {
    auto o = cargar(
        "Fecha,Importe,Detalle\r\n"
        "2024-03-01,150.5,\"Pago, proveedor \"\"ACME\"\"\"\r\n"
        "2024-03-02,-20,\"dos\r\nlineas\"\r\n"
        "\r\n"
        "2024-03-03,,  con blancos  \r\n");
    EXPECT_EQ(o->tablas(), QStringList{QStringLiteral("banco")});
    EXPECT_EQ(columnas(o, QStringLiteral("banco")),
              (QStringList{QStringLiteral("Fecha"), QStringLiteral("Importe"), QStringLiteral("Detalle")}));
    EXPECT_EQ(filas(o, QStringLiteral("SELECT * FROM [banco]")),
              (QStringList{QStringLiteral("2024-03-01|150.5|Pago, proveedor \"ACME\""),
                           QStringLiteral("2024-03-02|-20|dos\r\nlineas"),
                           QStringLiteral("2024-03-03|<null>|con blancos")}));
    // The amounts are numbers, so the user's SELECT can compare and add them.
    EXPECT_EQ(tipos(o, QStringLiteral("SELECT typeof(Importe) FROM banco")),
              QStringLiteral("real,real,null"));
    // Only 150.5 remains: -20 fails the condition, and comparing Null with 0 is not true in SQL,
    // so the empty amount is left out as well.
    EXPECT_EQ(tipos(o, QStringLiteral("SELECT sum(Importe) FROM banco WHERE Importe > 0")),
              QStringLiteral("150.5"));
}

// The amounts use a decimal comma and so stay text, as typeof shows, and "000123" keeps the zeros
// that a conversion to a number would lose.
TEST_F(LectorTexto, PuntoYComaConComaDecimalYCerosALaIzquierdaQuedanComoTexto) {
    // The bytes F3 and E9 are not valid UTF-8 where they stand, which is what leads to the other
    // encoding. The last literal is split after \xE9 because the "d" that follows is a hexadecimal
    // digit and would be taken into the escape.
    auto o = cargar(
        "Fecha;Comprobante;Importe;Concepto\n"
        "01/03/2024;000123;1.234,56;Dep\xF3sito\n"  // Windows-1252
        "02/03/2024;000124;-12,5;Cr\xE9"
        "dito\n");
    EXPECT_EQ(filas(o, QStringLiteral("SELECT Comprobante, Importe, Concepto, typeof(Importe) FROM banco")),
              (QStringList{QStringLiteral("000123|1.234,56|Depósito|text"),
                           QStringLiteral("000124|-12,5|Crédito|text")}));
}

// The byte order mark must not become part of the first heading, or the column could not be found
// as "Importe". An empty heading is named after its position, here F2, and the second "Importe"
// gets a number so that the table has no two equal names.
TEST_F(LectorTexto, Utf8ConMarcaYEncabezadosVaciosORepetidos) {
    auto o = cargar(
        "\xEF\xBB\xBFImporte\t\tImporte\tD\xC3\xA9"
        "bito\n1\t2\t3\t4\n");
    EXPECT_EQ(columnas(o, QStringLiteral("banco")),
              (QStringList{QStringLiteral("Importe"), QStringLiteral("F2"), QStringLiteral("Importe1"),
                           QStringLiteral("Débito")}));
}

TEST_F(LectorTexto, EncabezadoConCaracteresDeControlNoCortaLaCreacionDeLaTabla) {
    // The length is given because a QByteArray built from a bare pointer stops at the first zero
    // byte. The control characters between "B" and "x" are dropped from the name; a zero byte left
    // there would end the SQL text that creates the table.
    auto o = cargar(QByteArray("A,B\x0F\0\0x\n1,2\n", 13));
    EXPECT_EQ(columnas(o, QStringLiteral("banco")), (QStringList{QStringLiteral("A"), QStringLiteral("Bx")}));
}

// With three headings, the row of two fields gets a Null at the end and the row of four loses its
// last value. Both rows are reported by a single warning that carries their count, 2.
TEST_F(LectorTexto, FilasIrregularesSeCompletanConNuloYSeAvisan) {
    QStringList avisos;
    auto o = cargar("A,B,C\n1,2\n1,2,3,4\n", &avisos);
    EXPECT_EQ(filas(o, QStringLiteral("SELECT * FROM banco")),
              (QStringList{QStringLiteral("1|2|<null>"), QStringLiteral("1|2|3")}));
    // Must stop the test here when the list is empty, since first() on an empty list is not
    // allowed.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos.first(), mensajes::filasIrregulares(2));
}

TEST_F(LectorTexto, SoloElEncabezadoDaUnaTablaSinFilasYSinNadaSeRechaza) {
    // A heading alone is a valid source: the table exists and can be queried, with no rows.
    EXPECT_TRUE(filas(cargar("A;B\r\n"), QStringLiteral("SELECT * FROM banco")).isEmpty());
    // Three ways of having no content: no bytes, only blank lines, and only a byte order mark. All
    // of them must give the same message, so neither blanks nor the mark count as a heading.
    for (const QByteArray& vacio : {QByteArray(), QByteArray("\r\n  \n"), QByteArray("\xEF\xBB\xBF")}) {
        try {
            cargar(vacio);
            ADD_FAILURE() << "se aceptó un archivo vacío";
        } catch (const ErrorTrelvada& e) {
            EXPECT_EQ(e.info().descripcion,
                      mensajes::archivoVacio(dir.filePath(QStringLiteral("banco.2024.csv"))));
        }
    }
}

// --- dBase --------------------------------------------------------------------------------------

// A damaged numeric field keeps its text, so that the import names it instead of taking it for empty.
TEST(LectorDbase, LeeCadaTipoDeCampoYOmiteLosBorrados) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("movim.dbf"));
    // The second record carries the deleted flag and must not appear. The third one checks the odd
    // values: a blank date is Null, a blank text stays an empty text, and "?" in a logical field
    // is Null, while "T" in the first record reads as 1.
    escribir(ruta, archivos::tablaDbf({{"FECHA", 'D', 8},
                                       {"IMPORTE", 'N', 12, 2},
                                       {"NUMERO", 'N', 8},
                                       {"DETALLE", 'C', 20},
                                       {"CONCIL", 'L', 1}},
                                      {{{"20240301", "     1234.56", "      15", "Dep\xF3sito", "T"}},
                                       {{"20240302", "      -20.00", "        ", "Borrado", "F"}, true},
                                       {{"        ", "      ******", "       7", "", "?"}}}));
    auto o = OutsideSource::abrir(ruta, nullptr, archivos::sinEspera());
    EXPECT_EQ(o->tablas(), QStringList{QStringLiteral("movim")});
    EXPECT_EQ(filas(o, QStringLiteral("SELECT * FROM [movim]")),
              (QStringList{QStringLiteral("2024-03-01|1234.56|15|Depósito|1"),
                           QStringLiteral("<null>|******|7||<null>")}));
}

// A double holds any decimal number of up to 15 significant digits. 123456789012.3450 needs 15
// once its last zero is dropped and becomes a real; 12345678901234.5678 needs 18, would come back
// altered, and so stays text.
TEST(LectorDbase, UnNumeroQueUnDoubleNoGuardaQuedaComoSuTexto) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("largos.dbf"));
    escribir(ruta, archivos::tablaDbf({{"IMPORTE", 'N', 21, 4}},
                                      {{{"   123456789012.3450"}}, {{" 12345678901234.5678"}}}));
    EXPECT_EQ(
        filas(OutsideSource::abrir(ruta, nullptr, archivos::sinEspera()),
              QStringLiteral("SELECT Importe, typeof(Importe) FROM largos")),
        (QStringList{QStringLiteral("123456789012.345|real"), QStringLiteral("12345678901234.5678|text")}));
}

TEST(LectorDbase, EncabezadoInvalidoEsUnErrorDeArchivo) {
    QTemporaryDir dir;
    // The first is shorter than the 32 bytes of a dBase header and the second is all zeros. The
    // third contradicts itself: its two fields need 1 + 200 + 200 = 401 bytes per record, while
    // the record length at bytes 10 and 11, low byte first, is overwritten with 5.
    for (const QByteArray& malo : {QByteArray("corto"), QByteArray(40, '\0'),
                                   archivos::tablaDbf({{"N", 'N', 200}, {"M", 'N', 200}}, {})
                                       .replace(10, 2, QByteArray("\x05\x00", 2))}) {
        const QString ruta = dir.filePath(QStringLiteral("malo.dbf"));
        escribir(ruta, malo);
        try {
            OutsideSource::abrir(ruta, nullptr, archivos::sinEspera());
            ADD_FAILURE() << "se aceptó un dBase inválido";
        } catch (const ErrorTrelvada& e) {
            // Any other kind of exception leaves the try block and fails the test too, so a
            // damaged header has to surface as a file error and not as a failure deeper in the
            // reading.
            EXPECT_EQ(e.info().numero, errores::kArchivo);
        }
    }
}

// --- files cut short: refused whole, the message naming the file and what is missing -------------

struct CasoCortado {
    const char* nombre;
    const char* archivo;
    // A function rather than the bytes themselves, so that each file is built when its own test
    // runs and not while the cases are being registered.
    std::function<QByteArray()> bytes;
    // Takes the path because the expected message names the file, and its temporary directory
    // exists only once the test is running.
    std::function<QString(const QString& ruta)> mensaje;
};

class ArchivoCortado : public ::testing::TestWithParam<CasoCortado> {};

// The whole description is compared, not just the error number: each case must say what is
// missing, so a cut detected at the wrong stage fails even though the file was refused.
TEST_P(ArchivoCortado, SeRechazaEntero) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QString::fromUtf8(GetParam().archivo));
    escribir(ruta, GetParam().bytes());
    try {
        OutsideSource::abrir(ruta, nullptr, archivos::sinEspera());
        ADD_FAILURE() << "se abrió " << GetParam().nombre;
    } catch (const ErrorTrelvada& e) {
        EXPECT_EQ(e.info().numero, errores::kArchivo);
        EXPECT_EQ(e.info().descripcion, GetParam().mensaje(ruta));
    }
}

// Each record takes 5 bytes, the deletion mark and four digits. Cutting 4 bytes from the end
// therefore damages only the last record: the header announces 3 and 2 are whole.
QByteArray dbfDeTres() {
    return archivos::tablaDbf({{"N", 'N', 4}}, {{{"   1"}}, {{"   2"}}, {{"   3"}}});
}

// A heading row and ten data rows, with the dates as text. The content is the same on every call,
// which xlsCortadoEn depends on when it builds the sheet twice.
archivos::Hoja hojaDeDiez() {
    archivos::Hoja h{QStringLiteral("Movimientos"), {{QStringLiteral("Fecha"), QStringLiteral("Importe")}}};
    // The day is padded to two digits: i = 3 gives "2024-03-03" and 4.5.
    for (int i = 1; i <= 10; ++i)
        h.celdas.push_back({QStringLiteral("2024-03-%1").arg(i, 2, 10, QLatin1Char('0')), i * 1.5});
    return h;
}

// The workbook stream cut at a share of its sheet (0: right where the sheet starts).
QByteArray xlsCortadoEn(int porciento) {
    // The stream is built once to learn where the sheet starts and how long everything is, then
    // again with the cut applied. With a start of 1000 and a length of 3000, 25 percent cuts at
    // 1000 + 2000 * 25 / 100 = 1500. Multiplying comes first because 25 / 100 in integers is 0.
    std::vector<qsizetype> inicios;
    const qsizetype largo = archivos::flujoXls({hojaDeDiez()}, &inicios).size();
    return archivos::libroXls({hojaDeDiez()}, inicios[0] + (largo - inicios[0]) * porciento / 100);
}

// The cases go from text to workbook, each cut at a different stage. In
// "csvComillaAbiertaTrasUnaDoble" the doubled quote is content, so the field is still open at the
// end. "xlsEnElContenedor" differs from the other workbooks: there the stream is complete and the
// outer file is cut, at 2100 bytes.
INSTANTIATE_TEST_SUITE_P(
    Casos, ArchivoCortado,
    ::testing::Values(
        CasoCortado{"csvComillaAbierta", "a.csv", [] { return QByteArray("A,B\n1,\"dos\n"); },
                    mensajes::comillasSinCerrar},
        CasoCortado{"csvComillaAbiertaTrasUnaDoble", "a.csv", [] { return QByteArray("A\n\"x\"\"y"); },
                    mensajes::comillasSinCerrar},
        CasoCortado{"dbfMitadDelUltimo", "a.dbf", [] { return dbfDeTres().chopped(4); },
                    [](const QString& r) { return mensajes::tablaDbfIncompleta(r, 3, 2); }},
        CasoCortado{"dbfSoloElEncabezado", "a.dbf", [] { return dbfDeTres().left(32 + 32 + 1); },
                    [](const QString& r) { return mensajes::tablaDbfIncompleta(r, 3, 0); }},
        CasoCortado{"xlsEnLosDatosGenerales", "a.xls", [] { return archivos::libroXls({hojaDeDiez()}, 60); },
                    [](const QString& r) {
                        // The stream ends after 60 bytes, inside the part that describes the whole
                        // workbook, so the message speaks of that part and not of a sheet.
                        return mensajes::libroIncompleto(r, mensajes::kFaltaFinDeDatosGenerales);
                    }},
        CasoCortado{"xlsSinLaHoja", "a.xls", [] { return xlsCortadoEn(0); },
                    [](const QString& r) {
                        // At 0 percent the general part is complete and already lists the sheet,
                        // which is how the message can name a sheet of which nothing was stored.
                        return mensajes::libroIncompleto(r,
                                                         mensajes::faltaHoja(QStringLiteral("Movimientos")));
                    }},
        CasoCortado{"xlsAlCuarto", "a.xls", [] { return xlsCortadoEn(25); },
                    [](const QString& r) {
                        // From here on the sheet has begun but its closing record is missing. The
                        // cuts at 25, 50 and 99 percent share this message: rows already read do
                        // not make the sheet acceptable, not even when almost all of it is there.
                        return mensajes::libroIncompleto(
                            r, mensajes::faltaFinDeHoja(QStringLiteral("Movimientos")));
                    }},
        CasoCortado{"xlsALaMitad", "a.xls", [] { return xlsCortadoEn(50); },
                    [](const QString& r) {
                        return mensajes::libroIncompleto(
                            r, mensajes::faltaFinDeHoja(QStringLiteral("Movimientos")));
                    }},
        CasoCortado{"xlsSinElUltimoRegistro", "a.xls", [] { return xlsCortadoEn(99); },
                    [](const QString& r) {
                        return mensajes::libroIncompleto(
                            r, mensajes::faltaFinDeHoja(QStringLiteral("Movimientos")));
                    }},
        CasoCortado{"xlsEnElContenedor", "a.xls",
                    [] { return archivos::libroXls({hojaDeDiez()}).left(2100); },
                    [](const QString& r) { return mensajes::libroIncompleto(r, mensajes::kLibroCortado); }}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(ArchivoEntero, UnCsvConComillasCerradasAlFinalSeLee) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("a.csv"));
    // The counterpart of the open-quote cases: of the three quotes at the end, the first two stand
    // for one in the text and the third closes the field. The file ends right there, with no line
    // break, and the row still counts.
    escribir(ruta, "A,B\n1,\"dos \"\"x\"\"\"");
    EXPECT_EQ(
        filas(OutsideSource::abrir(ruta, nullptr, archivos::sinEspera()), QStringLiteral("SELECT B FROM a")),
        QStringList{QStringLiteral("dos \"x\"")});
}

// --- text read as a stream -----------------------------------------------------------------------

TEST(AnalizadorCsv, LasFilasNoDependenDeComoSeCorteElTexto) {
    // Mixes what is hard to cut: CR LF, a lone CR and a lone LF as line ends, a separator, doubled
    // quotes and a line break inside quotes, and a last row with no line end.
    const QString texto = QString::fromUtf8(
        "Fecha;Importe;Detalle\r\n01/03;1,5;\"con ; y \"\"comillas\"\"\"\r\n\r\n02/03;  -2 "
        ";\"dos\r\nlíneas\"\r"
        "03/03;;\"\"\n  ;  ;  \n04/03;x;\"fin\"");
    const auto entero = LectorCsv::filas(texto, QLatin1Char(';'));
    // Six with the heading: the blank line gives no row, but the line with only blanks and
    // separators does, with three empty fields.
    ASSERT_EQ(entero.size(), 6u);
    // Pieces of one character place a cut inside every CR LF and every doubled quote; the other
    // sizes shift the cuts along the text.
    for (int trozo : {1, 2, 3, 5, 7}) {
        std::vector<LectorCsv::Fila> r;
        // A new analyser for each size, since it carries its state from one piece to the next.
        LectorCsv::Analizador a(QLatin1Char(';'));
        const LectorCsv::AlLeerFila alLeer = [&r](LectorCsv::Fila& f) { r.push_back(f); };
        for (qsizetype i = 0; i < texto.size(); i += trozo)
            a.agregar(QStringView(texto).mid(i, trozo), alLeer);
        // The last row has no line end, so only terminar can tell that it is complete. It returns
        // true here because no quote was left open.
        EXPECT_TRUE(a.terminar(alLeer));
        ASSERT_EQ(r.size(), entero.size()) << "trozo " << trozo;
        for (size_t f = 0; f < r.size(); ++f) {
            ASSERT_EQ(r[f].size(), entero[f].size()) << "trozo " << trozo << " fila " << f;
            for (size_t c = 0; c < r[f].size(); ++c) {
                EXPECT_EQ(r[f][c].texto, entero[f][c].texto) << "trozo " << trozo << " fila " << f;
                // The text alone does not tell a quoted empty field from a bare one; the row of
                // 03/03 has one of each.
                EXPECT_EQ(r[f][c].citado, entero[f][c].citado);
            }
        }
    }
    // The loop only shows that both ways of reading agree. These fixed values show that what they
    // agree on is right.
    EXPECT_EQ(entero[1][2].texto, QStringLiteral("con ; y \"comillas\""));
    EXPECT_EQ(entero[2][1].texto, QStringLiteral("-2"));
    EXPECT_EQ(entero[2][2].texto, QString::fromUtf8("dos\r\nlíneas"));
}

TEST_F(LectorTexto, UnArchivoGrandeSeLeeIgualAunqueSusCaracteresCrucenLosTrozos) {
    // Rows of 8 bytes with a two-byte character and a CR LF, so that the 1 MB pieces cut inside
    // both somewhere, followed by a quoted field that spans a cut.
    QByteArray b = "Fecha,Detalle\r\n";
    // 200000 rows of 8 bytes are 1.6 million bytes, more than one piece of 1 MB.
    const int n = 200000;
    for (int i = 0; i < n; ++i)
        b += "1,\xC3\xB1"
             "ab\r\n";
    b += "2,\"" + QByteArray(3 * 1024 * 1024, 'x') + "\"\r\n";
    auto o = cargar(b);
    // The count shows that no row was lost or split, and an equal minimum and maximum show that
    // all the texts are the same, without bringing 200000 rows into the test.
    EXPECT_EQ(
        filas(o, QStringLiteral("SELECT count(*), min(Detalle), max(Detalle) FROM banco WHERE Fecha = 1")),
        QStringList{QString::fromUtf8("%1|ñab|ñab").arg(n)});
    EXPECT_EQ(filas(o, QStringLiteral("SELECT length(Detalle) FROM banco WHERE Fecha = 2")),
              QStringList{QString::number(3 * 1024 * 1024)});
}

TEST_F(LectorTexto, NoUtf8DespuesDelPrimerTrozoSeLeeComoWindows1252) {
    // More than 1 MB of plain ASCII, which is valid UTF-8, so the first piece gives no hint of the
    // real encoding. The byte that is not UTF-8 comes only afterwards, and the text must still
    // come out right.
    QByteArray b = "Fecha,Detalle\n";
    while (b.size() < 1200 * 1024) b += "1,abc\n";
    b += "2,Dep\xF3sito\n";
    auto o = cargar(b);
    EXPECT_EQ(filas(o, QStringLiteral("SELECT Detalle FROM banco WHERE Fecha = 2")),
              QStringList{QString::fromUtf8("Depósito")});
}

// --- Excel 97-2003 ------------------------------------------------------------------------------

TEST(LectorExcel, CadaHojaEsUnaTablaConSuNombreYSignoPesos) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("extracto.xls"));
    // The first row of each sheet gives the column names. The second sheet has an empty heading
    // and a repeated one, to check that sheets follow the same naming as text files: F2 and A1.
    escribir(ruta, archivos::libroXls(
                       {{QStringLiteral("Hoja1"),
                         {{QStringLiteral("Fecha Mov"), QStringLiteral("Monto"), QStringLiteral("Detalle")},
                          {QStringLiteral("2024-03-01"), 1500.25, QStringLiteral("Depósito")},
                          {QStringLiteral("2024-03-02"), -20.0, QVariant()}}},
                        {QStringLiteral("Mis datos"),
                         {{QStringLiteral("A"), QVariant(), QStringLiteral("A")}, {7.0, 8.0, 9.0}}}}));
    auto o = OutsideSource::abrir(ruta, nullptr, archivos::sinEspera());
    EXPECT_EQ(o->tablas(), (QStringList{QStringLiteral("Hoja1$"), QStringLiteral("Mis datos$")}));
    EXPECT_EQ(filas(o, QStringLiteral("SELECT [Fecha Mov], Monto, Detalle FROM [Hoja1$]")),
              (QStringList{QStringLiteral("2024-03-01|1500.25|Depósito"),
                           QStringLiteral("2024-03-02|-20|<null>")}));
    EXPECT_EQ(columnas(o, QStringLiteral("Mis datos$")),
              (QStringList{QStringLiteral("A"), QStringLiteral("F2"), QStringLiteral("A1")}));
    EXPECT_EQ(filas(o, QStringLiteral("SELECT * FROM [Mis datos$]")), QStringList{QStringLiteral("7|8|9")});
}

// --- other kinds --------------------------------------------------------------------------------

struct CasoIlegible {
    const char* nombre;
    const char* archivo;
    // A null array means that no file is written, which is how the cases of a file that does not
    // exist are expressed. An empty but non-null array would create an empty file.
    QByteArray contenido;
};

class ArchivoIlegible : public ::testing::TestWithParam<CasoIlegible> {};

TEST_P(ArchivoIlegible, EsUnErrorQueNombraElArchivo) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QString::fromUtf8(GetParam().archivo));
    if (!GetParam().contenido.isNull()) escribir(ruta, GetParam().contenido);
    try {
        OutsideSource::abrir(ruta, nullptr, archivos::sinEspera());
        ADD_FAILURE() << "se abrió " << GetParam().archivo;
    } catch (const ErrorTrelvada& e) {
        // Only the path is looked for, since the rest of the text differs between the kinds of
        // file.
        EXPECT_TRUE(e.info().descripcion.contains(ruta)) << e.info().descripcion.toStdString();
    }
}

// "dbInexistente" matters because SQLite by default creates a database that is not there; opening
// a source must report it instead.
INSTANTIATE_TEST_SUITE_P(Casos, ArchivoIlegible,
                         ::testing::Values(CasoIlegible{"xlsSinLibro", "a.xls",
                                                        QByteArray("esto no es un libro")},
                                           CasoIlegible{"mdbSinBase", "a.mdb", QByteArray(4096, 'x')},
                                           CasoIlegible{"dbNoEsSqlite", "a.db", QByteArray(4096, 'x')},
                                           CasoIlegible{"dbInexistente", "falta.db", QByteArray()},
                                           CasoIlegible{"csvInexistente", "falta.csv", QByteArray()},
                                           CasoIlegible{"xlsxNoAdmitido", "a.xlsx", QByteArray("PK")}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace trelvada::importacion
