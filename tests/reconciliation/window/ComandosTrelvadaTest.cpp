/*
 * Exercises the window's delete, save, new, close and account-viewer commands against a real test
 * database. Each test prepares rows and locks, loads the window, queues the dialog answers in the
 * order they will be asked for, runs one or more commands and then compares table counts, messages
 * and field texts. Number 6 and the lock of PC7|LUIS act as bystanders: a command aimed at number
 * 5 must leave them alone. Rows are keyed by the number padded to 15 characters, locks by the
 * number padded to 8.
 */
#include <QSqlQuery>

#include "CabeceraTrelvadaPrueba.h"

namespace trelvada::conciliacion::prueba {
namespace {

class Comandos : public VentanaCabecera {
  protected:
    void SetUp() override {
        VentanaCabecera::SetUp();
        cuenta("1110");
    }
    // A stored reconciliation 5 with two lines (the second reconciled and hidden from the list), one
    // statement movement, their links, a reopened row, this user's lock and the row of a user it
    // took over; and rows of number 6.
    void guardada() {
        // Only number 5 gets a header, which is why filasDe gives 5 for it and 4 for number 6.
        cabecera("5", "BCO", "1110", "2024-02-01", "2024-02-29");
        for (const char* n : {"5", "6"}) {
            const QString numero = ClsUtilidades::CodigoAncho(QString::fromLatin1(n), 15);
            for (int i = 0; i < 2; ++i) {
                // The loop index doubles as CONCILIADO, so each number gets one open line (0) and
                // one reconciled line (1). The generated ID is kept because the link below refers
                // to the line, not to the reconciliation number.
                const auto id = e.datos().InsertarConId(
                    "INSERT INTO MV_CONCILIACION (IDCONCILIACION, IMPORTE, CONCILIADO) VALUES (?, ?, ?)",
                    {numero, ::trelvada::prueba::importe("10"), i});
                e.ejecutar("INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (?, 99)", {*id});
            }
            e.ejecutar("INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, Importe) VALUES (?, ?)",
                       {numero, ::trelvada::prueba::importe("10")});
            e.ejecutar("INSERT INTO MV_CONCILIACION_OPEN (IdConciliacion, ESTADO) VALUES (?, 1)", {numero});
        }
        bloqueo("00000005", dueno());
        bloqueo("00000005", "PC7|LUIS", QStringLiteral("T"));
    }
    // Adds up the rows of one number over four tables: after guardada, "5" gives 2 lines + 1
    // movement + 1 reopened row + 1 header = 5. Links carry no reconciliation number, so the tests
    // count them separately.
    qint64 filasDe(const char* numero) {
        const QString n = ClsUtilidades::CodigoAncho(QString::fromLatin1(numero), 15);
        return e.contar("MV_CONCILIACION", "IDCONCILIACION = ?", {n}) +
               e.contar("MV_CONCILIACION_AUX", "IdConciliacion = ?", {n}) +
               e.contar("MV_CONCILIACION_OPEN", "IdConciliacion = ?", {n}) +
               e.contar("MV_CONCILIACION_CAB", "IDCONCILIACION = ?", {n});
    }
};

TEST_F(Comandos, BorrarRespondidoNoNoCambiaNada) {
    guardada();
    cargar();
    validar(campo::IdConciliacion, "5");
    // Drops anything shown while opening, so that the confirmation is the only message and sits at
    // index 0.
    e.dialogos.limpiar();
    e.dialogos.responder(respuesta::kNo);
    r->comandos.Borrar();
    EXPECT_EQ(mensajes(), QStringList{mensajes::confirmarEliminacion(QStringLiteral("5"))});
    EXPECT_EQ(e.dialogos.mensajes()[0].titulo, mensajes::kAtencion);
    EXPECT_EQ(filasDe("5"), 5);
    EXPECT_EQ(e.contar("MV_CONCILIACION_Cpte_AUX"), 4);
    EXPECT_EQ(e.contar("V_MV_CTROL_CPTE"), 2);  // the open kept this user's row, wrote no second
    EXPECT_EQ(texto(campo::IdConciliacion), "5");
}

TEST_F(Comandos, BorrarQuitaTodoLoDelNumeroTambienLosVinculosDeFilasOcultas) {
    guardada();
    cargar();
    validar(campo::IdConciliacion, "5");
    // Only the first line is shown (reconciled rows hidden).
    m->Lvw.agregar(fila(m->Lvw, "1", false, "1"));
    e.dialogos.responder(respuesta::kSi);
    r->comandos.Borrar();
    EXPECT_EQ(filasDe("5"), 0);
    // Counting orphans catches links left behind by the reconciled line, which the list never
    // showed.
    EXPECT_EQ(e.contar("MV_CONCILIACION_Cpte_AUX", "IdCpte NOT IN (SELECT ID FROM MV_CONCILIACION)"),
              0);                                        // no orphan link
    EXPECT_EQ(e.contar("MV_CONCILIACION_Cpte_AUX"), 2);  // number 6 keeps its own
    EXPECT_EQ(filasDe("6"), 4);
    // Only this user's lock goes.
    EXPECT_EQ(e.contar("V_MV_CTROL_CPTE"), 1);
    EXPECT_EQ(bloqueos("00000005", "PC7|LUIS"), 1);
    // The window starts over with the next number.
    EXPECT_EQ(texto(campo::IdConciliacion), "7");
    EXPECT_TRUE(m->UtilVox1.nuevoenabled());
}

TEST_F(Comandos, BorrarSinCabeceraQuitaElRestoYReinicia) {
    guardada();
    // Leaves number 5 with four rows and no header; its lock is already there from guardada.
    e.ejecutar("DELETE FROM MV_CONCILIACION_CAB");
    cargar();
    escribir(campo::IdConciliacion, "5");
    e.dialogos.responder(respuesta::kSi);
    r->comandos.Borrar();
    EXPECT_EQ(filasDe("5"), 0);
    EXPECT_EQ(bloqueos("00000005", dueno()), 0);
    // Number 6 still has rows, so the proposal is 7 even though 5 has become free.
    EXPECT_EQ(texto(campo::IdConciliacion), "7");
}

// A deletion the database refuses half-way deletes nothing: the error is shown and, when the
// person leaves, the reconciliation, its lock and the window stay as they were.
TEST_F(Comandos, UnBorradoRechazadoNoBorraNadaYConservaLaVentana) {
    guardada();
    QSqlQuery q(e.datos().base());  // one statement with its own ";" inside
    // ABORT undoes only the failing statement and leaves the transaction open. The counts of 5 and
    // 4 below therefore hold only if Borrar rolls back whatever it had deleted before reaching the
    // header.
    ASSERT_TRUE(
        q.exec("CREATE TRIGGER RECHAZO BEFORE DELETE ON MV_CONCILIACION_CAB BEGIN SELECT "
               "RAISE(ABORT, 'rechazado'); END"));
    cargar();
    validar(campo::IdConciliacion, "5");
    e.dialogos.limpiar();
    // Answers are used in order: yes to the confirmation, then cancel to the error dialog.
    e.dialogos.responder(respuesta::kSi);
    e.dialogos.responder(respuesta::kCancelar);
    r->comandos.Borrar();
    ASSERT_EQ(mensajes().size(), 2);
    EXPECT_TRUE(mensajes()[1].contains(QStringLiteral("rechazado"))) << mensajes()[1].toStdString();
    EXPECT_EQ(e.dialogos.mensajes()[1].titulo, kTituloPrograma + " - " + mensajes::kRutinaBarra);
    EXPECT_EQ(filasDe("5"), 5);
    EXPECT_EQ(e.contar("MV_CONCILIACION_Cpte_AUX"), 4);
    EXPECT_EQ(bloqueos("00000005", dueno()), 1);
    EXPECT_EQ(texto(campo::IdConciliacion), "5");
    // A transaction left open here would take in later writes of the session.
    EXPECT_FALSE(e.datos().enTransaccion());
}

TEST_F(Comandos, GrabarConUnaCajaInvalidaNoEscribeNadaYConservaElBloqueo) {
    guardada();
    cargar();
    validar(campo::IdConciliacion, "5");
    e.dialogos.limpiar();
    // February has no day 31, so the date is well formed but does not exist.
    escribir(campo::Fecha, "31/02/2024");
    // A ticked row for a stored open line: had the save gone through, the count of reconciled
    // lines below would rise above 2.
    m->Lvw.agregar(fila(m->Lvw, "1", true, "1"));
    r->comandos.Grabar();
    EXPECT_TRUE(m->HuboError);
    EXPECT_FALSE(m->GuardandoDatos);
    EXPECT_EQ(mensajes(), QStringList{mensajes::kFechaAsientoInvalida});
    EXPECT_EQ(e.contar("MV_CONCILIACION", "CONCILIADO = 1"), 2);  // untouched: one per number
    EXPECT_EQ(bloqueos("00000005", dueno()), 1);                  // the open holds the stored one
    EXPECT_EQ(texto(campo::IdConciliacion), "5");
}

TEST_F(Comandos, GrabarGuardaLiberaElBloqueoYEmpiezaOtra) {
    cargar();
    abrirNueva("12");
    m->Lvw.agregar(fila(m->Lvw, "1", true));
    // The lock is inserted by hand so that the count of 0 after saving proves a release.
    bloqueo("00000012", dueno());
    std::vector<int> focos;
    // Connected before saving so that no focus request is missed. Only the last one is checked,
    // since that is where the cursor ends up.
    QObject::connect(m.get(), &ModeloTrelvada::focoPedido, [&](int c, int) { focos.push_back(c); });
    EXPECT_TRUE(r->comandos.Grabar());
    EXPECT_FALSE(m->HuboError);
    EXPECT_EQ(e.contar("MV_CONCILIACION_CAB", "IDCONCILIACION = ? AND Cuenta = '1110' AND TIPO = 'BCO'",
                       {ClsUtilidades::CodigoAncho("12", 15)}),
              1);
    EXPECT_EQ(e.contar("V_MV_CTROL_CPTE"), 0);
    EXPECT_EQ(texto(campo::Cuenta), "");
    EXPECT_TRUE(m->TxtFields.habilitada(campo::IdConciliacion));
    ASSERT_FALSE(focos.empty());
    EXPECT_EQ(focos.back(), caja(campo::IdConciliacion));
}

TEST_F(Comandos, NuevoYCerrarLiberanSoloElBloqueoPropio) {
    cargar();
    // The typed "0009" has to match the lock stored as 00000009, whatever its leading zeros.
    escribir(campo::IdConciliacion, "0009");
    bloqueo("00000009", dueno());
    bloqueo("00000009", "PC7|LUIS");
    r->comandos.Nuevo();
    EXPECT_EQ(e.contar("V_MV_CTROL_CPTE"), 1);
    EXPECT_EQ(texto(campo::IdConciliacion), "0009");
    // Nuevo has just released this user's row, so it is put back to give Form_Unload something to
    // release.
    bloqueo("00000009", dueno());
    EXPECT_TRUE(e.salidas.isEmpty());
    r->comandos.Form_Unload();
    EXPECT_EQ(e.contar("V_MV_CTROL_CPTE"), 1);
    // Closing records a single exit, with code 0; Nuevo recorded none.
    EXPECT_EQ(e.salidas, QList<int>{0});
}

TEST_F(Comandos, VerCuentaAbreElVisorConElPeriodoAunqueEsteVacio) {
    cargar();
    r->botones.VerCuenta();
    ASSERT_EQ(e.escritorio.inicios.size(), 1);
    EXPECT_TRUE(e.escritorio.inicios[0].programa.endsWith(QStringLiteral("visorasientos")));
    // With no account typed the viewer receives "*", and the blank dates are passed as empty
    // values instead of being dropped. value(0) yields an empty string if there are no arguments,
    // so the test fails without an out-of-range access.
    EXPECT_TRUE(e.escritorio.inicios[0].argumentos.value(0).contains(
        QStringLiteral("@ParametroAdicional=@Cuenta=*|@FhDesde=|@FhHasta=|;")));
}

}  // namespace
}  // namespace trelvada::conciliacion::prueba
