#pragma once

#include <QString>
#include <optional>

#include "platform/ClsAccesoDatos.h"
#include "platform/Error.h"

namespace trelvada {

// What keeps the database from taking any write at all (a full disk, a read-only file, another
// workstation's lock, a disk that fails), said for a person; nothing for a refusal of one row's own
// values.
std::optional<QString> FallaDeLaBase(const ErrorBase& error);

// The same, told by the engine's text alone: for an error whose number may be the program's own.
std::optional<QString> FallaDeLaBasePorTexto(const QString& descripcion);

// A message for a person: what happened, in Spanish, with the engine's own text on a second line.
QString ConTextoDelMotor(const QString& texto, const QString& motor);

// Every road where the database refuses tells it through these, the same way everywhere.
//
// A refusal as a person reads it: a failure of the whole database is said in the program's words,
// the engine's line after it; any other refusal is the engine's own text.
QString TextoDeLaBase(const ErrorBase& error);

// The connection's first refusal as TextoDeLaBase tells it; `siNoHay` when the list is empty.
QString PrimerTextoDeLaBase(const ClsAccesoDatos& datos, const QString& siNoHay = {});

// The error a routine raises for a refusal: a failure of the whole database is errores::kFallaBase
// with TextoDeLaBase; any other keeps the server's number (errores::kConsulta when it gave none).
// The refusal itself stays in the error's `motor`.
ErrorInfo ErrorDeLaBase(const ErrorBase& error, const QString& origen);

// The connection's first refusal as ErrorDeLaBase raises it ("Error desconocido" when the list is
// empty).
ErrorInfo PrimerErrorDeLaBase(const ClsAccesoDatos& datos, const QString& origen);

// An error on its way to a person: one whose text shows a failure of the whole database (raised by
// a layer that did not tell it apart) becomes ErrorDeLaBase's; any other stays as it is.
ErrorInfo ComoErrorParaMostrar(const ErrorInfo& error);

// The refusal behind an error, as the engine gave it: for an error of ErrorDeLaBase its `motor`, for
// any other its own number and text.
ErrorBase ErrorDelMotor(const ErrorInfo& error);

}  // namespace trelvada
