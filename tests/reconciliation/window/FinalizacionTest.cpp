/*
 * Runs the command that finalizes a reconciliation against a test database and checks its
 * messages, the stored flags and what goes to print. A test opens number 5 through abierta(),
 * queues the dialog answers it needs, and only then calls finalizar(), because the command asks
 * its questions while it runs. The path followed is: check of the lists, confirmation, save,
 * finalizing of the header with its reopened row, offer to print. Several tests stop that path at
 * one step and check that the later ones left no trace.
 */
#include <QSqlQuery>

#include "CabeceraTrelvadaPrueba.h"
#include "reconciliation/window/Finalizacion.h"

namespace trelvada::conciliacion::prueba {
namespace {

// The number as the tables hold it, padded with blanks on the left; the window shows the same one
// as a plain 5, so queries on the tables need this form.
const QString kNumero = QStringLiteral("              5");

class Finalizar : public VentanaCabecera {
  protected:
    void SetUp() override {
        VentanaCabecera::SetUp();
        cuenta("1110");
        cuenta("2100", "", "", "Proveedores");
    }
    // Stores a reopened row with ESTADO 1 before the window opens number 5, so that a finalization
    // has something to close. The balances carry a decimal comma, which lets a test see them reach
    // the print with a point.
    void abierta(const QString& modo, const QString& cuentaCodigo) {
        cargar(modo);
        e.ejecutar("INSERT INTO MV_CONCILIACION_OPEN (IdConciliacion, ESTADO) VALUES (?, 1)", {kNumero});
        abrirNueva("5", cuentaCodigo);
        m->fijarEtiqueta(etq::lblSaldoAnt, QStringLiteral("1,5"));
        m->fijarEtiqueta(etq::lblSaldoAct, QStringLiteral("-20,25"));
    }
    void finalizar() { cmdFinalizar_Click(*m, r->comandos); }
    int finalizada() {
        return e.valor("SELECT Finalizada FROM MV_CONCILIACION_CAB WHERE IDCONCILIACION = ?", {kNumero})
            .toInt();
    }
    int estadoAbierta() {
        return e.valor("SELECT ESTADO FROM MV_CONCILIACION_OPEN WHERE IdConciliacion = ?", {kNumero}).toInt();
    }
    // Adds a ledger line of 10 to account 2100. The values are bound in column order, so fecha
    // comes before debeHaber and numero goes last, unlike the parameters.
    void asiento(const char* numero, const char* debeHaber, const char* fecha) {
        e.ejecutar(
            "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, [DEBE-HABER], IMPORTE, SECUENCIA, MES_OPERATIVO, "
            "[NUMERO ASIENTO], PERIODO, TIPO_REG) VALUES ('2100', ?, ?, ?, 1, 3, ?, 2024, 'A')",
            {fecha, debeHaber, ::trelvada::prueba::importe("10"), numero});
    }
};

TEST_F(Finalizar, UnaFilaIzquierdaSinMarcarLaImpide) {
    abierta("BCO", "1110");
    m->Lvw.agregar({fila(m->Lvw, "1", true), fila(m->Lvw, "2", false)});
    finalizar();
    EXPECT_EQ(mensajes(), QStringList{mensajes::kSinConciliar});
    EXPECT_EQ(e.dialogos.mensajes()[0].titulo, mensajes::kAvisoUsuario);
    EXPECT_EQ(e.contar("MV_CONCILIACION_CAB"), 0);  // nothing saved
    EXPECT_EQ(texto(campo::IdConciliacion), "5");
}

TEST_F(Finalizar, EnModoCuentasUnaLineaDelMayorQueFaltaLaImpide) {
    abierta("CTA", "2100");
    asiento("1", "D", "2024-03-04");
    asiento("2", "H", "2024-03-05");
    asiento("3", "H", "2024-03-06");  // not in the right list
    asiento("4", "D", "2024-04-01");  // outside the first period
    m->Lvw.agregar(fila(m->Lvw, "1", true));
    m->Lvw2.agregar(fila(m->Lvw2, "2", false));  // the right side need not be checked
    finalizar();
    EXPECT_EQ(mensajes(), QStringList{mensajes::kSinConciliar});
    EXPECT_EQ(e.contar("MV_CONCILIACION_CAB"), 0);

    // With the line present the check passes (the key compares without regard to case).
    m->Lvw2.agregar(fila(m->Lvw2, "3", false));
    // Forgets the message of the refused attempt, then queues Yes for the confirmation and No for
    // the print offer, in the order they are asked.
    e.dialogos.limpiar();
    e.dialogos.responder(respuesta::kSi);
    e.dialogos.responder(respuesta::kNo);
    finalizar();
    EXPECT_EQ(finalizada(), 1);
}

TEST_F(Finalizar, ConfirmadaGrabaFinalizaCierraLasReabiertasYOfreceElTestigo) {
    abierta("BCO", "1110");
    bloqueo("00000005", dueno());
    m->Lvw.agregar(fila(m->Lvw, "1", true));
    e.dialogos.responder(respuesta::kSi);
    e.dialogos.responder(respuesta::kSi);
    finalizar();
    const auto msgs = e.dialogos.mensajes();
    ASSERT_EQ(msgs.size(), 2);
    EXPECT_EQ(msgs[0].texto, mensajes::confirmarFinalizar(QStringLiteral("5")));
    EXPECT_EQ(msgs[0].estilo, estilo::kSiNo | estilo::kPregunta | estilo::kSegundoBoton);
    EXPECT_EQ(msgs[1].texto, mensajes::finalizadaImprimir(QStringLiteral("5")));
    EXPECT_EQ(finalizada(), 1);
    EXPECT_EQ(estadoAbierta(), 0);
    EXPECT_EQ(e.contar("V_MV_CTROL_CPTE"), 0);
    EXPECT_EQ(texto(campo::IdConciliacion), "1");  // the window starts over
    ASSERT_EQ(impresos().size(), 1);
    EXPECT_EQ(impresos()[0].numero, kNumero);
    EXPECT_EQ(impresos()[0].saldoAnterior, "1.5");  // read before the save, with a decimal point
    EXPECT_EQ(impresos()[0].saldoActual, "-20.25");
    EXPECT_EQ(impresos()[0].cuenta, "1110");
    EXPECT_TRUE(impresos()[0].finalizada);
}

// The lists stay empty: in BCO mode no left row means no unchecked one, so the check lets the
// command go on.
TEST_F(Finalizar, SinTestigoQuedaFinalizadaIgual) {
    abierta("BCO", "1110");
    e.dialogos.responder(respuesta::kSi);
    e.dialogos.responder(respuesta::kNo);
    finalizar();
    EXPECT_EQ(finalizada(), 1);
    EXPECT_TRUE(impresos().empty());
}

// With no header stored at all, the question is shown to come before the save.
TEST_F(Finalizar, NoALaConfirmacionNoHaceNada) {
    abierta("BCO", "1110");
    e.dialogos.responder(respuesta::kNo);
    finalizar();
    EXPECT_EQ(e.contar("MV_CONCILIACION_CAB"), 0);
    EXPECT_EQ(estadoAbierta(), 1);
}

TEST_F(Finalizar, SiLaGrabacionFallaNadaSeFinaliza) {
    abierta("BCO", "1110");
    // Stored beforehand so that finalizada() reads a real header, whose flag would become 1 if the
    // command went on after the failed save.
    cabecera("5", "BCO", "1110", "2024-02-01", "2024-02-29");
    escribir(campo::Fecha, "xx");
    e.dialogos.responder(respuesta::kSi);
    finalizar();
    EXPECT_EQ(mensajes().last(), mensajes::kFechaAsientoInvalida);
    EXPECT_EQ(finalizada(), 0);
    EXPECT_EQ(estadoAbierta(), 1);
    EXPECT_EQ(texto(campo::IdConciliacion), "5");
}

// The header and its reopened rows are finalized together: when closing the reopened rows fails,
// the header is not finalized either and no success is told.
TEST_F(Finalizar, SiNoSeCierranLasReabiertasLaCabeceraNoQuedaFinalizada) {
    abierta("BCO", "1110");
    QSqlQuery q(e.datos().base());  // one statement with its own ";" inside
    ASSERT_TRUE(
        q.exec("CREATE TRIGGER RECHAZO BEFORE UPDATE ON MV_CONCILIACION_OPEN BEGIN SELECT "
               "RAISE(ABORT, 'rechazado'); END"));
    // Yes confirms; the second answer closes the box that reports the trigger's error.
    e.dialogos.responder(respuesta::kSi);
    e.dialogos.responder(respuesta::kCancelar);
    finalizar();
    ASSERT_EQ(mensajes().size(), 2);
    EXPECT_TRUE(mensajes()[1].contains(QStringLiteral("rechazado"))) << mensajes()[1].toStdString();
    EXPECT_EQ(e.contar("MV_CONCILIACION_CAB"), 1);  // saved by the save
    EXPECT_EQ(finalizada(), 0);
    EXPECT_EQ(estadoAbierta(), 1);
    EXPECT_TRUE(impresos().empty());
}

}  // namespace
}  // namespace trelvada::conciliacion::prueba
