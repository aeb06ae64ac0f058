#include "Medicion.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <time.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "platform/ClsAccesoDatos.h"

namespace trelvada::bench {

namespace {

double cpuAhora() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The kernel's peak starts again from the present resident set.
void reiniciarPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

}  // namespace

std::int64_t picoMemoriaKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').first().toLongLong();
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

Medida medir(const std::function<void()>& trabajo) {
    reiniciarPico();
    const double cpu = cpuAhora();
    const auto inicio = std::chrono::steady_clock::now();
    trabajo();
    const auto fin = std::chrono::steady_clock::now();
    Medida m;
    m.segundos = std::chrono::duration<double>(fin - inicio).count();
    m.segundosCpu = cpuAhora() - cpu;
    m.picoMemoriaKb = picoMemoriaKb();
    return m;
}

Medidor::Medidor(QString carpeta, QString carpetaEsquema)
    : carpeta_(std::move(carpeta)), carpetaEsquema_(std::move(carpetaEsquema)) {}

Medidor::Resultado Medidor::medir(ClsAccesoDatos& datos, const CasoJusto& caso,
                                  const std::function<void()>& trabajo) {
    const std::string base = datos.NombreBase.toStdString();
    BaseJusta justa(carpetaEsquema_.toStdString(),
                    QDir(carpeta_).filePath(QStringLiteral("justa.db")).toStdString());
    // The baseline's connection gets the program's page cache size, so that a change of it on the
    // program's connection shows on both sides.
    CasoJusto conCache = caso;
    QSqlQuery cache(datos.base());
    if (cache.exec(QStringLiteral("PRAGMA cache_size")) && cache.next())
        conCache.paginasCache = cache.value(0).toLongLong();
    cache.finish();
    justa.antes(base, conCache);
    Resultado r;
    const qint64 enviadas = datos.sentenciasEnviadas();
    // The baseline's connection stays open, idle, through the run: its page cache is not the
    // program's memory.
    const std::int64_t ajenaKb = justa.memoriaRetenidaKb();
    r.medida = bench::medir(trabajo);
    r.medida.picoMemoriaKb -= ajenaKb;
    r.medida.sentencias = datos.sentenciasEnviadas() - enviadas;
    r.justa = justa.despues(base);
    return r;
}

Base medirBase(const QString& carpeta, std::int64_t n) {
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("base-%1.db").arg(n));
    QFile::remove(ruta);
    sqlite3* db = nullptr;
    sqlite3_open(ruta.toUtf8().constData(), &db);
    sqlite3_exec(
        db,
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE T (ID INTEGER PRIMARY KEY, CUENTA TEXT, FECHA TEXT, TC TEXT, COMPROBANTE TEXT, "
        "IMPORTE REAL, CONCEPTO TEXT, CONCILIADO INTEGER, CONCILIADOCON TEXT)",
        nullptr, nullptr, nullptr);
    Base b;
    b.insertar = medir([&] {
                     sqlite3_stmt* st = nullptr;
                     sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
                     sqlite3_prepare_v2(db,
                                        "INSERT INTO T (CUENTA, FECHA, TC, COMPROBANTE, IMPORTE, CONCEPTO, "
                                        "CONCILIADO, CONCILIADOCON) "
                                        "VALUES (?, ?, ?, ?, ?, ?, 0, NULL)",
                                        -1, &st, nullptr);
                     for (std::int64_t i = 0; i < n; ++i) {
                         sqlite3_bind_text(st, 1, "11102", -1, SQLITE_STATIC);
                         sqlite3_bind_text(st, 2, "2024-01-01", -1, SQLITE_STATIC);
                         sqlite3_bind_text(st, 3, "  RC", -1, SQLITE_STATIC);
                         sqlite3_bind_text(st, 4, "000100001234X", -1, SQLITE_STATIC);
                         sqlite3_bind_double(st, 5, static_cast<double>(i) / 100.0);
                         sqlite3_bind_text(st, 6, "Movimiento de prueba", -1, SQLITE_STATIC);
                         sqlite3_step(st);
                         sqlite3_reset(st);
                     }
                     sqlite3_finalize(st);
                     sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
                 }).segundos;
    b.leer = medir([&] {
                 sqlite3_stmt* st = nullptr;
                 sqlite3_prepare_v2(db, "SELECT * FROM T", -1, &st, nullptr);
                 double suma = 0;
                 while (sqlite3_step(st) == SQLITE_ROW) suma += sqlite3_column_double(st, 5);
                 sqlite3_finalize(st);
                 (void)suma;
             }).segundos;
    sqlite3_close(db);
    return b;
}

}  // namespace trelvada::bench
