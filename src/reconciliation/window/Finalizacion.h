#pragma once

#include "reconciliation/window/ModeloTrelvada.h"

namespace trelvada::conciliacion {

class ComandosTrelvada;

// True when every ledger line of the side's period (debit lines "D" for the left list, credit
// lines "H" for the right one) is a row of `lista`, shown or hidden. Dates are the side's period
// boxes.
bool LadoCompleto(core::Sesion& sesion, const ListaConciliacion& lista, const QString& cuenta,
                  const QString& fechaDesde, const QString& fechaHasta, const QString& debeHaber);

// True when nothing on the left is pending: every row of the list is ticked, and so is every stored
// line of the number (15 wide) that is stored pending.
bool TodoConciliado(core::Sesion& sesion, const ListaConciliacion& izquierda, const QString& numero);

// "Finalizar": every left row checked (and, in account mode, every ledger line of both periods in
// its list), a confirmation, the save of "GRABAR", then the header marked finalized, its reopened
// rows closed and the witness report offered.
void cmdFinalizar_Click(ModeloTrelvada& m, ComandosTrelvada& comandos);

}  // namespace trelvada::conciliacion
