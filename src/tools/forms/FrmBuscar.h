#pragma once

#include <QDialog>

#include "tools/BuscadorLista.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace trelvada::herramientas {

// The find window "Buscar": modeless, searches the list it is handed one row at a time.
class FrmBuscar : public QDialog {
    Q_OBJECT
  public:
    explicit FrmBuscar(QWidget* padre = nullptr);

    // Hands over the list; when the window is not open yet, its columns are loaded.
    void fijarLista(ListaVista* lista);
    BuscadorLista& buscador() { return buscador_; }

    QLineEdit* txtBuscar = nullptr;
    QPushButton* cmdBuscar = nullptr;
    QComboBox* cboBuscar = nullptr;
    QPushButton* cmdCerrar = nullptr;
    QLineEdit* txtResult = nullptr;

    void buscarSiguiente();

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

  private:
    void cargarColumnas();

    BuscadorLista buscador_;
};

}  // namespace trelvada::herramientas
