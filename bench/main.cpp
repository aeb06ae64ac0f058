// trelvada-bench: runs the program's own logic headless on generated data at growing sizes and
// prints, beside each operation, a bare SQLite baseline of the same number of rows.
//   trelvada-bench [--n 100000] [--carpeta DIR]
#include "GeneradorDatos.h"
#include "Medicion.h"
#include "Operaciones.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>
#include <cstdio>
#include <map>

using namespace trelvada::bench;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    std::int64_t maximo = 100000;
    QString carpeta = QDir::temp().filePath(QStringLiteral("trelvada-bench"));
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--n")) maximo = args[i + 1].toLongLong();
        if (args[i] == QLatin1String("--carpeta")) carpeta = args[i + 1];
    }
    std::vector<std::int64_t> tamanos;
    for (std::int64_t n : {1000LL, 10000LL, 100000LL})
        if (n <= maximo) tamanos.push_back(n);

    std::printf("Maquina: %s, %s\n", qPrintable(QSysInfo::prettyProductName()), qPrintable(QSysInfo::currentCpuArchitecture()));
    std::printf("%-34s %8s %10s %12s %10s %10s %8s\n", "operacion", "N", "segundos", "filas/s", "base s", "op/base", "MB");
    std::map<std::string, std::map<std::int64_t, double>> tiempos;
    for (std::int64_t n : tamanos) {
        const Base base = medirBase(carpeta, n);
        DatosGenerados datos = generar(carpeta, n);
        for (const Operacion& op : operaciones()) {
            Medida m;
            double referencia = 0;
            try {
                auto r = op.correr(datos);
                m = r.medida;
                referencia = r.baseEsLectura ? base.leer : base.insertar + base.leer;
            } catch (const std::exception& e) {
                std::printf("%-34s %8lld  falló: %s\n", op.nombre.c_str(), static_cast<long long>(n), e.what());
                continue;
            }
            tiempos[op.nombre][n] = m.segundos;
            std::printf("%-34s %8lld %10.3f %12.0f %10.3f %10.2f %8lld\n", op.nombre.c_str(), static_cast<long long>(n),
                        m.segundos, m.segundos > 0 ? static_cast<double>(n) / m.segundos : 0.0, referencia,
                        referencia > 0 ? m.segundos / referencia : 0.0, static_cast<long long>(m.picoMemoriaKb / 1024));
        }
    }
    std::printf("\nCrecimiento de 10k a 100k (lineal = 10, N log N = 12.5):\n");
    for (const auto& [nombre, porN] : tiempos)
        if (porN.count(10000) && porN.count(100000) && porN.at(10000) > 0)
            std::printf("  %-34s %6.1f\n", nombre.c_str(), porN.at(100000) / porN.at(10000));
    return 0;
}
