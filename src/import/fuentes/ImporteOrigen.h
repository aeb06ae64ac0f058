#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "platform/Moneda.h"

namespace trelvada::importacion {

// A number of an outside source (a spreadsheet or dBase cell, a SQLite REAL or INTEGER) as an
// amount, taken from its value and never through a locale text: an integer exactly, a double from
// its shortest exact decimal form rounded to four decimals (half away from zero). Nothing when the
// value lies outside the money range or is not finite; `problema` then names the value.
std::optional<Moneda> ImporteDeNumero(const QVariant& valor, QString* problema = nullptr);

// An amount text of an outside file read by its own marks, alike on every workstation (see
// NotacionImporte.h): "1.234,56", "1,234.56" and "1234.56" are the same amount, "12,5" is 12.5, and
// a lone mark followed by three digits groups thousands ("12.500" is 12500), as it does in a column
// whose values show no decimal mark. At most four decimals count: a further digit other than zero
// would be lost, so such a text is refused. Nothing for an empty text, a text that is not a number
// (marks out of place included: "1.23,45"), or one past the money range; `problema` then names the
// text and why.
std::optional<Moneda> ImporteDeTexto(QStringView texto, QString* problema = nullptr);

// True for the variant types a source delivers numbers in.
bool EsNumero(const QVariant& valor);

// The shortest decimal text that reads back as `v` ("0.1", "1e+20"), as messages name a value.
QString TextoDeDouble(double v);

}  // namespace trelvada::importacion
