#pragma once

#include <QString>
#include <QtGlobal>

#include "import/fuentes/Mensajes.h"

namespace trelvada::importacion::mensajes {

// Titles of the import's, the manual movement's and the delete command's boxes.
inline const QString& kTituloAviso = trelvada::mensajes::kTituloAvisoUsuario;
inline const QString& kTituloAvisoOperadorAlerta = trelvada::mensajes::kTituloAvisoOperadorAlerta;
inline const QString& kTituloAtencion = trelvada::mensajes::kTituloAtencionSinTilde;
inline const QString& kTituloConfirmarDatanet = trelvada::mensajes::kTituloAtencionMayusculas;
inline const QString& kTituloCargaManual = trelvada::mensajes::kTituloKxAvisoUsuario;

// The delete command, when no row may be deleted and when it asks before deleting one.
inline const QString kSinMovimientosParaEliminar = QStringLiteral("No hay movimientos para eliminar");
inline const QString kElegirDerecha =
    QStringLiteral("Debe seleccionar un comprobante de la ventana derecha para anular!");
inline const QString kElegirIzquierda =
    QStringLiteral("Debe seleccionar un comprobante de la ventana izquierda para anular!");
inline const QString kQuitarMarca =
    QStringLiteral("Para poder borrar el comprobante debe quitarle la marca de conciliado!");
inline const QString kSinTipoConfigurado = QStringLiteral(
    "No se puede borrar el comprobante: falta configurar el tipo de comprobante de los asientos de "
    "ajuste (EQU_CYB_CreditoCaja).");
inline QString soloSeBorranLosComprobantes(const QString& tipo) {
    return QStringLiteral("Solo se puede borrar los comprobantes ") + tipo;
}
inline QString preguntaBorrar(const QString& comprobante, const QString& importe, const QString& concepto) {
    return QStringLiteral("Desea borrar el comprobante ") + comprobante + QStringLiteral(" (") + importe +
           QStringLiteral("$ ) ") + concepto;
}

// The import settings, once stored.
inline const QString kConfiguracionGuardada =
    QStringLiteral("La configuración Importación se guardó correctamente.");

// The manual movement, when a box is refused.
inline const QString& kFechaInvalida = trelvada::mensajes::kFormatoDeFechaNoValido;
inline const QString& kFechaFueraDeRango = trelvada::mensajes::kFechaFueraDeRangoOperativo;
inline const QString& kImporteNoNumerico = trelvada::mensajes::kIngreseValorNumerico;

// The questions asked before an import.
// The DATANET import deletes nothing: it adds each line of the file but those the statement holds
// already with the same fields; "Quitar" of the right list takes only unticked rows.
inline const QString kPreguntaDatanet = QStringLiteral(
    "Esta acción inicializará completamente la conciliación seleccionada.\nNo se borra ningún movimiento "
    "del extracto: se agregan las líneas del archivo, salvo las que ya estén guardadas con la misma fecha, "
    "tipo, comprobante, importe y concepto (o repitan una línea anterior del archivo). Un movimiento "
    "guardado desde otro archivo, como un CSV que escribe su comprobante de otro modo, se agrega otra "
    "vez.\n\"Quitar\" en la lista derecha quita solo los movimientos sin marcar; los marcados quedan.\n"
    "¿Confirma la Importación de los datos?");
inline const QString kPreguntaBorrarRegistros = QStringLiteral(
    "Desea que el sistema borre los registros para cargar el nuevo archivo\nSi responde \"Sí\", se borran "
    "los movimientos del extracto y se deshacen los pares que tenían guardados con el mayor; si responde "
    "\"No\", los movimientos del archivo se agregan a los ya guardados.");

// The progress notice while a statement file just written is given time to stand still.
inline const QString kEsperandoArchivo = QStringLiteral("Esperando a que el archivo termine de escribirse");

// The end of an import that stored its movements.
inline const QString kImportacionFinalizada = QStringLiteral("Importación Finalizada!!!");

// A file that yields no movement to store; the statement was not touched.
inline QString sinMovimientos(const QString& archivo) {
    return QStringLiteral("El archivo %1 no contiene ningún movimiento legible; no se modificó el extracto.")
        .arg(archivo);
}
inline QString sinMovimientosNuevos(const QString& archivo) {
    return QStringLiteral("El archivo %1 no tiene movimientos nuevos: todos ya estaban importados.")
        .arg(archivo);
}
// A DATANET file whose movement lines are all of other accounts.
inline QString sinMovimientosDeLaCuenta(const QString& archivo, const QString& cuenta,
                                        const QString& codigo) {
    return QStringLiteral(
               "Ninguna línea del archivo %1 pertenece a la cuenta %2 (código DATANET %3); no se "
               "modificó el extracto.")
        .arg(archivo, cuenta.trimmed(), codigo.trimmed());
}
inline QString cuentaSinCodigoDatanet(const QString& archivo, const QString& cuenta) {
    return QStringLiteral(
               "Ninguna línea del archivo %1 pertenece a la cuenta %2: la cuenta no tiene configurado "
               "el código de banco y cuenta de DATANET; no se modificó el extracto.")
        .arg(archivo, cuenta.trimmed());
}
// A DATANET file that was cut short.
inline QString archivoDatanetIncompleto(const QString& archivo, qint64 linea, qint64 largo, qint64 minimo) {
    return QStringLiteral(
               "El archivo %1 está incompleto: la línea %2 tiene %3 caracteres y el importe de un "
               "movimiento termina en la posición %4; no se modificó el extracto.")
        .arg(archivo, QString::number(linea), QString::number(largo), QString::number(minimo));
}

// An amount column that writes its amounts two ways (one read with thousands marks is told by
// fuentes/Mensajes.h).
inline QString importesDeDosManeras(const QString& archivo, const QString& columna, qint64 registro1,
                                    const QString& texto1, qint64 registro2, const QString& texto2) {
    return QStringLiteral(
               "No se importó el archivo %1: la columna %2 escribe los importes de dos maneras, "
               "\"%3\" en el registro %4 y \"%5\" en el registro %6, y no se puede saber cuál es su "
               "separador decimal; no se modificó el extracto.")
        .arg(archivo, columna.trimmed(), valorVisible(texto1.trimmed()), QString::number(registro1),
             valorVisible(texto2.trimmed()), QString::number(registro2));
}

// Records or lines of a file left out of the import, listed by where they are and why.
inline QString noSeImportaron(qint64 cantidad, const QString& archivo, const QString& lista) {
    return QStringLiteral("No se importaron %1 movimientos del archivo %2 con fecha o importe ilegible:\n%3")
        .arg(cantidad)
        .arg(archivo, lista);
}
inline const QString kMovimientosIlegibles = QStringLiteral("\nMovimientos con fecha o importe ilegible:\n");
// After the list, when a date left out is in none of the forms an outside source's dates are read in.
inline const QString kFormasDeFecha = QStringLiteral(
    "\nLas fechas se leen en las formas dd/mm/aaaa, d/m/aa o aaaa-mm-dd (con hora o sin ella), "
    "aaaammdd, ddmmaaaa o ddmmaa; otras formas, como dd-mm-aaaa, no se leen.");
inline const QString kOmitidosQueSiguen = QStringLiteral("...");
inline QString lineaOmitida(qint64 linea, const QString& problema) {
    return QStringLiteral("línea %1 (%2)").arg(linea).arg(problema);
}
inline QString registroOmitido(qint64 registro, const QString& problema) {
    return QStringLiteral("registro %1 (%2)").arg(registro).arg(problema);
}
inline const QString kProblemaImporte = QStringLiteral("importe");

// An import the database refused or that failed: nothing was stored, or one movement was refused.
inline QString noSePudoImportar(const QString& conciliacion) {
    return QStringLiteral("No se pudo importar el extracto de la conciliación %1.").arg(conciliacion);
}
inline QString noSePudoImportar(const QString& conciliacion, const QString& causa) {
    return QStringLiteral("No se pudo importar el extracto de la conciliación %1: %2.")
        .arg(conciliacion, causa);
}
inline const QString kSinMemoriaParaImportar =
    QStringLiteral("No hay memoria suficiente para terminar la importación.");
inline const QString kBaseNoAceptaLaEscritura = QStringLiteral("la base de datos no acepta la escritura");
inline QString noSeImportoElArchivo(const QString& archivo, const QString& causa) {
    return QStringLiteral(
               "No se importó el archivo %1: %2; no se guardó ningún movimiento y el "
               "extracto de la conciliación quedó como estaba.")
        .arg(archivo, causa);
}
inline QString importacionDetenida(const QString& archivo, const QString& donde, const QString& causa) {
    return QStringLiteral(
               "La importación del archivo %1 se detuvo en %2: %3; no se guardó ningún "
               "movimiento y el extracto de la conciliación quedó como estaba.")
        .arg(archivo, donde, causa);
}
inline QString enLaLinea(qint64 linea) {
    return QStringLiteral("la línea %1").arg(linea);
}
inline QString enElRegistro(qint64 registro) {
    return QStringLiteral("el registro %1").arg(registro);
}
inline QString lineaRechazada(qint64 linea, const QString& archivo) {
    return QStringLiteral(
               "La base de datos no aceptó el movimiento de la línea %1 del archivo %2; se sigue con "
               "los demás.")
        .arg(linea)
        .arg(archivo);
}
inline QString registroRechazado(qint64 registro, const QString& archivo) {
    return QStringLiteral("La base de datos no aceptó el registro %1 del archivo %2.")
        .arg(registro)
        .arg(archivo);
}
inline QString ningunoAceptado(const QString& archivo) {
    return QStringLiteral(
               "No se importó ningún movimiento del archivo %1: la base de datos no aceptó ninguno de los "
               "nuevos.")
        .arg(archivo);
}

// The outside source of an account, when its statement is missing or cannot be read.
inline const QString kCuentaSinSentencia =
    QStringLiteral("La cuenta no tiene una sentencia de acceso al archivo origen.");
inline QString noSePudoLeerConLaSentencia(const QString& archivo, const QString& cuenta) {
    return QStringLiteral("No se pudo leer el archivo %1 con la sentencia guardada para la cuenta %2.")
        .arg(archivo, cuenta);
}
inline QString seGuardaronYSeLeyeron(qint64 guardados, qint64 leidos) {
    return QStringLiteral("Se guardaron %1 movimientos y se leyeron %2.").arg(guardados).arg(leidos);
}

}  // namespace trelvada::importacion::mensajes
