#pragma once

#include "reconciliation/window/ListaConciliacion.h"
#include "tools/ListaVista.h"

namespace trelvada::conciliacion {

// What a list shows on the screen beyond its model: the widths of its columns and its selection.
class PantallaLista {
  public:
    virtual ~PantallaLista() = default;
    // A column's width on screen in twips (hidden: 0).
    virtual double anchoEnPantalla(Lado lado, int columna) = 0;
    // Selects a row and scrolls it into view.
    virtual void seleccionar(Lado lado, qint64 fila) = 0;
};

// One list of the main window as the find window and the spreadsheet export see it.
class ListaVistaConciliacion : public herramientas::ListaVista {
  public:
    // Twips of one capital X in the lists' face (8 points).
    static constexpr double kTwipsPorX = 120.0;
    // A column's width from its width in capital X, for lists no screen shows.
    static double anchoPorX(const ListaConciliacion& lista, int columna);

    ListaVistaConciliacion(ListaConciliacion& lista, PantallaLista& pantalla)
        : lista_(lista), pantalla_(pantalla) {}

    ListaConciliacion& lista() const { return lista_; }

    qint64 cantidadFilas() const override { return lista_.cantidadMostradas(); }
    int cantidadColumnas() const override { return lista_.cantidadColumnas(); }
    QString tituloColumna(int columna) const override;
    double anchoColumna(int columna) const override;
    // The model's display text of the cell.
    QString texto(qint64 fila, int columna) const override;
    std::optional<Moneda> importe(qint64 fila, int columna) const override;
    std::optional<QDate> fecha(qint64 fila, int columna) const override;
    bool marcada(qint64 fila) const override;
    // Only one cell is bold at a time: un-bolding clears it wherever the rows have moved it.
    void fijarNegrita(qint64 fila, int columna, bool negrita) override;
    void seleccionarYMostrar(qint64 fila) override;

  private:
    ListaConciliacion& lista_;
    PantallaLista& pantalla_;
};

}  // namespace trelvada::conciliacion
