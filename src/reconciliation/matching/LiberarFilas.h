#pragma once

#include <functional>
#include <vector>

#include "reconciliation/window/ModeloTrelvada.h"

namespace trelvada::conciliacion {

inline const QString kMensajeFinalizada = QStringLiteral("CONCILIACION FINALIZADA, NO SE PUEDE MODIFICAR");
inline const QString kMensajeSinConciliacion = QStringLiteral(
    "No hay ninguna conciliación abierta. Ingrese o elija una conciliación antes de continuar.");

// Commands that write refuse on a finalized reconciliation and when none is open, with a message;
// true when they may go on.
bool PuedeModificar(ModeloTrelvada& m);

// Before the stored rows of `filas` (indexes into list `lado`) are deleted: every row that names
// one of them is unchecked and unlinked as an unchecking does, in both lists and in the database
// (also stored rows the lists do not show), and their link rows in MV_CONCILIACION_Cpte_AUX are
// deleted, so that no link points at a deleted row.
void SoltarVinculosDeBorradas(ModeloTrelvada& m, Lado lado, const std::vector<qint64>& filas);

// The release's progress. `avance` gets the bar's percentage at every unchecked row; `ceder`, at
// most every 50 ms and once at the end, draws it and lets the window process its events. The
// deletions are grouped in transactions committed before every `ceder`, so whatever runs meanwhile
// sees them stored.
struct ProgresoQuitar {
    std::function<void(double porcentaje)> avance;
    std::function<void()> ceder;
};

// The buttons "Quitar movimientos no conciliados": refusals, the question, then Quitar.
void CmdQuitar_Click(ModeloTrelvada& m, Lado lado, const ProgresoQuitar& progreso);

// Deletes the stored rows of the unchecked rows of one list (only the selected one when
// `soloSeleccionados`), showing PicImg with the progress per unchecked row, then reloads the
// reconciliation: both lists after a release on the left, the right one after one on the right.
void Quitar(ModeloTrelvada& m, bool izquierda, bool soloSeleccionados, const ProgresoQuitar& progreso);

}  // namespace trelvada::conciliacion
