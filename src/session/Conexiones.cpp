/*
 * Opens a session's two database connections and settles the time-out of its commands.
 * ConectarPrincipal has to run first: ConectarEstadisticas copies the ODBC driver, the admin
 * prefix and the server from `sesion.datos`, and on the embedded engine derives its file's folder
 * from the main database's name. Both look up their sign-in in CredencialesBase under the name of
 * the database they open. The time-out then comes from a configuration text, read by NumeroInicial
 * and accepted only within 16 bits.
 */
#include "session/Conexiones.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cfenv>
#include <cmath>
#include <limits>

#include "core/Configuracion.h"
#include "core/Sesion.h"
#include "platform/ClsAccesoDatos.h"
#include "platform/RespuestasError.h"
#include "session/CredencialesBase.h"
#include "session/ParametrosInicio.h"

namespace trelvada::sesion {

namespace {
const QString kEstadisticas = QStringLiteral("KX_ESTADISTICAS");

}  // namespace

QString CadenaOracle(const QString& base, const QString& usuario, const QString& password) {
    return QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + base + QStringLiteral(";User Id=") +
           usuario + QStringLiteral(";Password=") + password + QStringLiteral(";");
}

// Trailing text is ignored and a missing number counts as 0: "45 s" gives 45, "1e2" gives 100,
// "abc" gives 0.
double NumeroInicial(const QString& texto) {
    static const QRegularExpression numero(
        QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?)"));
    const auto m = numero.match(texto);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

// The fields are filled before Conectar, which takes no arguments and so depends on what is
// already set.
void ConectarPrincipal(core::Sesion& sesion, const QString& servidor, const QString& base) {
    auto& datos = sesion.datos;
    const InicioSesionBase inicio = CredencialesBase::Leer(base);
    datos.UsuarioConexion = inicio.usuario;
    datos.NombreBase = base;
    datos.ClaveConexion = inicio.clave;
    datos.NombreServidor = HostServidor(servidor);
    datos.ControladorOdbc = CredencialesBase::ControladorOdbc();
    datos.Conectar();
}

void ConectarEstadisticas(core::Sesion& sesion) {
    auto& est = sesion.estadisticas;
    const auto& datos = sesion.datos;
    // Set before any step that can fail, so each early exit leaves a usable value.
    sesion.TiempoEsperaComandos = 90;
    // The statistics database is optional: a failing step is passed over and the time-out keeps 90.
    saltarSiFalla([&] {
        // An earlier connection is closed before its server, name and sign-in are replaced.
        if (est.EstaConectado()) est.Desconectar();
    });
    est.ControladorOdbc = datos.ControladorOdbc;
    est.PrefijoAdmin = datos.PrefijoAdmin;
    est.NombreServidor = datos.NombreServidor;
    if (ClsAccesoDatos::esServidorEmbebido(datos.NombreServidor)) {
        const QString principal = ClsAccesoDatos::archivoEmbebido(datos.NombreBase);
        est.NombreBase = QFileInfo(principal).dir().filePath(kEstadisticas + QStringLiteral(".db"));
        // A missing statistics database is not created: the time-out keeps its default.
        est.CrearSiFalta = false;
    } else {
        est.NombreBase = kEstadisticas;
    }
    const InicioSesionBase inicio = CredencialesBase::Leer(kEstadisticas);
    est.UsuarioConexion = inicio.usuario;
    est.ClaveConexion = inicio.clave;
    saltarSiFalla([&] { est.Conectar(); });
    if (est.EstaConectado()) {
        // Guarded apart from the next step, so a failure here still lets the time-out be read.
        saltarSiFalla([&] { est.FijarBasePorDefecto(kEstadisticas); });
        saltarSiFalla([&] {
            const double valor = NumeroInicial(core::CfgKX(sesion, QStringLiteral("TimeOut")));
            // Rounded to even, as the suite's 16-bit conversion does; out of range leaves 90.
            const double redondeado = std::nearbyint(valor);
            if (redondeado < std::numeric_limits<qint16>::min() ||
                redondeado > std::numeric_limits<qint16>::max())
                return;
            // A text of "0.5" rounds to 0 and is stored as 0, just like a missing entry.
            sesion.TiempoEsperaComandos = static_cast<int>(redondeado);
            if (sesion.TiempoEsperaComandos == 0)
                core::GrabaCfgKX(sesion, QStringLiteral("TimeOut"), QStringLiteral("0"), QString(), false,
                                 QStringLiteral("BaseDeDatos"), true);
        });
    }
    // The stored entry stays 0 while the session itself works with 90.
    if (sesion.TiempoEsperaComandos == 0) sesion.TiempoEsperaComandos = 90;
}

}  // namespace trelvada::sesion
