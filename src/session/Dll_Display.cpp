/*
 * Keeps the state of a progress notice and passes it on to a view when one is set. Long loops call
 * Actualizar, which hands over to CartelMostrar once the interval has passed. The button's text
 * doubles as the abort flag: Cancelar changes it, and the next check turns it into the returned
 * answer.
 */
#include "session/Dll_Display.h"

namespace trelvada::sesion {

namespace {
const QString kAbortado = QStringLiteral("Abortado");
}

QString Dll_Display::TextoDeValor(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return QString();
    return valor.toString();
}

// Only a closed notice is reset, so an abort pressed earlier survives a second CartelInicio until
// CartelCerrar has run.
void Dll_Display::cargar() {
    if (estado_ != Estado::Cerrado) return;
    estado_ = Estado::Cargado;
    textoBoton_ = QStringLiteral("&Cancelar");
    contador_ = 0;
    cuadro_ = 1;
}

void Dll_Display::CartelInicio(const QString& titulo, bool permiteCancelar) {
    cargar();
    titulo_ = titulo;
    botonVisible_ = permiteCancelar;
    estado_ = Estado::Abierto;
    if (vista_) vista_->mostrar(permiteCancelar);
}

bool Dll_Display::CartelMostrar(std::optional<QVariant> l1, std::optional<QVariant> l2,
                                std::optional<QVariant> l3) {
    cargar();
    if (l1) lineas_[0] = TextoDeValor(*l1);
    if (l2) lineas_[1] = TextoDeValor(*l2);
    if (l3) lineas_[2] = TextoDeValor(*l3);
    if (vista_) vista_->actualizar();
    // Read before the interface runs, so a press during the event processing below is reported by
    // the next call.
    cancelado_ = textoBoton_ == kAbortado;
    if (vista_) vista_->ceder();
    if (procesarEventos) procesarEventos();
    // Restarted last, so the time spent on events does not count towards the interval.
    ultima_.start();
    return cancelado_;
}

bool Dll_Display::Actualizar(std::optional<QVariant> l1, std::optional<QVariant> l2,
                             std::optional<QVariant> l3) {
    if (!Actualizaria()) return cancelado_;
    // Reached within the interval only when procesarEventos is set, since Actualizaria would
    // otherwise have returned false.
    if (ultima_.isValid() && ultima_.elapsed() < intervaloMs) {
        // Tests hook every call, so an abort can be pressed at an exact row.
        procesarEventos();
        cancelado_ = textoBoton_ == kAbortado;
        return cancelado_;
    }
    return CartelMostrar(std::move(l1), std::move(l2), std::move(l3));
}

bool Dll_Display::Actualizaria() const {
    return !ultima_.isValid() || ultima_.elapsed() >= intervaloMs || procesarEventos;
}

void Dll_Display::CartelCerrar() {
    if (vista_ && estado_ == Estado::Abierto) vista_->ocultar();
    estado_ = Estado::Cerrado;
    botonVisible_ = false;
    cancelado_ = false;
    for (auto& l : lineas_) l.clear();
    // Without a valid timer, the first Actualizar of the next operation shows its lines at once.
    ultima_.invalidate();
}

void Dll_Display::Siempre_Visible(bool valor) {
    cargar();
    siempreVisible_ = valor;
    if (vista_) vista_->fijarSiempreVisible(valor);
}

void Dll_Display::Cancelar() {
    if (estado_ == Estado::Cerrado) return;
    textoBoton_ = kAbortado;
}

Dll_Display& gDisplay() {
    static Dll_Display aviso;
    return aviso;
}

void Dll_Display::AvanzarCuadro() {
    if (estado_ == Estado::Cerrado) return;
    ++contador_;
    // The frame is taken before the counter wraps: the twelfth tick shows 12 and the next one
    // shows 1.
    cuadro_ = contador_;
    if (contador_ >= 12) contador_ = 0;
}

}  // namespace trelvada::sesion
