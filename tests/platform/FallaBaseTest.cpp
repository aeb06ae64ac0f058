// A refusal of the whole database (another workstation's lock, a file that may grow no further, a
// connection that takes no write) is told in the program's words and never under the engine's own
// result code, which would read as one of the program's error numbers (5 is passed over by the
// toolbars, 13 is a type mismatch).
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <functional>

#include "platform/ClsUtilidades.h"
#include "platform/DialogosGuionados.h"
#include "platform/FallaBase.h"
#include "platform/Mensajes.h"
#include "platform/RespuestasError.h"
#include "support/Entorno.h"

namespace trelvada {
namespace {

struct CasoFalla {
    const char* nombre;
    std::function<void(prueba::EntornoPrueba&, ClsAccesoDatos& otra)> preparar;
    qint64 nativo;
    const QString& causa;
};

void ocupar(prueba::EntornoPrueba& e, ClsAccesoDatos& otra) {
    otra.NombreServidor = QStringLiteral("sqlite");
    otra.NombreBase = e.archivoBase();
    otra.CrearSiFalta = false;
    ASSERT_TRUE(otra.Conectar());
    ASSERT_TRUE(otra.EjecutarSQL(QStringLiteral("BEGIN IMMEDIATE")));
    e.datos().FijarTiempoEspera(0);
}

void llenar(prueba::EntornoPrueba& e, ClsAccesoDatos&) {
    QSqlQuery q(e.datos().base());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA page_count")) && q.next());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(q.value(0).toLongLong())));
}

void soloConsulta(prueba::EntornoPrueba& e, ClsAccesoDatos&) {
    e.ejecutar(QStringLiteral("PRAGMA query_only = 1"));
}

class FallaDeTodaLaBase : public ::testing::TestWithParam<CasoFalla> {};

TEST_P(FallaDeTodaLaBase, SeDiceEnCastellanoYNoConElCodigoDelMotor) {
    prueba::EntornoPrueba e;
    ClsAccesoDatos otra;
    GetParam().preparar(e, otra);
    auto& d = e.datos();
    // A write that needs a new page (a row larger than a page).
    EXPECT_FALSE(d.EjecutarSQL(QStringLiteral("INSERT INTO TA_USUARIOS (Nombre, Clave) VALUES ('X', ?)"),
                               {QString(9000, QLatin1Char('x'))}));
    ASSERT_FALSE(d.Errores().isEmpty());
    EXPECT_EQ(d.Errores().first().numeroNativo, GetParam().nativo)
        << d.Errores().first().descripcion.toStdString();

    const ErrorInfo error = PrimerErrorDeLaBase(d, QStringLiteral("prueba"));
    EXPECT_EQ(error.numero, errores::kFallaBase);
    EXPECT_EQ(error.descripcion, ConTextoDelMotor(mensajes::operacionIncompleta(GetParam().causa),
                                                  d.Errores().first().descripcion));
    EXPECT_EQ(error.motor.numeroNativo, GetParam().nativo);
    EXPECT_FALSE(esErrorQueSePasa(error));

    // The toolbars' question does not pass it over: the box is shown, with the program's words.
    DialogosGuionados dialogos;
    ClsUtilidades util(dialogos);
    dialogos.responder(respuesta::kCancelar);
    EXPECT_EQ(dialogoDeError(util, QStringLiteral("UtilVox1_click"), true)(error), respuesta::kCancelar);
    ASSERT_EQ(dialogos.textos().size(), 1);
    EXPECT_TRUE(dialogos.textos().first().startsWith(mensajes::operacionIncompleta(GetParam().causa)));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FallaDeTodaLaBase,
    ::testing::Values(CasoFalla{"ocupada", ocupar, nativo::kBloqueoVencido, mensajes::kBaseOcupada},
                      CasoFalla{"llena", llenar, nativo::kSinEspacio, mensajes::kDiscoLleno},
                      CasoFalla{"soloLectura", soloConsulta, nativo::kSoloLectura,
                                mensajes::kBaseSoloLectura}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A write transaction that cannot begin behind another workstation's lock raises the failure of
// the whole database, which every dialog tells in Spanish.
TEST(FallaBase, UnaTransaccionQueNoEmpiezaPorElBloqueoDeOtroPuestoSeDice) {
    prueba::EntornoPrueba e;
    ClsAccesoDatos otra;
    ocupar(e, otra);
    try {
        Transaccion t(e.datos(), Transaccion::Inicio::Escritura);
        FAIL() << "la transacción empezó";
    } catch (const ErrorTrelvada& x) {
        EXPECT_EQ(x.info().numero, errores::kFallaBase);
        EXPECT_TRUE(x.info().descripcion.startsWith(mensajes::operacionIncompleta(mensajes::kBaseOcupada)))
            << x.info().descripcion.toStdString();
    }
}

// Errors raised by a layer that did not tell the failure apart (the engine's code and line alone)
// are shown the same way; the program's own error 5 is still passed over.
TEST(FallaBase, LosDialogosDicenLaFallaAunqueLlegueConElCodigoDelMotor) {
    const struct {
        qint64 numero;
        const char* descripcion;
        bool sePasa;
        const char* empieza;
    } casos[] = {
        {5, "database is locked", false, "No se pudo completar la operación: la base de datos está ocupada"},
        {13, "database or disk is full", false, "No se pudo completar la operación: el disco de la base"},
        {5, "[SQLite]database is locked (5)", false,
         "No se pudo completar la operación: la base de datos está"},
        {5, "Argumento no válido", true, "Argumento no válido"},
    };
    for (const auto& c : casos) {
        const ErrorInfo e{c.numero, QString::fromUtf8(c.descripcion), QStringLiteral("x")};
        EXPECT_EQ(esErrorQueSePasa(e), c.sePasa) << c.descripcion;
        EXPECT_TRUE(ClsUtilidades::TextoDeError(e).startsWith(QString::fromUtf8(c.empieza)))
            << ClsUtilidades::TextoDeError(e).toStdString();
    }
}

}  // namespace
}  // namespace trelvada
