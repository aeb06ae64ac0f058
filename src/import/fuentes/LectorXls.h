#pragma once

#include <QString>

namespace trelvada::importacion {

class OutsideSource;

// Excel 97-2003 workbooks (.xls) through freexl: one table per sheet, named after the sheet with
// a closing "$" ("Hoja1$"); the sheet's first row names the columns.
class LectorXls {
  public:
    // Throws ErrorTrelvada when the workbook cannot be read.
    static void cargarArchivo(const QString& ruta, OutsideSource& destino);
};

}  // namespace trelvada::importacion
