#pragma once

#include <QIcon>
#include <QToolBar>
#include <functional>
#include <vector>

#include "platform/UtilVoxEstado.h"

class QAction;

namespace trelvada {

// The toolbar control: shows a UtilVoxEstado (standard buttons with their enable properties, then
// the custom buttons) and raises ClickBoton with the command word or the custom caption.
class UtilVox : public QToolBar {
    Q_OBJECT
  public:
    explicit UtilVox(UtilVoxEstado& estado, QWidget* padre = nullptr);

    // ListaImagenes: the icon of a custom button's image index.
    void fijarListaImagenes(std::function<QIcon(int)> imagenes);
    UtilVoxEstado& estado() { return estado_; }
    // The action of a standard button or of a custom button (by key); for tests.
    QAction* accion(BotonUtilVox boton) const { return estandar_[static_cast<int>(boton)]; }
    QAction* accionPropia(const QString& clave) const;

  signals:
    void ClickBoton(const QString& boton);

  private:
    void actualizar();

    UtilVoxEstado& estado_;
    std::function<QIcon(int)> imagenes_;
    QAction* estandar_[kBotonesUtilVox] = {};
    std::vector<QAction*> propias_;
};

}  // namespace trelvada
