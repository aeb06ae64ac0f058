#pragma once

#include <QString>

#include "core/Sesion.h"
#include "reconciliation/window/ListaConciliacion.h"
#include "reconciliation/window/Titulos.h"

namespace trelvada::conciliacion {

// The header boxes of the main window as the save reads them (texts as typed).
struct CabeceraConciliacion {
    QString numero{};         // "IdConciliacion"
    QString modo{};           // the window's mode, "BCO" or "CTA"
    QString cuenta{};         // "CUENTA"
    QString fecha{};          // "Fecha", dd/mm/yyyy
    QString observaciones{};  // "OBS"
    QString fechaDesde{};     // "FechaD"
    QString fechaHasta{};     // "FechaH"
    QString fechaDesde2{};    // "FechaD2"
    QString fechaHasta2{};    // "FechaH2"
};

// Stores the matching state: every left row's check, own ID and link text into MV_CONCILIACION,
// every right row's check and (when checked) link text into MV_CONCILIACION_AUX, then inserts or
// updates the MV_CONCILIACION_CAB header as open. Each failing step asks "ACTUALIZAR DATOS":
// retry repeats it, ignore goes on, any other answer raises `huboError` and ends the save. A header
// the database refuses is shown in a message box and also raises `huboError`, so the caller keeps
// the reconciliation open. One prepared statement per side, reused for every row.
void ActualizarDatos(core::Sesion& sesion, const ListaConciliacion& izquierda,
                     const ListaConciliacion& derecha, const CabeceraConciliacion& cabecera, bool& huboError);

}  // namespace trelvada::conciliacion
