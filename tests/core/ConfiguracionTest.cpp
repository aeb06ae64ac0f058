/*
 * Checks how entries of TA_CONFIGURACION are read by Cfg and CfgVarias and written or deleted by
 * GrabaDfg, with CfgKX and GrabaCfgKX doing the same work on the statistics connection. Reads are
 * compared by value and auxiliary text. Writes are compared by dumping the whole table before and
 * after, so a row changed by mistake shows up too. The failure tests drop the table or close the
 * connection and then look at the returned value, the recorded dialogs and the log. Those paths
 * differ on purpose between functions: some report to the user, one offers a working retry and
 * GrabaDfg stays silent.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/Configuracion.h"
#include "core/Mensajes.h"
#include "support/Entorno.h"

namespace trelvada::core {
namespace {

// One row for each shape that a read must tell apart: a key stored in another group, a NULL value,
// an empty value whose text sits in valoraux, and a THEME made of blanks.
void cargarEntradas(prueba::EntornoPrueba& e) {
    e.ejecutar(QStringLiteral(
        "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, valoraux) VALUES "
        "('DATOS', 'NOMBRE', 'Empresa Demo', NULL), ('OTRO', 'CLAVEX', 'en otro', 'aux de otro'), "
        "('DATOS', 'NULO', NULL, NULL), ('DATOS', 'LARGO', '', 'SELECT * FROM X'), ('GRUPOB', 'SOLOB', 'b', "
        "NULL), "
        "('DATOS', '[FECHA DESDE]', '01/01/2024', NULL), ('DATOS', 'THEME', '  ', NULL)"));
}

struct CasoLectura {
    const char* nombre;
    const char* clave;
    const char* grupo;
    const char* valor;
    const char* aux;
};

class LecturaCfg : public ::testing::TestWithParam<CasoLectura> {};

TEST_P(LecturaCfg, DevuelveValorYValorAux) {
    const auto& c = GetParam();
    prueba::EntornoPrueba e;
    cargarEntradas(e);
    // Starts with a text so that the cases expecting "" prove that the auxiliary value is cleared,
    // even when the key does not exist.
    QString aux = QStringLiteral("previo");
    EXPECT_EQ(Cfg(e.sesion(), QString::fromUtf8(c.clave), &aux, QString::fromUtf8(c.grupo)),
              QString::fromUtf8(c.valor));
    EXPECT_EQ(aux, QString::fromUtf8(c.aux));
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
}

// DATOS acts as a search in any group, while another group must match exactly: CLAVEX is stored
// under OTRO, so it is found when asking for DATOS and missing when asking for GRUPOB. A missing
// key gives one blank but a NULL value gives an empty text, so callers can tell the two apart.
// THEME gives "1" whether it is blank or missing.
INSTANTIATE_TEST_SUITE_P(
    Casos, LecturaCfg,
    ::testing::Values(CasoLectura{"encontrada", "NOMBRE", "DATOS", "Empresa Demo", ""},
                      CasoLectura{"claveConBlancosYMinusculas", "  nombre ", "datos", "Empresa Demo", ""},
                      CasoLectura{"datosBuscaEnCualquierGrupo", "CLAVEX", "DATOS", "en otro", "aux de otro"},
                      CasoLectura{"otroGrupoExacto", "CLAVEX", "GRUPOB", " ", ""},
                      CasoLectura{"otroGrupoPropio", "SOLOB", "GRUPOB", "b", ""},
                      CasoLectura{"faltanteEsUnBlanco", "NO_EXISTE", "DATOS", " ", ""},
                      CasoLectura{"nuloEsVacio", "NULO", "DATOS", "", ""},
                      CasoLectura{"textoLargoEnValorAux", "LARGO", "DATOS", "", "SELECT * FROM X"},
                      CasoLectura{"fechaDesdeEnMinusculas", "[fecha desde]", "DATOS", "01/01/2024", ""},
                      CasoLectura{"themeEnBlancoEsUno", "theme", "DATOS", "1", ""},
                      CasoLectura{"themeFaltanteEsUno", "THEME", "OTRO", "1", ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The keys of the cases above read at once give what Cfg gives each, in one statement.
TEST(CfgVarias, LeeCadaEntradaComoCfgConUnaSentencia) {
    prueba::EntornoPrueba e;
    cargarEntradas(e);
    // A second row for the same key, so both functions have to choose the same one of the two.
    e.ejecutar(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, valoraux) VALUES ('DATOS', "
                       "'NOMBRE', 'segunda', NULL)"));
    // NOMBRE appears twice in different spellings: the results go by position in this list, and a
    // repeated key gets its own entry.
    const QStringList claves{QStringLiteral("NOMBRE"), QStringLiteral("  nombre "), QStringLiteral("CLAVEX"),
                             QStringLiteral("SOLOB"),  QStringLiteral("NO_EXISTE"), QStringLiteral("NULO"),
                             QStringLiteral("LARGO"),  QStringLiteral("theme")};
    // The counter is read just before and just after the joint call, because the calls to Cfg in
    // the loop below send statements of their own.
    const qint64 antes = e.datos().sentenciasEnviadas();
    const std::vector<EntradaCfg> juntas = CfgVarias(e.sesion(), claves);
    EXPECT_EQ(e.datos().sentenciasEnviadas() - antes, 1);
    ASSERT_EQ(juntas.size(), static_cast<size_t>(claves.size()));
    for (qsizetype i = 0; i < claves.size(); ++i) {
        QString aux = QStringLiteral("previo");
        // Cfg serves as the reference, so a change in its rules has to be made in CfgVarias as
        // well or this comparison fails.
        EXPECT_EQ(juntas[static_cast<size_t>(i)].valor, Cfg(e.sesion(), claves[i], &aux))
            << claves[i].toStdString();
        EXPECT_EQ(juntas[static_cast<size_t>(i)].valorAux, aux) << claves[i].toStdString();
    }
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
}

TEST(Cfg, SinConexionDevuelveVacioYNoTocaValorAux) {
    prueba::EntornoPrueba e;
    // Without a connection the result is an empty text, not the single blank of a missing key, and
    // the caller's auxiliary text is left as it was.
    e.datos().Desconectar();
    QString aux = QStringLiteral("previo");
    EXPECT_EQ(Cfg(e.sesion(), QStringLiteral("NOMBRE"), &aux), QString());
    EXPECT_EQ(aux, QStringLiteral("previo"));
}

TEST(Cfg, ErrorSeInformaYNoReintentaConCuatro) {
    prueba::EntornoPrueba e;
    e.ejecutar(QStringLiteral("DROP TABLE TA_CONFIGURACION"));
    // Retry is answered, yet a single message is expected: Cfg reports the error and returns
    // without reading again. CfgKX behaves differently, as the last test of the statistics shows.
    e.dialogos.responder(respuesta::kReintentar);
    EXPECT_EQ(Cfg(e.sesion(), QStringLiteral("NOMBRE")), QString());
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_TRUE(
        e.dialogos.mensajes()[0].titulo.contains(mensajes::tituloInformaError({}, QStringLiteral(" - Cfg"))));
    EXPECT_TRUE(
        e.dialogos.mensajes()[0].texto.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (")));
}

TEST(Cfg, TablaConfiguracionEnBlancoTomaLaTablaFija) {
    prueba::EntornoPrueba e;
    cargarEntradas(e);
    // A blank table name is replaced by the fixed one, and the replacement is written back to the
    // session, where later reads will find it.
    e.sesion().TablaConfiguracion = QStringLiteral("  ");
    EXPECT_EQ(Cfg(e.sesion(), QStringLiteral("NOMBRE")), QStringLiteral("Empresa Demo"));
    EXPECT_EQ(e.sesion().TablaConfiguracion, QStringLiteral("TA_CONFIGURACION"));
}

// The rows of TA_CONFIGURACION as "Grupo|Clave|Valor|valoraux|PoliticaNegocio", in rowid order.
QStringList filas(prueba::EntornoPrueba& e) {
    QStringList r;
    // IFNULL turns a NULL into a visible mark, so that an auxiliary text that was never written
    // differs from an empty one in the joined line. The fixed order matters to the cases with
    // repeated keys, which expect the first row to be the one affected.
    Recordset rs = e.datos().AbrirConsulta(QStringLiteral(
        "SELECT Grupo, Clave, IFNULL(Valor, '<null>') AS V, IFNULL(valoraux, '<null>') AS A, PoliticaNegocio "
        "FROM TA_CONFIGURACION ORDER BY rowid"));
    for (; !rs.Eof(); rs.MoveNext())
        r.append(QStringList{rs.Texto(QStringLiteral("Grupo")), rs.Texto(QStringLiteral("Clave")),
                             rs.Texto(QStringLiteral("V")), rs.Texto(QStringLiteral("A")),
                             rs.Texto(QStringLiteral("PoliticaNegocio"))}
                     .join(QLatin1Char('|')));
    return r;
}

struct CasoEscritura {
    const char* nombre;
    const char* previas;  // INSERT values of the rows before the write, or ""
    // Makes the write under test. Being a function and not a list of arguments, it lets a case
    // write twice or set the trailing options of GrabaDfg.
    std::function<bool(Sesion&)> grabar;
    QStringList esperadas;
};

class EscrituraDfg : public ::testing::TestWithParam<CasoEscritura> {};

TEST_P(EscrituraDfg, DejaLasFilasEsperadas) {
    const auto& c = GetParam();
    prueba::EntornoPrueba e;
    // With no previous rows the INSERT is skipped, since it would end at VALUES and not be valid
    // SQL.
    if (*c.previas)
        e.ejecutar(
            QStringLiteral(
                "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, valoraux, PoliticaNegocio) VALUES ") +
            QString::fromUtf8(c.previas));
    EXPECT_TRUE(c.grabar(e.sesion()));
    // Compares the complete table, so rows that the write should have left alone are checked too.
    EXPECT_EQ(filas(e), c.esperadas);
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
}

// The group has to be given in the cases that set the arguments after it, because C++ lets only
// trailing arguments be left out.
const QString D = QStringLiteral("DATOS");

// Writing follows the group rule of reading: with DATOS the key is found in whatever group holds
// it and the row is moved to DATOS, while another group touches just its own row or inserts one.
// When a key is repeated, the first row alone is updated or deleted.
INSTANTIATE_TEST_SUITE_P(
    Casos, EscrituraDfg,
    ::testing::Values(
        CasoEscritura{
            "insertaConClaveRecortadaEnMayusculas",
            "",
            [](Sesion& s) { return GrabaDfg(s, QStringLiteral("  nueva "), QStringLiteral(" v ")); },
            {QStringLiteral("DATOS|NUEVA|v|<null>|0")}},
        CasoEscritura{"sinRecortarGuardaLosBlancos",
                      "",
                      [](Sesion& s) {
                          // The last argument turns trimming off, so " v " and " a " are stored
                          // with their blanks; the true before the group ends up as the 1 in
                          // PoliticaNegocio.
                          return GrabaDfg(s, QStringLiteral("K"), QStringLiteral(" v "),
                                          QStringLiteral(" a "), true, D, false);
                      },
                      {QStringLiteral("DATOS|K| v | a |1")}},
        CasoEscritura{"actualizaYConservaValorAux",
                      "('DATOS', 'K', 'viejo', 'aux viejo', 0)",
                      [](Sesion& s) { return GrabaDfg(s, QStringLiteral("K"), QStringLiteral("nuevo")); },
                      {QStringLiteral("DATOS|K|nuevo|aux viejo|0")}},
        CasoEscritura{"textoLargoConValorVacio",
                      "('DATOS', 'K', 'viejo', 'aux viejo', 0)",
                      [](Sesion& s) {
                          // An empty value with an auxiliary text replaces both columns, and the
                          // text is trimmed to "SELECT 1". In the case above no auxiliary text is
                          // given and the old one is kept.
                          return GrabaDfg(s, QStringLiteral("K"), QString(), QStringLiteral("  SELECT 1  "));
                      },
                      {QStringLiteral("DATOS|K||SELECT 1|0")}},
        CasoEscritura{"claveConBlancosNoDuplica",
                      "('DATOS', 'K', 'viejo', NULL, 0)",
                      [](Sesion& s) {
                          // The key is trimmed and put in upper case before the search as well as
                          // before the insert. If the search used "  k  " as it comes, the second
                          // call would miss the row K and add another.
                          return GrabaDfg(s, QStringLiteral("  k  "), QStringLiteral("1")) &&
                                 GrabaDfg(s, QStringLiteral("  k  "), QStringLiteral("2"));
                      },
                      {QStringLiteral("DATOS|K|2|<null>|0")}},
        CasoEscritura{"datosMueveLaFilaDeOtroGrupo",
                      "('OTRO', 'M', 'x', NULL, 0)",
                      [](Sesion& s) { return GrabaDfg(s, QStringLiteral("M"), QStringLiteral("y")); },
                      {QStringLiteral("DATOS|M|y|<null>|0")}},
        CasoEscritura{"otroGrupoNoTocaLaFilaDeOtro",
                      "('G1', 'K', 'a', NULL, 0)",
                      [](Sesion& s) {
                          // The same key exists under G1, but G2 is looked up on its own, so a new
                          // row is added and the old one keeps its value.
                          return GrabaDfg(s, QStringLiteral("K"), QStringLiteral("b"), {}, false,
                                          QStringLiteral("G2"));
                      },
                      {QStringLiteral("G1|K|a|<null>|0"), QStringLiteral("G2|K|b|<null>|0")}},
        CasoEscritura{"claveRepetidaActualizaSoloLaPrimera",
                      "('DATOS', 'K', 'a', NULL, 0), ('DATOS', 'K', 'b', NULL, 0)",
                      [](Sesion& s) { return GrabaDfg(s, QStringLiteral("K"), QStringLiteral("c")); },
                      {QStringLiteral("DATOS|K|c|<null>|0"), QStringLiteral("DATOS|K|b|<null>|0")}},
        CasoEscritura{
            "borraSoloLaPrimera",
            "('DATOS', 'K', 'a', NULL, 0), ('DATOS', 'K', 'b', NULL, 0), ('DATOS', 'Z', 'z', NULL, 0)",
            [](Sesion& s) { return GrabaDfg(s, QStringLiteral(" k "), {}, {}, false, D, true, true); },
            {QStringLiteral("DATOS|K|b|<null>|0"), QStringLiteral("DATOS|Z|z|<null>|0")}},
        CasoEscritura{"borrarAusenteNoHaceNada",
                      "('DATOS', 'Z', 'z', NULL, 0)",
                      [](Sesion& s) {
                          // The last true asks for a deletion. With nothing to delete the call
                          // still succeeds, and the value "v" passed along is not inserted.
                          return GrabaDfg(s, QStringLiteral("K"), QStringLiteral("v"), {}, false, D, true,
                                          true);
                      },
                      {QStringLiteral("DATOS|Z|z|<null>|0")}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(GrabaDfg, FalloCallaAnteElUsuarioPeroDevuelveFalsoYRegistraElLog) {
    prueba::EntornoPrueba e;
    e.ejecutar(QStringLiteral("DROP TABLE TA_CONFIGURACION"));
    // The returned false is the one sign the caller gets, since no dialog is opened; the details
    // go to the log read below.
    EXPECT_FALSE(GrabaDfg(e.sesion(), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
    QFile log(e.ruta(QStringLiteral("temp/KXERR.LOG")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is read as Latin-1, one byte per character; read as UTF-8, the accented letter
    // checked below would not match.
    const QString linea = QString::fromLatin1(log.readAll());
    // The time can be compared as fixed text because the environment's clock stands at 10:30 on 15
    // March 2024. The month comes first.
    EXPECT_TRUE(linea.startsWith(
        QStringLiteral("03-15-2024 10:30:00 Rutina: - GrabaDfg Mensaje Ha ocurrido el Siguiente Error (")));
    // Nothing follows the colon because no dialog was shown and so no answer exists. The entry
    // closes with a carriage return and a line feed.
    EXPECT_TRUE(linea.endsWith(QStringLiteral(" Respondió : \r\n")));
}

// The statistics twins run on the second connection, whose table has no group condition on read.
class Estadisticas : public ::testing::Test {
  protected:
    // Opens the second connection on a database file in the environment's folder. The reference
    // points at the session's own object, so the functions under test use this same connection.
    // Server and base must be set before Conectar, and if the assertion fails googletest skips the
    // body of the test.
    void SetUp() override {
        auto& kx = e.sesion().estadisticas;
        kx.NombreServidor = QStringLiteral("sqlite");
        kx.NombreBase = e.ruta(QStringLiteral("KX_ESTADISTICAS.db"));
        ASSERT_TRUE(kx.Conectar());
    }
    prueba::EntornoPrueba e;
};

TEST_F(Estadisticas, LeeYGrabaEnLaSegundaConexion) {
    EXPECT_EQ(CfgKX(e.sesion(), QStringLiteral("TimeOut")), QStringLiteral(" "));
    EXPECT_TRUE(
        GrabaCfgKX(e.sesion(), QStringLiteral(" timeout "), QStringLiteral(" 120 "), QStringLiteral(" x ")));
    // Written under a different group, yet it updates the same row: the read below gives the new
    // 150 together with the "x" stored by the first call, which an empty auxiliary text does not
    // erase.
    EXPECT_TRUE(GrabaCfgKX(e.sesion(), QStringLiteral("TIMEOUT"), QStringLiteral("150"), {}, false,
                           QStringLiteral("OtroGrupo")));
    QString aux;
    EXPECT_EQ(CfgKX(e.sesion(), QStringLiteral("TimeOut"), &aux), QStringLiteral("150"));
    EXPECT_EQ(aux, QStringLiteral("x"));
    // The entry was written to the second database, so the main one still answers with the blank
    // of a missing key.
    EXPECT_EQ(Cfg(e.sesion(), QStringLiteral("TimeOut")), QStringLiteral(" "));
    EXPECT_EQ(CfgKX(e.sesion(), QStringLiteral("THEME")), QStringLiteral("1"));
}

TEST_F(Estadisticas, ErrorConCuatroReintentaElPaso) {
    // The table is dropped on the statistics connection, the one that CfgKX reads.
    e.sesion().estadisticas.EjecutarSQL(QStringLiteral("DROP TABLE TA_CONFIGURACION"));
    // Here Retry does read again, and the second failure is answered with Abort, which ends the
    // call with an empty text. That makes one message per attempt.
    e.dialogos.responder(respuesta::kReintentar);
    e.dialogos.responder(respuesta::kAnular);
    EXPECT_EQ(CfgKX(e.sesion(), QStringLiteral("TimeOut")), QString());
    ASSERT_EQ(e.dialogos.mensajes().size(), 2);
    EXPECT_TRUE(e.dialogos.mensajes()[1].titulo.contains(QStringLiteral(" - CfgKX ")));
}

}  // namespace
}  // namespace trelvada::core
