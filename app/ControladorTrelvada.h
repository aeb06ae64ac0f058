#pragma once

#include "entries/AsientoDiferencia.h"
#include "entries/Numeracion.h"
#include "import/ComandosImportacion.h"
#include "reconciliation/matching/MenusListas.h"
#include "reconciliation/window/BotonesHermanos.h"
#include "reconciliation/window/CabeceraTrelvada.h"
#include "reconciliation/window/ComandosTrelvada.h"
#include "reconciliation/window/ComandosVentana.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "reconciliation/window/PuertasComando.h"
#include "session/Dll_Display.h"

namespace trelvada {

// What the controller asks of the screen and of the program around the reconciliation window: the
// start-up, the window's set-up, its lists, the windows the commands open. The program's Qt windows
// implement it (VentanaTrelvada); tests script it.
class EntornoTrelvada : public conciliacion::VistaListas,
                        public importacion::VistaImportacion,
                        public asientos::VistaAsiento {
  public:
    // The start-up routine (connection, login, access log); false when the program ends.
    virtual bool IniciarAplicacion() = 0;
    // Skin, face and status bar of the window.
    virtual void PrepararVentana() = 0;
    // Renders and shows the witness report.
    virtual void ImprimirTestigo(const conciliacion::DatosTestigo& datos) = 0;
    // The journal-entry correction window for one voucher, modal; returns when it closed.
    virtual void ModificarAsientos(const conciliacion::ComprobanteFila& comprobante) = 0;
    // The selected row of a list (-1 when none), for the list routines and the import alike.
    qint64 filaSeleccionada(conciliacion::Lado lado) override = 0;
};

// The reconciliation window's one controller: it owns the routines of the header, the toolbars,
// the loads and refreshes, the matching and list commands, the import and the balancing entry, and
// takes every action the window forwards as one command. While a command runs the program is busy:
// the window takes no input (the notice's cancel aside), a second command is refused, and no
// exception leaves the command: it is reported, and the stored rows stay as the last committed
// step left them.
class ControladorTrelvada : public conciliacion::ReceptorTrelvada, private conciliacion::ServiciosTrelvada {
  public:
    // `omitidas`: the gates a command does not pass (PuertasComando); none in the program.
    ControladorTrelvada(conciliacion::ModeloTrelvada& modelo, sesion::Dll_Display& aviso,
                        EntornoTrelvada& entorno, importacion::OrigenExterno& origen,
                        conciliacion::PuertasOmitidas omitidas = {});
    ~ControladorTrelvada() override;
    ControladorTrelvada(const ControladorTrelvada&) = delete;
    ControladorTrelvada& operator=(const ControladorTrelvada&) = delete;

    // The window's Load event; false when the start-up ended the program.
    bool Form_Load();

    // Whether a command can run now: the button or toolbar button that raises it is enabled.
    bool disponible(conciliacion::Comando comando) const;
    bool ocupado() const { return ocupado_; }

    // ReceptorTrelvada
    void Ejecutar(conciliacion::Comando comando, int indice = -1) override;
    // The command as if its button were enabled, greyed or not: its gates alone decide. The person
    // has no such road; the tests take it to show that each gate holds behind the greying.
    void EjecutarAunqueGris(conciliacion::Comando comando, int indice = -1);
    void CajaAceptada(int indice) override;
    void CajaConsultada(int indice) override;
    void ListaSoltada(conciliacion::Lado lado, int boton) override;
    void TeclaVentana(int& codigoTecla, int modificadores) override;
    bool CerrarVentana() override;

    conciliacion::ModeloTrelvada& modelo;
    sesion::Dll_Display& aviso;
    conciliacion::CabeceraTrelvada cabecera;
    conciliacion::ComandosTrelvada comandos;
    conciliacion::PuertasComando puertas;
    conciliacion::BotonesHermanos botones;
    conciliacion::RutinasListas listas;
    importacion::ComandosImportacion importacion;
    asientos::Numeracion numeracion;

  private:
    // Runs one command: refuses it while another runs, holds the program busy, reports what it
    // throws.
    template <typename F>
    void comando(const QString& rutina, F&& cuerpo);
    // Passes the command's gates, then runs it; false when a gate refused it.
    bool pasarYEjecutar(conciliacion::Comando comando, int indice);
    // The command's own question, asked by the gates before the unsaved work's; none for most.
    std::function<bool()> confirmacion(conciliacion::Comando comando);
    void ejecutar(conciliacion::Comando comando, int indice);
    void quitar(conciliacion::Lado lado);
    void cargarAsiento();
    void corregirCobranza();

    // ServiciosTrelvada
    void IniciarAplicacion() override;
    void PrepararVentana() override;
    void CalcularTotales() override;
    void MostrarSaldos() override;
    void RefrescarIconos() override;
    void ActualizarDatos() override;
    void LeerConfigImportacion() override;
    void RecuperarNoConciliados() override;
    void PeriodoPorDefecto() override;
    void CargarConciliacion(bool soloLadoDerecho) override;
    bool PuertaSinGrabar() override;
    bool DejarAbierta(const QString& numero) override;
    qint64 filaSeleccionada(conciliacion::Lado lado) override;
    void ImprimirTestigo(const conciliacion::DatosTestigo& datos) override;

    EntornoTrelvada& entorno_;
    bool ocupado_ = false;
    bool iniciada_ = false;
    QMetaObject::Connection barra1_, barra2_;
};

}  // namespace trelvada
