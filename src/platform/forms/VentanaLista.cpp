/*
 * Reads a statement's rows once, while the window is being built, into a source model that a
 * filtering proxy presents to the table. A failed read is kept in falla_ instead of being thrown,
 * so the caller has to look there. Choosing maps the row shown back to its source row, fills
 * eleccion_ and accepts; a cancelled dialog leaves eleccion_ empty.
 */
#include "platform/forms/VentanaLista.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/ClsAccesoDatos.h"
#include "platform/Error.h"

namespace trelvada {

VentanaLista::VentanaLista(ClsAccesoDatos& datos, const PedidoLista& pedido, QWidget* padre)
    : QDialog(padre), pedido_(pedido) {
    setWindowTitle(pedido.titulo.isEmpty() ? QStringLiteral("Consulta") : pedido.titulo);
    resize(640, 420);
    filtro_ = new QLineEdit(this);
    filtro_->setPlaceholderText(QStringLiteral("Buscar..."));
    // Set before textChanged is connected, so this text does not reach the proxy by itself; the
    // constructor's end applies it.
    filtro_->setText(pedido.filtroInicial);
    modelo_ = new QStandardItemModel(this);
    filtrado_ = new QSortFilterProxyModel(this);
    filtrado_->setSourceModel(modelo_);
    filtrado_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Column -1 makes the filter match text in any column.
    filtrado_->setFilterKeyColumn(-1);
    tabla_ = new QTableView(this);
    tabla_->setModel(filtrado_);
    tabla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla_->verticalHeader()->hide();
    tabla_->horizontalHeader()->setStretchLastSection(true);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(filtro_);
    capa->addWidget(tabla_);
    connect(filtro_, &QLineEdit::textChanged, filtrado_, &QSortFilterProxyModel::setFilterFixedString);
    connect(filtro_, &QLineEdit::returnPressed, this, &VentanaLista::elegir);
    connect(tabla_, &QTableView::activated, this, &VentanaLista::elegir);
    cargar(datos);
    filtrado_->setFilterFixedString(pedido.filtroInicial);
    // Runs after the filter so that the first row still shown is the one selected, ready for
    // Enter.
    tabla_->selectRow(0);
}

void VentanaLista::cargar(ClsAccesoDatos& datos) {
    try {
        Recordset rs = datos.AbrirConsulta(pedido_.sentencia, pedido_.valores);
        QStringList encabezados;
        for (int i = 0; i < rs.cantidadCampos(); ++i) encabezados << rs.nombreCampo(i);
        // The headings are also what elegir searches to find columns by name.
        modelo_->setHorizontalHeaderLabels(encabezados);
        for (; !rs.Eof(); rs.MoveNext()) {
            QList<QStandardItem*> fila;
            for (int i = 0; i < rs.cantidadCampos(); ++i)
                fila << new QStandardItem(textoDeVariant(rs.Campo(i)));
            modelo_->appendRow(fila);
        }
    } catch (const ErrorTrelvada& e) {
        falla_ = ErrorBase{e.info().numero, e.info().descripcion};
    } catch (const std::exception& e) {
        // Errors without a database number are stored with 0.
        falla_ = ErrorBase{0, QString::fromLocal8Bit(e.what())};
    }
}

void VentanaLista::elegir() {
    // Without a current row the first one shown is taken; if the filter leaves none, the dialog
    // stays open.
    const QModelIndex actual =
        tabla_->currentIndex().isValid() ? tabla_->currentIndex() : filtrado_->index(0, 0);
    if (!actual.isValid()) return;
    // Rows shown and source rows differ under a filter: if only source rows 4 and 9 remain,
    // unsorted, choosing the second gives 9, not 1.
    const int fila = filtrado_->mapToSource(actual).row();
    // An unknown column name yields an empty text, so `extras` keeps one entry per requested
    // column, in the order asked.
    auto columna = [&](const QString& nombre) {
        for (int c = 0; c < modelo_->columnCount(); ++c)
            if (modelo_->horizontalHeaderItem(c)->text().compare(nombre, Qt::CaseInsensitive) == 0)
                return modelo_->item(fila, c)->text();
        return QString();
    };
    EleccionLista e;
    // With no key column named, the first column is the key.
    e.clave = pedido_.columnaClave.isEmpty() ? modelo_->item(fila, 0)->text() : columna(pedido_.columnaClave);
    for (const QString& extra : pedido_.columnasExtra) e.extras << columna(extra);
    eleccion_ = e;
    accept();
}

}  // namespace trelvada
