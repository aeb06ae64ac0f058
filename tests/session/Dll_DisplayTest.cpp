/*
 * Tests the progress notice as a small state machine, then the window that displays it. The table
 * cases run a few steps on a new notice and check its state, button text and answer; separate
 * tests cover the text lines, the animation and the limit on how often it refreshes. All of these
 * run without a window. In the last test the window is built on an existing notice and follows its
 * calls, while its button sends an abort back, which the working code learns from the result of
 * CartelMostrar.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <functional>

#include "session/Dll_Display.h"
#include "session/forms/Lbf_CtrlDisplay.h"

namespace trelvada::sesion {
namespace {

using Estado = Dll_Display::Estado;

struct CasoAviso {
    const char* nombre;
    std::function<void(Dll_Display&)> pasos;
    Estado estado;
    bool cancelado;  // what the next CartelMostrar answers
    const char* boton;
};

class EstadosAviso : public ::testing::TestWithParam<CasoAviso> {};

TEST_P(EstadosAviso, RespondeSegunSuEstado) {
    const auto& c = GetParam();
    Dll_Display aviso;
    c.pasos(aviso);
    EXPECT_EQ(aviso.estado(), c.estado);
    EXPECT_EQ(aviso.textoBoton(), QString::fromUtf8(c.boton));
    // State and button are read first because CartelMostrar can change them: on a closed notice it
    // moves to Cargado, as a case below shows. The closed case therefore skips this call, and its
    // cancelado value is not compared.
    if (c.estado != Estado::Cerrado) {
        EXPECT_EQ(aviso.CartelMostrar(), c.cancelado);
    }
}

// The second argument of CartelInicio decides whether the button is offered; its text is
// "&Cancelar" either way.
INSTANTIATE_TEST_SUITE_P(
    Casos, EstadosAviso,
    ::testing::Values(CasoAviso{"cerrado", [](Dll_Display&) {}, Estado::Cerrado, false, ""},
                      CasoAviso{"abiertoSinBoton",
                                [](Dll_Display& a) { a.CartelInicio(QStringLiteral("T"), false); },
                                Estado::Abierto, false, "&Cancelar"},
                      CasoAviso{"abortado",
                                [](Dll_Display& a) {
                                    a.CartelInicio(QStringLiteral("T"), true);
                                    a.Cancelar();
                                },
                                Estado::Abierto, true, "Abortado"},
                      CasoAviso{"abortadoSigueTrasOtroInicio",
                                [](Dll_Display& a) {
                                    a.CartelInicio(QStringLiteral("T"), true);
                                    a.Cancelar();
                                    // Starting again does not forget an abort, so work made of
                                    // several stages still stops when a later stage opens its own
                                    // title.
                                    a.CartelInicio(QStringLiteral("T2"), true);
                                },
                                Estado::Abierto, true, "Abortado"},
                      CasoAviso{"cerrarYAbrirLimpiaElAborto",
                                [](Dll_Display& a) {
                                    a.CartelInicio(QStringLiteral("T"), true);
                                    a.Cancelar();
                                    // Closing is what clears the abort; without this step the case
                                    // would end like the one above.
                                    a.CartelCerrar();
                                    a.CartelInicio(QStringLiteral("T"), true);
                                },
                                Estado::Abierto, false, "&Cancelar"},
                      CasoAviso{"mostrarAntesDeIniciarCargaSinMostrar",
                                [](Dll_Display& a) { a.CartelMostrar(QStringLiteral("uno")); },
                                Estado::Cargado, false, "&Cancelar"},
                      CasoAviso{"siempreVisibleCarga", [](Dll_Display& a) { a.Siempre_Visible(true); },
                                Estado::Cargado, false, "&Cancelar"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Aviso, SoloCambianLasLineasQueSePasan) {
    Dll_Display aviso;
    aviso.CartelInicio(QStringLiteral("T"), false);
    aviso.CartelMostrar(QStringLiteral("a"), QStringLiteral("b"), 3);
    aviso.CartelMostrar(std::nullopt, QVariant());
    EXPECT_EQ(aviso.linea(0), QStringLiteral("a"));
    EXPECT_EQ(aviso.linea(1), QString());
    EXPECT_EQ(aviso.linea(2), QStringLiteral("3"));
}

TEST(Aviso, LaAnimacionDaLaVueltaEnDoce) {
    Dll_Display aviso;
    aviso.CartelInicio(QStringLiteral("T"), false);
    QList<int> cuadros;
    // Thirteen steps go one past the full turn: after 12 comes 1, not 0.
    for (int i = 0; i < 13; ++i) {
        aviso.AvanzarCuadro();
        cuadros << aviso.cuadro();
    }
    EXPECT_EQ(cuadros, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1}));
}

TEST(Aviso, ActualizarMuestraSoloCadaIntervalo) {
    Dll_Display aviso;
    // An hour is far longer than the loop can take, so the result does not depend on the speed of
    // the machine.
    aviso.intervaloMs = 60 * 60 * 1000;
    aviso.CartelInicio(QStringLiteral("T"), true);
    // Asking does not use up the turn: the Actualizar that follows is still shown.
    EXPECT_TRUE(aviso.Actualizaria());
    aviso.Actualizar(QStringLiteral("fila 1"));
    for (int i = 2; i <= 1000; ++i) aviso.Actualizar(QStringLiteral("fila %1").arg(i));
    EXPECT_EQ(aviso.linea(0), QStringLiteral("fila 1"));
    EXPECT_FALSE(aviso.Actualizaria());
    // With a zero interval the next call is due at once.
    aviso.intervaloMs = 0;
    EXPECT_TRUE(aviso.Actualizaria());
    aviso.Actualizar(QStringLiteral("fila 1001"));
    EXPECT_EQ(aviso.linea(0), QStringLiteral("fila 1001"));
}

TEST(VentanaAviso, ElBotonPideAbortarYLaVentanaSigueAlAviso) {
    Dll_Display aviso;
    Lbf_CtrlDisplay ventana(aviso);
    aviso.CartelInicio(QStringLiteral("Cargando Datos"), true);
    EXPECT_TRUE(ventana.isVisible());
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Cargando Datos"));
    EXPECT_TRUE(ventana.CmdDisplayCancelar()->isVisible());
    aviso.CartelMostrar(QStringLiteral("Procesando"), QStringLiteral("fila 10"));
    // Labels count from 0, so 1 is the second text passed.
    EXPECT_EQ(ventana.LblCtrol(1)->text(), QStringLiteral("fila 10"));
    ventana.CmdDisplayCancelar()->click();
    EXPECT_EQ(ventana.CmdDisplayCancelar()->text(), QStringLiteral("Abortado"));
    // Without arguments the call changes no line and just reports the abort requested by the
    // click.
    EXPECT_TRUE(aviso.CartelMostrar());
    // In Qt, changing window flags hides a window, and showing it again may place it elsewhere;
    // switching always-on-top on and off must leave it where the user had it.
    const QPoint lugar = ventana.pos();
    aviso.Siempre_Visible(true);
    aviso.Siempre_Visible(false);
    EXPECT_EQ(ventana.pos(), lugar);
    // A picture is saved only when the variable is set, whatever its value; no expectation depends
    // on it.
    if (qEnvironmentVariableIsSet("TRELVADA_CAPTURAS")) ventana.grab().save(QStringLiteral("/tmp/aviso.png"));
    aviso.CartelCerrar();
    EXPECT_FALSE(ventana.isVisible());
}

}  // namespace
}  // namespace trelvada::sesion
