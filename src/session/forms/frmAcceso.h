#pragma once

#include <QDialog>
#include <memory>

#include "session/AccesoModelo.h"
#include "session/RegistroConexion.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace trelvada::sesion {

// The connection registry window "Control de Acceso": borderless, modal, centred on the screen.
// Its rules live in AccesoModelo; the window binds its controls to it.
class frmAcceso : public QDialog {
    Q_OBJECT
  public:
    // Loading runs the model's load steps once (the list fills, the hints go in).
    explicit frmAcceso(core::Sesion& sesion, RegistroBases registro = RegistroBases(),
                       OpcionesAcceso opciones = OpcionesAcceso::Leer(), QWidget* padre = nullptr);
    ~frmAcceso() override;

    AccesoModelo& modelo() { return *modelo_; }
    QLineEdit* caja(ControlAcceso c) const;

    QLabel* lblTitulo = nullptr;
    QLabel* lblBanner = nullptr;
    QLabel* lblWeb = nullptr;
    QLineEdit* TxtUserId = nullptr;
    QLineEdit* TxtUserPassword = nullptr;
    QLineEdit* TxtDbName = nullptr;
    QLineEdit* TxtServidor = nullptr;
    QLineEdit* TxtPuerto = nullptr;
    QComboBox* CboPlataformaDB = nullptr;
    QListWidget* lstBases = nullptr;
    QPushButton* CmdRegistrar = nullptr;
    QPushButton* CmdLineaComando = nullptr;
    QPushButton* bcAceptar = nullptr;
    QPushButton* bcCancelar = nullptr;

    void Centrar();

  public slots:
    void reject() override;  // Esc and "Cancelar"

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

  private:
    void construir();
    void refrescar();
    void conectar();

    std::unique_ptr<AccesoModelo> modelo_;
    bool refrescando_ = false;
};

// The start-up's road to the window: loads it once and keeps it, hidden, between attempts.
class RegistroConexionVentana : public RegistroConexion {
  public:
    RegistroConexionVentana();
    ~RegistroConexionVentana() override;
    std::optional<DatosConexion> Mostrar(core::Sesion& sesion, const DatosConexion& inicial) override;

    frmAcceso* ventana() const { return ventana_.get(); }

  private:
    std::unique_ptr<frmAcceso> ventana_;
};

}  // namespace trelvada::sesion
