#pragma once

#include <QDate>

#include "reconciliation/window/CabeceraTrelvada.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "session/Dll_Display.h"

namespace trelvada::conciliacion {

// How a first load ended; the load button stays enabled unless it is `Completa`.
enum class FinCarga { Completa, Invalida, Error };

// First load in account mode: debit lines of the first period to the left list, credit lines of
// the second period to the right list, skipping lines any reconciliation holds.
FinCarga CargarMovimientosCta(ModeloTrelvada& m, ValidacionCabecera& cabecera, sesion::Dll_Display& aviso);
// First load in bank mode: every line of the first period to the left list, signed, with the
// cheque number; keeps the rows of an opened reconciliation; then reloads the right side.
FinCarga CargarMovimientosBco(ModeloTrelvada& m, ValidacionCabecera& cabecera, sesion::Dll_Display& aviso);

// "&Cargar >>>": first load by mode; disables the button when the load completed.
void CmdEjecutar_Click(ModeloTrelvada& m, ValidacionCabecera& cabecera, sesion::Dll_Display& aviso);
// "Actualizar" (and the refresh after a correction): refresh by mode adding new lines, then the link
// icons and the account's balances.
void CmdCargar_Click(ModeloTrelvada& m, sesion::Dll_Display& aviso);
// "&Ver Movimientos Conciliados": reload of both lists, then the link icons.
void ChkConciliados_Click(ModeloTrelvada& m, sesion::Dll_Display& aviso);

// Deletes the unlinked left rows of finalized reconciliations so their lines can load again.
void RecuperarNoConciliados(ModeloTrelvada& m);
// Proposes both periods from the account's oldest recent unreconciled line and its last header.
void PeriodoPorDefecto(ModeloTrelvada& m);
// The proposed end of the first period for a found date: the last day of the month of the day
// after it, in that day's own year ("dd/mm/yyyy").
QString FechaHastaPropuesta(const QDate& encontrada);

}  // namespace trelvada::conciliacion
