/*
 * Works out the program's folders anew on each call. A folder fixed through a fijar method wins;
 * without one the data and settings folders take the platform's standard location, or one under
 * the home folder when there is none. Nothing is cached, so a fixed folder takes effect at the
 * next call, and fixing an empty one brings the usual choice back.
 */
#include "platform/Carpetas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace trelvada {

namespace {
QString& datosFijados() {
    static QString s;
    return s;
}
QString& programaFijado() {
    static QString s;
    return s;
}
QString& configuracionFijada() {
    static QString s;
    return s;
}

// The result of mkpath is not looked at: the path comes back either way.
QString asegurar(const QString& carpeta) {
    QDir().mkpath(carpeta);
    return carpeta;
}
}  // namespace

QString Carpetas::datos() {
    if (!datosFijados().isEmpty()) return asegurar(datosFijados());
    QString c = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (c.isEmpty()) c = QDir::home().filePath(QStringLiteral(".trelvada"));
    return asegurar(c);
}

QString Carpetas::delPrograma() {
    if (!programaFijado().isEmpty()) return asegurar(programaFijado());
    const QString programa = QCoreApplication::applicationDirPath();
    if (!programa.isEmpty() && QFileInfo(programa).isWritable()) return programa;
    return datos();
}

QString Carpetas::archivoDelPrograma(const QString& nombre) {
    return QDir(delPrograma()).filePath(nombre);
}

QString Carpetas::informes() {
    return asegurar(QDir(datos()).filePath(QStringLiteral("testigos")));
}

QString Carpetas::configuracion() {
    QString c = configuracionFijada();
    if (c.isEmpty()) {
        c = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        if (c.isEmpty()) c = QDir::home().filePath(QStringLiteral(".config/trelvada"));
    }
    asegurar(c);
    // Set on each call, so a folder that already existed with wider permissions is narrowed too.
    QFile::setPermissions(c, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return c;
}

void Carpetas::fijarDatos(const QString& carpeta) {
    datosFijados() = carpeta;
}
void Carpetas::fijarDelPrograma(const QString& carpeta) {
    programaFijado() = carpeta;
}
void Carpetas::fijarConfiguracion(const QString& carpeta) {
    configuracionFijada() = carpeta;
}

}  // namespace trelvada
