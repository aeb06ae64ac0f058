#pragma once

// What the stand-alone benchmarks share: a session on scripted dialogs and a fixed clock, the
// connection to an embedded database file, the wall time of a piece of work, the machine's load and this
// process's peak memory, and their command line ([--resultados FILE] [size ...]).
#include <sys/resource.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

#include "core/Sesion.h"
#include "platform/DialogosGuionados.h"
#include "platform/Entorno.h"

namespace trelvada::banco {

struct Entorno {
    DialogosGuionados dialogos;
    RelojFijo reloj{QDateTime(QDate(2024, 3, 31), QTime(12, 0))};
    EscritorioRegistrado escritorio;
    core::Sesion sesion{dialogos, reloj, escritorio};
};

// The session on the embedded database file `archivo`, amounts at two decimals.
inline void conectar(core::Sesion& s, const QString& archivo) {
    s.datos.NombreServidor = QStringLiteral("sqlite");
    s.datos.NombreBase = archivo;
    if (!s.datos.Conectar()) throw std::runtime_error("no se pudo abrir la base");
    s.CantidadDecimales = QStringLiteral("2");
}

inline double segundos(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

// The one-minute load average, as the results table records it.
inline QString cargaSistema() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 0)
                                       : QStringLiteral("?");
}

inline long picoMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

struct Argumentos {
    QString resultados;           // the results file to write the table into; empty for none
    std::vector<qint64> tamanos;  // the sizes to run
};

inline Argumentos leerArgumentos(const QStringList& args, std::vector<qint64> porDefecto) {
    Argumentos a;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--resultados") && i + 1 < args.size())
            a.resultados = args[++i];
        else
            a.tamanos.push_back(args[i].toLongLong());
    }
    if (a.tamanos.empty()) a.tamanos = std::move(porDefecto);
    return a;
}

// Puts the table `md` (from its `inicio` marker to its `fin` marker and the line break after it)
// in the results file in place of the table the markers held there, or at its end.
inline void escribirResultados(const QString& resultados, const QString& md, const QString& inicio,
                               const QString& fin) {
    if (resultados.isEmpty()) return;
    QFile f(resultados);
    QString texto;
    if (f.open(QIODevice::ReadOnly)) texto = QString::fromUtf8(f.readAll());
    f.close();
    const qsizetype i = texto.indexOf(inicio);
    const qsizetype j = texto.indexOf(fin);
    if (i >= 0 && j > i)
        texto.replace(i, j + fin.size() + 1 - i, md);
    else
        texto += (texto.endsWith(QLatin1Char('\n')) ? QStringLiteral("\n") : QStringLiteral("\n\n")) + md;
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(texto.toUtf8());
}

}  // namespace trelvada::banco
