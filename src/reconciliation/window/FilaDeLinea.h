#pragma once

#include <QVariant>

#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/ListaConciliacion.h"

namespace trelvada::conciliacion {

// What differs between the roads that add a stored line to a list: the first load and the
// refreshes, the reload of a stored reconciliation, the statement import and the manual movement.
struct ComoFila {
    Lado lado = Lado::Izquierda;
    // Bank mode: the right row shows the movement's COMPROBANTE; otherwise (a ledger line of
    // account mode) its IDCOMPROBANTE. A left row shows IDCOMPROBANTE and its COMPROBANTE as cheque.
    bool banco = true;
    bool marcada = false;                 // shown checked
    ColorFila color = ColorFila::Normal;  // blue for the lines a refresh adds
    // The voucher type as the statement gave it, without the width the store right-justifies it to.
    bool tcSinRelleno = false;
};

// The list row of a stored line: every road builds its rows here, from the row as stored. The row
// knows what the stored row holds (its CONCILIADO and link text), so a save writes it only when it
// changes.
FilaLista FilaDeLinea(AlmacenConciliacion::LineaGuardada&& linea, const ComoFila& como);

// A stored CONCILIADO read as a check: a non-zero number, "true", or a number's text other than 0;
// Null is no check.
bool MarcaDeConciliado(const QVariant& conciliado);

}  // namespace trelvada::conciliacion
