#pragma once

#include <QString>

#include "reconciliation/window/CabeceraTrelvada.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "reconciliation/window/ReporteTestigo.h"

namespace trelvada::conciliacion {

// The commands of the window's first toolbar and its closing.
class ComandosTrelvada {
  public:
    ComandosTrelvada(ModeloTrelvada& modelo, CabeceraTrelvada& cabecera, ServiciosTrelvada& servicios);

    // "NUEVO": releases this user's lock of the number box.
    void Nuevo();
    // "GRABAR": the save of GrabarAbierta, then CerrarConciliacion. True only when the save
    // completed.
    bool Grabar();
    // After a save: the lock released, the window reset for the next reconciliation.
    void CerrarConciliacion();
    // GRABAR's save with the reconciliation left open: the header validated, then the ticks, links
    // and header stored. True only when the save completed (a refused box keeps the focus, its
    // message shown; a refused save is told).
    bool GrabarAbierta();
    // "BORRAR": after a confirmation deletes the reconciliation of the number box.
    void Borrar();
    // "CONSULTAR": the lookup of the active box.
    void Consultar();
    // "CANCELAR": releases the lock and resets the window.
    void Cancelar();
    // "REPORTE" and the witness report of finalization (empty arguments: the number and balances of
    // the window).
    void ImprimirConciliacion(const QString& IdConciliacion = {}, const QString& S_ANT = {},
                              const QString& S_ACONC = {}, const QString& S_CONC = {},
                              const QString& S_ACT = {});
    // "CERRAR" and the window's close: releases the lock and ends the program.
    void Form_Unload();

  private:
    int preguntarError(const ErrorInfo& e);
    void enfocarNumero();

    ModeloTrelvada& m_;
    CabeceraTrelvada& cabecera_;
    ServiciosTrelvada& servicios_;
};

}  // namespace trelvada::conciliacion
