/*
 * Checks how an error is reported: one message box, one line in KXERR.LOG, and the pressed button
 * handed back to the caller. Each test queues the button in the scripted dialogs before the call,
 * then compares the box, the log and the returned number. The log is read from the environment's
 * own temp folder, and its time comes from the test clock, so the whole line can be compared
 * exactly.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/InformaError.h"
#include "core/Mensajes.h"
#include "platform/ClsEquipo.h"
#include "support/Entorno.h"

namespace trelvada::core {
namespace {

QString leerLog(const QString& carpeta) {
    QFile f(carpeta + QStringLiteral("/KXERR.LOG"));
    // A missing file gives a marker text, so that it can't pass for the empty log that error 0
    // leaves.
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<no existe>");
    // Read as one byte per character: the accents of "Respondió" and "Sí" match only if the log
    // was written that way, not as UTF-8.
    return QString::fromLatin1(f.readAll());
}

struct CasoInforme {
    const char* nombre;
    int boton;
    // The word that closes the log line; empty for a button, such as 1, that has none.
    const char* palabra;
};

class InformeDeError : public ::testing::TestWithParam<CasoInforme> {};

TEST_P(InformeDeError, MuestraRegistraYDevuelveElBoton) {
    prueba::EntornoPrueba e;
    e.dialogos.responder(GetParam().boton);
    const int r = InformaError(e.dialogos, e.reloj,
                               {91, QStringLiteral("  Objeto no establecido "), QStringLiteral("Trelvada")},
                               18, QStringLiteral("Cfg"));
    EXPECT_EQ(r, GetParam().boton);
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes()[0].texto,
              mensajes::ocurrioError(91, QStringLiteral("Objeto no establecido")));
    EXPECT_EQ(e.dialogos.mensajes()[0].titulo,
              mensajes::tituloInformaError(QStringLiteral("Trelvada"), QStringLiteral(" - Cfg")));
    EXPECT_EQ(e.dialogos.mensajes()[0].estilo, 18);
    EXPECT_EQ(leerLog(e.ruta(QStringLiteral("temp"))),
              QStringLiteral(
                  "03-15-2024 10:30:00 Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error (91) Objeto no "
                  "establecido Respondió : ") +
                  QString::fromUtf8(GetParam().palabra) + QStringLiteral("\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Casos, InformeDeError,
                         ::testing::Values(CasoInforme{"reintentar", 4, "Reintentar"},
                                           CasoInforme{"ignorar", 5, "Ignorar"},
                                           CasoInforme{"abortar", 3, "Abortar"}, CasoInforme{"si", 6, "Sí"},
                                           CasoInforme{"aceptar", 1, ""}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(InformaError, SinRutinaDosBlancosEntreRutinaYMensaje) {
    prueba::EntornoPrueba e;
    e.dialogos.responder(5);
    InformaError(e.dialogos, e.reloj, {7, QStringLiteral("x"), QStringLiteral("Src")});
    EXPECT_EQ(e.dialogos.mensajes()[0].titulo, mensajes::tituloInformaError(QStringLiteral("Src"), {}));
    // The blanks on both sides of the routine name stay when there is no name, hence two in a row.
    EXPECT_TRUE(leerLog(e.ruta(QStringLiteral("temp"))).contains(QStringLiteral("Rutina:  Mensaje ")));
}

TEST(InformaError, ErrorCeroNoMuestraNadaPeroCreaElLog) {
    prueba::EntornoPrueba e;
    EXPECT_EQ(InformaError(e.dialogos, e.reloj, {0, QStringLiteral("x"), QString()}), 0);
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
    EXPECT_EQ(leerLog(e.ruta(QStringLiteral("temp"))), QString());
}

TEST(InformaError, CarpetaNoEscribibleIgualMuestraYDevuelve) {
    prueba::EntornoPrueba e;
    // No folder can be created under /proc, so the log can't be written; the box and the answer
    // must not depend on it.
    qputenv("TEMP", "/proc/no-se-puede/escribir");
    e.dialogos.responder(4);
    EXPECT_EQ(InformaError(e.dialogos, e.reloj, {5, QStringLiteral("x"), QString()}), 4);
    EXPECT_EQ(e.dialogos.mensajes().size(), 1);
}

TEST(InformaError, TempEnBlancoUsaLaCarpetaAlternativa) {
    prueba::EntornoPrueba e;
    qputenv("TEMP", "   ");
    EXPECT_EQ(CarpetaLogErrores(), ClsUtilidades::CarpetaConBarra(ClsEquipo::CarpetaAlternativa()));
}

}  // namespace
}  // namespace trelvada::core
