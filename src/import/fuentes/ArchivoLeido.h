#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTemporaryFile;

#include "import/fuentes/LimitesImportacion.h"
#include "platform/Entorno.h"

namespace trelvada::importacion {

// What tells that a file changed: its size, its modification time, its status-change time (a
// rewrite that gives the file its old modification time back, as `cp -p`, `rsync -t` or `touch -r`
// do, still moves it), and which file the path names. A SQLite database in WAL mode keeps what is
// written to it in its log beside it ("<file>-wal") until a checkpoint: the log's size and
// modification time count too. An empty log tells nothing (a reader that opens the database may
// create one), so it counts as none.
struct HuellaArchivo {
    qint64 tamano = 0;
    qint64 modificado = 0;  // nanoseconds since the epoch
    qint64 cambiado = 0;    // status change, nanoseconds since the epoch
    quint64 dispositivo = 0;
    quint64 nodo = 0;
    qint64 tamanoDiario = 0;      // the -wal log; 0 when it is missing or empty
    qint64 modificadoDiario = 0;  // its modification time; 0 when it counts as none
    bool operator==(const HuellaArchivo&) const = default;
    // The last write to the file or to its log.
    qint64 ultimaEscritura() const { return std::max(modificado, modificadoDiario); }
};
// Nothing when the path names no regular file.
std::optional<HuellaArchivo> HuellaDe(const QString& ruta);

// A statement file may not be the program's own open database or one of its companion files:
// opening it would drop the database's locks (BasesAbiertas). Throws ErrorTrelvada naming both
// files; opens nothing.
void RechazarBaseAbierta(const QString& ruta);

// A statement file is taken only when it is the file the person looked at and it has stopped
// changing. The footprint it has now, once: when `vista` is given (the footprint the source window
// previewed) the file must still have it; a file modified less than `limites.reposo` ago by
// RelojArchivos is waited for (EsperarArchivoCon) until it has stood still that long on that clock,
// and must not move meanwhile. A wait of 0 takes the file however fresh. Throws
// ErrorTrelvada naming the file when it is missing, changed since it was looked at, or still moving.
// A read that starts after this and ends with the same footprint read a file that did not move:
// any write during it would give it a later modification time.
HuellaArchivo TomarArchivo(const QString& ruta, const LimitesImportacion& limites,
                           const std::optional<HuellaArchivo>& vista = std::nullopt);

// A statement file read whole into memory, once, after TomarArchivo. Throws ErrorTrelvada, naming
// the file, when it is the open database (RechazarBaseAbierta), is missing or cannot be opened, is
// larger than the size limit, is not the file previewed, is still moving, or changed (size,
// modification time or the file itself) between the start and the end of the read: a file another
// program is still writing or rewrites in place is refused, never taken in part. `leida` receives
// the footprint of the bytes read.
QByteArray LeerArchivoEntero(const QString& ruta, const LimitesImportacion& limites,
                             const std::optional<HuellaArchivo>& vista = std::nullopt,
                             HuellaArchivo* leida = nullptr);

// Bytes read once (LeerArchivoEntero) written to a private temporary file, for the libraries that
// read a file by its path: they read the bytes that were read, whatever happens to the original
// meanwhile. Removed with the object.
class CopiaPrivada {
  public:
    // `ruta` names the original in the messages.
    CopiaPrivada(QByteArray bytes, const QString& ruta);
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

// The clock a statement file's age is told by: the system's, which stamps the files (not the
// session's, which tests and benchmarks fix at a date). A test sets its own and moves it, so that
// how fresh a file is and when its wait ends are its own events; nullptr gives the system's back.
void FijarRelojArchivos(const Reloj* reloj);
const Reloj& RelojArchivos();

// Lets `espera` pass on RelojArchivos: runs `paso` at once and again at least every `intervalo`
// until that clock has moved `espera` forward. A clock set back does not stretch the wait: only
// its forward steps count.
void DejarPasar(std::chrono::milliseconds espera, std::chrono::milliseconds intervalo,
                const std::function<void()>& paso);

// How a read waits for a fresh file: `espera` on RelojArchivos (DejarPasar), keeping the window
// alive. The import shows its progress notice; by default the thread sleeps.
using EsperaArchivo = std::function<void(const QString& ruta, std::chrono::milliseconds espera)>;
// Sets the wait of every read while the object lives; the one before comes back after it.
class EsperarArchivoCon {
  public:
    explicit EsperarArchivoCon(EsperaArchivo espera);
    ~EsperarArchivoCon();
    EsperarArchivoCon(const EsperarArchivoCon&) = delete;
    EsperarArchivoCon& operator=(const EsperarArchivoCon&) = delete;

  private:
    EsperaArchivo anterior_;
};

// Runs after the first piece of every whole read, and once a file read in place is open, with the
// file's path (tests: the moment a writer changes the file under the read). Empty by default.
void FijarAlLeerArchivo(std::function<void(const QString&)> alLeer);
// Runs what FijarAlLeerArchivo set, if anything.
void AlLeerArchivo(const QString& ruta);

}  // namespace trelvada::importacion
