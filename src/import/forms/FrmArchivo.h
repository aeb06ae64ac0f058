#pragma once

#include <QDialog>
#include <array>

#include "import/fuentes/ModeloArchivo.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace trelvada::importacion {

// The window "Seleccione el Archivo Origen": binds its controls to ModeloArchivo and forwards the
// clicks. Loading it reads the account's settings; both buttons hide it (the owner deletes it).
class FrmArchivo : public QDialog {
    Q_OBJECT
  public:
    FrmArchivo(core::Sesion& sesion, ConexionOrigen& conexion, std::function<QString()> cuenta,
               QWidget* padre = nullptr);

    ModeloArchivo& modelo() { return modelo_; }
    // True only after the accept button.
    bool Aceptar() const { return modelo_.aceptado(); }
    void ConectarProveedor(bool noCerrar = false, bool otraOpcionCnn = false);

    std::array<QWidget*, 4> txtfields{};  // DataFields Tabla, ODBC, SqlPrevio, Sentencia
    QPushButton* CmdBuscar = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QComboBox* cmbTabla = nullptr;
    QPushButton* CmdProbarLectura = nullptr;
    QTableWidget* MSFlexGrid2 = nullptr;
    QPushButton* CmdCambiarODBC = nullptr;
    QPushButton* CmdGenerarSQL = nullptr;
    std::array<QComboBox*, kCamposOrigen> CmbCampos{};
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

  private:
    void construir();
    // Controls into the model before a command, the model into the controls after it.
    void leer();
    void mostrar();
    void ejecutar(void (ModeloArchivo::*comando)());

    ModeloArchivo modelo_;
    QLineEdit* archivo_ = nullptr;
    QPlainTextEdit* conexion_ = nullptr;
    QLineEdit* sqlPrevia_ = nullptr;
    QPlainTextEdit* sentencia_ = nullptr;
};

}  // namespace trelvada::importacion
