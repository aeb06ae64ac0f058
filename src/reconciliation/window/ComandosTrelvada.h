#pragma once

#include <QMetaObject>
#include <QString>

#include "reconciliation/window/BotonesHermanos.h"
#include "reconciliation/window/CabeceraTrelvada.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "reconciliation/window/ReporteTestigo.h"

namespace trelvada::conciliacion {

// The commands of the window's two toolbars and its closing.
class ComandosTrelvada {
  public:
    ComandosTrelvada(ModeloTrelvada& modelo, CabeceraTrelvada& cabecera);

    // First toolbar: "NUEVO", "BORRAR", "GRABAR", "CONSULTAR", "REPORTE", "CERRAR", "CANCELAR".
    void UtilVox1_ClickBoton(const QString& comando);
    // Second toolbar: each caption runs its hidden button's routine while that button is enabled;
    // "Buscar" and "Ver Cuenta" always run.
    void UtilVox2_ClickBoton(const QString& caption);
    // Closing: releases the lock and ends the program.
    void Form_Unload();

    // "GRABAR": validates the header, saves, and on success releases the lock and resets the
    // window. True only when the save completed.
    bool Grabar();
    // "BORRAR": after a confirmation deletes the reconciliation of the number box.
    void Borrar();
    // The witness report (empty arguments: the number and balances of the window).
    void ImprimirConciliacion(const QString& IdConciliacion = {}, const QString& S_ANT = {},
                              const QString& S_ACONC = {}, const QString& S_CONC = {},
                              const QString& S_ACT = {});

    // Renders the witness report; set by the window (PDF) or by tests.
    ImpresoraTestigo impresora;

  private:
    int preguntarError(const ErrorInfo& e);
    void enfocarNumero();

    ModeloTrelvada& m_;
    CabeceraTrelvada& cabecera_;
};

// Every routine of the header and lifecycle of one window, installed into its model's hooks and
// listening to both toolbars for as long as it lives.
class RutinasCabecera {
  public:
    explicit RutinasCabecera(ModeloTrelvada& modelo);
    ~RutinasCabecera();
    RutinasCabecera(const RutinasCabecera&) = delete;
    RutinasCabecera& operator=(const RutinasCabecera&) = delete;

    void instalar();

    CabeceraTrelvada cabecera;
    ComandosTrelvada comandos;
    BotonesHermanos botones;

  private:
    ModeloTrelvada& m_;
    QMetaObject::Connection barra1_, barra2_;
};

}  // namespace trelvada::conciliacion
