// Times the correction window's journal-line load and its account replacement at growing sizes, each
// beside a bare sqlite3 program doing the same logical work on the same rows, and writes the table
// into the section of its own in bench/RESULTS.md.
//
//   bench_correccion [--resultados bench/RESULTS.md] [journal lines ...]   (default: 10000 100000)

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
#include <stdexcept>

#include "../comun/BancoDePruebas.h"
#include "core/Sesion.h"
#include "correction/CargaAsientos.h"
#include "correction/ModeloFrmModificaAsientos.h"
#include "correction/ReemplazoCuenta.h"
#include "platform/DialogosGuionados.h"
#include "platform/Entorno.h"
#include "session/Dll_Display.h"

using namespace trelvada;
using banco::cargaSistema;
using banco::Entorno;
using banco::picoMb;
using banco::segundos;

namespace {

// The two markers bracket this program's section of the results file. escribirResultados searches
// for both texts, so after changing either one the next run would append a second table instead of
// replacing the old one.
const QString kInicio = QStringLiteral("<!-- correccion -->");
const QString kFin = QStringLiteral("<!-- /correccion -->");

// Turns a false result into an exception carrying the session's first recorded error, or "falla"
// when none was recorded. Prepared statements pass through here too, so their errors are looked up
// in the session as well.
void exigir(bool ok, core::Sesion& s) {
    if (!ok)
        throw std::runtime_error(
            s.datos.Errores().isEmpty() ? "falla" : s.datos.Errores().first().descripcion.toStdString());
}

// n journal lines in vouchers of two lines (a debit on one of 100 accounts, a credit on 2110) over
// March 2024, and one row per voucher in each voucher table, on account 2110.
void generar(const QString& archivo, qint64 n) {
    // The rows are written through a session of their own, apart from the one that is measured
    // later.
    Entorno e;
    banco::conectar(e.sesion, archivo);
    auto& d = e.sesion.datos;
    // One transaction holds all the inserts. Without it SQLite would commit each row separately,
    // and filling 100000 lines would take far longer than the measurements.
    exigir(d.EjecutarSQL(QStringLiteral("BEGIN TRANSACTION")), e.sesion);
    auto cuenta =
        d.Preparar(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES (?, ?, 0)"));
    // Codes run from 1000 to 1099: i = 7 is padded to three digits and gives 1007.
    for (int i = 0; i < 100; ++i)
        exigir(cuenta.Ejecutar({QStringLiteral("1%1").arg(i, 3, 10, QLatin1Char('0')),
                                QStringLiteral("Cuenta %1").arg(i)}),
               e.sesion);
    // 2110 takes the credit side of each voucher. 2111 starts without lines, so after a
    // replacement its line count equals the number of lines changed.
    for (const char* c : {"2110", "2111"})
        exigir(cuenta.Ejecutar({QString::fromLatin1(c), QStringLiteral("Proveedores")}), e.sesion);
    // Prepared once and run for each line with seven values, in this order: account, date, number,
    // side, amount, sequence and entry number. The other columns are constant.
    auto linea = d.Preparar(QStringLiteral(
        "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, "
        "Detalle, "
        "SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, UNEGOCIO, USUARIO_LOGEADO) VALUES "
        "(?, ?, 'FCC', '0001', ?, 'A', ?, ?, 'Factura de compra', ?, 3, ?, 2024, 'A', '   1', 'ana')"));
    // A table name cannot be a bound parameter, so it is put into the text before preparing. The
    // key and the date remain bound.
    auto cpte = [&](const char* tabla) {
        return d.Preparar(QStringLiteral("INSERT INTO %1 (TC, IDCOMPROBANTE, CUENTA, FECHA, UNEGOCIO) VALUES "
                                         "('FCC', ?, '2110', ?, '   1')")
                              .arg(QLatin1String(tabla)));
    };
    auto ventas = cpte("V_MV_CPTE");
    auto compras = cpte("C_MV_CPTE");
    // Integer division: an odd n loses one line, so 10001 gives 5000 vouchers and 10000 lines.
    const qint64 comprobantes = n / 2;
    for (qint64 i = 0; i < comprobantes; ++i) {
        const QString numero = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
        // Dates cycle through the 31 days of March, with i = 31 back on the 1st. All rows
        // therefore fall inside the date range the replacement uses below.
        const QString fecha = QDate(2024, 3, 1).addDays(i % 31).toString(Qt::ISODate);
        // Repeatable amounts in ten-thousandths, where the factor 100 keeps whole cents: i = 0
        // gives 10.00, i = 1 gives (1000 + 7919) cents = 89.19, and the largest possible is
        // 9009.99.
        const Moneda importe = Moneda::desdeDiezmilesimos(100 * (1000 + (i * 7919) % 900000));
        exigir(linea.Ejecutar({QStringLiteral("1%1").arg(i % 100, 3, 10, QLatin1Char('0')), fecha, numero,
                               QStringLiteral("D"), importe.aVariant(), 1, i + 1}),
               e.sesion);
        // Same amount, date, number and entry as the debit above, so each voucher balances.
        exigir(linea.Ejecutar({QStringLiteral("2110"), fecha, numero, QStringLiteral("H"), importe.aVariant(),
                               2, i + 1}),
               e.sesion);
        // The voucher key joins branch, number and letter as the journal lines hold them: the
        // first is 000100000001A.
        exigir(ventas.Ejecutar({QStringLiteral("0001") + numero + QStringLiteral("A"), fecha}), e.sesion);
        exigir(compras.Ejecutar({QStringLiteral("0001") + numero + QStringLiteral("A"), fecha}), e.sesion);
    }
    exigir(d.EjecutarSQL(QStringLiteral("COMMIT TRANSACTION")), e.sesion);
}

// The same statement text the program sends, run through sqlite3 with the same bound values.
struct Sqlite {
    sqlite3* db = nullptr;
    explicit Sqlite(const QString& archivo) {
        if (sqlite3_open(archivo.toUtf8().constData(), &db) != SQLITE_OK)
            throw std::runtime_error("sqlite3_open");
    }
    ~Sqlite() { sqlite3_close(db); }
    // The caller owns the returned statement and has to finalize it, because sqlite3_close refuses
    // to close a connection that still has statements.
    sqlite3_stmt* preparar(const QString& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        return s;
    }
    // Binds each value as text, with dates in ISO form as generar stored them. SQLite numbers
    // parameters from 1, hence i + 1.
    static void ligar(sqlite3_stmt* s, const QVariantList& valores) {
        for (int i = 0; i < valores.size(); ++i) {
            const QVariant& v = valores.at(i);
            const QByteArray t = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate).toUtf8()
                                                                : v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes. It is needed because t is destroyed at
            // the end of each turn, before the statement is stepped.
            sqlite3_bind_text(s, i + 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
    }
    void ejecutar(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

// The load's rows as a bare program keeps them: every column's value, then the two totals.
qint64 baseCarga(const QString& archivo, const QString& select, const QString& sumaDebe,
                 const QString& sumaHaber) {
    // Each call opens and closes its own connection, so that cost is part of the baseline time.
    Sqlite b(archivo);
    struct Fila {
        std::string texto[17];
        double numero[8];
    };
    std::vector<Fila> filas;
    sqlite3_stmt* s = b.preparar(select);
    while (sqlite3_step(s) == SQLITE_ROW) {
        Fila f;
        int t = 0, n = 0;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            const int tipo = sqlite3_column_type(s, c);
            // Sorted by the type of the value in this row, not by the declared column. NULL counts
            // as a number and reads as 0; once the eight numeric places are taken, further numbers
            // are kept as text.
            if ((tipo == SQLITE_FLOAT || tipo == SQLITE_INTEGER || tipo == SQLITE_NULL) && n < 8)
                f.numero[n++] = sqlite3_column_double(s, c);
            else if (t < 17) {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                // The pointer from SQLite is valid only until the next step, so the text is copied
                // here. A null pointer becomes an empty string, since std::string cannot be built
                // from one.
                f.texto[t++] = p ? p : "";
            }
        }
        filas.push_back(std::move(f));
    }
    sqlite3_finalize(s);
    // A sum without GROUP BY yields a single row, so one step makes SQLite do the whole
    // calculation. The value itself is not needed.
    for (const QString& suma : {sumaDebe, sumaHaber}) {
        sqlite3_stmt* q = b.preparar(suma);
        sqlite3_step(q);
        sqlite3_finalize(q);
    }
    return static_cast<qint64>(filas.size());
}

// Each statement is prepared, bound, run and finalized in turn. An UPDATE returns no rows, so
// anything but SQLITE_DONE is an error.
void baseReemplazo(Sqlite& b, const QList<SentenciaSql>& sentencias) {
    b.ejecutar("BEGIN");
    for (const auto& st : sentencias) {
        sqlite3_stmt* s = b.preparar(st.sql);
        Sqlite::ligar(s, st.valores);
        if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(b.db));
        sqlite3_finalize(s);
    }
    b.ejecutar("COMMIT");
}

// One row of the table: op and base are seconds, mb is the peak memory, and n is the size asked
// for on the command line.
struct Resultado {
    QString operacion;
    qint64 n = 0;
    double op = 0, base = 0;
    long mb = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    const auto [resultados, tamanos] = banco::leerArgumentos(app.arguments(), {10000, 100000});

    std::vector<Resultado> tabla;
    const QString cargaInicial = cargaSistema();
    for (const qint64 n : tamanos) {
        // Declared before the session and the bare connection, so it is destroyed after them and
        // the folder is removed once both are done with the file.
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("correccion.db"));
        generar(archivo, n);

        Entorno e;
        banco::conectar(e.sesion, archivo);
        sesion::Dll_Display aviso;  // no view: never cancels
        const correccion::FiltroAsientos todo;
        // Converted once, outside the timing, so the baseline runs text SQLite accepts and does
        // not pay for the translation.
        const QString select = e.sesion.datos.ConvertirSQL(correccion::SentenciaCarga(todo));
        const QString sumaDebe =
            QStringLiteral("SELECT SUM(IMPORTE) AS DEBE  FROM MV_ASIENTOS WHERE [DEBE-HABER]='D' ");
        const QString sumaHaber =
            QStringLiteral("SELECT SUM(IMPORTE) AS HABER  FROM MV_ASIENTOS WHERE [DEBE-HABER]='H' ");

        Sqlite bare(archivo);
        // Best of three, each operation beside its baseline so both see the same load.
        Resultado carga{QStringLiteral("carga de asientos (corrección)"), n, 1e9, 1e9, 0};
        qint64 filas = 0;
        for (int r = 0; r < 3; ++r) {
            // The model is built inside the timed block, so its construction and Form_Load count
            // as part of the load. A new one each round keeps rows from carrying over.
            carga.op = std::min(carga.op, segundos([&] {
                                    correccion::ModeloFrmModificaAsientos m(e.sesion, aviso);
                                    m.Form_Load();
                                    m.CmdEjecutar_Click();
                                    filas = m.MSFlexGrid1.Rows() - 1;
                                }));
            carga.base =
                std::min(carga.base, segundos([&] { baseCarga(archivo, select, sumaDebe, sumaHaber); }));
        }
        // This is the peak of the whole process and cannot go down, so a later row shows at least
        // the figure of the rows before it.
        carga.mb = picoMb();
        std::fprintf(stderr, "carga n=%lld filas=%lld op=%.3f base=%.3f\n", static_cast<long long>(n),
                     static_cast<long long>(filas), carga.op, carga.base);
        tabla.push_back(carga);

        // The internal load reads each voucher's and entry's difference besides the lines: both
        // loads over the same rows, the second beside the first as its baseline.
        Resultado saldos{QStringLiteral("carga interna con diferencias (base: sin ellas)"), n, 1e9, 1e9, 0};
        for (int r = 0; r < 3; ++r) {
            correccion::TiraProgreso tira;
            saldos.base =
                std::min(saldos.base, segundos([&] {
                             // The first flag is the only difference between the two timed calls:
                             // false here loads the lines alone, true below adds the differences.
                             correccion::CargarFilasAsientos(e.sesion, todo, false, false, aviso, tira);
                         }));
            saldos.op = std::min(
                saldos.op,
                segundos([&] { correccion::CargarFilasAsientos(e.sesion, todo, true, false, aviso, tira); }));
        }
        saldos.mb = picoMb();
        std::fprintf(stderr, "carga interna n=%lld sola=%.3f con diferencias=%.3f\n",
                     static_cast<long long>(n), saldos.base, saldos.op);
        tabla.push_back(saldos);

        Resultado reemplazo{QStringLiteral("reemplazo de cuenta"), n, 1e9, 1e9, 0};
        correccion::CamposFiltro campos;
        campos.fechaDesde = QStringLiteral("01/03/2024");
        campos.fechaHasta = QStringLiteral("31/03/2024");
        // The way back uses the filter built from the same fields as the replacement, so both
        // directions select by the same conditions.
        const auto filtro = correccion::ArmarFiltroReemplazo(campos).filtro;
        for (int r = 0; r < 3; ++r) {
            // The program replaces 2110 by 2111; the baseline puts it back: the same rows each time.
            e.dialogos.responder(respuesta::kSi);
            correccion::TiraProgreso tira;
            reemplazo.op = std::min(reemplazo.op, segundos([&] {
                                        correccion::ReemplazarCuenta(e.sesion, campos, QStringLiteral("2110"),
                                                                     QStringLiteral("2111"), tira);
                                    }));
            // The dialogs' messages accumulate over the rounds, and one confirmation is expected
            // in each. In the first round a second message means the replacement reported
            // something, and its text becomes the error.
            if (!e.dialogos.mensajes().isEmpty() && e.dialogos.mensajes().size() > r + 1)
                throw std::runtime_error(e.dialogos.mensajes().last().texto.toStdString());
            QList<SentenciaSql> vuelta =
                correccion::SentenciasReemplazo(filtro, QStringLiteral("2111"), QStringLiteral("2110"));
            for (auto& s : vuelta) s.sql = e.sesion.datos.ConvertirSQL(s.sql);
            // Counted before the baseline runs, because afterwards the lines are back on 2110. For
            // n = 10000 the count has to be 5000, one credit line per voucher.
            const qint64 cambiadas =
                e.sesion.datos
                    .AbrirConsulta(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE CUENTA = '2111'"))
                    .Campo(0)
                    .toLongLong();
            if (cambiadas != n / 2) throw std::runtime_error("el reemplazo no cambió las líneas esperadas");
            // The bare connection works on the same file, and its commit is what lets the session
            // find the lines on 2110 in the next round.
            reemplazo.base = std::min(reemplazo.base, segundos([&] { baseReemplazo(bare, vuelta); }));
        }
        reemplazo.mb = picoMb();
        std::fprintf(stderr, "reemplazo n=%lld op=%.3f base=%.3f\n", static_cast<long long>(n), reemplazo.op,
                     reemplazo.base);
        tabla.push_back(reemplazo);
        e.sesion.datos.Desconectar();
    }

    QString md;
    md += kInicio + QStringLiteral("\n## Corrección de asientos\n\n");
    // The second load average is read here, after all the measurements, while the first was taken
    // before them.
    md += QStringLiteral(
              "`build-release/bench_correccion --resultados bench/RESULTS.md` (Release), "
              "replaced at each run. Run %1 on %2, %3 hardware threads; load average %4 at the start and %5 "
              "at the end (the machine is shared, so seconds are noisy; the ratios less so).\n\n")
              .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'")),
                   QSysInfo::prettyProductName())
              .arg(QThread::idealThreadCount())
              .arg(cargaInicial, cargaSistema());
    md += QStringLiteral(
        "- carga de asientos (corrección): the window's run command in stand-alone mode over every line "
        "(`CmdEjecutar_Click`: the count, the grid statement, the rows with a header per voucher into the "
        "grid "
        "model, the two sums of the totals), with a notice without a view. Baseline: the same statement text "
        "and the two sums through `sqlite3_*`, every column kept in a row vector.\n"
        "- reemplazo de cuenta: `ReemplazarCuenta` of 2110 by 2111 over the whole month (the three UPDATEs "
        "in "
        "one transaction: N/2 journal lines and N/2 rows of each voucher table). Baseline: the same three "
        "statements with the same bound values through `sqlite3_*` in one transaction (putting 2110 back).\n"
        "- carga interna con diferencias: `CargarFilasAsientos` as the internal mode runs it (the lines, "
        "then "
        "every voucher's and entry's difference as loaded); its baseline is the same load without the "
        "differences.\n"
        "- Targets: the load within 3x its baseline, the replacement within 2x. Best of three runs "
        "each.\n\n");
    md += QStringLiteral("| operacion | N | segundos | filas/s | base s | op/base | pico MB |\n");
    md += QStringLiteral("|---|---:|---:|---:|---:|---:|---:|\n");
    for (const auto& r : tabla) {
        // The values follow the order of the heading above. With n = 10000, op = 0.25 and base =
        // 0.1, the row shows 40000 rows per second and a ratio of 2.50.
        md += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 |\n")
                  .arg(r.operacion)
                  .arg(r.n)
                  .arg(r.op, 0, 'f', 3)
                  .arg(static_cast<qint64>(static_cast<double>(r.n) / r.op))
                  .arg(r.base, 0, 'f', 3)
                  .arg(r.op / r.base, 0, 'f', 2)
                  .arg(r.mb);
    }
    // escribirResultados also replaces the character after the end marker, so this single line
    // break is taken out and put back and the file does not grow from run to run.
    md += kFin + QLatin1Char('\n');
    // The table goes to standard output and the progress lines to standard error, so they can be
    // redirected separately. Without --resultados this is the only place the table appears.
    std::fputs(md.toUtf8().constData(), stdout);

    banco::escribirResultados(resultados, md, kInicio, kFin);
    return 0;
}
