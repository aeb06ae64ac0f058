#pragma once

#include <vector>

#include "reconciliation/window/ModeloTrelvada.h"

namespace trelvada::conciliacion {

// Before the stored rows of `filas` (indexes into list `lado`) are deleted: every row that names
// one of them is unchecked and unlinked as an unchecking does, in both lists and in the database
// (also stored rows the lists do not show), and their link rows in MV_CONCILIACION_Cpte_AUX are
// deleted, so that no link points at a deleted row. A fixed number of statements, in the caller's
// transaction; the list rows written forget their stored state (the next save writes them).
void SoltarVinculosDeBorradas(ModeloTrelvada& m, Lado lado, const std::vector<qint64>& filas);

// The release's progress on the screen. `avance` gets the bar's percentage at every released row;
// `ceder`, at most every 50 ms and once at the end, draws it and lets the window repaint. The
// deletions are made, in one transaction, before the first `ceder`.
class ProgresoQuitar {
  public:
    virtual ~ProgresoQuitar() = default;
    virtual void avance(double porcentaje) = 0;
    virtual void ceder() = 0;
};

// The buttons "Quitar movimientos no conciliados": the question (ConfirmarQuitar), then Quitar.
// True when the release ran; the caller then reloads the reconciliation (both lists after a release
// on the left, the right one after one on the right).
bool CmdQuitar_Click(ModeloTrelvada& m, Lado lado, ProgresoQuitar& progreso);
// The release's own question; true when the person confirms it.
bool ConfirmarQuitar(ModeloTrelvada& m, Lado lado);

// Deletes the stored rows of the unchecked rows of one list (only row `soloFila` when it is not
// -1), showing PicImg with the progress. The rows are chosen and deleted, by ID, with their links
// released, in one transaction and a fixed number of statements, before anything yields; a commit
// that does not hold is told. False when another owner of the number refused it (told: nothing
// was released, and the lists stand as they were).
bool Quitar(ModeloTrelvada& m, bool izquierda, qint64 soloFila, ProgresoQuitar& progreso);

}  // namespace trelvada::conciliacion
