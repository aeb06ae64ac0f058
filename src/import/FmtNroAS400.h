#pragma once

#include <QString>
#include <QStringView>

namespace trelvada::importacion {

// Turns an implied-decimal amount of a bank file into a number text: the first `enteros`
// characters are the whole part and the next `decimales` the fraction. The leading number of the
// result is read as the suite's Val does (blanks, tabs and line feeds ignored anywhere, one
// leading sign, reading stops at the first character that cannot continue the number, nothing
// readable is 0) and written back with a leading blank when not negative, "-" otherwise, "." as
// decimal mark, no trailing zeros and no zero before the mark (" .5", "-12345.67", " 100").
// The digits are carried as text, so amounts of any length stay exact.
QString FormatoNroAS400(QStringView texto, int enteros, int decimales);

}  // namespace trelvada::importacion
