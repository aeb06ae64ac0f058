#pragma once

#include <QString>
#include <vector>

#include "core/Sesion.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/ListaConciliacion.h"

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

// Link rows a save changes together with the rows ("Aplicar"): the link rows of the left rows
// (by IdCpte) and of the right rows (by IdCpteAux) to delete, then the pairs to add. Their
// outcome is not examined.
struct CambiosVinculos {
    std::vector<qint64> borrarIzquierda;
    std::vector<qint64> borrarDerecha;
    std::vector<AlmacenConciliacion::ParVinculo> agregar;
};

// The order of each list's rows when it is not yet the order they are stored in (a command that
// moves them once, at its end): the places in the collection, from first to last. Empty: stored order.
struct OrdenDeFilas {
    std::vector<qint64> izquierda;
    std::vector<qint64> derecha;
};

// Stores the matching state: the check and link text of every row that differs from what its
// stored row holds (`porGrabar`; unknown counts as different) into MV_CONCILIACION
// (with its own ID) and MV_CONCILIACION_AUX (the link only when checked), then inserts or updates
// the MV_CONCILIACION_CAB header as open. One statement per side, the rows in ID order, all in one
// transaction with the lock test and `vinculos`. Each failing step asks "ACTUALIZAR DATOS": retry
// repeats it, ignore goes on, any other answer raises `huboError` and the whole save goes back.
// A header the database refuses, or a commit that does not hold, is shown in a message box and
// also raises `huboError`. A database that refuses as a whole (busy, full) is said so, and a save in
// its own transaction may be tried again from its start. After a commit that held, the written rows
// remember what they stored. True when the save committed in its own transaction with every delete
// of `vinculos` done (within a caller's transaction what holds is not known here).
bool ActualizarDatos(core::Sesion& sesion, ListaConciliacion& izquierda, ListaConciliacion& derecha,
                     const CabeceraConciliacion& cabecera, bool& huboError,
                     const CambiosVinculos& vinculos = {}, const OrdenDeFilas& orden = {});

}  // namespace trelvada::conciliacion
