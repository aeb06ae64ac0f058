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
    // "GRABAR": validates the header, saves, and on success releases the lock and resets the
    // window. True only when the save completed.
    bool Grabar();
    // "BORRAR": after a confirmation deletes the reconciliation of the number box.
    void Borrar();
    // "CONSULTAR": the lookup of the active box.
    void Consultar();
    // "CANCELAR": releases the lock and resets the window, once the work not saved is decided
    // (PreguntarGrabar).
    void Cancelar();
    // "REPORTE" and the witness report of finalization (empty arguments: the number and balances of
    // the window).
    void ImprimirConciliacion(const QString& IdConciliacion = {}, const QString& S_ANT = {},
                              const QString& S_ACONC = {}, const QString& S_CONC = {},
                              const QString& S_ACT = {});
    // "CERRAR" and the window's close: releases the lock and ends the program, once the work not
    // saved is decided (PreguntarGrabar). False when the window stays open for the person.
    bool Form_Unload();

    // What became of the ticks and links not saved when a command is about to drop them.
    enum class Pendientes {
        Ninguno,      // nothing was unsaved, or the person chose to drop it
        Grabados,     // saved as "GRABAR" saves: the lock is released and the window reset
        Conservados,  // the person cancelled, or the save did not complete: window and work stay
    };
    // Asks "¿Grabar los cambios de la conciliación N?" (Sí / No / Cancelar) when a row of either
    // list holds a check or link its stored row does not (what a save would write), in a
    // reconciliation that can be saved; with nothing unsaved it asks nothing.
    Pendientes PreguntarGrabar();

  private:
    int preguntarError(const ErrorInfo& e);
    void enfocarNumero();

    ModeloTrelvada& m_;
    CabeceraTrelvada& cabecera_;
    ServiciosTrelvada& servicios_;
};

}  // namespace trelvada::conciliacion
