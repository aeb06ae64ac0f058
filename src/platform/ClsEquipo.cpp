/*
 * Describes the workstation from what Qt reports, falling back from machine id to host name to a
 * fixed word when the system gives nothing.
 */
#include "platform/ClsEquipo.h"

#include <QDir>
#include <QSysInfo>

namespace trelvada {

QString ClsEquipo::NombreEquipo() {
    const QString n = QSysInfo::machineHostName();
    return n.isEmpty() ? QStringLiteral("EQUIPO") : n.toUpper();
}

QString ClsEquipo::IdentidadEquipo() {
    const QByteArray id = QSysInfo::machineUniqueId();
    return id.isEmpty() ? NombreEquipo() : QString::fromLatin1(id);
}

QString ClsEquipo::CarpetaAlternativa() {
    return QDir::tempPath();
}

}  // namespace trelvada
