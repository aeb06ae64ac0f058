/*
 * Puts one reconciliation list behind the generic list interface. Texts, amounts, dates and ticks
 * are read from the model at each call, while widths on screen and selection go to the screen
 * object under the list's side. Rows are places among those shown, checked before the model is
 * read, so one out of range gives an empty value or false.
 */
#include "reconciliation/window/ListaVistaConciliacion.h"

namespace trelvada::conciliacion {

QString ListaVistaConciliacion::tituloColumna(int columna) const {
    if (columna < 0 || columna >= lista_.cantidadColumnas()) return {};
    return lista_.columnas()[static_cast<size_t>(columna)].titulo;
}

// Needs no screen: a column 10 X wide gives 10 * 120 = 1200 twips.
double ListaVistaConciliacion::anchoPorX(const ListaConciliacion& lista, int columna) {
    if (columna < 0 || columna >= lista.cantidadColumnas()) return 0;
    return lista.columnas()[static_cast<size_t>(columna)].anchoX * kTwipsPorX;
}

double ListaVistaConciliacion::anchoColumna(int columna) const {
    if (columna < 0 || columna >= lista_.cantidadColumnas()) return 0;
    return pantalla_.anchoEnPantalla(lista_.lado(), columna);
}

QString ListaVistaConciliacion::texto(qint64 fila, int columna) const {
    if (fila < 0 || fila >= lista_.cantidadMostradas() || columna < 0 || columna >= lista_.cantidadColumnas())
        return {};
    return lista_.data(lista_.index(static_cast<int>(fila), columna), Qt::DisplayRole).toString();
}

// Taken from the row itself rather than from its display text, so nothing has to be parsed back.
std::optional<Moneda> ListaVistaConciliacion::importe(qint64 fila, int columna) const {
    if (fila < 0 || fila >= lista_.cantidadMostradas() || columna != lista_.columnaImporte())
        return std::nullopt;
    return lista_.fila(fila).importe;
}

std::optional<QDate> ListaVistaConciliacion::fecha(qint64 fila, int columna) const {
    if (fila < 0 || fila >= lista_.cantidadMostradas()) return std::nullopt;
    // The side is needed to know which field a column holds; columns other than the two dates give
    // nothing.
    switch (campoDeColumna(lista_.lado(), columna)) {
        case CampoFila::Fecha:
            return lista_.fila(fila).fecha;
        case CampoFila::Vencimiento:
            return lista_.fila(fila).vencimiento;
        default:
            return std::nullopt;
    }
}

bool ListaVistaConciliacion::marcada(qint64 fila) const {
    return fila >= 0 && fila < lista_.cantidadMostradas() && lista_.fila(fila).marcada;
}

void ListaVistaConciliacion::fijarNegrita(qint64 fila, int columna, bool negrita) {
    if (negrita) {
        if (fila >= 0 && fila < lista_.cantidadMostradas()) lista_.fijarNegrita(fila, columna);
        return;
    }
    // A row's negrita is negative when no cell of it is bold. Un-bolding ignores the column: if
    // the hit was bolded at row 3 and a sort took it to row 7, row 3 fails this test and the loop
    // below clears row 7.
    if (fila >= 0 && fila < lista_.cantidadMostradas() && lista_.fila(fila).negrita >= 0) {
        lista_.fijarNegrita(fila, -1);
        return;
    }
    // The rows moved since the hit (a sort, a reload): find the bold cell itself.
    for (qint64 i = 0; i < lista_.cantidadMostradas(); ++i)
        if (lista_.fila(i).negrita >= 0) lista_.fijarNegrita(i, -1);
}

void ListaVistaConciliacion::seleccionarYMostrar(qint64 fila) {
    if (fila >= 0 && fila < lista_.cantidadMostradas()) pantalla_.seleccionar(lista_.lado(), fila);
}

}  // namespace trelvada::conciliacion
