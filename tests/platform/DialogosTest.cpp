#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <stdexcept>

#include "platform/ClsUtilidades.h"
#include "platform/DialogosGuionados.h"
#include "platform/RespuestasError.h"
#include "platform/forms/DialogosQt.h"

namespace trelvada {
namespace {

TEST(DialogosGuionados, ContestanEnOrdenYRegistranTituloYTexto) {
    DialogosGuionados d;
    d.responder(respuesta::kNo);
    d.responder(respuesta::kSi);
    EXPECT_EQ(d.mensaje(QStringLiteral("¿Seguro?"), estilo::kSiNo, QStringLiteral("Atención")),
              respuesta::kNo);
    EXPECT_EQ(d.mensaje(QStringLiteral("¿De veras?"), estilo::kSiNo, QStringLiteral("Atención")),
              respuesta::kSi);
    ASSERT_EQ(d.mensajes().size(), 2);
    EXPECT_EQ(d.mensajes()[0].titulo, QStringLiteral("Atención"));
    EXPECT_EQ(d.textos(), (QStringList{QStringLiteral("¿Seguro?"), QStringLiteral("¿De veras?")}));
    EXPECT_EQ(d.sinGuion(), 0);
}

// A box is never shown without a title: an empty one is the program's.
TEST(DialogosGuionados, UnTituloVacioEsElDelPrograma) {
    DialogosGuionados d;
    d.mensaje(QStringLiteral("El archivo x está incompleto."), estilo::kCritico, QString());
    d.mensaje(QStringLiteral("Otro"), estilo::kCritico, QStringLiteral("  "));
    ASSERT_EQ(d.mensajes().size(), 2);
    EXPECT_EQ(d.mensajes()[0].titulo, TituloMensaje(QString()));
    EXPECT_FALSE(d.mensajes()[0].titulo.isEmpty());
    EXPECT_EQ(d.mensajes()[1].titulo, TituloMensaje(QString()));
    EXPECT_EQ(TituloMensaje(QStringLiteral("Aviso")), QStringLiteral("Aviso"));
}

// A box is never shown without an icon: the style's own, or one that fits a notice or a choice.
TEST(Dialogos, UnEstiloSinIconoTomaElDeUnAvisoOUnaPregunta) {
    const struct {
        int estilo;
        int icono;
    } casos[] = {
        {estilo::kSoloAceptar, estilo::kInformacion},
        {estilo::kSiNo, estilo::kPregunta},
        {estilo::kAnularReintentarIgnorar | estilo::kSegundoBoton, estilo::kPregunta},
        {estilo::kSoloAceptar | estilo::kCritico, estilo::kCritico},
        {estilo::kSiNo | estilo::kExclamacion, estilo::kExclamacion},
        {estilo::kAceptarCancelar | estilo::kInformacion, estilo::kInformacion},
    };
    for (const auto& c : casos) EXPECT_EQ(IconoMensaje(c.estilo), c.icono) << c.estilo;
}

TEST(DialogosGuionados, SinGuionDanElPrimerBotonYLoCuentan) {
    DialogosGuionados d;
    EXPECT_EQ(d.mensaje(QStringLiteral("Hecho"), estilo::kSoloAceptar, QString()), respuesta::kAceptar);
    EXPECT_EQ(d.sinGuion(), 0);
    EXPECT_EQ(d.mensaje(QStringLiteral("?"), estilo::kAnularReintentarIgnorar, QString()),
              respuesta::kAnular);
    EXPECT_FALSE(d.entrada(QStringLiteral("Número"), QString(), QString()).has_value());
    EXPECT_FALSE(d.elegirDeLista(PedidoLista{}).has_value());
    EXPECT_EQ(d.sinGuion(), 3);
}

TEST(DialogosGuionados, ArchivosFechasYListasDesdeSuCola) {
    DialogosGuionados d;
    d.responderArchivo(QStringLiteral("/tmp/x.dat"));
    d.responderFecha(QDate(2024, 1, 31));
    d.responderLista(EleccionLista{QStringLiteral("110"), {QStringLiteral("Banco")}});
    EXPECT_EQ(d.abrirArchivo({}).value(), QStringLiteral("/tmp/x.dat"));
    EXPECT_EQ(d.elegirFecha({}).value(), QDate(2024, 1, 31));
    EXPECT_EQ(d.elegirDeLista({}).value().extras.first(), QStringLiteral("Banco"));
    EXPECT_FALSE(d.quedanRespuestas());
}

struct CasoRespuesta {
    const char* nombre;
    std::vector<int> respuestas;
    std::vector<int> ejecutados;
    bool completo;
};

class RespuestasDeError : public ::testing::TestWithParam<CasoRespuesta> {};

// Step 2 fails the first two times it runs.
TEST_P(RespuestasDeError, CuatroRepiteCincoSigueOtraSale) {
    const auto& c = GetParam();
    std::vector<int> ejecutados;
    int fallos = 0;
    size_t pregunta = 0;
    const bool completo = ejecutarPasos({[&] { ejecutados.push_back(1); },
                                         [&] {
                                             if (fallos++ < 2)
                                                 throw ErrorTrelvada(13, QStringLiteral("falla"));
                                             ejecutados.push_back(2);
                                         },
                                         [&] { ejecutados.push_back(3); }},
                                        [&](const ErrorInfo& e) {
                                            EXPECT_EQ(e.numero, 13);
                                            return pregunta < c.respuestas.size() ? c.respuestas[pregunta++]
                                                                                  : respuesta::kAnular;
                                        });
    EXPECT_EQ(ejecutados, c.ejecutados);
    EXPECT_EQ(completo, c.completo);
}

INSTANTIATE_TEST_SUITE_P(Casos, RespuestasDeError,
                         ::testing::Values(CasoRespuesta{"reintentarHastaQueAnda", {4, 4}, {1, 2, 3}, true},
                                           CasoRespuesta{"ignorarSigueConElProximo", {5}, {1, 3}, true},
                                           CasoRespuesta{"reintentarYLuegoIgnorar", {4, 5}, {1, 3}, true},
                                           CasoRespuesta{"anularSale", {3}, {1}, false},
                                           CasoRespuesta{"aceptarSale", {1}, {1}, false}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A failure the program did not raise itself reaches the dialog with its text and a number of its
// own, never 5 (the error the toolbars and the start-up pass over).
TEST(RespuestasDeError, UnaFallaInesperadaLlegaConSuNumeroYSuTexto) {
    ErrorInfo visto;
    const Desenlace d = ejecutarPaso([] { throw std::runtime_error("vector::at"); },
                                     [&](const ErrorInfo& e) {
                                         visto = e;
                                         return respuesta::kAnular;
                                     });
    EXPECT_EQ(d, Desenlace::Abandonado);
    EXPECT_EQ(visto.numero, errores::kInesperado);
    EXPECT_NE(visto.numero, errores::kGeneral);
    EXPECT_EQ(visto.descripcion, QStringLiteral("vector::at"));
}

// The usual question shows the session's error dialog titled with the routine; with error 5
// passed over, that error goes on without a dialog and any other is still asked.
TEST(RespuestasDeError, ElDialogoDeErrorLlevaLaRutinaYPuedePasarElError5) {
    DialogosGuionados d;
    ClsUtilidades util(d);
    d.responder(respuesta::kReintentar);
    const PreguntaError pregunta = dialogoDeError(util, QStringLiteral("CAMPO_VALIDA"));
    EXPECT_EQ(pregunta(ErrorInfo{13, QStringLiteral("No coinciden los tipos"), {}}), respuesta::kReintentar);
    ASSERT_EQ(d.mensajes().size(), 1);
    EXPECT_EQ(d.mensajes()[0].titulo, QStringLiteral("Trelvada - CAMPO_VALIDA"));
    EXPECT_EQ(d.mensajes()[0].texto, QStringLiteral("No coinciden los tipos\n(Error 13)"));

    const PreguntaError barra = dialogoDeError(util, QStringLiteral("UtilVox1_click"), true);
    EXPECT_EQ(barra(ErrorInfo{errores::kGeneral, QStringLiteral("x"), {}}), respuesta::kIgnorar);
    EXPECT_EQ(d.mensajes().size(), 1);
    d.responder(respuesta::kAnular);
    EXPECT_EQ(barra(ErrorInfo{13, QStringLiteral("x"), {}}), respuesta::kAnular);
    EXPECT_EQ(d.mensajes().size(), 2);
}

// Leaving a step ends the routine around it; a step passed over (5) does not.
TEST(RespuestasDeError, DejarUnPasoSaleDeLaRutinaQueLoRodea) {
    struct Salida {};
    const auto falla = [] { throw ErrorTrelvada(13, QStringLiteral("falla")); };
    EXPECT_FALSE(ejecutarPasoOSalir<Salida>(falla, [](const ErrorInfo&) { return respuesta::kIgnorar; }));
    EXPECT_TRUE(ejecutarPasoOSalir<Salida>([] {}, [](const ErrorInfo&) { return respuesta::kAnular; }));
    EXPECT_THROW(ejecutarPasoOSalir<Salida>(falla, [](const ErrorInfo&) { return respuesta::kAnular; }),
                 Salida);
}

// A handler's failure is shown once, whatever the answer, with the origin given for a failure the
// program did not raise; a skipped step keeps its error.
TEST(RespuestasDeError, InformarUnaVezYSaltarAnotando) {
    std::vector<ErrorInfo> vistos;
    int corridas = 0;
    informarSiFalla(
        [&] {
            ++corridas;
            throw std::runtime_error("roto");
        },
        [&](const ErrorInfo& e) { vistos.push_back(e); }, QStringLiteral("Ventana"));
    EXPECT_EQ(corridas, 1);
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].numero, errores::kInesperado);
    EXPECT_EQ(vistos[0].origen, QStringLiteral("Ventana"));

    const qsizetype antes = pasosSaltados().errores().size();
    EXPECT_TRUE(saltarSiFalla([] {}));
    EXPECT_FALSE(saltarSiFalla([] { throw ErrorTrelvada(3265, QStringLiteral("no está")); }));
    ASSERT_FALSE(pasosSaltados().errores().isEmpty());
    EXPECT_EQ(pasosSaltados().errores().last().numero, 3265);
    EXPECT_LE(pasosSaltados().errores().size(), PasosSaltados::kMaximo);
    if (antes < PasosSaltados::kMaximo) {
        EXPECT_EQ(pasosSaltados().errores().size(), antes + 1);
    }

    PasosSaltados propios;
    for (int i = 0; i < PasosSaltados::kMaximo + 5; ++i) propios.anotar(ErrorInfo{i, {}, {}});
    EXPECT_EQ(propios.errores().size(), PasosSaltados::kMaximo);
    EXPECT_EQ(propios.errores().first().numero, 5);
}

// A box belongs to the owner the dialogs were given: a window opened over the main one lends its
// own while it lives (its boxes keep it in front), then the main window owns them again.
TEST(DialogosQt, LaCajaPerteneceAlPadreDeLosDialogos) {
    DialogosQt d;
    QWidget principal, encima;
    d.fijarPadre(&principal);
    QWidget* padreDeLaCaja = nullptr;
    const auto mostrar = [&] {
        padreDeLaCaja = nullptr;
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(caja, nullptr);
            padreDeLaCaja = caja->parentWidget();
            caja->reject();
        });
        d.mensaje(QStringLiteral("Hecho"), estilo::kSoloAceptar, QString());
    };
    {
        const PadreDialogos prestado(d, &encima);
        EXPECT_EQ(d.padre(), &encima);
        mostrar();
        EXPECT_EQ(padreDeLaCaja, &encima);
    }
    EXPECT_EQ(d.padre(), &principal);
    mostrar();
    EXPECT_EQ(padreDeLaCaja, &principal);
}

// A box that speaks of a row keeps clear of it: placed over its window as usual, it moves off a row
// it would cover, below it or above it, and stays within the window; without a row it stands where
// it always did. A tall box, over a window larger than the offscreen screen.
TEST(DialogosQt, LaCajaNoTapaLaFilaDeLaQueHabla) {
    QWidget ventana;
    ventana.setGeometry(0, 0, 1024, 768);
    ventana.show();
    DialogosQt d;
    d.fijarPadre(&ventana);
    const QString texto =
        QStringLiteral("Una línea de la pregunta\n").repeated(12) + QStringLiteral("¿Sigue?");
    const auto mostrar = [&](const QRect& fila) {
        const ZonaLibreDialogos apartada(d, fila);
        QRect caja;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            caja = box->frameGeometry();
            box->reject();
        });
        d.mensaje(texto, estilo::kSiNo | estilo::kPregunta, QStringLiteral("Aviso al operador!!!"));
        return caja;
    };
    mostrar({});  // the first box of the program settles the style's sizes
    const QRect deSiempre = mostrar({});
    ASSERT_TRUE(ventana.frameGeometry().contains(deSiempre));
    const auto fila = [](int y) { return QRect(0, y, 500, 17); };
    for (const QRect& f :
         {fila(deSiempre.top() + 2), fila(deSiempre.center().y()), fila(deSiempre.bottom() - 20)}) {
        ASSERT_TRUE(deSiempre.intersects(f));
        const QRect caja = mostrar(f);
        EXPECT_FALSE(caja.intersects(f)) << f.y() << " " << caja.y() << "+" << caja.height();
        EXPECT_TRUE(ventana.frameGeometry().contains(caja))
            << f.y() << " " << caja.y() << "+" << caja.height();
    }
    // A row the box does not cover leaves it where it stood.
    EXPECT_EQ(mostrar(fila(deSiempre.bottom() + 30)), deSiempre);
    EXPECT_EQ(d.zonaLibre(), QRect());
}

}  // namespace
}  // namespace trelvada
