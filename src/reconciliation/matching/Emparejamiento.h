#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/Moneda.h"
#include "reconciliation/window/ListaConciliacion.h"

namespace trelvada::conciliacion {

// The boxes of the field choice ("Campos a Comparar"), by box index.
namespace campo {
constexpr int kFecha = 0, kVencimiento = 1, kTC = 2, kComprobante = 3, kImporte = 4, kConcepto = 5,
              kCantidad = 6;
}
using CamposComparados = std::array<bool, campo::kCantidad>;

// What one comparison run decides, before it is written into the lists.
struct Emparejamiento {
    std::vector<qint64> parejaIzquierda;  // right row paired with each left row; -1 none
    std::vector<qint64> parejaDerecha;    // left row paired with each right row; -1 none
    std::vector<char> rojaIzquierda;      // the row agreed in part with a row it was compared with
    std::vector<char> rojaDerecha;
    qint64 pares = 0;
    bool cancelada = false;
};

// Called before each left row (1-based position, left count, right position the previous row
// reached); returns true when the person asked to stop, which ends the run before that row.
using AvanceComparacion = std::function<bool(qint64 fila, qint64 total, qint64 filaDerecha)>;

// Pairs every unchecked left row, in list order, with the first unchecked right row in list order
// that agrees on every chosen field (dates equal; texts equal without regard to case; the left
// Cheque and the right Comprobante as numbers when both read as numbers; amounts, as each list
// shows them, within the tolerance). Rows compared with an unpaired left row before its partner
// that agree in part turn red; a chosen amount that disagrees rules the pair out. Rows are
// normalised once and looked up in hash buckets and trees ordered by amount, so the cost grows with
// (L + R) log R, never with L x R.
Emparejamiento emparejar(const ListaConciliacion& izquierda, const ListaConciliacion& derecha,
                         const CamposComparados& campos, Moneda tolerancia,
                         const AvanceComparacion& avance = {});

// Writes the decisions into the rows: a pair is checked on both sides, each side's link text
// becomes "|" partner ID "|", and both turn black; unpaired rows that agreed in part turn red.
void aplicarEmparejamiento(const Emparejamiento& e, ListaConciliacion& izquierda, ListaConciliacion& derecha);

}  // namespace trelvada::conciliacion
