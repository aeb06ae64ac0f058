#pragma once

#include <QByteArray>
#include <QString>

#include "core/Sesion.h"
#include "correction/GrillaAsientos.h"

namespace trelvada::correccion {

inline const QString kTituloPlanilla = QStringLiteral("Planilla Control de Comprobantes");

// The control sheet of the grid as HTML text declaring its character set (Windows-1252): a heading
// row (yellow) and one row per grid row, from the cell texts. Database texts are escaped; the key
// column "CLAVE" is never written. `fondo`: the background picture's path, none when empty.
QString TextoPlanilla(const GrillaAsientos& grilla, const QString& fondo, const QString& titulo);

// The background picture "stone.jpg" of the program folder, when it is there; else empty.
QString FondoPlanilla();

// The text in the Windows-1252 code page ("?" for a character it lacks).
QByteArray Codificar1252(const QString& texto);

// GeneraHTML: writes the sheet into `ruta` (created or overwritten); `titulo` becomes the sheet's
// heading. Errors go to the error dialog "GeneraHTML": 4 repeats, any other answer leaves. Returns
// whether the whole sheet was written.
bool GeneraHTML(core::Sesion& sesion, const GrillaAsientos& grilla, const QString& ruta, QString& titulo);

// Where "REPORTE" writes the sheet: "pcc2.xls" beside the witness reports (Carpetas::informes).
QString RutaPlanilla();

// "REPORTE": the sheet written where RutaPlanilla says, opened with the desktop's program; a message
// names the file's full path.
void ReportePlanilla(core::Sesion& sesion, const GrillaAsientos& grilla);

}  // namespace trelvada::correccion
