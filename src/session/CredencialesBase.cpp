#include "session/CredencialesBase.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QUrl>

#include "platform/Carpetas.h"

namespace trelvada::sesion {

namespace {

// A database name as a settings key: case folded, and percent-encoded so that a path of the
// embedded engine (with "/" and "\") stays one key.
QString claveDeBase(const QString& nombreBase) {
    return QString::fromLatin1(QUrl::toPercentEncoding(nombreBase.trimmed().toLower()));
}

void protegerArchivo(const QString& ruta) {
    if (!QFile::exists(ruta)) {
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly)) f.close();
    }
    QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

QString CredencialesBase::archivo() {
    return QDir(Carpetas::configuracion()).filePath(QStringLiteral("conexiones.ini"));
}

InicioSesionBase CredencialesBase::Leer(const QString& nombreBase) {
    const QString ruta = archivo();
    if (!QFile::exists(ruta)) return {};
    QSettings s(ruta, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Bases"));
    s.beginGroup(claveDeBase(nombreBase));
    return {s.value(QStringLiteral("usuario")).toString(), s.value(QStringLiteral("clave")).toString()};
}

void CredencialesBase::Grabar(const QString& nombreBase, const InicioSesionBase& inicio) {
    const QString ruta = archivo();
    protegerArchivo(ruta);
    {
        QSettings s(ruta, QSettings::IniFormat);
        s.beginGroup(QStringLiteral("Bases"));
        s.beginGroup(claveDeBase(nombreBase));
        s.setValue(QStringLiteral("usuario"), inicio.usuario);
        s.setValue(QStringLiteral("clave"), inicio.clave);
        s.endGroup();
        s.endGroup();
        s.sync();
    }
    // QSettings may replace the file on sync; keep it private.
    protegerArchivo(ruta);
}

InicioSesionBase CredencialesBase::UsuarioIniPorDefecto() {
    const QString ruta = archivo();
    if (!QFile::exists(ruta)) return {};
    QSettings s(ruta, QSettings::IniFormat);
    return {s.value(QStringLiteral("IniPorDefecto/usuario")).toString(),
            s.value(QStringLiteral("IniPorDefecto/clave")).toString()};
}

QString CredencialesBase::ControladorOdbc() {
    const QString ruta = archivo();
    if (!QFile::exists(ruta)) return QStringLiteral("FreeTDS");
    QSettings s(ruta, QSettings::IniFormat);
    const QString c = s.value(QStringLiteral("General/ControladorOdbc")).toString().trimmed();
    return c.isEmpty() ? QStringLiteral("FreeTDS") : c;
}

}  // namespace trelvada::sesion
