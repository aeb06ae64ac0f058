/*
 * Checks how the import settings travel between the model's controls and one positional string
 * stored per account and per mode. LeerConfigImportacion fills the model from storage, the click
 * functions apply the rules that tie controls together, ArmarConfigImportacion builds the string
 * and cmdGrabaCfg_Click stores it. The account text must be set before reading or saving, since it
 * forms part of the key.
 */
#include <gtest/gtest.h>

#include "core/Configuracion.h"
#include "import/ConfigImportacion.h"
#include "import/Mensajes.h"
#include "support/Entorno.h"

namespace trelvada::importacion {
namespace {

using conciliacion::ModeloTrelvada;

class Configuracion : public ::testing::Test {
  protected:
    void SetUp() override { m.TxtFields.fijarTexto(QStringLiteral("CUENTA"), QStringLiteral("1110101")); }
    // Queries the table directly instead of going through core::Cfg, so a test compares the exact
    // text that was stored.
    QString guardado(const char* clave) {
        return e
            .valor(QStringLiteral("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = ?"),
                   {QString::fromLatin1(clave)})
            .toString();
    }
    prueba::EntornoPrueba e;
    ModeloTrelvada m{e.sesion()};
};

TEST_F(Configuracion, CuentaSinConfiguracionTomaLosValoresPorDefectoYGuardaLaCadenaConocida) {
    m.configuracion.chkExcel = true;  // kept from the previous account
    LeerConfigImportacion(m);
    const auto& c = m.configuracion;
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(c.chkCampos[i]);
    EXPECT_EQ(c.captionCampos[0], QStringLiteral("Fecha | Posición 1"));
    EXPECT_EQ(c.captionCampos[5], QStringLiteral("Concepto | Posición 6"));
    EXPECT_EQ(c.OptTipoDatos, 1);
    EXPECT_EQ(c.CmbCalificador, 2);
    EXPECT_TRUE(c.chkCamposComp[4]);
    EXPECT_FALSE(c.chkCamposCompHabilitado[4]);
    EXPECT_TRUE(c.chkExcel);

    // Reading an account without settings left this flag on, so it is cleared here; otherwise the
    // string below would end in 1|0|0.
    m.configuracion.chkExcel = false;
    // The first twelve characters are six pairs of tick and position, 11 to 16, as all the fields
    // are ticked in order. The digit just before the first bar is the 2 of CmbCalificador.
    EXPECT_EQ(ArmarConfigImportacion(m), QStringLiteral("11121314151601100000010002|||||||0|0|0"));
    cmdGrabaCfg_Click(m);
    EXPECT_EQ(guardado("CONCBCO_CFG1110101"), QStringLiteral("11121314151601100000010002|||||||0|0|0"));
    EXPECT_EQ(e.dialogos.textos(), QStringList{mensajes::kConfiguracionGuardada});
    EXPECT_EQ(m.TabActiva, 0);
}

// One combination of settings to save and read back. The width and the tolerance are plain text,
// so "0,50" and "1.25" must each return with their own decimal mark.
struct CasoIdaYVuelta {
    const char* nombre;
    int tipo;
    int separador;       // -1 with "Otro"
    const char* propio;  // own separator
    const char* ancho;
    const char* tolerancia;
    bool excel, datanet, columnas;
    int calificador;
};

class IdaYVuelta : public Configuracion, public ::testing::WithParamInterface<CasoIdaYVuelta> {};

TEST_P(IdaYVuelta, LoGuardadoVuelveIgualACadaControl) {
    const auto& p = GetParam();
    LeerConfigImportacion(m);
    chkCampos_Click(m, 2, false);  // unticks all six
    // Positions follow the order of ticking, not the index: field 3 gets position 1 and field 0
    // gets position 2.
    chkCampos_Click(m, 3, true);
    chkCampos_Click(m, 0, true);
    OptTipoDatos_Click(m, p.tipo);
    if (p.separador >= 0)
        OptSeparadores_Click(m, p.separador);
    else {
        ChkOtroSeparador_Click(m, true);
        m.TxtFields.fijarTexto(kCampoSeparador, QString::fromUtf8(p.propio));
    }
    m.configuracion.chkNCol = p.columnas;
    m.configuracion.CmbCalificador = p.calificador;
    m.configuracion.chkCamposComp[0] = true;
    m.TxtFields.fijarTexto(QStringLiteral("ImporteM"), QString::fromUtf8(p.ancho));
    // This click comes before the Datanet one because ticking chkExcel unticks ChkDatanet. In the
    // other order, the propioDeTres case could not end with both flags on.
    chkExcel_Click(m, p.excel);
    ChkDatanet_Click(m, p.datanet);
    m.configuracion.txtTolerancia = QString::fromUtf8(p.tolerancia);
    m.configuracion.txtScript = QStringLiteral("SELECT 1");
    cmdGrabaCfg_Click(m);

    // A second model on the same session shares no control values with the first, so what it shows
    // was read from storage. The blanks around the account check that it is trimmed before the key
    // is formed.
    ModeloTrelvada otro{e.sesion()};
    otro.TxtFields.fijarTexto(QStringLiteral("CUENTA"), QStringLiteral(" 1110101 "));
    LeerConfigImportacion(otro);
    const auto& a = m.configuracion;
    const auto& b = otro.configuracion;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(b.chkCampos[i], a.chkCampos[i]) << i;
        EXPECT_EQ(b.chkCamposComp[i], a.chkCamposComp[i]) << i;
    }
    // Captions are compared with literals and not with the first model, because a click writes two
    // spaces before the position and a read writes one.
    EXPECT_EQ(b.captionCampos[3], QStringLiteral("Comprobante | Posición 1"));
    EXPECT_EQ(b.captionCampos[0], QStringLiteral("Fecha | Posición 2"));
    EXPECT_EQ(b.captionCampos[1], QStringLiteral("Vencimiento"));
    EXPECT_EQ(b.OptTipoDatos, a.OptTipoDatos);
    EXPECT_EQ(b.OptSeparadores, a.OptSeparadores);
    EXPECT_EQ(b.ChkOtroSeparador, a.ChkOtroSeparador);
    EXPECT_EQ(otro.TxtFields.texto(kCampoSeparador), m.TxtFields.texto(kCampoSeparador));
    EXPECT_EQ(otro.TxtFields.habilitada(kCampoSeparador), p.separador < 0);
    EXPECT_EQ(b.chkNCol, a.chkNCol);
    EXPECT_EQ(b.CmbCalificador, a.CmbCalificador);
    EXPECT_EQ(otro.TxtFields.texto(QStringLiteral("ImporteM")), QString::fromUtf8(p.ancho));
    EXPECT_EQ(otro.TxtFields.texto(QStringLiteral("FechaM")), QString());
    EXPECT_EQ(b.chkExcel, a.chkExcel);
    EXPECT_EQ(b.ChkDatanet, a.ChkDatanet);
    EXPECT_EQ(b.txtTolerancia, a.txtTolerancia);
    EXPECT_EQ(b.txtScript, QStringLiteral("SELECT 1"));
    // The data type decides which frame is usable: type 0 shows the separators and type 1 enables
    // the widths.
    EXPECT_EQ(otro.visible(conciliacion::ctl::FrmSeparadores), p.tipo == 0);
    EXPECT_EQ(otro.habilitado(conciliacion::ctl::frmAncho), p.tipo == 1);
}

// Between them the cases cover a listed separator, own separators of one and three characters, and
// fixed width. The names become part of the test names, so they must be unique and use only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, IdaYVuelta,
    ::testing::Values(CasoIdaYVuelta{"comaDelimitado", 0, 2, "", "12", "0,50", true, false, true, 0},
                      CasoIdaYVuelta{"propioDeUno", 0, -1, "#", "", "0", false, true, false, 1},
                      CasoIdaYVuelta{"propioDeTres", 0, -1, "<;>", "3", "1.25", true, true, true, 2},
                      CasoIdaYVuelta{"anchoFijoTab", 1, 0, "", "", "", false, false, false, 2}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Configuracion, ElOrdenDeMarcadoNumeraYDesmarcarBorraTodo) {
    LeerConfigImportacion(m);
    chkCampos_Click(m, 0, false);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(m.configuracion.chkCampos[i]);
    chkCampos_Click(m, 3, true);
    chkCampos_Click(m, 0, true);
    chkCampos_Click(m, 4, true);
    EXPECT_EQ(m.configuracion.captionCampos[3], QStringLiteral("Comprobante |  Posición 1"));
    EXPECT_EQ(m.configuracion.captionCampos[0], QStringLiteral("Fecha |  Posición 2"));
    EXPECT_EQ(m.configuracion.captionCampos[4], QStringLiteral("Importe |  Posición 3"));
    // The pairs run by field index while the second digit keeps the ticking order: field 0 gives
    // 12, field 3 gives 11, field 4 gives 13, and the unticked ones give 00.
    EXPECT_TRUE(ArmarConfigImportacion(m).startsWith(QStringLiteral("120000111300")));
    // Unticking the second of three does not renumber the others; it clears every tick and removes
    // the position from every caption.
    chkCampos_Click(m, 0, false);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(m.configuracion.chkCampos[i]);
        EXPECT_FALSE(m.configuracion.captionCampos[i].contains(QLatin1Char('|')));
    }
}

TEST_F(Configuracion, SeparadoresYOtroEnLasPosiciones15a17y25) {
    LeerConfigImportacion(m);
    OptTipoDatos_Click(m, 0);
    OptSeparadores_Click(m, 2);
    QString s = ArmarConfigImportacion(m);
    // The test name counts positions from 1 and mid counts from 0, so positions 15 to 17 start at
    // offset 14. Option 2 sets the third of the three flags.
    EXPECT_EQ(s.mid(14, 3), QStringLiteral("001"));
    EXPECT_EQ(s.mid(26, 1), QStringLiteral("|"));
    ChkOtroSeparador_Click(m, true);
    s = ArmarConfigImportacion(m);
    EXPECT_EQ(s.mid(14, 3), QStringLiteral("000"));
    EXPECT_EQ(s.mid(24, 1), QStringLiteral("1"));
    EXPECT_TRUE(m.TxtFields.habilitada(kCampoSeparador));
    // Unticking the own separator goes back to option 0, not to option 2, which was chosen before
    // it.
    ChkOtroSeparador_Click(m, false);
    EXPECT_EQ(m.configuracion.OptSeparadores, 0);
}

TEST_F(Configuracion, GenericoDesmarcaDatanetPeroNoAlReves) {
    ChkDatanet_Click(m, true);
    chkExcel_Click(m, true);
    EXPECT_FALSE(m.configuracion.ChkDatanet);
    // Ticking ChkDatanet leaves chkExcel alone, so both flags can be on when this one is ticked
    // last.
    ChkDatanet_Click(m, true);
    EXPECT_TRUE(m.configuracion.chkExcel);
}

TEST_F(Configuracion, GuionEnBlancoNoPisaElGuardadoYCadaModoTieneSuClave) {
    LeerConfigImportacion(m);
    m.configuracion.txtScript = QStringLiteral("SELECT 2");
    cmdGrabaCfg_Click(m);
    // An empty script is not written on saving, so the script stored by the first save must
    // survive the second.
    m.configuracion.txtScript.clear();
    cmdGrabaCfg_Click(m);
    QString largo;
    core::Cfg(e.sesion(), QStringLiteral("CONCBCO_SQL1110101"), &largo);
    EXPECT_EQ(largo, QStringLiteral("SELECT 2"));

    m.ModoConciliacion = QStringLiteral("CTA");
    chkExcel_Click(m, true);
    cmdGrabaCfg_Click(m);
    // The mode changes the key prefix from CONCBCO to CONCCTA, so this save leaves the other
    // mode's string untouched. The 1 is chkExcel, which is still 0 under the first key.
    EXPECT_TRUE(guardado("CONCCTA_CFG1110101").contains(QStringLiteral("|1|0|")));
    EXPECT_TRUE(guardado("CONCBCO_CFG1110101").contains(QStringLiteral("|0|0|")));
}

TEST_F(Configuracion, UnaCadenaCortaDejaLoDemasYBloqueaImporte) {
    m.configuracion.txtTolerancia = QStringLiteral("9");
    m.configuracion.chkExcel = true;
    // Only two pairs are present: 10 ticks field 0 without a position, so its caption has no
    // number, and 12 ticks field 1 at position 2. The tolerance and chkExcel set above lie beyond
    // the end of the string and keep their values.
    core::GrabaDfg(e.sesion(), QStringLiteral("CONCBCO_CFG1110101"), QStringLiteral("1012"));
    LeerConfigImportacion(m);
    EXPECT_TRUE(m.configuracion.chkCampos[0]);
    EXPECT_EQ(m.configuracion.captionCampos[0], QStringLiteral("Fecha"));
    EXPECT_TRUE(m.configuracion.chkCampos[1]);
    EXPECT_FALSE(m.configuracion.chkCampos[2]);
    EXPECT_EQ(m.configuracion.captionCampos[1], QStringLiteral("Vencimiento | Posición 2"));
    EXPECT_EQ(m.configuracion.txtTolerancia, QStringLiteral("9"));
    EXPECT_TRUE(m.configuracion.chkExcel);
    // Field 4 is ticked and locked here as well, although the string ends long before that
    // setting.
    EXPECT_TRUE(m.configuracion.chkCamposComp[4]);
    EXPECT_FALSE(m.configuracion.chkCamposCompHabilitado[4]);
}

}  // namespace
}  // namespace trelvada::importacion
