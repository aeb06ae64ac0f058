#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "session/CredencialesBase.h"
#include "support/Entorno.h"

namespace trelvada::sesion {
namespace {

TEST(CredencialesBase, UnaPorBaseEnUnArchivoPrivado) {
    prueba::EntornoPrueba env;
    EXPECT_EQ(CredencialesBase::Leer(QStringLiteral("EMPRESA")).usuario, QString());
    EXPECT_EQ(CredencialesBase::ControladorOdbc(), QStringLiteral("FreeTDS"));

    CredencialesBase::Grabar(QStringLiteral("Empresa"), {QStringLiteral("sa"), QStringLiteral("c;l=a/ve")});
    CredencialesBase::Grabar(QStringLiteral("/datos/otra base.db"),
                             {QStringLiteral("u2"), QStringLiteral("k2")});
    const InicioSesionBase e = CredencialesBase::Leer(QStringLiteral(" EMPRESA "));
    EXPECT_EQ(e.usuario, QStringLiteral("sa"));
    EXPECT_EQ(e.clave, QStringLiteral("c;l=a/ve"));
    EXPECT_EQ(CredencialesBase::Leer(QStringLiteral("/datos/otra base.db")).clave, QStringLiteral("k2"));
    EXPECT_EQ(CredencialesBase::Leer(QStringLiteral("KX_ESTADISTICAS")).usuario, QString());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(CredencialesBase::archivo()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace trelvada::sesion
