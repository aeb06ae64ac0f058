#pragma once

#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "session/Dll_Display.h"

class QLabel;

namespace trelvada::sesion {

// The progress notice's window: frameless, translucent, centred, three lines, a 12-frame animation
// on a 100 ms timer and the abort button. It only shows the state of its Dll_Display.
class Lbf_CtrlDisplay : public QWidget, public VistaAviso {
  public:
    explicit Lbf_CtrlDisplay(Dll_Display& aviso, QWidget* padre = nullptr);
    ~Lbf_CtrlDisplay() override;

    void mostrar(bool botonCancelar) override;
    void ocultar() override;
    void actualizar() override;
    void fijarSiempreVisible(bool valor) override;
    void ceder() override;

    QPushButton* CmdDisplayCancelar() const { return boton_; }
    QLabel* LblCtrol(int i) const { return lineas_[i]; }

  private:
    void centrar();
    void pintarCuadro();

    Dll_Display& aviso_;
    QLabel* lineas_[3] = {};
    QLabel* Image1_ = nullptr;
    QPushButton* boton_ = nullptr;
    QTimer Timer1_;
};

}  // namespace trelvada::sesion
