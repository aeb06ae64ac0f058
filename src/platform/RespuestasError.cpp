#include "platform/RespuestasError.h"

#include "platform/Dialogos.h"

namespace trelvada {

Desenlace ejecutarPaso(const std::function<void()>& paso, const PreguntaError& preguntar) {
    for (;;) {
        ErrorInfo error;
        try {
            paso();
            return Desenlace::Hecho;
        } catch (const ErrorTrelvada& e) {
            error = e.info();
        } catch (const std::exception& e) {
            // Not error 5: that one the toolbars pass over, and this one must be seen.
            error =
                ErrorInfo{errores::kInesperado, QString::fromLocal8Bit(e.what()), QStringLiteral("Trelvada")};
        }
        const int r = preguntar(error);
        if (r == respuesta::kReintentar) continue;
        return r == respuesta::kIgnorar ? Desenlace::Saltado : Desenlace::Abandonado;
    }
}

bool ejecutarPasos(const std::vector<std::function<void()>>& pasos, const PreguntaError& preguntar) {
    for (const auto& p : pasos)
        if (ejecutarPaso(p, preguntar) == Desenlace::Abandonado) return false;
    return true;
}

}  // namespace trelvada
