/*
 * Runs the first toolbar's commands as short lists of steps over the shared window model, with
 * thrown errors answered through preguntarError or a dialog of the command's own. Saving validates
 * the header through cabecera_, stores through servicios_, and resets the window only once both
 * have succeeded. Deletion goes straight to the store and resets the window after it succeeds. The
 * GuardandoDatos and HuboError flags in the model link the save to the box validation, so their
 * order matters.
 */
#include "reconciliation/window/ComandosTrelvada.h"

#include "platform/Entorno.h"
#include "platform/RespuestasError.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/AperturaConciliacion.h"
#include "reconciliation/window/EntradaConciliacion.h"
#include "reconciliation/window/Mensajes.h"

namespace trelvada::conciliacion {

ComandosTrelvada::ComandosTrelvada(ModeloTrelvada& modelo, CabeceraTrelvada& cabecera,
                                   ServiciosTrelvada& servicios)
    : m_(modelo), cabecera_(cabecera), servicios_(servicios) {}

int ComandosTrelvada::preguntarError(const ErrorInfo& e) {
    // Error 5 is passed over: the command goes on with its next step.
    if (esErrorQueSePasa(e)) return respuesta::kIgnorar;
    return m_.sesion.util.DialogoError(e, mensajes::kRutinaBarra);
}

void ComandosTrelvada::enfocarNumero() {
    m_.enfocarCaja(m_.TxtFields.IndiceCampo(campo::IdConciliacion));
}

// Leaves the boxes as they are: only the lock of the number shown is released, and only when
// nothing is open.
void ComandosTrelvada::Nuevo() {
    // A number the window works on keeps its lock while the window holds it.
    if (m_.Abierta) return;
    ejecutarPaso([this] { LiberarBloqueo(m_.sesion, m_.NumeroDeLaVentana()); },
                 [this](const ErrorInfo& e) { return preguntarError(e); });
}

void ComandosTrelvada::Consultar() {
    ejecutarPaso([this] { cabecera_.cmdConsultar(); },
                 [this](const ErrorInfo& e) { return preguntarError(e); });
}

void ComandosTrelvada::Cancelar() {
    // Unlike the close after a save, the focus goes to the first box in index order, which needs
    // at least one box to exist.
    ejecutarPasos(
        {[this] { SoltarConciliacion(m_); }, [this] { m_.enfocarCaja(m_.TxtFields.indices().front()); }},
        [this](const ErrorInfo& e) { return preguntarError(e); });
}

bool ComandosTrelvada::Grabar() {
    // A failed save returns before the reset, so the reconciliation stays open with its boxes
    // filled. Once stored, the result is true even if a step of the closing is abandoned.
    if (!GrabarAbierta()) return false;
    CerrarConciliacion();
    return true;
}

void ComandosTrelvada::CerrarConciliacion() {
    ejecutarPasos({[this] { SoltarConciliacion(m_); }, [this] { enfocarNumero(); }},
                  [this](const ErrorInfo& e) { return preguntarError(e); });
}

bool ComandosTrelvada::GrabarAbierta() {
    bool fin = false;
    // fin is passed by reference and read before each step, so a refused header set in the second
    // step keeps ActualizarDatos from running.
    const bool completa = ejecutarHastaFin({
                                               [this] { m_.GuardandoDatos = true; },
                                               [this, &fin] {
                                                   const bool validos = cabecera_.DatosValidos();
                                                   m_.GuardandoDatos = false;
                                                   // The failing box keeps the focus and its message
                                                   // is already shown.
                                                   if (!validos) fin = true;
                                               },
                                               [this] { servicios_.ActualizarDatos(); },
                                           },
                                           fin, [this](const ErrorInfo& e) { return preguntarError(e); });
    // A validation that throws skips the reset inside its own step; left set, the flag would make
    // later box validations behave as part of a save.
    m_.GuardandoDatos = false;
    // Stopping through fin still counts as completed for ejecutarHastaFin, so HuboError is what
    // turns a refused header into false.
    if (fin) m_.HuboError = true;
    return completa && !m_.HuboError;
}

void ComandosTrelvada::Borrar() {
    auto& s = m_.sesion;
    if (s.dialogos.mensaje(mensajes::confirmarEliminacion(m_.NumeroDeLaVentana()),
                           estilo::kSiNo | estilo::kPregunta, mensajes::kAtencion) != respuesta::kSi)
        return;
    // All of it or nothing: a failed deletion leaves the reconciliation whole, and a retry runs it
    // again from the start.
    for (;;) {
        // Read again on each attempt, so a retry deletes the number stored for the window at that
        // moment.
        const QString numero = m_.NumeroAlmacenado();
        ErrorInfo error;
        try {
            AlmacenConciliacion(s).borrarConciliacion(numero, QStringLiteral("Trelvada"));
            break;
        } catch (const ErrorTrelvada& e) {  // a refusal, or a transaction that could not begin
            // Copied out so that the dialog runs after the handler has ended.
            error = e.info();
        }
        s.datos.LimpiarErrores();
        // Any answer but retry leaves here, before the reset below, with the window still holding
        // the reconciliation.
        if (s.util.DialogoError(error, mensajes::kRutinaBarra,
                                estilo::kReintentarCancelar | estilo::kCritico) != respuesta::kReintentar)
            return;
    }
    ejecutarPasos({[this] { SoltarConciliacion(m_); }, [this] { enfocarNumero(); }},
                  [this](const ErrorInfo& e) { return preguntarError(e); });
}

void ComandosTrelvada::ImprimirConciliacion(const QString& IdConciliacion, const QString& S_ANT,
                                            const QString& S_ACONC, const QString& S_CONC,
                                            const QString& S_ACT) {
    // The namespace is needed: the member of the same name hides the free function.
    conciliacion::ImprimirConciliacion(m_, servicios_, IdConciliacion, S_ANT, S_ACONC, S_CONC, S_ACT);
}

void ComandosTrelvada::Form_Unload() {
    const bool completa = ejecutarPasos(
        {[this] { LiberarBloqueo(m_.sesion, m_.NumeroDeLaVentana()); }},
        [this](const ErrorInfo& e) { return m_.sesion.util.DialogoError(e, mensajes::kRutinaCierre); });
    // An abandoned release does not end the program.
    if (completa) terminarPrograma(0);
}

}  // namespace trelvada::conciliacion
