#include "reconciliation/window/ListaConciliacion.h"

#include <algorithm>

namespace trelvada::conciliacion {

std::vector<ColumnaLista> columnasIzquierda(const QString& modo) {
    const bool banco = modo.compare(QLatin1String("BCO"), Qt::CaseInsensitive) == 0;
    return {
        {QString(), 7, false, QStringLiteral("STRING")},
        {QStringLiteral("Fecha"), 10, false, QStringLiteral("DATE")},
        {QStringLiteral("Vencimiento"), 10, false, QStringLiteral("DATE")},
        {QStringLiteral("TC"), 5, false, QStringLiteral("STRING")},
        {QStringLiteral("Comprobante"), 13, false, QStringLiteral("STRING")},
        {QStringLiteral("Cheque"), banco ? 11 : 0, false, QStringLiteral("STRING")},
        {QStringLiteral("Importe"), 12, true, QStringLiteral("NUMBER")},
        {QStringLiteral("Concepto"), 31, false, QStringLiteral("STRING")},
        {QStringLiteral("ID"), 0, false, QString()},
        {QStringLiteral("Secuencia"), 0, false, QString()},
        {QStringLiteral("MesOperativo"), 0, false, QString()},
        {QStringLiteral("NroAsiento"), 0, false, QString()},
        {QStringLiteral("Periodo"), 0, false, QString()},
        {QStringLiteral("Tipo_Reg"), 0, false, QString()},
        {QStringLiteral("Conciliado con"), 0, false, QString()},
    };
}

std::vector<ColumnaLista> columnasDerecha() {
    return {
        {QString(), 7, false, QStringLiteral("STRING")},
        {QStringLiteral("Fecha"), 10, false, QStringLiteral("DATE")},
        {QStringLiteral("Vencimiento"), 10, false, QStringLiteral("DATE")},
        {QStringLiteral("TC"), 5, false, QStringLiteral("STRING")},
        {QStringLiteral("Comprobante"), 13, false, QStringLiteral("STRING")},
        {QStringLiteral("Importe"), 12, true, QStringLiteral("NUMBER")},
        {QStringLiteral("Concepto"), 31, false, QStringLiteral("STRING")},
        {QStringLiteral("ID"), 0, false, QStringLiteral("NUMBER")},
        {QStringLiteral("Concilia"), 0, false, QStringLiteral("NUMBER")},
        {QStringLiteral("Secuencia"), 0, false, QStringLiteral("NUMBER")},
        {QStringLiteral("MesOperativo"), 0, false, QStringLiteral("NUMBER")},
        {QStringLiteral("NroAsiento"), 0, false, QStringLiteral("STRING")},
        {QStringLiteral("Periodo"), 0, false, QStringLiteral("STRING")},
        {QStringLiteral("Tipo_Reg"), 0, false, QStringLiteral("STRING")},
    };
}

ListaConciliacion::ListaConciliacion(Lado lado, QObject* padre) : QAbstractTableModel(padre), lado_(lado) {
    columnas_ = lado == Lado::Izquierda ? columnasIzquierda(QStringLiteral("BCO")) : columnasDerecha();
}

void ListaConciliacion::reiniciar(std::vector<ColumnaLista> columnas) {
    beginResetModel();
    filas_.clear();
    columnas_ = std::move(columnas);
    endResetModel();
}

FilaLista ListaConciliacion::filaNueva() const {
    FilaLista f;
    for (size_t i = 0; i < columnas_.size(); ++i) f.textos.append(QString());
    return f;
}

void ListaConciliacion::agregar(std::vector<FilaLista> nuevas) {
    if (nuevas.empty()) return;
    for (auto& f : nuevas)
        while (f.textos.size() < cantidadColumnas()) f.textos.append(QString());
    const int desde = static_cast<int>(filas_.size());
    beginInsertRows(QModelIndex(), desde, desde + static_cast<int>(nuevas.size()) - 1);
    filas_.insert(filas_.end(), std::make_move_iterator(nuevas.begin()),
                  std::make_move_iterator(nuevas.end()));
    endInsertRows();
}

void ListaConciliacion::agregar(FilaLista nueva) {
    std::vector<FilaLista> v;
    v.push_back(std::move(nueva));
    agregar(std::move(v));
}

void ListaConciliacion::quitar(const std::vector<qint64>& indices) {
    if (indices.empty()) return;
    std::vector<char> borrar(filas_.size(), 0);
    for (qint64 i : indices)
        if (i >= 0 && i < filas()) borrar[static_cast<size_t>(i)] = 1;
    beginResetModel();
    size_t destino = 0;
    for (size_t i = 0; i < filas_.size(); ++i) {
        if (borrar[i]) continue;
        if (destino != i) filas_[destino] = std::move(filas_[i]);
        ++destino;
    }
    filas_.resize(destino);
    endResetModel();
}

void ListaConciliacion::vaciar() {
    beginResetModel();
    filas_.clear();
    endResetModel();
}

void ListaConciliacion::reordenar(const std::vector<qint64>& orden) {
    emit layoutAboutToBeChanged();
    std::vector<FilaLista> nuevas;
    nuevas.reserve(orden.size());
    for (qint64 i : orden) nuevas.push_back(std::move(filas_[static_cast<size_t>(i)]));
    filas_ = std::move(nuevas);
    emit layoutChanged();
}

void ListaConciliacion::fijarMarca(qint64 i, bool marcada) {
    filas_[static_cast<size_t>(i)].marcada = marcada;
    const QModelIndex c = index(static_cast<int>(i), 0);
    emit dataChanged(c, c, {Qt::CheckStateRole});
}

void ListaConciliacion::fijarTexto(qint64 i, int columna, const QString& texto) {
    filas_[static_cast<size_t>(i)].textos[columna] = texto;
    const QModelIndex c = index(static_cast<int>(i), columna);
    emit dataChanged(c, c, {Qt::DisplayRole});
}

void ListaConciliacion::fijarColor(qint64 i, ColorFila color) {
    filas_[static_cast<size_t>(i)].color = color;
    emit dataChanged(index(static_cast<int>(i), 0), index(static_cast<int>(i), cantidadColumnas() - 1),
                     {Qt::ForegroundRole});
}

void ListaConciliacion::fijarIcono(qint64 i, int icono) {
    filas_[static_cast<size_t>(i)].icono = icono;
    const QModelIndex c = index(static_cast<int>(i), 0);
    emit dataChanged(c, c, {Qt::DecorationRole});
}

void ListaConciliacion::fijarNegrita(qint64 i, int columna) {
    filas_[static_cast<size_t>(i)].negrita = columna;
    emit dataChanged(index(static_cast<int>(i), 0), index(static_cast<int>(i), cantidadColumnas() - 1),
                     {Qt::FontRole});
}

void ListaConciliacion::modificarTodas(const std::function<void(qint64, FilaLista&)>& cambio) {
    for (size_t i = 0; i < filas_.size(); ++i) cambio(static_cast<qint64>(i), filas_[i]);
    if (!filas_.empty())
        emit dataChanged(index(0, 0), index(static_cast<int>(filas_.size()) - 1, cantidadColumnas() - 1));
}

Moneda ListaConciliacion::importe(qint64 i) const {
    return Moneda::desdeTexto(fila(i).texto(columnaImporte()));
}

qint64 ListaConciliacion::id(qint64 i) const {
    return fila(i).texto(columnaId()).trimmed().toLongLong();
}

int ListaConciliacion::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(filas_.size());
}

int ListaConciliacion::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : cantidadColumnas();
}

QVariant ListaConciliacion::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || indice.row() >= rowCount()) return {};
    const FilaLista& f = filas_[static_cast<size_t>(indice.row())];
    switch (rol) {
        case Qt::DisplayRole:
            // The first column's text is the hidden sort key; it is not shown.
            return indice.column() == 0 ? QString() : f.textos.value(indice.column());
        case Qt::CheckStateRole:
            return indice.column() == 0 ? QVariant(f.marcada ? Qt::Checked : Qt::Unchecked) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(
                Qt::AlignVCenter |
                (columnas_[indice.column()].alineadaDerecha ? Qt::AlignRight : Qt::AlignLeft));
        case Qt::UserRole:
            return f.textos.value(indice.column());
        default:
            return {};
    }
}

bool ListaConciliacion::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    if (!indice.isValid() || indice.column() != 0 || rol != Qt::CheckStateRole) return false;
    const bool marcada = valor.toInt() == Qt::Checked;
    const qint64 i = indice.row();
    fijarMarca(i, marcada);
    emit marcaCambiadaPorUsuario(i, marcada);
    return true;
}

QVariant ListaConciliacion::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion != Qt::Horizontal || seccion < 0 || seccion >= cantidadColumnas()) return {};
    if (rol == Qt::DisplayRole) return columnas_[seccion].titulo;
    if (rol == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (columnas_[seccion].alineadaDerecha ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

Qt::ItemFlags ListaConciliacion::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (indice.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace trelvada::conciliacion

#include "reconciliation/window/OrdenLista.h"

namespace trelvada::conciliacion {

void ListaConciliacion::ordenarPorColumna(int columna) {
    if (columna < 0 || columna >= cantidadColumnas()) return;
    sentidoOrden_ = (sentidoOrden_ + 1) % 2;
    columnaOrden_ = columna;
    ordenada_ = true;
    ordenar();
}

void ListaConciliacion::ordenarPredeterminado() {
    ordenada_ = true;
    columnaOrden_ = 0;
    sentidoOrden_ = 1;
    ordenar();
}

void ListaConciliacion::ordenar() {
    if (!ordenada_ || filas_.size() < 2 || columnaOrden_ >= cantidadColumnas()) return;
    reordenar(
        ordenFilas(filas_, columnaOrden_, tipoOrden(columnas_[columnaOrden_].tipoOrden), sentidoOrden_ == 1));
}

}  // namespace trelvada::conciliacion
