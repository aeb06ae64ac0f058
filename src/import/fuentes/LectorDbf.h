#pragma once

#include <QByteArray>
#include <QString>

namespace trelvada::importacion {

class OutsideSource;

// dBase III/IV and FoxPro tables (.dbf): fields C, N, F, D, L, I, Y, B, T, read from the header's
// field list; memo fields (M, G, P, W) are Null because their .dbt/.fpt file is not read; deleted
// records are left out. Text is Windows-1252. A number with more than 15 digits, which a double
// cannot hold exactly, is loaded as its text; so is a damaged number or date (letters, "nan",
// NULs), for the import to refuse its record by name, and every value of a number field some of
// whose values carry "," or several "." ("1,500"), for the import to read the field's notation from
// all of them. A table whose header declares more records than the file holds was cut short and is
// refused whole.
class LectorDbf {
  public:
    // Throws ErrorTrelvada, naming `archivo`, when the bytes are not a whole dBase table.
    static void cargar(const unsigned char* datos, qsizetype largo, OutsideSource& destino,
                       const QString& tabla, const QString& archivo);
    static void cargar(const QByteArray& bytes, OutsideSource& destino, const QString& tabla);
    static void cargarArchivo(const QString& ruta, OutsideSource& destino);
    // The table for a file: its name without the extension.
    static QString nombreTabla(const QString& ruta);
};

}  // namespace trelvada::importacion
