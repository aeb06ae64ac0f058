/*
 * Shows an error to the user, records it in "KXERR.LOG" and returns the answer. InformaError asks
 * first and logs afterwards, because the line includes the button pressed; RegistrarEnLogErrores
 * writes the same kind of line without asking. Both build the message and routine part with the
 * same helpers, so the box and the log agree.
 */
#include "core/InformaError.h"

#include <QFile>
#include <QStringConverter>
#include <QTextStream>

#include "core/Mensajes.h"
#include "platform/ClsEquipo.h"
#include "platform/ClsUtilidades.h"
#include "platform/FallaBase.h"

namespace trelvada::core {

QString PalabraRespuesta(int codigo) {
    switch (codigo) {
        case respuesta::kReintentar:
            return QStringLiteral("Reintentar");
        case respuesta::kIgnorar:
            return QStringLiteral("Ignorar");
        case respuesta::kAnular:
            return QStringLiteral("Abortar");
        case respuesta::kCancelar:
            return QStringLiteral("Cancelar");
        case respuesta::kSi:
            return QStringLiteral("Sí");
        case respuesta::kNo:
            return QStringLiteral("No");
        default:
            return QString();
    }
}

QString CarpetaLogErrores() {
    // A TEMP made up of spaces counts as missing. The closing bar is needed because callers append
    // the file name directly.
    QString carpeta = qEnvironmentVariable("TEMP").trimmed();
    if (carpeta.isEmpty()) carpeta = ClsEquipo::CarpetaAlternativa();
    return ClsUtilidades::CarpetaConBarra(carpeta);
}

namespace {

QString TextoMensaje(const ErrorInfo& e) {
    return mensajes::ocurrioError(e.numero, e.descripcion.trimmed());
}

// Needs a file already open for writing. A line reads "03-05-2024 14:07:09 Rutina: - Cfg Mensaje
// ... Respondió : Ignorar".
void EscribirLinea(QFile& log, const Reloj& reloj, const QString& parteRutina, const QString& mensaje,
                   int codigo) {
    const QDateTime ahora = reloj.ahora();
    const QString linea = ahora.toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char(' ') +
                          ahora.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" Rutina: ") +
                          parteRutina.trimmed() + QStringLiteral(" Mensaje ") + mensaje.trimmed() +
                          QStringLiteral(" Respondió : ") + PalabraRespuesta(codigo);
    QTextStream salida(&log);
    // Latin-1 stores the accented letters of "Respondió" and "Sí" in one byte each. The stream
    // flushes when it goes out of scope, while the caller's file is still open.
    salida.setEncoding(QStringConverter::Latin1);
    salida << linea << "\r\n";
}

// The dash comes with the name, so an unnamed routine leaves no stray dash in the title or the
// log.
QString ParteRutina(const QString& rutina) {
    return rutina.isEmpty() ? QString() : QStringLiteral(" - ") + rutina;
}

}  // namespace

void RegistrarEnLogErrores(const Reloj& reloj, const ErrorInfo& error, const QString& rutina) {
    try {
        QFile log(CarpetaLogErrores() + QStringLiteral("KXERR.LOG"));
        if (log.open(QIODevice::Append))
            EscribirLinea(log, reloj, ParteRutina(rutina), TextoMensaje(error), 0);
    } catch (const std::exception&) {
        // The error log is the last place an error goes: a failure writing it has nowhere to go.
    }
}

int InformaError(Dialogos& dialogos, const Reloj& reloj, const ErrorInfo& error, int botones,
                 const QString& rutina) {
    // A failure of the whole database is said in the program's words, whatever number it came with.
    const ErrorInfo e = error.numero == 0 ? error : ComoErrorParaMostrar(error);
    QFile log(CarpetaLogErrores() + QStringLiteral("KXERR.LOG"));
    // A log that cannot be opened does not stop the box; the line is just not written.
    const bool abierto = log.open(QIODevice::Append);

    const QString mensaje = TextoMensaje(e);
    const QString parteRutina = ParteRutina(rutina);
    const QString titulo = mensajes::tituloInformaError(e.origen, parteRutina);

    if (e.numero == 0) return 0;

    int codigo = 0;
    try {
        codigo = dialogos.mensaje(mensaje, botones, titulo);
    } catch (...) {
        // A box that fails counts as no answer: the error is still logged, with an empty answer
        // word, and the caller gets 0.
        codigo = 0;
    }
    if (abierto) EscribirLinea(log, reloj, parteRutina, mensaje, codigo);
    return codigo;
}

}  // namespace trelvada::core
