/*
 * Runs the removal of unchecked rows against a real test database and checks what is left in the
 * stored tables, in the link table and in both lists. The fixture stores rows and links, fills the
 * lists to match, and hooks the progress and yield callbacks so that each call leaves a trace.
 * Some tests enter through CmdQuitar_Click, which asks first, so the answer must be queued before
 * the call; others call Quitar directly and meet no question. The last suite passes the command
 * through its gates and expects one message and no deletion.
 */
#include <gtest/gtest.h>

#include "MenusListasPrueba.h"
#include "platform/Mensajes.h"
#include "reconciliation/matching/LiberarFilas.h"
#include "reconciliation/matching/Mensajes.h"
#include "reconciliation/window/Mensajes.h"

namespace trelvada::conciliacion {
namespace {

using ayuda::Der;
using ayuda::Izq;

// Four left rows stored and listed; the second and fourth are checked. Right row 42 names the
// unchecked left row 3, and stored right row 43 (not listed) names it too.
class QuitarFilas : public ::testing::Test {
  protected:
    ayuda::ListasPrueba p;
    // Bound to a member of p, so p must stay declared before it.
    ModeloTrelvada& m = p.m;
    QList<double> progreso;
    QList<bool> picImgVisible;
    QList<qint64> borradasAlCeder;

    void SetUp() override {
        p.guardarIzquierda(1, false, "");
        p.guardarIzquierda(2, true, "|41|");
        p.guardarIzquierda(3, false, "");
        p.guardarIzquierda(4, true, "");
        p.guardarDerecha(41, true, "|2|");
        p.guardarDerecha(42, true, "|3|");
        p.guardarDerecha(43, true, "|3|");
        // No right row 40 is stored or listed: this link must go with left row 1 even though it
        // has no partner to release.
        p.vincular(1, 40);
        p.vincular(2, 41);
        p.vincular(3, 42);
        ayuda::llenar(m.Lvw, ayuda::filas<Izq>({{.id = "1"},
                                                {.id = "2", .marcada = true, .vinculo = "|41|"},
                                                {.id = "3"},
                                                {.id = "4", .marcada = true}}));
        ayuda::llenar(m.Lvw2, ayuda::filas<Der>({{.id = "41", .marcada = true, .vinculo = "|2|"},
                                                 {.id = "42", .marcada = true, .vinculo = "|3|"}}));
        // The picture's visibility is sampled at the same moment as the percentage, so the two
        // lists match entry by entry.
        p.alAvanzar = [this](double porcentaje) {
            progreso << porcentaje;
            picImgVisible << m.visible(ctl::PicImg);
        };
        // Whatever runs at a yield sees the deletions made so far.
        p.alCeder = [this] { borradasAlCeder << p.entorno.contar("MV_CONCILIACION", "ID IN (1, 3)"); };
    }
};

TEST_F(QuitarFilas, BorraLasNoMarcadasConSusVinculos) {
    p.entorno.dialogos.responder(respuesta::kSi);
    EXPECT_TRUE(p.rutinas.CmdQuitar_Click(Lado::Izquierda));

    const auto preguntas = p.entorno.dialogos.mensajes();
    ASSERT_EQ(preguntas.size(), 1);
    EXPECT_EQ(preguntas[0].texto, mensajes::confirmarQuitar(true));
    EXPECT_EQ(preguntas[0].titulo, mensajes::kAtencion);
    EXPECT_EQ(preguntas[0].estilo, estilo::kSiNo | estilo::kPregunta | estilo::kSegundoBoton);

    // Progress is the row's place among all listed rows: rows 1 and 3 of four give 1/4 = 25 and
    // 3/4 = 75. The checked rows give no step of their own.
    EXPECT_EQ(progreso, (QList<double>{25.0, 75.0}));
    EXPECT_EQ(picImgVisible, (QList<bool>{true, true}));
    // Guards the first() below, which needs at least one recorded yield.
    ASSERT_FALSE(borradasAlCeder.isEmpty());
    // The rows are gone, and committed, before the window gets a chance to run.
    EXPECT_EQ(borradasAlCeder.first(), 0);
    EXPECT_FALSE(m.visible(ctl::PicImg));
    EXPECT_EQ(p.entorno.contar("MV_CONCILIACION"), 2);
    EXPECT_EQ(p.entorno.contar("MV_CONCILIACION", "ID IN (1, 3)"), 0);
    // No link points at a deleted row any more, listed or not.
    EXPECT_EQ(p.entorno.contar("MV_CONCILIACION_Cpte_AUX", "IdCpte IN (1, 3)"), 0);
    EXPECT_EQ(p.entorno.contar("MV_CONCILIACION_Cpte_AUX", "IdCpte = 2"), 1);
    // Row 42 is in the right list and row 43 only in the database; both lose the check and the
    // link to left row 3.
    for (int id : {42, 43}) {
        EXPECT_EQ(p.vinculoGuardado("MV_CONCILIACION_AUX", "CONCILIA", id), "") << id;
        EXPECT_EQ(p.entorno.valor("SELECT CONCILIADO FROM MV_CONCILIACION_AUX WHERE ID = ?", {id}).toInt(),
                  0);
    }
    EXPECT_EQ(p.vinculoGuardado("MV_CONCILIACION_AUX", "CONCILIA", 41), "|2|");
    // Position 1 is right row 42: the listed copy is released along with the stored one.
    EXPECT_FALSE(m.Lvw2.fila(1).marcada);
}

TEST_F(QuitarFilas, DelLadoDerechoSueltaLaIzquierdaEnLaLista) {
    // Only unchecked rows are removed, so 42 is unchecked here while 41 stays checked. Left row 3,
    // at position 2, gets a check and a link so that its release can be seen.
    m.Lvw2.fijarMarca(1, false);  // right 42, linked to left 3
    m.Lvw.fijarMarca(2, true);
    m.Lvw.fijarVinculo(2, "|42|");
    p.entorno.dialogos.responder(respuesta::kSi);
    EXPECT_TRUE(p.rutinas.CmdQuitar_Click(Lado::Derecha));
    EXPECT_EQ(p.entorno.contar("MV_CONCILIACION_AUX", "ID = 42"), 0);
    EXPECT_EQ(p.entorno.contar("MV_CONCILIACION_Cpte_AUX", "IdCpteAux = 42"), 0);
    EXPECT_FALSE(m.Lvw.fila(2).marcada);
    EXPECT_EQ(m.Lvw.fila(2).vinculo, "");
    // Row 42 is the second of two listed rows: 2/2 = 100.
    EXPECT_EQ(progreso, (QList<double>{100.0}));
}

TEST_F(QuitarFilas, TodasMarcadasNoBorraNiDibuja) {
    // Only the list changes; rows 1 and 3 are still stored unchecked. That all four survive shows
    // that the list's check decides, not the stored one.
    m.Lvw.modificarMostradas([](qint64, FilaLista& f) { f.marcada = true; });
    Quitar(m, true, -1, p);
    EXPECT_EQ(p.entorno.contar("MV_CONCILIACION"), 4);
    EXPECT_TRUE(progreso.isEmpty());
}

TEST_F(QuitarFilas, SoloSeleccionadaBorraUnaPeroAvanzaPorTodasLasNoMarcadas) {
    // The third argument is a position in the list, not an ID: 2 is the row with ID 3. Row 1,
    // unchecked as well, stays stored but still counts in the progress. The other calls pass -1 to
    // take every unchecked row.
    Quitar(m, true, 2, p);
    EXPECT_EQ(p.entorno.contar("MV_CONCILIACION", "ID IN (1, 3)"), 1);
    EXPECT_EQ(p.entorno.contar("MV_CONCILIACION", "ID = 3"), 0);
    EXPECT_EQ(progreso, (QList<double>{25.0, 75.0}));
}

// Another workstation holds the write lock while the rows go: the box says so and offers a retry,
// which deletes from the start again (still busy here: the box again, then Cancel); nothing is
// released.
TEST_F(QuitarFilas, EnUnaBaseOcupadaOfreceReintentarYNoLiberaNada) {
    ClsAccesoDatos otro;
    otro.NombreServidor = QStringLiteral("sqlite");
    otro.NombreBase = p.entorno.archivoBase();
    ASSERT_TRUE(otro.Conectar());
    // Takes SQLite's write lock at once without writing anything, so the rollback further down
    // leaves no change of its own in the counts.
    ASSERT_TRUE(otro.EjecutarSQL(QStringLiteral("BEGIN IMMEDIATE")));
    // With no wait, each attempt fails at once instead of holding up the test.
    p.entorno.datos().FijarTiempoEspera(0);
    // Answers are used in the order queued: the first box gets Retry, the second Cancel, hence
    // exactly two messages.
    p.entorno.dialogos.responder(respuesta::kReintentar);
    p.entorno.dialogos.responder(respuesta::kCancelar);
    Quitar(m, true, -1, p);
    const auto mensajes = p.entorno.dialogos.mensajes();
    ASSERT_EQ(mensajes.size(), 2);
    for (const auto& msj : mensajes) {
        EXPECT_TRUE(msj.texto.startsWith(mensajes::noSePudieronLiberar(
            trelvada::mensajes::operacionIncompleta(trelvada::mensajes::kBaseOcupada))))
            << msj.texto.toStdString();
        // Only the low three bits, the button set, are compared; the rest of the style is left
        // open.
        EXPECT_EQ(msj.estilo & 7, estilo::kReintentarCancelar);
    }
    otro.EjecutarSQL(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(p.entorno.contar("MV_CONCILIACION"), 4);
    EXPECT_EQ(p.entorno.contar("MV_CONCILIACION_Cpte_AUX"), 3);
}

struct CasoRechazo {
    const char* nombre;
    bool abierta;
    bool soloLectura;
    int respuesta;           // to the question, when it is asked
    const QString* mensaje;  // the only message shown; nullptr: the question
};

class QuitarRechazado : public ::testing::TestWithParam<CasoRechazo> {};

TEST_P(QuitarRechazado, NoBorraNada) {
    const CasoRechazo& c = GetParam();
    ayuda::ListasPrueba p;
    p.guardarIzquierda(1, false, "");
    ayuda::llenar(p.m.Lvw, ayuda::filas<Izq>({{.id = "1"}}));
    if (c.abierta) p.m.Abierta = ConciliacionEnVentana{.numero = QStringLiteral("1")};
    p.m.SoloLectura = c.soloLectura;
    p.entorno.dialogos.responder(c.respuesta);
    // An open reconciliation that takes changes: the command's gates, before its own question.
    bool quitadas = false;
    // The inner call runs only if both gates pass. With a gate closed quitadas keeps its initial
    // false; in the "respuestaNo" case the command does run and returns false itself.
    p.puertas.pasar(Puerta::Abierta | Puerta::Escritura,
                    [&] { quitadas = p.rutinas.CmdQuitar_Click(Lado::Izquierda); });
    EXPECT_FALSE(quitadas);
    const auto mensajes = p.entorno.dialogos.mensajes();
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_EQ(mensajes[0].texto, c.mensaje ? *c.mensaje : mensajes::confirmarQuitar(true));
    EXPECT_EQ(p.entorno.contar("MV_CONCILIACION"), 1);
}

// The two gate cases queue a Yes that should go unused: if the question were reached, row 1 would
// be deleted and the count would fail. Each name becomes part of a test name, so it must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Casos, QuitarRechazado,
                         ::testing::Values(CasoRechazo{"finalizada", true, true, respuesta::kSi,
                                                       &mensajes::kMensajeFinalizada},
                                           CasoRechazo{"sinConciliacion", false, false, respuesta::kSi,
                                                       &mensajes::kMensajeSinConciliacion},
                                           CasoRechazo{"respuestaNo", true, false, respuesta::kNo, nullptr}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace trelvada::conciliacion
