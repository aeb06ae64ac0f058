/*
 * Unpacks three XML parts of a workbook with the external unzip program and joins them into cells.
 * Shared strings and style formats are gathered first, because a cell of the sheet holds only
 * indexes into them. An index with no entry gives an empty text instead of an error, since the
 * lookups go through value().
 */
#include "support/LibroXlsx.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace trelvada::prueba {

namespace {
// A part the workbook lacks gives empty output; the reading loop over it then ends with nothing
// gathered.
QByteArray extraer(const QString& libro, const QString& parte) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), libro, parte});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

}  // namespace

QMap<QString, Celda> leerHoja(const QString& libro) {
    QStringList compartidos;
    QXmlStreamReader s(extraer(libro, QStringLiteral("xl/sharedStrings.xml")));
    while (!s.atEnd())
        if (s.readNext() == QXmlStreamReader::StartElement && s.name() == QLatin1String("t"))
            compartidos << s.readElementText();

    // Style index -> number format code.
    QMap<int, QString> codigos{{14, QStringLiteral("dd/mm/yyyy")}};
    // The position is the index a cell's "s" attribute names, so every xf is appended in document
    // order, repeated formats included.
    QList<int> formatoDeEstilo;
    QXmlStreamReader e(extraer(libro, QStringLiteral("xl/styles.xml")));
    bool enCellXfs = false;
    while (!e.atEnd()) {
        const auto t = e.readNext();
        if (t == QXmlStreamReader::StartElement && e.name() == QLatin1String("numFmt"))
            codigos[e.attributes().value(QLatin1String("numFmtId")).toInt()] =
                e.attributes().value(QLatin1String("formatCode")).toString();
        // cellStyleXfs holds xf elements too; counting those would shift the positions that cells
        // refer to.
        if (t == QXmlStreamReader::StartElement && e.name() == QLatin1String("cellXfs")) enCellXfs = true;
        if (t == QXmlStreamReader::EndElement && e.name() == QLatin1String("cellXfs")) enCellXfs = false;
        if (t == QXmlStreamReader::StartElement && enCellXfs && e.name() == QLatin1String("xf"))
            formatoDeEstilo << e.attributes().value(QLatin1String("numFmtId")).toInt();
    }

    QMap<QString, Celda> celdas;
    QXmlStreamReader h(extraer(libro, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, tipo;
    int estilo = 0;
    while (!h.atEnd()) {
        const auto t = h.readNext();
        if (t == QXmlStreamReader::StartElement && h.name() == QLatin1String("c")) {
            ref = h.attributes().value(QLatin1String("r")).toString();
            tipo = h.attributes().value(QLatin1String("t")).toString();
            estilo = h.attributes().value(QLatin1String("s")).toInt();
        }
        // The enclosing "c" has set ref, tipo and estilo by now. A cell without a "v", such as an
        // empty styled one, gets no entry.
        if (t == QXmlStreamReader::StartElement && h.name() == QLatin1String("v")) {
            const QString v = h.readElementText();
            Celda c;
            c.numero = tipo != QLatin1String("s");
            // With type "s" a value of 3 means the fourth shared string, not the number 3.
            c.valor = c.numero ? v : compartidos.value(v.toInt());
            c.formato = codigos.value(formatoDeEstilo.value(estilo));
            celdas[ref] = c;
        }
    }
    return celdas;
}

}  // namespace trelvada::prueba
