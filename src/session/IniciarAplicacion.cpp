/*
 * Takes the program from its start parameters to a connected session with a checked user. Inicio
 * runs the start-up as a series of small steps through ejecutarPaso, and trampa decides for a
 * failed step whether it is skipped, repeated or fatal. A fatal outcome is thrown as
 * FinDelPrograma and caught in ejecutar, which ends the program. The parameter text is parsed into
 * p_, which drives the connection; the session then receives server, database and settings before
 * the user is checked. That check can lead back to connecting when another database is chosen.
 */
#include "session/IniciarAplicacion.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QTextStream>

#include "core/Auditoria.h"
#include "core/CargaConfiguracion.h"
#include "core/InformaError.h"
#include "core/Sesion.h"
#include "platform/Carpetas.h"
#include "platform/ClsEquipo.h"
#include "platform/ClsUtilidades.h"
#include "platform/Dialogos.h"
#include "platform/Error.h"
#include "platform/FallaBase.h"
#include "platform/Mensajes.h"
#include "platform/RespuestasError.h"
#include "session/ArchivoIni.h"
#include "session/Conexiones.h"
#include "session/CredencialesBase.h"
#include "session/Dll_Display.h"
#include "session/Mensajes.h"
#include "session/ParametrosInicio.h"
#include "session/Programa.h"
#include "session/Usuarios.h"

namespace trelvada::sesion {

namespace {

const QString kRutina = QStringLiteral("IniciarAplicacion");

// Unwinds the start-up once the program has been told to end.
struct FinDelPrograma {
    // Exit code for terminarPrograma: 0 when the connection window gives back no data, 1 when
    // start-up fails.
    int codigo;
};

class Inicio {
  public:
    // The session, the window and the notice are held by reference and must outlive this object;
    // the options are copied.
    Inicio(core::Sesion& sesion, RegistroConexion& registro, Dll_Display& aviso,
           const OpcionesInicio& opciones)
        : s_(sesion), registro_(registro), aviso_(aviso), op_(opciones) {}

    // Only FinDelPrograma is caught here. The return of false covers a terminarPrograma that comes
    // back to its caller.
    bool ejecutar() {
        try {
            pasos();
            return true;
        } catch (const FinDelPrograma& fin) {
            terminarPrograma(fin.codigo);
            return false;
        }
    }

  private:
    // The start-up's answer to a failing step: error 5 closes the notice and goes on with the
    // next step; a database that refuses as a whole (busy with another workstation, a full disk) is
    // told, and the step runs again on Retry; any other error is logged and ends the program.
    int trampa(const ErrorInfo& error) {
        // The notice goes down before the error is judged, even if the step is then skipped or
        // repeated. Only the first step of pasos shows it, so after an error in a later step
        // start-up goes on without it.
        aviso_.CartelCerrar();
        if (esErrorQueSePasa(error)) return respuesta::kIgnorar;
        // The converted copy decides the case and is what the person sees, while the log receives
        // the original error.
        const ErrorInfo e = ComoErrorParaMostrar(error);
        // The dialog appears only for kFallaBase, since the second test is not evaluated
        // otherwise. Any reply but Retry falls through to the log entry and exit code 1.
        if (e.numero == errores::kFallaBase &&
            s_.util.DialogoError(e, kRutina, estilo::kReintentarCancelar | estilo::kCritico) ==
                respuesta::kReintentar)
            return respuesta::kReintentar;
        registrarEnLog(error);
        throw FinDelPrograma{1};
    }

    // Logging must not hold up the ending: if the file cannot be opened, the entry is dropped and
    // the caller carries on.
    void registrarEnLog(const ErrorInfo& e) {
        QFile log(core::CarpetaLogErrores() + QStringLiteral("KXERR.LOG"));
        if (!log.open(QIODevice::Append)) return;
        const QDateTime ahora = s_.reloj.ahora();
        QTextStream salida(&log);
        // Qt 6 streams write UTF-8 unless told otherwise. With Latin-1 an accented letter such as
        // "ó" takes one byte, and characters outside that set cannot be kept.
        salida.setEncoding(QStringConverter::Latin1);
        // The file is opened without text mode, so the "\r\n" at the end is written as it stands
        // on every platform.
        salida << ahora.toString(QStringLiteral("MM-dd-yyyy HH:mm:ss")) << " Rutina: " << kRutina
               << " Mensaje Ha ocurrido el Siguiente Error (" << e.numero << ") " << e.descripcion.trimmed()
               << " Respondió : \r\n";
    }

    // The program ends: the person reads why (which database, and what the engine or the driver
    // said), and the log keeps it.
    void falloDeConexion() {
        const auto& errores = s_.datos.Errores();
        // With no recorded error the reason is empty: nothing is logged, and the message still
        // names the database and the server.
        const QString motivo = errores.isEmpty() ? QString() : errores.first().descripcion;
        if (!motivo.isEmpty()) registrarEnLog({errores::kSinConexion, motivo, kRutina});
        const bool embebida = ClsAccesoDatos::esServidorEmbebido(s_.datos.NombreServidor);
        QString texto = motivo;
        // An embedded database with a known reason shows that reason alone. In the other cases the
        // general sentence is combined with whatever the engine said.
        if (!embebida || texto.isEmpty())
            texto = ConTextoDelMotor(
                mensajes::sinConexionConLaBase(s_.datos.NombreBase, s_.datos.NombreServidor), motivo);
        saltarSiFalla([&] {
            s_.dialogos.mensaje(texto, estilo::kSoloAceptar | estilo::kCritico, mensajes::kTituloBaseDeDatos);
        });
        throw FinDelPrograma{1};
    }

    // Each step has its own lambda, so an error that is passed over abandons only the rest of that
    // lambda. Work that must succeed or fail together belongs in one step.
    void pasos() {
        ejecutarPaso(
            [&] {
                aviso_.CartelInicio(QStringLiteral("Conectando Base de Datos"), false);
                aviso_.CartelMostrar(QStringLiteral("Iniciando Aplicacion"), NombreEjecutable(),
                                     QStringLiteral("Espere por favor"));
            },
            trampa_);
        ejecutarPaso(
            [&] {
                s_.ColorLetra = 0;
                s_.ColorFondo = 0xFFFFFF;
            },
            trampa_);
        ejecutarPaso(
            [&] {
                // Explicit parameters win over the command line. The INI file is read only when
                // the result is blank and the caller asked for it.
                texto_ = op_.parametros.isEmpty() ? ParametrosDeArgumentos(op_.argumentos) : op_.parametros;
                if (texto_.trimmed().isEmpty() && op_.desdeIni) texto_ = parametrosDesdeIni();
            },
            trampa_);
        ejecutarPaso(
            [&] {
                QString seccion = ClsEquipo::NombreEquipo().toUpper() + QLatin1Char('|') +
                                  ClsEquipo::IdentidadEquipo().toUpper();
                // The key is cut to 50 characters: a 30-letter name, the bar and a 36-letter
                // identity make 67, so 19 characters of the identity remain. The section read in
                // parametrosDesdeIni is not cut.
                if (seccion.trimmed().size() > 50) seccion = seccion.left(50);
                s_.SeccionEquipo = seccion;
                const QString estilo = LeerIni(ArchivoIniSuite(), s_.SeccionEquipo,
                                               QStringLiteral("FlatToolbars"), QStringLiteral("1"));
                s_.EstiloBarras = NumeroInicial(estilo);
            },
            trampa_);

        // Starts as false, so if the query itself fails and is passed over, start-up goes on to
        // connect. With a connection already open the parameters are not parsed, and the user
        // check works with the name and password the session already holds.
        bool yaConectado = false;
        ejecutarPaso([&] { yaConectado = s_.datos.EstaConectado(); }, trampa_);
        if (!yaConectado) {
            ejecutarPaso([&] { leerParametros(); }, trampa_);
            ejecutarPaso([&] { elegirProveedor(); }, trampa_);
            conectar();
        }
        despuesDeConectar();
        verificarUsuario();
        // Reached only after verificarUsuario has returned, so refused attempts do not get this
        // entry.
        ejecutarPaso([&] { RegistrarIngreso(s_, QString()); }, trampa_);
        ejecutarPaso([&] { aviso_.CartelCerrar(); }, trampa_);
    }

    QString parametrosDesdeIni() {
        const QString seccion = ClsEquipo::NombreEquipo().toUpper() + QLatin1Char('|') +
                                ClsEquipo::IdentidadEquipo().toUpper() + QStringLiteral("BaseDeDatos");
        const InicioSesionBase defecto = CredencialesBase::UsuarioIniPorDefecto();
        const QString ini = ArchivoIniSuite();
        // Removes each bar from a value before it enters the parameter string: "SRV|1" becomes
        // "SRV1".
        const auto sinBarras = [](QString v) { return v.remove(QLatin1Char('|')); };
        const QString servidor = sinBarras(LeerIni(ini, seccion, QStringLiteral("Servidor"), QString()));
        const QString base = sinBarras(LeerIni(ini, seccion, QStringLiteral("DbName"), QString()));
        // The default is encoded before it is offered, because whatever comes back is decoded. A
        // plain default would be garbled by Decodificar; the password below follows the same rule.
        const QString usuario = sinBarras(ClsUtilidades::Decodificar(
            LeerIni(ini, seccion, QStringLiteral("Usuario"), ClsUtilidades::Codificar(defecto.usuario))));
        const QString clave = sinBarras(ClsUtilidades::Decodificar(
            LeerIni(ini, seccion, QStringLiteral("UserPassWord"), ClsUtilidades::Codificar(defecto.clave))));
        // Same format as a parameter string passed in from outside, so leerParametros handles both
        // alike. The additional parameter is left blank and the caja is 1.
        return QStringLiteral("@server=") + servidor + QStringLiteral("; @dbname= ") + base +
               QStringLiteral("; @usuario= ") + usuario + QStringLiteral("; @Password= ") + clave +
               QStringLiteral("; @ParametroAdicional=; @Caja=1;velk@");
    }

    void leerParametros() {
        p_ = AnalizarParametros(texto_);
        s_.ParametrosInicio = texto_;
        s_.ParametroAdicional = p_.parametroAdicional;
        s_.Menu = p_.menu;
        s_.UsuarioLogeado = p_.usuarioLogeado;
        // Both names start out equal. The connection window later replaces UsuarioActual only, so
        // UsuarioLogeado keeps the name from the parameters.
        s_.UsuarioActual = p_.usuarioLogeado;
        s_.ClaveUsuario = p_.password;
        s_.CajaActual = p_.caja;
    }

    // A leading "#" on the server selects Oracle: "#HOST" becomes "HOST" with oracle_ set. Without
    // the mark nothing changes, and the server keeps any surrounding blanks.
    void elegirProveedor() {
        const QString servidor = p_.servidor.trimmed();
        if (servidor.isEmpty() || !servidor.startsWith(QLatin1Char('#'))) return;
        p_.servidor = servidor.mid(1);
        oracle_ = true;
        if (cadenaConexion_.isEmpty()) cadenaConexion_ = CadenaOracle(p_.base, p_.usuario, p_.password);
    }

    // The main and statistics connections, time-out and isolation.
    void conectar() {
        if (oracle_) {
            ejecutarPaso(
                [&] {
                    s_.dialogos.mensaje(trelvada::mensajes::sinProveedorOracle(HostServidor(p_.servidor)),
                                        estilo::kSoloAceptar | estilo::kCritico,
                                        mensajes::kTituloAtencionExclamacion);
                },
                trampa_);
            // Outside the step on purpose of flow: the program ends here even if showing the
            // message failed and was passed over.
            throw FinDelPrograma{1};
        }
        ejecutarPaso([&] { ConectarPrincipal(s_, p_.servidor, p_.base); }, trampa_);
        // p_.usuario comes from the parameters and the window does not update it, so a blank user
        // there keeps this true when conectar runs again.
        const bool pedirDatos = p_.servidor.trimmed().isEmpty() || p_.usuario.trimmed().isEmpty();
        // The window is offered only when the server or the user is missing. Complete parameters
        // that fail to connect go straight to falloDeConexion, as does a failed try with the
        // window's data.
        if (!s_.datos.EstaConectado() && pedirDatos) pedirConexion();
        if (!s_.datos.EstaConectado()) falloDeConexion();
        // A database the engine can only read (a read-only file, folder or mount) is opened for
        // viewing: said once here, and every writing command refuses with the same words.
        ejecutarPaso(
            [&] {
                if (!s_.datos.BaseSoloLectura()) return;
                const bool embebida = ClsAccesoDatos::esServidorEmbebido(s_.datos.NombreServidor);
                s_.dialogos.mensaje(
                    mensajes::baseParaConsulta(embebida ? ClsAccesoDatos::archivoEmbebido(s_.datos.NombreBase)
                                                        : s_.datos.NombreBase),
                    estilo::kSoloAceptar | estilo::kInformacion, mensajes::kTituloBaseDeDatos);
            },
            trampa_);
        ejecutarPaso([&] { ConectarEstadisticas(s_); }, trampa_);
        ejecutarPaso(
            [&] {
                // The time-out is the value the session holds at this moment. On the first pass
                // CargarConfiguracion has not run yet; after a change of database, it has.
                s_.datos.FijarTiempoEspera(s_.TiempoEsperaComandos);
                s_.datos.FijarLecturaNoConfirmada();
            },
            trampa_);
    }

    // The connection could not be made from the parameter string and it lacks the server or the
    // user: ask for it in the connection window.
    void pedirConexion() {
        std::optional<DatosConexion> r;
        ejecutarPaso(
            [&] {
                r = registro_.Mostrar(
                    s_, {HostServidor(p_.servidor), p_.base, s_.UsuarioActual, s_.ClaveUsuario, {}});
            },
            trampa_);
        // Empty when the window gave back no data, and also when showing it failed with an error
        // that was passed over.
        if (!r) throw FinDelPrograma{0};
        p_.servidor = r->servidor;
        p_.base = r->base;
        s_.UsuarioActual = r->usuario;
        s_.ClaveUsuario = r->clave;
        // A single new try; conectar looks at the outcome.
        ejecutarPaso([&] { ConectarPrincipal(s_, p_.servidor, p_.base); }, trampa_);
    }

    void despuesDeConectar() {
        s_.Servidor = s_.datos.NombreServidor;
        s_.BaseDatos = s_.datos.NombreBase;
        // Without a database name the rest is skipped: no ODBC string, no query definitions and no
        // settings.
        if (s_.datos.NombreBase.isEmpty()) return;
        ejecutarPaso(
            [&] {
                // The database name doubles as the ODBC data source name: a database "Ventas"
                // gives "DSN=Ventas; UID=" followed by the connection's user and password.
                s_.CadenaODBC = QStringLiteral("DSN=") + s_.datos.NombreBase + QStringLiteral("; UID=") +
                                s_.datos.UsuarioConexion + QStringLiteral("; PWD=") + s_.datos.ClaveConexion;
            },
            trampa_);
        ejecutarPaso([&] { s_.datos.FijarBasePorDefecto(s_.datos.NombreBase); }, trampa_);
        ejecutarPaso(
            [&] {
                const QString archivo = Carpetas::archivoDelPrograma(QStringLiteral("consultas.kxd"));
                // Only a missing file is written, so existing definitions are kept. The callback
                // is tested first because calling an empty std::function throws
                // std::bad_function_call, which would hide the file's name from the message.
                if (!QFileInfo::exists(archivo)) {
                    if (!op_.crearDefinicionesConsulta)
                        throw ErrorTrelvada(errores::kArchivo, mensajes::noSePudoCrear(archivo), kRutina);
                    op_.crearDefinicionesConsulta(archivo);
                }
            },
            trampa_);
        ejecutarPaso(
            [&] { core::CargarConfiguracion(s_, ClsUtilidades::CarpetaConBarra(Carpetas::delPrograma())); },
            trampa_);
    }

    // Leaves by returning once a user is valid, or by FinDelPrograma. The first check uses the
    // credentials at hand without opening the window.
    void verificarUsuario() {
        for (;;) {
            // Reset on every round, so a check that failed and was passed over counts as a
            // refusal.
            bool valido = false;
            ejecutarPaso([&] { valido = ValidaUsuario(s_, s_.UsuarioActual, s_.ClaveUsuario); }, trampa_);
            if (valido) return;
            ejecutarPaso(
                [&] {
                    s_.dialogos.mensaje(mensajes::kClaveEnBaseIncorrecta,
                                        estilo::kSoloAceptar | estilo::kCritico,
                                        mensajes::kTituloAtencionExclamacion);
                },
                trampa_);
            // False means intentos has already validated the user, so no further check is needed.
            if (!intentos()) return;
            // Another database or server was chosen: connect to it and check again.
            conectar();
            despuesDeConectar();
        }
    }

    // Up to three attempts through the connection window. False when the user got in on the
    // connection already open; true when the window chose another database or server.
    bool intentos() {
        // Only refusals on the open connection use up attempts. Choosing another database leaves
        // the loop, and a later call starts again at 1.
        for (int intento = 1; intento <= 3; ++intento) {
            std::optional<DatosConexion> r;
            ejecutarPaso(
                [&] {
                    r = registro_.Mostrar(s_, {s_.datos.NombreServidor,
                                               s_.datos.NombreBase,
                                               s_.UsuarioActual,
                                               s_.ClaveUsuario,
                                               {}});
                },
                trampa_);
            if (!r) throw FinDelPrograma{0};
            s_.UsuarioActual = r->usuario;
            s_.ClaveUsuario = r->clave;
            // Database and server must both match, ignoring case: "VENTAS" and "ventas" on one
            // server are the same choice.
            const bool mismaBase = r->base.compare(s_.datos.NombreBase, Qt::CaseInsensitive) == 0 &&
                                   r->servidor.compare(s_.datos.NombreServidor, Qt::CaseInsensitive) == 0;
            if (!s_.datos.EstaConectado() || !mismaBase) {
                // A registration in the window closes the connection; a new choice needs another.
                p_.base = r->base;
                // The new credentials have not been checked at this point; verificarUsuario does
                // that once conectar and despuesDeConectar have run.
                p_.servidor = r->servidor;
                return true;
            }
            bool valido = false;
            ejecutarPaso([&] { valido = ValidaUsuario(s_, s_.UsuarioActual, s_.ClaveUsuario); }, trampa_);
            if (valido) return false;
            ejecutarPaso(
                [&] {
                    s_.dialogos.mensaje(mensajes::kUsuarioOClaveIncorrecta,
                                        estilo::kSoloAceptar | estilo::kInformacion,
                                        trelvada::mensajes::kTituloAtencionSinTilde);
                },
                trampa_);
            // Each refusal is recorded after its message, including the third, before the final
            // notice ends the program.
            ejecutarPaso(
                [&] {
                    core::RegistrarAccion(s_, QString(), QString(), QStringLiteral("0"), true, false,
                                          QStringLiteral("Intento de inicio de sesion fallido"), QString(),
                                          false);
                },
                trampa_);
        }
        ejecutarPaso(
            [&] {
                s_.dialogos.mensaje(mensajes::kDemasiadosIntentos, estilo::kSoloAceptar | estilo::kCritico,
                                    mensajes::kTituloAtencionExclamacion);
            },
            trampa_);
        throw FinDelPrograma{1};
    }

    core::Sesion& s_;
    RegistroConexion& registro_;
    Dll_Display& aviso_;
    OpcionesInicio op_;
    // Raw parameter text; leerParametros parses it into p_ and stores it in the session.
    QString texto_;
    ValoresParametros p_;
    QString cadenaConexion_;
    // Set by elegirProveedor and not cleared afterwards; conectar then ends the program before
    // trying any connection.
    bool oracle_ = false;
    // Captures `this`, so a copy of the object would still call trampa on the original. Keep one
    // Inicio per start-up and do not copy it.
    const PreguntaError trampa_ = [this](const ErrorInfo& e) { return trampa(e); };
};

}  // namespace

bool IniciarAplicacion(core::Sesion& sesion, RegistroConexion& registro, Dll_Display& aviso,
                       const OpcionesInicio& opciones) {
    // The temporary lives until ejecutar returns, which is as long as trampa_ and the step lambdas
    // need it.
    return Inicio(sesion, registro, aviso, opciones).ejecutar();
}

}  // namespace trelvada::sesion
