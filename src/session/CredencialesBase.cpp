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

std::optional<QString> CredencialesBase::Ajuste(const QString& seccion, const QString& clave) {
    const QString ruta = archivo();
    if (!QFile::exists(ruta)) return std::nullopt;
    QSettings s(ruta, QSettings::IniFormat);
    // QSettings reads a hand-written [General] as keys without a group and writes its own General
    // group as [%General]: both are the section "General".
    const QString buscada = seccion + QLatin1Char('/') + clave;
    for (const QString& k : s.allKeys()) {
        const QString completa = k.contains(QLatin1Char('/')) ? k : QStringLiteral("General/") + k;
        if (completa.compare(buscada, Qt::CaseInsensitive) != 0) continue;
        // An unquoted value with commas comes back as a list: the setting is the whole text.
        const QVariant v = s.value(k);
        return v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(',')) : v.toString();
    }
    return std::nullopt;
}

InicioSesionBase CredencialesBase::Leer(const QString& nombreBase) {
    const QString base = claveDeBase(nombreBase) + QLatin1Char('/');
    const auto seccion = QStringLiteral("Bases");
    return {Ajuste(seccion, base + QStringLiteral("usuario")).value_or(QString()),
            Ajuste(seccion, base + QStringLiteral("clave")).value_or(QString())};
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
    const auto seccion = QStringLiteral("IniPorDefecto");
    return {Ajuste(seccion, QStringLiteral("usuario")).value_or(QString()),
            Ajuste(seccion, QStringLiteral("clave")).value_or(QString())};
}

QString CredencialesBase::ControladorOdbc() {
    const QString c =
        Ajuste(QStringLiteral("General"), QStringLiteral("ControladorOdbc")).value_or(QString());
    return c.trimmed().isEmpty() ? QStringLiteral("FreeTDS") : c.trimmed();
}

}  // namespace trelvada::sesion
