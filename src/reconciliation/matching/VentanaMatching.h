#pragma once

#include "reconciliation/matching/Comparacion.h"
#include "reconciliation/matching/ConciliacionManual.h"
#include "reconciliation/window/ModeloTrelvada.h"

namespace trelvada::conciliacion {

// The matching routines on the main window's presentation model: they read the header boxes, the
// lists, the field choice and the tolerances from it and write the labels, flags and focus back.

CabeceraConciliacion cabeceraDe(const ModeloTrelvada& m);
// The counter labels as the model holds them.
Totales totalesDe(const ModeloTrelvada& m);
// Writes the counter labels with their values and LblDif2's background; a total past the money
// range is told with a message.
void escribirTotales(ModeloTrelvada& m, const Totales& t);

void ActualizarDatos(ModeloTrelvada& m);
Totales CalcularTotales(ModeloTrelvada& m);
void MostrarSaldos(ModeloTrelvada& m);
GruposVinculo RefrescarIconos(ModeloTrelvada& m);
// The end of every road that releases rows and does not read the lists again (unticking a linked
// row, "Eliminar de Conciliación", "Actualizar" and the first load's refresh): when the release
// brought rows the lists hid into view, both lists take the order and the icons the number opened
// again gives them (IconosComoUnaRecarga). True when it did; else nothing changes. A reload
// ("Quitar", the opening) puts such rows where it reads them itself.
bool MostrarLiberadas(ModeloTrelvada& m);
// "Comparar" with the tab's field choice and tolerance box; the boxes come back chosen when none was.
ResultadoComparacion cmdComparar(ModeloTrelvada& m, sesion::Dll_Display& aviso);
// "Aplicar" with the model's ToleranciaRedondeo; the button is disabled while it runs. Refused,
// with its message, when no reconciliation is open or the open one is finalized. Checked totals it
// refuses are told unless not `avisarRechazo`.
ResultadoConciliar CmdConciliar(ModeloTrelvada& m, bool avisarRechazo = true);

}  // namespace trelvada::conciliacion
