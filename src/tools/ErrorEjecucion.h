#pragma once

#include "platform/Error.h"

namespace trelvada::herramientas {

// Run-time error numbers of the carried utilities, with the platform's own descriptions: callers
// and scripts see the same number and text the suite's runtime gives.
namespace ejecucion {
constexpr qint64 kLlamadaNoValida = 5;
constexpr qint64 kDesbordamiento = 6;
constexpr qint64 kFueraDeRango = 9;
constexpr qint64 kTipoIncorrecto = 13;
constexpr qint64 kSinPila = 28;
constexpr qint64 kObjetoNoFijado = 91;
constexpr qint64 kUsoNoValidoDeNull = 94;
constexpr qint64 kObjetoRequerido = 424;
constexpr qint64 kClaveRepetida = 457;
}  // namespace ejecucion

QString DescripcionError(qint64 numero);

// Raises ErrorTrelvada with the number, its description and the routine as source.
[[noreturn]] void ErrorEjecucion(qint64 numero, const QString& origen);

}  // namespace trelvada::herramientas
