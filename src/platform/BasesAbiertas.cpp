/*
 * Keeps a table, shared by all threads, of the database file each owner has open, and tells in
 * BaseDe whether a path is one of those files or a companion of one. Files are matched by device
 * and inode, so a link is recognised too.
 */
#include "platform/BasesAbiertas.h"

#include <sys/stat.h>

#include <QFile>
#include <QHash>
#include <QMutex>

namespace trelvada::BasesAbiertas {

namespace {

QMutex candado;

QHash<const void*, QString>& abiertas() {
    static QHash<const void*, QString> h;
    return h;
}

struct Identidad {
    dev_t dispositivo = 0;
    ino_t nodo = 0;
};

std::optional<Identidad> identidad(const QString& ruta) {
    struct stat st {};
    if (ruta.isEmpty() || ::stat(QFile::encodeName(ruta).constData(), &st) != 0) return std::nullopt;
    return Identidad{st.st_dev, st.st_ino};
}

}  // namespace

void Registrar(const void* dueno, const QString& archivo) {
    const QMutexLocker l(&candado);
    if (archivo.isEmpty())
        abiertas().remove(dueno);
    else
        abiertas().insert(dueno, archivo);
}

void Quitar(const void* dueno) {
    const QMutexLocker l(&candado);
    abiertas().remove(dueno);
}

std::optional<QString> BaseDe(const QString& ruta) {
    const auto buscada = identidad(ruta);
    if (!buscada) return std::nullopt;
    QList<QString> archivos;
    {
        const QMutexLocker l(&candado);
        // Copied under the lock, so that slow stat calls below do not hold up a connection opening
        // or closing.
        archivos = abiertas().values();
    }
    for (const QString& base : archivos)
        for (const char* sufijo : {"", "-wal", "-shm", "-journal"}) {
            // A companion that does not exist gives nothing and is passed over.
            const auto i = identidad(base + QLatin1String(sufijo));
            if (i && i->dispositivo == buscada->dispositivo && i->nodo == buscada->nodo) return base;
        }
    return std::nullopt;
}

}  // namespace trelvada::BasesAbiertas
