#pragma once

#include "core/Sesion.h"
#include "platform/Moneda.h"
#include "reconciliation/matching/GrabarConciliacion.h"
#include "reconciliation/matching/IconosVinculo.h"
#include "reconciliation/matching/Totales.h"

namespace trelvada::conciliacion {

struct ResultadoConciliar {
    bool aplicada = false;  // false when the checked totals disagreed beyond the tolerance
    QString rechazo;        // when not applied: why, as the refusal's message says it
    Totales totales;        // recomputed when applied
    GruposVinculo grupos;   // from the last icon refresh, when applied
};

// "Aplicar": joins every shown checked row without a link into one group: each such left row is
// linked to all such right rows and the other way round. The group is judged by its own rows: it
// is refused, with nothing changed, when its two sides differ by more than `toleranciaRedondeo` or
// a side's sum leaves the money range, whatever earlier groups accepted within the tolerance left.
// Otherwise one save (ActualizarDatos) stores, in one transaction (the caller's when one is open),
// the deletion of the link rows of every unchecked row and of the group's left rows, one
// MV_CONCILIACION_Cpte_AUX row per pair of the group, the changed rows and the header. The icons
// are refreshed before the group is made and again after the save; then the totals are recomputed
// and the lists sorted. The button stays disabled (`conciliarHabilitado` false) while it runs. A
// refusal is told unless not `avisarRechazo` (a caller that tells it in its own message); either
// way it comes back in `rechazo`.
ResultadoConciliar CmdConciliar(core::Sesion& sesion, ListaConciliacion& izquierda,
                                ListaConciliacion& derecha, const CabeceraConciliacion& cabecera,
                                Moneda toleranciaRedondeo, bool& huboError, bool& conciliarHabilitado,
                                bool avisarRechazo = true);

}  // namespace trelvada::conciliacion
