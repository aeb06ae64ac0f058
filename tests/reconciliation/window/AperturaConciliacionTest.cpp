/*
 * Covers opening a stored reconciliation by its number, the lock row written for it, and the
 * release of that row. Typing a number and validating it fills the window from the stored header,
 * reloads the lists and locks the number; a finalized one opens read-only. Most tests keep the
 * reload as a recording stub, while one plugs in the real reload on a strict connection. Rows are
 * written before the number is validated, because validation is what reads them.
 */
#include "CabeceraTrelvadaPrueba.h"
#include "reconciliation/loading/RecargaConciliacion.h"

namespace trelvada::conciliacion::prueba {
namespace {

// Gives each test account 1110 beforehand, the account that the stored headers in these tests
// point to.
class Apertura : public VentanaCabecera {
  protected:
    void SetUp() override {
        VentanaCabecera::SetUp();
        cuenta("1110");
    }
    // The second toolbar's buttons that are enabled, by caption.
    QStringList segundaBarraHabilitada() {
        QStringList r;
        for (const BotonPropio& b : m->UtilVox2.botones())
            if (b.habilitado) r << b.caption;
        return r;
    }
};

TEST_F(Apertura, AbreUnaConciliacionGuardadaYEscribeElBloqueo) {
    // The helper stores the remark as ' nota ' with blanks, yet the box is expected to show
    // "nota".
    cabecera("7", "BCO", "1110", "2024-02-01", "2024-02-29");
    cargar();
    validar(campo::IdConciliacion, "7");
    EXPECT_FALSE(m->HuboError);
    EXPECT_FALSE(m->SoloLectura);
    EXPECT_EQ(texto(campo::Cuenta), "1110");
    EXPECT_EQ(texto(campo::Obs), "nota");
    EXPECT_EQ(texto(campo::FechaD), "01/02/2024");
    EXPECT_EQ(texto(campo::FechaH), "29/02/2024");
    // Without a second period the first one is used.
    EXPECT_EQ(texto(campo::FechaD2), "01/02/2024");
    EXPECT_EQ(texto(campo::FechaH2), "29/02/2024");
    // The reconciliation date keeps what the box had.
    EXPECT_EQ(texto(campo::Fecha), "15/03/2024");
    // Once opened, the account and three of the four period ends are closed to typing; the start
    // of the first period stays open.
    for (const QString* c : {&campo::Cuenta, &campo::FechaH, &campo::FechaD2, &campo::FechaH2})
        EXPECT_FALSE(m->TxtFields.habilitada(*c)) << c->toStdString();
    EXPECT_TRUE(m->TxtFields.habilitada(campo::FechaD));
    // One reload is recorded, and its false flag means both lists are loaded, not just the right
    // one.
    EXPECT_EQ(cargas(), std::vector<bool>{false});
    EXPECT_TRUE(m->UtilVox1.grabarenabled());
    EXPECT_FALSE(m->AbriendoConciliacion);
    EXPECT_EQ(e.contar("V_MV_CTROL_CPTE"), 1);
    EXPECT_EQ(bloqueos("00000007", dueno()), 1);
    EXPECT_EQ(e.valor("SELECT LETRA FROM V_MV_CTROL_CPTE").toString(), "X");
    // Eight buttons is the full set here: the finalized case further down disables six and leaves
    // two.
    EXPECT_EQ(segundaBarraHabilitada().size(), 8);
}

// With the real reload and the refresh against the ledger, on a connection that refuses a
// statement while a result set is still open (as the suite's server does).
TEST_F(Apertura, AbrirUnaGuardadaNoDejaResultadosAbiertosMientrasRecarga) {
    // Strict mode has to be on before the window loads, so that a statement issued over an unread
    // result set fails the test.
    e.datos().Estricto = true;
    cabecera("7", "BCO", "1110", "2024-02-01", "2024-02-29");
    // The detail rows must carry the number in the same 15-wide form as the header, or the reload
    // would not match them.
    const QString numero = ClsUtilidades::CodigoAncho("7", 15);
    // Two ledger lines that differ in entry number, each with an unreconciled counterpart in the
    // reconciliation. They account for the two rows expected on the left, and the auxiliary row
    // below for the one on the right.
    for (int asiento : {1, 2}) {
        e.ejecutar(
            "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, Vencimiento, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], "
            "IMPORTE, Detalle, NroComprobanteBancario, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, "
            "TIPO_REG) VALUES ('1110', '2024-02-05', '2024-02-05', 'FC', '0001', '00000123', 'A', 'D', ?, "
            "'linea', '0017-1', 1, 1, ?, 2024, 'A')",
            {::trelvada::prueba::importe(10), asiento});
        e.ejecutar(
            "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO "
            "ASIENTO], "
            "PERIODO, TIPO_REG, FECHAMOV, IMPORTE, CONCILIADO) VALUES (?, '1110', 1, 1, ?, 2024, 'A', "
            "'2024-02-05', ?, 0)",
            {numero, asiento, ::trelvada::prueba::importe(10)});
    }
    e.ejecutar(
        "INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, CUENTA, FechaMov, Tc, Comprobante, Concepto, "
        "Importe, "
        "CONCILIADO) VALUES (?, '1110', '2024-02-06', 'EX', '77', 'Deposito', ?, 0)",
        {numero, ::trelvada::prueba::importe(10)});
    cargar();
    // This has to follow cargar(), which installs an empty reload; it must also come before the
    // validation that triggers it.
    s->cargar = [this](bool soloDerecha) { CargarConciliacion(*m, aviso, soloDerecha); };
    validar(campo::IdConciliacion, "7");
    EXPECT_FALSE(m->HuboError);
    EXPECT_EQ(mensajes(), QStringList{});
    EXPECT_EQ(texto(campo::Cuenta), "1110");
    EXPECT_EQ(m->Lvw.cantidadMostradas(), 2);
    EXPECT_EQ(m->Lvw2.cantidadMostradas(), 1);
    // Each result set opened on the way must be closed by now, not merely those that a later
    // statement would have tripped over.
    EXPECT_EQ(e.datos().resultadosPendientes(), 0);
    EXPECT_EQ(bloqueos("00000007", dueno()), 1);
}

// The stored first period is 01/02 to 29/02. A typed start of 03/02 survives, a typed end of 04/02
// gives way to 29/02, and the second period comes from its own stored columns.
TEST_F(Apertura, UnaFechaDesdeYaEscritaSeConservaYLaHastaSeReemplaza) {
    cabecera("7", "BCO", "1110", "2024-02-01", "2024-02-29", 0, "2024-02-05", "2024-03-02");
    cargar();
    escribir(campo::FechaD, "03/02/2024");
    escribir(campo::FechaH, "04/02/2024");
    validar(campo::IdConciliacion, "7");
    EXPECT_EQ(texto(campo::FechaD), "03/02/2024");
    EXPECT_EQ(texto(campo::FechaH), "29/02/2024");
    EXPECT_EQ(texto(campo::FechaD2), "05/02/2024");
    EXPECT_EQ(texto(campo::FechaH2), "02/03/2024");
}

// The 1 after the dates marks the header as finalized. The user is told once, editing is switched
// off, and the lock is still taken as for an editable one.
TEST_F(Apertura, UnaConciliacionFinalizadaSeAbreSoloLecturaYConBloqueo) {
    cabecera("7", "BCO", "1110", "2024-02-01", "2024-02-29", 1);
    cargar();
    validar(campo::IdConciliacion, "7");
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes()[0].texto, mensajes::kIngresadaFinalizada);
    EXPECT_EQ(e.dialogos.mensajes()[0].titulo, mensajes::kAvisoUsuario);
    EXPECT_TRUE(m->SoloLectura);
    EXPECT_FALSE(m->TxtFields.habilitada(campo::FechaD));
    EXPECT_FALSE(m->habilitado(ctl::CmdConciliar));
    EXPECT_FALSE(m->UtilVox1.grabarenabled());
    EXPECT_EQ(bloqueos("00000007", dueno()), 1);
    // Comparar, Finalizar, Importar, Carga Manual, Eliminar Mov and Actualizar are shown disabled.
    EXPECT_EQ(segundaBarraHabilitada(), (QStringList{"Buscar", "Ver Cuenta"}));
}

TEST_F(Apertura, UnPedidoDuranteOtraAperturaSoloOrdenaYEnfocaLaDerecha) {
    cabecera("7", "BCO", "1110", "2024-02-01", "2024-02-29");
    cargar();
    // The number is written without validating it, so that the direct call to AbrirConciliacion
    // below is the first attempt to open it.
    escribir(campo::IdConciliacion, "7");
    std::vector<int> lados;
    QObject::connect(m.get(), &ModeloTrelvada::focoPedido, [&](int, int lado) { lados.push_back(lado); });
    // Set by hand to imitate an opening already in progress, which makes the nested request return
    // before it reads the header, reloads or locks.
    m->AbriendoConciliacion = true;
    AbrirConciliacion(*m, r->cabecera, *s);
    EXPECT_EQ(texto(campo::Cuenta), "");
    EXPECT_TRUE(cargas().empty());
    EXPECT_EQ(e.contar("V_MV_CTROL_CPTE"), 0);
    // The single focus request names side 1, the right list.
    EXPECT_EQ(lados, std::vector<int>{1});
}

TEST_F(Apertura, LaLiberacionQuitaSoloLasFilasPropiasDelNumero) {
    cargar();
    // An own row in lower case checks that the owner is matched without regard to case when
    // releasing.
    bloqueo("00000007", dueno().toLower());
    bloqueo("00000007", dueno());
    bloqueo("00000007", "PC7|LUIS");
    bloqueo("00000008", dueno());
    // " 007 " is brought to the lock's form, 00000007. Of the three rows under that number the two
    // own ones go and the other user's stays.
    LiberarBloqueo(e.sesion(), " 007 ");
    EXPECT_EQ(e.contar("V_MV_CTROL_CPTE", "NUMERO = '00000007'"), 1);
    EXPECT_EQ(bloqueos("00000007", "PC7|LUIS"), 1);
    EXPECT_EQ(bloqueos("00000008", dueno()), 1);
    // A box without a number releases nothing.
    LiberarBloqueo(e.sesion(), "");
    LiberarBloqueo(e.sesion(), "abc");
    // What remains is the other user's row for 7 and the own row for 8.
    EXPECT_EQ(e.contar("V_MV_CTROL_CPTE"), 2);
}

TEST_F(Apertura, UnNumeroDeMasDeOchoDigitosConservaTodos) {
    // Eight is a minimum width: shorter numbers are filled with zeros, and nine digits are kept
    // whole, since cutting one would make two numbers share a lock.
    EXPECT_EQ(NumeroBloqueo("123456789"), "123456789");
    EXPECT_EQ(NumeroBloqueo(" 12 "), "00000012");
}

TEST_F(Apertura, TrasLaTomaDelAdministradorSuLiberacionDejaElBloqueoAnterior) {
    // SetUp stores ANA without administrator rights, and only an administrator is asked whether to
    // take over a lock.
    e.ejecutar("UPDATE TA_USUARIOS SET Administrador = 1");
    cabecera("7", "BCO", "1110", "2024-02-01", "2024-02-29");
    cargar();
    bloqueo("00000007", "PC7|LUIS");
    // The answer is queued first because the question is asked inside the validation.
    e.dialogos.responder(respuesta::kSi);
    validar(campo::IdConciliacion, "7");
    // Taking over adds a row beside the earlier owner's instead of replacing it, so cancelling can
    // remove the own row and leave the other lock in force.
    EXPECT_EQ(e.contar("V_MV_CTROL_CPTE"), 2);
    r->comandos.Cancelar();
    EXPECT_EQ(e.contar("V_MV_CTROL_CPTE"), 1);
    EXPECT_EQ(bloqueos("00000007", "PC7|LUIS"), 1);
}

}  // namespace
}  // namespace trelvada::conciliacion::prueba
