#pragma once

#include <QLineEdit>
#include <QPointer>
#include <map>

#include "platform/ClsControles.h"

namespace trelvada {

// One box of a text-box array on screen.
class CajaTextoQt : public QLineEdit {
    Q_OBJECT
  public:
    CajaTextoQt(int indice, QWidget* padre) : QLineEdit(padre), indice_(indice) {}
    int indice() const { return indice_; }

  signals:
    void GotFocus(int indice);
    void LostFocus(int indice);
    // `codigoTecla` may be set to 0 by a handler to swallow the key.
    void KeyDown(int indice, int& codigoTecla, int modificadores);
    void MouseDown(int indice, int boton);

  protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    friend class ClsControlesQt;
    int indice_;
    const ClsControles* controles_ = nullptr;
};

// Binds the boxes of a ClsControles array to line edits: the model's changes show in the boxes and
// what the person types goes into the model. The focused box is cyan, the others white; typed
// characters pass the array's key filter.
class ClsControlesQt : public QObject {
    Q_OBJECT
  public:
    explicit ClsControlesQt(ClsControles& controles, QObject* padre = nullptr);

    // Creates the widget of box `indice` inside `padre`.
    CajaTextoQt* crear(int indice, QWidget* padre);
    CajaTextoQt* caja(int indice) const;
    // Moves the focus to a box.
    void enfocar(int indice);
    ClsControles& controles() { return controles_; }

  signals:
    void GotFocus(int indice);
    void LostFocus(int indice);
    void KeyDown(int indice, int& codigoTecla, int modificadores);
    void MouseDown(int indice, int boton);

  private:
    void mostrarCaja(int indice);

    ClsControles& controles_;
    std::map<int, QPointer<CajaTextoQt>> cajas_;
};

}  // namespace trelvada
