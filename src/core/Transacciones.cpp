#include "core/Transacciones.h"

#include "core/Formatos.h"
#include "core/InformaError.h"
#include "core/Mensajes.h"
#include "platform/ClsEquipo.h"
#include "platform/ClsUtilidades.h"
#include "platform/Error.h"
#include "platform/FallaBase.h"
#include "platform/RespuestasError.h"

namespace trelvada::core {

namespace {

const QString kRutina = QStringLiteral("GActualizarDatoScript");

QString lineasDeError(const QList<ErrorBase>& errores) {
    QString texto;
    for (const ErrorBase& e : errores)
        texto +=
            QString::number(e.numeroNativo) + QStringLiteral(" : ") + e.descripcion + QStringLiteral("\r\n");
    return texto;
}

void deshacer(ClsAccesoDatos& datos) {
    try {
        datos.EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION"));
    } catch (const ErrorTrelvada&) {
        // A lost connection or no transaction left open: there is nothing more to undo.
    }
    datos.LimpiarErrores();
}

}  // namespace

ResultadoScript GActualizarDatoScript(Sesion& sesion, const QList<SentenciaSql>& sentencias, bool ignorar2627,
                                      bool ignorar547, bool mostrarMensaje) {
    ResultadoScript r;
    ClsAccesoDatos& datos = sesion.datos;

    QString cuerpo;
    QList<SentenciaSql> lote{SentenciaSql{QStringLiteral("BEGIN TRANSACTION"), {}}};
    for (const SentenciaSql& s : sentencias) {
        if (s.sql.trimmed().isEmpty()) continue;
        cuerpo += QLatin1Char('\r') + s.sql;
        lote.append(s);
    }
    if (cuerpo.isEmpty()) return r;
    r.SqlEjecutado = QStringLiteral("BEGIN TRANSACTION \r\r") + cuerpo + QLatin1Char('\r');
    const ResultadoScript enviado = r;  // a batch sent again starts from here

    for (;;) {
        // Every statement runs even after one fails; the error list decides, and an exception
        // counts as one more error.
        QList<ErrorBase> errores;
        try {
            datos.EjecutarLote(lote);
            errores = datos.Errores();
        } catch (const ErrorTrelvada& e) {
            errores = datos.Errores();
            errores.append(ErrorDelMotor(e.info()));
        } catch (const std::exception& e) {
            errores = datos.Errores();
            errores.append({errores::kInesperado, QString::fromLocal8Bit(e.what())});
        }
        datos.LimpiarErrores();
        if (errores.isEmpty()) break;

        r.HuboError = true;
        r.ErrorNativo = errores.first().numeroNativo;
        QString texto = lineasDeError(errores);
        r.MensajeError = texto;
        if ((ignorar2627 && r.ErrorNativo == nativo::kClaveDuplicada) ||
            (ignorar547 && r.ErrorNativo == nativo::kClaveForanea)) {
            r.MensajeError = errores.first().descripcion;
            texto.clear();
        }
        deshacer(datos);
        // The database as a whole refused (busy with another workstation, read-only, full): it
        // takes no error row either, and a busy one would make the person wait for it again. It is
        // said in the program's words, and the batch may be sent again.
        if (FallaDeLaBase(errores.first())) {
            if (mostrarMensaje && avisarFallaDeLaBase(sesion.dialogos, TextoDeLaBase(errores.first()),
                                                      errores.first(), mensajes::kTituloLoteRechazado)) {
                r = enviado;
                continue;
            }
            return r;
        }
        RegistrarErrorSQL(sesion, r.SqlEjecutado, r.ErrorNativo, texto);
        if (mostrarMensaje && !texto.trimmed().isEmpty())
            sesion.dialogos.mensaje(texto, estilo::kCritico | estilo::kSoloAceptar,
                                    mensajes::kTituloLoteRechazado);
        return r;
    }

    for (;;) {
        if (datos.EjecutarSQL(QStringLiteral("COMMIT TRANSACTION"))) return r;
        const QList<ErrorBase> fallos = datos.Errores();
        const ErrorBase primero = fallos.isEmpty() ? ErrorBase{0, QStringLiteral("COMMIT")} : fallos.first();
        const int respuestaUsuario =
            InformaError(sesion.dialogos, sesion.reloj, ErrorDeLaBase(primero, QStringLiteral("Trelvada")),
                         estilo::kAnularReintentarIgnorar | estilo::kCritico, kRutina);
        if (respuestaUsuario == respuesta::kReintentar) continue;
        // Not committed: nothing may stay half-done in an open transaction.
        r.HuboError = true;
        r.ErrorNativo = primero.numeroNativo;
        r.MensajeError = lineasDeError(fallos);
        deshacer(datos);
        RegistrarErrorSQL(sesion, r.SqlEjecutado, r.ErrorNativo, r.MensajeError);
        return r;
    }
}

void RegistrarErrorSQL(Sesion& sesion, const QString& sql, qint64 numeroError, const QString& descripcion) {
    try {
        sesion.datos.EjecutarSQL(
            QStringLiteral("INSERT INTO AUX_ERR (Proceso, fecha, Error, Descripcion, sql, PC, Usuario) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {NombreEjecutable(), TextoFechaHora(sesion.reloj.ahora()), numeroError,
             ClsUtilidades::AjustarLargo(descripcion, 250), sql, ClsEquipo::NombreEquipo(),
             sesion.UsuarioActual});
    } catch (const ErrorTrelvada&) {
        // The failure being recorded has been told already; a second one writing it (the table
        // missing, the connection lost) has nowhere else to go.
    }
    sesion.datos.LimpiarErrores();
}

}  // namespace trelvada::core
