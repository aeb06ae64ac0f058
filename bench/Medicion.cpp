#include "Medicion.h"

#include <sqlite3.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>

namespace trelvada::bench {

Medida medir(const std::function<void()>& trabajo) {
    const auto inicio = std::chrono::steady_clock::now();
    trabajo();
    const auto fin = std::chrono::steady_clock::now();
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return {std::chrono::duration<double>(fin - inicio).count(), uso.ru_maxrss};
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
