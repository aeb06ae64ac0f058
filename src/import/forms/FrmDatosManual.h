#pragma once

#include <QDialog>

#include "import/DatosManual.h"
#include "platform/forms/ClsControlesQt.h"

class QPlainTextEdit;
class QToolBar;

namespace trelvada::importacion {

// "Carga manual de movimientos a conciliar": shows a DatosManual model and forwards keys and
// clicks to it. Hidden (not destroyed) by "Salir", so the caller can show it again.
class FrmDatosManual : public QDialog {
    Q_OBJECT
  public:
    explicit FrmDatosManual(DatosManual& modelo, QWidget* padre = nullptr);

    QToolBar* Toolbar1 = nullptr;
    QPlainTextEdit* Concepto = nullptr;
    ClsControlesQt& controles() { return controles_; }

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    bool tecla(int indice, int codigo);
    void mostrar();
    void enfocar(int indice);

    DatosManual& modelo_;
    ClsControlesQt controles_;
    QAction* consultar_ = nullptr;
};

}  // namespace trelvada::importacion
