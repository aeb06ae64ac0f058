#pragma once

#include <QString>
#include <functional>

#include "core/Sesion.h"
#include "reconciliation/store/NumeroConciliacion.h"
#include "reconciliation/window/ModeloTrelvada.h"

namespace trelvada::conciliacion {

class CabeceraTrelvada;

// Who keeps this user from writing the number: the owner of another user's active lock row, or
// (when this user's row was taken over and no active row remains) a text saying so. Empty when
// nothing does.
QString BloqueoAjeno(core::Sesion& sesion, const QString& textoCaja);
// Takes the lock of the number for this user unless another owner holds it (one conditioned
// insert; nothing when this user already holds it). Empty when this user holds it afterwards,
// else what BloqueoAjeno tells.
QString TomarBloqueo(core::Sesion& sesion, const QString& textoCaja);
// An administrator's take-over: the other owners' active rows become taken-over rows and this
// user's active row is written, in one transaction.
void ForzarBloqueo(core::Sesion& sesion, const QString& textoCaja);
// The guard of a command that writes the reconciliation of the number box text `textoCaja`: run
// first in each of its transactions (GuardiaTransacciones), it confirms that this user holds the
// number (taking it while nobody does) and otherwise refuses the transaction with ErrorTrelvada
// errores::kNumeroDeOtro, whose text names the owner. While `nueva` says the window settled the
// number with no header stored, a stored header is another workstation's: refused the same way,
// naming its account (NumeroTomado).
ClsAccesoDatos::Guardia GuardiaDelDueno(core::Sesion& sesion, const QString& textoCaja,
                                        std::function<bool()> nueva = {});
// Refuses (ErrorTrelvada errores::kNumeroDeOtro, naming the header's account) when a header of the
// number is stored; for a number the window took as new.
void NumeroTomado(core::Sesion& sesion, const QString& textoCaja);
// Removes this user's lock rows of the number (active or taken over); rows of other owners stay. A
// release the database refuses is told (with a retry when the database as a whole refuses), and
// the command that released goes on.
void LiberarBloqueo(core::Sesion& sesion, const QString& textoCaja);

// True when the database takes no writes: stored reconciliations then open for viewing only,
// and no lock is taken or released.
bool BaseSoloLectura(const core::Sesion& sesion);

// Why the open reconciliation takes no change: the database takes no writes, or it is finalized.
void AvisarSoloLectura(ModeloTrelvada& m);

// Whether the window shows a reconciliation being worked on: DetalleOn(true) greys the number box,
// the reset (DetalleOn(false)) opens it again.
bool DetalleActivo(const ModeloTrelvada& m);

// Loads the stored reconciliation the window holds open (EntradaConciliacion settled it): reads the
// header, fills the boxes, lets the account validation run its follow-ups, loads both lists and
// sets the read-only state of a finalized reconciliation (or of any on a database that takes no
// writes). The lock was taken before; opening writes nothing. An account the validation refuses
// leaves the detail off (DetalleActivo), and the door lets the number go.
void AbrirConciliacion(ModeloTrelvada& m, CabeceraTrelvada& cabecera, ServiciosTrelvada& servicios);

}  // namespace trelvada::conciliacion
