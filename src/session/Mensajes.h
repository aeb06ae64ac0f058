/*
 * Supplies message texts without showing them: callers such as MenuExes and
 * RegistroBases::AgregaConexionBases hand them to a dialog or put them in an ErrorTrelvada. Fixed
 * texts are inline constants, one object shared by the .cpp files that include the header. Texts
 * that name a server, a file or a value are functions that build a new QString on each call and
 * keep no state.
 */
#pragma once

#include <QString>

// The texts a person reads in the boxes of the session: signing in, registering a connection and
// the desktop shortcut.
namespace trelvada::sesion::mensajes {

// Signing in fails.
inline const QString kTituloAtencionExclamacion = QStringLiteral("Atencion!");
inline const QString kClaveEnBaseIncorrecta =
    QStringLiteral("El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente");
inline const QString kUsuarioOClaveIncorrecta = QStringLiteral("Usuario o Clave incorrecta");
inline const QString kDemasiadosIntentos = QStringLiteral(
    "Demasiados intentos para iniciar sesión!\r\nComuniquese con el administrador de sistemas");
inline QString noSePudoCrear(const QString& archivo) {
    return QStringLiteral("No se pudo crear %1").arg(archivo);
}

// The database named at start-up cannot be used, or only read.
inline QString sinConexionConLaBase(const QString& base, const QString& servidor) {
    // Both values go into one arg call, which fills %1 and %2 in a single pass. With two chained
    // calls, a database name holding "%2" would be taken for the server's place.
    return QStringLiteral("No se pudo conectar con la base de datos %1 del servidor %2.").arg(base, servidor);
}
inline QString baseParaConsulta(const QString& base) {
    return QStringLiteral(
               "La base de datos %1 es de solo lectura: se abre solo para consulta y nada se grabará en "
               "ella.")
        .arg(base);
}
inline const QString kTituloBaseDeDatos = QStringLiteral("Base de datos");

// A program of the suite's menu that cannot be started.
inline const QString kOpcionNoImplementada =
    QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas");

// Registering a connection in the connection window.
inline const QString kConexionNoRegistrable = QStringLiteral(
    "No se puede registrar la conexion: la base de datos, el servidor y el usuario no pueden contener comas, "
    "comillas ni saltos de linea.");
inline const QString kConexionYaExiste = QStringLiteral("La conexion que intenta registrar ya existe ");
inline QString noSePudoConectar(const QString& servidor) {
    return QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR ") + servidor +
           QStringLiteral(" VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO");
}
// A number from 0 up gets an extra blank where a negative one has its minus sign, so the digits
// line up: -17 follows the two blanks of the label directly, 17 follows three.
inline QString fallaInicioServidor(qint64 numero, const QString& descripcion) {
    return QStringLiteral("SQL Server start failed.  ") + QLatin1Char('\r') +
           QStringLiteral("SQL-DMO error:  ") + (numero >= 0 ? QStringLiteral(" ") : QString()) +
           QString::number(numero) + QLatin1Char(' ') + descripcion;
}
// AgregaConexionBases raises this text for the first value that valorAdmisible refuses. The value
// is quoted back whole, so the user can tell which of the entries it was.
inline QString valorNoRegistrable(const QString& valor) {
    return QStringLiteral(
               "El valor \"%1\" no se puede registrar: contiene comas, comillas, saltos de línea o "
               "caracteres "
               "no admitidos.")
        .arg(valor);
}

// The desktop shortcut.
inline const QString kTituloAccesoDirecto = QStringLiteral("Acceso Directo");
inline const QString kTituloError = QStringLiteral("Error");
inline const QString kAccesoDirectoExiste = QStringLiteral("El acceso directo ya existe.");
inline const QString kAccesoDirectoCreado =
    QStringLiteral("Acceso directo creado correctamente en el escritorio.");
inline QString seProdujoError(const QString& descripcion) {
    return QStringLiteral("Se ha producido un error: ") + descripcion;
}
inline QString noSePuedeCrearCarpeta(const QString& carpeta) {
    return QStringLiteral("No se puede crear la carpeta %1").arg(carpeta);
}

}  // namespace trelvada::sesion::mensajes
