#pragma once

#include <QString>

#include "core/Sesion.h"
#include "reconciliation/window/ReporteTestigo.h"

namespace trelvada::conciliacion {

// The witness report as an HTML page (every text escaped).
QString HtmlTestigo(const DatosTestigo& datos);
// Writes the report to a PDF file; false when the file could not be written.
bool EscribirTestigoPdf(const DatosTestigo& datos, const QString& ruta);
// The report component of the window: writes the PDF under a new name in the user's data folder
// and opens it with the desktop's viewer; when the desktop cannot open it, a message names the file.
// A file that cannot be written raises ErrorTrelvada for the caller's trap. Returns the file.
QString ImprimirTestigoPdf(core::Sesion& sesion, const DatosTestigo& datos);

}  // namespace trelvada::conciliacion
