// The HTML control sheet "pcc2.xls".
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "DatosCorreccion.h"
#include "correction/Mensajes.h"
#include "correction/PlanillaControl.h"
#include "platform/Carpetas.h"
#include "platform/Mensajes.h"

namespace trelvada::prueba {
namespace {

using correccion::FilaAsiento;
using correccion::TipoFila;

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A voucher header with mark-up characters in its description and two lines, one with VAT data.
std::vector<FilaAsiento> filasDePrueba() {
    std::vector<FilaAsiento> filas(3);
    filas[0].tipo = TipoFila::Cabecera;
    filas[0].cuenta = QStringLiteral("FCC 000100000123A");
    filas[0].descripcion = QStringLiteral("Compra <urgente> & \"varios\" Uneg:    1");
    for (int i : {1, 2}) {
        filas[i].tipo = TipoFila::Linea;
        filas[i].linea = i;
        filas[i].clave.valores = {
            i == 1 ? "1110" : "2110", 2024, 3, i, "A", 10, "FCC", "0001", "00000123", "A"};
    }
    filas[1].cuenta = QStringLiteral("1110");
    filas[1].descripcion = QStringLiteral("  Caja  ");
    filas[1].debe = Moneda::desdeEntero(100);
    filas[1].haber = Moneda();
    filas[2].cuenta = QStringLiteral("2110");
    filas[2].descripcion = QStringLiteral("Proveedores varios");
    filas[2].debe = Moneda();
    filas[2].haber = *Moneda::parsear(u"100.50", '.', ',');
    filas[2].libro = QStringLiteral("A&B");
    filas[2].netoGravado = Moneda::desdeEntero(80);
    return filas;
}

TEST(PlanillaControl, CoincideConElArchivoDeReferencia) {
    EntornoPrueba e;
    correccion::GrillaAsientos g;
    g.fijarLocale(QLocale::c());
    g.Inicializar(false);
    g.Cargar(filasDePrueba());
    const QString ruta = e.ruta(QStringLiteral("pcc2.xls"));
    QString titulo = QStringLiteral("otro");
    correccion::GeneraHTML(e.sesion(), g, ruta, titulo);
    EXPECT_EQ(titulo, QStringLiteral("Planilla Control de Comprobantes"));
    // The tests' source folder as the build gives it (a compiler cache may make __FILE__ relative).
    const QByteArray esperado =
        leer(QStringLiteral(QT_TESTCASE_SOURCEDIR "/correction/planilla_control.golden"));
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(leer(ruta).toStdString(), esperado.toStdString());
}

// The sheet says its character set, and names its background picture only when the program folder
// holds it.
TEST(PlanillaControl, DeclaraSuJuegoDeCaracteresYSoloNombraUnFondoQueExiste) {
    EntornoPrueba e;
    correccion::GrillaAsientos g;
    g.Inicializar(false);
    g.Cargar(filasDePrueba());
    const QString ruta = e.ruta(QStringLiteral("pcc2.xls"));
    QString titulo;
    ASSERT_TRUE(correccion::GeneraHTML(e.sesion(), g, ruta, titulo));
    const QByteArray sinFondo = leer(ruta);
    EXPECT_TRUE(sinFondo.contains("charset=windows-1252")) << sinFondo.toStdString();
    EXPECT_FALSE(sinFondo.contains("background")) << sinFondo.toStdString();
    // "Descripción" in the heading is one Windows-1252 byte, as declared.
    EXPECT_TRUE(sinFondo.contains("Descripci\xf3n"));

    const QString imagen = Carpetas::archivoDelPrograma(QStringLiteral("stone.jpg"));
    QFile f(imagen);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(correccion::GeneraHTML(e.sesion(), g, ruta, titulo));
    EXPECT_TRUE(leer(ruta).contains(
        ("<body background=\"" + QDir::toNativeSeparators(QFileInfo(imagen).absoluteFilePath()) + "\"")
            .toLocal8Bit()));
}

TEST(PlanillaControl, SinFilasUnaFilaDeCeldasVaciasYLasCabecerasDeDieciseis) {
    EntornoPrueba e;
    correccion::GrillaAsientos g;
    g.Inicializar(true);
    const QString texto = correccion::TextoPlanilla(g, QString(), correccion::kTituloPlanilla);
    EXPECT_TRUE(texto.contains(QStringLiteral("<TR> ") + QStringLiteral("<TD>&nbsp").repeated(16) +
                               QStringLiteral("\r\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral(">........Cuenta principal........\r\n")));
    EXPECT_EQ(texto.count(QStringLiteral("<TH bgcolor")), 16);
}

// "REPORTE" writes the sheet beside the witness reports, in the person's data folder (never the
// program's folder), opens it and names it.
TEST(PlanillaControl, ReporteEscribeJuntoALosTestigosYLoAbre) {
    EntornoPrueba e;
    correccion::GrillaAsientos g;
    g.Inicializar(false);
    correccion::ReportePlanilla(e.sesion(), g);
    correccion::ReportePlanilla(e.sesion(), g);  // a second run overwrites the file
    const QString ruta = correccion::RutaPlanilla();
    EXPECT_EQ(QFileInfo(ruta).absolutePath(), QFileInfo(Carpetas::informes()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(ruta).absolutePath(), QDir(Carpetas::datos()).filePath(QStringLiteral("testigos")));
    EXPECT_FALSE(QFileInfo::exists(Carpetas::archivoDelPrograma(QStringLiteral("pcc2.xls"))));
    EXPECT_EQ(e.escritorio.documentos, QStringList({ruta, ruta}));
    EXPECT_TRUE(leer(ruta).startsWith("<html>\r\n"));
    // Each writing names the file's full path.
    const QString rutaCompleta = QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath());
    const QString aviso = correccion::mensajes::planillaGuardada(rutaCompleta, true);
    EXPECT_EQ(e.dialogos.textos(), QStringList({aviso, aviso}));
    EXPECT_EQ(e.dialogos.mensajes().first().titulo, mensajes::kTituloAvisoUsuario);

    // No program for it on this desktop: the same message says so.
    e.dialogos.limpiar();
    e.escritorio.resultado = false;
    correccion::ReportePlanilla(e.sesion(), g);
    EXPECT_EQ(e.dialogos.textos(), QStringList{correccion::mensajes::planillaGuardada(rutaCompleta, false)});
}

TEST(PlanillaControl, UnaPlanillaQueNoSeEscribioNoSeAnunciaComoGuardada) {
    EntornoPrueba e;
    correccion::GrillaAsientos g;
    g.Inicializar(false);
    // A folder by the sheet's name: the file cannot be written.
    ASSERT_TRUE(QDir().mkpath(correccion::RutaPlanilla()));
    e.dialogos.responder(respuesta::kAnular);
    correccion::ReportePlanilla(e.sesion(), g);
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes().first().titulo, QStringLiteral("Trelvada - GeneraHTML"));
}

TEST(PlanillaControl, UnArchivoQueNoSePuedeEscribirVaAlDialogoDeError) {
    EntornoPrueba e;
    correccion::GrillaAsientos g;
    g.Inicializar(false);
    QString titulo;
    e.dialogos.responder(respuesta::kReintentar);
    e.dialogos.responder(respuesta::kAnular);
    correccion::GeneraHTML(e.sesion(), g, e.ruta(QStringLiteral("no/existe/pcc2.xls")), titulo);
    ASSERT_EQ(e.dialogos.mensajes().size(), 2);
    EXPECT_EQ(e.dialogos.mensajes().first().titulo, QStringLiteral("Trelvada - GeneraHTML"));
}

}  // namespace
}  // namespace trelvada::prueba
