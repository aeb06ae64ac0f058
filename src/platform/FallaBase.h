#pragma once

#include <QString>
#include <optional>

#include "platform/ClsAccesoDatos.h"

namespace trelvada {

// What keeps the database from taking any write at all (a full disk, a read-only file, another
// workstation's lock), said for a person; nothing for a refusal of one row's own values.
std::optional<QString> FallaDeLaBase(const ErrorBase& error);

// The same, told by the engine's text alone: for an error whose number may be the program's own.
std::optional<QString> FallaDeLaBasePorTexto(const QString& descripcion);

// A message for a person: what happened, in Spanish, with the engine's own text on a second line.
QString ConTextoDelMotor(const QString& texto, const QString& motor);

}  // namespace trelvada
