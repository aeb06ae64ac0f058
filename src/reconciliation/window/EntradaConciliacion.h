#pragma once

#include <QString>

#include "platform/RespuestasError.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "reconciliation/window/ServiciosTrelvada.h"

namespace trelvada::conciliacion {

class CabeceraTrelvada;

// Thrown when the person leaves a step of a box's validation from its error dialog: the validation
// did not pass.
struct ValidacionAbandonada {};

// The one way into a reconciliation. The window holds nothing open, or one reconciliation
// (ModeloTrelvada::Abierta: new or stored, editable or read-only, its number, account and period,
// and this user's lock of it); only this class settles it, and only letting it go clears it. Every
// box, key or command that brings a number asks here, so the window settles on a number only
// through the checks of the number box's Enter:
// - a number the window took as new (its proposal, or a number found free) that another
//   workstation stored since is refused by name, and a new number is proposed;
// - a number another owner holds is refused naming the owner (an administrator is asked whether to
//   take it over), and the box shows the next number;
// - a stored reconciliation of the other mode is refused;
// - a stored one opens: its lock taken, its lists loaded, a finalized one read-only;
// - a number with no header is free: the window holds it, new, once its account is accepted.
// A refusal sets HuboError, its message (when it is not shown at once) in MensajePendiente.
class EntradaConciliacion {
  public:
    EntradaConciliacion(ModeloTrelvada& modelo, CabeceraTrelvada& cabecera, ServiciosTrelvada& servicios);

    // The number `numero` of the number box (`indice`), the window holding nothing open.
    void entrar(int indice, qint64 numero, const PreguntaError& preguntar);
    // Another number typed while a reconciliation is open, before the window leaves it: refused
    // (reading only) when it is of the other mode or another owner holds it and the take-over is not
    // accepted. True when the window may leave the open one for it. An accepted take-over holds
    // for the Enter that asked it only: `olvidarToma` when the window stays on the open one.
    bool otroDisponible(qint64 numero);
    void olvidarToma() { tomaAceptada_.clear(); }
    // A new number, free, whose account `cuenta` was accepted: the window holds it from now on.
    void abrirNueva(const QString& cuenta);
    // The account of the open reconciliation, changed while nothing of it is stored.
    void cambiarCuenta(const QString& cuenta);
    // Whether the open reconciliation's account is fixed: a header or a row of its number is stored.
    bool cuentaFija();
    // The open reconciliation whose header a load of this window stored, opened again from what is
    // stored (a first load that stopped before its lists were whole).
    void reabrir(const PreguntaError& preguntar);
    // The open new number, still free: refused by name, and let go (SoltarTomada), once another
    // workstation stored it.
    void sigueLibre();

  private:
    void rechazar(const QString& mensaje);
    // The number lock of a number with nothing open; true when the number cannot be used.
    bool numeroOcupado(int indice, qint64 numero);
    // Another owner holds the number: an administrator is asked whether to take it over (true:
    // yes); anyone else is told, and refused.
    bool preguntarToma(const QString& dueno);
    bool esAdministrador();
    // A header stored for the window's new number: refused by name, the number let go.
    bool tomadaEntretanto(const QString& numero);
    void abrirGuardada(const QString& numero, const QString& cuenta, const PreguntaError& preguntar);
    QString otroModo() const;

    ModeloTrelvada& m_;
    CabeceraTrelvada& cabecera_;
    ServiciosTrelvada& servicios_;
    QString tomaAceptada_;  // the number whose take-over the administrator accepted, until it is taken
};

// Lets the open reconciliation go: this user's lock of it released (of the number box's number when
// nothing is open), the window emptied for the next one (Inicializa).
void SoltarConciliacion(ModeloTrelvada& m);
// The window's new number, stored meanwhile by another workstation, let go: its lock released,
// nothing open, the lists emptied and a new number proposed in the number box, open for another;
// the other boxes keep what was typed.
void SoltarTomada(ModeloTrelvada& m);
// After a command on the window's new number `numero`: let go (SoltarTomada) when another
// workstation stored it meanwhile.
void SoltarSiTomada(ModeloTrelvada& m, const QString& numero);

}  // namespace trelvada::conciliacion
