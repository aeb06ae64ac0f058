/*
 * Drives IniciarAplicacion from a parameter string to a logged-in session, against SQLite files
 * kept by the test environment. The fixture adds a user, closes the connection and supplies a
 * scripted connection window, so a test queues its answers first, calls iniciar, and then reads
 * the result, the exit codes in env.salidas, the boxes in env.dialogos and the Control_Acceso
 * rows. A start that succeeds leaves env.salidas empty; one that is refused returns false and
 * leaves a single code, 0 after a cancelled window and 1 after an error or too many wrong
 * passwords. The closing tests check how the command timeout is taken from the statistics
 * database.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "core/InformaError.h"
#include "platform/Carpetas.h"
#include "platform/ClsEquipo.h"
#include "platform/ClsUtilidades.h"
#include "platform/Mensajes.h"
#include "session/Conexiones.h"
#include "session/Dll_Display.h"
#include "session/IniciarAplicacion.h"
#include "session/Mensajes.h"
#include "session/Programa.h"
#include "support/Entorno.h"
#include "tools/ConsultasKxd.h"

namespace trelvada::sesion {
namespace {

using mensajes::kClaveEnBaseIncorrecta;
using mensajes::kDemasiadosIntentos;
using mensajes::kUsuarioOClaveIncorrecta;

// The password is stored in the form Codificar gives it, as the login check expects. The function
// must return void for ASSERT_TRUE to compile, and a failure leaves only this function: the
// calling test goes on.
void agregarUsuario(ClsAccesoDatos& datos, const QString& nombre, const QString& clave,
                    const QString& sistema = QStringLiteral("VELK")) {
    ASSERT_TRUE(
        datos.EjecutarSQL(QStringLiteral("INSERT INTO TA_USUARIOS (Nombre, SISTEMA, Clave) VALUES (?, ?, ?)"),
                          {nombre, sistema, ClsUtilidades::Codificar(clave)}));
}

class Inicio : public ::testing::Test {
  protected:
    void SetUp() override {
        // The name reaches the access row in upper case as "TRELVADA", so it is fixed here instead
        // of depending on the name of the test binary.
        fijarNombreEjecutable(QStringLiteral("trelvada"));
        // Stored as "Secreta" while the tests log in with "secreta", "Secreta" and "SECRETA": the
        // password check has to ignore case.
        agregarUsuario(env.datos(), QStringLiteral("ANA"), QStringLiteral("Secreta"));
        // Closed after the insert, so that the start-up has to open the connection itself with the
        // parameters it is given.
        env.datos().Desconectar();
        // The real writer of the query definitions; some tests replace it with one that throws, to
        // make the start-up fail after a correct login.
        opciones.crearDefinicionesConsulta = herramientas::CrearDefinicionesConsulta;
    }
    void TearDown() override {
        // The name is set through a free function and not in the fixture, so it would carry over
        // to later tests if it were not reset.
        fijarNombreEjecutable({});
        aviso.CartelCerrar();
    }

    QString parametros(const QString& clave, const QString& base = {}) {
        // The two-argument form of arg() fills both places in one pass, so a "%2" inside the
        // database path would not be replaced by the password.
        return QStringLiteral(
                   "@Server=sqlite;@DbName=%1;@Usuario=ANA;@Password=%2;@Caja=3;@ParametroAdicional=CTA;")
            .arg(base.isEmpty() ? env.archivoBase() : base, clave);
    }
    bool iniciar(const QString& texto) {
        opciones.parametros = texto;
        return IniciarAplicacion(env.sesion(), registro, aviso, opciones);
    }
    // Builds what the connection window hands back. The user stays ANA; only the password and the
    // database vary, and an empty base means the environment's own file.
    DatosConexion enVentana(const QString& clave, const QString& base = {}) {
        return {QStringLiteral("sqlite"),
                base.isEmpty() ? env.archivoBase() : base,
                QStringLiteral("ANA"),
                clave,
                {}};
    }

    prueba::EntornoPrueba env;
    // Gives back the queued answers in order and records the data each window was opened with.
    // With no answer queued it acts as a cancelled window.
    RegistroConexionGuionado registro;
    Dll_Display aviso;
    OpcionesInicio opciones;
};

TEST_F(Inicio, ConClaveCorrectaConectaYRegistraElIngreso) {
    ASSERT_TRUE(iniciar(parametros(QStringLiteral("secreta"))));
    auto& s = env.sesion();
    EXPECT_TRUE(s.datos.EstaConectado());
    EXPECT_TRUE(env.salidas.isEmpty());
    EXPECT_TRUE(env.dialogos.registros().isEmpty());
    EXPECT_TRUE(registro.mostrados().isEmpty());
    EXPECT_EQ(s.UsuarioActual, QStringLiteral("ANA"));
    EXPECT_EQ(s.CajaActual, QStringLiteral("3"));
    EXPECT_EQ(s.ParametroAdicional, QStringLiteral("CTA"));
    // 90 is the value used when there is no statistics database, as the "sinBase" case below also
    // shows. It must reach both the session and the open connection.
    EXPECT_EQ(s.TiempoEsperaComandos, 90);
    EXPECT_EQ(s.datos.TiempoEspera(), 90);
    EXPECT_EQ(aviso.estado(), Dll_Display::Estado::Cerrado);
    // Pins the exact length of the generated file, so a change to the query definitions needs a
    // new number here.
    EXPECT_EQ(QFileInfo(herramientas::ArchivoConsultas()).size(), 13222);
    EXPECT_EQ(env.contar(QStringLiteral("Control_Acceso")), 1);
    Recordset rs = env.datos().AbrirConsulta(QStringLiteral("SELECT * FROM Control_Acceso"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Texto(QStringLiteral("Maquina")), ClsEquipo::NombreEquipo().trimmed().toUpper());
    EXPECT_EQ(rs.Texto(QStringLiteral("Usuario")), QStringLiteral("ANA"));
    EXPECT_EQ(rs.Texto(QStringLiteral("Formulario")), QStringLiteral("TRELVADA"));
    EXPECT_EQ(rs.Texto(QStringLiteral("Tarea")), QString());
    // The expected time is a literal, which holds only because the test environment supplies a
    // fixed clock.
    EXPECT_EQ(rs.Texto(QStringLiteral("Ingreso")), QStringLiteral("15/03/24 10:30"));
    EXPECT_EQ(rs.Texto(QStringLiteral("NombreUsuario")), QStringLiteral("ANA"));
}

TEST_F(Inicio, ElEstiloDeBarrasSaleDeLaSeccionDelEquipo) {
    // The section is the machine name, a bar and the machine identity, in upper case and cut to 50
    // characters. The same cut is applied to the header written below and to the expected
    // SeccionEquipo.
    const QString seccion =
        ClsEquipo::NombreEquipo().toUpper() + QLatin1Char('|') + ClsEquipo::IdentidadEquipo().toUpper();
    QFile ini(Carpetas::archivoDelPrograma(QStringLiteral("kt512rz.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The other section comes first with the value 5, so a reader that took the first FlatToolbars
    // it met, whatever the section, would give 5 and not 0.
    ini.write(QStringLiteral("[OTRA]\r\nFlatToolbars=5\r\n[%1]\r\nFlatToolbars=0\r\n")
                  .arg(seccion.left(50))
                  .toLatin1());
    ini.close();
    ASSERT_TRUE(iniciar(parametros(QStringLiteral("secreta"))));
    EXPECT_EQ(env.sesion().SeccionEquipo, seccion.left(50));
    EXPECT_EQ(env.sesion().EstiloBarras, 0.0);
}

TEST_F(Inicio, TresIntentosFallidosTerminanElPrograma) {
    // Three answers for the window. The wrong password in the parameters is checked before them
    // and does not use up one of the three attempts.
    for (int i = 0; i < 3; ++i) registro.responder(enVentana(QStringLiteral("otra")));
    EXPECT_FALSE(iniciar(parametros(QStringLiteral("mala"))));
    EXPECT_EQ(env.salidas, QList<int>{1});
    // "mala" from the parameters gives the first box, each "otra" typed in the window gives one
    // more, and the third is followed at once by the box that ends the program: five in all.
    EXPECT_EQ(env.dialogos.textos(),
              (QStringList{kClaveEnBaseIncorrecta, kUsuarioOClaveIncorrecta, kUsuarioOClaveIncorrecta,
                           kUsuarioOClaveIncorrecta, kDemasiadosIntentos}));
    EXPECT_EQ(env.dialogos.registros().last().titulo, mensajes::kTituloAtencionExclamacion);
    ASSERT_EQ(registro.mostrados().size(), 3);
    // The window opens with the last password tried: "mala" the first time, "otra" by the third.
    EXPECT_EQ(registro.mostrados().first().clave, QStringLiteral("mala"));
    EXPECT_EQ(registro.mostrados().last().clave, QStringLiteral("otra"));
    // Only the three window attempts leave a row here; the failed check of the parameters does
    // not, or the count would be 4.
    EXPECT_EQ(env.contar(QStringLiteral("V_MV_CPTEACCIONES"), QStringLiteral("SYSTEMUSER = ?"),
                         {QStringLiteral("Intento de inicio de sesion fallido")}),
              3);
    EXPECT_EQ(env.contar(QStringLiteral("Control_Acceso")), 0);
}

TEST_F(Inicio, ElSegundoIntentoCorrectoEntra) {
    registro.responder(enVentana(QStringLiteral("otra")));
    registro.responder(enVentana(QStringLiteral("SECRETA")));
    EXPECT_TRUE(iniciar(parametros(QStringLiteral("mala"))));
    EXPECT_EQ(env.dialogos.textos(), (QStringList{kClaveEnBaseIncorrecta, kUsuarioOClaveIncorrecta}));
    // The session keeps the password as it was typed in the window, not as it is stored for the
    // user nor as it came in the parameters.
    EXPECT_EQ(env.sesion().ClaveUsuario, QStringLiteral("SECRETA"));
    EXPECT_EQ(env.contar(QStringLiteral("Control_Acceso")), 1);
}

// The window registers the connection (which closes it) and hands back the right password: the
// reconnection checks that password, the first time.
TEST_F(Inicio, LaClaveCorrectaEnLaVentanaEntraAlPrimerIntentoAunqueRegistreLaConexion) {
    registro.cerrarConexionAlResponder = true;
    registro.responder(enVentana(QStringLiteral("secreta")));
    EXPECT_TRUE(iniciar(parametros(QStringLiteral("mala"))));
    // The one box belongs to "mala" from the parameters; a second one would mean that the window's
    // password had been refused.
    EXPECT_EQ(env.dialogos.textos(), QStringList{kClaveEnBaseIncorrecta});
    EXPECT_EQ(registro.mostrados().size(), 1);
}

TEST_F(Inicio, CancelarLaVentanaTerminaSinMensaje) {
    // No answer is queued, so the window counts as cancelled. That ends the program with code 0,
    // unlike the 1 of the failed attempts, and adds no box of its own.
    EXPECT_FALSE(iniciar(parametros(QStringLiteral("mala"))));
    EXPECT_EQ(env.salidas, QList<int>{0});
    EXPECT_EQ(env.dialogos.textos(), QStringList{kClaveEnBaseIncorrecta});
    EXPECT_EQ(env.contar(QStringLiteral("Control_Acceso")), 0);
}

TEST_F(Inicio, OtraBaseElegidaEnLaVentanaReconectaAntesDelIngreso) {
    const QString otra = env.ruta(QStringLiteral("otra.db"));
    {
        ClsAccesoDatos d;
        d.NombreServidor = QStringLiteral("sqlite");
        d.NombreBase = otra;
        // Connecting to a file that does not exist yet has to create it with its tables, since the
        // insert into TA_USUARIOS follows at once.
        ASSERT_TRUE(d.Conectar());
        agregarUsuario(d, QStringLiteral("ANA"), QStringLiteral("buena"));
    }
    registro.responder(enVentana(QStringLiteral("buena"), otra));
    // "buena" is wrong for ANA in the first database, which brings up the window, and right in the
    // one chosen there.
    ASSERT_TRUE(iniciar(parametros(QStringLiteral("buena"))));
    EXPECT_EQ(env.sesion().datos.NombreBase, otra);
    EXPECT_EQ(env.dialogos.textos(), QStringList{kClaveEnBaseIncorrecta});
    EXPECT_EQ(env.contar(QStringLiteral("Control_Acceso")), 1);
    // contar reads through this connection, so it is pointed back at the first database to show
    // that the access row went only to the chosen one.
    env.datos().Desconectar();
    env.datos().NombreBase = env.archivoBase();
    ASSERT_TRUE(env.datos().Conectar());
    EXPECT_EQ(env.contar(QStringLiteral("Control_Acceso")), 0);
}

TEST_F(Inicio, SinServidorPideLaConexionEnLaVentana) {
    registro.responder(enVentana(QStringLiteral("secreta")));
    // With no @Server there is nothing to try, so the window opens first with an empty server. The
    // other parameters still count: the caja stays 2 although the window supplies the connection.
    ASSERT_TRUE(iniciar(QStringLiteral("@Caja=2;")));
    ASSERT_EQ(registro.mostrados().size(), 1);
    EXPECT_EQ(registro.mostrados().first().servidor, QString());
    EXPECT_EQ(env.sesion().UsuarioActual, QStringLiteral("ANA"));
    EXPECT_EQ(env.sesion().CajaActual, QStringLiteral("2"));
}

TEST_F(Inicio, SinServidorYCancelandoTerminaSinMensaje) {
    // No parameters and no queued answer: the window is cancelled before any password was checked,
    // so not even the wrong-password box appears.
    EXPECT_FALSE(iniciar(QString()));
    EXPECT_EQ(env.salidas, QList<int>{0});
    EXPECT_TRUE(env.dialogos.registros().isEmpty());
}

TEST_F(Inicio, ParametrosDesdeLaLineaDeComandos) {
    // iniciar is given an empty text, so the parameters come from these arguments. They are split
    // over two items, and values from both must arrive.
    opciones.argumentos = {QStringLiteral("@Server=sqlite;@DbName=") + env.archivoBase() + QLatin1Char(';'),
                           QStringLiteral("@Usuario=ANA;@Password=secreta;")};
    ASSERT_TRUE(iniciar(QString()));
    EXPECT_EQ(env.sesion().ClaveUsuario, QStringLiteral("secreta"));
}

TEST_F(Inicio, LaOrdenDelReadmeConElNombreDelProgramaDelanteEntra) {
    // The program's name comes first, as on a full command line, and must be dropped before the
    // keys are read.
    opciones.argumentos = {QStringLiteral("Trelvada"),
                           QStringLiteral("@Server=sqlite;@DbName=") + env.archivoBase() +
                               QStringLiteral(";@Usuario=ANA;@Password=secreta;@ParametroAdicional=CTA;")};
    ASSERT_TRUE(iniciar(QString()));
    EXPECT_EQ(env.sesion().UsuarioActual, QStringLiteral("ANA"));
    EXPECT_EQ(env.sesion().ParametroAdicional, QStringLiteral("CTA"));
    EXPECT_TRUE(registro.mostrados().isEmpty());
}

TEST_F(Inicio, ServidorOracleSeRechazaConUnMensaje) {
    EXPECT_FALSE(iniciar(QStringLiteral("@Server=#ORA1;@DbName=X;@Usuario=ANA;@Password=pw;")));
    EXPECT_EQ(env.salidas, QList<int>{1});
    ASSERT_EQ(env.dialogos.textos().size(), 1);
    // The box has to name the server for the user to know what was refused, but must not show the
    // password from the same parameter string.
    EXPECT_TRUE(env.dialogos.textos().first().contains(QStringLiteral("ORA1")));
    EXPECT_FALSE(env.dialogos.textos().first().contains(QStringLiteral("pw")));
}

TEST_F(Inicio, UnErrorQueTerminaElProgramaQuedaEnElLog) {
    // Thrown after a correct login, so the failure comes from the start-up itself and not from the
    // connection.
    opciones.crearDefinicionesConsulta = [](const QString&) {
        throw ErrorTrelvada(errores::kArchivo, QStringLiteral("disco lleno"));
    };
    EXPECT_FALSE(iniciar(parametros(QStringLiteral("secreta"))));
    EXPECT_EQ(env.salidas, QList<int>{1});
    // The notice has to be closed on the failing path too, or it would stay on screen after the
    // error.
    EXPECT_EQ(aviso.estado(), Dll_Display::Estado::Cerrado);
    QFile log(core::CarpetaLogErrores() + QStringLiteral("KXERR.LOG"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(log.readAll());
    // The log line carries the error number in brackets before the text, here 53 for kArchivo. The
    // password must not reach the log.
    EXPECT_TRUE(texto.contains(QStringLiteral("(53) disco lleno")));
    EXPECT_FALSE(texto.contains(QStringLiteral("secreta")));
}

// A failure the start-up did not expect is not taken for error 5: it is logged and ends the
// program like any other error.
TEST_F(Inicio, UnaFallaInesperadaNoSePasaPorAlto) {
    // A plain std::runtime_error is not an ErrorTrelvada and carries no number, so it is logged
    // under kInesperado.
    opciones.crearDefinicionesConsulta = [](const QString&) -> void {
        throw std::runtime_error("falla inesperada");
    };
    EXPECT_FALSE(iniciar(parametros(QStringLiteral("secreta"))));
    EXPECT_EQ(env.salidas, QList<int>{1});
    QFile log(core::CarpetaLogErrores() + QStringLiteral("KXERR.LOG"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(log.readAll())
                    .contains(QStringLiteral("(%1) falla inesperada").arg(errores::kInesperado)));
}

TEST_F(Inicio, ElError5CierraElAvisoYSigue) {
    opciones.crearDefinicionesConsulta = [](const QString&) {
        // kGeneral is error 5, which the start-up passes over: the same throw that ends the
        // program with other numbers here only closes the notice, and the access row is still
        // written.
        throw ErrorTrelvada(errores::kGeneral, QStringLiteral("llamada no válida"));
    };
    EXPECT_TRUE(iniciar(parametros(QStringLiteral("secreta"))));
    EXPECT_TRUE(env.salidas.isEmpty());
    EXPECT_EQ(aviso.estado(), Dll_Display::Estado::Cerrado);
    EXPECT_EQ(env.contar(QStringLiteral("Control_Acceso")), 1);
}

// A database whose folder takes no new file (a read-only folder or mount): the engine cannot make
// its write-ahead file beside it. A folder in that file's place stands for it, since the tests may run
// as root, for whom permissions do not hold. The program opens the database for viewing and says so,
// naming the file; it does not end.
TEST_F(Inicio, UnaBaseEnUnaCarpetaQueNoAceptaArchivosNuevosSeAbreParaConsulta) {
    const QString archivo = env.archivoBase();
    // Both side files go first: mkdir would fail if a "-wal" file were still there.
    QFile::remove(archivo + QStringLiteral("-wal"));
    QFile::remove(archivo + QStringLiteral("-shm"));
    ASSERT_TRUE(QDir().mkdir(archivo + QStringLiteral("-wal")));
    EXPECT_TRUE(iniciar(parametros(QStringLiteral("Secreta"))));
    EXPECT_TRUE(env.salidas.isEmpty());
    EXPECT_TRUE(env.datos().EstaConectado());
    EXPECT_TRUE(env.datos().BaseSoloLectura());
    // The notice alone: the access row, which the database cannot take, is not attempted.
    EXPECT_EQ(env.dialogos.textos().join(" | ").toStdString(),
              mensajes::baseParaConsulta(archivo).toStdString());
    // Reading still works on the read-only connection, which is what opening for viewing has to
    // offer.
    EXPECT_EQ(env.contar(QStringLiteral("TA_USUARIOS")), 1);
    EXPECT_EQ(env.contar(QStringLiteral("Control_Acceso")), 0);
    env.datos().Desconectar();
    QDir().rmdir(archivo + QStringLiteral("-wal"));
}

// Another workstation holds the write lock through the start-up: the access row cannot be written,
// and the box says so in Spanish with a retry; cancelling it lets the program start all the same.
TEST_F(Inicio, UnaBaseOcupadaAlIniciarLoDiceYElProgramaSigue) {
    {
        // The shortest wait the settings allow.
        ClsAccesoDatos d;
        d.NombreServidor = QStringLiteral("sqlite");
        // The timeout lives in the statistics database and not in the main one. It has to be
        // stored before the start-up, which reads it and applies it to the main connection.
        d.NombreBase = env.ruta(QStringLiteral("KX_ESTADISTICAS.db"));
        ASSERT_TRUE(d.Conectar());
        ASSERT_TRUE(d.EjecutarSQL(QStringLiteral(
            "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('BaseDeDatos', 'TIMEOUT', '1')")));
    }
    ClsAccesoDatos otro;
    otro.NombreServidor = QStringLiteral("sqlite");
    otro.NombreBase = env.archivoBase();
    ASSERT_TRUE(otro.Conectar());
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything. Others can
    // still read, so the password check passes and only the access row is held up.
    ASSERT_TRUE(otro.EjecutarSQL(QStringLiteral("BEGIN IMMEDIATE")));
    // Queued before the start-up, because the box asks for its answer while iniciar is still
    // running.
    env.dialogos.responder(respuesta::kCancelar);

    EXPECT_TRUE(iniciar(parametros(QStringLiteral("Secreta"))));

    EXPECT_TRUE(env.salidas.isEmpty());
    const auto cajas = env.dialogos.mensajes();
    ASSERT_EQ(cajas.size(), 1) << env.dialogos.textos().join(" | ").toStdString();
    EXPECT_TRUE(
        cajas[0].texto.startsWith(trelvada::mensajes::operacionIncompleta(trelvada::mensajes::kBaseOcupada)))
        << cajas[0].texto.toStdString();
    EXPECT_FALSE(cajas[0].texto.contains(QStringLiteral("1222"))) << cajas[0].texto.toStdString();
    // The mask keeps the low three bits, which are compared with the retry/cancel button set; the
    // other style bits do not matter here.
    EXPECT_EQ(cajas[0].estilo & 7, estilo::kReintentarCancelar);
    // The queued answer has been used, so the box really asked and was cancelled.
    EXPECT_FALSE(env.dialogos.quedanRespuestas());
    EXPECT_EQ(aviso.estado(), Dll_Display::Estado::Cerrado);
    // Releases the lock. The count after it shows that the cancelled row was not written later.
    ASSERT_TRUE(otro.EjecutarSQL(QStringLiteral("ROLLBACK")));
    EXPECT_EQ(env.contar(QStringLiteral("Control_Acceso")), 0);
}

// A database the engine cannot read at all ends the program with a box that names the file, not in
// silence.
TEST_F(Inicio, UnaBaseQueNoSePuedeLeerTerminaConUnMensajeQueLaNombra) {
    const QString archivo = env.ruta(QStringLiteral("otra.db"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 8192 bytes of 'x' lack the header every SQLite file starts with, so the engine refuses the
    // file as not being a database.
    f.write(QByteArray(8192, 'x'));
    f.close();
    EXPECT_FALSE(iniciar(parametros(QStringLiteral("Secreta"), archivo)));
    EXPECT_EQ(env.salidas, QList<int>{1});
    ASSERT_EQ(env.dialogos.textos().size(), 1);
    // The expected text is built with an empty detail and compared as a prefix, so whatever the
    // engine adds after it is free to vary.
    EXPECT_TRUE(
        env.dialogos.textos().first().startsWith(trelvada::mensajes::noSePuedeAbrirLaBase(archivo, {})))
        << env.dialogos.textos().first().toStdString();
    // The unreadable file must be left as it was, neither emptied nor replaced by a new database.
    EXPECT_EQ(QFile(archivo).size(), 8192);
}

TEST_F(Inicio, ElArchivoDeConsultasExistenteNoSeToca) {
    QFile f(herramientas::ArchivoConsultas());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte marks the file: if the start-up wrote its definitions again, the size would no
    // longer be 1.
    f.write("x");
    f.close();
    ASSERT_TRUE(iniciar(parametros(QStringLiteral("secreta"))));
    EXPECT_EQ(QFileInfo(herramientas::ArchivoConsultas()).size(), 1);
}

// The statistics database beside the test database, with its TimeOut entry.
struct CasoTiempo {
    // Becomes part of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char* nombre;
    bool hayBase;
    const char* valor;  // nullptr: no entry
    int tiempo;
    const char* guardado;  // the entry afterwards; nullptr: none
};

class TiempoEspera : public ::testing::TestWithParam<CasoTiempo> {};

TEST_P(TiempoEspera, SaleDeLaBaseDeEstadisticas) {
    const auto& c = GetParam();
    prueba::EntornoPrueba env;
    const QString archivo = env.ruta(QStringLiteral("KX_ESTADISTICAS.db"));
    if (c.hayBase) {
        ClsAccesoDatos d;
        d.NombreServidor = QStringLiteral("sqlite");
        d.NombreBase = archivo;
        ASSERT_TRUE(d.Conectar());
        if (c.valor) {
            ASSERT_TRUE(
                d.EjecutarSQL(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES "
                                             "('BaseDeDatos', 'TIMEOUT', ?)"),
                              {QString::fromUtf8(c.valor)}));
        }
    }
    // Called on its own, without the full start-up: only the session's timeout and the stored
    // entry are checked here.
    ConectarEstadisticas(env.sesion());
    EXPECT_EQ(env.sesion().TiempoEsperaComandos, c.tiempo);
    EXPECT_TRUE(env.dialogos.registros().isEmpty());
    if (!c.hayBase) {
        // Looking for the timeout must not create the statistics database when there is none.
        EXPECT_FALSE(QFile::exists(archivo));
        return;
    }
    // Reads the file through a fresh connection, so the check sees what was really stored and not
    // what the session remembers.
    ClsAccesoDatos d;
    d.NombreServidor = QStringLiteral("sqlite");
    d.NombreBase = archivo;
    ASSERT_TRUE(d.Conectar());
    Recordset rs =
        d.AbrirConsulta(QStringLiteral("SELECT Valor, Grupo FROM TA_CONFIGURACION WHERE Clave = 'TIMEOUT'"));
    if (!c.guardado) {
        EXPECT_TRUE(rs.Eof());
        return;
    }
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Texto(QStringLiteral("Valor")), QString::fromUtf8(c.guardado));
    EXPECT_EQ(rs.Texto(QStringLiteral("Grupo")), QStringLiteral("BaseDeDatos"));
}

// With no entry, "0" or "abc" the timeout is 90 and the entry ends up as "0". "120" is used as it
// is. "70000" is out of range, so 90 is used, but unlike "abc" the stored text is kept.
INSTANTIATE_TEST_SUITE_P(Casos, TiempoEspera,
                         ::testing::Values(CasoTiempo{"sinBase", false, nullptr, 90, nullptr},
                                           CasoTiempo{"sinEntrada", true, nullptr, 90, "0"},
                                           CasoTiempo{"cero", true, "0", 90, "0"},
                                           CasoTiempo{"noNumero", true, "abc", 90, "0"},
                                           CasoTiempo{"cientoVeinte", true, "120", 120, "120"},
                                           CasoTiempo{"fueraDeRango", true, "70000", 90, "70000"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(TiempoEsperaInicio, LaConexionPrincipalTomaElTiempoDeEstadisticas) {
    prueba::EntornoPrueba env;
    {
        ClsAccesoDatos d;
        d.NombreServidor = QStringLiteral("sqlite");
        d.NombreBase = env.ruta(QStringLiteral("KX_ESTADISTICAS.db"));
        ASSERT_TRUE(d.Conectar());
        ASSERT_TRUE(d.EjecutarSQL(QStringLiteral(
            "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('BaseDeDatos', 'TIMEOUT', '120')")));
    }
    // This test does not use the Inicio fixture, so it adds the user and closes the connection
    // itself.
    agregarUsuario(env.datos(), QStringLiteral("ANA"), QStringLiteral("x"));
    env.datos().Desconectar();
    RegistroConexionGuionado registro;
    Dll_Display aviso;
    OpcionesInicio op;
    op.crearDefinicionesConsulta = herramientas::CrearDefinicionesConsulta;
    op.parametros =
        QStringLiteral("@Server=sqlite;@DbName=%1;@Usuario=ANA;@Password=x;").arg(env.archivoBase());
    ASSERT_TRUE(IniciarAplicacion(env.sesion(), registro, aviso, op));
    EXPECT_EQ(env.sesion().TiempoEsperaComandos, 120);
    // The 120 has to reach the main connection as well, not only the session field.
    EXPECT_EQ(env.datos().TiempoEspera(), 120);
}

}  // namespace
}  // namespace trelvada::sesion
