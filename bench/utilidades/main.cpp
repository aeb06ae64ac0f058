// Speed of the shared utilities: the JSON reader against QJsonDocument::fromJson on the same
// text, at growing sizes (linear time shows as a steady MB/s), and the string builder's appends
// (amortised constant time shows as a steady time per append whatever the count and the chunk).
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSysInfo>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "tools/cStringBuilder.h"
#include "tools/json/JSON.h"

using namespace trelvada::herramientas;

namespace {

// Odd, so that the sorted times have one middle element: of five, the one at index 2.
constexpr int kRepeticiones = 5;

// Records of a client list, as a script or an outside system would send them: numbers, texts with
// an escape now and then, Booleans, nulls, a nested object and a short list.
QByteArray textoJson(qint64 bytes) {
    QByteArray t;
    // The last record begins below the requested size and ends beyond it; the extra room takes
    // that and the closing bracket without another allocation.
    t.reserve(bytes + 512);
    t += "[\n";
    for (qint64 i = 0; t.size() < bytes; ++i) {
        if (i) t += ",\n";
        t += "  {\"id\": " + QByteArray::number(i) + ", \"nombre\": \"Cliente " + QByteArray::number(i) +
             (i % 7 == 0 ? " \\\"Norte\\\"\\n" : " S.A.") +
             "\", \"saldo\": " + QByteArray::number(-1234.56 + static_cast<double>(i % 1000), 'f', 2) +
             ", \"limite\": 1.5e3, \"activo\": " + (i % 2 ? "true" : "false") +
             ", \"notas\": null, \"zona\": \"C\\u00f3rdoba\", \"tags\": [\"a\", \"b\", " +
             QByteArray::number(i % 10) +
             "], \"dir\": {\"calle\": \"Av. Siempre Viva\", \"nro\": " + QByteArray::number(i % 5000) + "}}";
    }
    t += "\n]\n";
    return t;
}

// The median of kRepeticiones runs, in seconds.
double mediana(const std::function<void()>& f) {
    std::vector<double> s;
    for (int i = 0; i < kRepeticiones; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        s.push_back(static_cast<double>(t.nsecsElapsed()) / 1e9);
    }
    std::sort(s.begin(), s.end());
    return s[s.size() / 2];
}

// Returns what follows the first colon of the first line with that prefix. An unreadable file or
// an absent prefix gives an empty text, which leaves a gap in the report without stopping it.
QString leerLinea(const QString& ruta, const QString& prefijo) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QTextStream in(&f);
    for (QString l; in.readLineInto(&l);)
        if (l.startsWith(prefijo)) return l.mid(l.indexOf(QLatin1Char(':')) + 1).trimmed();
    return {};
}

QString cargaMedia() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2)
                                       : QString();
}

QString fila(const QStringList& celdas) {
    return QStringLiteral("| ") + celdas.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
}

QString n(double v, int decimales) {
    return QString::number(v, 'f', decimales);
}

// Returns the table and leaves in peorRelacion the highest ratio over the sizes, which main
// compares with the target.
QString medirJson(double& peorRelacion) {
    QString r;
    r += fila({QStringLiteral("operacion"), QStringLiteral("MB"), QStringLiteral("ReadJson s"),
               QStringLiteral("MB/s"), QStringLiteral("fromJson s"), QStringLiteral("ReadJson / fromJson"),
               QStringLiteral("UTF-8 a texto s")});
    r += QStringLiteral("|---|---:|---:|---:|---:|---:|---:|\n");
    peorRelacion = 0;
    for (const qint64 mb : {1, 2, 5, 10}) {
        // Built once per size, outside the timed runs, along with its decoded form, so neither
        // reader is charged for preparing its input.
        const QByteArray bytes = textoJson(mb * 1024 * 1024);
        const QString texto = QString::fromUtf8(bytes);

        // Both read the same records, and ours without a fault.
        const json::Valor v = json::ReadJson(texto);
        const qsizetype esperados = QJsonDocument::fromJson(bytes).array().size();
        // Checked before timing, because a reader that gave up early would look fast. Any
        // difference ends the program with 1 and no report is written.
        if (!json::JsonErrorText().isEmpty() || v.tipo() != json::Valor::Tipo::Lista ||
            v.lista().cantidad() != esperados) {
            std::fprintf(stderr, "lectura distinta a %lld MB\n", static_cast<long long>(mb));
            std::exit(1);
        }

        // The result is discarded inside the timed call, so freeing the parsed values counts for
        // both readers alike.
        const double nuestro = mediana([&] { json::ReadJson(texto); });
        const double qt = mediana([&] { QJsonDocument::fromJson(bytes); });
        const double decodificar = mediana([&] { (void)QString::fromUtf8(bytes); });
        const double megas = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
        // The worst size decides, so one slow size cannot hide behind the others.
        peorRelacion = std::max(peorRelacion, nuestro / qt);
        r += fila({QStringLiteral("lectura JSON %1 MB").arg(mb), n(megas, 2), n(nuestro, 3),
                   n(megas / nuestro, 1), n(qt, 3), n(nuestro / qt, 2), n(decodificar, 3)});
    }
    return r;
}

QString medirConstructor() {
    QString r;
    r += fila({QStringLiteral("operacion"), QStringLiteral("piezas"), QStringLiteral("bloque (caracteres)"),
               QStringLiteral("segundos"), QStringLiteral("ns por pieza"),
               QStringLiteral("QString::append s"), QStringLiteral("Length")});
    r += QStringLiteral("|---|---:|---:|---:|---:|---:|---:|\n");
    const QString pieza = QStringLiteral("0123456789");
    // A block of one character is the hard case: if the builder grew by its block alone, the time
    // per piece would climb with the count.
    for (const qint32 bloque : {8192, 1}) {
        for (const qint64 piezas : {100'000, 1'000'000, 10'000'000}) {
            // Ten million pieces of ten characters make 100,000,000, well within 32 bits. Beyond
            // some 214 million pieces the length would no longer fit.
            qint32 largo = 0;
            const double s = mediana([&] {
                // Each run starts with a new builder, so it pays for all its growth and gains
                // nothing from memory reserved by the run before.
                cStringBuilder b;
                b.ChunkSize(bloque);
                for (qint64 i = 0; i < piezas; ++i) b.Append(pieza);
                largo = b.Length();
            });
            // The same pieces onto a bare text: what the memory costs without the builder.
            const double base = mediana([&] {
                QString t;
                for (qint64 i = 0; i < piezas; ++i) t.append(pieza);
                // Confirms that both ways built the same length, and gives the text a use after
                // the loop.
                if (t.size() != qsizetype(largo)) std::exit(1);
            });
            // Seconds become nanoseconds per piece: 0.05 s over 1,000,000 pieces is 50.0.
            r += fila({QStringLiteral("Append de 10 caracteres"), QString::number(piezas),
                       QString::number(bloque), n(s, 3), n(s * 1e9 / static_cast<double>(piezas), 1),
                       n(base, 3), QString::number(largo)});
        }
    }
    return r;
}

// These markers differ from those of trelvada-bench, so both programs can keep their sections in
// the same file and replace their own without touching the other's.
void reemplazarSeccion(const QString& ruta, const QString& seccion) {
    const QString inicio = QStringLiteral("<!-- utilidades: inicio -->");
    const QString fin = QStringLiteral("<!-- utilidades: fin -->");
    QString todo;
    {
        // The inner block closes the file before it is opened again for writing.
        QFile f(ruta);
        if (f.open(QIODevice::ReadOnly)) todo = QString::fromUtf8(f.readAll());
    }
    const qsizetype a = todo.indexOf(inicio);
    const qsizetype b = todo.indexOf(fin);
    const QString bloque = inicio + QLatin1Char('\n') + seccion + fin;
    // With both markers in order, the old section goes with its markers and the new one brings its
    // own. Otherwise it is added at the end, after a blank line.
    if (a >= 0 && b > a)
        todo.replace(a, b + fin.size() - a, bloque);
    else
        todo += (todo.endsWith(QLatin1Char('\n')) ? QStringLiteral("\n") : QStringLiteral("\n\n")) + bloque +
                QLatin1Char('\n');
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "no se puede escribir %s\n", qPrintable(ruta));
        std::exit(1);
    }
    f.write(todo.toUtf8());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype i = args.indexOf(QStringLiteral("--resultados"));
    // value() gives an empty text past the end of the list, so --resultados with nothing after it
    // acts as if it were absent.
    const QString resultados = i >= 0 ? args.value(i + 1) : QString();

    // Taken before the measuring, which raises the load itself; the second reading is made while
    // the report is put together.
    const QString cargaAntes = cargaMedia();
    double peor = 0;
    // Must run before the text is built, since the target line below uses the ratio it leaves in
    // peor.
    const QString json = medirJson(peor);
    const QString constructor = medirConstructor();

    QString s;
    s += QStringLiteral("## Utilidades: lector JSON y constructor de textos\n\n");
    s += QStringLiteral(
        "`trelvada-bench-utilidades --resultados bench/RESULTS.md` (Release), replaced at each run.\n\n");
    s += QStringLiteral("- Date: %1 UTC.\n")
             .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    s += QStringLiteral("- Machine: %1, %2, load average %3 at the start and %4 at the end.\n")
             .arg(QSysInfo::prettyProductName(),
                  leerLinea(QStringLiteral("/proc/cpuinfo"), QStringLiteral("model name")), cargaAntes,
                  cargaMedia());
    s += QStringLiteral(
             "- Each time is the median of %1 runs. `ReadJson` reads the text as UTF-16 (`QString`), "
             "`QJsonDocument::fromJson` the same text as UTF-8 bytes; the last column is the "
             "conversion from one to the other, outside both times. The records are a client "
             "list (numbers, texts with escapes, Booleans, nulls, a nested object, a short list).\n")
             .arg(kRepeticiones);
    // Just the ratio is judged here; steady MB/s is left for the reader to see in the table. A
    // missed target does not change the exit code.
    s += QStringLiteral("- Target: linear (steady MB/s) and within 3x of `fromJson`: worst ratio %1, %2.\n\n")
             .arg(n(peor, 2), peor <= 3.0 ? QStringLiteral("met") : QStringLiteral("**missed**"));
    s += json;
    s += QStringLiteral(
        "\nThe string builder: pieces appended to a new builder; a steady time per piece across "
        "counts and chunk sizes is amortised constant time. The bare `QString::append` of the same "
        "pieces is the baseline: past the processor caches (10 million pieces, 200 MB) both pay "
        "alike for fresh memory, which on this virtual machine costs far more than the copies.\n\n");
    s += constructor;

    // Printed before the file is touched, so the figures are not lost if it cannot be written. The
    // temporary stream flushes when the statement ends.
    QTextStream(stdout) << s;
    if (!resultados.isEmpty()) reemplazarSeccion(resultados, s);
    return 0;
}
