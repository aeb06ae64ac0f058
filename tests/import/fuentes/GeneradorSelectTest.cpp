/*
 * Checks the SELECT text proposed from eight column boxes, a table name and a connection string. A
 * list of cases compares the exact text, since spaces, line breaks and quoting are all part of the
 * result. A last test runs a generated statement against a CSV file whose names contain brackets,
 * which shows that the reader accepts the quoting the generator chooses.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ArchivosPrueba.h"
#include "import/fuentes/GeneradorSelect.h"
#include "import/fuentes/OutsideSource.h"

namespace trelvada::importacion {
namespace {

const QString kJet = QStringLiteral("Lector=Excel97;Encabezado=Si;Forma=1;");
const QString kFoxPro =
    QStringLiteral("Provider=VFPOLEDB.1;Data Source=c:\\datos\\;Collating Sequence=general");

struct CasoGenerador {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* nombre;
    // The position decides the alias: Fecha, Vencimiento, tc, numero, importe, concepto, debe,
    // haber.
    std::array<const char*, kCamposOrigen> campos;
    const char* tabla;
    QString conexion;
    const char* esperada;
};

class Generador : public ::testing::TestWithParam<CasoGenerador> {};

TEST_P(Generador, ProponeLaSentencia) {
    const auto& c = GetParam();
    std::array<QString, kCamposOrigen> campos;
    for (int i = 0; i < kCamposOrigen; ++i) campos[i] = QString::fromUtf8(c.campos[i]);
    EXPECT_EQ(GenerarSentencia(campos, QString::fromUtf8(c.tabla), c.conexion),
              QString::fromUtf8(c.esperada));
}

// Stands for a box left unassigned; undefined again after the list so the short name does not
// spread.
#define S "Seleccionar"
// An alias is left out when the trimmed column name equals it ignoring case, as with "FECHA" or "
// Debe ". Names go in brackets unless they contain a closing one; then they go in double quotes
// with inner quotes doubled, so x] from "y" becomes "x] from ""y""". The FoxPro connection gets
// neither, and its & and ' ' turn into + and " ".
INSTANTIATE_TEST_SUITE_P(
    Casos, Generador,
    ::testing::Values(
        CasoGenerador{
            "tresCamposConAlias",
            {"Fecha Mov", S, S, S, "Monto", "Detalle", S, S},
            "Hoja1$",
            kJet,
            " Select [Fecha Mov] as Fecha,\r[Monto] as importe,\r[Detalle] as concepto from [Hoja1$]"},
        CasoGenerador{
            "mismoNombreSinAlias", {"FECHA", S, S, S, S, S, S, S}, "t", kJet, " Select [FECHA] from [t]"},
        CasoGenerador{
            "todosConSusAlias",
            {"a", "b", "c", "d", "e", "f", "g", "h"},
            "t",
            kJet,
            " Select [a] as Fecha,\r[b] as Vencimiento,\r[c] as tc,\r[d] as numero,\r[e] as importe,\r"
            "[f] as concepto,\r[g] as debe,\r[h] as haber from [t]"},
        CasoGenerador{"ningunCampo", {S, S, S, S, S, S, S, S}, "Hoja1$", kJet, " Select  from [Hoja1$]"},
        CasoGenerador{"blancoYVacioNoAsignan",
                      {" ", "", "seleccionar", S, S, S, "Debe", S},
                      "t",
                      kJet,
                      " Select [Debe] from [t]"},
        CasoGenerador{"unaCajaEscritaTrasSuBlancoNombraLaColumna",
                      {" Fecha", S, S, S, S, S, " Debe ", S},
                      "t",
                      kJet,
                      " Select [Fecha],\r[Debe] from [t]"},
        CasoGenerador{"foxProSinCorchetesYConSuUnion",
                      {S, S, S, S, S, "Detalle & ' ' & Referencia", S, S},
                      "movim",
                      kFoxPro,
                      " Select Detalle + \" \" + Referencia as concepto from movim"},
        CasoGenerador{"tablaConBlancosYComillas",
                      {S, S, S, S, S, S, S, S},
                      "'Mis datos$'",
                      kJet,
                      " Select  from ['Mis datos$']"},
        CasoGenerador{"corcheteDeCierreVaEntreComillas",
                      {"a]b", S, S, S, S, S, S, S},
                      "x] from \"y\"; --",
                      kJet,
                      " Select \"a]b\" as Fecha from \"x] from \"\"y\"\"; --\""}),
    [](const auto& info) { return std::string(info.param.nombre); });
#undef S

TEST(GeneradorSobreElOrigen, LosNombresConCorcheteSeLeen) {
    QTemporaryDir dir;
    // A CSV file's table is named after the file without its extension, so the bracket in the file
    // name ends up in the FROM clause too.
    const QString ruta = dir.filePath(QStringLiteral("banco]2024.csv"));
    archivos::escribir(ruta, "Fecha]x;Monto [ARS];Detalle\n01/03/2024;10.5;uno\n02/03/2024;-3;dos\n");
    // The empty entries are unassigned boxes, which leaves three columns in the statement.
    std::array<QString, kCamposOrigen> campos{
        QStringLiteral("Fecha]x"), {}, {}, {}, QStringLiteral("Monto [ARS]"), QStringLiteral("Detalle")};
    const QString sentencia = GenerarSentencia(campos, QStringLiteral("banco]2024"), kJet);
    RecordsetOrigen rs(OutsideSource::abrir(ruta, nullptr, archivos::sinEspera()), sentencia);
    ASSERT_EQ(rs.cantidadCampos(), 3);
    // The recordset opens on the first record, and its fields carry the aliases rather than the
    // file's own headers.
    EXPECT_EQ(rs.nombreCampo(0), QStringLiteral("Fecha"));
    EXPECT_EQ(rs.Campo(QStringLiteral("importe")).toDouble(), 10.5);
    rs.MoveNext();
    EXPECT_EQ(rs.Campo(QStringLiteral("concepto")).toString(), QStringLiteral("dos"));
}

}  // namespace
}  // namespace trelvada::importacion
