#pragma once

#include <QString>

#include "core/Sesion.h"
#include "reconciliation/window/ModeloTrelvada.h"

namespace trelvada::conciliacion {

class CabeceraTrelvada;

// The number lock: a V_MV_CTROL_CPTE row (TC "TRVD", branch "0001", the number in 8 digits,
// letter "X") that tells other workstations that a user has a stored reconciliation open. It is
// advisory: each workstation tests it before opening and removes only its own rows.
inline const QString kTcBloqueo = QStringLiteral("TRVD");
inline const QString kSucursalBloqueo = QStringLiteral("0001");
inline const QString kLetraBloqueo = QStringLiteral("X");

// The owner text of this user at this workstation: workstation name, "|", user name.
QString DuenoBloqueo(const core::Sesion& sesion);
// The lock's number for a number box text: at least 8 digits, zero-padded; empty when the text is
// not a number (no lock can carry it).
QString NumeroBloqueo(const QString& textoCaja);
// The owner text of the first lock row of the number; empty when there is none (or it is Null).
QString LeerDuenoBloqueo(core::Sesion& sesion, qint64 numero);
// Writes this user's lock row; a refused insert is ignored.
void EscribirBloqueo(core::Sesion& sesion, const QString& textoCaja);
// Removes this user's lock rows of the number; rows of other owners stay.
void LiberarBloqueo(core::Sesion& sesion, const QString& textoCaja);

// Makes the stored reconciliation of the number box the open one: reads the header, fills the
// boxes, lets the account validation run its follow-ups, loads both lists, sets the read-only
// state of a finalized reconciliation and writes the lock.
void AbrirConciliacion(ModeloTrelvada& m, CabeceraTrelvada& cabecera, ServiciosTrelvada& servicios);

}  // namespace trelvada::conciliacion
