#pragma once

#include <QDialog>
#include <QIdentityProxyModel>
#include <optional>

#include "correction/ModeloFrmModificaAsientos.h"

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;
class QVBoxLayout;

namespace trelvada {
class ClsControlesQt;
class RetencionEntrada;
class UtilVox;
}  // namespace trelvada

namespace trelvada::correccion {

// The grid's colours and header fonts as the view reads them.
class VistaGrillaAsientos : public QIdentityProxyModel {
    Q_OBJECT
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
};

// "Modificación de Imputación de Asientos": shows a ModeloFrmModificaAsientos and forwards the
// person's keys, clicks and focus changes to it. The grid is a view over the model's rows; the cell
// editor is a line edit laid over the current cell.
class FrmModificaAsientos : public QDialog {
    Q_OBJECT
  public:
    explicit FrmModificaAsientos(ModeloFrmModificaAsientos& modelo, QWidget* padre = nullptr);
    ~FrmModificaAsientos() override;

    ModeloFrmModificaAsientos& modelo() { return modelo_; }
    QTableView* MSFlexGrid1() const { return grilla_; }
    QLineEdit* TxtEdit() const { return editor_; }
    QLabel* LblSuma() const { return lblSuma_; }
    ClsControlesQt* cajas() const { return cajas_; }

    // Shows the window as its model asks: maximized, or in its design size centred on the screen
    // (the voucher preset), with the grid first in the tab order when the preset put it there.
    void mostrarComoPideElModelo();

    // Esc where the toolbar does not take it: the close box's road, with its question.
    void reject() override;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

  private:
    void construirSuma(QHBoxLayout* arriba);
    void construirGrilla(QVBoxLayout* raiz);
    void mostrar();
    void mostrarEditor();
    void mostrarTira();
    void aplicarFoco();
    void ubicarRegla();
    void celdaActual(const QModelIndex& actual);
    void grillaPrimeraEnTab();
    void cerrarVentana();
    bool teclaPrevia(QObject* objeto, QKeyEvent* tecla);

    ModeloFrmModificaAsientos& modelo_;
    ClsControlesQt* cajas_ = nullptr;
    UtilVox* UtilVox1_ = nullptr;
    QGroupBox* Frame1_ = nullptr;
    QGroupBox* FrmReemplazo_ = nullptr;
    QCheckBox* ChkDatosCabecera_ = nullptr;
    QLabel* Picture1_ = nullptr;
    QTableView* grilla_ = nullptr;
    VistaGrillaAsientos* vista_ = nullptr;
    QLineEdit* editor_ = nullptr;
    QWidget* PicRegla_ = nullptr;
    QLabel* lblSuma_ = nullptr;
    QStatusBar* sbStatusBar_ = nullptr;
    RetencionEntrada* retencion_ = nullptr;
    // The boxes and pick lists shown while the window is open belong to it.
    std::optional<PadreDialogos> padreDialogos_;
    bool moviendo_ = false;
    bool grillaPrimera_ = false;
    bool cierrePendiente_ = false;
};

// Internal mode: opens the window modally for one voucher of the reconciliation window's left list
// (voucher type, branch, number, letter and the line's date as the list shows them) and returns when
// it closes; the caller then refreshes its lists. The notice and the menus are the caller's.
void ModificarAsientos(core::Sesion& sesion, const QString& tc, const QString& sucursal,
                       const QString& numero, const QString& letra, const QString& fecha,
                       QWidget* padre = nullptr, sesion::Dll_Display& aviso = sesion::gDisplay(),
                       sesion::FrmMenus& menus = sesion::frmMenus());

}  // namespace trelvada::correccion
