#pragma once

#include <QDate>
#include <QStringView>
#include <optional>

namespace trelvada::importacion {

// A date as statement sources write it, read without the general parsers: "d/m/yyyy" and "d/m/yy"
// (day and month of one or two digits; a two-digit year 00-29 is this century, 30-99 the last)
// and ISO "yyyy-mm-dd", each with an optional time (" H:mm" or " H:mm:ss"; ISO also with "T" and a
// fraction of a second), blanks around ignored. The time is checked and dropped.
struct LecturaFecha {
    bool reconocida = false;     // the text has one of these forms
    std::optional<QDate> fecha;  // nothing when the form is right but the date or time is not
};
LecturaFecha LeerFechaOrigen(QStringView texto);

}  // namespace trelvada::importacion
