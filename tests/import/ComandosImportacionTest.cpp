/*
 * Runs the import commands against a test environment, with the fixture itself standing in as the
 * view. Each test puts values in the model, calls a click method of the command object, then
 * checks the model, its lists or the stored data. The commands share one model and one session, so
 * a value must be in place before the click that uses it.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include "core/Configuracion.h"
#include "import/ComandosImportacion.h"
#include "import/ConfigImportacion.h"
#include "import/OrigenArchivo.h"
#include "support/Entorno.h"

namespace trelvada::importacion {
namespace {

using conciliacion::ModeloTrelvada;
namespace ctl = conciliacion::ctl;
namespace der = conciliacion::der;

// Members are built in declaration order: e supplies the session, m needs it, and c comes after
// everything passed to it. Moving one could let a constructor use an object that does not exist
// yet. alMostrarManual is built after c, so the manual form must not be shown while c is being
// constructed.
class Comandos : public ::testing::Test, public VistaImportacion {
  protected:
    void SetUp() override {
        m.TxtFields.fijarTexto(QStringLiteral("IdConciliacion"), QStringLiteral("7"));
        m.TxtFields.fijarTexto(QStringLiteral("CUENTA"), QStringLiteral("1110101"));
        m.habilitar(ctl::TabConfiguracion, true);
    }
    void mostrarDatosManual(DatosManual& datos) override { alMostrarManual(datos); }
    qint64 filaSeleccionada(conciliacion::Lado) override { return -1; }

    prueba::EntornoPrueba e;
    ModeloTrelvada m{e.sesion()};
    sesion::Dll_Display display;
    ConexionOrigen conexion;
    OrigenArchivo origen{e.sesion(), conexion, [this] { return m.TxtFields.texto(QStringLiteral("CUENTA")); },
                         [](ModeloArchivo&) {}};
    conciliacion::PuertasComando puertas{m, [] { return false; }};
    ComandosImportacion c{m, display, origen, *this, puertas};
    std::function<void(DatosManual&)> alMostrarManual = [](DatosManual&) {};
};

TEST_F(Comandos, LosClicsDeLaPestanaCorrenSusReglasDesdeElValorNuevo) {
    c.LeerConfigImportacion();
    // The click method receives only the index, so the new tick state has to be written first.
    // Unticking one field clears all six.
    m.configuracion.chkCampos[2] = false;
    c.chkCampos_Click(2);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(m.configuracion.chkCampos[i]);
    m.configuracion.chkCampos[4] = true;
    c.chkCampos_Click(4);
    EXPECT_EQ(m.configuracion.captionCampos[4], QStringLiteral("Importe |  Posición 1"));
    m.configuracion.ChkDatanet = true;
    m.configuracion.chkExcel = true;
    c.chkExcel_Click();
    EXPECT_FALSE(m.configuracion.ChkDatanet);
    c.cmdGrabaCfg_Click();
    // Each field takes two characters, tick then position: fields 0 to 3 give 00000000, field 4
    // gives 11 and field 5 gives 00.
    EXPECT_TRUE(core::Cfg(e.sesion(), QStringLiteral("CONCBCO_CFG1110101"))
                    .startsWith(QStringLiteral("000000001100")));
}

TEST_F(Comandos, CargaManualAgregaALaListaDerechaYRecalcula) {
    core::GrabaDfg(e.sesion(), QStringLiteral("FECHAOPERDESDE"), QStringLiteral("01/01/2024"));
    core::GrabaDfg(e.sesion(), QStringLiteral("FECHAOPERHASTA"), QStringLiteral("31/12/2024"));
    // Acts as the user while the form is shown: the amount is typed and saved inside the callback,
    // so it must be assigned before the click.
    alMostrarManual = [](DatosManual& v) {
        v.TxtFields.fijarTexto(DatosManual::kImporte, QStringLiteral("250"));
        v.EjecutarAccion(QStringLiteral("GRABAR"));
    };
    c.CmdManual_Click();
    ASSERT_EQ(m.Lvw2.cantidadMostradas(), 1);
    EXPECT_EQ(m.Lvw2.texto(0, der::kImporte).trimmed(), QStringLiteral("250.00"));
    EXPECT_EQ(c.datosManual.IdConciliacion, QStringLiteral("7"));
}

// Speed is measured by the benchmark; here a large file only has to arrive whole.
TEST_F(Comandos, DatanetGrandeSeImportaEntero) {
    // The code tied to the account is the same 01107 that each line of the file carries after its
    // M.
    e.ejecutar(
        QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, CodTarjeta_ConcAuto) VALUES ('1110101', '01107')"));
    const QString ruta = e.ruta(QStringLiteral("grande.DAT"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < 5000; ++i) {
        const QString linea =
            QStringLiteral("M01107") + QStringLiteral("20240315") + QString(8, QLatin1Char(' ')) +
            QStringLiteral("D") + QStringLiteral("%1").arg(i + 1, 17, 10, QLatin1Char('0')) +
            QStringLiteral("%1").arg(i, 12, 10, QLatin1Char('0')) + QStringLiteral("CH ") +
            QString(11, QLatin1Char(' ')) + QStringLiteral("MOVIMIENTO %1").arg(i).leftJustified(25);
        f.write(linea.toLatin1() + "\r\n");
    }
    // Closing flushes the buffered lines to disk before the import opens the file by its path.
    f.close();
    m.configuracion.ChkDatanet = true;
    e.dialogos.responder(respuesta::kSi);
    e.dialogos.responderArchivo(ruta);
    c.cmdImportar_Click();
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 5000);
}

}  // namespace
}  // namespace trelvada::importacion
