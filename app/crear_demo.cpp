// Builds the demo company's embedded database and its statement files:
//   trelvada-demo-db <database file> <folder for the statement files>
// The ledger lines fall in the previous calendar month, so the default period finds them.
#include <QCoreApplication>
#include <cstdio>

#include "Demo.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: trelvada-demo-db <base.db> <carpeta del extracto>\n");
        return 2;
    }
    trelvada::demo::ArchivosDemo archivos;
    const QString error = trelvada::demo::CrearDemo(
        QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), QDate::currentDate(), &archivos);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("Base de demostración: %s\nExtractos: %s, %s\n", qPrintable(archivos.base),
                qPrintable(archivos.extracto), qPrintable(archivos.datanet));
    return 0;
}
