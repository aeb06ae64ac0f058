#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <vector>

#include "platform/Ocupacion.h"

namespace trelvada {

// Keeps the person's input away from busy windows. Each hold of the busy state records the windows
// open at that moment; until the hold is released, mouse, key, wheel, context-menu and close events
// aimed at those windows are dropped (a close is refused), while they still repaint. Windows opened
// later — message boxes, a dialog the command shows — and the windows marked with
// `exceptuar` (the progress notice, whose cancel button must keep working) take input as usual.
class RetencionEntrada : public QObject {
    Q_OBJECT
  public:
    explicit RetencionEntrada(Ocupacion& ocupacion, QObject* padre = nullptr);
    ~RetencionEntrada() override;

    // A window that always takes input, busy or not.
    static void exceptuar(QWidget& ventana);
    // Whether input to `w` is being held off now.
    bool retenida(const QWidget* w) const;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void tomar();
    void liberar();

    Ocupacion& ocupacion_;
    std::vector<QSet<const QWidget*>> pila_;  // the windows each open hold covers
};

}  // namespace trelvada
