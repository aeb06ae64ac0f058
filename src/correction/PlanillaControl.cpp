/*
 * Turns the grid of journal entries into a control sheet, writes it to disk and opens it on the
 * desktop. ReportePlanilla drives the run: GeneraHTML gets the whole sheet as text from
 * TextoPlanilla, turns it into bytes with Codificar1252 and saves them, asking after each failure
 * whether to try again. The character set named in the sheet's head and the one used for the bytes
 * must stay the same, so a change to one needs the other.
 */
#include "correction/PlanillaControl.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "correction/Mensajes.h"
#include "platform/Carpetas.h"
#include "platform/ClsUtilidades.h"
#include "platform/Error.h"
#include "platform/Mensajes.h"

namespace trelvada::correccion {

namespace {

// Position i holds the character written as byte 0x80 + i. Five positions hold their own code
// (0x81, 0x8D, 0x8F, 0x90, 0x9D), so those control characters pass through unchanged.
constexpr char16_t kAlto1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Works character by character over the source, so the ampersand of an entity just added is not
// escaped a second time. The double quote is covered because the result also goes inside a quoted
// attribute, the background path.
QString escapar(const QString& t) {
    QString r;
    r.reserve(t.size());
    for (QChar c : t) {
        switch (c.unicode()) {
            case '&':
                r += QStringLiteral("&amp;");
                break;
            case '<':
                r += QStringLiteral("&lt;");
                break;
            case '>':
                r += QStringLiteral("&gt;");
                break;
            case '"':
                r += QStringLiteral("&quot;");
                break;
            default:
                r += c;
        }
    }
    return r;
}

// The title is compared whole and without regard to case, but not trimmed.
bool esClave(const GrillaAsientos& g, int columna) {
    return g.titulo(columna).compare(QLatin1String("CLAVE"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QByteArray Codificar1252(const QString& texto) {
    QByteArray b;
    b.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        // Below 0x80 and from 0xA0 to 0xFF the character code and the byte are equal; only the
        // codes between, and those above 0xFF, need the table.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b += static_cast<char>(u);
            continue;
        }
        // Stays "?" unless the table has the character: U+2019 sits at position 18 and becomes
        // 0x92. A character outside the basic plane is two QChars and so gives two question marks.
        char byte = '?';
        for (int i = 0; i < 32; ++i)
            if (kAlto1252[i] == u) byte = static_cast<char>(0x80 + i);
        b += byte;
    }
    return b;
}

QString TextoPlanilla(const GrillaAsientos& g, const QString& fondo, const QString& titulo) {
    const QString q = QStringLiteral("\"");
    const QString fin = QStringLiteral("\r\n");
    QString s;
    const auto linea = [&](const QString& t) { s += t + fin; };
    linea(QStringLiteral("<html>"));
    // The bytes are Windows-1252 (Codificar1252): said, so that no reader guesses another set.
    linea(QStringLiteral("<head>"));
    linea(QStringLiteral("<meta http-equiv=") + q + QStringLiteral("Content-Type") + q +
          QStringLiteral(" content=") + q + QStringLiteral("text/html; charset=windows-1252") + q +
          QStringLiteral(">"));
    linea(QStringLiteral("</head>"));
    linea(QString());
    // With no picture the attribute is left out altogether rather than written empty.
    linea(QStringLiteral("<body") +
          (fondo.isEmpty()
               ? QString()
               : QStringLiteral(" background=") + q + escapar(QDir::toNativeSeparators(fondo)) + q) +
          QStringLiteral(" text=") + q + QStringLiteral("navy") + q + QStringLiteral(">"));
    linea(QStringLiteral("<br>"));
    linea(QStringLiteral("<H2 ALIGN = LEFT>") + escapar(titulo) + QStringLiteral("</H2>"));
    linea(QStringLiteral("<HR>"));
    linea(QStringLiteral("<br>"));
    linea(QStringLiteral("<br>"));
    linea(QStringLiteral("<TABLE Border=2 ALIGN = LEFT>"));
    linea(QStringLiteral("<font size= ") + q + QStringLiteral("1") + q + QStringLiteral(">"));
    linea(QStringLiteral("<TR>"));
    for (int c = 0; c < g.Cols(); ++c) {
        QString cabecera;
        if (!esClave(g, c)) {
            // The dots go on both sides of the title: none for columns 0 to 5, 24 for column 6, 8
            // from column 7 on. A four-letter title in column 7 thus becomes 20 characters long.
            const int puntos = c < 6 ? 0 : (c == 6 ? 24 : 8);
            const QString relleno(puntos, QLatin1Char('.'));
            cabecera = relleno + escapar(g.titulo(c).trimmed()) + relleno;
        }
        linea(QStringLiteral("<TH bgcolor = ") + q + QStringLiteral("yellow") + q + QStringLiteral(">") +
              cabecera);
    }
    // Starts at 1 because row 0 is not data; the headings were already taken from titulo().
    for (qint64 f = 1; f < g.Rows(); ++f) {
        QString fila = QStringLiteral("<TR> ");
        for (int c = 0; c < g.Cols(); ++c) {
            // The key column keeps its cell, filled with a blank as an empty text is, so that
            // later cells stay under their headings.
            const QString t = g.TextMatrix(f, c).trimmed();
            fila += QStringLiteral("<TD>") +
                    ((esClave(g, c) || t.isEmpty()) ? QStringLiteral("&nbsp") : escapar(t));
        }
        linea(fila);
    }
    linea(QStringLiteral("</FONT>"));
    linea(QStringLiteral("</TABLE>"));
    linea(QStringLiteral("</BODY>"));
    linea(QStringLiteral("</HTML>"));
    return s;
}

// The path is absolute, so it does not depend on the folder the sheet is written to. A folder of
// that name counts as no picture.
QString FondoPlanilla() {
    const QString imagen = Carpetas::archivoDelPrograma(QStringLiteral("stone.jpg"));
    return QFileInfo(imagen).isFile() ? QFileInfo(imagen).absoluteFilePath() : QString();
}

// What the caller passes in `titulo` is overwritten before the sheet is built. The bytes are made
// once, so each retry writes the same content.
bool GeneraHTML(core::Sesion& sesion, const GrillaAsientos& grilla, const QString& ruta, QString& titulo) {
    titulo = kTituloPlanilla;
    const QByteArray contenido = Codificar1252(TextoPlanilla(grilla, FondoPlanilla(), titulo));
    for (;;) {
        QSaveFile archivo(ruta);
        // QSaveFile writes to a temporary file and replaces `ruta` only at commit, so a failed or
        // short write leaves an earlier sheet as it was.
        if (archivo.open(QIODevice::WriteOnly) && archivo.write(contenido) == contenido.size() &&
            archivo.commit())
            return true;
        const ErrorInfo e{errores::kArchivo, archivo.errorString() + QStringLiteral(": ") + ruta,
                          QStringLiteral("GeneraHTML")};
        if (sesion.util.DialogoError(e, QStringLiteral("GeneraHTML")) != respuesta::kReintentar) return false;
    }
}

// The name is fixed, so each report replaces the one before. The content is HTML despite the
// extension.
QString RutaPlanilla() {
    return QDir(Carpetas::informes()).filePath(QStringLiteral("pcc2.xls"));
}

void ReportePlanilla(core::Sesion& sesion, const GrillaAsientos& grilla) {
    const QString ruta = RutaPlanilla();
    QString titulo = kTituloPlanilla;
    const bool escrita = GeneraHTML(sesion, grilla, ruta, titulo);
    // The desktop opens the path as it is: no shell, no quoting.
    const bool abierta = sesion.escritorio.abrirDocumento(ruta);
    // GeneraHTML has already shown its error dialog, so the message with the path is only for a
    // sheet that was written.
    if (!escrita) return;
    sesion.dialogos.mensaje(
        mensajes::planillaGuardada(QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath()), abierta),
        estilo::kInformacion, trelvada::mensajes::kTituloAvisoUsuario);
}

}  // namespace trelvada::correccion
