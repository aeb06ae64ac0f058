#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace trelvada::importacion {

// Whether an Excel 97-2003 workbook (a compound document holding the BIFF stream "Workbook" or
// "Book") holds all that its structure declares: every substream (the workbook globals, each
// sheet) ends with its EOF record, every sheet the globals list starts where they say, and the
// stream's sectors lie within the file. Returns what is missing ("falta el final de la hoja
// Hoja1"); nothing when the workbook is whole or when the bytes are not a compound document this
// check can follow (the spreadsheet reader then judges them itself).
std::optional<QString> FaltanteDeLibro(QByteArrayView bytes);

}  // namespace trelvada::importacion
