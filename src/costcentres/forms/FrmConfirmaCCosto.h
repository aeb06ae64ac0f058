#pragma once

#include <QDialog>
#include <functional>

#include "costcentres/ClsCCosto.h"
#include "costcentres/ModeloFrmConfirmaCCosto.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;

namespace trelvada::ccostos {

// "Confirmación de Centros de Costo": shows a ModeloFrmConfirmaCCosto and forwards the person's
// keys, clicks and focus changes to it. F2 accepts, F5 looks up, Esc (or closing the window)
// cancels.
class FrmConfirmaCCosto : public QDialog {
    Q_OBJECT
  public:
    explicit FrmConfirmaCCosto(ModeloFrmConfirmaCCosto& modelo, QWidget* padre = nullptr);

    ModeloFrmConfirmaCCosto& modelo() { return modelo_; }
    QTableView* grilla() const { return FgCCosto_; }
    QLineEdit* editor() const { return txtEdit2_; }

  public slots:
    void reject() override;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void construirGrilla();
    void mostrar();
    void enfocar(ControlCCosto control, bool seleccionarTodo);
    void ubicarEditor();
    bool teclaGrilla(QKeyEvent* k);
    bool teclaEditor(QKeyEvent* k);
    // Runs a model routine from an event; an error goes to the error reporter.

    ModeloFrmConfirmaCCosto& modelo_;
    bool sincronizando_ = false;
    QLabel* LblTitulo_ = nullptr;
    QLabel* lblCuenta_ = nullptr;
    QLabel* lblImporte_ = nullptr;
    QComboBox* cboTablasDist_ = nullptr;
    QLineEdit* txtCCosto_ = nullptr;
    QLineEdit* txtPorcentaje_ = nullptr;
    QLineEdit* txtImporte_ = nullptr;
    QTableView* FgCCosto_ = nullptr;
    QListWidget* list_ = nullptr;
    QLineEdit* txtEdit2_ = nullptr;
    QLabel* lblRestoPorc_ = nullptr;
    QLabel* lblRestoImporte_ = nullptr;
    QLabel* lblSaldoPorc_ = nullptr;
    QLabel* lblSaldoImporte_ = nullptr;
    QPushButton* CmdAceptar_ = nullptr;
    QPushButton* cmdConsultar_ = nullptr;
    QPushButton* CmdCancelar_ = nullptr;
};

// The program's way of showing the dialog for the cost-centre class: modally, over `padre`.
class VentanaConfirmaCCostoQt : public VentanaConfirmaCCosto {
  public:
    explicit VentanaConfirmaCCostoQt(QWidget* padre = nullptr) : padre_(padre) {}
    void MostrarModal(ModeloFrmConfirmaCCosto& modelo) override;

  private:
    QWidget* padre_;
};

}  // namespace trelvada::ccostos
