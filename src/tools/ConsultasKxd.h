#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace trelvada::herramientas {

// The query-definition file "consultas.kxd": fixed records of 1202 bytes in the Windows-1252 code
// page, no header: title (100), table (100), field list (500, names between "|"), extra condition
// (500), CR LF. Records are only ever appended; the first record of a table counts.
struct RegistroConsulta {
    QString titulo;
    QString tabla;
    QString campos;
    QString extra;
};

inline constexpr qint64 kLargoRegistro = 1202;

// The column-width file "CONSULTASLEN.KXD": lines "key","widths" ended by CR LF.
QString ArchivoAnchosConsulta();

// The file in the program's folder.
QString ArchivoConsultas();

// One record as stored: every field padded with blanks to its width (a longer value is cut).
QByteArray CodificarRegistro(const RegistroConsulta& registro);
// The whole records of a file's bytes, fields as stored (blank-padded); a partial last record is
// ignored.
std::vector<RegistroConsulta> LeerRegistros(const QByteArray& contenido);

// Appends one record after the last whole record of the file (overwriting a partial one), with
// title and field list trimmed and the extra part blank. Raises ErrorTrelvada when the file cannot
// be written.
void AgregarRegistroConsulta(const QString& archivo, const RegistroConsulta& registro);

// Writes the eleven default definitions into `archivo` (start-up calls it when the file is missing).
void CrearDefinicionesConsulta(const QString& archivo);

// The select list of a table's definition for the generic search ("*" when the file, the record or
// its field list is missing) and its first column ("" when no record was found). STK_MA_ARTICULOS
// is served by the V_MA_ARTICULOS record, with the stock columns when `mostrarStock`. Raises
// ErrorTrelvada when the file exists but cannot be read.
void CamposConsulta(const QString& tabla, QString& campos, QString& primerCampo, bool mostrarStock,
                    const QString& archivo = ArchivoConsultas());

// For the two cattle tables, appends their built-in record and stores their column widths;
// any other name does nothing. A record that cannot be appended ends it silently (nothing is
// stored then); widths that could not be stored give the notice of GrabarAnchosConsulta.
std::optional<QString> DefinicionesTropa(const QString& tabla, const QString& archivo = ArchivoConsultas(),
                                         const QString& archivoAnchos = ArchivoAnchosConsulta());

// Replaces the key's line (keys compared without regard to case) by a new last line. The file is
// replaced whole and atomically. An existing file that cannot be read whole is not touched (a copy
// without its lines would replace it); then, and when the new file cannot be written, the old one
// stays as it was and the notice for the person says why (this routine shows nothing itself).
std::optional<QString> GrabarAnchosConsulta(const QString& tabla, const QString& anchos,
                                            const QString& archivo = ArchivoAnchosConsulta());

}  // namespace trelvada::herramientas
