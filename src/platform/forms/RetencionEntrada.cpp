/*
 * Holds input off with an event filter on the whole application, backed by a stack of window sets.
 * The busy state's signals push a set when a hold begins and pop one when it ends; in between, the
 * filter looks up the top-level window of each input event's target in those sets. With the stack
 * empty everything passes.
 */
#include "platform/forms/RetencionEntrada.h"

#include <QApplication>
#include <QEvent>

namespace trelvada {

namespace {

// Read only when a hold begins: a window marked during a hold stays covered until that hold ends.
const char* const kExceptuada = "trelvadaSinRetencion";

bool esEntrada(QEvent::Type tipo) {
    switch (tipo) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::InputMethod:
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

}  // namespace

RetencionEntrada::RetencionEntrada(Ocupacion& ocupacion, QObject* padre)
    : QObject(padre), ocupacion_(ocupacion) {
    connect(&ocupacion_, &Ocupacion::tomada, this, &RetencionEntrada::tomar);
    connect(&ocupacion_, &Ocupacion::liberada, this, &RetencionEntrada::liberar);
    qApp->installEventFilter(this);
}

RetencionEntrada::~RetencionEntrada() {
    qApp->removeEventFilter(this);
}

void RetencionEntrada::exceptuar(QWidget& ventana) {
    ventana.setProperty(kExceptuada, true);
}

// Nested holds overlap: if the first covers A and the second, taken with dialog B open, covers A
// and B, releasing the second frees B while A stays held.
void RetencionEntrada::tomar() {
    QSet<const QWidget*> ventanas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->property(kExceptuada).toBool()) ventanas.insert(w);
    pila_.push_back(std::move(ventanas));
}

void RetencionEntrada::liberar() {
    // A release finds no set here when this object was created during a hold.
    if (!pila_.empty()) pila_.pop_back();
}

bool RetencionEntrada::retenida(const QWidget* w) const {
    if (!w || pila_.empty()) return false;
    const QWidget* ventana = w->window();
    for (const auto& ventanas : pila_)
        if (ventanas.contains(ventana)) return true;
    return false;
}

bool RetencionEntrada::eventFilter(QObject* objeto, QEvent* evento) {
    // The widget test must precede the cast below, since the application's filter also sees
    // objects that are not widgets.
    if (pila_.empty() || !esEntrada(evento->type()) || !objeto->isWidgetType()) return false;
    if (!retenida(static_cast<QWidget*>(objeto))) return false;
    // A refused close stays refused: the window goes on showing the work.
    if (evento->type() == QEvent::Close) evento->ignore();
    return true;
}

}  // namespace trelvada
