#pragma once

#include <QString>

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
    virtual QString texto(qint64 fila, int columna) const = 0;
    virtual bool marcada(qint64 fila) const = 0;

    // What the find window does to the list; a list that cannot show it ignores it.
    virtual void fijarNegrita(qint64 /*fila*/, int /*columna*/, bool /*negrita*/) {}
    virtual void seleccionarYMostrar(qint64 /*fila*/) {}
};

}  // namespace trelvada::herramientas
