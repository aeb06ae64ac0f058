#pragma once

#include "core/Sesion.h"
#include "reconciliation/matching/Emparejamiento.h"
#include "reconciliation/matching/Totales.h"
#include "session/Dll_Display.h"

namespace trelvada::conciliacion {

struct ResultadoComparacion {
    bool realizada = false;  // false when an empty list stopped it before it began
    bool cancelada = false;
    qint64 pares = 0;
    Totales totales;                // recomputed at the end (only when realizada)
    bool enfocarIzquierda = false;  // the left list takes the focus afterwards
};

// "Comparar": refuses empty lists with a message; with no field chosen it chooses all six (the
// boxes stay checked); pairs the lists under the notice "Comparando", whose abort button ends the
// run keeping the pairs made; then recomputes the totals and says "Comparación Terminada!!!".
// Nothing is stored: the next save writes the checks and links.
ResultadoComparacion cmdComparar(core::Sesion& sesion, sesion::Dll_Display& aviso,
                                 ListaConciliacion& izquierda, ListaConciliacion& derecha,
                                 CamposComparados& campos, Moneda tolerancia);

}  // namespace trelvada::conciliacion
