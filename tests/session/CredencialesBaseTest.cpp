/*
 * Tests that sign-ins are kept per database in one private file that a person may also write by
 * hand. The first test goes through Grabar and Leer; the parameterised one writes raw text to
 * archivo() and reads it with the same functions. Each builds its own EntornoPrueba before it
 * touches the file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "session/CredencialesBase.h"
#include "support/Entorno.h"

namespace trelvada::sesion {
namespace {

TEST(CredencialesBase, UnaPorBaseEnUnArchivoPrivado) {
    prueba::EntornoPrueba env;
    // With nothing saved yet, reading gives an empty user and the default driver instead of
    // failing.
    EXPECT_EQ(CredencialesBase::Leer(QStringLiteral("EMPRESA")).usuario, QString());
    EXPECT_EQ(CredencialesBase::ControladorOdbc(), QStringLiteral("FreeTDS"));

    // The password holds characters that have a meaning in INI files or key paths, and must return
    // unchanged.
    CredencialesBase::Grabar(QStringLiteral("Empresa"), {QStringLiteral("sa"), QStringLiteral("c;l=a/ve")});
    CredencialesBase::Grabar(QStringLiteral("/datos/otra base.db"),
                             {QStringLiteral("u2"), QStringLiteral("k2")});
    // Saved as "Empresa" and found as " EMPRESA ": case and outer blanks do not count.
    const InicioSesionBase e = CredencialesBase::Leer(QStringLiteral(" EMPRESA "));
    EXPECT_EQ(e.usuario, QStringLiteral("sa"));
    EXPECT_EQ(e.clave, QStringLiteral("c;l=a/ve"));
    EXPECT_EQ(CredencialesBase::Leer(QStringLiteral("/datos/otra base.db")).clave, QStringLiteral("k2"));
    EXPECT_EQ(CredencialesBase::Leer(QStringLiteral("KX_ESTADISTICAS")).usuario, QString());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(CredencialesBase::archivo()).constData(), &st), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

struct CasoSeccion {
    const char* nombre;
    const char* archivo;  // as a person writes it by hand
    const char* controlador;
    const char* usuario;
};

class SeccionEscritaAMano : public ::testing::TestWithParam<CasoSeccion> {};

TEST_P(SeccionEscritaAMano, SeLeeComoEsteEscrita) {
    prueba::EntornoPrueba env;
    QFile f(CredencialesBase::archivo());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GetParam().archivo);
    f.close();
    EXPECT_EQ(CredencialesBase::ControladorOdbc(), QString::fromUtf8(GetParam().controlador));
    EXPECT_EQ(CredencialesBase::Leer(QStringLiteral("KX_Empresa")).usuario,
              QString::fromUtf8(GetParam().usuario));
}

// An empty expected user means the text has no entry for KX_Empresa. An empty driver counts as
// unset and gives FreeTDS, and "a,b" must return whole although QSettings takes a bare comma as a
// list separator.
INSTANTIATE_TEST_SUITE_P(
    Casos, SeccionEscritaAMano,
    ::testing::Values(
        CasoSeccion{"general", "[General]\nControladorOdbc=ODBC Driver 18 for SQL Server\n",
                    "ODBC Driver 18 for SQL Server", ""},
        CasoSeccion{"generalComoLoEscribeQSettings", "[%General]\nControladorOdbc=FreeTDS 1.3\n",
                    "FreeTDS 1.3", ""},
        CasoSeccion{"minusculas", "[general]\ncontroladorodbc=tds\n[bases]\nkx_empresa\\Usuario=sa\n", "tds",
                    "sa"},
        CasoSeccion{"sinSeccion", "ControladorOdbc=tds2\n[Bases]\nkx_empresa\\usuario=ana\n", "tds2", "ana"},
        CasoSeccion{"vacioTomaElDeSiempre", "[General]\nControladorOdbc=\n", "FreeTDS", ""},
        CasoSeccion{"valorConComas", "[General]\nControladorOdbc=a,b\n", "a,b", ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace trelvada::sesion
