#pragma once

#include <QByteArray>
#include <QString>

namespace trelvada::importacion {

// Outside files come from Windows programs: UTF-8 when the bytes are valid UTF-8 (a leading BOM
// is dropped), Windows-1252 otherwise.
QString decodificarTexto(const QByteArray& bytes);
// Windows-1252 alone (dBase fields).
QString desde1252(const char* datos, qsizetype largo);

}  // namespace trelvada::importacion
