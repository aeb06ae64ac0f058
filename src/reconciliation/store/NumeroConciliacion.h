#pragma once

// A reconciliation number as typed, as stored and as its lock carries it.

#include <QString>
#include <optional>

#include "core/Sesion.h"

namespace trelvada::conciliacion {

// The reconciliation number as typed: digits only, at most 15. Nothing for anything else.
std::optional<qint64> numeroConciliacion(const QString& texto);
// The stored form of a number (right-justified in 15).
QString numeroAlmacenado(const QString& texto);

// The number lock: a V_MV_CTROL_CPTE row (TC "TRVD", branch "0001", the number in 8 digits,
// letter "X", the owner) that tells other workstations that a user works on a reconciliation. It
// is taken by one statement that stores nothing while another owner holds the number, before
// anything is loaded; every writing command tests it again. An administrator's take-over marks the
// previous owner's row with letter "T": that row stays until its owner releases it, and its owner's
// writes are refused from then on.
inline const QString kTcBloqueo = QStringLiteral("TRVD");
inline const QString kSucursalBloqueo = QStringLiteral("0001");
inline const QString kLetraBloqueo = QStringLiteral("X");
inline const QString kLetraTomado = QStringLiteral("T");

// The owner text of this user at this workstation: workstation name, "|", user name.
QString DuenoBloqueo(const core::Sesion& sesion);
// The lock's number for a number box text: at least 8 digits, zero-padded; empty when the text is
// not a number (no lock can carry it).
QString NumeroBloqueo(const QString& textoCaja);

}  // namespace trelvada::conciliacion
