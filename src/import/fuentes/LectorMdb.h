#pragma once

#include <QString>

namespace trelvada::importacion {

class OutsideSource;

// Access databases (.mdb) through mdbtools, read-only: every user table (the "MSys" system tables
// stay out); binary and OLE columns are Null.
class LectorMdb {
  public:
    // Throws ErrorTrelvada when the file cannot be read.
    static void cargarArchivo(const QString& ruta, OutsideSource& destino);
};

}  // namespace trelvada::importacion
