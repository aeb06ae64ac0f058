// Times the read of a reconciliation's balancing entries that "Cargar Asiento" makes before the
// entry window opens (`AlmacenConciliacion::lineasDeAjuste`), beside a bare sqlite3 program running
// the same SELECT on the same file, and writes the table into the section of its own in
// bench/RESULTS.md.
//
//   bench_ajustes [--resultados bench/RESULTS.md] [--sin-indice-hasta M] [audit rows ...]
//                 (default: 2000000; the read without the audit index only up to M rows, 200000)
//
// The file: a reconciliation of 2,000 ledger lines and 20 balancing entries the window posted for
// it, another reconciliation with as many, and the suite's audit trail of A rows: every other action
// is some program's issue, change or void of a voucher, the reconciliations' own vouchers among them.

#include <sqlite3.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "../comun/BancoDePruebas.h"
#include "platform/ClsUtilidades.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/store/Mensajes.h"

using namespace trelvada;
using banco::cargaSistema;
using banco::Entorno;
using banco::picoMb;
using banco::segundos;
using conciliacion::AlmacenConciliacion;
namespace mensajes = conciliacion::mensajes;

namespace {

const QString kInicio = QStringLiteral("<!-- ajustes -->");
const QString kFin = QStringLiteral("<!-- /ajustes -->");
constexpr int kRondas = 5;
constexpr int kLineas = 2000;  // the ledger lines of each reconciliation
constexpr int kPropios = 20;   // the balancing entries posted for each
constexpr qint64 kSinIndiceHasta = 200000;

// The statement the program sends, as the embedded engine receives it.
const char* const kLectura =
    "SELECT DISTINCT S.ID, S.TC, S.IDCOMPROBANTE FROM V_MV_CPTEACCIONES X INNER JOIN MV_CONCILIACION S ON "
    "S.IDCOMPROBANTE = X.IdComprobante AND LTRIM(RTRIM(S.TC)) = LTRIM(RTRIM(X.TC)) WHERE X.SYSTEMUSER = ? "
    "AND X.Tipo_accion = 'A' AND S.IDCONCILIACION = ? AND S.SECUENCIA = 1 ORDER BY S.ID";

struct Sqlite {
    sqlite3* db = nullptr;
    explicit Sqlite(const QString& archivo) {
        if (sqlite3_open(archivo.toUtf8().constData(), &db) != SQLITE_OK)
            throw std::runtime_error("sqlite3_open");
        ejecutar("PRAGMA journal_mode = WAL");
        ejecutar("PRAGMA synchronous = NORMAL");
    }
    ~Sqlite() { sqlite3_close(db); }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;
    void ejecutar(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    void ejecutar(const QString& sql) { ejecutar(sql.toUtf8().constData()); }
};

QString numero(int n) {
    return ClsUtilidades::CodigoAncho(QString::number(n), 15);
}

// Reconciliations 7 and 8: kLineas ledger lines each, of vouchers some program issued, and
// kPropios balancing entries each (the line and the audit row of its issue naming the
// reconciliation), spread among the lines; then the rest of the trail up to `acciones` rows.
void generar(const QString& archivo, qint64 acciones) {
    Sqlite b(archivo);
    b.ejecutar("BEGIN");
    for (const int n : {7, 8}) {
        const QString id = numero(n);
        const QString etiqueta = mensajes::asientoDeAjuste(id);
        for (int tramo = 0; tramo < kPropios; ++tramo) {
            const int desde = n * 100000 + tramo * (kLineas / kPropios);
            b.ejecutar(QStringLiteral(
                           "WITH RECURSIVE k(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM k WHERE i < %2) "
                           "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, "
                           "MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, FECHAMOV, TC, "
                           "IDCOMPROBANTE, COMPROBANTE, IMPORTE, CONCEPTO, CONCILIADO) SELECT '%3', "
                           "'1110', 1, 3, i, 2024, '    ', '2024-03-14', 'FC', substr('00000000000' || i, "
                           "-12) || 'X', "
                           "'', i * 100, 'Movimiento', 0 FROM k")
                           .arg(desde)
                           .arg(desde + kLineas / kPropios - 1)
                           .arg(id));
            const QString propio = QStringLiteral("%1%2X").arg(n).arg(tramo, 11, 10, QLatin1Char('0'));
            b.ejecutar(
                QStringLiteral("INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, "
                               "MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, FECHAMOV, TC, "
                               "IDCOMPROBANTE, COMPROBANTE, IMPORTE, CONCEPTO, CONCILIADO) VALUES ('%1', "
                               "'1110', 1, 3, %2, 2024, '    ', '2024-03-14', 'CBCR', '%3', '', 100, "
                               "'Ajuste', 0); INSERT INTO V_MV_CPTEACCIONES (TC, IdComprobante, "
                               "IdComplemento, Tipo_accion, FECHAHORA, SYSTEMUSER, Proceso, Cuenta) "
                               "VALUES ('CBCR', '%3', 0, 'A', '2024-03-14 10:00:00', '%4', 'trelvada', "
                               "'1110')")
                    .arg(id)
                    .arg(900000 + tramo)
                    .arg(propio, etiqueta));
        }
    }
    const qint64 otras = acciones - 2 * kPropios;
    // Vouchers 1..otras/2 (the lines' among them), two actions each on average, by 50 users.
    b.ejecutar(
        QStringLiteral(
            "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
            "INSERT INTO V_MV_CPTEACCIONES (TC, IdComprobante, IdComplemento, Tipo_accion, "
            "FECHAHORA, Usuario, SYSTEMUSER, Proceso, Cuenta) SELECT 'FC  ', substr('00000000000' || "
            "((i * 7919) % %2 + 1), -12) || 'X', 0, substr('AAMB', i % 4 + 1, 1), '2024-03-14 10:00:00', "
            "'usuario', 'usuario ' || (i % 50), 'ventas', '1110' FROM k")
            .arg(otras)
            .arg(std::max<qint64>(otras / 2, 1000000)));
    b.ejecutar("COMMIT");
}

struct Fila {
    qint64 id;
    QString tc, idComprobante;
    bool operator==(const Fila&) const = default;
};

double cpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The least a program does for the same rows: the statement prepared, its two values bound, every
// row stepped and its three columns kept; timed (wall and CPU) on a connection already open, its
// schema read and its page cache empty, as the program's is.
std::vector<Fila> base(const QString& archivo, const QString& id, double& segundosBase, double& cpuBase) {
    Sqlite b(archivo);
    b.ejecutar("SELECT COUNT(*) FROM sqlite_master");
    const QByteArray etiqueta = mensajes::asientoDeAjuste(id).toUtf8(), numeroTexto = id.toUtf8();
    std::vector<Fila> r;
    const double cpu0 = cpu();
    segundosBase = segundos([&] {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(b.db, kLectura, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(b.db));
        sqlite3_bind_text(s, 1, etiqueta.constData(), static_cast<int>(etiqueta.size()), SQLITE_STATIC);
        sqlite3_bind_text(s, 2, numeroTexto.constData(), static_cast<int>(numeroTexto.size()), SQLITE_STATIC);
        while (sqlite3_step(s) == SQLITE_ROW)
            r.push_back({sqlite3_column_int64(s, 0),
                         QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))),
                         QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)))});
        sqlite3_finalize(s);
    });
    cpuBase = cpu() - cpu0;
    return r;
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Medida {
    std::vector<double> segundos, cpu, base, baseCpu;  // base empty when the baseline did not run
    qint64 sentencias = 0;
    std::vector<Fila> filas;  // what the program read
};

// Rounds of the program's read, each followed by the baseline's when `conBase`, each with an empty
// engine cache (the program's connection gives its pages back first; the baseline's connection is
// new).
Medida medir(Entorno& e, const QString& archivo, int rondas, bool conBase) {
    auto& datos = e.sesion.datos;
    const QString id = numero(7);
    Medida m;
    for (int r = 0; r < rondas; ++r) {
        QSqlQuery(datos.base()).exec(QStringLiteral("PRAGMA shrink_memory"));
        std::vector<AlmacenConciliacion::LineaDeAjuste> leidas;
        const qint64 enviadas = datos.sentenciasEnviadas();
        const double cpu0 = cpu();
        m.segundos.push_back(segundos([&] { leidas = AlmacenConciliacion(e.sesion).lineasDeAjuste(id); }));
        m.cpu.push_back(cpu() - cpu0);
        m.sentencias = datos.sentenciasEnviadas() - enviadas;
        m.filas.clear();
        for (const auto& l : leidas) m.filas.push_back({l.id, l.tc, l.idComprobante});
        if (m.filas.size() != kPropios) throw std::runtime_error("el programa no leyó los asientos propios");
        if (conBase) {
            double segundosBase = 0, cpuBase = 0;
            const std::vector<Fila> esperadas = base(archivo, id, segundosBase, cpuBase);
            m.base.push_back(segundosBase);
            m.baseCpu.push_back(cpuBase);
            if (m.filas != esperadas)
                throw std::runtime_error("el programa y la base no leen las mismas filas");
        }
        std::fprintf(stderr, "  ronda %d: programa %.4f s (CPU %.4f), base %.4f s\n", r, m.segundos.back(),
                     m.cpu.back(), m.base.empty() ? 0.0 : m.base.back());
    }
    return m;
}

struct Resultado {
    qint64 acciones = 0;
    Medida conIndice, sinIndice;  // sinIndice empty when not measured
    long mb = 0;
};

// The median of the rounds' ratios of `a` to `b`; a single round of `a` against the median of `b`.
double razon(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return mediana(a) / mediana(b);
    std::vector<double> r;
    for (size_t i = 0; i < a.size(); ++i) r.push_back(a[i] / b[i]);
    return mediana(r);
}

// A row of the table; the baseline is always the one on the indexed file.
QString fila(const Resultado& r, const Medida& m, const char* indice) {
    const auto rango = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return QStringLiteral("%1-%2").arg(v.front(), 0, 'f', 4).arg(v.back(), 0, 'f', 4);
    };
    const Medida& b = r.conIndice;
    return QStringLiteral("| %1 | %2 | %3 | %4 (%5) | %6 | %7 | %8 | %9 | %10 | %11 | %12 |\n")
        .arg(r.acciones)
        .arg(kLineas)
        .arg(QLatin1String(indice))
        .arg(mediana(m.segundos), 0, 'f', 4)
        .arg(rango(m.segundos))
        .arg(mediana(m.cpu), 0, 'f', 4)
        .arg(mediana(b.base), 0, 'f', 4)
        .arg(mediana(b.baseCpu), 0, 'f', 4)
        .arg(razon(m.segundos, b.base), 0, 'f', 1)
        .arg(razon(m.cpu, b.baseCpu), 0, 'f', 1)
        .arg(m.sentencias)
        .arg(r.mb);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    qint64 sinIndiceHasta = kSinIndiceHasta;
    if (const qsizetype i = args.indexOf(QStringLiteral("--sin-indice-hasta"));
        i > 0 && i + 1 < args.size()) {
        sinIndiceHasta = args[i + 1].toLongLong();
        args.remove(i, 2);
    }
    const auto [resultados, tamanos] = banco::leerArgumentos(args, {2000000});

    std::vector<Resultado> tabla;
    const QString cargaInicial = cargaSistema();
    for (const qint64 acciones : tamanos) {
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("ajustes.db"));
        Entorno e;
        banco::conectar(e.sesion, archivo);
        auto& datos = e.sesion.datos;
        generar(archivo, acciones);

        Resultado res;
        res.acciones = acciones;
        std::fprintf(stderr, "%lld filas de auditoria, con el indice\n", static_cast<long long>(acciones));
        res.conIndice = medir(e, archivo, kRondas, true);
        if (acciones <= sinIndiceHasta) {
            // The file as it was before the audit index: the same statement, the same rows.
            QSqlQuery(datos.base()).exec(QStringLiteral("DROP INDEX IX_V_MV_CPTEACCIONES_ORIGEN"));
            std::fprintf(stderr, "%lld filas de auditoria, sin el indice\n",
                         static_cast<long long>(acciones));
            res.sinIndice = medir(e, archivo, 1, false);
            if (res.sinIndice.filas != res.conIndice.filas)
                throw std::runtime_error("sin el indice el programa lee otras filas");
        }
        res.mb = picoMb();
        tabla.push_back(res);
        datos.Desconectar();
    }

    QString md;
    md += kInicio +
          QStringLiteral("\n## The balancing entries' read of \"Cargar Asiento\" (`bench_ajustes`)\n\n");
    md +=
        QStringLiteral(
            "`build-bench/bench_ajustes --resultados bench/RESULTS.md` (Release), replaced at each run. Run "
            "%1 on %2, %3 hardware threads; SQLite %4; load average %5 at the start and %6 at the end "
            "(the machine is shared: seconds are noisy).\n\n")
            .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'")),
                 QSysInfo::prettyProductName())
            .arg(QThread::idealThreadCount())
            .arg(QLatin1String(sqlite3_libversion()), cargaInicial, cargaSistema());
    md +=
        QStringLiteral(
            "- The file: reconciliations 7 and 8 of %1 ledger lines and %2 balancing entries each (the "
            "entry's line and the audit row of its voucher's issue naming the reconciliation); the rest of "
            "the audit trail (`V_MV_CPTEACCIONES`) is other programs' issues, changes and voids of vouchers, "
            "those of the lines among them. The program's read is `AlmacenConciliacion::lineasDeAjuste` of "
            "reconciliation 7 on the program's connection, its engine cache emptied first (`PRAGMA "
            "shrink_memory`); the rows it returns are checked against the baseline's.\n"
            "- Baseline: the same SELECT with the same bound values in bare sqlite3 on a new connection to "
            "the same file right after (opened and its schema read before the timing): prepared, every row "
            "stepped and kept.\n"
            "- \"con\": the file as the schema leaves it (`IX_V_MV_CPTEACCIONES_ORIGEN`), median of %3 "
            "rounds with their range, the ratios the median of the rounds' ratios (wall and CPU); \"sin\": "
            "the "
            "same file after `DROP INDEX`, the read as it was before that index, one round, against the "
            "indexed baseline's median.\n\n")
            .arg(kLineas)
            .arg(kPropios)
            .arg(kRondas);
    md += QStringLiteral(
        "| filas de auditoria | lineas | indice | lectura s (rango) | CPU s | base s | base CPU s | lectura "
        "/ base "
        "| CPU / CPU base | sentencias | pico MB |\n");
    md += QStringLiteral("|---:|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const auto& r : tabla) {
        md += fila(r, r.conIndice, "con");
        if (!r.sinIndice.segundos.empty()) md += fila(r, r.sinIndice, "sin");
    }
    md += kFin + QLatin1Char('\n');
    std::fputs(md.toUtf8().constData(), stdout);

    banco::escribirResultados(resultados, md, kInicio, kFin);
    return 0;
}
