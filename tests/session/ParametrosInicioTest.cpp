/*
 * Checks the text that carries the session from one program to another, a run of "@key=value;"
 * pieces. ArmarParametros writes it, ParametrosDeArgumentos rebuilds it from the command line, and
 * AnalizarParametros splits it into fields. The writer and the parser are tested apart and then
 * together, so a change to the format has to be made in both.
 */
#include <gtest/gtest.h>

#include "session/ParametrosInicio.h"

namespace trelvada::sesion {
namespace {

// The cases fill these fields by position, and they are all of the same type: two values swapped
// would still compile.
struct CasoParametros {
    const char* nombre;
    const char* texto;
    const char* servidor;
    const char* base;
    const char* usuario;
    const char* usuarioLogeado;
    const char* password;
    const char* caja;
    const char* adicional;
};

class Parametros : public ::testing::TestWithParam<CasoParametros> {};

TEST_P(Parametros, LeeCadaClaveDeSuElemento) {
    const auto& c = GetParam();
    const ValoresParametros v = AnalizarParametros(QString::fromUtf8(c.texto));
    EXPECT_EQ(v.servidor, QString::fromUtf8(c.servidor));
    EXPECT_EQ(v.base, QString::fromUtf8(c.base));
    EXPECT_EQ(v.usuario, QString::fromUtf8(c.usuario));
    EXPECT_EQ(v.usuarioLogeado, QString::fromUtf8(c.usuarioLogeado));
    EXPECT_EQ(v.password, QString::fromUtf8(c.password));
    EXPECT_EQ(v.caja, QString::fromUtf8(c.caja));
    EXPECT_EQ(v.parametroAdicional, QString::fromUtf8(c.adicional));
}

// A key counts only at the start of a piece, whatever its case and the blanks around it, so
// "@ParametroAdicional=x @Caja=9;@Caja=2;" gives caja 2. The value begins after the first equals
// sign: "@Password=a=b=;" gives "a=b=". The first piece with a key wins, so 4 beats 5, but one
// without an equals sign is skipped. A missing caja becomes "1", while "@Caja=;" stays empty. A
// missing or blank UsuarioLogeado takes the value of Usuario.
INSTANTIATE_TEST_SUITE_P(
    Casos, Parametros,
    ::testing::Values(
        CasoParametros{"vacio", "", "", "", "", "", "", "1", ""},
        CasoParametros{
            "escritoPorElLanzador",
            " ; @server=SRV; @dbname=EMPRESA; @usuario=ANA; @Password=x1; @ParametroAdicional=CTA; velk@ ; "
            "@UsuarioLogeado = ANA; @Caja=3;",
            "SRV", "EMPRESA", "ANA", "ANA", "x1", "3", "CTA"},
        CasoParametros{
            "escritoDesdeIni",
            "@server=SRV; @dbname= EMP; @usuario= JUAN; @Password= pw; @ParametroAdicional=; @Caja=1;velk@",
            "SRV", "EMP", "JUAN", "JUAN", "pw", "1", ""},
        CasoParametros{"mayusculasYBlancos", "@SERVER=s;  @caja = 7 ;", "s", "", "", "", "", "7", ""},
        CasoParametros{"sinPuntoYComaFinal", "@Server=s;@Caja = 7", "s", "", "", "", "", "7", ""},
        CasoParametros{"logeadoEnBlancoTomaUsuario", "@Usuario=ANA;@UsuarioLogeado= ;", "", "", "ANA", "ANA",
                       "", "1", ""},
        CasoParametros{"usuarioDespuesDeLogeado", "@UsuarioLogeado=ANA;@Usuario=LUIS;", "", "", "LUIS", "ANA",
                       "", "1", ""},
        CasoParametros{"valorConIgual", "@Password=a=b=;@DbName=x", "", "x", "", "", "a=b=", "1", ""},
        CasoParametros{"claveDentroDeOtroValorNoCuenta", "@ParametroAdicional=x @Caja=9;@Caja=2;", "", "", "",
                       "", "", "2", "x @Caja=9"},
        CasoParametros{"primeraAparicionGana", "@Caja=4;@Caja=5;", "", "", "", "", "", "4", ""},
        CasoParametros{"cajaPresenteVacia", "@Caja=;", "", "", "", "", "", "", ""},
        CasoParametros{"claveSinIgualSeIgnora", "@Server sqlite;@Server=b;", "b", "", "", "", "", "1", ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoArgumentos {
    const char* nombre;
    QStringList argumentos;
    const char* texto;
};

class Argumentos : public ::testing::TestWithParam<CasoArgumentos> {};

TEST_P(Argumentos, ElNombreDelProgramaDelanteNoEsParteDeLosParametros) {
    EXPECT_EQ(ParametrosDeArgumentos(GetParam().argumentos), QString::fromUtf8(GetParam().texto));
}

// The items are joined with one blank, which the parser ignores in front of a key. A first item
// that is only the program's name is dropped when others follow it; standing alone, "Trelvada" is
// returned as it is.
INSTANTIATE_TEST_SUITE_P(Casos, Argumentos,
                         ::testing::Values(CasoArgumentos{"comoElMenu",
                                                          {"Trelvada", "@Server=sqlite;@DbName=a.db;"},
                                                          "@Server=sqlite;@DbName=a.db;"},
                                           CasoArgumentos{"sinNombre",
                                                          {"@Server=sqlite;", "@DbName=a.db;"},
                                                          "@Server=sqlite; @DbName=a.db;"},
                                           CasoArgumentos{"nombreYVariosItems",
                                                          {"Trelvada", "@Server=sqlite;", "@Usuario=ANA;"},
                                                          "@Server=sqlite; @Usuario=ANA;"},
                                           CasoArgumentos{"soloUnaPalabra", {"Trelvada"}, "Trelvada"},
                                           CasoArgumentos{"ninguno", {}, ""}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Runs both steps in a row, because a name left in front would stick to the first piece and hide
// its key, here @Server.
TEST(Argumentos, ConElNombreDelanteLasClavesSeLeen) {
    const ValoresParametros v = AnalizarParametros(ParametrosDeArgumentos(
        {QStringLiteral("Trelvada"),
         QStringLiteral("@Server=sqlite;@DbName=/d/x.db;@Usuario=ANA;@Password=pw;")}));
    EXPECT_EQ(v.servidor, QStringLiteral("sqlite"));
    EXPECT_EQ(v.base, QStringLiteral("/d/x.db"));
    EXPECT_EQ(v.usuario, QStringLiteral("ANA"));
}

TEST(HostServidor, QuitaProtocoloYPuerto) {
    // What comes before the slash and after the colon is cut, so "tcp/servidor:1433" gives
    // "servidor". A backslash is not a separator: the instance name stays.
    EXPECT_EQ(HostServidor(QStringLiteral("tcp/servidor:1433")), QStringLiteral("servidor"));
    EXPECT_EQ(HostServidor(QStringLiteral("servidor:1433")), QStringLiteral("servidor"));
    EXPECT_EQ(HostServidor(QStringLiteral("SRV\\INST")), QStringLiteral("SRV\\INST"));
}

TEST(ArmarParametros, LoLeeElMismoAnalizador) {
    // The password holds an equals sign and the caja is empty, two values that the parser could
    // easily misread on the way back.
    const QString t = ArmarParametros(QStringLiteral("srv"), QStringLiteral("db"), QStringLiteral("ANA"),
                                      QStringLiteral("p=1"), QStringLiteral("CTA"), QString());
    EXPECT_EQ(
        t, QStringLiteral(" ; @server=srv; @dbname=db; @usuario=ANA; @Password=p=1; @ParametroAdicional=CTA; "
                          "velk@ ; @UsuarioLogeado = ANA; @Caja=;"));
    const ValoresParametros v = AnalizarParametros(t);
    EXPECT_EQ(v.password, QStringLiteral("p=1"));
    // The user was given once but is written under both keys, @usuario and @UsuarioLogeado.
    EXPECT_EQ(v.usuarioLogeado, QStringLiteral("ANA"));
    // The writer puts "@Caja=;" for an empty caja, so it reads back as empty and not as the "1" of
    // a missing key.
    EXPECT_EQ(v.caja, QString());
}

}  // namespace
}  // namespace trelvada::sesion
