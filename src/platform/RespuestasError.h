#pragma once

#include <functional>
#include <vector>

#include "platform/Error.h"

namespace trelvada {

// What a routine does after an error dialog: 4 repeats the failing step, 5 goes on with the next,
// any other answer leaves the routine.
enum class Desenlace { Hecho, Saltado, Abandonado };

using PreguntaError = std::function<int(const ErrorInfo&)>;

// Runs one step under the error answers. An ErrorTrelvada (or any other std::exception, reported
// as error 51 with its text) is handed to `preguntar`; the answer decides.
Desenlace ejecutarPaso(const std::function<void()>& paso, const PreguntaError& preguntar);

// Runs the steps in order under the same rules; false when the routine was left.
bool ejecutarPasos(const std::vector<std::function<void()>>& pasos, const PreguntaError& preguntar);

}  // namespace trelvada
