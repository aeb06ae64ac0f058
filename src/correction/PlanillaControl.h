#pragma once

#include <QByteArray>
#include <QString>

#include "core/Sesion.h"
#include "correction/GrillaAsientos.h"

namespace trelvada::correccion {

inline const QString kTituloPlanilla = QStringLiteral("Planilla Control de Comprobantes");

// The control sheet of the grid as HTML text: a heading row (yellow) and one row per grid row,
// from the cell texts. Database texts are escaped; the key column "CLAVE" is never written.
QString TextoPlanilla(const GrillaAsientos& grilla, const QString& carpetaPrograma, const QString& titulo);

// The text in the Windows-1252 code page ("?" for a character it lacks).
QByteArray Codificar1252(const QString& texto);

// GeneraHTML: writes the sheet into `ruta` (created or overwritten); `titulo` becomes the sheet's
// heading. Errors go to the error dialog "GeneraHTML": 4 repeats, any other answer leaves. Returns
// whether the whole sheet was written.
bool GeneraHTML(core::Sesion& sesion, const GrillaAsientos& grilla, const QString& ruta, QString& titulo);

// "REPORTE": the sheet "pcc2.xls" in the program folder, opened with the desktop's program; a
// message names the file's full path (other programs of the suite read it there).
void ReportePlanilla(core::Sesion& sesion, const GrillaAsientos& grilla);

}  // namespace trelvada::correccion
