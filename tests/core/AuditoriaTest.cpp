/*
 * Checks the audit row that RegistrarAccion writes to V_MV_CPTEACCIONES. The tests prepare the
 * session of an EntornoPrueba, make the call and read the table back through that environment's
 * own connection. They cover a failed login with no voucher, the choice of action letter together
 * with overlong texts, and a write that cannot succeed.
 */
#include <gtest/gtest.h>

#include "core/Auditoria.h"
#include "core/Sentencias.h"
#include "platform/ClsEquipo.h"
#include "support/Entorno.h"

namespace trelvada::core {
namespace {

TEST(RegistrarAccion, IntentoFallidoDeInicioDeSesion) {
    prueba::EntornoPrueba e;
    e.sesion().UsuarioActual = QStringLiteral("ANA");
    // Leaves a field behind in CamposSQL, so the check at the end of the test proves that the call
    // empties the list even when it did not start empty.
    AgregaCampo(e.sesion(), QStringLiteral("x"), QStringLiteral("1"), tipo::kTexto,
                true);  // a list left over
    // One second of margin, so that a stored time without its fraction does not compare as earlier
    // than the start.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    RegistrarAccion(e.sesion(), {}, {}, QStringLiteral("0"), true, false,
                    QStringLiteral("Intento de inicio de sesion fallido"), {}, false);
    Recordset rs = e.datos().AbrirConsulta(QStringLiteral("SELECT * FROM V_MV_CPTEACCIONES"));
    ASSERT_FALSE(rs.Eof());
    // An empty type is stored as four blanks, the same left padding to width four that turns "FC"
    // into "  FC" in the next test.
    EXPECT_EQ(rs.Texto(QStringLiteral("TC")), QStringLiteral("    "));
    EXPECT_EQ(rs.Texto(QStringLiteral("IdComprobante")), QString());
    EXPECT_EQ(rs.Entero(QStringLiteral("IdComplemento")), 0);
    EXPECT_EQ(rs.Texto(QStringLiteral("Tipo_accion")), QStringLiteral("A"));
    EXPECT_GE(rs.FechaHora(QStringLiteral("FECHAHORA")), antes);
    EXPECT_EQ(rs.Texto(QStringLiteral("Usuario")), QStringLiteral("ANA"));
    EXPECT_EQ(rs.Texto(QStringLiteral("PC")), ClsEquipo::NombreEquipo());
    EXPECT_EQ(rs.Texto(QStringLiteral("SYSTEMUSER")), QStringLiteral("Intento de inicio de sesion fallido"));
    // The blank at the end is the separator before ParametroAdicional, which this test does not
    // set.
    EXPECT_EQ(rs.Texto(QStringLiteral("Proceso")), QStringLiteral("pruebas_core "));
    EXPECT_EQ(rs.Texto(QStringLiteral("ProcesoLote")), QString());
    EXPECT_TRUE(e.sesion().CamposSQL.isEmpty());
}

TEST(RegistrarAccion, TipoDeAccionYLargos) {
    prueba::EntornoPrueba e;
    e.sesion().ParametroAdicional = QStringLiteral("CTA");
    struct Caso {
        bool esError, alta, modificacion;
        const char* tipo;
    };
    // The order of precedence is error, then alta, then modificacion: with the three flags on the
    // letter is ER, and with none of them it is B.
    const Caso casos[] = {{true, true, true, "ER"},
                          {false, true, true, "A"},
                          {false, false, true, "M"},
                          {false, false, false, "B"}};
    for (const auto& c : casos) {
        // Empties the table so that the first row read belongs to the current case.
        e.ejecutar(QStringLiteral("DELETE FROM V_MV_CPTEACCIONES"));
        // The text has 302 characters and the account 20, so the sizes 255 and 15 checked below
        // show that both are cut before they are stored.
        RegistrarAccion(e.sesion(), QStringLiteral("FC"), QStringLiteral("0001000000011"), QString(), c.alta,
                        c.modificacion, QString(300, QLatin1Char('t')) + QStringLiteral("  "),
                        QString(20, QLatin1Char('9')), c.esError);
        Recordset rs = e.datos().AbrirConsulta(QStringLiteral("SELECT * FROM V_MV_CPTEACCIONES"));
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Texto(QStringLiteral("Tipo_accion")), QString::fromUtf8(c.tipo));
        EXPECT_EQ(rs.Texto(QStringLiteral("TC")), QStringLiteral("  FC"));
        EXPECT_EQ(rs.Entero(QStringLiteral("IdComplemento")), 0);
        EXPECT_EQ(rs.Texto(QStringLiteral("SYSTEMUSER")).size(), 255);
        EXPECT_EQ(rs.Texto(QStringLiteral("Cuenta")).size(), 15);
        EXPECT_EQ(rs.Texto(QStringLiteral("Proceso")), QStringLiteral("pruebas_core CTA"));
    }
}

TEST(RegistrarAccion, FalloNoSeMuestraNiSePropaga) {
    prueba::EntornoPrueba e;
    // Without the table the write fails; an exception that got out of the call would fail the test
    // by itself.
    e.ejecutar(QStringLiteral("DROP TABLE V_MV_CPTEACCIONES"));
    RegistrarAccion(e.sesion(), {}, {}, {}, true, false, QStringLiteral("x"));
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
}

}  // namespace
}  // namespace trelvada::core
