/*
 * Reads statement files whole and refuses those that move meanwhile, by comparing footprints taken
 * with stat before and after the read. LeerArchivoEntero turns away the open database, lets
 * TomarArchivo wait for a fresh file, reads it in pieces and checks the footprint again;
 * CopiaPrivada gives the bytes a path for readers that need one. The clock, the wait and the read
 * hook are process-wide and unsynchronised, so they should be replaced only while no other thread
 * reads.
 */
#include "import/fuentes/ArchivoLeido.h"

#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <thread>

#include "import/fuentes/Mensajes.h"
#include "platform/BasesAbiertas.h"
#include "platform/Error.h"

namespace trelvada::importacion {

namespace {

constexpr qint64 kTrozo = 1 << 20;

std::function<void(const QString&)>& alLeerArchivo() {
    static std::function<void(const QString&)> f;
    return f;
}

EsperaArchivo& esperaArchivo() {
    static EsperaArchivo f;
    return f;
}

const Reloj*& relojArchivos() {
    static const Reloj* r = nullptr;
    return r;
}

void esperar(const QString& ruta, std::chrono::milliseconds espera) {
    if (esperaArchivo())
        esperaArchivo()(ruta, espera);
    else
        DejarPasar(espera, espera, {});
}

[[noreturn]] void fallar(const QString& texto) {
    throw ErrorTrelvada(errores::kArchivo, texto, mensajes::kOrigenExterno);
}

[[noreturn]] void cambiado(const QString& ruta) {
    fallar(mensajes::archivoCambiadoAlLeerlo(ruta));
}

}  // namespace

std::optional<HuellaArchivo> HuellaDe(const QString& ruta) {
    // Nanoseconds, so that two writes within the same second still differ: 2 s and 5 ns give
    // 2,000,000,005.
    const auto nanos = [](const struct timespec& t) {
        return static_cast<qint64>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    // stat follows links, so the footprint is that of the file a link leads to. Folders, devices
    // and pipes give nothing.
    struct stat st {};
    if (ruta.isEmpty() || ::stat(QFile::encodeName(ruta).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    HuellaArchivo h;
    h.tamano = static_cast<qint64>(st.st_size);
    h.modificado = nanos(st.st_mtim);
    h.cambiado = nanos(st.st_ctim);
    h.dispositivo = static_cast<quint64>(st.st_dev);
    h.nodo = static_cast<quint64>(st.st_ino);
    // The log's status-change time is left out: opening the database to read it changes it. The
    // engine keeps the log beside the file a link leads to, not beside the link.
    const QString real = QFileInfo(ruta).canonicalFilePath();
    struct stat diario {};
    if (!real.isEmpty() &&
        ::stat(QFile::encodeName(real + QStringLiteral("-wal")).constData(), &diario) == 0 &&
        S_ISREG(diario.st_mode) && diario.st_size > 0) {
        h.tamanoDiario = static_cast<qint64>(diario.st_size);
        h.modificadoDiario = nanos(diario.st_mtim);
    }
    return h;
}

void RechazarBaseAbierta(const QString& ruta) {
    if (const auto base = BasesAbiertas::BaseDe(ruta)) fallar(mensajes::archivoDeLaBaseAbierta(ruta, *base));
}

HuellaArchivo TomarArchivo(const QString& ruta, const LimitesImportacion& limites,
                           const std::optional<HuellaArchivo>& vista) {
    const auto ahora = HuellaDe(ruta);
    if (!ahora) fallar(mensajes::noSeEncontroElArchivo(ruta));
    if (vista && *ahora != *vista) fallar(mensajes::archivoCambiadoDesdeLaVista(ruta));
    using namespace std::chrono;
    const auto reposo = duration_cast<nanoseconds>(limites.reposo);
    // The clock's milliseconds are brought to nanoseconds to match the footprint. With a rest of 2
    // s, a file last written 0.5 s ago has an age of 0.5 s and is waited for during the remaining
    // 1.5 s.
    const nanoseconds edad(RelojArchivos().ahora().toMSecsSinceEpoch() * 1'000'000 -
                           ahora->ultimaEscritura());
    if (reposo <= nanoseconds::zero() || edad >= reposo) return *ahora;
    // A fresh file: it is taken once it has stood still that long. One dated ahead of the clock
    // is watched for as long, no more.
    const nanoseconds falta = edad < nanoseconds::zero() ? reposo : reposo - edad;
    // Rounded up, since a wait cut to whole milliseconds could end just before the file has rested
    // long enough.
    esperar(ruta, ceil<milliseconds>(falta));
    // Compares optionals, so a file deleted during the wait is refused too.
    if (HuellaDe(ruta) != ahora) fallar(mensajes::archivoQueSigueCambiando(ruta));
    return *ahora;
}

QByteArray LeerArchivoEntero(const QString& ruta, const LimitesImportacion& limites,
                             const std::optional<HuellaArchivo>& vista, HuellaArchivo* leida) {
    // Must stay ahead of the open below, because opening the database file is itself what does the
    // harm.
    RechazarBaseAbierta(ruta);
    const HuellaArchivo inicio = TomarArchivo(ruta, limites, vista);
    // Checked after the wait, on the file as it settled, and before memory is reserved for its
    // content.
    if (const auto grande = ArchivoDemasiadoGrande(ruta, limites)) fallar(*grande);
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) fallar(mensajes::noSePudoAbrir(ruta));
    QByteArray bytes;
    bytes.reserve(inicio.tamano);
    for (bool primero = true;; primero = false) {
        const QByteArray trozo = f.read(kTrozo);
        // An empty piece means either the end of the file or a failed read; only the error state
        // tells them apart.
        if (trozo.isEmpty() && f.error() != QFileDevice::NoError) fallar(mensajes::noSePudoLeer(ruta));
        bytes += trozo;
        if (primero) AlLeerArchivo(ruta);
        // A file that grew past its size while read changed: no need to hold more of it.
        if (bytes.size() > inicio.tamano) cambiado(ruta);
        if (trozo.isEmpty()) break;
    }
    f.close();
    // Growth was caught in the loop, so this catches a file cut short: 10 bytes expected and 8
    // read is refused. A rewrite of the same length is left to the footprint check that follows.
    if (bytes.size() != inicio.tamano) cambiado(ruta);
    ExigirSinCambios(ruta, inicio);
    if (leida) *leida = inicio;
    return bytes;
}

CopiaPrivada::CopiaPrivada(QByteArray bytes, const QString& ruta)
    : bytes_(std::move(bytes)),
      copia_(std::make_unique<QTemporaryFile>(
          QDir(QDir::tempPath()).filePath(QStringLiteral("trelvada-XXXXXX")))) {
    // The flush matters because other libraries open the copy by its path and would miss bytes
    // still in this object's buffer.
    if (!copia_->open() || copia_->write(bytes_) != bytes_.size() || !copia_->flush())
        fallar(mensajes::conMotivo(mensajes::noSePudoLeer(ruta), copia_->errorString()));
}

CopiaPrivada::~CopiaPrivada() = default;

QString CopiaPrivada::ruta() const {
    return copia_->fileName();
}

void ExigirSinCambios(const QString& ruta, const HuellaArchivo& inicio) {
    if (HuellaDe(ruta) != inicio) cambiado(ruta);
}

void FijarRelojArchivos(const Reloj* reloj) {
    // Only the pointer is kept, so the clock must outlive its use here.
    relojArchivos() = reloj;
}

const Reloj& RelojArchivos() {
    static const RelojSistema sistema;
    return relojArchivos() ? *relojArchivos() : sistema;
}

void DejarPasar(std::chrono::milliseconds espera, std::chrono::milliseconds intervalo,
                const std::function<void()>& paso) {
    using std::chrono::milliseconds;
    const Reloj& reloj = RelojArchivos();
    milliseconds pasado{0};
    // Adds up forward steps only. For a wait of 100 ms, readings of 0, 60, 20 and 70 count 60, 0
    // and 50, and the wait ends at 110. The step runs at least once, even for a wait of zero.
    for (QDateTime antes = reloj.ahora();;) {
        if (paso) paso();
        const QDateTime ahora = reloj.ahora();
        pasado += milliseconds(std::max<qint64>(0, antes.msecsTo(ahora)));
        antes = ahora;
        if (pasado >= espera) return;
        // Sleeps no longer than what is left, and at least 1 ms so that an interval of zero does
        // not spin.
        std::this_thread::sleep_for(std::min(espera - pasado, std::max(intervalo, milliseconds(1))));
    }
}

// Takes the current wait out before putting in the new one. Nested objects must be destroyed in
// reverse order, or an older wait would come back at the wrong time.
EsperarArchivoCon::EsperarArchivoCon(EsperaArchivo espera) : anterior_(std::move(esperaArchivo())) {
    esperaArchivo() = std::move(espera);
}

EsperarArchivoCon::~EsperarArchivoCon() {
    esperaArchivo() = std::move(anterior_);
}

void FijarAlLeerArchivo(std::function<void(const QString&)> alLeer) {
    alLeerArchivo() = std::move(alLeer);
}

void AlLeerArchivo(const QString& ruta) {
    if (alLeerArchivo()) alLeerArchivo()(ruta);
}

}  // namespace trelvada::importacion
