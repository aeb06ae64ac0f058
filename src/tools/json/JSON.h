#pragma once

#include <QString>

#include "tools/json/ValorJson.h"

namespace trelvada::herramientas::json {

// Reads a text in a relaxed JSON notation: strings in single or double quotes, unquoted keys,
// optional commas, line and block comments, and parentheses skipped like blanks. It does not stop
// at the first fault: every fault adds a line to the error text (JsonErrorText), which the caller
// takes as the verdict on the whole text. The result is a dictionary or a list, or empty when the
// text starts with neither "{" nor "[" or its reading had to stop.
Valor ReadJson(const QString& texto);

// The error text of this thread's last ReadJson; empty when that text was read without a fault.
QString JsonErrorText();

// Objects and lists nested deeper than this stop the reading with error 28.
inline constexpr int kProfundidadMaxima = 512;

}  // namespace trelvada::herramientas::json
