/*
 * Keeps the state behind the connection window: box texts, colours, the registered connections and
 * the selected row. Selecting a row sends its record through DatosBase, which leaves server and
 * database in members, and AsignarDatosBase, which spreads them over the boxes; listeners learn of
 * changes through the cambiado signal. Registrar ends by reloading the list, which selects the
 * first row and overwrites the boxes, so anything needed from them must be read earlier. The
 * connection test and Registrar use the session's main connection, so one that is open gets
 * dropped.
 */
#include "session/AccesoModelo.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <functional>
#include <vector>

#include "core/InformaError.h"
#include "core/Sesion.h"
#include "platform/Carpetas.h"
#include "platform/Error.h"
#include "platform/Mensajes.h"
#include "platform/RespuestasError.h"
#include "session/AccesoDirecto.h"
#include "session/CredencialesBase.h"
#include "session/Mensajes.h"

namespace trelvada::sesion {

namespace {

using C = ControlAcceso;

constexpr quint32 kColorSugerencia = 2;  // red 2, green 0, blue 0
constexpr quint32 kColorNegro = 0;

// Errors of "Registrar" that do not stop it.
bool errorQueSeSalta(qint64 n) {
    return n == 3704 || n == 1056 || n == -2147023840LL || n == 440 || n == 20480;
}

// Braces keep a semicolon inside a value from ending it, and a closing brace is doubled so that it
// does not end the value either: a}b becomes {a}}b}.
QString citarOdbc(const QString& v) {
    QString r = v;
    r.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + r + QLatin1Char('}');
}

}  // namespace

OpcionesAcceso OpcionesAcceso::Leer() {
    OpcionesAcceso o;
    const QString archivo = CredencialesBase::archivo();
    // No settings file is a normal state: both options stay empty, so Registrar starts no tool and
    // AbrirWeb does nothing.
    if (!QFileInfo::exists(archivo)) return o;
    QSettings s(archivo, QSettings::IniFormat);
    o.herramientaRegistro = s.value(QStringLiteral("Programas/RegistroBases")).toString().trimmed();
    o.direccionWeb = s.value(QStringLiteral("General/DireccionWeb")).toString().trimmed();
    return o;
}

AccesoModelo::AccesoModelo(core::Sesion& sesion, RegistroBases registro, OpcionesAcceso opciones)
    : sesion_(sesion), registro_(std::move(registro)), opciones_(std::move(opciones)) {
    // A single space counts as blank, so MensajeInicial empties this box when Cargar runs.
    textos_[indice(C::TxtUserId)] = QStringLiteral(" ");
    textos_[indice(C::TxtPuerto)] = QStringLiteral("1433");
    colores_.fill(kColorNegro);
}

QString AccesoModelo::Sugerencia(ControlAcceso caja) {
    switch (caja) {
        case C::TxtUserId:
            return QStringLiteral("Ingrese el usuario");
        case C::TxtDbName:
            return QStringLiteral("ingrese el nombre de la base de datos");
        case C::TxtServidor:
            return QStringLiteral("ingrese el nombre del servidor e instancia");
        default:
            return QString();
    }
}

// Stores the text with no rule and no signal. MensajeInicial uses it because fijarTexto, which
// calls MensajeInicial, would otherwise be entered again.
void AccesoModelo::ponerTexto(ControlAcceso caja, const QString& texto) {
    textos_[indice(caja)] = texto;
}

void AccesoModelo::fijarTexto(ControlAcceso caja, const QString& texto) {
    // Stops at an unchanged text, so a widget that writes the same text back in answer to cambiado
    // sets off no further signals.
    if (textos_[indice(caja)] == texto) return;
    ponerTexto(caja, texto);
    // The user box is left out: its hint rule runs on loading and when the box gets the focus.
    if (caja == C::TxtUserPassword || caja == C::TxtDbName || caja == C::TxtServidor) MensajeInicial(caja);
    emit cambiado();
}

void AccesoModelo::MensajeInicial(ControlAcceso caja) {
    const QString actual = texto(caja);
    // Typed text leaves here untouched. Only a blank box, or one holding the hint's exact words,
    // is emptied and marked; a box without a hint has an empty one, so for it only blank text
    // passes.
    if (!actual.trimmed().isEmpty() && actual != Sugerencia(caja)) return;
    // The hint shows in the empty box (the form draws it grey); it never becomes the box's value,
    // so "Conectar" cannot hand it back as a user or a database.
    ponerTexto(caja, QString());
    colores_[indice(caja)] = kColorSugerencia;
    emit cambiado();
    emit seleccionarTodo(caja);
}

void AccesoModelo::Cargar() {
    llenarlist();
    for (C c : {C::TxtUserId, C::TxtUserPassword, C::TxtDbName, C::TxtServidor}) MensajeInicial(c);
}

// Reloads the names in two steps run by ejecutarPasos and then selects the first row. That
// selection refills the boxes and empties user and password, so callers lose what was typed.
void AccesoModelo::llenarlist() {
    // Puts an error to the user with Abort, Retry and Ignore and returns the answer to
    // ejecutarPasos.
    auto preguntar = [this](const ErrorInfo& e) {
        return core::InformaError(sesion_.dialogos, sesion_.reloj, e,
                                  estilo::kAnularReintentarIgnorar | estilo::kCritico,
                                  QStringLiteral("FormLoad"));
    };
    bool sinArchivo = false;
    QStringList nombres;
    const bool completo = ejecutarPasos({
                                            [&] {
                                                // A missing file is not an error: the list is
                                                // emptied, and the flag makes the next step and the
                                                // final selection do nothing.
                                                if (!registro_.existe()) {
                                                    sinArchivo = true;
                                                    lista_.clear();
                                                    seleccion_ = -1;
                                                }
                                            },
                                            [&] {
                                                if (sinArchivo) return;
                                                lista_.clear();
                                                seleccion_ = -1;
                                                // Read into a local first: if reading throws, lista_
                                                // stays empty as cleared above, never partly filled.
                                                nombres = registro_.nombres();
                                                lista_ = nombres;
                                            },
                                        },
                                        preguntar);
    // Sent before the early return, because the list may have been emptied even when the load did
    // not complete.
    emit cambiado();
    if (!completo || sinArchivo) return;
    if (!lista_.isEmpty()) Seleccionar(0);
}

// To the caller a missing file, an unknown name and a reading error look the same: no value. Only
// the reading error is shown to the user.
std::optional<ConexionRegistrada> AccesoModelo::DatosBase(const QString& nombre) {
    if (!registro_.existe()) return std::nullopt;
    try {
        auto c = registro_.buscar(nombre);
        if (c) {
            // Side effect that AsignarDatosBase relies on: it ignores the returned record and
            // reads these two members.
            servidor_ = c->servidor;
            base_ = c->base;
        }
        return c;
    } catch (const ErrorTrelvada& e) {
        core::InformaError(sesion_.dialogos, sesion_.reloj, e.info(),
                           estilo::kAnularReintentarIgnorar | estilo::kCritico, QStringLiteral("DatosBase"));
        return std::nullopt;
    }
}

void AccesoModelo::AsignarDatosBase() {
    if (seleccion_ < 0 || seleccion_ >= lista_.size()) return;
    DatosBase(lista_[seleccion_].trimmed());
    QString servidor = servidor_;
    // Splits a port off the server: "srv1:1500" leaves "1500" in ultimoPuerto_ and "SRV1" in the
    // box. Without a colon the server keeps its case, and the port box gets the last port
    // remembered.
    const qsizetype dosPuntos = servidor.indexOf(QLatin1Char(':'));
    if (dosPuntos >= 0) {
        ultimoPuerto_ = servidor.mid(dosPuntos + 1);
        servidor = servidor.left(dosPuntos).trimmed().toUpper();
    }
    fijarTexto(C::TxtServidor, servidor);
    // Emptied so that a sign-in typed for one connection does not carry over to another.
    fijarTexto(C::TxtUserId, QString());
    fijarTexto(C::TxtUserPassword, QString());
    fijarTexto(C::TxtDbName, base_);
    fijarTexto(C::TxtPuerto, ultimoPuerto_);
    emit cambiado();
}

void AccesoModelo::Seleccionar(int fila) {
    if (fila < 0 || fila >= lista_.size()) return;
    seleccion_ = fila;
    AsignarDatosBase();
}

void AccesoModelo::DobleClic(int fila) {
    // Has to come first: Conectar reads the boxes, and this fills them from the row.
    Seleccionar(fila);
    Conectar();
}

void AccesoModelo::FocoRecibido(ControlAcceso caja) {
    if (caja == C::TxtUserId) MensajeInicial(caja);
}

std::optional<ControlAcceso> AccesoModelo::Enter(ControlAcceso desde) const {
    switch (desde) {
        case C::TxtUserId:
            return C::TxtUserPassword;
        case C::TxtUserPassword:
            return C::TxtDbName;
        case C::TxtDbName:
            return C::TxtServidor;
        case C::TxtServidor:
            return C::bcAceptar;
        default:
            return std::nullopt;
    }
}

void AccesoModelo::Conectar() {
    // Copied before RegistrarBases, which can end in a reload of the list; the session's user and
    // password below are taken early for the same reason.
    elegida_ = DatosConexion{texto(C::TxtServidor), texto(C::TxtDbName), texto(C::TxtUserId),
                             texto(C::TxtUserPassword), texto(C::TxtPuerto)};
    sesion_.UsuarioActual = texto(C::TxtUserId);
    sesion_.ClaveUsuario = texto(C::TxtUserPassword);
    Aceptar = true;
    RegistrarBases();
    // Sent last, so a listener that reacts at once already finds Aceptar and the chosen connection
    // set.
    emit ocultar();
}

void AccesoModelo::Cancelar() {
    Aceptar = false;
    emit ocultar();
}

void AccesoModelo::RegistrarBases() {
    // Registers on its own only while no registry file exists; after that a connection is added
    // through the Registrar command.
    if (!registro_.existe()) Registrar();
}

bool AccesoModelo::ExisteBaseDeDatos(const QString& servidor, const QString& dbname, const QString& usuario,
                                     const QString& password, const QString& proveedor) {
    (void)proveedor;  // only SQL Server is tested here: the ODBC driver of the settings
    ClsAccesoDatos& d = sesion_.datos;
    // The test borrows the session's main connection, so one that is open is closed first and not
    // reopened afterwards.
    if (d.EstaConectado()) d.Desconectar();
    bool existe = false;
    // An embedded server is not reached through the ODBC text below, so it goes through the
    // connection's own fields.
    if (ClsAccesoDatos::esServidorEmbebido(servidor)) {
        existe = conectarPrincipal(servidor, dbname, usuario, password);
    } else {
        const QString cadena = QStringLiteral("DRIVER=") + citarOdbc(CredencialesBase::ControladorOdbc()) +
                               QStringLiteral(";SERVER=") + citarOdbc(servidor) +
                               QStringLiteral(";DATABASE=") + citarOdbc(dbname) + QStringLiteral(";UID=") +
                               citarOdbc(usuario) + QStringLiteral(";PWD=") + citarOdbc(password) +
                               QLatin1Char(';');
        existe = d.ConectarOdbc(cadena, ClsAccesoDatos::Dialecto::SqlServer) && d.EstaConectado();
    }
    // Runs after success and failure alike: the caller gets a closed connection, and the returned
    // value alone tells the outcome.
    d.Desconectar();
    d.LimpiarErrores();
    return existe;
}

// Connects the main connection with these values; an embedded database that does not exist is
// not created, since both the test and its fallback ask whether the database is there.
bool AccesoModelo::conectarPrincipal(const QString& servidor, const QString& base, const QString& usuario,
                                     const QString& clave) {
    ClsAccesoDatos& d = sesion_.datos;
    // The connection object belongs to the session, so its setting is put back after the attempt.
    // The server, database and sign-in assigned below stay in it.
    const bool crear = d.CrearSiFalta;
    d.CrearSiFalta = false;
    d.NombreServidor = servidor;
    d.NombreBase = base;
    d.UsuarioConexion = usuario;
    d.ClaveConexion = clave;
    d.ControladorOdbc = CredencialesBase::ControladorOdbc();
    d.Conectar();
    d.CrearSiFalta = crear;
    return d.EstaConectado();
}

QString AccesoModelo::rutaHerramienta() const {
    const QString h = opciones_.herramientaRegistro;
    // An empty path tells Registrar to skip the tool.
    if (h.isEmpty()) return {};
    return QFileInfo(h).isAbsolute() ? h : QDir(Carpetas::delPrograma()).filePath(h);
}

// Registers the connection in the boxes. The two checks at the start leave without changing the
// registry; after them the steps run in order, and even when one fails with an error the tool, the
// disconnection and the reload still follow. Database "ventas" on "srv1:1500" gets the name
// "VENTAS / SRV1", so the same database on two ports of one server counts as a duplicate.
void AccesoModelo::Registrar() {
    ClsAccesoDatos& d = sesion_.datos;

    // 1. The entry's name: the port part never enters it.
    const QString nombre = texto(C::TxtDbName).trimmed().toUpper() + QStringLiteral(" / ") +
                           texto(C::TxtServidor).trimmed().toUpper().section(QLatin1Char(':'), 0, 0);
    // The sign-in configured for this database serves both the first test and the record; the
    // typed one is only used for the second test.
    const InicioSesionBase inicio = CredencialesBase::Leer(texto(C::TxtDbName).trimmed());

    // A comma, a quote or a line break would break the file's records.
    for (const QString& v :
         {nombre, texto(C::TxtDbName).trimmed(), texto(C::TxtServidor).trimmed(), inicio.usuario.trimmed()}) {
        if (!RegistroBases::valorAdmisible(v)) {
            sesion_.dialogos.mensaje(mensajes::kConexionNoRegistrable, estilo::kExclamacion,
                                     trelvada::mensajes::kTituloAtencionSinTilde);
            return;
        }
    }

    // 2. The duplicate check reads the look-up's own answer.
    const auto existente = DatosBase(nombre);
    // A record with a blank server does not count as a duplicate, so registration goes on.
    if (existente && !existente->servidor.trimmed().isEmpty()) {
        sesion_.dialogos.mensaje(mensajes::kConexionYaExiste, estilo::kInformacion,
                                 trelvada::mensajes::kTituloAtencionSinTilde);
        return;
    }

    // A return inside a step ends only that step; this flag lets a step end the whole command.
    bool detenido = false;
    // Separate functions, so that after an error of the skipped kind the loop can go on with the
    // following step.
    const std::vector<std::function<void()>> pasos = {
        // 3. The port; 0 gives the default.
        [&] {
            qint64 puerto = ClsUtilidades::ValorEntero(texto(C::TxtPuerto));
            if (puerto == 0) puerto = 1433;
            ultimoPuerto_ = QString::number(puerto);
        },
        // 4.
        [&] {
            // The later steps read the boxes again, so the blanks are removed there rather than in
            // copies.
            for (C c : {C::TxtServidor, C::TxtUserId, C::TxtUserPassword, C::TxtDbName})
                fijarTexto(c, texto(c).trimmed());
        },
        // 5-6. The test with the configured sign-in, then with the typed values.
        [&] {
            const QString servidor = texto(C::TxtServidor);
            // Success ends the step with the connection closed again. Otherwise the typed values
            // are tried, and a connection opened that way stays open until the Desconectar near
            // the end.
            if (ExisteBaseDeDatos(servidor, texto(C::TxtDbName).toUpper(), inicio.usuario, inicio.clave,
                                  QStringLiteral("SQLOLEDB")))
                return;
            if (d.EstaConectado()) d.Desconectar();
            if (!conectarPrincipal(servidor, texto(C::TxtDbName), texto(C::TxtUserId),
                                   texto(C::TxtUserPassword))) {
                sesion_.dialogos.mensaje(mensajes::noSePudoConectar(servidor), estilo::kInformacion,
                                         trelvada::mensajes::kTituloAvisoOperadorMayusculas);
                detenido = true;
            }
        },
        // 7.
        [&] {
            // The server is stored with its port, if one was typed, so AsignarDatosBase can split
            // it again; only the entry's name leaves the port out.
            registro_.AgregaConexionBases(nombre, texto(C::TxtDbName), inicio.usuario, texto(C::TxtServidor),
                                          false);
        },
    };

    for (const auto& paso : pasos) {
        std::optional<ErrorInfo> error;
        try {
            paso();
        } catch (const ErrorTrelvada& e) {
            error = e.info();
        } catch (const std::exception& e) {
            // Other exceptions are given an ErrorInfo too, so a single path below decides between
            // skipping and reporting.
            error = ErrorInfo{errores::kInesperado, QString::fromLocal8Bit(e.what()), kTituloPrograma};
        }
        // Leaves at once, before the tool and the reload, so the boxes keep the values that failed
        // and can be corrected.
        if (detenido) return;
        // Reached after a clean step as well as after a skipped error; both move on to the next
        // step.
        if (!error || errorQueSeSalta(error->numero)) continue;
        sesion_.dialogos.mensaje(mensajes::fallaInicioServidor(error->numero, error->descripcion),
                                 estilo::kSoloAceptar, kTituloPrograma);
        break;  // the command goes on with the registration tool
    }

    // 8. The registration tool, not waited for: the registered server and database.
    const QString herramienta = rutaHerramienta();
    // A tool that is not configured or not found is passed over without a message, as the record
    // does not depend on it.
    if (!herramienta.isEmpty() && QFileInfo(herramienta).isFile()) {
        // Only server and database are handed over; the sign-in stays out of the command line.
        sesion_.escritorio.iniciarPrograma(
            herramienta, {QStringLiteral("Server=") + texto(C::TxtServidor) + QStringLiteral(";DB=") +
                          texto(C::TxtDbName) + QLatin1Char(';')});
    }
    // 9-10.
    d.Desconectar();
    // Shows the new entry, but the selection goes to the first row, which need not be that entry.
    llenarlist();
}

void AccesoModelo::CrearAccesoDirecto() {
    AccesoDirecto::Crear(sesion_, texto(C::TxtServidor), texto(C::TxtDbName), texto(C::TxtUserId));
}

void AccesoModelo::AbrirWeb() {
    if (!opciones_.direccionWeb.isEmpty()) sesion_.escritorio.abrirDocumento(opciones_.direccionWeb);
}

}  // namespace trelvada::sesion
