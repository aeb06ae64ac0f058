#pragma once

#include <QString>

// The texts a person reads in the program's boxes that more than one part of the program shows, and
// those of the platform's own code. The program's title is kTituloPrograma (platform/Dialogos.h).
namespace trelvada::mensajes {

// Titles of the message boxes, each spelled as the boxes of the suite spell it.
inline const QString kTituloAvisoUsuario = QStringLiteral("Aviso al Usuario");
inline const QString kTituloAvisoOperador = QStringLiteral("Aviso al Operador");
inline const QString kTituloAvisoOperadorMinusculas = QStringLiteral("Aviso al operador");
inline const QString kTituloAvisoOperadorMayusculas = QStringLiteral("AVISO AL OPERADOR");
inline const QString kTituloAvisoOperadorPuntos = QStringLiteral("Aviso al operador...");
inline const QString kTituloAvisoOperadorAlerta = QStringLiteral("Aviso al Operador!");
inline const QString kTituloAtencion = QStringLiteral("Atención");
inline const QString kTituloAtencionSinTilde = QStringLiteral("Atencion");
inline const QString kTituloAtencionMayusculas = QStringLiteral("ATENCIÓN");
inline const QString kTituloAtencionMayusculasSinTilde = QStringLiteral("ATENCION");

// The balancing entry and the manual movement share their box title and their refusals of a date or an
// amount.
inline const QString kTituloKxAvisoUsuario = QStringLiteral("KX - Aviso al Usuario");
inline const QString kFormatoDeFechaNoValido = QStringLiteral("Debe ingresar un formato de fecha válido.");
inline const QString kFechaFueraDeRangoOperativo =
    QStringLiteral("La fecha ingresada no respeta los rangos informados en la configuración");
inline const QString kIngreseValorNumerico = QStringLiteral("Debe ingresar un valor numerico");

// The runtime's errors, raised by the program's own checks of a value.
// A required account box left empty (the balancing entry, the correction window).
inline const QString kIngreseCuenta = QStringLiteral("Debe ingresar una cuenta");
inline const QString kNoCoincidenLosTipos = QStringLiteral("No coinciden los tipos");
inline const QString kDesbordamiento = QStringLiteral("Desbordamiento");
inline QString decimalesNoValidos(int n) {
    return QStringLiteral("Cantidad de decimales no válida: %1").arg(n);
}

// A table or column name that is not a plain name, refused before any statement is built.
inline QString nombreNoValido(const QString& nombre) {
    return QStringLiteral("Nombre no válido: %1").arg(nombre);
}
inline QString nombreDeTablaNoValido(const QString& tabla) {
    return QStringLiteral("Nombre de tabla no válido: %1").arg(tabla);
}

// A file of the program's own that cannot be read or written.
inline QString noSePuedeLeer(const QString& archivo, const QString& motivo) {
    return QStringLiteral("No se puede leer %1: %2").arg(archivo, motivo);
}
inline QString noSePuedeEscribir(const QString& archivo, const QString& motivo) {
    return QStringLiteral("No se puede escribir %1: %2").arg(archivo, motivo);
}

// The database failed and said nothing of why.
inline const QString kErrorDesconocido = QStringLiteral("Error desconocido");
inline const QString kBaseRechazoOperacion = QStringLiteral("La base de datos rechazó la operación.");

// A pick list whose statement the database refused: its own condition, or the whole database.
inline QString listaRechazada(const QString& causa) {
    return QStringLiteral("No se puede mostrar la lista: %1.").arg(causa);
}
inline const QString kConsultaRechazada = QStringLiteral("la base de datos rechazó su consulta");

// The connection cannot be made or is gone.
inline QString sinProveedorOracle(const QString& servidor) {
    return QStringLiteral("No hay proveedor Oracle en este equipo: no se puede conectar al servidor %1.")
        .arg(servidor);
}
inline QString noExisteLaBase(const QString& archivo) {
    return QStringLiteral("No existe la base de datos %1.").arg(archivo);
}
inline QString noSePuedeAbrirLaBase(const QString& archivo, const QString& motor) {
    const QString texto =
        QStringLiteral("No se puede abrir la base de datos %1: no se puede leer ni escribir en ella.")
            .arg(archivo);
    return motor.trimmed().isEmpty() ? texto : texto + QLatin1Char('\n') + motor.trimmed();
}
inline const QString kConexionCerrada = QStringLiteral("La conexión con la base de datos está cerrada.");
inline QString conexionOcupada(const QString& sentencia, const QString& ultimaLectura) {
    return QStringLiteral(
               "La conexión está ocupada: un resultado sigue abierto mientras se ejecuta %1 (último abierto: "
               "%2)")
        .arg(sentencia, ultimaLectura);
}
inline QString noSePudoIniciarTransaccion(const QString& motivo) {
    return QStringLiteral("No se pudo iniciar la transacción: %1").arg(motivo);
}

// A failure of the whole database, said in the program's words before the engine's text.
inline const QString kDiscoLleno = QStringLiteral("el disco de la base de datos está lleno");
inline const QString kBaseSoloLectura = QStringLiteral("la base de datos es de solo lectura");
inline const QString kFallaDisco = QStringLiteral("no se pudo escribir en el disco de la base de datos");
inline const QString kBaseOcupada = QStringLiteral("la base de datos está ocupada por otro puesto");
inline const QString kArchivoBaseInaccesible =
    QStringLiteral("no se puede abrir el archivo de la base de datos");
// What a failure of the whole database stopped, before the engine's own line.
inline QString operacionIncompleta(const QString& falla) {
    return QStringLiteral("No se pudo completar la operación: %1.").arg(falla);
}

// The error dialog's text: the error's number.
inline QString numeroDeError(qint64 numero) {
    return QStringLiteral("Error %1").arg(numero);
}

// An amount typed or read that the money type cannot hold.
inline QString importeFueraDeRango(const QString& valor) {
    return QStringLiteral(
               "El importe %1 está fuera del rango admitido (de -922337203685477.5807 a "
               "922337203685477.5807).")
        .arg(valor);
}

// A control of a window asked for by an index or a field it does not have.
inline QString sinElementoDeControles(int indice) {
    return QStringLiteral("El elemento %1 de la matriz de controles no existe").arg(indice);
}
inline QString sinCampoEnControles(const QString& campo, const QString& nombre) {
    return QStringLiteral("No hay un campo %1 en %2").arg(campo, nombre);
}

// Another user holds the lock of a reconciliation's number (the reconciliation window, the balancing
// entry): refused, or (an administrator) asked whether to take it over.
inline QString usuarioModificando(const QString& dueno) {
    return QStringLiteral("El usuario: ") + dueno +
           QStringLiteral(", esta modificando este comprobante!\r\n");
}
inline QString bloqueo(const QString& dueno) {
    return usuarioModificando(dueno) + QStringLiteral("No puede modificarlo!");
}
inline QString bloqueoForzable(const QString& dueno) {
    return usuarioModificando(dueno) + QStringLiteral("Desea modificarlo?");
}

// A document was written but the desktop has no program to open it.
inline QString guardadoSinVisor(const QString& que, const QString& ruta) {
    return que + QStringLiteral(" se guardó en:\n") + ruta +
           QStringLiteral("\nNo hay un programa para abrirlo en este equipo.");
}

}  // namespace trelvada::mensajes
