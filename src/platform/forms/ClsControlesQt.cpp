/*
 * Connects line edits to the boxes of a ClsControles model in both directions. Typed text passes
 * through keyPressEvent and reaches the model by textEdited; model changes come back by
 * cajaCambiada to mostrarCaja, which skips text the box already shows. Focus, key and mouse
 * signals of each box are forwarded with its index, so one listener can serve the whole array.
 */
#include "platform/forms/ClsControlesQt.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace trelvada {

namespace {
void pintar(QLineEdit* caja, bool enfocada) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, enfocada ? QColor(0, 255, 255) : QColor(Qt::white));
    caja->setPalette(p);
}
}  // namespace

void CajaTextoQt::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    pintar(this, true);
    selectAll();
    emit GotFocus(indice_);
}

void CajaTextoQt::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    pintar(this, false);
    emit LostFocus(indice_);
}

void CajaTextoQt::keyPressEvent(QKeyEvent* e) {
    int codigo = e->key();
    // Handlers run before any filtering and get the code by reference, so the connection must be
    // direct for a 0 written there to be seen on the next line.
    emit KeyDown(indice_, codigo, static_cast<int>(e->modifiers()));
    if (codigo == 0) return;
    if (ClsControles::EsTeclaAceptar(codigo)) return;
    const QString t = e->text();
    if (controles_ && t.size() == 1 && t.at(0).isPrint()) {
        const QChar c = controles_->FiltrarTecla(indice_, t.at(0));
        if (c.isNull()) return;
        const bool fecha =
            controles_->caja(indice_).Tag.compare(QLatin1String("fecha"), Qt::CaseInsensitive) == 0;
        // Only the text left of the cursor is judged, and not while there is a selection, because
        // the insertion would replace it.
        if (fecha && !hasSelectedText() && ClsControles::BarraSobrante(text().left(cursorPosition()), c))
            return;
        insert(QString(c));
        // A date is completed only after a digit typed at the very end, so corrections in the
        // middle are left alone.
        if (c.isDigit() && fecha && cursorPosition() == text().size()) {
            const QString completo = ClsControles::CompletarFecha(text());
            if (completo != text() && (maxLength() <= 0 || completo.size() <= maxLength())) {
                setText(completo);
                // setText does not emit textEdited, so without this the model would keep the
                // uncompleted date.
                emit textEdited(completo);
            }
        }
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CajaTextoQt::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    emit MouseDown(indice_, e->button() == Qt::RightButton ? 2 : e->button() == Qt::MiddleButton ? 4 : 1);
}

ClsControlesQt::ClsControlesQt(ClsControles& controles, QObject* padre)
    : QObject(padre), controles_(controles) {
    connect(&controles_, &ClsControles::cajaCambiada, this, &ClsControlesQt::mostrarCaja);
}

CajaTextoQt* ClsControlesQt::crear(int indice, QWidget* padre) {
    auto* c = new CajaTextoQt(indice, padre);
    c->controles_ = &controles_;
    c->setObjectName(QStringLiteral("%1(%2)").arg(controles_.nombre()).arg(indice));
    const auto& m = controles_.caja(indice);
    if (m.MaxLength > 0) c->setMaxLength(m.MaxLength);
    c->setToolTip(m.tooltip);
    cajas_[indice] = c;
    connect(c, &QLineEdit::textEdited, this,
            [this, indice](const QString& t) { controles_.fijarTexto(indice, t); });
    connect(c, &CajaTextoQt::GotFocus, this, &ClsControlesQt::GotFocus);
    connect(c, &CajaTextoQt::LostFocus, this, &ClsControlesQt::LostFocus);
    connect(c, &CajaTextoQt::KeyDown, this, &ClsControlesQt::KeyDown);
    connect(c, &CajaTextoQt::MouseDown, this, &ClsControlesQt::MouseDown);
    // Needs the box already stored in cajas_, since mostrarCaja finds it there; this loads the
    // model's initial text and state.
    mostrarCaja(indice);
    return c;
}

CajaTextoQt* ClsControlesQt::caja(int indice) const {
    // The QPointer turns null when the widget is destroyed, so callers get nullptr for a dead box
    // as for an unknown index.
    auto it = cajas_.find(indice);
    return it == cajas_.end() ? nullptr : it->second.data();
}

void ClsControlesQt::enfocar(int indice) {
    if (auto* c = caja(indice)) c->setFocus(Qt::OtherFocusReason);
}

void ClsControlesQt::mostrarCaja(int indice) {
    CajaTextoQt* c = caja(indice);
    if (!c || !controles_.existe(indice)) return;
    const auto& m = controles_.caja(indice);
    // MaxLength only limits typing: code may write a longer text.
    if (c->text() != m.texto) {
        // QLineEdit cuts text at its limit, so the limit grows first. With MaxLength 5, a text of
        // 8 raises it to 8, and a later text of 4 brings it back to 5.
        if (m.texto.size() > c->maxLength()) c->setMaxLength(m.texto.size());
        c->setText(m.texto);
        if (m.MaxLength > 0 && m.texto.size() <= m.MaxLength) c->setMaxLength(m.MaxLength);
    }
    c->setEnabled(m.habilitada);
    c->setVisible(m.visible);
}

}  // namespace trelvada
