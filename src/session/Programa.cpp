/*
 * Gives the executable's base name, taken from the application's path unless a non-empty name has
 * been pinned; pinning an empty text brings the path back.
 */
#include "session/Programa.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace trelvada::sesion {

namespace {
QString& fijado() {
    static QString s;
    return s;
}
}  // namespace

QString NombreEjecutable() {
    if (!fijado().isEmpty()) return fijado();
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void fijarNombreEjecutable(const QString& nombre) {
    fijado() = nombre;
}

}  // namespace trelvada::sesion
