/*
 * Turns a thrown exception into an ErrorInfo and carries out the answer to it. ejecutarPaso is the
 * core: it calls the step, asks through a PreguntaError and loops while the answer is to retry;
 * ejecutarPasos chains such steps until one is abandoned. informarSiFalla and saltarSiFalla
 * neither ask nor repeat: one shows the error, the other notes it in a list shared by the whole
 * process.
 */
#include "platform/RespuestasError.h"

#include "platform/ClsUtilidades.h"
#include "platform/Dialogos.h"
#include "platform/FallaBase.h"

namespace trelvada {

ErrorInfo errorDeExcepcion(const std::exception& e, const QString& origen) {
    if (const auto* t = dynamic_cast<const ErrorTrelvada*>(&e)) return t->info();
    return ErrorInfo{errores::kInesperado, QString::fromLocal8Bit(e.what()), origen};
}

bool esErrorQueSePasa(const ErrorInfo& error) {
    return ComoErrorParaMostrar(error).numero == errores::kGeneral;
}

bool avisarFallaDeLaBase(Dialogos& dialogos, const QString& texto, const ErrorBase& motor,
                         const QString& titulo) {
    if (!FallaDeLaBase(motor)) {
        dialogos.mensaje(texto, estilo::kSoloAceptar | estilo::kCritico, titulo);
        return false;
    }
    return dialogos.mensaje(texto, estilo::kReintentarCancelar | estilo::kCritico, titulo) ==
           respuesta::kReintentar;
}

bool avisarNumeroDeOtro(Dialogos& dialogos, const ErrorInfo& error) {
    if (error.numero != errores::kNumeroDeOtro) return false;
    dialogos.mensaje(error.descripcion, estilo::kSoloAceptar | estilo::kCritico, kTituloPrograma);
    return true;
}

PreguntaError dialogoDeError(ClsUtilidades& util, const QString& rutina, bool pasarError5) {
    // `util` is captured by reference, so it must outlive the returned function; `rutina` is
    // copied.
    return [&util, rutina, pasarError5](const ErrorInfo& e) {
        if (pasarError5 && esErrorQueSePasa(e)) return respuesta::kIgnorar;
        return util.DialogoError(e, rutina);
    };
}

Desenlace ejecutarPaso(const std::function<void()>& paso, const PreguntaError& preguntar) {
    for (;;) {
        ErrorInfo error;
        try {
            paso();
            return Desenlace::Hecho;
        } catch (const std::exception& e) {
            error = errorDeExcepcion(e);
        }
        // Asked after the catch block has ended, so an exception thrown by `preguntar` itself goes
        // to the caller and is not taken for a failure of the step.
        const int r = preguntar(error);
        // A retry calls the whole step again from its start, so a step that may fail halfway must
        // bear repetition.
        if (r == respuesta::kReintentar) continue;
        return r == respuesta::kIgnorar ? Desenlace::Saltado : Desenlace::Abandonado;
    }
}

bool ejecutarPasos(const std::vector<std::function<void()>>& pasos, const PreguntaError& preguntar) {
    for (const auto& p : pasos)
        if (ejecutarPaso(p, preguntar) == Desenlace::Abandonado) return false;
    // Passed-over steps still count as success here, and so does an empty list.
    return true;
}

void informarSiFalla(const std::function<void()>& paso, const std::function<void(const ErrorInfo&)>& mostrar,
                     const QString& origen) {
    try {
        paso();
    } catch (const std::exception& e) {
        mostrar(errorDeExcepcion(e, origen));
    }
}

void PasosSaltados::anotar(const ErrorInfo& error) {
    // With 100 errors kept, the next one pushes out the oldest.
    if (errores_.size() >= kMaximo) errores_.removeFirst();
    errores_.append(error);
}

PasosSaltados& pasosSaltados() {
    static PasosSaltados saltados;
    return saltados;
}

bool saltarSiFalla(const std::function<void()>& paso) {
    try {
        paso();
        return true;
    } catch (const std::exception& e) {
        pasosSaltados().anotar(errorDeExcepcion(e));
        return false;
    }
}

}  // namespace trelvada
