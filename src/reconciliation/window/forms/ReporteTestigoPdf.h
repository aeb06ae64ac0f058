#pragma once

#include <QString>

#include "core/Sesion.h"
#include "reconciliation/window/ReporteTestigo.h"

namespace trelvada::conciliacion {

// The witness report as an HTML page (every text escaped).
QString HtmlTestigo(const DatosTestigo& datos);
// Writes the report to a PDF file; false when the file could not be written.
bool EscribirTestigoPdf(const DatosTestigo& datos, const QString& ruta);
// The report component of the window: writes the PDF into the temporary folder and opens it with
// the desktop's viewer. A file that cannot be written raises ErrorTrelvada for the caller's trap.
ImpresoraTestigo ImpresoraPdf(core::Sesion& sesion);

}  // namespace trelvada::conciliacion
