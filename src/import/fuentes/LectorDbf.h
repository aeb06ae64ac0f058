#pragma once

#include <QByteArray>
#include <QString>

namespace trelvada::importacion {

class OutsideSource;

// dBase III/IV and FoxPro tables (.dbf): fields C, N, F, D, L, I, Y, B, T, read from the header's
// field list; memo fields (M, G, P, W) are Null because their .dbt/.fpt file is not read; deleted
// records are left out. Text is Windows-1252. A number field is read by the decimals its header
// declares (a last mark followed by at most that many digits is the decimal mark, any other
// groups thousands); a field read with thousands marks gets a note on the source. A number with
// more than 15 digits, which a double cannot hold exactly, is loaded as its plain text; one with a
// digit other than zero past the fourth decimal, as the file writes it (the import refuses it by
// name, as it refuses such a text). A value that contradicts its header, or is no number or no
// yyyyMMdd date at all ("1.2.300", "12.5" in N(10,0), "nan", "01032024", any date of a field not
// eight wide), is loaded as its bytes, for the import to name its record and leave it out. A table
// whose header declares more records than the file holds was cut short and is refused whole.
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
