// trelvada-bench: runs the program's own commands headless on generated data at growing sizes and
// prints, beside each operation, its CPU time, the statements it sent, its peak memory and two
// baselines: the fair one (a bare sqlite3 program doing the same logical work on the program's own
// schema) and the old one (as many rows into a bare table). Then the growth from 10k to 100k and
// the targets at the largest size, met or not. The output is Markdown, ready for bench/RESULTS.md.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "GeneradorDatos.h"
#include "Medicion.h"
#include "Operaciones.h"

using namespace trelvada::bench;

namespace {

const char* const kUso =
    "Uso: trelvada-bench [--n FILAS] [--repeticiones K] [--carpeta DIR] [--resultados ARCHIVO]\n"
    "  Mide las operaciones del programa sobre datos generados de 1.000, 10.000 y 100.000 filas\n"
    "  (las que no pasen de FILAS), cada una contra su base justa (sqlite3 sobre el esquema del\n"
    "  programa) y la base antigua, e imprime en Markdown las tablas, el crecimiento y los objetivos.\n"
    "  --n FILAS            el mayor tamaño medido (por defecto 100000)\n"
    "  --repeticiones K     corre K veces cada tamaño y toma la más rápida (por defecto 3)\n"
    "  --carpeta DIR        dónde se escriben las bases y los archivos de la medición\n"
    "                       (por defecto la carpeta temporal, trelvada-bench)\n"
    "  --resultados ARCHIVO reemplaza en ARCHIVO (bench/RESULTS.md) el bloque de esta medición\n"
    "  --help, -h           muestra este texto\n";

const char* const kInicioBloque = "<!-- banco: inicio -->";
const char* const kFinBloque = "<!-- banco: fin -->";

// The objectives at 100k rows.
constexpr double kRazonJusta = 1.5;
constexpr double kAplicarSegundos = 0.1;
constexpr double kComparacionSegundos = 0.3;
constexpr std::int64_t kSentenciasMaximas = 50;
constexpr double kPicoCuentaMb = 300;

QString procesador() {
    QFile f(QStringLiteral("/proc/cpuinfo"));
    if (!f.open(QIODevice::ReadOnly)) return QSysInfo::currentCpuArchitecture();
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("model name")) return QString::fromLatin1(l.mid(l.indexOf(':') + 1)).trimmed();
    return QSysInfo::currentCpuArchitecture();
}

QString cargaDelSistema() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// The commit the binary's sources are at, marked when the tree has changes.
QString commitDeLasFuentes() {
    QProcess git;
    git.start(QStringLiteral("git"),
              {QStringLiteral("-C"), QStringLiteral(TRELVADA_DIR_FUENTES), QStringLiteral("rev-parse"),
               QStringLiteral("--short"), QStringLiteral("HEAD")});
    if (!git.waitForFinished(5000) || git.exitCode() != 0) return QStringLiteral("?");
    QString commit = QString::fromLatin1(git.readAllStandardOutput()).trimmed();
    git.start(QStringLiteral("git"),
              {QStringLiteral("-C"), QStringLiteral(TRELVADA_DIR_FUENTES), QStringLiteral("status"),
               QStringLiteral("--porcelain"), QStringLiteral("--untracked-files=no")});
    if (git.waitForFinished(5000) && !git.readAllStandardOutput().trimmed().isEmpty())
        commit += QStringLiteral(" (con cambios sin confirmar)");
    return commit;
}

// The best of the repetitions of one operation at one size.
struct Mejor {
    std::string nombre;
    Clase clase = Clase::LecturaEscritura;
    std::int64_t filas = 0;
    int corridas = 0;
    Resultado r;         // the fastest run's figures (times replaced by each one's best)
    double antigua = 0;  // the old baseline's best
    std::string fallo;   // why the operation could not run
};

void mejorar(Mejor& m, const Resultado& r, double antigua) {
    if (m.corridas++ == 0) {
        m.r = r;
        m.antigua = antigua;
        return;
    }
    m.r.medida.segundos = std::min(m.r.medida.segundos, r.medida.segundos);
    m.r.medida.segundosCpu = std::min(m.r.medida.segundosCpu, r.medida.segundosCpu);
    m.r.medida.picoMemoriaKb = std::max(m.r.medida.picoMemoriaKb, r.medida.picoMemoriaKb);
    m.r.medida.sentencias = std::max(m.r.medida.sentencias, r.medida.sentencias);
    m.r.justa.segundos = std::min(m.r.justa.segundos, r.justa.segundos);
    m.r.justa.segundosCpu = std::min(m.r.justa.segundosCpu, r.justa.segundosCpu);
    m.antigua = std::min(m.antigua, antigua);
}

double razonJusta(const Mejor& m) {
    return m.r.conJusta && m.r.justa.segundos > 0 ? m.r.medida.segundos / m.r.justa.segundos : 0;
}

QString fmt(const char* formato, double v) {
    return QString::asprintf(formato, v);
}

QString si(bool cumplido) {
    return cumplido ? QStringLiteral("cumplido") : QStringLiteral("**no cumplido**");
}

void copiarBase(const QString& de, const QString& a) {
    for (const char* sufijo : {"", "-wal", "-shm"}) QFile::remove(a + QLatin1String(sufijo));
    if (!QFile::copy(de, a)) throw std::runtime_error("no se pudo copiar la base generada");
}

void escribirBloque(const QString& archivo, const QString& bloque) {
    QString texto;
    QFile f(archivo);
    if (f.open(QIODevice::ReadOnly)) texto = QString::fromUtf8(f.readAll());
    f.close();
    const QString inicio = QLatin1String(kInicioBloque), fin = QLatin1String(kFinBloque);
    const QString nuevo = inicio + QLatin1Char('\n') + bloque + fin;
    const qsizetype a = texto.indexOf(inicio), b = texto.indexOf(fin);
    if (a >= 0 && b > a)
        texto.replace(a, b + fin.size() - a, nuevo);
    else
        texto += (texto.isEmpty() || texto.endsWith(QLatin1Char('\n')) ? QString() : QStringLiteral("\n")) +
                 QLatin1Char('\n') + nuevo + QLatin1Char('\n');
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("no se pudo escribir " + archivo.toStdString());
    f.write(texto.toUtf8());
}

// One run of every operation on a fresh copy of the size's data, each kept if it is the fastest.
void correrRonda(const DatosGenerados& original, const QString& carpeta, int k, Medidor& medidor,
                 std::vector<Mejor>& mejores) {
    const std::int64_t n = original.lineas;
    DatosGenerados datos = original;
    datos.base = QDir(carpeta).filePath(QStringLiteral("bench-%1-corrida.db").arg(n));
    copiarBase(original.base, datos.base);
    const std::vector<Operacion> ops = operaciones();
    mejores.resize(ops.size());
    for (size_t i = 0; i < ops.size(); ++i) {
        const Operacion& op = ops[i];
        Mejor& m = mejores[i];
        m.nombre = op.nombre;
        m.clase = op.clase;
        Resultado r;
        try {
            r = op.correr(datos, medidor);
        } catch (const std::exception& e) {
            m.fallo = e.what();
            std::fprintf(stderr, "  %s (%lld): falló: %s\n", op.nombre.c_str(), static_cast<long long>(n),
                         e.what());
            continue;
        }
        m.filas = static_cast<std::int64_t>(static_cast<double>(n) * r.filas);
        const Base base = medirBase(carpeta, m.filas);
        mejorar(m, r, r.baseEsLectura ? base.leer : base.insertar + base.leer);
        std::fprintf(stderr, "  %s (%lld, corrida %d): %.3f s, justa %.3f s, %lld sentencias, pico %lld MB\n",
                     op.nombre.c_str(), static_cast<long long>(n), k + 1, r.medida.segundos, r.justa.segundos,
                     static_cast<long long>(r.medida.sentencias),
                     static_cast<long long>(r.medida.picoMemoriaKb / 1024));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // Without TZ the C library reads the zone file at every local-time conversion; naming the
    // same file once keeps the zone and saves that work on every date of a load.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    std::int64_t maximo = 100000;
    int repeticiones = 3;
    QString carpeta = QDir::temp().filePath(QStringLiteral("trelvada-bench"));
    QString resultados;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& opcion = args[i];
        if (opcion == QLatin1String("--help") || opcion == QLatin1String("-h")) {
            std::fputs(kUso, stdout);
            return 0;
        }
        const bool conValor = opcion == QLatin1String("--n") || opcion == QLatin1String("--carpeta") ||
                              opcion == QLatin1String("--repeticiones") ||
                              opcion == QLatin1String("--resultados");
        if (!conValor || i + 1 >= args.size()) {
            std::fprintf(stderr, "trelvada-bench: opción desconocida o sin valor: %s\n\n%s",
                         qPrintable(opcion), kUso);
            return 2;
        }
        const QString valor = args[++i];
        if (opcion == QLatin1String("--carpeta")) {
            carpeta = valor;
            continue;
        }
        if (opcion == QLatin1String("--resultados")) {
            resultados = valor;
            continue;
        }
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
            repeticiones = static_cast<int>(std::min<qlonglong>(numero, 100));
    }
    std::vector<std::int64_t> tamanos;
    for (std::int64_t n : {1000LL, 10000LL, 100000LL})
        if (n <= maximo) tamanos.push_back(n);
    if (tamanos.empty() || tamanos.back() != maximo) tamanos.push_back(maximo);
    QDir().mkpath(carpeta);

    const QString cargaInicial = cargaDelSistema();
    const QDateTime comienzo = QDateTime::currentDateTimeUtc();
    QString informe;
    auto linea = [&](const QString& t) {
        informe += t + QLatin1Char('\n');
        std::printf("%s\n", qPrintable(t));
        std::fflush(stdout);
    };
    linea(QStringLiteral("`trelvada-bench --n %1 --repeticiones %2`, reemplazado en cada corrida.\n")
              .arg(maximo)
              .arg(repeticiones));
    linea(QStringLiteral("- Fecha: %1 UTC; fuentes en `%2`.")
              .arg(comienzo.toString(QStringLiteral("yyyy-MM-dd HH:mm")), commitDeLasFuentes()));
    linea(QStringLiteral("- Maquina: %1, %2, %3 hilos; carga (1, 5, 15 min) al empezar %4.")
              .arg(QSysInfo::prettyProductName(), procesador())
              .arg(QThread::idealThreadCount())
              .arg(cargaInicial));
    linea(QStringLiteral("- Cada cifra de tiempo es la mejor de %1 corridas (la base de cada una corre justo "
                         "después de la "
                         "operación); el pico es el mayor.\n")
              .arg(repeticiones));

    Medidor medidor(carpeta, QStringLiteral(TRELVADA_DIR_FUENTES "/db/schema"));
    // Every size is generated first; each round then runs every size once. A slow spell of a
    // shared machine so falls on all sizes alike instead of on one of them, which would bend
    // their growth.
    std::map<std::int64_t, DatosGenerados> originales;
    for (std::int64_t n : tamanos) {
        std::fprintf(stderr, "generando %lld filas...\n", static_cast<long long>(n));
        originales.emplace(n, generar(carpeta, n));
    }
    std::map<std::int64_t, std::vector<Mejor>> porTamano;
    for (int k = 0; k < repeticiones; ++k)
        for (std::int64_t n : tamanos) correrRonda(originales.at(n), carpeta, k, medidor, porTamano[n]);

    linea(QStringLiteral(
        "| operacion | filas | s | CPU s | justa s | antigua s | op/justa | op/antigua | sentencias | "
        "sent./1000 filas | escrituras (+ nuevas, ~ cambiadas, - borradas, v vinculos) | pico MB |"));
    linea(QStringLiteral("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|---:|"));
    for (std::int64_t n : tamanos)
        for (const Mejor& m : porTamano[n]) {
            if (m.corridas == 0) {
                linea(QStringLiteral("| %1 | %2 | falló: %3 | | | | | | | | | |")
                          .arg(QString::fromStdString(m.nombre))
                          .arg(n)
                          .arg(QString::fromStdString(m.fallo)));
                continue;
            }
            const Medida& me = m.r.medida;
            const MedidaJusta& j = m.r.justa;
            const QString justa = m.r.conJusta ? fmt("%.3f", j.segundos) : QStringLiteral("-");
            const QString razon = m.r.conJusta ? fmt("%.2f", razonJusta(m)) : QStringLiteral("-");
            const QString escrituras = m.r.conJusta ? QStringLiteral("+%1 ~%2 -%3 v%4")
                                                          .arg(j.insertadasOperacion)
                                                          .arg(j.cambiadas)
                                                          .arg(j.borradas)
                                                          .arg(j.vinculos)
                                                    : QStringLiteral("-");
            linea(QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 | %11 | %12 |")
                      .arg(QString::fromStdString(m.nombre))
                      .arg(m.filas)
                      .arg(fmt("%.3f", me.segundos), fmt("%.3f", me.segundosCpu), justa,
                           fmt("%.3f", m.antigua), razon,
                           fmt("%.1f", m.antigua > 0 ? me.segundos / m.antigua : 0.0))
                      .arg(me.sentencias)
                      .arg(fmt("%.1f", m.filas > 0 ? 1000.0 * static_cast<double>(me.sentencias) /
                                                         static_cast<double>(m.filas)
                                                   : 0.0),
                           escrituras)
                      .arg(me.picoMemoriaKb / 1024));
            // The baseline inserts what the held test lets through; the program should store the same.
            if (m.r.conJusta && j.insertadas != j.insertadasOperacion)
                linea(QStringLiteral(
                          "|  | (la base justa guardó %1 filas, la operación %2) | | | | | | | | | | |")
                          .arg(j.insertadas)
                          .arg(j.insertadasOperacion));
        }

    // Growth from 10k to 100k, against N log N.
    const double nLogN = 10.0 * std::log(100000.0) / std::log(10000.0);
    std::map<std::string, double> crecimiento;
    const bool hayCrecimiento = porTamano.count(10000) && porTamano.count(100000);
    if (hayCrecimiento) {
        linea(QStringLiteral("\nCrecimiento de 10k a 100k (lineal = 10, N log N = %1):\n")
                  .arg(fmt("%.1f", nLogN)));
        linea(
            QStringLiteral("| operacion | s a 10k | s a 100k | t(100k) / t(10k) | CPU(100k) / CPU(10k) | N "
                           "log N o mejor |"));
        linea(QStringLiteral("|---|---:|---:|---:|---:|---|"));
        const auto& a = porTamano[10000];
        const auto& b = porTamano[100000];
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            if (a[i].corridas == 0 || b[i].corridas == 0 || a[i].r.medida.segundos <= 0) continue;
            const double t = b[i].r.medida.segundos / a[i].r.medida.segundos;
            const double c =
                a[i].r.medida.segundosCpu > 0 ? b[i].r.medida.segundosCpu / a[i].r.medida.segundosCpu : 0;
            crecimiento[a[i].nombre] = t;
            linea(QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 |")
                      .arg(QString::fromStdString(a[i].nombre), fmt("%.3f", a[i].r.medida.segundos),
                           fmt("%.3f", b[i].r.medida.segundos), fmt("%.1f", t), fmt("%.1f", c),
                           si(t <= nLogN)));
        }
    }

    // The targets, at the largest size.
    const std::int64_t mayor = tamanos.back();
    const std::vector<Mejor>& ultimos = porTamano[mayor];
    const std::vector<Mejor>* previos =
        porTamano.count(10000) && mayor != 10000 ? &porTamano[10000] : nullptr;
    linea(QStringLiteral("\nObjetivos a N = %1%2:\n")
              .arg(mayor)
              .arg(mayor == 100000 ? QString()
                                   : QStringLiteral(" (fijados para 100000: orientativos a este tamaño)")));
    linea(QStringLiteral("| objetivo | operacion | resultado | veredicto |"));
    linea(QStringLiteral("|---|---|---|---|"));
    for (size_t i = 0; i < ultimos.size(); ++i) {
        const Mejor& m = ultimos[i];
        const QString nombre = QString::fromStdString(m.nombre);
        if (m.corridas == 0) {
            linea(QStringLiteral("| todos | %1 | falló | **no cumplido** |").arg(nombre));
            continue;
        }
        const double s = m.r.medida.segundos;
        switch (m.clase) {
            case Clase::LecturaEscritura:
                linea(QStringLiteral("| hasta %1x su base justa | %2 | %3 s contra %4 s: %5x | %6 |")
                          .arg(fmt("%.1f", kRazonJusta), nombre, fmt("%.3f", s),
                               fmt("%.3f", m.r.justa.segundos), fmt("%.2f", razonJusta(m)),
                               si(razonJusta(m) <= kRazonJusta)));
                break;
            case Clase::Aplicar:
                linea(QStringLiteral("| menos de %1 s | %2 | %3 s | %4 |")
                          .arg(fmt("%.1f", kAplicarSegundos), nombre, fmt("%.3f", s),
                               si(s < kAplicarSegundos)));
                break;
            case Clase::Comparacion:
                linea(QStringLiteral("| menos de %1 s | %2 | %3 s | %4 |")
                          .arg(fmt("%.1f", kComparacionSegundos), nombre, fmt("%.3f", s),
                               si(s < kComparacionSegundos)));
                break;
        }
        // Statements: at most a fixed number whatever the rows. The link rows travel in one
        // statement like the other rows, so every statement counts.
        const std::int64_t sentencias = m.r.medida.sentencias;
        std::optional<std::int64_t> antes;
        if (previos && i < previos->size() && (*previos)[i].corridas > 0)
            antes = (*previos)[i].r.medida.sentencias;
        const bool constantes = sentencias <= kSentenciasMaximas && (!antes || sentencias <= *antes);
        linea(QStringLiteral("| sentencias independientes de N, a lo sumo %1 | %2 | %3%4 | %5 |")
                  .arg(kSentenciasMaximas)
                  .arg(nombre)
                  .arg(sentencias)
                  .arg(antes ? QStringLiteral(" (a 10k: %1)").arg(*antes) : QString())
                  .arg(si(constantes)));
        if (m.r.filas == 4) {
            const double mb = static_cast<double>(m.r.medida.picoMemoriaKb) / 1024.0;
            linea(QStringLiteral("| pico de memoria menor que %1 MB | %2 (%3 + %4 filas) | %5 MB | %6 |")
                      .arg(fmt("%.0f", kPicoCuentaMb), nombre)
                      .arg(2 * mayor)
                      .arg(2 * mayor)
                      .arg(fmt("%.0f", mb), si(mb < kPicoCuentaMb)));
        }
        if (crecimiento.count(m.nombre))
            linea(QStringLiteral("| crecimiento de 10k a 100k no peor que N log N (%1) | %2 | %3 | %4 |")
                      .arg(fmt("%.1f", nLogN), nombre, fmt("%.1f", crecimiento[m.nombre]),
                           si(crecimiento[m.nombre] <= nLogN)));
    }
    linea(
        QStringLiteral("\n- Carga (1, 5, 15 min) al empezar %1, al terminar %2; %3 minutos en total.")
            .arg(cargaInicial, cargaDelSistema())
            .arg(fmt("%.1f", static_cast<double>(comienzo.secsTo(QDateTime::currentDateTimeUtc())) / 60.0)));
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
