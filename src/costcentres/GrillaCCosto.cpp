/*
 * Keeps the rows of the distribution grid and serves them to Qt views as a table model. Callers
 * number rows from 1 while Qt and the vector count from 0, so the conversion is made at each
 * crossing. Changes to a cell go through the setters, which check the row, alter one field and
 * then notify the views; none of them recalculates another column.
 */
#include "costcentres/GrillaCCosto.h"

#include "costcentres/Mensajes.h"
#include "platform/Error.h"

namespace trelvada::ccostos {

// Keeps the typed text beside the value read from it, so the cell goes on showing exactly what was
// written.
CeldaNumero CeldaNumero::escrita(const QString& texto, const QLocale& locale) {
    return {texto, Moneda::leerTexto(texto, locale)};
}

// The row is checked before 1 is subtracted, because row 0 would otherwise wrap to a huge index.
// With three rows, 1 to 3 are accepted and row 3 is element 2.
const FilaCCosto& GrillaCCosto::fila(int fila) const {
    if (!esFilaDatos(fila))
        throw ErrorTrelvada(9, mensajes::kSubindiceFueraDelIntervalo, QStringLiteral("FgCCosto"));
    return filas_[static_cast<size_t>(fila - 1)];
}

FilaCCosto& GrillaCCosto::editable(int f) {
    // Reuses the range check of fila. The cast is valid because this method is not const, so the
    // row it reaches is not either.
    return const_cast<FilaCCosto&>(fila(f));
}

void GrillaCCosto::avisar(int fila, int desde, int hasta) {
    emit dataChanged(index(fila - 1, desde), index(fila - 1, hasta));
}

void GrillaCCosto::Inicializar() {
    beginResetModel();
    filas_.clear();
    endResetModel();
}

// Returns the new row's number as callers count: with two rows held, the row goes to Qt position 2
// and the result is 3. Qt requires the vector to change between the begin and end calls.
int GrillaCCosto::Agregar(FilaCCosto nueva) {
    const int n = static_cast<int>(filas_.size());
    beginInsertRows({}, n, n);
    filas_.push_back(std::move(nueva));
    endInsertRows();
    return n + 1;
}

void GrillaCCosto::Quitar(int f) {
    // Has to run before beginRemoveRows, or views would be told of a removal that never takes
    // place.
    fila(f);  // a row that does not exist is error 9
    beginRemoveRows({}, f - 1, f - 1);
    filas_.erase(filas_.begin() + (f - 1));
    endRemoveRows();
}

void GrillaCCosto::fijarLinea(int f, std::optional<qint64> linea) {
    editable(f).linea = linea;
    avisar(f, kLinea, kLinea);
}

void GrillaCCosto::fijarCCosto(int f, const QString& codigo) {
    editable(f).ccosto = codigo;
    avisar(f, kCCosto, kCCosto);
}

void GrillaCCosto::fijarDescripcion(int f, const QString& descripcion) {
    editable(f).descripcion = descripcion;
    avisar(f, kDescripcion, kDescripcion);
}

void GrillaCCosto::fijarPorcentaje(int f, CeldaNumero celda) {
    editable(f).porcentaje = std::move(celda);
    avisar(f, kPorcentaje, kPorcentaje);
}

void GrillaCCosto::fijarImporte(int f, CeldaNumero celda) {
    editable(f).importe = std::move(celda);
    avisar(f, kImporte, kImporte);
}

void GrillaCCosto::resaltar(int f, bool resaltada) {
    editable(f).resaltada = resaltada;
    // Covers the centre to the amount but not the line number, the same columns for which data()
    // reports the highlight.
    avisar(f, kCCosto, kImporte);
}

QString GrillaCCosto::TextMatrix(int f, int columna) const {
    const FilaCCosto& r = fila(f);
    switch (columna) {
        case kLinea:
            return r.linea ? QString::number(*r.linea) : QString();
        case kCCosto:
            return r.ccosto;
        case kDescripcion:
            return r.descripcion;
        case kPorcentaje:
            // Number cells give their text, not their value, so what is shown keeps the format it
            // was stored with.
            return r.porcentaje.texto;
        case kImporte:
            return r.importe.texto;
        default:
            throw ErrorTrelvada(9, mensajes::kSubindiceFueraDelIntervalo, QStringLiteral("FgCCosto"));
    }
}

void GrillaCCosto::fijarTexto(int f, int columna, const QString& texto) {
    switch (columna) {
        case kLinea: {
            bool ok = false;
            const qint64 n = texto.trimmed().toLongLong(&ok);
            // Text that is not a whole number clears the line number instead of failing: " 7 "
            // gives 7, while "7a" leaves the cell empty.
            fijarLinea(f, ok ? std::optional<qint64>(n) : std::nullopt);
            break;
        }
        case kCCosto:
            fijarCCosto(f, texto);
            break;
        case kDescripcion:
            fijarDescripcion(f, texto);
            break;
        case kPorcentaje:
            fijarPorcentaje(f, CeldaNumero::escrita(texto));
            break;
        case kImporte:
            fijarImporte(f, CeldaNumero::escrita(texto));
            break;
        default:
            throw ErrorTrelvada(9, mensajes::kSubindiceFueraDelIntervalo, QStringLiteral("FgCCosto"));
    }
}

int GrillaCCosto::rowCount(const QModelIndex& padre) const {
    // A valid parent is a cell, and cells of a table have no children, so Qt expects 0 here.
    return padre.isValid() ? 0 : static_cast<int>(filas_.size());
}

int GrillaCCosto::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : kColumnas;
}

QVariant GrillaCCosto::data(const QModelIndex& indice, int rol) const {
    // Answers a stale or invalid index with an empty value; without this, TextMatrix would throw
    // while a view is painting.
    if (!indice.isValid() || indice.row() >= rowCount()) return {};
    const int f = indice.row() + 1;
    const int c = indice.column();
    switch (rol) {
        case Qt::DisplayRole:
            return TextMatrix(f, c);
        case Qt::TextAlignmentRole:
            // Relies on the percentage and the amount being the last columns; a text column added
            // after them would be aligned right as well.
            return c >= kPorcentaje ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                    : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case kRolResaltada:
            return c >= kCCosto && fila(f).resaltada;
        default:
            return {};
    }
}

QVariant GrillaCCosto::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole) return {};
    return Titulo(seccion);
}

bool GrillaCCosto::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    if (rol != Qt::EditRole || !indice.isValid()) return false;
    // The text passes through the same setters as changes made in code, so the views are notified.
    // A number that cannot be read still counts as an accepted edit.
    fijarTexto(indice.row() + 1, indice.column(), valor.toString());
    return true;
}

QString GrillaCCosto::Titulo(int columna) {
    // The titles follow the order of the column constants, so both must change together. A column
    // outside the range gives an empty title, not the error that TextMatrix throws.
    static const QString titulos[kColumnas] = {QStringLiteral("Línea"), QStringLiteral("C.Costo"),
                                               QStringLiteral("Descripción"), QStringLiteral("Porcentaje"),
                                               QStringLiteral("Importe")};
    return columna >= 0 && columna < kColumnas ? titulos[columna] : QString();
}

}  // namespace trelvada::ccostos
