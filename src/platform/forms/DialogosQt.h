#pragma once

#include <QWidget>

#include "platform/Dialogos.h"

namespace trelvada {

class ClsAccesoDatos;

// The dialogs the program shows to the person: Qt message boxes, input boxes, file dialogs, a
// calendar and the F5 pick list.
class DialogosQt : public Dialogos {
  public:
    explicit DialogosQt(ClsAccesoDatos* datos = nullptr) : datos_(datos) {}
    void fijarDatos(ClsAccesoDatos* datos) { datos_ = datos; }

    int mensaje(const QString& texto, int estilo, const QString& titulo) override;
    std::optional<QString> entrada(const QString& texto, const QString& titulo,
                                   const QString& porDefecto) override;
    std::optional<QString> abrirArchivo(const PedidoArchivo& pedido) override;
    std::optional<QString> guardarArchivo(const PedidoArchivo& pedido) override;
    std::optional<QDate> elegirFecha(const QDate& inicial) override;
    std::optional<EleccionLista> elegirDeLista(const PedidoLista& pedido) override;

  private:
    // Where a file dialog opens: the folder asked for, else the one last used, else the program's
    // data folder.
    QString carpetaInicial(const PedidoArchivo& pedido) const;
    void recordar(const QString& archivo);
    // The owner the boxes are given (Dialogos::padre), as a window.
    QWidget* padreVentana() const { return qobject_cast<QWidget*>(padre()); }

    ClsAccesoDatos* datos_;
    QString ultimaCarpeta_;
};

}  // namespace trelvada
