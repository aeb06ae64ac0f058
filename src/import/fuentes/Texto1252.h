#pragma once

#include <QByteArray>
#include <QString>

namespace trelvada::importacion {

// Outside files come from Windows programs: text files are UTF-8 when their bytes are valid
// UTF-8, Windows-1252 otherwise (LectorCsv); dBase fields are Windows-1252.
QString desde1252(const char* datos, qsizetype largo);

}  // namespace trelvada::importacion
