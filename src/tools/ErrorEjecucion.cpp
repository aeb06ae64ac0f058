/*
 * Maps a run-time error number to its fixed description and raises both as an ErrorTrelvada, so
 * that a caller passes a number and its routine name and the text follows from the number.
 */
#include "tools/ErrorEjecucion.h"

#include "tools/Mensajes.h"

namespace trelvada::herramientas {

QString DescripcionError(qint64 numero) {
    switch (numero) {
        case ejecucion::kLlamadaNoValida:
            return mensajes::kLlamadaNoValida;
        case ejecucion::kDesbordamiento:
            return mensajes::kDesbordamiento;
        case ejecucion::kFueraDeRango:
            return mensajes::kFueraDeRango;
        case ejecucion::kTipoIncorrecto:
            return mensajes::kTipoIncorrecto;
        case ejecucion::kSinPila:
            return mensajes::kSinPila;
        case ejecucion::kObjetoNoFijado:
            return mensajes::kObjetoNoFijado;
        case ejecucion::kUsoNoValidoDeNull:
            return mensajes::kUsoNoValidoDeNull;
        case ejecucion::kObjetoRequerido:
            return mensajes::kObjetoRequerido;
        case ejecucion::kClaveRepetida:
            return mensajes::kClaveRepetida;
        // A number with no case still raises: 1000, for example, keeps its own number and takes
        // the general text.
        default:
            return mensajes::kErrorDeAplicacion;
    }
}

void ErrorEjecucion(qint64 numero, const QString& origen) {
    throw ErrorTrelvada(numero, DescripcionError(numero), origen);
}

}  // namespace trelvada::herramientas
