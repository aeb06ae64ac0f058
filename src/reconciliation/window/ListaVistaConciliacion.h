#pragma once

#include <functional>

#include "reconciliation/window/ListaConciliacion.h"
#include "tools/ListaVista.h"

namespace trelvada::conciliacion {

// One list of the main window as the find window and the spreadsheet export see it. Widths come
// from the view when the window gives them, else from the column's width in capital X.
class ListaVistaConciliacion : public herramientas::ListaVista {
  public:
    // Twips of one capital X in the lists' face (8 points).
    static constexpr double kTwipsPorX = 120.0;

    explicit ListaVistaConciliacion(ListaConciliacion& lista) : lista_(lista) {}

    ListaConciliacion& lista() const { return lista_; }

    qint64 cantidadFilas() const override { return lista_.filas(); }
    int cantidadColumnas() const override { return lista_.cantidadColumnas(); }
    QString tituloColumna(int columna) const override;
    double anchoColumna(int columna) const override;
    QString texto(qint64 fila, int columna) const override;
    bool marcada(qint64 fila) const override;
    // Only one cell is bold at a time: un-bolding clears it wherever the rows have moved it.
    void fijarNegrita(qint64 fila, int columna, bool negrita) override;
    void seleccionarYMostrar(qint64 fila) override;

    // Set by the window: a column's width on screen in twips (hidden: 0), and the selection of a
    // row scrolled into view.
    std::function<double(int columna)> anchoEnPantalla;
    std::function<void(qint64 fila)> seleccionar;

  private:
    ListaConciliacion& lista_;
};

}  // namespace trelvada::conciliacion
