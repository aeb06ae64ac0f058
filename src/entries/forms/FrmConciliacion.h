#pragma once

#include <QDialog>

#include "entries/ModeloFrmConciliacion.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QToolBar;
class QAction;

namespace trelvada {
class ClsControlesQt;
}

namespace trelvada::asientos {

// "Conciliacion de Cuentas - Carga manual": shows a ModeloFrmConciliacion and forwards the
// person's keys, focus changes and clicks to it. F2 saves, F5 looks up the last box, Esc leaves.
class FrmConciliacion : public QDialog {
    Q_OBJECT
  public:
    explicit FrmConciliacion(ModeloFrmConciliacion& modelo, QWidget* padre = nullptr);

    ModeloFrmConciliacion& modelo() { return modelo_; }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

  private:
    bool tecla(int codigo);
    void mostrar();
    void mostrarConcepto();

    ModeloFrmConciliacion& modelo_;
    ClsControlesQt* cajas_ = nullptr;
    QPlainTextEdit* concepto_ = nullptr;
    QLabel* lblTC_ = nullptr;
    QLabel* lblCuentaContra_ = nullptr;
    QLabel* lblcuenta_ = nullptr;
    QComboBox* cboUNegocio_ = nullptr;
    QToolBar* Toolbar1_ = nullptr;
    QAction* consultar_ = nullptr;
};

// Shows the window modally over the model; returns once it is hidden or closed.
void MostrarFrmConciliacion(ModeloFrmConciliacion& modelo, QWidget* padre = nullptr);

}  // namespace trelvada::asientos
