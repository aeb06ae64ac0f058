// The road a statement takes through the program's window: the source window is where the person
// describes it, never the way to the file; each list row, however it arrived, is the row a reload
// of the stored row gives; account mode has no statement to import, type or delete.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "CaminoConciliacion.h"
#include "import/Mensajes.h"
#include "import/forms/FrmArchivo.h"
#include "import/fuentes/ArchivoLeido.h"
#include "reconciliation/loading/RecargaConciliacion.h"

namespace trelvada::prueba {
namespace {

// A list row as a reload would give it, field by field; with `mostrado`, its icon and what each of
// its columns shows too (the hidden ones included).
QString comoTexto(const ListaConciliacion& l, qint64 i, bool mostrado) {
    const FilaLista& f = l.fila(i);
    QStringList t{QString::number(f.id),
                  f.fecha.toString(Qt::ISODate),
                  f.vencimiento.toString(Qt::ISODate),
                  f.tc,
                  f.comprobante,
                  f.cheque,
                  f.importe ? f.importe->textoPlano(4) : QStringLiteral("-"),
                  f.concepto,
                  QString::number(f.clave.secuencia().value_or(-1)),
                  f.vinculo,
                  f.marcada ? "x" : "-",
                  f.guardada() ? QStringLiteral("%1%2").arg(f.guardada()->marcada).arg(f.guardada()->vinculo)
                               : QStringLiteral("?")};
    if (mostrado) {
        t << QString::number(f.icono);
        for (int c = 0; c < l.columnCount(); ++c) t << l.texto(i, c);
    }
    return t.join(QLatin1Char('|'));
}

QStringList filasDe(const ListaConciliacion& l, bool mostrado = true) {
    QStringList r;
    for (qint64 i = 0; i < l.cantidadMostradas(); ++i) r << comoTexto(l, i, mostrado);
    return r;
}

class ExtractoBanco : public CaminoConciliacion {
  protected:
    ExtractoBanco() : CaminoConciliacion(QString()) {
        e.ejecutar(
            "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago, TipoVista, "
            "CodTarjeta_ConcAuto) VALUES ('1110', NULL, 'Banco Prueba', 0, 'DB', 'BC', '01702')");
        asiento(QStringLiteral("1110"), "2024-01-05", "D", "100.00", 1);
        asiento(QStringLiteral("1110"), "2024-01-10", "H", "300.00", 2, "OP");
    }
    void cargar() {
        tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), QStringLiteral("1110"),
                       {QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024")});
        clic(ctl::CmdEjecutar);
    }
    // "Importar" with neither box ticked: the source window, filled by the person and accepted.
    void importar(const QString& ruta) {
        v.alDialogo = [=](QWidget* w) {
            auto* f = qobject_cast<importacion::FrmArchivo*>(w);
            ASSERT_NE(f, nullptr);
            static_cast<QLineEdit*>(f->txtfields[0])->setText(ruta);
            f->cmbTabla->setEditText(QStringLiteral("extracto"));
            static_cast<QPlainTextEdit*>(f->txtfields[3])
                ->setPlainText(QStringLiteral(
                    "SELECT Fecha, Vencimiento, tc, numero, importe, concepto FROM [extracto]"));
            f->CmdAceptar->click();
        };
        barra2("Importar");
        QCoreApplication::processEvents();
    }
    void TearDown() override { importacion::FijarAlLeerArchivo({}); }
};

// The import reads the statement file once, with no source window loaded while it does.
TEST_F(ExtractoBanco, LaImportacionLeeElArchivoUnaVezSinVentana) {
    cargar();
    const QString ruta = e.ruta(QStringLiteral("extracto.csv"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Fecha;Vencimiento;tc;numero;importe;concepto\r\n05/01/2024;;1;0001-42;100.00;DEP\r\n");
    f.close();
    int lecturas = 0;
    int ventanas = 0;
    importacion::FijarAlLeerArchivo([&](const QString& leido) {
        lecturas += leido == ruta;
        for (QWidget* w : QApplication::allWidgets())
            ventanas += qobject_cast<importacion::FrmArchivo*>(w) != nullptr;
    });
    importar(ruta);
    EXPECT_EQ(v.dialogos, 1);  // the window the person filled
    EXPECT_EQ(lecturas, 1);
    EXPECT_EQ(ventanas, 0);
    EXPECT_EQ(m.Lvw2.cantidadMostradas(), 1);
}

// Whatever road added them, the rows are those a reload of the stored rows shows: the voucher type
// as stored, right-justified, and the first column's hidden sort key.
TEST_F(ExtractoBanco, CadaFilaEsLaDeSuFilaGuardada) {
    cargar();
    const QStringList primeraCarga = filasDe(m.Lvw);
    const QString ruta = e.ruta(QStringLiteral("extracto.csv"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "Fecha;Vencimiento;tc;numero;importe;concepto\r\n"
        "05/01/2024;;1;0001-42;100.00;DEP \r\n"
        "10/01/2024;15/01/2024;OP;77;-300;\r\n");
    f.close();
    e.dialogos.responder(respuesta::kSi);
    importar(ruta);
    ASSERT_EQ(m.Lvw2.cantidadMostradas(), 2);
    EXPECT_EQ(m.Lvw2.fila(0).tc, QStringLiteral("   1"));  // as stored
    v.alManual = [](importacion::DatosManual& d) {
        d.TxtFields.fijarTexto(importacion::DatosManual::kFecha, QStringLiteral("20/01/2024"));
        d.TxtFields.fijarTexto(importacion::DatosManual::kTC, QStringLiteral("ND"));
        d.TxtFields.fijarTexto(importacion::DatosManual::kComprobante, QStringLiteral("9"));
        d.TxtFields.fijarTexto(importacion::DatosManual::kImporte, QStringLiteral("-12.5"));
        d.TxtFields.fijarTexto(importacion::DatosManual::kConcepto, QStringLiteral("COMISION"));
        d.EjecutarAccion(QStringLiteral("GRABAR"));
    };
    barra2("Carga Manual");
    ASSERT_EQ(m.Lvw2.cantidadMostradas(), 3);

    // The bank's DATANET file: a due date after the date, a fee with a short voucher, blanks inside
    // the concept, one without voucher or concept.
    const QString dat = e.ruta(QStringLiteral("extracto.DAT"));
    {
        QFile d(dat);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        QByteArray a = lineaDatanet("01702", QDate(2024, 1, 5), 10000, "000000000042", "DEPOSITO  EFECTIVO");
        a.replace(14, 8, "20240120");
        d.write(a);
        d.write(lineaDatanet("01702", QDate(2024, 1, 10), -30000, "77", "OP 2"));
        d.write(lineaDatanet("01702", QDate(2024, 1, 11), -1250, "", ""));
    }
    m.configuracion.chkExcel = false;
    m.configuracion.ChkDatanet = true;
    e.dialogos.responder(respuesta::kSi);
    e.dialogos.responderArchivo(dat);
    barra2("Importar");
    ASSERT_TRUE(e.dialogos.textos().contains(importacion::mensajes::kImportacionFinalizada))
        << e.dialogos.textos().join(" | ").toStdString();
    ASSERT_EQ(m.Lvw2.cantidadMostradas(), 6);
    const QStringList agregadas = filasDe(m.Lvw2);

    CargarConciliacion(m, aviso, false);
    EXPECT_EQ(filasDe(m.Lvw), primeraCarga);
    EXPECT_EQ(filasDe(m.Lvw2), agregadas);
}

// Account mode: the first load of both sides shows what the reload shows, a left row's cheque
// included (the comparison by voucher reads it).
class ExtractoCuenta : public CaminoConciliacion {
  protected:
    ExtractoCuenta() : CaminoConciliacion(QStringLiteral("CTA")) {
        e.ejecutar("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('2110', 'Proveedores', 0)");
        asiento(QStringLiteral("2110"), "2024-01-08", "D", "500.00", 1, "FC");
        asiento(QStringLiteral("2110"), "2024-01-12", "D", "120.00", 2, "FC");
        asiento(QStringLiteral("2110"), "2024-02-03", "H", "500.00", 4, "OP");
        asiento(QStringLiteral("2110"), "2024-02-14", "H", "50.00", 5, "OP");
    }
    void cargar() {
        tipearCabecera(QStringLiteral("1"), QStringLiteral("29/02/2024"), QStringLiteral("2110"),
                       {QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024"),
                        QStringLiteral("01/02/2024"), QStringLiteral("29/02/2024")});
        clic(ctl::CmdEjecutar);
    }
};

TEST_F(ExtractoCuenta, LaPrimeraCargaMuestraLoQueMuestraLaRecarga) {
    cargar();
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 2);
    ASSERT_EQ(m.Lvw2.cantidadMostradas(), 2);
    const QStringList izquierda = filasDe(m.Lvw, false), derecha = filasDe(m.Lvw2, false);
    CargarConciliacion(m, aviso, false);
    EXPECT_EQ(filasDe(m.Lvw, false), izquierda);
    EXPECT_EQ(filasDe(m.Lvw2, false), derecha);
}

// The statement's commands are not there in account mode: disabled on the toolbar, and refused by
// every road that reaches them; the credit lines on the right stay as they are.
TEST_F(ExtractoCuenta, ImportarCargaManualYEliminarMovNoActuan) {
    cargar();
    const QStringList antes = filasDe(m.Lvw2);
    const auto guardadas = derecha().size();
    QStringList habilitados;
    for (const BotonPropio& b : m.UtilVox2.botones())
        if (b.habilitado) habilitados << b.caption;
    EXPECT_EQ(habilitados, (QStringList{"Finalizar", "Comparar", "Actualizar", "Buscar", "Ver Cuenta"}));
    m.ListaEnfocada(Lado::Derecha);
    v.seleccionar(Lado::Derecha, 0);
    for (const char* caption : {"Importar", "Carga Manual", "Eliminar Mov"}) {
        const Comando c = *conciliacion::ComandoBarra2(QString::fromLatin1(caption));
        for (int i = 0; i < 3; ++i) e.dialogos.responder(respuesta::kSi);
        barra2(caption);
        v.controlador.Ejecutar(c);
        // Its hidden button cannot be enabled in account mode.
        m.habilitar(*conciliacion::filaDe(c).control, true);
        EXPECT_FALSE(m.habilitado(*conciliacion::filaDe(c).control)) << caption;
        // The check box of the generic source stays in account mode: ticked, it changes nothing.
        m.configuracion.chkExcel = true;
        v.controlador.Ejecutar(c);
        m.configuracion.chkExcel = false;
    }
    EXPECT_TRUE(e.dialogos.registros().isEmpty()) << e.dialogos.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(v.dialogos, 0);
    EXPECT_EQ(filasDe(m.Lvw2), antes);
    EXPECT_EQ(derecha().size(), guardadas);
}

}  // namespace
}  // namespace trelvada::prueba
