#pragma once

#include <QMap>
#include <QSet>
#include <QStringList>
#include <vector>

#include "tools/ListaVista.h"

namespace trelvada::herramientas {

// A list held in memory: titles, widths in twips, rows of texts with a check state, and the cells
// that hold amounts and dates as values. It records what the find window does to it.
class ListaDePrueba : public ListaVista {
  public:
    QStringList titulos;
    std::vector<double> anchos;
    std::vector<QStringList> filas;
    std::vector<bool> marcas;
    QSet<QPair<qint64, int>> negritas;
    qint64 seleccionada = -1;
    // Cells that hold an amount or a date as a value, by (row, column).
    QMap<QPair<qint64, int>, Moneda> importes;
    QMap<QPair<qint64, int>, QDate> fechas;

    qint64 cantidadFilas() const override { return static_cast<qint64>(filas.size()); }
    int cantidadColumnas() const override { return static_cast<int>(titulos.size()); }
    QString tituloColumna(int c) const override { return titulos.value(c); }
    double anchoColumna(int c) const override { return anchos.at(static_cast<size_t>(c)); }
    QString texto(qint64 f, int c) const override { return filas.at(static_cast<size_t>(f)).value(c); }
    std::optional<Moneda> importe(qint64 f, int c) const override {
        const auto it = importes.constFind({f, c});
        return it == importes.constEnd() ? std::nullopt : std::optional<Moneda>(*it);
    }
    std::optional<QDate> fecha(qint64 f, int c) const override {
        const auto it = fechas.constFind({f, c});
        return it == fechas.constEnd() ? std::nullopt : std::optional<QDate>(*it);
    }
    bool marcada(qint64 f) const override {
        return marcas.empty() ? false : marcas.at(static_cast<size_t>(f));
    }
    void fijarNegrita(qint64 f, int c, bool n) override {
        if (n)
            negritas.insert({f, c});
        else
            negritas.remove({f, c});
    }
    void seleccionarYMostrar(qint64 f) override { seleccionada = f; }
};

}  // namespace trelvada::herramientas
