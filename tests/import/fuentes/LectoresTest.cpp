// The readers of outside files, each on a small file of its kind, read back through the SQL
// that the import would run.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ArchivosPrueba.h"
#include "import/fuentes/LectorCsv.h"
#include "import/fuentes/OutsideSource.h"
#include "platform/Error.h"

namespace trelvada::importacion {
namespace {

using archivos::escribir;

// Every row of a statement as texts ("<null>" for Null), columns joined by "|".
QStringList filas(const std::shared_ptr<OutsideSource>& o, const QString& sql) {
    QStringList r;
    RecordsetOrigen rs(o, sql);
    while (!rs.Eof()) {
        QStringList f;
        for (int i = 0; i < rs.cantidadCampos(); ++i) {
            const QVariant v = rs.Campo(i);
            f << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        r << f.join(QLatin1Char('|'));
        rs.MoveNext();
    }
    return r;
}

QStringList columnas(const std::shared_ptr<OutsideSource>& o, const QString& tabla) {
    RecordsetOrigen rs(o, QStringLiteral("SELECT * FROM ") + entreCorchetes(tabla));
    QStringList r;
    for (int i = 0; i < rs.cantidadCampos(); ++i) r << rs.nombreCampo(i);
    return r;
}

QString tipos(const std::shared_ptr<OutsideSource>& o, const QString& sql) {
    return filas(o, sql).join(QLatin1Char(','));
}

// --- text files ---------------------------------------------------------------------------------

struct CasoSeparador {
    const char* nombre;
    const char* texto;
    char separador;
};

class Separador : public ::testing::TestWithParam<CasoSeparador> {};

TEST_P(Separador, EligeElQueMasAparecePrimeraLinea) {
    EXPECT_EQ(LectorCsv::separadorDe(QString::fromUtf8(GetParam().texto)), QChar(GetParam().separador));
}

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
    std::shared_ptr<OutsideSource> cargar(const QByteArray& bytes, QStringList* avisos = nullptr) {
        const QString ruta = dir.filePath(QStringLiteral("banco.2024.csv"));
        escribir(ruta, bytes);
        return OutsideSource::abrir(ruta, avisos);
    }
    QTemporaryDir dir;
};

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
    EXPECT_EQ(tipos(o, QStringLiteral("SELECT sum(Importe) FROM banco WHERE Importe > 0")),
              QStringLiteral("150.5"));
}

TEST_F(LectorTexto, PuntoYComaConComaDecimalYCerosALaIzquierdaQuedanComoTexto) {
    auto o = cargar(
        "Fecha;Comprobante;Importe;Concepto\n"
        "01/03/2024;000123;1.234,56;Dep\xF3sito\n"  // Windows-1252
        "02/03/2024;000124;-12,5;Cr\xE9"
        "dito\n");
    EXPECT_EQ(filas(o, QStringLiteral("SELECT Comprobante, Importe, Concepto, typeof(Importe) FROM banco")),
              (QStringList{QStringLiteral("000123|1.234,56|Depósito|text"),
                           QStringLiteral("000124|-12,5|Crédito|text")}));
}

TEST_F(LectorTexto, Utf8ConMarcaYEncabezadosVaciosORepetidos) {
    auto o = cargar(
        "\xEF\xBB\xBFImporte\t\tImporte\tD\xC3\xA9"
        "bito\n1\t2\t3\t4\n");
    EXPECT_EQ(columnas(o, QStringLiteral("banco")),
              (QStringList{QStringLiteral("Importe"), QStringLiteral("F2"), QStringLiteral("Importe1"),
                           QStringLiteral("Débito")}));
}

TEST_F(LectorTexto, EncabezadoConCaracteresDeControlNoCortaLaCreacionDeLaTabla) {
    auto o = cargar(QByteArray("A,B\x0F\0\0x\n1,2\n", 13));
    EXPECT_EQ(columnas(o, QStringLiteral("banco")), (QStringList{QStringLiteral("A"), QStringLiteral("Bx")}));
}

TEST_F(LectorTexto, FilasIrregularesSeCompletanConNuloYSeAvisan) {
    QStringList avisos;
    auto o = cargar("A,B,C\n1,2\n1,2,3,4\n", &avisos);
    EXPECT_EQ(filas(o, QStringLiteral("SELECT * FROM banco")),
              (QStringList{QStringLiteral("1|2|<null>"), QStringLiteral("1|2|3")}));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("2 filas")));
}

TEST_F(LectorTexto, ArchivoVacioDaUnaTablaSinFilas) {
    auto o = cargar("");
    EXPECT_TRUE(filas(o, QStringLiteral("SELECT * FROM banco")).isEmpty());
}

// --- dBase --------------------------------------------------------------------------------------

TEST(LectorDbase, LeeCadaTipoDeCampoYOmiteLosBorrados) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("movim.dbf"));
    escribir(ruta, archivos::tablaDbf({{"FECHA", 'D', 8},
                                       {"IMPORTE", 'N', 12, 2},
                                       {"NUMERO", 'N', 8},
                                       {"DETALLE", 'C', 20},
                                       {"CONCIL", 'L', 1}},
                                      {{{"20240301", "     1234.56", "      15", "Dep\xF3sito", "T"}},
                                       {{"20240302", "      -20.00", "        ", "Borrado", "F"}, true},
                                       {{"        ", "      ******", "       7", "", "?"}}}));
    auto o = OutsideSource::abrir(ruta);
    EXPECT_EQ(o->tablas(), QStringList{QStringLiteral("movim")});
    EXPECT_EQ(filas(o, QStringLiteral("SELECT * FROM [movim]")),
              (QStringList{QStringLiteral("2024-03-01|1234.56|15|Depósito|1"),
                           QStringLiteral("<null>|<null>|7||<null>")}));
}

TEST(LectorDbase, ArchivoTruncadoConservaLosRegistrosCompletos) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("corto.dbf"));
    QByteArray bytes = archivos::tablaDbf({{"N", 'N', 4}}, {{{"   1"}}, {{"   2"}}, {{"   3"}}});
    bytes.chop(4);  // the end marker and half of the last record
    escribir(ruta, bytes);
    EXPECT_EQ(filas(OutsideSource::abrir(ruta), QStringLiteral("SELECT N FROM corto")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST(LectorDbase, EncabezadoInvalidoEsUnErrorDeArchivo) {
    QTemporaryDir dir;
    for (const QByteArray& malo : {QByteArray("corto"), QByteArray(40, '\0'),
                                   archivos::tablaDbf({{"N", 'N', 200}, {"M", 'N', 200}}, {})
                                       .replace(10, 2, QByteArray("\x05\x00", 2))}) {
        const QString ruta = dir.filePath(QStringLiteral("malo.dbf"));
        escribir(ruta, malo);
        try {
            OutsideSource::abrir(ruta);
            ADD_FAILURE() << "se aceptó un dBase inválido";
        } catch (const ErrorTrelvada& e) {
            EXPECT_EQ(e.info().numero, errores::kArchivo);
        }
    }
}

// --- Excel 97-2003 ------------------------------------------------------------------------------

TEST(LectorExcel, CadaHojaEsUnaTablaConSuNombreYSignoPesos) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("extracto.xls"));
    escribir(ruta, archivos::libroXls(
                       {{QStringLiteral("Hoja1"),
                         {{QStringLiteral("Fecha Mov"), QStringLiteral("Monto"), QStringLiteral("Detalle")},
                          {QStringLiteral("2024-03-01"), 1500.25, QStringLiteral("Depósito")},
                          {QStringLiteral("2024-03-02"), -20.0, QVariant()}}},
                        {QStringLiteral("Mis datos"),
                         {{QStringLiteral("A"), QVariant(), QStringLiteral("A")}, {7.0, 8.0, 9.0}}}}));
    auto o = OutsideSource::abrir(ruta);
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
    QByteArray contenido;
};

class ArchivoIlegible : public ::testing::TestWithParam<CasoIlegible> {};

TEST_P(ArchivoIlegible, EsUnErrorQueNombraElArchivo) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QString::fromUtf8(GetParam().archivo));
    if (!GetParam().contenido.isNull()) escribir(ruta, GetParam().contenido);
    try {
        OutsideSource::abrir(ruta);
        ADD_FAILURE() << "se abrió " << GetParam().archivo;
    } catch (const ErrorTrelvada& e) {
        EXPECT_TRUE(e.info().descripcion.contains(ruta)) << e.info().descripcion.toStdString();
    }
}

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
