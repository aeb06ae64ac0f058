// Times "Aplicar" of one group of 50 + 50 rows on lists of N rows a side, beside a bare sqlite3
// program storing the same group (its rows' checks and links and its link rows, one transaction),
// and writes the table into the section of its own in bench/RESULTS.md.
//
//   bench_aplicar [--resultados bench/RESULTS.md] [rows a side ...]   (default: 100000 1000000)
//
// The lists are those of a reconciliation after a comparison was saved and reloaded: nine rows in
// ten are paired one to one (checked, each naming its partner), the tenth is free (unchecked, no
// link) and has a partner of the same amount on the other side; the icons were refreshed as the
// reload refreshes them. Each round ticks 50 free pairs on both lists and presses "Aplicar".

#include <sqlite3.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <stdexcept>

#include "../comun/BancoDePruebas.h"
#include "core/Sesion.h"
#include "platform/DialogosGuionados.h"
#include "platform/Entorno.h"
#include "reconciliation/matching/ConciliacionManual.h"
#include "reconciliation/matching/IconosVinculo.h"
#include "reconciliation/matching/TextoVinculo.h"
#include "reconciliation/matching/Totales.h"

using namespace trelvada;
using banco::cargaSistema;
using banco::Entorno;
using banco::picoMb;
using banco::segundos;
using namespace trelvada::conciliacion;

namespace {

const QString kInicio = QStringLiteral("<!-- aplicar -->");
const QString kFin = QStringLiteral("<!-- /aplicar -->");
constexpr int kRondas = 3;
constexpr int kGrupo = 50;

struct Sqlite {
    sqlite3* db = nullptr;
    explicit Sqlite(const QString& archivo) {
        if (sqlite3_open(archivo.toUtf8().constData(), &db) != SQLITE_OK)
            throw std::runtime_error("sqlite3_open");
        ejecutar("PRAGMA journal_mode = WAL");
        ejecutar("PRAGMA synchronous = NORMAL");
    }
    ~Sqlite() { sqlite3_close(db); }
    sqlite3_stmt* preparar(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        return s;
    }
    void paso(sqlite3_stmt* s) {
        if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(s);
    }
    void ejecutar(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
};

struct Datos {
    std::vector<FilaLista> izquierda, derecha;
    std::vector<qint64> libres;  // the free pairs' left IDs; the right one is the left + n
};

// Left IDs 1..n, right IDs n+1..2n, left i paired with right n+i; the right list in another order.
Datos generar(qint64 n) {
    std::mt19937_64 azar(7);
    Datos d;
    d.izquierda.reserve(static_cast<size_t>(n));
    d.derecha.reserve(static_cast<size_t>(n));
    for (qint64 i = 1; i <= n; ++i) {
        const bool libre = i % 10 == 0;
        FilaLista a;
        a.id = i;
        a.fecha = QDate(2024, 1, 1).addDays(static_cast<qint64>(azar() % 365));
        a.importe = Moneda::desdeDiezmilesimos(static_cast<std::int64_t>(100 + azar() % 4999901) * 100);
        a.concepto = QStringLiteral("Movimiento %1").arg(i);
        FilaLista b = a;
        b.id = n + i;
        if (libre) {
            d.libres.push_back(i);
        } else {
            a.marcada = b.marcada = true;
            a.vinculo = textoVinculo({textoId(b.id)});
            b.vinculo = textoVinculo({textoId(a.id)});
        }
        a.fijarGuardada(FilaLista::MarcaGuardada{a.marcada, a.vinculo});
        b.fijarGuardada(FilaLista::MarcaGuardada{b.marcada, b.vinculo});
        d.izquierda.push_back(std::move(a));
        d.derecha.push_back(std::move(b));
    }
    std::shuffle(d.derecha.begin(), d.derecha.end(), azar);
    return d;
}

void guardar(const QString& archivo, const Datos& d) {
    Sqlite b(archivo);
    b.ejecutar("BEGIN");
    sqlite3_stmt* izq = b.preparar(
        "INSERT INTO MV_CONCILIACION (ID, IDCONCILIACION, CUENTA, FECHAMOV, IMPORTE, CONCEPTO, CONCILIADO, "
        "CONCILIADOCON) VALUES (?, '1', '1110', ?, ?, ?, ?, ?)");
    sqlite3_stmt* der = b.preparar(
        "INSERT INTO MV_CONCILIACION_AUX (ID, IdConciliacion, CUENTA, FechaMov, Importe, Concepto, "
        "CONCILIADO, "
        "CONCILIA) VALUES (?, '1', '1110', ?, ?, ?, ?, ?)");
    for (auto [s, filas] : {std::pair{izq, &d.izquierda}, std::pair{der, &d.derecha}}) {
        for (const FilaLista& f : *filas) {
            const QByteArray fecha = f.fecha.toString(Qt::ISODate).toUtf8();
            const QByteArray concepto = f.concepto.toUtf8();
            const QByteArray vinculo = f.vinculo.toUtf8();
            sqlite3_bind_int64(s, 1, f.id);
            sqlite3_bind_text(s, 2, fecha.constData(), static_cast<int>(fecha.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(s, 3, f.importeOCero().diezmilesimos());
            sqlite3_bind_text(s, 4, concepto.constData(), static_cast<int>(concepto.size()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_int(s, 5, f.marcada ? 1 : 0);
            sqlite3_bind_text(s, 6, vinculo.constData(), static_cast<int>(vinculo.size()), SQLITE_TRANSIENT);
            b.paso(s);
        }
        sqlite3_finalize(s);
    }
    b.ejecutar("COMMIT");
}

// The least a program does to store the group: each of its rows' check and link by ID, the left
// rows' old link rows deleted and one link row per pair, in one transaction. Not inlined: a
// profiler counts it by its name (valgrind --tool=callgrind --toggle-collect='*baseGrupo*').
[[gnu::noinline]] void baseGrupo(const QString& archivo, const std::vector<qint64>& izquierdos,
                                 const std::vector<qint64>& derechos, const QString& textoIzquierdo,
                                 const QString& textoDerecho) {
    Sqlite b(archivo);
    const QByteArray ti = textoIzquierdo.toUtf8(), td = textoDerecho.toUtf8();
    b.ejecutar("BEGIN");
    sqlite3_stmt* izq = b.preparar(
        "UPDATE MV_CONCILIACION SET CONCILIADO = 1, IDCONCAUX = ID, CONCILIADOCON = ? WHERE ID = ?");
    sqlite3_stmt* der =
        b.preparar("UPDATE MV_CONCILIACION_AUX SET CONCILIADO = 1, CONCILIA = ? WHERE ID = ?");
    sqlite3_stmt* borrar = b.preparar("DELETE FROM MV_CONCILIACION_Cpte_AUX WHERE IdCpte = ?");
    sqlite3_stmt* par = b.preparar("INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (?, ?)");
    for (const qint64 id : izquierdos) {
        sqlite3_bind_text(izq, 1, td.constData(), static_cast<int>(td.size()), SQLITE_STATIC);
        sqlite3_bind_int64(izq, 2, id);
        b.paso(izq);
    }
    for (const qint64 id : derechos) {
        sqlite3_bind_text(der, 1, ti.constData(), static_cast<int>(ti.size()), SQLITE_STATIC);
        sqlite3_bind_int64(der, 2, id);
        b.paso(der);
    }
    for (const qint64 id : izquierdos) {
        sqlite3_bind_int64(borrar, 1, id);
        b.paso(borrar);
        for (const qint64 otro : derechos) {
            sqlite3_bind_int64(par, 1, id);
            sqlite3_bind_int64(par, 2, otro);
            b.paso(par);
        }
    }
    for (sqlite3_stmt* s : {izq, der, borrar, par}) sqlite3_finalize(s);
    b.ejecutar("COMMIT");
}

double cpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Resultado {
    qint64 n = 0;
    // The first round apart: it also deletes the link rows of every row the load brought in
    // unchecked (the lists cannot tell which still have some); later rounds, the best of them.
    double primera = 0, primeraCpu = 0;
    double aplicar = 1e9, aplicarCpu = 1e9, base = 1e9, refresco = 1e9;
    qint64 iconosCambiados = 0, lugaresCambiados = 0;  // rows of both lists, in the last round
    long mb = 0;
};

// The places of the rows with the IDs, in the IDs' order.
std::vector<qint64> lugares(const ListaConciliacion& l, const std::vector<qint64>& ids) {
    QHash<qint64, qint64> porId;
    for (const qint64 id : ids) porId.insert(id, -1);
    for (qint64 i = 0; i < l.cantidadMostradas(); ++i)
        if (auto it = porId.find(l.id(i)); it != porId.end()) *it = i;
    std::vector<qint64> r;
    for (const qint64 id : ids) r.push_back(porId.value(id));
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    const auto [resultados, tamanos] = banco::leerArgumentos(app.arguments(), {100000, 1000000});

    std::vector<Resultado> tabla;
    const QString cargaInicial = cargaSistema();
    for (const qint64 n : tamanos) {
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("aplicar.db"));
        Entorno e;
        banco::conectar(e.sesion, archivo);
        auto& datos = e.sesion.datos;

        Datos d = generar(n);
        guardar(archivo, d);
        ListaConciliacion izquierda(Lado::Izquierda), derecha(Lado::Derecha);
        izquierda.fijarSesion(&e.sesion);
        derecha.fijarSesion(&e.sesion);
        izquierda.agregar(std::move(d.izquierda));
        derecha.agregar(std::move(d.derecha));

        Resultado res;
        res.n = n;
        // The reload's refresh; timed as what a whole pass costs.
        res.refresco = segundos([&] { RefrescarIconos(izquierda, derecha); });
        const CabeceraConciliacion cabecera{.numero = "1", .modo = "BCO", .cuenta = "1110"};
        for (int r = 0; r < kRondas; ++r) {
            std::vector<qint64> ids(d.libres.begin() + r * kGrupo, d.libres.begin() + (r + 1) * kGrupo);
            std::vector<qint64> idsDer;
            for (const qint64 id : ids) idsDer.push_back(id + n);
            for (const qint64 i : lugares(izquierda, ids)) izquierda.fijarMarca(i, true);
            for (const qint64 j : lugares(derecha, idsDer)) derecha.fijarMarca(j, true);
            // Each row's icon and place before, by ID, to count what the command changed.
            std::vector<std::pair<int, qint64>> antes2n(static_cast<size_t>(2 * n + 1));
            for (const ListaConciliacion* l : {&izquierda, &derecha})
                for (qint64 i = 0; i < l->cantidadMostradas(); ++i)
                    antes2n[static_cast<size_t>(l->id(i))] = {l->fila(i).icono, i};
            bool huboError = false, habilitado = true;
            ResultadoConciliar c;
            const double cpu0 = cpu();
            const double s = segundos([&] {
                c = CmdConciliar(e.sesion, izquierda, derecha, cabecera, Moneda(), huboError, habilitado);
            });
            if (r == 0) {
                res.primera = s;
                res.primeraCpu = cpu() - cpu0;
            } else {
                res.aplicarCpu = std::min(res.aplicarCpu, cpu() - cpu0);
                res.aplicar = std::min(res.aplicar, s);
            }
            if (!c.aplicada || huboError) throw std::runtime_error("Aplicar no se aplicó");
            qint64 iconos = 0, movidas = 0;
            for (const ListaConciliacion* l : {&izquierda, &derecha})
                for (qint64 i = 0; i < l->cantidadMostradas(); ++i) {
                    const auto& a = antes2n[static_cast<size_t>(l->id(i))];
                    iconos += a.first != l->fila(i).icono;
                    movidas += a.second != i;
                }
            res.iconosCambiados = iconos;
            res.lugaresCambiados = movidas;
            // The group as the program made it: its link texts, in list order.
            const std::vector<qint64> li = lugares(izquierda, ids), lj = lugares(derecha, idsDer);
            const QString textoDerecho = izquierda.fila(li.front()).vinculo;
            const QString textoIzquierdo = derecha.fila(lj.front()).vinculo;
            const QList<qint64> ordenIzq = idsNumericosDeVinculo(textoIzquierdo);
            const QList<qint64> ordenDer = idsNumericosDeVinculo(textoDerecho);
            if (ordenIzq.size() != kGrupo || ordenDer.size() != kGrupo)
                throw std::runtime_error("el grupo no tiene 50 + 50 filas");
            res.base =
                std::min(res.base, segundos([&] {
                             baseGrupo(archivo, {ordenIzq.begin(), ordenIzq.end()},
                                       {ordenDer.begin(), ordenDer.end()}, textoIzquierdo, textoDerecho);
                         }));
            std::fprintf(stderr, "n=%lld ronda %d: aplicar %.4f s, base %.4f s\n", static_cast<long long>(n),
                         r, s, res.base);
        }
        res.mb = picoMb();
        tabla.push_back(res);
        datos.Desconectar();
    }

    QString md;
    md += kInicio + QStringLiteral("\n## \"Aplicar\" of one group (`bench_aplicar`)\n\n");
    md +=
        QStringLiteral(
            "`build-bench/bench_aplicar --resultados bench/RESULTS.md` (Release), replaced at each run. Run "
            "%1 on %2, %3 hardware threads; load average %4 at the start and %5 at the end (the machine is "
            "shared: seconds are noisy).\n\n")
            .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'")),
                 QSysInfo::prettyProductName())
            .arg(QThread::idealThreadCount())
            .arg(cargaInicial, cargaSistema());
    md += QStringLiteral(
        "- Lists of N rows a side as a saved comparison leaves them after a reload: 9 rows in 10 paired one "
        "to one (checked, naming the partner), the tenth free with a partner of the same amount; the "
        "icons refreshed (`RefrescarIconos`, its time below as a whole pass). Each of three rounds ticks "
        "50 free pairs and times `CmdConciliar` (wall and CPU): the first round on its own (it also deletes "
        "the link rows of every row the load brought in unchecked), and the best of the two later ones.\n"
        "- Baseline: storing the same group with bare sqlite3 on the same file right after: each "
        "group row's check and link updated by ID (100 prepared `UPDATE`s), the 50 left rows' link rows "
        "deleted and the 2500 pairs inserted, one transaction (best of three).\n"
        "- Rows whose icon / place changed: of both lists together (2N rows), in the last round, against the "
        "icons and places the rows had before the command.\n\n");
    md += QStringLiteral(
        "| N a side | primer Aplicar s | primer Aplicar CPU s | Aplicar s | Aplicar CPU s | base s | "
        "Aplicar / base | refresco completo s | filas con otro icono | filas en otro lugar | pico MB |\n");
    md += QStringLiteral("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const auto& r : tabla)
        md += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 | %11 |\n")
                  .arg(r.n)
                  .arg(r.primera, 0, 'f', 4)
                  .arg(r.primeraCpu, 0, 'f', 4)
                  .arg(r.aplicar, 0, 'f', 4)
                  .arg(r.aplicarCpu, 0, 'f', 4)
                  .arg(r.base, 0, 'f', 4)
                  .arg(r.aplicar / r.base, 0, 'f', 1)
                  .arg(r.refresco, 0, 'f', 4)
                  .arg(r.iconosCambiados)
                  .arg(r.lugaresCambiados)
                  .arg(r.mb);
    md += kFin + QLatin1Char('\n');
    std::fputs(md.toUtf8().constData(), stdout);

    banco::escribirResultados(resultados, md, kInicio, kFin);
    return 0;
}
