#pragma once

#include <QString>

// The texts a person reads in the boxes of the tools: query definitions, look-ups, the list export
// and the script interpreter.
namespace trelvada::herramientas::mensajes {

// The runtime's own descriptions of its error numbers (DescripcionError).
inline const QString kLlamadaNoValida = QStringLiteral("Invalid procedure call or argument");
inline const QString kDesbordamiento = QStringLiteral("Overflow");
inline const QString kFueraDeRango = QStringLiteral("Subscript out of range");
inline const QString kTipoIncorrecto = QStringLiteral("Type mismatch");
inline const QString kSinPila = QStringLiteral("Out of stack space");
inline const QString kObjetoNoFijado = QStringLiteral("Object variable or With block variable not set");
inline const QString kUsoNoValidoDeNull = QStringLiteral("Invalid use of Null");
inline const QString kObjetoRequerido = QStringLiteral("Object required");
inline const QString kClaveRepetida =
    QStringLiteral("This key is already associated with an element of this collection");
inline const QString kErrorDeAplicacion = QStringLiteral("Application-defined or object-defined error");

// The query definitions file cannot be opened.
inline QString noSePuedeAbrir(const QString& archivo, const QString& motivo) {
    return QStringLiteral("No se puede abrir %1: %2").arg(archivo, motivo);
}
inline QString noSePuedeLeerDefiniciones(const QString& archivo) {
    return QStringLiteral("No se puede leer ") + archivo;
}

// The column widths of a look-up were not stored; the width file was left as it was. The cause
// goes on the second line.
inline QString anchosNoGuardados(const QString& tabla, const QString& causa) {
    return QStringLiteral("No se guardaron los anchos de columna de %1: el archivo quedó como estaba.\n%2")
        .arg(tabla, causa);
}

// A look-up whose definition names something that is not a plain name or a safe condition.
inline QString consultaRechazada(const QString& que) {
    return QStringLiteral("Definición de consulta rechazada: ") + que;
}
inline QString rechazoColumna(const QString& columna) {
    return QStringLiteral("columna \"%1\"").arg(columna);
}
inline QString rechazoTabla(const QString& tabla) {
    return QStringLiteral("tabla \"%1\"").arg(tabla);
}
inline QString rechazoCondicion(const QString& de, const QString& condicion) {
    return QStringLiteral("%1 \"%2\"").arg(de, condicion);
}
inline const QString kCondicionDelArchivo = QStringLiteral("condición del archivo");
inline const QString kCondicion = QStringLiteral("condición");

// A look-up that cannot list before it is narrowed.
inline QString sinCamposPersonalizados(const QString& consulta) {
    return QStringLiteral("No hay seleccionados campos personalizados para la consulta de ") + consulta;
}
inline const QString kArticulosExigenClave = QStringLiteral(
    "Atención, por la gran cantidad de Artículos existentes al consultar se debe ingresar al menos parte de "
    "la clave...");

// The list export could not write its file.
inline QString noSeEscribioExportacion(const QString& ruta) {
    return QStringLiteral("No se pudo escribir la exportación en:\n") + ruta;
}
// What the notice of the written file calls the export ("La exportación se guardó en: ...").
inline const QString kLaExportacion = QStringLiteral("La exportación");

// The JSON reader's errors, one line each, shown together by the script interpreter.
inline const QString kJsonNoValido = QStringLiteral("Invalid JSON");
inline QString errorEnTramo(const QString& descripcion, const QString& tramo) {
    return descripcion + QStringLiteral(": ") + tramo;
}
inline QString faltaCierre(QChar cierre, const QString& final) {
    return QStringLiteral("Missing '%1': ").arg(cierre) + final;
}
inline QString claveNoValida(const QString& posicion, const QString& clave) {
    return QStringLiteral("Invalid Key at position ") + posicion + QStringLiteral(" : ") + clave;
}
inline QString booleanoNoValido(const QString& posicion, const QString& resto) {
    return QStringLiteral("Invalid Boolean at position ") + posicion + QStringLiteral(" : ") + resto;
}
inline QString nuloNoValido(const QString& posicion, const QString& resto) {
    return QStringLiteral("Invalid null value at position ") + posicion + QStringLiteral(" : ") + resto;
}

// A script the interpreter cannot read.
inline const QString kTituloErrorDeLectura = QStringLiteral("Parser Error");

}  // namespace trelvada::herramientas::mensajes
