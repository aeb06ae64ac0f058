#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class QTemporaryFile;

#include "import/fuentes/LimitesImportacion.h"

namespace trelvada::importacion {

// What tells that a file changed: its size and modification time, and which file the path names.
struct HuellaArchivo {
    qint64 tamano = 0;
    qint64 modificado = 0;  // nanoseconds since the epoch
    quint64 dispositivo = 0;
    quint64 nodo = 0;
    bool operator==(const HuellaArchivo&) const = default;
};
// Nothing when the path names no regular file.
std::optional<HuellaArchivo> HuellaDe(const QString& ruta);

// A statement file may not be the program's own open database or one of its companion files:
// opening it would drop the database's locks (BasesAbiertas). Throws ErrorTrelvada naming both
// files; opens nothing.
void RechazarBaseAbierta(const QString& ruta);

// A statement file read whole into memory, once. Throws ErrorTrelvada, naming the file, when it is
// the open database (RechazarBaseAbierta), is missing or cannot be opened, is larger than the size
// limit, or changed (size, modification time or the file itself) between the start and the end of
// the read: a file another program is still writing or rewrites in place is refused, never taken
// in part.
QByteArray LeerArchivoEntero(const QString& ruta, const LimitesImportacion& limites);

// A statement file read once (LeerArchivoEntero) and written to a private temporary file, for the
// libraries that read a file by its path: they read the bytes that were read, whatever happens to
// the original meanwhile. Removed with the object.
class CopiaPrivada {
  public:
    CopiaPrivada(const QString& ruta, const LimitesImportacion& limites);
    ~CopiaPrivada();
    CopiaPrivada(const CopiaPrivada&) = delete;
    CopiaPrivada& operator=(const CopiaPrivada&) = delete;

    const QByteArray& bytes() const { return bytes_; }
    // The copy's path.
    QString ruta() const;

  private:
    QByteArray bytes_;
    std::unique_ptr<QTemporaryFile> copia_;
};

// The end of a read done in place (a SQLite source): throws as above when the file no longer has
// the footprint `inicio` it had when the read began.
void ExigirSinCambios(const QString& ruta, const HuellaArchivo& inicio);

// Runs after the first piece of every whole read, and once a file read in place is open, with the
// file's path (tests: the moment a writer changes the file under the read). Empty by default.
void FijarAlLeerArchivo(std::function<void(const QString&)> alLeer);
// Runs what FijarAlLeerArchivo set, if anything.
void AlLeerArchivo(const QString& ruta);

}  // namespace trelvada::importacion
