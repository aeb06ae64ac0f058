/*
 * Checks that GActualizarDatoScript stores a list of statements as a whole or not at all. A batch
 * that fails is rolled back, told in the ResultadoScript and, depending on the flags, in a message
 * box; a row in AUX_ERR records it unless the database was locked. The tests compare those
 * outcomes with the rows left in TA_USUARIOS. The last two use a second connection that holds the
 * write lock, to check the offer to try again.
 */
#include <gtest/gtest.h>

#include "core/Mensajes.h"
#include "core/Transacciones.h"
#include "platform/FallaBase.h"
#include "platform/Mensajes.h"
#include "support/Entorno.h"

namespace trelvada::core {
namespace {

// The table takes a name only once, so using the same name twice is how the tests provoke the
// duplicate key error, 2627.
SentenciaSql usuario(const char* nombre) {
    return {QStringLiteral("INSERT INTO TA_USUARIOS (Nombre, Clave) VALUES (?, ?)"),
            {QString::fromUtf8(nombre), QStringLiteral("x")}};
}

class Transaccion : public ::testing::Test {
  protected:
    void SetUp() override { e.sesion().UsuarioActual = QStringLiteral("ANA"); }
    Sesion& s() { return e.sesion(); }
    prueba::EntornoPrueba e;
};

TEST_F(Transaccion, ArregloSinSentenciasNoEjecutaNada) {
    const ResultadoScript r =
        GActualizarDatoScript(s(), {SentenciaSql{}, SentenciaSql{QStringLiteral("  "), {}}});
    EXPECT_FALSE(r.HuboError);
    EXPECT_EQ(r.ErrorNativo, 0);
    // With nothing to run, not even the BEGIN line is recorded.
    EXPECT_TRUE(r.SqlEjecutado.isEmpty());
    EXPECT_EQ(e.contar(QStringLiteral("AUX_ERR")), 0);
}

TEST_F(Transaccion, ConfirmaYDevuelveElLote) {
    const SentenciaSql s1 = usuario("A");
    const SentenciaSql s2 = usuario("B");
    const ResultadoScript r =
        GActualizarDatoScript(s(), {SentenciaSql{}, s1, SentenciaSql{}, s2, SentenciaSql{}});
    EXPECT_FALSE(r.HuboError);
    // The recorded batch is the opening line and then each statement with one carriage return; the
    // empty elements leave no trace.
    EXPECT_EQ(r.SqlEjecutado, QStringLiteral("BEGIN TRANSACTION \r\r\r") + s1.sql + QLatin1Char('\r') +
                                  s2.sql + QLatin1Char('\r'));
    EXPECT_EQ(e.contar(QStringLiteral("TA_USUARIOS")), 2);
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
    // The transaction is closed: a later write stands on its own.
    ASSERT_TRUE(e.datos().EjecutarSQL(QStringLiteral("DELETE FROM TA_USUARIOS WHERE Nombre = 'A'")));
    EXPECT_EQ(e.contar(QStringLiteral("TA_USUARIOS")), 1);
}

TEST_F(Transaccion, FalloDeshaceTodoYListaCadaError) {
    // The batch goes on after a failure to collect the errors: the second statement gives 208, and
    // the third gives 2627 because the first "A" is still pending in the transaction. The result's
    // number is that of the first error, and the rollback then removes "A" as well.
    const QList<SentenciaSql> script{
        usuario("A"), {QStringLiteral("INSERT INTO NO_EXISTE (a) VALUES (?)"), {1}}, usuario("A")};
    const ResultadoScript r = GActualizarDatoScript(s(), script);
    EXPECT_TRUE(r.HuboError);
    EXPECT_EQ(r.ErrorNativo, 208);
    EXPECT_EQ(e.contar(QStringLiteral("TA_USUARIOS")), 0);
    const QStringList lineas = r.MensajeError.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("208 : ")));
    EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("2627 : ")));

    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes()[0].texto, r.MensajeError);
    EXPECT_EQ(e.dialogos.mensajes()[0].titulo, mensajes::kTituloLoteRechazado);
    EXPECT_EQ(e.dialogos.mensajes()[0].estilo, estilo::kCritico);

    // The error row must survive the rollback of the batch it describes.
    Recordset rs = e.datos().AbrirConsulta(QStringLiteral("SELECT * FROM AUX_ERR"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Entero(QStringLiteral("Error")), 208);
    EXPECT_EQ(rs.Texto(QStringLiteral("Descripcion")), r.MensajeError);
    EXPECT_EQ(rs.Texto(QStringLiteral("sql")), r.SqlEjecutado);
    EXPECT_EQ(rs.Texto(QStringLiteral("fecha")), QStringLiteral("15/03/24 10:30"));
    EXPECT_EQ(rs.Texto(QStringLiteral("Usuario")), QStringLiteral("ANA"));
    EXPECT_EQ(rs.Texto(QStringLiteral("Proceso")), QStringLiteral("pruebas_core"));
    EXPECT_FALSE(rs.Texto(QStringLiteral("PC")).isEmpty());
}

TEST_F(Transaccion, ClaveDuplicadaSilenciadaIgualDeshace) {
    e.ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (Nombre) VALUES ('A')"));
    // The third argument silences the duplicate key: no box appears, but "B", which had gone in
    // before the failure, is undone too, and only the "A" stored beforehand remains.
    const ResultadoScript r = GActualizarDatoScript(s(), {usuario("B"), usuario("A")}, true);
    EXPECT_TRUE(r.HuboError);
    EXPECT_EQ(r.ErrorNativo, 2627);
    EXPECT_FALSE(r.MensajeError.isEmpty());
    EXPECT_FALSE(r.MensajeError.startsWith(QStringLiteral("2627 : ")));  // the description alone
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
    EXPECT_EQ(e.contar(QStringLiteral("TA_USUARIOS")), 1);
    // For a silenced duplicate the row keeps the number and leaves the description empty.
    EXPECT_EQ(e.valor(QStringLiteral("SELECT Descripcion FROM AUX_ERR")).toString(), QString());
    EXPECT_EQ(e.valor(QStringLiteral("SELECT Error FROM AUX_ERR")).toLongLong(), 2627);
}

TEST_F(Transaccion, ClaveDuplicadaSinSilenciarSeMuestra) {
    e.ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (Nombre) VALUES ('A')"));
    const ResultadoScript r = GActualizarDatoScript(s(), {usuario("A")}, false, true);
    EXPECT_TRUE(r.MensajeError.startsWith(QStringLiteral("2627 : ")));
    EXPECT_EQ(e.dialogos.mensajes().size(), 1);
}

TEST_F(Transaccion, SinMensajeSoloInformaPorElResultado) {
    const ResultadoScript r =
        GActualizarDatoScript(s(), {{QStringLiteral("DELETE FROM NO_EXISTE"), {}}}, false, false, false);
    EXPECT_TRUE(r.HuboError);
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
    EXPECT_EQ(e.contar(QStringLiteral("AUX_ERR")), 1);
}

TEST_F(Transaccion, DescripcionLargaSeCortaSoloEnLaFilaDeError) {
    // The 301-character table name makes the message longer than 250 characters. The row keeps the
    // first 250, while the box and the result hold it all.
    const QString tabla = QStringLiteral("T") + QString(300, QLatin1Char('x'));
    const ResultadoScript r = GActualizarDatoScript(s(), {{QStringLiteral("DELETE FROM ") + tabla, {}}});
    ASSERT_GT(r.MensajeError.size(), 250);
    EXPECT_EQ(e.dialogos.mensajes().at(0).texto, r.MensajeError);
    EXPECT_EQ(e.valor(QStringLiteral("SELECT Descripcion FROM AUX_ERR")).toString(),
              r.MensajeError.left(250));
}

// Another workstation holds the write lock past the wait: the box says so in the program's words,
// the engine's line after them, and offers to try again, which sends the batch again. Nothing is
// stored, and no error row is attempted on the database that refused the batch.
TEST_F(Transaccion, BaseOcupadaSeDiceEnCastellanoYOfreceReintentar) {
    ClsAccesoDatos otro;
    otro.NombreServidor = QStringLiteral("sqlite");
    otro.NombreBase = e.archivoBase();
    ASSERT_TRUE(otro.Conectar());
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write.
    ASSERT_TRUE(otro.EjecutarSQL(QStringLiteral("BEGIN IMMEDIATE")));
    // With no waiting time the batch fails straight away instead of holding up the test.
    e.datos().FijarTiempoEspera(0);
    // Two answers for two boxes: the first sends the batch again, which finds the lock still held,
    // and the second gives up.
    e.dialogos.responder(respuesta::kReintentar);
    e.dialogos.responder(respuesta::kCancelar);

    const ResultadoScript r = GActualizarDatoScript(s(), {usuario("A")});

    EXPECT_TRUE(r.HuboError);
    EXPECT_EQ(r.ErrorNativo, nativo::kBloqueoVencido);
    const auto cajas = e.dialogos.mensajes();
    ASSERT_EQ(cajas.size(), 2);
    for (const auto& caja : cajas) {
        EXPECT_TRUE(
            caja.texto.startsWith(trelvada::mensajes::operacionIncompleta(trelvada::mensajes::kBaseOcupada)))
            << caja.texto.toStdString();
        EXPECT_EQ(caja.estilo, estilo::kReintentarCancelar | estilo::kCritico);
        EXPECT_EQ(caja.titulo, mensajes::kTituloLoteRechazado);
    }
    EXPECT_FALSE(e.dialogos.quedanRespuestas());
    // The lock must go before the next batch, which has to write.
    ASSERT_TRUE(otro.EjecutarSQL(QStringLiteral("ROLLBACK")));
    EXPECT_EQ(e.contar(QStringLiteral("TA_USUARIOS")), 0);
    EXPECT_EQ(e.contar(QStringLiteral("AUX_ERR")), 0);
    // The transaction was closed: the next batch stands on its own.
    EXPECT_FALSE(GActualizarDatoScript(s(), {usuario("A")}).HuboError);
    EXPECT_EQ(e.contar(QStringLiteral("TA_USUARIOS")), 1);
}

// The other workstation lets go while the box is up: "Reintentar" stores the batch, and the result
// tells no failure.
TEST_F(Transaccion, ReintentarTrasLiberarseLaBaseGraba) {
    ClsAccesoDatos otro;
    otro.NombreServidor = QStringLiteral("sqlite");
    otro.NombreBase = e.archivoBase();
    ASSERT_TRUE(otro.Conectar());
    ASSERT_TRUE(otro.EjecutarSQL(QStringLiteral("BEGIN IMMEDIATE")));
    // Frees the lock from inside the box, before answering, so that the second attempt finds the
    // database open. The base method runs first to record the message, which lets the test count
    // the boxes.
    class SueltaYReintenta : public DialogosGuionados {
      public:
        explicit SueltaYReintenta(ClsAccesoDatos& otro) : otro_(otro) {}
        int mensaje(const QString& texto, int estilo, const QString& titulo) override {
            DialogosGuionados::mensaje(texto, estilo, titulo);
            otro_.EjecutarSQL(QStringLiteral("ROLLBACK"));
            return respuesta::kReintentar;
        }

      private:
        // Held by reference: the connection is declared before the dialogs and so outlives them.
        ClsAccesoDatos& otro_;
    } dialogos(otro);
    // The environment's session is tied to its own dialogs, so this test needs another one, with
    // its own connection to the same file.
    Sesion sesion(dialogos, e.reloj, e.escritorio);
    sesion.datos.NombreServidor = QStringLiteral("sqlite");
    sesion.datos.NombreBase = e.archivoBase();
    ASSERT_TRUE(sesion.datos.Conectar());
    sesion.datos.FijarTiempoEspera(0);

    const ResultadoScript r = GActualizarDatoScript(sesion, {usuario("A")});

    EXPECT_EQ(dialogos.mensajes().size(), 1);
    // The result is that of the second attempt alone: the first one's error is gone, and the
    // recorded batch holds the statement once, not twice.
    EXPECT_FALSE(r.HuboError);
    EXPECT_EQ(r.ErrorNativo, 0);
    EXPECT_TRUE(r.MensajeError.isEmpty());
    EXPECT_EQ(r.SqlEjecutado,
              QStringLiteral("BEGIN TRANSACTION \r\r\r") + usuario("A").sql + QLatin1Char('\r'));
    EXPECT_EQ(e.contar(QStringLiteral("TA_USUARIOS")), 1);
}

}  // namespace
}  // namespace trelvada::core
