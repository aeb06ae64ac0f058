/*
 * Checks the parts shared by the program's windows: the status bar with its cash box, the skin
 * chosen from an INI file, the progress text and image, clearing a grid row, and the toolbar
 * style. The status bar is tested both through a real QStatusBar and through its plain model,
 * which needs no widget. Data comes from the test environment's session, whose fixed clock and
 * embedded database make the panel texts predictable. The tests for progress, grid and toolbars
 * need no session at all.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QToolBar>

#include "platform/ClsEquipo.h"
#include "session/EstiloVentana.h"
#include "session/VentanaComun.h"
#include "session/forms/VentanaComun.h"
#include "support/Entorno.h"

namespace trelvada::sesion {
namespace {

// Keeps the panel order, so one list comparison checks both the texts and their sequence.
QStringList textos(const BarraEstadoModelo& b) {
    QStringList r;
    for (const auto& p : b.paneles) r.append(p.texto);
    return r;
}

class Barra : public ::testing::Test {
  protected:
    // The environment has already connected when these names are set, so they serve as panel texts
    // and do not affect opening the test database.
    void SetUp() override {
        QCoreApplication::setApplicationVersion(QStringLiteral("2.5.7"));
        env.datos().NombreServidor = QStringLiteral("sqlite");
        env.datos().NombreBase = QStringLiteral("empresa.db");
        env.datos().UsuarioConexion = QStringLiteral("lector");
    }
    prueba::EntornoPrueba env;
};

// The first call fills every panel and creates the missing cash box; a second call only changes
// the message, whatever changed in between.
TEST_F(Barra, SeLlenaUnaVezYLuegoSoloCambiaElMensaje) {
    QStatusBar barra;
    // With no session user the panel falls back to the connection's user, "lector", and with no
    // cash box the number becomes 1.
    env.sesion().UsuarioActual = QString();
    env.sesion().CajaActual = QString();

    InicializaBarraEstado(barra, env.sesion(), QStringLiteral("Listo"));

    const BarraEstadoModelo* m = ModeloBarraEstado(barra);
    ASSERT_NE(m, nullptr);
    // The date comes from the environment's fixed clock, not from the machine, so the list stays
    // valid on any day.
    const QStringList primera{QStringLiteral("Listo"),          QStringLiteral("Srv: sqlite"),
                              QStringLiteral("Db: empresa.db"), QStringLiteral("Uid: lector"),
                              QStringLiteral("1 CAJA 1"),       QStringLiteral("15/03/2024"),
                              QStringLiteral("V.2.5.7")};
    EXPECT_EQ(textos(*m), primera);
    EXPECT_EQ(env.sesion().CajaActual, QStringLiteral("1"));
    EXPECT_EQ(env.contar(QStringLiteral("V_TA_Cajas")), 1);
    // The key is the box number padded with blanks on the left to four characters: 1 is stored as
    // three blanks and "1", 12 as two blanks and "12".
    EXPECT_EQ(
        env.valor(QStringLiteral("SELECT Descripcion FROM V_TA_Cajas WHERE IdCajas = '   1'")).toString(),
        QStringLiteral("CAJA 1"));
    EXPECT_EQ(m->panel(QStringLiteral("CAJA"))->tooltip, QStringLiteral("1 CAJA 1"));
    EXPECT_EQ(m->panel(QStringLiteral("BASEDEDATOS"))->tooltip, QStringLiteral("Db: empresa.db"));
    // The labels carry the panel's key as object name, which is how the widget for a given panel
    // is found.
    auto* caja = barra.findChild<QLabel*>(QStringLiteral("CAJA"));
    ASSERT_NE(caja, nullptr);
    EXPECT_EQ(caja->text(), QStringLiteral("1 CAJA 1"));

    // User and server change between the two calls, yet the expected list differs only in its
    // first entry, the message.
    env.sesion().UsuarioActual = QStringLiteral("ANA");
    env.datos().NombreServidor = QStringLiteral("otro");
    InicializaBarraEstado(barra, env.sesion(), QStringLiteral("Grabando"));
    QStringList segunda = primera;
    segunda[0] = QStringLiteral("Grabando");
    EXPECT_EQ(textos(*ModeloBarraEstado(barra)), segunda);
    // A single label with this name shows that the second call reused the existing widgets instead
    // of adding another set.
    EXPECT_EQ(barra.findChildren<QLabel*>(QStringLiteral("MENSAJE")).size(), 1);
    EXPECT_EQ(env.contar(QStringLiteral("V_TA_Cajas")), 1);
}

// A cash box with its row keeps it; the panel shows its description.
TEST_F(Barra, CajaExistenteNoSeDuplica) {
    env.ejecutar(
        QStringLiteral("INSERT INTO V_TA_Cajas (IdCajas, Descripcion) VALUES ('   7', 'Tesoreria')"));
    env.sesion().CajaActual = QStringLiteral("7");
    env.sesion().UsuarioActual = QStringLiteral("ANA");
    // This overload fills a bare model, so the test needs no status bar.
    BarraEstadoModelo m;
    InicializaBarraEstado(env.sesion(), m, QString());
    // The stored description appears instead of the "CAJA 7" that a newly created row would have
    // received.
    EXPECT_EQ(m.panel(QStringLiteral("CAJA"))->texto, QStringLiteral("7 Tesoreria"));
    // The session user takes precedence over the connection's "lector".
    EXPECT_EQ(m.panel(QStringLiteral("USUARIO"))->texto, QStringLiteral("Uid: ANA"));
    EXPECT_EQ(env.contar(QStringLiteral("V_TA_Cajas")), 1);
}

// The cash-box row goes to the admin table through the configured prefix; the panel reads the view.
TEST_F(Barra, LaCajaSeCreaEnLaTablaDeAdministracion) {
    env.datos().PrefijoAdmin = QStringLiteral("ADM_");
    env.ejecutar(QStringLiteral("CREATE TABLE ADM_V_TA_Cajas (IdCajas TEXT PRIMARY KEY, Descripcion TEXT)"));
    // The two tables hold different texts for box 12, which separates writing from reading: "CAJA
    // 12" must land in the prefixed table, while the panel shows "Vista 12".
    env.ejecutar(QStringLiteral("INSERT INTO V_TA_Cajas (IdCajas, Descripcion) VALUES ('  12', 'Vista 12')"));
    env.sesion().CajaActual = QStringLiteral("12");
    BarraEstadoModelo m;
    InicializaBarraEstado(env.sesion(), m, QString());
    EXPECT_EQ(
        env.valor(QStringLiteral("SELECT Descripcion FROM ADM_V_TA_Cajas WHERE IdCajas = '  12'")).toString(),
        QStringLiteral("CAJA 12"));
    EXPECT_EQ(m.panel(QStringLiteral("CAJA"))->texto, QStringLiteral("12 Vista 12"));
}

// A failing cash-box step is skipped: the panel shows the box without a description.
TEST_F(Barra, SinTablaDeCajasMuestraLaCajaIgual) {
    env.ejecutar(QStringLiteral("DROP TABLE V_TA_Cajas"));
    env.sesion().CajaActual = QStringLiteral("3");
    BarraEstadoModelo m;
    InicializaBarraEstado(env.sesion(), m, QString());
    // The blank that separates number and description remains when there is no description.
    EXPECT_EQ(m.panel(QStringLiteral("CAJA"))->texto, QStringLiteral("3 "));
    // Checked because the panels filled after the failed step must still get their text.
    EXPECT_EQ(m.panel(QStringLiteral("VERSION"))->texto, QStringLiteral("V.2.5.7"));
}

// ini is the raw text written after "Styles=", blanks included; numero and archivo are the style
// number and skin file expected from it.
struct CasoEstilo {
    const char* nombre;
    const char* ini;  // nullptr: no INI file
    int numero;
    const char* archivo;
};

class Estilo : public ::testing::TestWithParam<CasoEstilo> {};

TEST_P(Estilo, EligeElSkinPorElNumeroDelIni) {
    const auto& c = GetParam();
    prueba::EntornoPrueba env;
    // The INI section name is built from the machine's identity and this base name, so it has to
    // be set before the style is read.
    env.datos().NombreBase = QStringLiteral("empresa");
    if (c.ini) {
        // Opening a file for writing does not create its folder, and the environment's constructor
        // only creates "temp".
        QDir().mkpath(env.ruta(QStringLiteral("programa")));
        QFile f(env.ruta(QStringLiteral("programa/kt512rz.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[%1]\r\nStyles=%2\r\n")
                    .arg(EstiloVentana::Seccion(ClsEquipo::IdentidadEquipo(), QStringLiteral("empresa")),
                         QString::fromLatin1(c.ini))
                    .toLatin1());
    }
    // The file object went out of scope with the block above, so its content is on disk by the
    // time it is read here.
    const int n = EstiloVentana::NumeroEstilo(env.sesion());
    EXPECT_EQ(n, c.numero);
    const SkinVentana skin = EstiloVentana::Skin(n);
    EXPECT_EQ(skin.archivo, QString::fromLatin1(c.archivo));
    EXPECT_FALSE(skin.hojaEstilo.isEmpty());

    QMainWindow ventana;
    // AplicarSkin takes the session and not n, so equal style sheets show that it arrives at the
    // same number by itself.
    AplicarSkin(ventana, env.sesion());
    EXPECT_EQ(ventana.styleSheet(), skin.hojaEstilo);
}

// A missing file and an unusable value differ: without an INI the number is 4, while "azul" reads
// as 0. Numbers 0 and 9 both lead to the Office2007 file.
INSTANTIATE_TEST_SUITE_P(Casos, Estilo,
                         ::testing::Values(CasoEstilo{"sinIni", nullptr, 4, "Styles\\iTunes"},
                                           CasoEstilo{"uno", "1", 1, "Styles\\Vista.cjstyles"},
                                           CasoEstilo{"dosConDecimales", "2.4", 2,
                                                      "Styles\\WinXP.Luna.cjstyles"},
                                           CasoEstilo{"tres", " 3 ", 3, "Styles\\WinXP.Royale.cjstyles"},
                                           CasoEstilo{"nueve", "9", 9, "Styles\\Office2007.cjstyles"},
                                           CasoEstilo{"texto", "azul", 0, "Styles\\Office2007.cjstyles"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(Estilo, NumeroDelIniComoLoLeeLaSuite) {
    EXPECT_EQ(EstiloVentana::NumeroDeTexto(QStringLiteral("2.5")), 2);  // halves to even
    EXPECT_EQ(EstiloVentana::NumeroDeTexto(QStringLiteral("3.5")), 4);
    // Digits at the start count and the rest is dropped; empty text gives 0. 70000 instead yields
    // no number at all, which callers must tell apart from 0.
    EXPECT_EQ(EstiloVentana::NumeroDeTexto(QStringLiteral("3abc")), 3);
    EXPECT_EQ(EstiloVentana::NumeroDeTexto(QString()), 0);
    EXPECT_EQ(EstiloVentana::NumeroDeTexto(QStringLiteral("70000")), std::nullopt);
}

TEST(Progreso, TextoYBarraInvertida) {
    // Zero is shown without a digit, leaving just the percent sign. Other values are rounded to a
    // whole number, so 49.6 becomes 50.
    EXPECT_EQ(TextoProgreso(QStringLiteral("Liberando"), 0), QStringLiteral("Liberando %"));
    EXPECT_EQ(TextoProgreso(QStringLiteral("Liberando"), 49.6), QStringLiteral("Liberando 50%"));
    EXPECT_EQ(TextoProgreso(QStringLiteral("Liberando"), 100), QStringLiteral("Liberando 100%"));

    const QColor azul(0, 0, 255);
    // At 50 percent of 200 pixels the fill covers about the left 100, so x = 5 is blue and x = 195
    // still white. The samples sit near the top edge, away from the small text.
    const QImage mitad = ImagenProgreso(QSize(200, 20), 50, azul, QStringLiteral("x"), QFont());
    EXPECT_EQ(mitad.pixelColor(5, 2), azul);
    EXPECT_EQ(mitad.pixelColor(195, 2), QColor(Qt::white));
    const QImage nada = ImagenProgreso(QSize(200, 20), 0, azul, QString(), QFont());
    EXPECT_EQ(nada.pixelColor(5, 2), QColor(Qt::white));
    // Black text under the bar shows in the inverse of the fill colour.
    const QImage todo = ImagenProgreso(QSize(200, 20), 100, azul, QStringLiteral("MMMMMMMM"), QFont());
    // Where the glyphs fall depends on the font, so the whole image is searched and one exact
    // pixel is enough. The inverse of blue (0, 0, 255) is (255, 255, 0).
    bool invertido = false;
    for (int x = 0; x < 200 && !invertido; ++x)
        for (int y = 0; y < 20 && !invertido; ++y) invertido = todo.pixelColor(x, y) == QColor(255, 255, 0);
    EXPECT_TRUE(invertido);
}

TEST(Grilla, LimpiaLaFilaDesdeLaColumnaDada) {
    QStandardItemModel grilla(2, 4);
    // Each cell holds its own row and column digits, so cell (0, 1) reads "01" and a wrongly
    // cleared or moved cell is noticed.
    for (int f = 0; f < 2; ++f)
        for (int c = 0; c < 4; ++c) grilla.setData(grilla.index(f, c), QStringLiteral("%1%2").arg(f).arg(c));
    // The arguments are row and first column: column 1 keeps its text, while 2 and 3 are emptied.
    LimpiarFilaGrilla(grilla, 0, 2);
    EXPECT_EQ(grilla.data(grilla.index(0, 1)).toString(), QStringLiteral("01"));
    EXPECT_EQ(grilla.data(grilla.index(0, 2)).toString(), QString());
    EXPECT_EQ(grilla.data(grilla.index(0, 3)).toString(), QString());
    // Starting at column 0 clears the entire row.
    LimpiarFilaGrilla(grilla, 1, 0);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(grilla.data(grilla.index(1, c)).toString(), QString());
}

TEST(Formulario, EstiloDeBarrasEnLasBarrasConNombre) {
    QMainWindow ventana;
    // The window is the parent of both toolbars and deletes them; being its children also lets
    // InicializaFormulario reach them through the window.
    auto* utilVox = new QToolBar(&ventana);
    utilVox->setObjectName(QStringLiteral("UtilVox1"));
    auto* otra = new QToolBar(&ventana);
    otra->setObjectName(QStringLiteral("Otra"));
    InicializaFormulario(ventana, 2);
    EXPECT_EQ(utilVox->property("StyleBar").toDouble(), 2.0);
    // property() returns an invalid QVariant for a dynamic property that was never set, so this
    // shows the second toolbar was not touched.
    EXPECT_FALSE(otra->property("StyleBar").isValid());
}

}  // namespace
}  // namespace trelvada::sesion
