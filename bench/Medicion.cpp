/*
 * Times commands of the program and, when asked, sets a bare SQLite baseline beside them.
 * Medidor::medir copies the database, runs the command through medirSolo, then starts the baseline
 * process on the copy and reads the key=value figures it prints. medirSolo adds the statement
 * count and the optional trace to what the free function medir measures. The order matters: the
 * copy must hold the data as the command finds it, and the baseline is given the program's file
 * with the command's result in it.
 */
#include "Medicion.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <time.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <chrono>
#include <stdexcept>

#include "platform/ClsAccesoDatos.h"

namespace trelvada::bench {

namespace {

double cpuAhora() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The process's system CPU seconds and minor faults so far.
std::pair<double, std::int64_t> sistemaYFallos() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {static_cast<double>(u.ru_stime.tv_sec) + static_cast<double>(u.ru_stime.tv_usec) / 1e6,
            static_cast<std::int64_t>(u.ru_minflt)};
}

// The write reaches the kernel when f closes on return. If the file cannot be opened nothing is
// reset, and VmHWM keeps the highest figure from before.
void reiniciarPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// A figure of /proc/self/status, in kB ("VmHWM:", "VmRSS:").
std::int64_t estadoKb(const char* campo) {
    // The cut at 6 fits names of six characters, colon included: a VmRSS line with 1234 kB gives
    // 1234. A name of another length needs another cut. A missing file or field gives 0.
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith(campo)) return l.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// The handle still belongs to Qt's driver, so callers must not close it. With a driver other than
// SQLite the result is null and medirSolo runs without a trace.
sqlite3* manejador(ClsAccesoDatos& datos) {
    const QVariant v = datos.base().driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(v.constData());
    return nullptr;
}

// For a profile event SQLite passes the statement in p and a pointer to its nanoseconds in x:
// 1500000 is stored as 0.0015 seconds. The context is the vector given when the trace was switched
// on.
int alTerminar(unsigned tipo, void* contexto, void* p, void* x) {
    if (tipo != SQLITE_TRACE_PROFILE) return 0;
    auto* traza = static_cast<std::vector<SentenciaTrazada>*>(contexto);
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
    traza->push_back({sql ? sql : "?", static_cast<double>(*static_cast<sqlite3_int64*>(x)) / 1e9});
    return 0;
}

// A page-for-page copy of the program's file as it is now (its WAL included), made by a connection
// of its own that is closed before the command runs.
void copiar(const QString& de, const QString& a) {
    // Old side files must not stay beside the new copy, because SQLite could apply their pages to
    // it.
    for (const char* sufijo : {"", "-wal", "-shm", "-journal"}) QFile::remove(a + QLatin1String(sufijo));
    sqlite3 *origen = nullptr, *destino = nullptr;
    bool ok = sqlite3_open_v2(de.toUtf8().constData(), &origen, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_open(a.toUtf8().constData(), &destino) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* b = sqlite3_backup_init(destino, "main", origen, "main");
        ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
        // The finish call stands first so that it runs even when the step failed. Skipped by a
        // false ok, it would leave the backup open, and the connections could not be closed.
        ok = sqlite3_backup_finish(b) == SQLITE_OK && ok;
    }
    sqlite3_close(origen);
    sqlite3_close(destino);
    if (!ok) throw std::runtime_error("no se pudo copiar la base del programa");
}

}  // namespace

Medida medir(const std::function<void()>& trabajo) {
    reiniciarPico();
    const std::int64_t inicial = estadoKb("VmRSS:");
    const double cpu = cpuAhora();
    const auto [sistema, fallos] = sistemaYFallos();
    // The clock starts last and stops first, which keeps the reads of the counters and of /proc
    // out of the wall time.
    const auto inicio = std::chrono::steady_clock::now();
    trabajo();
    const auto fin = std::chrono::steady_clock::now();
    Medida m;
    m.segundos = std::chrono::duration<double>(fin - inicio).count();
    m.segundosCpu = cpuAhora() - cpu;
    const auto [sistemaFin, fallosFin] = sistemaYFallos();
    m.segundosSistema = sistemaFin - sistema;
    m.fallosPagina = fallosFin - fallos;
    m.picoMemoriaKb = estadoKb("VmHWM:");
    m.inicialKb = inicial;
    return m;
}

Medidor::Medidor(QString carpeta, QString ejecutableBase, bool trazar)
    : carpeta_(std::move(carpeta)), ejecutableBase_(std::move(ejecutableBase)), trazar_(trazar) {}

Medidor::Resultado Medidor::medirSolo(ClsAccesoDatos& datos, const std::function<void()>& comando) {
    Resultado r;
    // The program's connection gives its page cache back before every command: the command then
    // starts as its baseline's fresh process does, with the file in the system's cache and none of
    // it in the engine's (a cache warmed by the earlier commands made the reload read 0.5x a
    // baseline that paid for every page).
    QSqlQuery(datos.base()).exec(QStringLiteral("PRAGMA shrink_memory"));
    sqlite3* db = trazar_ ? manejador(datos) : nullptr;
    // The callback writes straight into r.traza, so the trace is switched off below before r is
    // returned.
    if (db) sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, alTerminar, &r.traza);
    const qint64 enviadas = datos.sentenciasEnviadas();
    r.medida = bench::medir(comando);
    // Must follow the measurement, which replaces the whole of r.medida and would wipe the count.
    r.medida.sentencias = datos.sentenciasEnviadas() - enviadas;
    if (db) sqlite3_trace_v2(db, 0, nullptr, nullptr);
    return r;
}

Medidor::Resultado Medidor::medir(ClsAccesoDatos& datos, const TrabajoBase& t,
                                  const std::function<void()>& comando) {
    const QString programa = datos.NombreBase;
    const QString copia = QDir(carpeta_).filePath(QStringLiteral("base.db"));
    copiar(programa, copia);
    // The baseline gets the page cache size of the program's connection.
    qint64 paginas = -2000;
    {
        // If the query fails, paginas keeps -2000, which SQLite reads as 2000 KiB. The block ends
        // the query before the command runs.
        QSqlQuery cache(datos.base());
        if (cache.exec(QStringLiteral("PRAGMA cache_size")) && cache.next())
            paginas = cache.value(0).toLongLong();
    }
    // Runs between the copy and the baseline, so that the copy holds the state before the command
    // and the program's file the state after it.
    Resultado r = medirSolo(datos, comando);

    QStringList args{QString::fromStdString(t.operacion),
                     QStringLiteral("--archivo"),
                     copia,
                     QStringLiteral("--programa"),
                     programa,
                     QStringLiteral("--cuenta"),
                     t.cuenta,
                     QStringLiteral("--numero"),
                     t.numero,
                     QStringLiteral("--desde"),
                     t.desde,
                     QStringLiteral("--hasta"),
                     t.hasta,
                     QStringLiteral("--cache"),
                     QString::number(paginas)};
    if (!t.documento.isEmpty()) args << QStringLiteral("--documento") << t.documento;
    if (!t.separador.isEmpty()) args << QStringLiteral("--separador") << t.separador;
    QProcess base;
    base.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    base.start(ejecutableBase_, args);
    // Waits without a time limit. A program that could not be started also ends up here, since the
    // wait then returns false.
    if (!base.waitForFinished(-1) || base.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error("la base no terminó: " + ejecutableBase_.toStdString());
    const QString salida = QString::fromUtf8(base.readAllStandardOutput()).trimmed();
    if (base.exitCode() == 3)
        throw std::runtime_error("las tablas de la base difieren de las del programa: " +
                                 salida.toStdString());
    if (base.exitCode() != 0) throw std::runtime_error("la base falló: " + salida.toStdString());
    // For example, "segundos=0.42 filas=2000" sets two fields. Unknown keys are skipped, and a key
    // that is absent leaves its figure at 0.
    for (const QString& par : salida.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString k = par.section(QLatin1Char('='), 0, 0), v = par.section(QLatin1Char('='), 1);
        if (k == QLatin1String("segundos"))
            r.base.segundos = v.toDouble();
        else if (k == QLatin1String("cpu"))
            r.base.segundosCpu = v.toDouble();
        else if (k == QLatin1String("picoKb"))
            r.base.picoMemoriaKb = v.toLongLong();
        else if (k == QLatin1String("filas"))
            r.base.filasLeidas = v.toLongLong();
    }
    // Tells a result with baseline figures from one of medirSolo, where they are all zero.
    r.conBase = true;
    return r;
}

}  // namespace trelvada::bench
