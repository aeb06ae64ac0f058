#pragma once

#include <QVariant>
#include <QWidget>

class QTableWidget;
class QToolBar;

namespace trelvada::sesion {

// The sales window of another program of the suite, carried as an empty shell: its layout exists,
// its operations and its serial-port event do nothing, and nothing opens it.
class FrmMvVentas : public QWidget {
  public:
    explicit FrmMvVentas(QWidget* padre = nullptr);

    void AgregoRegargo(const QVariant& cualquierimporte);
    void AnulacionCompleta(const QString& TC, const QString& Sucursal, const QString& Numero,
                           const QString& Letra);
    void ObtieneBorrador();
    void MSComm1_OnComm();

  private:
    QTableWidget* MSFlexGrid1_;
    QTableWidget* MSFlexGrid3_;
    QToolBar* TbarImp_;
};

}  // namespace trelvada::sesion
