#pragma once

#include <QString>

#include "reconciliation/window/ListaConciliacion.h"

namespace trelvada::conciliacion {

struct DatosTestigo;

// What the window's own routines (its load, the header boxes, opening a stored reconciliation, the
// toolbar commands) start in the rest of the program: the start-up and the screen below them, the
// loading, matching and import above them. The program's controller implements it; each routine
// receives it by reference, so none of these calls can be left unwired.
class ServiciosTrelvada {
  public:
    virtual ~ServiciosTrelvada() = default;

    // Load event: the start-up (connection, login, access log) and the window's common set-up.
    virtual void IniciarAplicacion() = 0;
    virtual void PrepararVentana() = 0;

    // Matching: the total labels, the balance panel, the link icons, the save of check states and
    // links (its outcome is the model's HuboError).
    virtual void CalcularTotales() = 0;
    virtual void MostrarSaldos() = 0;
    virtual void RefrescarIconos() = 0;
    virtual void ActualizarDatos() = 0;

    // Follow-ups of an accepted account: the import settings, the release of unmatched lines of
    // finalized reconciliations, the default periods.
    virtual void LeerConfigImportacion() = 0;
    virtual void RecuperarNoConciliados() = 0;
    virtual void PeriodoPorDefecto() = 0;

    // Loading: the reload of the stored reconciliation of the number box.
    virtual void CargarConciliacion(bool soloLadoDerecho) = 0;
    // The unsaved-work gate (PuertasComando) of a box's validation that empties the lists: true
    // when their unsaved work may go. `DejarAbierta`: the number box moved to `numero` while
    // another reconciliation is open; true when the window left it (PuertasComando::dejarAbierta).
    virtual bool PuertaSinGrabar() = 0;
    virtual bool DejarAbierta(const QString& numero) = 0;

    // The screen: the selected row of a list (-1 when none) and the witness report's printer.
    virtual qint64 filaSeleccionada(Lado lado) = 0;
    virtual void ImprimirTestigo(const DatosTestigo& datos) = 0;
};

}  // namespace trelvada::conciliacion
