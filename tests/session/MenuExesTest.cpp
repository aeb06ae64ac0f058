/*
 * Checks how the launcher turns a menu's program text into a path and the session into one
 * argument string, and what it does when the program does not start. The environment's desktop
 * records the programs and documents it is asked to open, so the tests read those lists
 * afterwards; setting its result to false plays a failed start.
 */
#include <gtest/gtest.h>

#include "platform/Carpetas.h"
#include "platform/Mensajes.h"
#include "session/Mensajes.h"
#include "session/MenuExes.h"
#include "support/Entorno.h"

namespace trelvada::sesion {
namespace {

class Lanzador : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& s = env.sesion();
        // Each value is different, so one written under the wrong key would show in the expected
        // string.
        s.datos.NombreServidor = QStringLiteral("SRV");
        s.datos.NombreBase = QStringLiteral("EMPRESA");
        s.UsuarioActual = QStringLiteral("ANA");
        s.ClaveUsuario = QStringLiteral("pw");
        s.CajaActual = QStringLiteral("2");
    }
    QString carpeta() const { return Carpetas::delPrograma() + QLatin1Char('/'); }
    prueba::EntornoPrueba env;
};

TEST_F(Lanzador, ComponeLaRutaSegunElTextoDelPrograma) {
    // The "SHELL:" prefix is dropped whatever its case, and a bare name is placed in the program's
    // folder. A text that already holds a full path, as in the last case, is left as it is.
    EXPECT_EQ(RutaPrograma(QStringLiteral("SHELL:cobranzas")), carpeta() + QStringLiteral("cobranzas"));
    EXPECT_EQ(RutaPrograma(QStringLiteral("shell:cobranzas")), carpeta() + QStringLiteral("cobranzas"));
    EXPECT_EQ(RutaPrograma(QStringLiteral("asientos")), carpeta() + QStringLiteral("asientos"));
    EXPECT_EQ(RutaPrograma(QStringLiteral("SHELL:C:\\Suite\\Asientos.exe")),
              QStringLiteral("C:\\Suite\\Asientos.exe"));
}

TEST_F(Lanzador, PasaLaCadenaDeLaSesionComoUnSoloArgumento) {
    // The text is passed by reference and loses everything up to its first blank: here only the
    // blank itself, while "uno dos tres" in the next test becomes "dos tres".
    QString adicional = QStringLiteral(" @DESDECOMANDA");
    qint64 id = -1;
    MenuExes(env.sesion(), QStringLiteral("SHELL:asientos"), adicional, id);
    EXPECT_EQ(adicional, QStringLiteral("@DESDECOMANDA"));
    // 0 is the mark of a failed start, as the next test shows.
    EXPECT_NE(id, 0);
    ASSERT_EQ(env.escritorio.inicios.size(), 1);
    EXPECT_EQ(env.escritorio.inicios[0].programa, carpeta() + QStringLiteral("asientos"));
    EXPECT_EQ(env.escritorio.inicios[0].argumentos,
              QStringList{QStringLiteral(
                  " ; @server=SRV; @dbname=EMPRESA; @usuario=ANA; @Password=pw; "
                  "@ParametroAdicional=@DESDECOMANDA; velk@ ; @UsuarioLogeado = ANA; @Caja=2;")});
    EXPECT_TRUE(env.dialogos.registros().isEmpty());
}

TEST_F(Lanzador, AvisaCuandoElProgramaNoArranca) {
    env.escritorio.resultado = false;
    env.sesion().UsuarioActual.clear();
    QString adicional = QStringLiteral("uno dos tres");
    qint64 id = -1;
    MenuExes(env.sesion(), QStringLiteral("visor"), adicional, id);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(adicional, QStringLiteral("dos tres"));
    // An empty user still writes its key with nothing after the equals sign. The attempt is
    // recorded even though the start failed.
    EXPECT_TRUE(env.escritorio.inicios[0].argumentos[0].contains(QStringLiteral("@usuario=; ")));
    ASSERT_EQ(env.dialogos.textos().size(), 1);
    EXPECT_EQ(env.dialogos.textos()[0], mensajes::kOpcionNoImplementada);
    EXPECT_EQ(env.dialogos.registros()[0].titulo, trelvada::mensajes::kTituloAtencion);
}

TEST_F(Lanzador, AbreElDocumentoTalCual) {
    // The path contains a blank on purpose: it must arrive whole, neither split nor quoted.
    AbrirDocumento(env.sesion(), QStringLiteral("/tmp/un archivo.pdf"), true);
    EXPECT_EQ(env.escritorio.documentos, QStringList{QStringLiteral("/tmp/un archivo.pdf")});
}

}  // namespace
}  // namespace trelvada::sesion
