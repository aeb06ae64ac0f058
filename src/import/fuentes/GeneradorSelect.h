#pragma once

#include <QString>
#include <array>

namespace trelvada::importacion {

// The eight statement fields an outside source can feed, in the order of the assignment boxes.
inline constexpr int kCamposOrigen = 8;

// The SELECT proposed from the field assignment: each assigned box's text, bracketed, under the
// alias the import reads it by; boxes holding blanks or "Seleccionar" are left out. A name that
// holds "]" goes between double quotes instead (nombreCitado). The brackets go away when the
// connection text names the Visual FoxPro provider, which also takes '+ " " +' for the Jet join
// " & ' ' & ". Columns are separated by "," and a carriage return.
QString GenerarSentencia(const std::array<QString, kCamposOrigen>& campos, const QString& tabla,
                         const QString& conexion);

// True when a box's text assigns its field.
bool campoAsignado(const QString& texto);

}  // namespace trelvada::importacion
