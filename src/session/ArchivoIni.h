#pragma once

#include <QString>

namespace trelvada::sesion {

// The suite's INI file "kt512rz.ini", in the program's folder.
QString ArchivoIniSuite();

// One value of an INI file (`seccion` and `clave` as written in the file, compared as the suite's
// writer stores them); `porDefecto` when the file, the section or the key is missing.
QString LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                const QString& porDefecto);

}  // namespace trelvada::sesion
