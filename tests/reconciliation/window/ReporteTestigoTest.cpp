/*
 * Follows the Testigo report from the window to the file on disk. The first two tests load the
 * window, call ImprimirConciliacion and inspect the DatosTestigo records collected in impresos(),
 * so they check what is gathered and not how it looks. The last two fill a DatosTestigo by hand
 * and hand it to the HTML, PDF and printing functions, which lets them choose awkward texts
 * without a database row. The fixture's members e, m and r give access to the environment, the
 * window's model and its commands.
 */
#include <QProcess>
#include <QTextDocument>

#include "CabeceraTrelvadaPrueba.h"
#include "platform/Carpetas.h"
#include "reconciliation/window/forms/ReporteTestigoPdf.h"

namespace trelvada::conciliacion::prueba {
namespace {

class Testigo : public VentanaCabecera {};

// Called without arguments, the command reads the window itself. The emptied IdConciliacion box
// must come out as 15 blanks, not as an empty string, because the number keeps its fixed width
// even when there is none.
TEST_F(Testigo, DesdeLaBarraTomaElNumeroYLosSaldosDeLaVentana) {
    e.ejecutar(
        "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'NOMBRE', 'Empresa Uno')");
    cargar("CTA");
    escribir(campo::IdConciliacion, "");
    // One balance has a comma and the other a point, so a report that rewrote both in a single
    // number style would change at least one of them.
    m->fijarEtiqueta(etq::lblSaldoAnt, QStringLiteral("1,50"));
    m->fijarEtiqueta(etq::lblSaldoAct, QStringLiteral("7.00"));
    r->comandos.ImprimirConciliacion();
    // ASSERT, not EXPECT: the next line indexes the first record, which must exist.
    ASSERT_EQ(impresos().size(), 1);
    const DatosTestigo& d = impresos()[0];
    EXPECT_EQ(d.numero, QString(15, QLatin1Char(' ')));
    EXPECT_EQ(d.plantilla, "ConciliacionCuentas");
    EXPECT_EQ(d.empresa, "Empresa Uno");
    EXPECT_EQ(d.saldoAnterior, "1,50");  // as displayed
    EXPECT_EQ(d.saldoActual, "7.00");
    EXPECT_EQ(d.ladoIzquierdo, "IZQ");
    EXPECT_EQ(d.ladoDerecho, "DER");
}

TEST_F(Testigo, ConNumeroUsaLosArgumentosYLeeLasLineasDeLaConciliacion) {
    cuenta("1110");
    cabecera("5", "BCO", "1110", "2024-02-01", "2024-02-29", 1);
    // Both inserts below store this 15-wide form, and the report asked for " 5 " must arrive at
    // the same key to find its lines.
    const QString n = ClsUtilidades::CodigoAncho("5", 15);
    e.ejecutar(
        "INSERT INTO MV_CONCILIACION (IDCONCILIACION, FECHAMOV, TC, COMPROBANTE, CONCEPTO, IMPORTE, "
        "CONCILIADO) "
        "VALUES (?, '2024-02-03', 'FC', '000100000001A', 'Pago', ?, 1)",
        {n, ::trelvada::prueba::importe("-12.5")});
    // No Conciliado value is given here, and the line is expected in derecha with conciliada
    // false. The MV_CONCILIACION row above goes to izquierda, its 1 read as true.
    e.ejecutar(
        "INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Tc, Comprobante, Concepto, Importe) "
        "VALUES (?, '2024-02-04', 'DB', '77', 'Debito', ?)",
        {n, ::trelvada::prueba::importe("3")});
    cargar();
    r->comandos.ImprimirConciliacion(QStringLiteral("   "), "a", "b", "c", "d");  // blanks: used as given
    // The outer blanks are dropped before the number is widened, so " 5 " ends up equal to
    // CodigoAncho("5", 15).
    r->comandos.ImprimirConciliacion(QStringLiteral(" 5 "), "1", "2", "3", "4");
    ASSERT_EQ(impresos().size(), 2);
    EXPECT_EQ(impresos()[0].numero, QString(15, QLatin1Char(' ')));
    EXPECT_EQ(impresos()[0].saldoAnterior, "a");
    EXPECT_EQ(impresos()[0].empresa, " ");  // no "NOMBRE"
    const DatosTestigo& d = impresos()[1];
    // This window was loaded with plain cargar(); the one loaded with "CTA" in the test above
    // reports with "ConciliacionCuentas".
    EXPECT_EQ(d.plantilla, "Trelvada");
    EXPECT_EQ(d.numero, n);
    EXPECT_TRUE(d.encontrada);
    EXPECT_EQ(d.descripcionCuenta, "Banco Uno");
    EXPECT_EQ(d.fechaDesde, "01/02/2024");
    // Four different values pin the argument order: previous, to reconcile, reconciled, current. A
    // swap of two would show here.
    EXPECT_EQ((std::vector<QString>{d.saldoAnterior, d.saldoAConciliar, d.saldoConciliado, d.saldoActual}),
              (std::vector<QString>{"1", "2", "3", "4"}));
    ASSERT_EQ(d.izquierda.size(), 1u);
    EXPECT_EQ(d.izquierda[0].fecha, "03/02/2024");
    EXPECT_EQ(d.izquierda[0].importe, Moneda::desdeTexto("-12.5"));
    EXPECT_TRUE(d.izquierda[0].conciliada);
    ASSERT_EQ(d.derecha.size(), 1u);
    EXPECT_EQ(d.derecha[0].concepto, "Debito");
    EXPECT_FALSE(d.derecha[0].conciliada);
}

TEST_F(Testigo, ElPdfLlevaSaldosEmpresaYLineasConLosTextosEscapados) {
    DatosTestigo d;
    d.plantilla = QStringLiteral("Trelvada");
    d.numero = ClsUtilidades::CodigoAncho("42", 15);
    d.empresa = QStringLiteral("Acme <b>S.A.</b> & Cia");
    d.saldoAnterior = QStringLiteral("1500.25");
    d.saldoAConciliar = QStringLiteral("-30.10");
    d.saldoConciliado = QStringLiteral("470.00");
    d.saldoActual = QStringLiteral("1940.15");
    d.cuenta = QStringLiteral("1110");
    d.izquierda.push_back(
        {"03/02/2024", "FC", "000100000001A", "Pago <script>", Moneda::desdeTexto("-12.5"), true});

    // Database texts show as text, never as markup.
    QTextDocument html;
    // Reading the HTML back shows whether the texts were escaped. Unescaped, the <b> tags would be
    // taken as formatting and the plain text would read "Acme S.A. & Cia".
    html.setHtml(HtmlTestigo(d));
    const QString plano = html.toPlainText();
    EXPECT_TRUE(plano.contains(QStringLiteral("Acme <b>S.A.</b> & Cia")));
    EXPECT_TRUE(plano.contains(QStringLiteral("Pago <script>")));

    const QString ruta = e.ruta(QStringLiteral("testigo.pdf"));
    ASSERT_TRUE(EscribirTestigoPdf(d, ruta));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {ruta, QStringLiteral("-")});
    // A missing pdftotext, a run over 20 seconds or an error exit skips just the text check; the
    // HTML checks and the writing of the PDF have already been tested by then.
    if (!pdftotext.waitForFinished(20000) || pdftotext.exitCode() != 0)
        GTEST_SKIP() << "pdftotext no disponible";
    const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char* t : {"Acme <b>S.A.</b> & Cia", "1500.25", "-30.10", "470.00", "1940.15", "42", "Pago"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
}

TEST_F(Testigo, LaImpresoraDeLaVentanaGuardaCadaPdfEnLaCarpetaDelUsuarioYLoAbre) {
    DatosTestigo d;
    d.plantilla = QStringLiteral("Trelvada");
    d.numero = ClsUtilidades::CodigoAncho("42", 15);
    const QString primera = ImprimirTestigoPdf(e.sesion(), d);
    const QString segunda = ImprimirTestigoPdf(e.sesion(), d);
    EXPECT_NE(primera, segunda);  // a second report never overwrites the first
    EXPECT_TRUE(primera.startsWith(Carpetas::datos()));
    // The name joins the template and the number without its padding, then a part that differs
    // between calls, as the two paths from the same data show.
    EXPECT_TRUE(QFileInfo(primera).fileName().startsWith(QStringLiteral("Testigo_Trelvada_42_")));
    EXPECT_EQ(QFileInfo(primera).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    EXPECT_EQ(e.escritorio.documentos, (QStringList{primera, segunda}));
    EXPECT_TRUE(e.dialogos.mensajes().isEmpty());

    // A desktop that cannot open it: a message names the file.
    e.escritorio.resultado = false;
    const QString tercera = ImprimirTestigoPdf(e.sesion(), d);
    // The list was still empty after the first two reports, so this single message belongs to the
    // third.
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_TRUE(e.dialogos.mensajes()[0].texto.contains(tercera));
}

}  // namespace
}  // namespace trelvada::conciliacion::prueba
