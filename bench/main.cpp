// trelvada-bench: runs the program's own logic headless on generated data at growing sizes and
// prints, beside each operation, a bare SQLite baseline of the same number of rows. The output is
// a Markdown table, ready for bench/RESULTS.md.
//   trelvada-bench [--n 100000] [--carpeta DIR]
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QThread>
#include <cstdio>
#include <map>
#include <vector>

#include "GeneradorDatos.h"
#include "Medicion.h"
#include "Operaciones.h"

using namespace trelvada::bench;

namespace {

const char* const kUso =
    "Uso: trelvada-bench [--n FILAS] [--carpeta DIR]\n"
    "  Mide las operaciones del programa sobre datos generados de 1.000, 10.000 y 100.000 filas\n"
    "  (las que no pasen de FILAS) y imprime una tabla Markdown con la base de cada una.\n"
    "  --n FILAS       el mayor tamaño medido (por defecto 100000)\n"
    "  --carpeta DIR   dónde se escriben las bases y los archivos de la medición\n"
    "                  (por defecto la carpeta temporal, trelvada-bench)\n"
    "  --help, -h      muestra este texto\n";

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

}  // namespace

int main(int argc, char* argv[]) {
    // Without TZ the C library reads the zone file at every local-time conversion; naming the
    // same file once keeps the zone and saves that work on every date of a load.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    std::int64_t maximo = 100000;
    QString carpeta = QDir::temp().filePath(QStringLiteral("trelvada-bench"));
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& opcion = args[i];
        if (opcion == QLatin1String("--help") || opcion == QLatin1String("-h")) {
            std::fputs(kUso, stdout);
            return 0;
        }
        const bool conValor = opcion == QLatin1String("--n") || opcion == QLatin1String("--carpeta");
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
        bool ok = false;
        maximo = valor.toLongLong(&ok);
        if (!ok || maximo < 1) {
            std::fprintf(stderr, "trelvada-bench: --n espera un número de filas positivo, no %s\n",
                         qPrintable(valor));
            return 2;
        }
    }
    std::vector<std::int64_t> tamanos;
    for (std::int64_t n : {1000LL, 10000LL, 100000LL})
        if (n <= maximo) tamanos.push_back(n);

    std::printf("Fecha: %s\n\n", qPrintable(QDateTime::currentDateTime().toString(Qt::ISODate)));
    std::printf("Maquina: %s, %s, %d hilos, carga al empezar %s\n\n",
                qPrintable(QSysInfo::prettyProductName()), qPrintable(procesador()),
                QThread::idealThreadCount(), qPrintable(cargaDelSistema()));
    std::printf("| operacion | N | segundos | filas/s | base s | op/base | pico MB |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    std::fflush(stdout);
    std::map<std::string, std::map<std::int64_t, double>> tiempos;
    std::vector<std::string> orden;
    for (std::int64_t n : tamanos) {
        DatosGenerados datos = generar(carpeta, n);
        for (const Operacion& op : operaciones()) {
            if (tiempos.find(op.nombre) == tiempos.end()) orden.push_back(op.nombre);
            Resultado r;
            try {
                r = op.correr(datos);
            } catch (const std::exception& e) {
                tiempos[op.nombre];
                std::printf("| %s | %lld | falló: %s | | | | |\n", op.nombre.c_str(),
                            static_cast<long long>(n), e.what());
                std::fflush(stdout);
                continue;
            }
            // The baseline of the same number of rows, measured right after the operation so that
            // both see the same load on the machine.
            const auto filas = static_cast<std::int64_t>(static_cast<double>(n) * r.filas);
            const Base base = medirBase(carpeta, filas);
            const double referencia = r.baseEsLectura ? base.leer : base.insertar + base.leer;
            const Medida& m = r.medida;
            tiempos[op.nombre][n] = m.segundos;
            std::printf("| %s | %lld | %.3f | %.0f | %.3f | %.2f | %lld |\n", op.nombre.c_str(),
                        static_cast<long long>(filas), m.segundos,
                        m.segundos > 0 ? static_cast<double>(filas) / m.segundos : 0.0, referencia,
                        referencia > 0 ? m.segundos / referencia : 0.0,
                        static_cast<long long>(m.picoMemoriaKb / 1024));
            std::fflush(stdout);
        }
    }
    std::printf("\nCrecimiento de 10k a 100k (lineal = 10, N log N = 12.5), carga al terminar %s:\n\n",
                qPrintable(cargaDelSistema()));
    std::printf("| operacion | t(100k) / t(10k) |\n|---|---:|\n");
    for (const std::string& nombre : orden) {
        const auto& porN = tiempos[nombre];
        if (porN.count(10000) && porN.count(100000) && porN.at(10000) > 0)
            std::printf("| %s | %.1f |\n", nombre.c_str(), porN.at(100000) / porN.at(10000));
    }
    return 0;
}
