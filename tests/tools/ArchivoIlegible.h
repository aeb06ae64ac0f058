#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstring>

namespace trelvada::herramientas {

// Puts at `ruta` a file the program sees but cannot read, whoever runs the test (permissions do
// not stop the superuser): a local socket, which no open for reading takes, while a rename can
// still replace it. False when it could not be made.
inline bool archivoIlegible(const QString& ruta) {
    const QByteArray camino = QFile::encodeName(ruta);
    sockaddr_un direccion{};
    if (camino.size() >= static_cast<qsizetype>(sizeof(direccion.sun_path))) return false;
    direccion.sun_family = AF_UNIX;
    std::memcpy(direccion.sun_path, camino.constData(), static_cast<size_t>(camino.size()));
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (s < 0) return false;
    const bool hecho = ::bind(s, reinterpret_cast<const sockaddr*>(&direccion), sizeof(direccion)) == 0;
    ::close(s);
    return hecho;
}

}  // namespace trelvada::herramientas
