#pragma once

#include <QDialog>
#include <optional>

#include "platform/ClsAccesoDatos.h"
#include "platform/Dialogos.h"

class QLineEdit;
class QTableView;
class QStandardItemModel;
class QSortFilterProxyModel;

namespace trelvada {

// The modal F5 pick list: the rows of a statement, a filter box that narrows them as one types,
// Enter or a double click chooses.
class VentanaLista : public QDialog {
    Q_OBJECT
  public:
    VentanaLista(ClsAccesoDatos& datos, const PedidoLista& pedido, QWidget* padre = nullptr);
    std::optional<EleccionLista> eleccion() const { return eleccion_; }
    // Why its statement could not be read (the list then holds no rows); nothing when it was read.
    const std::optional<ErrorBase>& falla() const { return falla_; }

  private:
    void elegir();
    void cargar(ClsAccesoDatos& datos);

    PedidoLista pedido_;
    QLineEdit* filtro_;
    QTableView* tabla_;
    QStandardItemModel* modelo_;
    QSortFilterProxyModel* filtrado_;
    std::optional<EleccionLista> eleccion_;
    std::optional<ErrorBase> falla_;
};

}  // namespace trelvada
