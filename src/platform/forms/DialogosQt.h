#pragma once

#include <QMargins>
#include <QRect>
#include <QWidget>

#include "platform/Dialogos.h"

namespace trelvada {

class ClsAccesoDatos;

// Where a box goes so as not to cover `zona` (global coordinates), framed by `marco`, the margins the
// window manager draws around it (its title bar among them): the top-left of the box itself
// (`caja`, where it was put over its window), so that the whole framed box stays clear of the zone
// and inside `area`. It stays where it was put when it is clear; else it goes just below the zone,
// or just above it, whichever fits, else to the side with more room.
QPoint lugarApartado(const QRect& caja, const QMargins& marco, const QRect& zona, const QRect& area);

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
