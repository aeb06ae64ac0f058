#pragma once

#include <QString>
#include <vector>

#include "reconciliation/window/ListaConciliacion.h"

namespace trelvada::conciliacion {

// How a column sorts, from its sort type ("DATE", "NUMBER", anything else text), any case.
enum class TipoOrden { Texto, Fecha, Numero };
TipoOrden tipoOrden(const QString& tipo);

// The order of the rows of `lista` by column `columna` of the given type: `orden[k]` is the index of
// the row that goes to place k. Dates and numbers sort by their values (a date column by the row's
// date, a number column by its amount, ID or key number); a cell without one comes first in
// ascending order, last in descending. Text columns sort by the shown text without regard to case;
// the first column by its link-group text, whose digits compare as text ("9" after "89"). Equal
// keys keep their order.
std::vector<qint64> ordenFilas(const ListaConciliacion& lista, int columna, TipoOrden tipo, bool descendente);

}  // namespace trelvada::conciliacion
