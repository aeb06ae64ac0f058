// trelvada-bench: runs the program's own commands headless on generated data and, after each one,
// its baseline (trelvada-bench-base: the least work a careful hand-written sqlite3 program does for
// the same stored rows and list rows) in its own process on a copy of the file the command started
// from. Each round gives each operation the ratio program / baseline of that round; the report
// gives their median and range over the rounds, the peaks, the statements, and the targets met or
// not. The output is Markdown, ready for bench/RESULTS.md.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "GeneradorDatos.h"
#include "Medicion.h"
#include "Operaciones.h"

using namespace trelvada::bench;

namespace {

const char* const kUso =
    "Uso: trelvada-bench [--n FILAS] [--rondas K] [--millon] [--carpeta DIR] [--resultados ARCHIVO]\n"
    "                    [--traza ARCHIVO] [--base EJECUTABLE]\n"
    "  Mide las operaciones del programa sobre datos generados de 10.000 y 100.000 filas (las que no\n"
    "  pasen de FILAS), cada una seguida de su base (trelvada-bench-base, en su propio proceso, sobre\n"
    "  una copia de la base con la que empezó), e imprime en Markdown la mediana de las razones de\n"
    "  cada ronda con su rango, los picos, las sentencias y los objetivos.\n"
    "  --n FILAS            el mayor tamaño medido en rondas (por defecto 100000)\n"
    "  --rondas K           rondas por tamaño (por defecto 5)\n"
    "  --millon             además una ronda a 1.000.000 de filas (larga)\n"
    "  --carpeta DIR        dónde se escriben las bases y los archivos de la medición\n"
    "                       (por defecto la carpeta temporal, trelvada-bench)\n"
    "  --resultados ARCHIVO reemplaza en ARCHIVO (bench/RESULTS.md) el bloque de esta medición\n"
    "  --traza ARCHIVO      escribe en ARCHIVO cada sentencia del programa por operación, con su tiempo\n"
    "  --base EJECUTABLE    la base (por defecto trelvada-bench-base junto a este programa)\n"
    "  --help, -h           muestra este texto\n";

// escribirBloque looks for this pair and writes it back around the new text, so the next run finds
// its place again. Changing either text would make that run append a second block.
const char* const kInicioBloque = "<!-- banco: inicio -->";
const char* const kFinBloque = "<!-- banco: fin -->";

// Limits for the table of targets. The ratio, the peaks and the seconds are compared with the
// median over the rounds; the statement count with the maximum. Peaks are in MB of 1024 KB, so
// 1536 is 1.5 GB.
constexpr double kRazon = 1.5;
constexpr std::int64_t kSentenciasMaximas = 50;
constexpr double kPico100kMb = 300;
constexpr double kPico1MMb = 1536;
constexpr double kAplicar1MSegundos = 0.03;
constexpr std::int64_t kMillon = 1000000;

QString procesador() {
    QFile f(QStringLiteral("/proc/cpuinfo"));
    if (!f.open(QIODevice::ReadOnly)) return QSysInfo::currentCpuArchitecture();
    // The file repeats the entry for each logical processor, so the first match is enough. Some
    // architectures have no such line, and the architecture's name serves instead.
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("model name")) return QString::fromLatin1(l.mid(l.indexOf(':') + 1)).trimmed();
    return QSysInfo::currentCpuArchitecture();
}

QString cargaDelSistema() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    // "0.52 0.58 0.59 1/467 12345" is cut to its first three fields, the averages over 1, 5 and 15
    // minutes.
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// The commit the binary's sources are at, marked when the tree has changes.
QString commitDeLasFuentes() {
    QProcess git;
    git.start(QStringLiteral("git"),
              {QStringLiteral("-C"), QStringLiteral(TRELVADA_DIR_FUENTES), QStringLiteral("rev-parse"),
               QStringLiteral("--short"), QStringLiteral("HEAD")});
    // A missing git, a folder outside a repository or a wait of over five seconds gives "?", so
    // the bench can run without git.
    if (!git.waitForFinished(5000) || git.exitCode() != 0) return QStringLiteral("?");
    QString commit = QString::fromLatin1(git.readAllStandardOutput()).trimmed();
    // The same process object can start again because its first run has finished and its output is
    // already read. Untracked files are left out, so a results file not yet added does not mark
    // the commit as changed.
    git.start(QStringLiteral("git"),
              {QStringLiteral("-C"), QStringLiteral(TRELVADA_DIR_FUENTES), QStringLiteral("status"),
               QStringLiteral("--porcelain"), QStringLiteral("--untracked-files=no")});
    if (git.waitForFinished(5000) && !git.readAllStandardOutput().trimmed().isEmpty())
        commit += QStringLiteral(" (con cambios sin confirmar)");
    return commit;
}

// The rounds of one operation at one size.
struct Rondas {
    std::string nombre;
    Clase clase = Clase::LecturaEscritura;
    // Rows the operation works on, which can differ from the size N: correrRonda multiplies N by
    // the operation's own factor.
    std::int64_t filas = 0;
    // Holds the rounds that finished. One that threw adds nothing here, so the size can be below
    // the number of rounds asked for.
    std::vector<Resultado> r;
    std::string fallo;  // why a round could not run
};

// Median and range of a figure over the rounds.
struct Resumen {
    double mediana = 0, minimo = 0, maximo = 0;
};

// The vector comes by value because it is sorted here. An odd count takes the middle value, {3, 1,
// 2} giving 2; an even one averages the two middle values, {1, 2, 3, 4} giving 2.5. An empty
// vector gives zeros, so callers check for rounds first.
Resumen resumir(std::vector<double> v) {
    Resumen r;
    if (v.empty()) return r;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    r.mediana = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    r.minimo = v.front();
    r.maximo = v.back();
    return r;
}

// Picks one figure out of each finished round and summarises it. For a ratio this means the median
// of the rounds' ratios, not the ratio of two medians: with 2, 3 and 8 s against 1, 2 and 2 s the
// ratios are 2, 1.5 and 4, whose median is 2, while the medians alone would give 1.5.
template <class F>
Resumen resumir(const Rondas& o, F figura) {
    std::vector<double> v;
    for (const Resultado& x : o.r) v.push_back(figura(x));
    return resumir(std::move(v));
}

// Both times come from the same round, so load that slows the whole round weighs on both. 0 stands
// for a baseline without a time and also avoids the division by zero.
double razon(const Resultado& x) {
    return x.r.base.segundos > 0 ? x.r.medida.segundos / x.r.base.segundos : 0;
}

// The same in CPU time: on a loaded machine, the part of the wall time spent waiting for a core
// falls out of it.
double razonCpu(const Resultado& x) {
    return x.r.base.segundosCpu > 0 ? x.r.medida.segundosCpu / x.r.base.segundosCpu : 0;
}

// The format must hold exactly one conversion for a double; nothing checks it against the value.
QString fmt(const char* formato, double v) {
    return QString::asprintf(formato, v);
}

// Gives "1.20 (1.10-1.35)", or the bare figure when all rounds agree, as with a single round. The
// comparison is made before rounding, so close values can still print as "0.003 (0.003-0.003)".
QString conRango(const char* formato, const Resumen& r) {
    if (r.minimo == r.maximo) return fmt(formato, r.mediana);
    return fmt(formato, r.mediana) + QStringLiteral(" (") + fmt(formato, r.minimo) + QStringLiteral("-") +
           fmt(formato, r.maximo) + QLatin1Char(')');
}

QString si(bool cumplido) {
    return cumplido ? QStringLiteral("cumplido") : QStringLiteral("**no cumplido**");
}

void copiarBase(const QString& de, const QString& a) {
    // QFile::copy does not overwrite, so the old copy has to go first. Its -wal and -shm must go
    // with it: SQLite would otherwise find the journal of the previous round beside a new
    // database.
    for (const char* sufijo : {"", "-wal", "-shm"}) QFile::remove(a + QLatin1String(sufijo));
    // This copies the main file alone, so the generated database must have its changes there and
    // not in a journal of its own.
    if (!QFile::copy(de, a)) throw std::runtime_error("no se pudo copiar la base generada");
}

void escribirBloque(const QString& archivo, const QString& bloque) {
    QString texto;
    QFile f(archivo);
    // A file that cannot be opened counts as empty, so a results file that does not exist yet is
    // created below.
    if (f.open(QIODevice::ReadOnly)) texto = QString::fromUtf8(f.readAll());
    f.close();
    const QString inicio = QLatin1String(kInicioBloque), fin = QLatin1String(kFinBloque);
    // The block ends in a line break, since every line of the report adds one, and so the closing
    // marker stands on its own line.
    const QString nuevo = inicio + QLatin1Char('\n') + bloque + fin;
    const qsizetype a = texto.indexOf(inicio), b = texto.indexOf(fin);
    // Replaces from the first character of the opening marker to the last of the closing one: with
    // a = 100, b = 900 and a closing marker of 19 characters, 819 characters go. Text around them
    // stays. If a marker is missing or they are in the wrong order, the block is appended after a
    // blank line.
    if (a >= 0 && b > a)
        texto.replace(a, b + fin.size() - a, nuevo);
    else
        texto += (texto.isEmpty() || texto.endsWith(QLatin1Char('\n')) ? QString() : QStringLiteral("\n")) +
                 QLatin1Char('\n') + nuevo + QLatin1Char('\n');
    // The old content is cut off here, which is why the whole new text is put together first. main
    // catches the exception and ends with 1.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("no se pudo escribir " + archivo.toStdString());
    f.write(texto.toUtf8());
}

// The statements of one command, the same texts summed, the slowest first.
void escribirTraza(QFile& f, const std::string& operacion, std::int64_t n, const Medidor::Resultado& r) {
    // For each text, how many times it ran and its total seconds: three runs of 0.01, 0.02 and
    // 0.03 s become one entry with 3 and 0.06.
    std::map<std::string, std::pair<int, double>> porTexto;
    double total = 0;
    for (const SentenciaTrazada& s : r.traza) {
        auto& x = porTexto[s.sql];
        ++x.first;
        x.second += s.segundos;
        total += s.segundos;
    }
    // A map stays ordered by its key, the SQL text, so the entries move to a vector to be ordered
    // by time.
    std::vector<std::pair<std::string, std::pair<int, double>>> v(porTexto.begin(), porTexto.end());
    std::sort(v.begin(), v.end(),
              [](const auto& a, const auto& b) { return a.second.second > b.second.second; });
    f.write(QStringLiteral("\n## %1, N = %2: %3 s en total, %4 s en sentencias (%5 sentencias)\n\n")
                .arg(QString::fromStdString(operacion))
                .arg(n)
                .arg(fmt("%.3f", r.medida.segundos), fmt("%.3f", total))
                .arg(r.traza.size())
                .toUtf8());
    // The share is of the command's whole time, not of the sum of its statements: 0.5 s within a
    // command of 2 s shows as 25%. simplified() folds line breaks and runs of spaces, keeping each
    // statement on one list line. The SQL goes in with the last arg() call, so a "%1" inside it is
    // not taken for a marker.
    for (const auto& [sql, x] : v)
        f.write(QStringLiteral("- %1 s (%2 x, %3%): `%4`\n")
                    .arg(fmt("%.4f", x.second))
                    .arg(x.first)
                    .arg(fmt("%.0f", r.medida.segundos > 0 ? 100 * x.second / r.medida.segundos : 0),
                         QString::fromStdString(sql).simplified())
                    .toUtf8());
}

// One round of every operation on a fresh copy of the size's data.
void correrRonda(const DatosGenerados& original, const QString& carpeta, int k, Medidor& medidor,
                 std::vector<Rondas>& rondas, QFile* traza) {
    const std::int64_t n = original.lineas;
    DatosGenerados datos = original;
    datos.base = QDir(carpeta).filePath(QStringLiteral("bench-%1-corrida.db").arg(n));
    copiarBase(original.base, datos.base);
    const std::vector<Operacion> ops = operaciones();
    // The first round creates the entries and later ones find them by position, so operaciones()
    // must return the same operations in the same order each time.
    rondas.resize(ops.size());
    for (size_t i = 0; i < ops.size(); ++i) {
        const Operacion& op = ops[i];
        Rondas& o = rondas[i];
        o.nombre = op.nombre;
        o.clase = op.clase;
        Resultado r;
        try {
            // A failure costs this operation its round and no more: the message is kept for the
            // report, replacing an earlier one, and the loop goes on with the next operation.
            r = op.correr(datos, medidor);
        } catch (const std::exception& e) {
            o.fallo = e.what();
            std::fprintf(stderr, "  %s (%lld): falló: %s\n", op.nombre.c_str(), static_cast<long long>(n),
                         e.what());
            continue;
        }
        // The result's filas is a factor of N: 0.5 at 100,000 rows gives 50,000.
        o.filas = static_cast<std::int64_t>(static_cast<double>(n) * r.filas);
        const Medida& x = r.r.medida;
        // Progress goes to stderr, which leaves stdout as clean Markdown that can be redirected to
        // a file.
        std::fprintf(
            stderr,
            "  %s (%lld, ronda %d): %.3f s, base %.3f s (%.2fx); CPU %.3f s (sistema %.3f s), base "
            "%.3f s (%.2fx); %lld fallos de página; %lld sentencias, pico %lld MB, al empezar %lld MB\n",
            op.nombre.c_str(), static_cast<long long>(n), k + 1, x.segundos, r.r.base.segundos, razon(r),
            x.segundosCpu, x.segundosSistema, r.r.base.segundosCpu, razonCpu(r),
            static_cast<long long>(x.fallosPagina), static_cast<long long>(x.sentencias),
            static_cast<long long>(x.picoMemoriaKb / 1024), static_cast<long long>(x.inicialKb / 1024));
        if (traza) escribirTraza(*traza, op.nombre, n, r.r);
        // The texts of the statements are dropped once written. Kept for every round, they would
        // grow this process, where the commands run, and raise the peaks measured later.
        r.r.traza.clear();
        o.r.push_back(std::move(r));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // Without TZ the C library reads the zone file at every local-time conversion; naming the
    // same file once keeps the zone and saves that work on every date of a load.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    std::int64_t maximo = 100000;
    int rondas = 5;
    bool millon = false;
    QString carpeta = QDir::temp().filePath(QStringLiteral("trelvada-bench"));
    QString resultados, archivoTraza;
    // applicationDirPath() needs the application object, so this default comes after it.
    QString ejecutableBase =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("trelvada-bench-base"));
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& opcion = args[i];
        if (opcion == QLatin1String("--help") || opcion == QLatin1String("-h")) {
            std::fputs(kUso, stdout);
            return 0;
        }
        if (opcion == QLatin1String("--millon")) {
            millon = true;
            continue;
        }
        // Checked before the value is taken, so an unknown option and a known one left without its
        // value end in the same message and exit code 2.
        const bool conValor = opcion == QLatin1String("--n") || opcion == QLatin1String("--carpeta") ||
                              opcion == QLatin1String("--rondas") ||
                              opcion == QLatin1String("--resultados") || opcion == QLatin1String("--traza") ||
                              opcion == QLatin1String("--base");
        if (!conValor || i + 1 >= args.size()) {
            std::fprintf(stderr, "trelvada-bench: opción desconocida o sin valor: %s\n\n%s",
                         qPrintable(opcion), kUso);
            return 2;
        }
        // Moves past the value, so it is not read as an option in the next turn.
        const QString valor = args[++i];
        if (opcion == QLatin1String("--carpeta")) {
            carpeta = valor;
            continue;
        }
        if (opcion == QLatin1String("--resultados")) {
            resultados = valor;
            continue;
        }
        if (opcion == QLatin1String("--traza")) {
            archivoTraza = valor;
            continue;
        }
        if (opcion == QLatin1String("--base")) {
            ejecutableBase = valor;
            continue;
        }
        // Just --n and --rondas reach this point. Zero, negatives and text that is not a number
        // are refused.
        bool ok = false;
        const qlonglong numero = valor.toLongLong(&ok);
        if (!ok || numero < 1) {
            std::fprintf(stderr, "trelvada-bench: %s espera un número positivo, no %s\n", qPrintable(opcion),
                         qPrintable(valor));
            return 2;
        }
        if (opcion == QLatin1String("--n"))
            maximo = numero;
        else
            rondas = static_cast<int>(std::min<qlonglong>(numero, 100));
    }
    // The sizes end up in ascending order, with the largest asked for last: 5,000 gives {5,000},
    // 50,000 gives {10,000, 50,000} and 200,000 gives {10,000, 100,000, 200,000}. --millon adds
    // its size when the largest is below it, so it is not run twice.
    std::vector<std::int64_t> tamanos;
    for (std::int64_t n : {10000LL, 100000LL})
        if (n <= maximo) tamanos.push_back(n);
    if (tamanos.empty() || tamanos.back() != maximo) tamanos.push_back(maximo);
    if (millon && tamanos.back() < kMillon) tamanos.push_back(kMillon);
    QDir().mkpath(carpeta);
    // Opened before any data is generated, so that a wrong path ends the program at once and not
    // after the measuring. A null pointer means no trace was asked for.
    std::unique_ptr<QFile> traza;
    if (!archivoTraza.isEmpty()) {
        traza = std::make_unique<QFile>(archivoTraza);
        if (!traza->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "trelvada-bench: no se pudo escribir %s\n", qPrintable(archivoTraza));
            return 2;
        }
        traza->write("# Sentencias del programa por operación (tiempo de cada una según sqlite3_trace_v2)\n");
    }

    // Read before generating the data, whose own work would raise the averages.
    const QString cargaInicial = cargaDelSistema();
    const QDateTime comienzo = QDateTime::currentDateTimeUtc();
    QString informe;
    // Each line goes both to the report kept for the results file and to stdout, flushed at once
    // so that it is seen while the bench is still running.
    auto linea = [&](const QString& t) {
        informe += t + QLatin1Char('\n');
        std::printf("%s\n", qPrintable(t));
        std::fflush(stdout);
    };
    linea(QStringLiteral("`trelvada-bench --n %1 --rondas %2%3`, reemplazado en cada corrida.\n")
              .arg(maximo)
              .arg(rondas)
              .arg(millon ? QStringLiteral(" --millon") : QString()));
    linea(QStringLiteral("- Fecha: %1 UTC; fuentes en `%2`.")
              .arg(comienzo.toString(QStringLiteral("yyyy-MM-dd HH:mm")), commitDeLasFuentes()));
    linea(QStringLiteral("- Maquina: %1, %2, %3 hilos; carga (1, 5, 15 min) al empezar %4.")
              .arg(QSysInfo::prettyProductName(), procesador())
              .arg(QThread::idealThreadCount())
              .arg(cargaInicial));
    linea(QStringLiteral(
              "- %1 rondas por tamaño%2; en cada una, cada operación del programa y luego su base en "
              "su propio proceso. Razón = programa / base de la misma ronda: mediana (mínimo-máximo). "
              "Tiempos y picos: mediana (mínimo-máximo).\n")
              .arg(rondas)
              .arg(millon ? QStringLiteral(" (una sola a 1.000.000)") : QString()));

    Medidor medidor(carpeta, ejecutableBase, traza != nullptr);
    // Every size is generated first; each round then runs every size once, so that a slow spell of
    // a shared machine falls on all sizes alike.
    std::map<std::int64_t, DatosGenerados> originales;
    for (std::int64_t n : tamanos) {
        std::fprintf(stderr, "generando %lld filas...\n", static_cast<long long>(n));
        originales.emplace(n, generar(carpeta, n));
    }
    // Sizes of a million or more run in the last round alone, and the ascending order puts them at
    // its end. The trace belongs to the first round, so a million appears in it just when there is
    // a single round, as that one is both first and last.
    std::map<std::int64_t, std::vector<Rondas>> porTamano;
    // The one round at a million comes last: the heap it leaves to the process would otherwise be the
    // floor of every later round's peaks.
    for (int k = 0; k < rondas; ++k)
        for (std::int64_t n : tamanos)
            if (n < kMillon || k == rondas - 1)
                correrRonda(originales.at(n), carpeta, k, medidor, porTamano[n],
                            k == 0 ? traza.get() : nullptr);

    linea(QStringLiteral(
        "| operacion | filas | programa s | base s | programa / base | CPU programa s | CPU base s | "
        "CPU programa / base | sentencias | pico programa MB | residente al empezar MB | "
        "pico base MB | rondas |"));
    linea(QStringLiteral("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"));
    for (std::int64_t n : tamanos)
        for (const Rondas& o : porTamano[n]) {
            const QString nombre = QString::fromStdString(o.nombre);
            // Without a finished round there is nothing to summarise: the row carries the reason,
            // and the remaining cells stay blank to keep the thirteen columns.
            if (o.r.empty()) {
                linea(QStringLiteral("| %1 | %2 | falló: %3 | | | | | | | | | | |")
                          .arg(nombre)
                          .arg(n)
                          .arg(QString::fromStdString(o.fallo)));
                continue;
            }
            // Taken from the first finished round and applied to the whole row. Operations without
            // a baseline show "-" where a zero could be read as a measured time.
            const bool conBase = o.r.front().r.conBase;
            const auto s = resumir(o, [](const Resultado& x) { return x.r.medida.segundos; });
            const auto b = resumir(o, [](const Resultado& x) { return x.r.base.segundos; });
            const auto q = resumir(o, [](const Resultado& x) { return razon(x); });
            const auto c = resumir(o, [](const Resultado& x) { return x.r.medida.segundosCpu; });
            const auto cb = resumir(o, [](const Resultado& x) { return x.r.base.segundosCpu; });
            const auto qc = resumir(o, [](const Resultado& x) { return razonCpu(x); });
            const auto st =
                resumir(o, [](const Resultado& x) { return static_cast<double>(x.r.medida.sentencias); });
            const auto p = resumir(o, [](const Resultado& x) { return x.r.medida.picoMemoriaKb / 1024.0; });
            const auto pb = resumir(o, [](const Resultado& x) { return x.r.base.picoMemoriaKb / 1024.0; });
            // The memory the process already held when the command began. The peak cannot fall
            // below it, so the two columns are to be read together.
            const auto pi = resumir(o, [](const Resultado& x) { return x.r.medida.inicialKb / 1024.0; });
            const QString sinBase = QStringLiteral("-");
            // Each arg() call fills the lowest markers left: %1, then %2, then %3 to %11 together,
            // then %12 and %13. The values must therefore keep the order of the heading. The last
            // cell is the number of finished rounds, with the reason added if some round failed.
            linea(QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 | %11 | %12 | %13 |")
                      .arg(nombre)
                      .arg(o.filas)
                      .arg(conRango("%.3f", s), conBase ? conRango("%.3f", b) : sinBase,
                           conBase ? conRango("%.2f", q) : sinBase, conRango("%.3f", c),
                           conBase ? conRango("%.3f", cb) : sinBase, conBase ? conRango("%.2f", qc) : sinBase,
                           conRango("%.0f", st), conRango("%.0f", p), conRango("%.0f", pi))
                      .arg(conBase ? conRango("%.0f", pb) : sinBase)
                      .arg(QStringLiteral("%1%2")
                               .arg(o.r.size())
                               .arg(o.fallo.empty() ? QString()
                                                    : QStringLiteral(" (falló: %1)")
                                                          .arg(QString::fromStdString(o.fallo)))));
        }

    // The targets, at 100k and at 1M.
    linea(QStringLiteral("\nObjetivos (mediana de las rondas):\n"));
    linea(QStringLiteral("| objetivo | N | operacion | resultado | veredicto |"));
    linea(QStringLiteral("|---|---:|---|---|---|"));
    // Targets exist for two sizes, so a run with --n 50000 and no --millon prints the heading with
    // no rows below it.
    for (std::int64_t n : tamanos) {
        if (n != 100000 && n != kMillon) continue;
        const std::vector<Rondas>& os = porTamano[n];
        // Asking with count() first avoids creating an empty entry for a size that was not
        // measured.
        const std::vector<Rondas>* a10k = porTamano.count(10000) ? &porTamano[10000] : nullptr;
        for (size_t i = 0; i < os.size(); ++i) {
            const Rondas& o = os[i];
            const QString nombre = QString::fromStdString(o.nombre);
            // An operation with no finished round misses its targets. One that failed in some
            // rounds is judged by those that finished.
            if (o.r.empty()) {
                linea(QStringLiteral("| todos | %1 | %2 | falló | **no cumplido** |").arg(n).arg(nombre));
                continue;
            }
            // The verdict rests on the wall-time ratio. The CPU ratio stands beside it to tell a
            // slow program from a busy machine.
            if (o.clase == Clase::LecturaEscritura) {
                const auto q = resumir(o, [](const Resultado& x) { return razon(x); });
                const auto qc = resumir(o, [](const Resultado& x) { return razonCpu(x); });
                linea(QStringLiteral("| hasta %1x su base | %2 | %3 | %4x (CPU: %5x) | %6 |")
                          .arg(fmt("%.1f", kRazon))
                          .arg(n)
                          .arg(nombre, conRango("%.2f", q), conRango("%.2f", qc), si(q.mediana <= kRazon)));
            }
            // The time limit was set for a million rows, so at 100,000 this kind of operation gets
            // no such row.
            if (o.clase == Clase::Aplicar && n == kMillon) {
                const auto s = resumir(o, [](const Resultado& x) { return x.r.medida.segundos; });
                linea(QStringLiteral("| a lo sumo %1 s | %2 | %3 | %4 s | %5 |")
                          .arg(fmt("%.2f", kAplicar1MSegundos))
                          .arg(n)
                          .arg(nombre, conRango("%.3f", s), si(s.mediana <= kAplicar1MSegundos)));
            }
            const double topeMb = n == kMillon ? kPico1MMb : kPico100kMb;
            const auto p = resumir(o, [](const Resultado& x) { return x.r.medida.picoMemoriaKb / 1024.0; });
            linea(QStringLiteral("| pico a lo sumo %1 MB | %2 | %3 | %4 MB | %5 |")
                      .arg(fmt("%.0f", topeMb))
                      .arg(n)
                      .arg(nombre, conRango("%.0f", p), si(p.mediana <= topeMb)));
            // Statements: at most a fixed number whatever the rows, and no more than at 10k.
            const auto st =
                resumir(o, [](const Resultado& x) { return static_cast<double>(x.r.medida.sentencias); });
            // Stays empty when 10,000 rows were not measured, as with --n 5000 --millon, or when
            // the operation failed there. The fixed limit is then the one test.
            std::optional<double> antes;
            if (a10k && i < a10k->size() && !(*a10k)[i].r.empty())
                antes = resumir((*a10k)[i], [](const Resultado& x) {
                            return static_cast<double>(x.r.medida.sentencias);
                        }).maximo;
            // The maxima are compared, so one round with more statements is enough to miss. With
            // 18 at 10,000 rows, 18 at 100,000 passes but 19 does not, although both are under 50.
            const bool constantes = st.maximo <= kSentenciasMaximas && (!antes || st.maximo <= *antes);
            linea(QStringLiteral("| sentencias independientes de N, a lo sumo %1 | %2 | %3 | %4%5 | %6 |")
                      .arg(kSentenciasMaximas)
                      .arg(n)
                      .arg(nombre, fmt("%.0f", st.maximo),
                           antes ? QStringLiteral(" (a 10k: %1)").arg(fmt("%.0f", *antes)) : QString(),
                           si(constantes)));
        }
    }
    linea(
        QStringLiteral("\n- Carga (1, 5, 15 min) al empezar %1, al terminar %2; %3 minutos en total.")
            .arg(cargaInicial, cargaDelSistema())
            .arg(fmt("%.1f", static_cast<double>(comienzo.secsTo(QDateTime::currentDateTimeUtc())) / 60.0)));
    // Done last, with the report already on stdout, so a file that cannot be written loses nothing
    // but gives exit code 1. Missed targets leave the code at 0; they show in the table.
    if (!resultados.isEmpty()) {
        try {
            escribirBloque(resultados, informe);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "trelvada-bench: %s\n", e.what());
            return 1;
        }
    }
    return 0;
}
