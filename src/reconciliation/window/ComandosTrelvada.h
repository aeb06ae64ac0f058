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
