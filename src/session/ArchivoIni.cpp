#include "session/ArchivoIni.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

#include "platform/Carpetas.h"

namespace trelvada::sesion {

QString ArchivoIniSuite() {
    return Carpetas::archivoDelPrograma(QStringLiteral("kt512rz.ini"));
}

QString LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                const QString& porDefecto) {
    if (!QFile::exists(archivo)) return porDefecto;
    QSettings ini(archivo, QSettings::IniFormat);
    ini.beginGroup(seccion);
    if (!ini.contains(clave)) return porDefecto;
    const QVariant v = ini.value(clave);
    // QSettings reads "a,b" as a list; the suite's reader keeps the whole text.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

}  // namespace trelvada::sesion
