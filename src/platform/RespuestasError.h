#pragma once

#include <QList>
#include <QString>
#include <exception>
#include <functional>
#include <vector>

#include "platform/Dialogos.h"
#include "platform/Error.h"

namespace trelvada {

class ClsUtilidades;

// How a routine answers a step that fails; every routine runs its steps through one of these:
// - ask: the person answers an error dialog (ejecutarPaso, and ejecutarPasoOSalir when leaving
//   must end the caller's routine too);
// - pass on: no wrapper, the error goes to the caller;
// - skip: the step is passed over and its error kept (saltarSiFalla), only where a failing step
//   must not stop the rest.

// What a routine does after an error dialog: 4 repeats the failing step, 5 goes on with the next,
// any other answer leaves the routine.
enum class Desenlace { Hecho, Saltado, Abandonado };

using PreguntaError = std::function<int(const ErrorInfo&)>;

// The error as the dialogs show it: an ErrorTrelvada as it is; any other exception is error 51
// with its text (not error 5: that one the toolbars pass over, and this one must be seen).
ErrorInfo errorDeExcepcion(const std::exception& e, const QString& origen = QStringLiteral("Trelvada"));

// Error 5 of the program, the one the toolbars and the start-up pass over without a word; never a
// failure of the database, whatever number a lower layer gave it.
bool esErrorQueSePasa(const ErrorInfo& error);

// Tells what a refusal of the database stopped (`texto`). A failure of the whole database (busy with
// another workstation, a full disk) offers to try again: true when the person asks for it; any other
// refusal is told with OK alone.
bool avisarFallaDeLaBase(Dialogos& dialogos, const QString& texto, const ErrorBase& motor,
                         const QString& titulo = kTituloPrograma);

// Another owner of the reconciliation's number refused a write (errores::kNumeroDeOtro): its text,
// which names the owner, is all there is to say, told alone with OK, as the owner's gate tells it.
// True when `error` was that refusal (and it was told).
bool avisarNumeroDeOtro(Dialogos& dialogos, const ErrorInfo& error);

// The usual question: the session's error dialog, `rutina` as the error's origin. With
// `pasarError5`, error 5 goes on without a dialog, as the toolbars do.
PreguntaError dialogoDeError(ClsUtilidades& util, const QString& rutina = {}, bool pasarError5 = false);

// Runs one step under the error answers. An ErrorTrelvada (or any other std::exception, reported
// as error 51 with its text) is handed to `preguntar`; the answer decides.
Desenlace ejecutarPaso(const std::function<void()>& paso, const PreguntaError& preguntar);

// Runs the steps in order under the same rules; false when the routine was left.
bool ejecutarPasos(const std::vector<std::function<void()>>& pasos, const PreguntaError& preguntar);

// As ejecutarPaso, and a step the person leaves throws `Salida` so that the routine around it
// ends where it catches that. True when the step was done, false when it was passed over.
template <typename Salida>
bool ejecutarPasoOSalir(const std::function<void()>& paso, const PreguntaError& preguntar) {
    const Desenlace d = ejecutarPaso(paso, preguntar);
    if (d == Desenlace::Abandonado) throw Salida{};
    return d == Desenlace::Hecho;
}

// As ejecutarPaso, for a window's handler: the error is shown once by `mostrar` and the handler
// is left (no repeat), so no exception leaves a Qt event handler. `origen` is the origin of an
// error that is not an ErrorTrelvada.
void informarSiFalla(const std::function<void()>& paso, const std::function<void(const ErrorInfo&)>& mostrar,
                     const QString& origen = QStringLiteral("Trelvada"));

// The errors of the steps the program passed over: kept (the latest ones) rather than lost.
class PasosSaltados {
  public:
    static constexpr qsizetype kMaximo = 100;
    void anotar(const ErrorInfo& error);
    const QList<ErrorInfo>& errores() const { return errores_; }

  private:
    QList<ErrorInfo> errores_;
};

PasosSaltados& pasosSaltados();

// Runs a step that must not stop the routine: a failure (any std::exception) is noted in
// pasosSaltados() and the routine goes on. True when the step was done.
bool saltarSiFalla(const std::function<void()>& paso);

}  // namespace trelvada
