/*
 * Runs ExisteCuenta, ExisteRegistro and SaldoCuenta against rows inserted in a test database. The
 * fixtures fill their tables in SetUp, and googletest builds a new fixture for each test, so no
 * row passes from one test to another. The lookups answer through several channels at once (the
 * returned bool, the account rewritten in place, a flag and the caller's Recordset), and the tests
 * check these together. Failures are seen through the dialogs recorded by the environment, whose
 * answers are queued beforehand.
 */
#include <gtest/gtest.h>

#include "core/Busquedas.h"
#include "platform/Mensajes.h"
#include "support/Entorno.h"

namespace trelvada::core {
namespace {

class Cuentas : public ::testing::Test {
  protected:
    void SetUp() override {
        // "111" is both the optional code of 1.1.01 and the main code of the second account, so
        // the order of the search decides which of the two is found.
        e.ejecutar(QStringLiteral(
            "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion) VALUES "
            "('1.1.01', '111', 'Banco A'), ('111', NULL, 'Cuenta B'), ('2.1', '21', 'Proveedores')"));
    }
    prueba::EntornoPrueba e;
};

TEST_F(Cuentas, PorCodigoYPorCodigoOpcional) {
    struct Caso {
        const char* tecleada;
        bool opcionalPrimero;
        bool existe;
        const char* cuenta;
        bool porOpcional;
        const char* descripcion;
    };
    const Caso casos[] = {
        {"111", false, true, "111", false, "Cuenta B"},   // the main code wins
        {"21", false, true, "2.1", true, "Proveedores"},  // only the optional code matches
        {"1.1.01", false, true, "1.1.01", false, "Banco A"}, {"999", false, false, "999", false, ""},
        {"111", true, true, "1.1.01", true, "Banco A"},   // optional first
        {"2.1", true, true, "2.1", true, "Proveedores"},  // falls back to the main code
    };
    for (const auto& c : casos) {
        QString cuenta = QString::fromUtf8(c.tecleada);
        // The flag goes in as the code to try first and is compared again after the call. It turns
        // true when "21" is found by its optional code, and it stays true for "2.1", which is
        // looked up by optional code first but found by the main one.
        bool porOpcional = c.opcionalPrimero;
        Recordset rs;
        EXPECT_EQ(ExisteCuenta(e.sesion(), cuenta, &rs, true, &porOpcional), c.existe) << c.tecleada;
        // The typed text is replaced by the main code of the account found, so "21" becomes "2.1";
        // "999" matches nothing and stays as typed.
        EXPECT_EQ(cuenta, QString::fromUtf8(c.cuenta)) << c.tecleada;
        EXPECT_EQ(porOpcional, c.porOpcional) << c.tecleada;
        if (c.existe) {
            ASSERT_FALSE(rs.Eof()) << c.tecleada;
            EXPECT_EQ(rs.Texto(QStringLiteral("Descripcion")), QString::fromUtf8(c.descripcion))
                << c.tecleada;
        }
    }
}

TEST_F(Cuentas, SinConjuntoDevuelveElCodigoPrincipal) {
    // With the optional arguments left out, the optional code is still searched and the caller's
    // variable is still rewritten.
    QString cuenta = QStringLiteral("21");
    EXPECT_TRUE(ExisteCuenta(e.sesion(), cuenta));
    EXPECT_EQ(cuenta, QStringLiteral("2.1"));
}

TEST(ExisteRegistro, SegunElTipoDelValor) {
    prueba::EntornoPrueba e;
    // The stored name has blanks on both sides, so the two ANA cases tell a comparison that trims
    // the column from one that does not.
    e.ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (Nombre, UNegocio) VALUES ('  ANA  ', '   2')"));
    // Period 0 is there for the value "abc": it reads as 0 and therefore finds this row, while
    // "12abc" reads as 12 and "13" has no row to match.
    e.ejecutar(
        QStringLiteral("INSERT INTO MV_EJERCICIOS (Periodo, [FECHA DESDE], [FECHA HASTA]) VALUES "
                       "(12, '2024-01-01', '2024-12-31'), (0, '2020-01-01', '2020-12-31')"));
    struct Caso {
        const char* tabla;
        const char* valor;
        const char* campo;
        int tipo;
        bool existe;
    };
    const Caso casos[] = {
        {"TA_Usuarios", "ANA", "Nombre", tipoValor::kTexto, true},
        {"TA_Usuarios", "ANA", "Nombre", tipoValor::kSinTipo, false},  // untrimmed column
        {"MV_EJERCICIOS", "12abc", "Periodo", tipoValor::kEntero, true},
        {"MV_EJERCICIOS", "abc", "Periodo", tipoValor::kEntero, true},  // reads 0
        {"MV_EJERCICIOS", "13", "Periodo", tipoValor::kDoble, false},
        {"MV_EJERCICIOS", " 01/01/2024 ", "[FECHA DESDE]", tipoValor::kFecha, true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ExisteRegistro(e.sesion(), QString::fromUtf8(c.tabla), QString::fromUtf8(c.valor),
                                 QString::fromUtf8(c.campo), nullptr, c.tipo),
                  c.existe)
            << c.tabla << " " << c.valor;
    // A value that is not a clean number is no error, so nothing has been shown to the user.
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
}

TEST(ExisteRegistro, ConjuntoDelLlamadorYCondicion) {
    prueba::EntornoPrueba e;
    e.ejecutar(QStringLiteral(
        "INSERT INTO TA_USUARIOS (Nombre, UNegocio) VALUES ('ANA', '   2'), ('LUIS', '   3')"));
    // The set passed in stays open on the row found, which lets the caller read other columns
    // without a second query.
    Recordset rs;
    ASSERT_TRUE(ExisteRegistro(e.sesion(), QStringLiteral("TA_Usuarios"), QStringLiteral("ANA"),
                               QStringLiteral("Nombre"), &rs, tipoValor::kTexto));
    EXPECT_EQ(rs.Texto(QStringLiteral("UNegocio")), QStringLiteral("   2"));
    // An open set is closed and reopened on the new query.
    ASSERT_TRUE(ExisteRegistro(e.sesion(), QStringLiteral("TA_Usuarios"), {}, {}, &rs, tipoValor::kSinTipo,
                               {QStringLiteral("UNegocio = ?"), {QStringLiteral("   3")}}));
    EXPECT_EQ(rs.Texto(QStringLiteral("Nombre")), QStringLiteral("LUIS"));
    // This condition brings its own WHERE while the one before starts straight at the column; both
    // forms are accepted, with their values bound to the question marks.
    EXPECT_FALSE(ExisteRegistro(e.sesion(), QStringLiteral("TA_Usuarios"), {}, {}, &rs, tipoValor::kSinTipo,
                                {QStringLiteral(" WHERE Nombre = ?"), {QStringLiteral("PEPE")}}));
}

TEST(ExisteRegistro, ErrorPreguntaYReintentaConCuatro) {
    prueba::EntornoPrueba e;
    // The answers are used up in this order: Retry runs the failing query again, and Abort ends
    // the call with false. Two attempts give the two messages counted below.
    e.dialogos.responder(respuesta::kReintentar);
    e.dialogos.responder(respuesta::kAnular);
    EXPECT_FALSE(ExisteRegistro(e.sesion(), QStringLiteral("NO_EXISTE"), QStringLiteral("x"),
                                QStringLiteral("a"), nullptr, tipoValor::kTexto));
    ASSERT_EQ(e.dialogos.mensajes().size(), 2);
    EXPECT_EQ(e.dialogos.mensajes()[0].titulo, trelvada::mensajes::kTituloAvisoOperador);
    EXPECT_EQ(e.dialogos.mensajes()[0].estilo, estilo::kCritico | estilo::kAnularReintentarIgnorar);
}

class Saldos : public ::testing::Test {
  protected:
    void SetUp() override {
        using prueba::importe;
        // The entry of 5 in account 9.9 matters to the final consumer test: without a balance
        // there, a result of zero would prove nothing.
        e.ejecutar(QStringLiteral("INSERT INTO MV_ASIENTOS (CUENTA, [DEBE-HABER], IMPORTE) VALUES "
                                  "('1.1.01', 'D', ?), ('1.1.01', 'H', ?), ('9.9', 'D', ?)"),
                   {importe("100.25"), importe("30.1"), importe("5")});
        e.ejecutar(QStringLiteral("INSERT INTO VE_CPTES_IMPAGOS (Cuenta, IdVendedor, SALDO) VALUES "
                                  "('C1', '   7', ?), ('C1', '   7', ?), ('C1', '   8', ?)"),
                   {importe("60"), importe("40"), importe("1000")});
    }
    prueba::EntornoPrueba e;
};

TEST_F(Saldos, SaldoDeLaCuentaYDelVendedor) {
    // Debits less credits: 100.25 - 30.10 = 70.15, which is 701500 ten-thousandths.
    EXPECT_EQ(SaldoCuenta(e.sesion(), QStringLiteral("1.1.01")), Moneda::desdeDiezmilesimos(701500));
    EXPECT_EQ(SaldoCuenta(e.sesion(), QStringLiteral("2.2")), Moneda());
    // With a seller the balance comes from the unpaid vouchers, 60 + 40 = 100. The "7" has to
    // match the stored "   7", and the 1000 of seller 8 stays out.
    EXPECT_EQ(SaldoCuenta(e.sesion(), QStringLiteral("C1"), QStringLiteral("7")), Moneda::desdeEntero(100));
    e.ejecutar(
        QStringLiteral(
            "INSERT INTO VE_CPTES_CREDITOS_PENDIENTES (Cuenta, IdVendedor, SALDO) VALUES ('C1', '   7', ?)"),
        {prueba::importe("30")});
    // Pending credits of the same account and seller are taken off: 100 - 30 = 70.
    EXPECT_EQ(SaldoCuenta(e.sesion(), QStringLiteral("C1"), QStringLiteral("7")), Moneda::desdeEntero(70));
}

TEST_F(Saldos, ConsumidorFinalEsCero) {
    // The stored account has blanks on both sides and the argument below has one at the end, so
    // the comparison must ignore them on both.
    e.ejecutar(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', "
                       "'CuentaConsunmidorFinal', ' 9.9 ')"));
    EXPECT_EQ(SaldoCuenta(e.sesion(), QStringLiteral("9.9 ")), Moneda());
    // Having a final consumer configured does not change the balance of other accounts.
    EXPECT_EQ(SaldoCuenta(e.sesion(), QStringLiteral("1.1.01")), Moneda::desdeDiezmilesimos(701500));
}

}  // namespace
}  // namespace trelvada::core
