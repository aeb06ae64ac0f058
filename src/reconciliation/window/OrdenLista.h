#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "reconciliation/window/ListaConciliacion.h"

namespace trelvada::conciliacion {

// How a column sorts, from its sort type ("DATE", "NUMBER", anything else text), any case.
enum class TipoOrden { Texto, Fecha, Numero };
TipoOrden tipoOrden(const QString& tipo);

// A date cell as the lists show it: day first ("dd/mm/yyyy", "d/m/yy", optionally with a time),
// or ISO ("yyyy-mm-dd"). Nothing when the text is not a date.
std::optional<QDateTime> leerFechaLista(const QString& texto);

// The order of the rows of `filas` by column `columna` of the given type: `orden[k]` is the index of
// the row that goes to place k. Cells that are not a date or number come first in ascending order,
// last in descending; equal keys keep their order.
std::vector<qint64> ordenFilas(const std::vector<FilaLista>& filas, int columna, TipoOrden tipo,
                               bool descendente);

}  // namespace trelvada::conciliacion
