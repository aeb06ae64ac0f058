#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include "platform/Mensajes.h"

namespace trelvada::importacion::mensajes {

// Titles of the source window's notices; the delete command asks under the first one too.
using trelvada::mensajes::kTituloAvisoOperador;
inline const QString& kTituloConexion = trelvada::mensajes::kTituloAtencionMayusculasSinTilde;

// The source window, when a file connects (one text, whatever the kind of file) or when a choice is
// missing for the read.
inline const QString kConectadoConExito = QStringLiteral("Conectado con éxito");
inline const QString kFaltaTablaALeer = QStringLiteral("Debe informar el nombre de la tabla a leer");
inline const QString kFaltaColumnaFecha = QStringLiteral("Debe asignar la columna de FECHA");

// The source window, for a file of a kind the program does not read (nothing is stored for it),
// and for a column the chosen file lacks.
inline QString tipoNoLeido(const QString& ruta) {
    return QStringLiteral(
               "El programa no lee archivos como %1. Lee archivos de texto (.csv, .txt), libros de Excel "
               "97-2003 (.xls), tablas dBase (.dbf), bases de Access (.mdb) y bases SQLite (.db).")
        .arg(ruta);
}
inline const QString kDatanetSeImportaAparte = QStringLiteral(
    "\nLos archivos DATANET (.DAT) se importan con \"Utilizar archivo DATANET\", en la pestaña "
    "\"Configuración\" de la ventana principal.");
inline QString columnasQueFaltan(const QString& ruta, const QString& lista) {
    return QStringLiteral("El archivo %1 no tiene todas las columnas asignadas:\n%2").arg(ruta, lista);
}
inline QString columnaQueFalta(const QString& campo, const QString& columna, const QString& propuesta) {
    return propuesta.isEmpty()
               ? QStringLiteral("%1: no tiene la columna \"%2\"; elija una de las del archivo.")
                     .arg(campo, columna)
               : QStringLiteral("%1: no tiene la columna \"%2\"; se propone \"%3\".")
                     .arg(campo, columna, propuesta);
}

// A statement that names a column or a table the source does not have.
inline QString columnaInexistente(const QString& columna) {
    return QStringLiteral("El archivo no tiene la columna \"%1\" que nombra la sentencia.").arg(columna);
}
inline QString tablaInexistente(const QString& tabla) {
    return QStringLiteral("El archivo no tiene la hoja o tabla \"%1\" que nombra la sentencia.").arg(tabla);
}

// The source window, when the file does not open or its settings cannot be stored.
inline QString noSePudoAbrirElOrigen(const QString& ruta) {
    return QStringLiteral("No se pudo abrir el archivo origen %1.").arg(ruta);
}
inline const QString kBaseNoAceptoLaEscritura = QStringLiteral("la base de datos no aceptó la escritura");
inline QString noSePudoGuardarLaConfiguracion(const QString& cuenta, const QString& causa) {
    return QStringLiteral(
               "No se pudo guardar la configuración del archivo origen de la cuenta "
               "%1: %2; no se importó nada y el extracto quedó como estaba.")
        .arg(cuenta, causa);
}

// The origin of every error the source readers raise.
inline const QString kOrigenExterno = QStringLiteral("Origen externo");

// A failure followed by the reader's or the engine's own reason.
inline QString conMotivo(const QString& que, const QString& motivo) {
    return que + QStringLiteral(": ") + motivo;
}

// Errors of the connection to an outside file and of its opening.
inline const QString kConexionCerrada =
    QStringLiteral("La conexión no se puede usar para esta operación: está cerrada.");
inline QString sinMemoriaParaLeer(const QString& ruta) {
    return QStringLiteral("No hay memoria suficiente para leer %1.").arg(ruta);
}
inline QString noSePudoAbrir(const QString& ruta) {
    return QStringLiteral("No se pudo abrir ") + ruta;
}
inline QString noSePudoLeer(const QString& ruta) {
    return QStringLiteral("No se pudo leer ") + ruta;
}
inline QString noSeEncontroElArchivo(const QString& ruta) {
    return QStringLiteral("No se encontró el archivo ") + ruta;
}
inline QString tipoDeArchivoNoAdmitido(const QString& ruta) {
    return QStringLiteral("Tipo de archivo no admitido: ") + ruta;
}
inline QString archivoDemasiadoGrande(const QString& ruta, qint64 megas, qint64 maximo,
                                      const QString& ajuste) {
    return QStringLiteral("El archivo %1 ocupa %2 MB y supera el máximo de %3 MB para importar (ajuste %4).")
        .arg(ruta)
        .arg(megas)
        .arg(maximo)
        .arg(ajuste);
}

// A statement file that another program changed while it was read, one still moving when it was
// to be read, one that is no longer the file the person previewed, and one that is the program's
// own database: nothing of any is taken.
inline QString archivoCambiadoAlLeerlo(const QString& ruta) {
    return QStringLiteral(
               "El archivo %1 cambió mientras se lo leía (su tamaño o su fecha de modificación ya no son "
               "los del comienzo): otro programa lo está escribiendo. No se tomó nada de él; vuelva a "
               "intentarlo cuando el archivo esté completo.")
        .arg(ruta);
}
inline QString archivoQueSigueCambiando(const QString& ruta) {
    return QStringLiteral(
               "El archivo %1 sigue cambiando (su tamaño o su fecha de modificación cambiaron mientras "
               "se esperaba que quedara quieto): otro programa lo está escribiendo. No se tomó nada de "
               "él; vuelva a intentarlo cuando el archivo esté completo.")
        .arg(ruta);
}
inline QString archivoCambiadoDesdeLaVista(const QString& ruta) {
    return QStringLiteral(
               "El archivo %1 cambió desde que se lo vio en la ventana \"Seleccione el Archivo Origen\" "
               "(otro programa lo escribió o lo reemplazó). No se importó nada. Para importarlo como está "
               "ahora, presione \"Importar\", haga clic en la pestaña \"Vista Previa\", presione "
               "\"Probar Conexion\" y luego \"Aceptar\".")
        .arg(ruta);
}
inline QString archivoDeLaBaseAbierta(const QString& ruta, const QString& base) {
    return QStringLiteral(
               "El archivo %1 es la base de datos que el programa tiene abierta (%2) o uno de sus "
               "archivos: no es un extracto y no se lo abrió.")
        .arg(ruta, base);
}

// A value of a file as a message shows it: a control character (the NUL of a damaged field) by
// its code in angle brackets, "<00>".
inline QString valorVisible(QStringView valor) {
    QString r;
    r.reserve(valor.size());
    for (const QChar c : valor) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            r += QLatin1Char('<') + QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0')) +
                 QLatin1Char('>');
        else
            r += c;
    }
    return r;
}

// Why an amount or a date of a source record cannot be stored (the record is named before it).
inline QString importeFueraDeRango(const QString& valor) {
    return QStringLiteral("importe %1 fuera del rango admitido").arg(valorVisible(valor));
}
inline QString importeIlegible(const QString& valor, const QString& por = {}) {
    return QStringLiteral("importe \"%1\"%2").arg(valorVisible(valor), por);
}
inline QString fechaIlegible(const QString& valor) {
    return QStringLiteral("fecha \"%1\"").arg(valorVisible(valor));
}
inline QString vencimientoIlegible(const QString& valor) {
    return QStringLiteral("vencimiento \"%1\"").arg(valorVisible(valor));
}
inline const QString kConMasDeCuatroDecimales = QStringLiteral(" con más de cuatro decimales");

// An amount column or number field of a file read with its marks as thousands marks.
inline QString leidoConMiles(const QString& archivo, const QString& columna, const QString& ejemplo,
                             const QString& importe) {
    return QStringLiteral(
               "La columna %1 del archivo %2 no muestra decimales: sus marcas seguidas de tres cifras se "
               "leyeron como separadores de miles (\"%3\" se guardó como %4). Revise los importes "
               "si el archivo los escribe con decimales.")
        .arg(columna.trimmed(), archivo, valorVisible(ejemplo.trimmed()), importe);
}

// A text file that cannot be read whole, and the warning of rows of another width.
inline QString archivoVacio(const QString& archivo) {
    return QStringLiteral("El archivo %1 está vacío: no contiene ningún movimiento legible.").arg(archivo);
}
inline QString comillasSinCerrar(const QString& archivo) {
    return QStringLiteral("El archivo %1 está incompleto: el último campo entre comillas no se cierra.")
        .arg(archivo);
}
inline QString filasIrregulares(qint64 filas) {
    return QStringLiteral("%1 filas no tienen la misma cantidad de campos que el encabezado").arg(filas);
}

// A dBase table that cannot be read whole; the reasons follow the first text.
inline QString tablaDbfInvalida(const QString& archivo, const QString& que) {
    return QStringLiteral("El archivo %1 no es una tabla dBase válida: %2").arg(archivo, que);
}
inline const QString kEncabezadoIncompleto = QStringLiteral("encabezado incompleto");
inline const QString kVersion7NoAdmitida = QStringLiteral("versión 7 no admitida");
inline const QString kEncabezadoIncoherente = QStringLiteral("encabezado incoherente");
inline const QString kSinCampos = QStringLiteral("no tiene campos");
inline const QString kCamposExcedenElRegistro = QStringLiteral("los campos exceden el registro");
inline QString tablaDbfIncompleta(const QString& archivo, quint32 declarados, qint64 contenidos) {
    return QStringLiteral("El archivo %1 está incompleto: declara %2 registros y contiene %3.")
        .arg(archivo)
        .arg(declarados)
        .arg(contenidos);
}

// An Access database that cannot be read; the reasons follow the first text.
inline QString noSePudoLeerLaBase(const QString& ruta, const QString& que) {
    return QStringLiteral("No se pudo leer la base ") + ruta + QStringLiteral(": ") + que;
}
inline const QString kBaseNoEncontrada = QStringLiteral("no se encontró el archivo");
inline const QString kNoEsBaseDeAccess = QStringLiteral("no es una base de Access");
inline const QString kCatalogoIlegible = QStringLiteral("no se pudo leer el catálogo");

// A workbook that cannot be read or was cut short; the reasons follow the first two texts.
inline QString noSePudoLeerElLibro(const QString& ruta, const QString& que) {
    return QStringLiteral("No se pudo leer el libro ") + ruta + QStringLiteral(": ") + que;
}
inline QString libroIncompleto(const QString& ruta, const QString& falta) {
    return QStringLiteral("El archivo %1 está incompleto: %2.").arg(ruta, falta);
}
inline const QString kNoEsLibroDeExcel = QStringLiteral("no es un libro de Excel 97-2003");
inline const QString kLibroConContrasena = QStringLiteral("está protegido con contraseña");
inline const QString kLibroSinHojas = QStringLiteral("sin hojas");
inline const QString kLibroCortado = QStringLiteral("el archivo termina antes que el libro");
inline const QString kFaltaFinDeDatosGenerales =
    QStringLiteral("falta el final de los datos generales del libro");
inline QString faltaFinDeHoja(const QString& hoja) {
    return QStringLiteral("falta el final de la hoja %1").arg(hoja.isEmpty() ? QStringLiteral("?") : hoja);
}
inline QString faltaHoja(const QString& hoja) {
    return QStringLiteral("falta la hoja %1").arg(hoja);
}

// The working copy of a source, when it cannot be built; the engine's reason follows.
inline const QString kNoSePudoCrearLaBaseTemporal = QStringLiteral("No se pudo crear la base temporal");
inline const QString kNoSePudoLeerLasTablas = QStringLiteral("No se pudo leer la lista de tablas");
inline QString noSePudoCrearLaTabla(const QString& nombre) {
    return QStringLiteral("No se pudo crear la tabla ") + nombre;
}
inline QString noSePudoCargarLaTabla(const QString& tabla) {
    return QStringLiteral("No se pudo cargar la tabla ") + tabla;
}
inline const QString kNoSePudoCargarUnaFila = QStringLiteral("No se pudo cargar una fila");

// The statement over a source, when it is refused.
inline QString funcionNoPermitida(const QString& funcion) {
    return QStringLiteral("La función %1 no está permitida en la lectura del origen.").arg(funcion);
}
inline const QString kSentenciaNoValida = QStringLiteral("La sentencia no es válida");
inline const QString kSentenciaVacia = QStringLiteral("La sentencia está vacía");
inline const QString kUnaSolaSentencia = QStringLiteral("Se admite una sola sentencia");
inline const QString kSoloSentenciasDeLectura = QStringLiteral("Sólo se admiten sentencias de lectura");

// The read of a source, when it passes one of the import's limits or fails.
inline QString tiempoMaximoSuperado(int segundos, const QString& ajuste) {
    return QStringLiteral("La lectura del origen superó el tiempo máximo de %1 segundos (ajuste %2).")
        .arg(segundos)
        .arg(ajuste);
}
inline QString memoriaMaximaSuperada(qint64 megas, const QString& ajuste) {
    return QStringLiteral("La lectura del origen superó la memoria máxima de %1 MB (ajuste %2).")
        .arg(megas)
        .arg(ajuste);
}
inline QString filasMaximasSuperadas(qint64 filas, const QString& ajuste) {
    return QStringLiteral("La lectura del origen superó el máximo de %1 filas (ajuste %2).")
        .arg(filas)
        .arg(ajuste);
}
inline QString errorAlLeerElOrigen(const QString& motivo) {
    return QStringLiteral("Error al leer el origen: ") + motivo;
}

}  // namespace trelvada::importacion::mensajes
