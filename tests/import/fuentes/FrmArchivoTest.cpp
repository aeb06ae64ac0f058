// The window on screen (offscreen platform): its controls follow the model and its buttons drive it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "ArchivosPrueba.h"
#include "import/forms/FrmArchivo.h"
#include "support/Entorno.h"

namespace trelvada::importacion {
namespace {

// Walks through the window in the order a user would: file, table, preview, column boxes,
// statement, accept. Each step relies on what the previous one left in the controls, so the order
// cannot be changed.
TEST(FrmArchivo, EleccionDeArchivoVistaPreviaYAceptar) {
    trelvada::prueba::EntornoPrueba entorno;
    ConexionOrigen conexion;
    const QString ruta = entorno.ruta(QStringLiteral("extracto.xls"));
    archivos::escribir(
        ruta,
        archivos::libroXls({{QStringLiteral("Hoja1"),
                             {{QStringLiteral("Fecha"), QStringLiteral("Monto"), QStringLiteral("Detalle")},
                              {QStringLiteral("2024-03-01"), 1500.25, QStringLiteral("Depósito")},
                              {QStringLiteral("2024-03-02"), -20.0, QStringLiteral("Comisión")}}}}));

    FrmArchivo ventana(entorno.sesion(), conexion, [] { return QStringLiteral("1110"); });
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Seleccione el Archivo Origen"));
    EXPECT_EQ(ventana.SSTab1->currentIndex(), 1);
    EXPECT_EQ(ventana.SSTab1->tabText(0), QStringLiteral("Vista Previa"));
    EXPECT_EQ(ventana.findChild<QLineEdit*>(QStringLiteral("txtfields_0"))->property("DataField").toString(),
              QStringLiteral("Tabla"));
    // A new account: one blank in the boxes read from missing entries.
    EXPECT_EQ(static_cast<QLineEdit*>(ventana.txtfields[0])->text(), QStringLiteral(" "));
    EXPECT_EQ(ventana.CmbCampos[7]->currentText(), QStringLiteral(" "));

    // click() runs its handler before returning, so the dialog's answer has to be queued first.
    entorno.dialogos.responderArchivo(ruta);
    ventana.CmdBuscar->click();
    EXPECT_EQ(static_cast<QLineEdit*>(ventana.txtfields[0])->text(), ruta);
    EXPECT_EQ(static_cast<QPlainTextEdit*>(ventana.txtfields[1])->toPlainText(), cadena::kXls);
    ASSERT_EQ(ventana.cmbTabla->count(), 1);

    ventana.cmbTabla->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the test
    // emits it to set off the preview query.
    emit ventana.cmbTabla->activated(0);
    EXPECT_EQ(static_cast<QLineEdit*>(ventana.txtfields[2])->text(),
              QStringLiteral("SELECT * FROM [Hoja1$]"));
    ventana.CmdProbarLectura->click();
    // The grid has one column ahead of the sheet's three, so Monto, the sheet's second column,
    // sits at index 2. Records start at row 0, which puts the second record's Detalle at (1, 3).
    ASSERT_EQ(ventana.MSFlexGrid2->rowCount(), 3);
    ASSERT_EQ(ventana.MSFlexGrid2->columnCount(), 4);
    EXPECT_EQ(ventana.MSFlexGrid2->horizontalHeaderItem(2)->text(), QStringLiteral("Monto"));
    EXPECT_EQ(ventana.MSFlexGrid2->item(1, 3)->text(), QStringLiteral("Comisión"));
    // The sheet's three column names plus one further entry.
    EXPECT_EQ(ventana.CmbCampos[0]->count(), 4);

    ventana.CmbCampos[0]->setEditText(QStringLiteral("Fecha"));
    ventana.CmbCampos[4]->setEditText(QStringLiteral("Monto"));
    ventana.CmdGenerarSQL->click();
    // The generator separates columns with a carriage return; the text box gives it back as a line
    // feed. Fecha gets no alias because its name already is the alias.
    EXPECT_EQ(static_cast<QPlainTextEdit*>(ventana.txtfields[3])->toPlainText(),
              QStringLiteral(" Select [Fecha],\n[Monto] as importe from [Hoja1$]"));

    // The preview tab is brought forward so that the optional capture shows it. Showing the window
    // also gives the later isVisible check something to prove.
    ventana.SSTab1->setCurrentIndex(0);
    ventana.show();
    const QByteArray captura = qgetenv("TRELVADA_CAPTURA");
    if (!captura.isEmpty()) ventana.grab().save(QString::fromLocal8Bit(captura));

    ventana.CmdAceptar->click();
    EXPECT_TRUE(ventana.Aceptar());
    EXPECT_FALSE(ventana.isVisible());
    // Carriage returns are turned into line feeds, so the comparison holds whichever break the
    // edit box left in the saved text.
    EXPECT_EQ(SentenciaDeCuenta(entorno.sesion(), QStringLiteral("1110")).replace(QChar(13), QChar(10)),
              QStringLiteral("Select [Fecha],\n[Monto] as importe from [Hoja1$]"));
}

TEST(FrmArchivo, CancelarNoGrabaYNoAcepta) {
    trelvada::prueba::EntornoPrueba entorno;
    ConexionOrigen conexion;
    FrmArchivo ventana(entorno.sesion(), conexion, [] { return QStringLiteral("1110"); });
    // Changes a box first, so that the count of zero proves the cancel discarded an actual edit.
    static_cast<QLineEdit*>(ventana.txtfields[0])->setText(QStringLiteral("/x.csv"));
    ventana.CmdCancelar->click();
    EXPECT_FALSE(ventana.Aceptar());
    EXPECT_EQ(entorno.contar(QStringLiteral("TA_CONFIGURACION")), 0);
}

}  // namespace
}  // namespace trelvada::importacion
