#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "platform/Moneda.h"

namespace trelvada::herramientas {

// What the find window and the spreadsheet export need of a list: columns with titles and widths,
// rows with a check state and a text per column (column 0 is the row's own text).
class ListaVista {
  public:
    virtual ~ListaVista() = default;
    virtual qint64 cantidadFilas() const = 0;
    virtual int cantidadColumnas() const = 0;
    virtual QString tituloColumna(int columna) const = 0;
    // Width in twips; a hidden column has 0.
    virtual double anchoColumna(int columna) const = 0;
    // The text the cell shows.
    virtual QString texto(qint64 fila, int columna) const = 0;
    virtual bool marcada(qint64 fila) const = 0;
    // The cell's value when it holds an amount or a date (the list keeps them as values); nothing
    // for a cell of text.
    virtual std::optional<Moneda> importe(qint64 /*fila*/, int /*columna*/) const { return std::nullopt; }
    virtual std::optional<QDate> fecha(qint64 /*fila*/, int /*columna*/) const { return std::nullopt; }

    // What the find window does to the list; a list that cannot show it ignores it.
    virtual void fijarNegrita(qint64 /*fila*/, int /*columna*/, bool /*negrita*/) {}
    virtual void seleccionarYMostrar(qint64 /*fila*/) {}
};

}  // namespace trelvada::herramientas
