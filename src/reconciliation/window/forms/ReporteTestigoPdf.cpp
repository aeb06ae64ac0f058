/*
 * Turns the witness data into an HTML page, prints that page to an A4 PDF and hands the file to
 * the desktop. ImprimirTestigoPdf picks a free file name, EscribirTestigoPdf lays out and checks
 * the file, and HtmlTestigo builds the markup from the row and table helpers. Texts from the data
 * pass through e() on their way into the markup, so the only tags are the literals written here.
 */
#include "reconciliation/window/forms/ReporteTestigoPdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include "core/InformaError.h"
#include "platform/Carpetas.h"
#include "platform/Error.h"
#include "reconciliation/window/Mensajes.h"

namespace trelvada::conciliacion {

namespace {

QString e(const QString& texto) {
    return texto.toHtmlEscaped();
}

// Escapes both cells itself, so callers pass plain text; text escaped beforehand would show its
// entities. The two-value arg() fills both places in one pass, so a "%2" inside a title stays as
// text.
QString fila(const QString& titulo, const QString& valor) {
    return QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(e(titulo), e(valor));
}

QString tablaLineas(const QString& titulo, const std::vector<LineaTestigo>& lineas) {
    QString h;
    // An estimate that spares repeated growth: 10 lines reserve 2000 characters. Longer texts
    // still fit, as the string grows on demand.
    h.reserve(static_cast<qsizetype>(lineas.size()) * 160 + 400);
    h += QStringLiteral("<h3>") + e(titulo) + QStringLiteral("</h3>");
    h += QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">"
        "<tr><th>Fecha</th><th>TC</th><th>Comprobante</th><th>Concepto</th>"
        "<th align=\"right\">Importe</th><th>Conc.</th></tr>");
    for (const auto& l : lineas) {
        // The cells follow the order of the header row above, so a column has to be added or moved
        // in both. The last cell holds an X for a reconciled line and is blank otherwise.
        h += QStringLiteral("<tr><td>") + e(l.fecha) + QStringLiteral("</td><td>") + e(l.tc) +
             QStringLiteral("</td><td>") + e(l.comprobante) + QStringLiteral("</td><td>") + e(l.concepto) +
             QStringLiteral("</td><td align=\"right\">") + e(l.importe.texto(2, false)) +
             QStringLiteral("</td><td>") + (l.conciliada ? QStringLiteral("X") : QString()) +
             QStringLiteral("</td></tr>");
    }
    h += QStringLiteral("</table>");
    return h;
}

}  // namespace

QString HtmlTestigo(const DatosTestigo& d) {
    // Exact, case-sensitive match: a template with another name gets the accounts heading and the
    // second period row for the right-hand list.
    const bool cuentas = d.plantilla != QLatin1String("Trelvada");
    QString h = QStringLiteral("<html><body>");
    h += QStringLiteral("<h2>") + e(d.empresa.trimmed()) + QStringLiteral("</h2>");
    h += QStringLiteral("<h3>") +
         e(cuentas ? QStringLiteral("Conciliación de Cuentas") : QStringLiteral("Conciliación Bancaria")) +
         QStringLiteral(" Nro: ") + e(d.numero.trimmed()) + QStringLiteral("</h3>");
    h += QStringLiteral("<table cellpadding=\"2\">");
    // The dash appears only with a description: account 1001 with "Caja" gives "1001 - Caja",
    // without one just "1001".
    h += fila(
        QStringLiteral("Cuenta:"),
        d.cuenta + (d.descripcionCuenta.isEmpty() ? QString() : QStringLiteral(" - ") + d.descripcionCuenta));
    h += fila(QStringLiteral("Fecha:"), d.fecha);
    h += fila(QStringLiteral("Período:"), d.fechaDesde + QStringLiteral(" - ") + d.fechaHasta);
    if (cuentas)
        h += fila(QStringLiteral("Período (der):"), d.fechaDesde2 + QStringLiteral(" - ") + d.fechaHasta2);
    h += fila(QStringLiteral("Observaciones:"), d.observaciones);
    h += fila(QStringLiteral("Estado:"),
              d.finalizada ? QStringLiteral("Finalizada") : QStringLiteral("Abierta"));
    h += QStringLiteral("</table><h3>Saldos</h3><table cellpadding=\"2\">");
    h += fila(QStringLiteral("Saldo Anterior:"), d.saldoAnterior);
    h += fila(QStringLiteral("Saldo a Conciliar:"), d.saldoAConciliar);
    h += fila(QStringLiteral("Saldo Conciliado:"), d.saldoConciliado);
    h += fila(QStringLiteral("Saldo Actual:"), d.saldoActual);
    h += QStringLiteral("</table>");
    h += tablaLineas(QStringLiteral("Movimientos ") + d.ladoIzquierdo, d.izquierda);
    h += tablaLineas(QStringLiteral("Movimientos ") + d.ladoDerecho, d.derecha);
    h += QStringLiteral("</body></html>");
    return h;
}

bool EscribirTestigoPdf(const DatosTestigo& datos, const QString& ruta) {
    // Without this, an older file at the path could pass the size test at the end although nothing
    // new was written.
    QFile::remove(ruta);
    QPdfWriter pdf(ruta);
    pdf.setTitle(datos.plantilla + QStringLiteral(" ") + datos.numero.trimmed());
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QTextDocument doc;
    doc.setHtml(HtmlTestigo(datos));
    // Pages are broken by the size and margins of the writer, so those are set before this call.
    doc.print(&pdf);
    // print() returns no result, so success is judged by the file itself: it must exist and hold
    // at least one byte.
    const QFileInfo archivo(ruta);
    return archivo.exists() && archivo.size() > 0;
}

QString ImprimirTestigoPdf(core::Sesion& sesion, const DatosTestigo& d) {
    QString nombre = d.numero.trimmed();
    // Keeps path separators and other signs of the report number out of the file name: "12/A"
    // becomes "12_A".
    for (QChar& c : nombre)
        if (!c.isLetterOrNumber()) c = QLatin1Char('_');
    // The user's own folder, and a name no earlier report holds.
    const QDir carpeta(Carpetas::informes());
    const QString base = QStringLiteral("Testigo_") + d.plantilla + QLatin1Char('_') + nombre +
                         QLatin1Char('_') + sesion.reloj.ahora().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString ruta = carpeta.filePath(base + QStringLiteral(".pdf"));
    // The time stamp only goes down to the second, so a second report within it finds the name
    // taken and gets "-2" before ".pdf", the next one "-3".
    for (int n = 2; QFileInfo::exists(ruta); ++n)
        ruta = carpeta.filePath(base + QStringLiteral("-%1.pdf").arg(n));
    // Thrown before the permissions and the viewer are reached, so the desktop is not asked to
    // open a failed report.
    if (!EscribirTestigoPdf(d, ruta))
        throw ErrorTrelvada(errores::kArchivo, mensajes::noSePudoEscribirTestigo(ruta));
    // The report lists account movements, so access is narrowed to the owner before the viewer is
    // started.
    QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    AbrirOAvisar(sesion.escritorio, sesion.dialogos, ruta, mensajes::kElTestigo);
    return ruta;
}

}  // namespace trelvada::conciliacion
