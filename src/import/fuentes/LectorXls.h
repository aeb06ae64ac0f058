#pragma once

#include <QString>

namespace trelvada::importacion {

class OutsideSource;

// Excel 97-2003 workbooks (.xls) through freexl: one table per sheet, named after the sheet with
// a closing "$" ("Hoja1$"); the sheet's first row names the columns. A workbook cut short (a
// sheet without its end, a sheet the workbook lists but does not hold) is refused whole.
class LectorXls {
  public:
    // Throws ErrorTrelvada when the workbook cannot be read.
    static void cargarArchivo(const QString& ruta, OutsideSource& destino);
};

}  // namespace trelvada::importacion
