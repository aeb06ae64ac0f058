/*
 * Mirrors a state object on a toolbar and sends clicks back to it. A click does not raise
 * ClickBoton directly: it goes to the state, whose own ClickBoton signal is passed on. Each change
 * of the state runs actualizar, which adjusts the standard actions, made once in the constructor,
 * and rebuilds the custom ones from nothing.
 */
#include "platform/forms/UtilVox.h"

#include <QAction>
#include <QStyle>

namespace trelvada {

namespace {
QStyle::StandardPixmap iconoEstandar(BotonUtilVox b) {
    switch (b) {
        case BotonUtilVox::Nuevo:
            return QStyle::SP_FileIcon;
        case BotonUtilVox::Borrar:
            return QStyle::SP_TrashIcon;
        case BotonUtilVox::Grabar:
            return QStyle::SP_DialogSaveButton;
        case BotonUtilVox::Consultar:
            return QStyle::SP_FileDialogContentsView;
        case BotonUtilVox::Reporte:
            return QStyle::SP_FileDialogDetailedView;
        case BotonUtilVox::Planilla:
            return QStyle::SP_FileDialogListView;
        case BotonUtilVox::Cancelar:
            return QStyle::SP_DialogCancelButton;
        case BotonUtilVox::Cerrar:
            return QStyle::SP_DialogCloseButton;
    }
    // Reached only by a value outside the enumerators above.
    return QStyle::SP_FileIcon;
}
}  // namespace

UtilVox::UtilVox(UtilVoxEstado& estado, QWidget* padre) : QToolBar(padre), estado_(estado) {
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(22, 22));
    for (int i = 0; i < kBotonesUtilVox; ++i) {
        // The enum's values must run from 0 without gaps up to kBotonesUtilVox - 1, as they also
        // index estandar_.
        const auto b = static_cast<BotonUtilVox>(i);
        QString tip = UtilVoxEstado::caption(b);
        // A shortcut F2 with the caption Grabar would read "[F2] Grabar"; the key is only shown
        // here, not bound to the action.
        if (!UtilVoxEstado::atajo(b).isEmpty())
            tip = QStringLiteral("[%1] %2").arg(UtilVoxEstado::atajo(b), tip);
        QAction* a = addAction(style()->standardIcon(iconoEstandar(b)), UtilVoxEstado::caption(b));
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, [this, b] { estado_.Presionar(b); });
        estandar_[i] = a;
    }
    connect(&estado_, &UtilVoxEstado::ClickBoton, this, &UtilVox::ClickBoton);
    connect(&estado_, &UtilVoxEstado::cambiado, this, &UtilVox::actualizar);
    // Comes after the loop because it dereferences every entry of estandar_.
    actualizar();
}

void UtilVox::fijarListaImagenes(std::function<QIcon(int)> imagenes) {
    imagenes_ = std::move(imagenes);
    actualizar();
}

// Null when no custom button has the key. The action found lasts only until the next refresh, so
// it should not be kept.
QAction* UtilVox::accionPropia(const QString& clave) const {
    for (QAction* a : propias_)
        if (a->data().toString() == clave) return a;
    return nullptr;
}

void UtilVox::actualizar() {
    for (int i = 0; i < kBotonesUtilVox; ++i) {
        estandar_[i]->setVisible(estado_.botonesEstandar);
        estandar_[i]->setEnabled(estado_.habilitado(static_cast<BotonUtilVox>(i)));
    }
    for (QAction* a : propias_) {
        removeAction(a);
        // Deferred because a refresh can be reached from this action's own triggered signal, which
        // must finish before the action is destroyed.
        a->deleteLater();
    }
    propias_.clear();
    if (!estado_.botonesAplicados()) return;
    for (const auto& b : estado_.botones()) {
        QAction* a = addAction(imagenes_ ? imagenes_(b.imagen) : QIcon(), b.caption);
        a->setToolTip(b.tooltip);
        a->setData(b.clave);
        a->setEnabled(b.habilitado);
        // The click handler keeps its own copy of the key, as `b` refers to an entry of the
        // state's list only during this loop.
        const QString clave = b.clave;
        connect(a, &QAction::triggered, this, [this, clave] { estado_.PresionarPropio(clave); });
        // A style sheet above keeps the toolbar's face from reaching a button made now: it is
        // handed down, as the standard buttons have it.
        if (QWidget* w = widgetForAction(a)) w->setFont(font());
        propias_.push_back(a);
    }
}

}  // namespace trelvada
