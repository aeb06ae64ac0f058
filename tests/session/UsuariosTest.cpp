/*
 * Checks the user and password test against TA_USUARIOS and the access row that RegistrarIngreso
 * writes to Control_Acceso. Both fixtures fill a fresh database, set the executable name that the
 * code under test depends on, and clear that name afterwards so it does not reach later tests. The
 * outcome is read partly from return values and partly from what changed: the session's
 * UsuarioActual or the columns of the new row.
 */
#include <gtest/gtest.h>

#include "platform/ClsUtilidades.h"
#include "session/Programa.h"
#include "session/Usuarios.h"
#include "support/Entorno.h"

namespace trelvada::sesion {
namespace {

// usuarioActual is the session user expected after the call; "ANTES" means the call must leave it
// alone.
struct CasoClave {
    const char* nombre;
    const char* usuario;  // as typed
    const char* clave;    // as typed
    bool valido;
    const char* usuarioActual;  // afterwards
};

class ValidaClave : public ::testing::TestWithParam<CasoClave> {
  protected:
    void SetUp() override {
        fijarNombreEjecutable(QStringLiteral("trelvada"));
        // The password is a QVariant so that a row can hold Null or raw text as well as an encoded
        // value.
        const auto agregar = [&](const char* nombre, const char* sistema, const QVariant& clave) {
            env.ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (Nombre, SISTEMA, Clave) VALUES (?, ?, ?)"),
                         {QString::fromUtf8(nombre), QString::fromUtf8(sistema), clave});
        };
        // The order of the two ANA rows matters: the first decides, so "Secreta" is accepted and
        // "otra" refused. The LUIS row belongs to another SISTEMA and must not be found.
        agregar("ANA", "kt512rz", ClsUtilidades::Codificar(QStringLiteral("Secreta")));
        agregar("ANA", "VELK", ClsUtilidades::Codificar(QStringLiteral("otra")));
        agregar("LUIS", "VENTAS", ClsUtilidades::Codificar(QStringLiteral("luis")));
        agregar("SINCLAVE", "VELK", QVariant());
        // This text cannot be decoded, and it must not count as an empty password the way the Null
        // above does.
        agregar("ROTA", "VELK", QStringLiteral("no es hexadecimal"));
        env.sesion().UsuarioActual = QStringLiteral("ANTES");
    }
    void TearDown() override { fijarNombreEjecutable({}); }
    // A member of the fixture, so each case starts with a new database and session.
    prueba::EntornoPrueba env;
};

TEST_P(ValidaClave, ComparaConLaClaveGuardada) {
    const auto& c = GetParam();
    EXPECT_EQ(ValidaUsuario(env.sesion(), QString::fromUtf8(c.usuario), QString::fromUtf8(c.clave)),
              c.valido);
    // The session user changes as soon as a row is found, even when the password is wrong:
    // "Secret" returns false yet leaves "ANA". Only a missing row keeps "ANTES".
    EXPECT_EQ(env.sesion().UsuarioActual, QString::fromUtf8(c.usuarioActual));
}

// Passwords compare without regard to case. The name "  ana " finds the row ANA, but the session
// keeps the text as typed, blanks included.
INSTANTIATE_TEST_SUITE_P(Casos, ValidaClave,
                         ::testing::Values(CasoClave{"exacta", "ANA", "Secreta", true, "ANA"},
                                           CasoClave{"otrasMayusculas", "ANA", "sECRETA", true, "ANA"},
                                           CasoClave{"laPrimeraFilaDecide", "ANA", "otra", false, "ANA"},
                                           CasoClave{"nombreConBlancos", "  ana ", "secreta", true, "  ana "},
                                           CasoClave{"claveIncorrecta", "ANA", "Secret", false, "ANA"},
                                           CasoClave{"sinFila", "PEDRO", "x", false, "ANTES"},
                                           CasoClave{"otroSistema", "LUIS", "luis", false, "ANTES"},
                                           CasoClave{"claveNulaEsVacia", "SINCLAVE", "", true, "SINCLAVE"},
                                           CasoClave{"claveIlegibleNoEsVacia", "ROTA", "", false, "ROTA"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

class Ingreso : public ::testing::Test {
  protected:
    void SetUp() override {
        fijarNombreEjecutable(QStringLiteral("trelvada"));
        // T1 holds a full path with different capitals, so matching it to "trelvada" has to ignore
        // folder, extension and case. ANA has that task; LUIS has only one that starts another
        // program.
        env.ejecutar(
            QStringLiteral("INSERT INTO TA_MENU (Clave, Nombre, Proceso) VALUES "
                           "('T1', 'Conciliaciones bancarias', 'C:\\Suite\\Trelvada.exe'), "
                           "('T2', 'Ventas', 'ventas.exe')"));
        env.ejecutar(
            QStringLiteral("INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ANA', 'T1'), ('LUIS', 'T2')"));
    }
    void TearDown() override { fijarNombreEjecutable({}); }
    // A column name cannot be a bound value, so it is placed in the SQL text. With no row the
    // result is an empty string.
    QString columna(const char* nombre) {
        return env.valor(QStringLiteral("SELECT %1 FROM Control_Acceso").arg(QLatin1String(nombre)))
            .toString();
    }
    prueba::EntornoPrueba env;
};

TEST_F(Ingreso, LaTareaDelMenuQueLanzaElPrograma) {
    env.sesion().UsuarioActual = QStringLiteral("Ana ");
    RegistrarIngreso(env.sesion());
    EXPECT_EQ(env.contar(QStringLiteral("Control_Acceso")), 1);
    EXPECT_EQ(columna("Tarea"), QStringLiteral("CONCILIACIONES BANCARIAS"));
    // Usuario is stored trimmed and in capitals, while NombreUsuario keeps "Ana " with its
    // trailing blank.
    EXPECT_EQ(columna("Usuario"), QStringLiteral("ANA"));
    EXPECT_EQ(columna("NombreUsuario"), QStringLiteral("Ana "));
}

TEST_F(Ingreso, SinTareaLaTareaQuedaVacia) {
    env.sesion().UsuarioActual = QStringLiteral("LUIS");
    env.datos().UsuarioConexion = QStringLiteral("sa");
    RegistrarIngreso(env.sesion(), QStringLiteral("Otro"));
    EXPECT_EQ(columna("Tarea"), QString());
    // Also proves that a row was written, because the empty Tarea above would read the same from
    // an empty table.
    EXPECT_EQ(columna("Formulario"), QStringLiteral("OTRO"));
}

TEST_F(Ingreso, SinUsuarioUsaElDeLaConexion) {
    env.sesion().UsuarioActual.clear();
    env.datos().UsuarioConexion = QStringLiteral("operador");
    RegistrarIngreso(env.sesion());
    EXPECT_EQ(columna("Usuario"), QStringLiteral("OPERADOR"));
    EXPECT_EQ(columna("NombreUsuario"), QStringLiteral("operador"));
}

TEST_F(Ingreso, ElMenuDeLaSuiteNoEscribeFila) {
    // Replaces the name given in SetUp; under this one RegistrarIngreso must leave the table
    // empty.
    fijarNombreEjecutable(QStringLiteral("kt512rz"));
    env.sesion().UsuarioActual = QStringLiteral("ANA");
    RegistrarIngreso(env.sesion());
    EXPECT_EQ(env.contar(QStringLiteral("Control_Acceso")), 0);
}

}  // namespace
}  // namespace trelvada::sesion
