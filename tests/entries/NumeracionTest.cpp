// Voucher-number proposal: the talonario choice and the re-check by voucher family.
#include <gtest/gtest.h>

#include "DatosComprobantes.h"

namespace trelvada::prueba {
namespace {

using asientos::Numeracion;

// Each test gets a new fixture, and with it its own environment and its own Numeracion, so a
// TalonarioActual left by one test is not seen by the next.
class Propuestas : public ::testing::Test {
  protected:
    // The environment must stay declared before n: members are built in order of declaration, and
    // n takes its session from e.
    EntornoPrueba e;
    Numeracion n{e.sesion()};

    // Counts control rows by number alone, whatever their type, branch or letter. A result of 1
    // may therefore be a row of another voucher type.
    qint64 controles(const QString& numero) {
        return e.contar(QStringLiteral("V_MV_CTROL_CPTE"), QStringLiteral("NUMERO = ?"), {numero});
    }
};

TEST_F(Propuestas, TipoVacioNoTocaNadaNiConsulta) {
    e.ejecutar(QStringLiteral("DROP TABLE V_TA_CPTE"));  // any statement would fail and show a dialog
    // Three different marks, so that the joined "snl" shows at once that none of the output
    // arguments was written or swapped.
    QString suc = QStringLiteral("s"), num = QStringLiteral("n"), letra = QStringLiteral("l");
    bool permite = true;
    n.Obtener_Nro_Comprobante(QString(), suc, num, letra, permite, true, QString(), false);
    EXPECT_EQ(suc + num + letra, QStringLiteral("snl"));
    EXPECT_TRUE(permite);
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
}

// Number 5 is taken for branch 0001 and letter A, so the proposal goes to the highest stored
// number plus one. Just rows with the same branch and letter count: 30 belongs to branch 0002 and
// 40 to letter B, which leaves 9 and gives 10. IDCOMPROBANTE is the branch in four digits, the
// number in eight and then the letter.
TEST_F(Propuestas, ViajeOcupadoPasaAlSiguienteDelMayorGuardado) {
    agregarTalonario(e, talonario(QStringLiteral("VJ"), [](Talonario& t) {
                         t.letras = QStringLiteral("A");
                         t.letra = QStringLiteral("A");
                         t.ultimo = 5;
                     }));
    e.ejecutar(
        QStringLiteral("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE) VALUES ('VJ', '000100000005A'), "
                       "('VJ', '000100000009A'), ('VJ', '000200000030A'), ('VJ', '000100000040B')"));
    const Propuesta p = proponer(n, QStringLiteral("VJ"));
    EXPECT_EQ(p.sucursal + p.numero + p.letra, QStringLiteral("000100000010A"));
}

// The highest stored number matters only when the talonario's own number is taken. Here 5 is free,
// so it stays although 9 exists.
TEST_F(Propuestas, ViajeLibreQuedaAunqueHayaNumerosMayores) {
    agregarTalonario(e, talonario(QStringLiteral("VJ"), [](Talonario& t) {
                         t.letras = QStringLiteral("A");
                         t.letra = QStringLiteral("A");
                         t.ultimo = 5;
                     }));
    e.ejecutar(QStringLiteral("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE) VALUES ('VJ', '000100000009A')"));
    EXPECT_EQ(proponer(n, QStringLiteral("VJ")).numero, QStringLiteral("00000005"));
}

TEST_F(Propuestas, NumeroYaEnElDiarioTomaElMayorDelDiarioMasUno) {
    agregarTalonario(e, talonario(QStringLiteral("FC"), [](Talonario& t) { t.ultimo = 7; }));
    agregarLineaDiario(e, QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000007"),
                       QStringLiteral("X"));
    // The type is stored with leading blanks here and must still count as FC. With 7 taken, the
    // highest line of branch 0001 is 12, so 13 is proposed; the 50 below belongs to branch 0002.
    agregarLineaDiario(e, QStringLiteral("  FC"), QStringLiteral("0001"), QStringLiteral("00000012"),
                       QStringLiteral("X"));
    agregarLineaDiario(e, QStringLiteral("FC"), QStringLiteral("0002"), QStringLiteral("00000050"),
                       QStringLiteral("X"));
    EXPECT_EQ(proponer(n, QStringLiteral("FC")).numero, QStringLiteral("00000013"));
}

// mayorComprobante is a full voucher key placed in V_MV_CPTE, and esperado is the number that
// should come out with it there.
struct CasoCbfp {
    const char* nombre;
    const char* mayorComprobante;
    const char* esperado;
};
class Cbfp : public Propuestas, public ::testing::WithParamInterface<CasoCbfp> {};

// Two steps are at work. Number 4 is in the journal, so the highest journal line, 12, gives 13.
// That candidate is then compared with the highest voucher in V_MV_CPTE: a stored 13 leaves it at
// 13, while a stored 20 moves it to 21.
TEST_P(Cbfp, SoloUnComprobanteMayorMueveElNumero) {
    agregarTalonario(e, talonario(QStringLiteral("CBFP"), [](Talonario& t) { t.ultimo = 4; }));
    agregarLineaDiario(e, QStringLiteral("CBFP"), QStringLiteral("0001"), QStringLiteral("00000004"),
                       QStringLiteral("X"));
    agregarLineaDiario(e, QStringLiteral("CBFP"), QStringLiteral("0001"), QStringLiteral("00000012"),
                       QStringLiteral("X"));
    // The 99 with letter A is present in both cases and must be ignored, because the proposal is
    // for letter X; otherwise both cases would end at 100.
    e.ejecutar(QStringLiteral(
                   "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE) VALUES ('CBFP', ?), ('CBFP', '000100000099A')"),
               {QString::fromLatin1(GetParam().mayorComprobante)});
    EXPECT_EQ(proponer(n, QStringLiteral("CBFP")).numero, QString::fromLatin1(GetParam().esperado));
}

INSTANTIATE_TEST_SUITE_P(Casos, Cbfp,
                         ::testing::Values(CasoCbfp{"igualNoMueve", "000100000013X", "00000013"},
                                           CasoCbfp{"mayorMueve", "000100000020X", "00000021"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Purchase orders are looked up in C_MV_CPTE. Number 3 is taken, and the row with 99999999 must be
// left out of the maximum, since adding one to it would no longer fit in eight digits. That leaves
// 40, which gives 41.
TEST_F(Propuestas, OrdenDeCompraOcupadaTomaElMayorDebajoDelTope) {
    agregarTalonario(e, talonario(QStringLiteral("OC"), [](Talonario& t) { t.ultimo = 3; }));
    e.ejecutar(
        QStringLiteral("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA) VALUES "
                       "('OC', '000100000003X', '0001', '00000003', 'X'), "
                       "('OC', '000100000040X', '0001', '00000040', 'X'), "
                       "('OC', '000199999999X', '0001', '99999999', 'X')"));
    EXPECT_EQ(proponer(n, QStringLiteral("OC")).numero, QStringLiteral("00000041"));
}

// With no journal line for number 8 the proposal stands, and the control row holding exactly that
// type and number is removed. The rows for CBCR number 9 and for TRVD number 8 are there to show
// that both type and number narrow the delete.
TEST_F(Propuestas, OtroTipoSinLineaBorraSoloElControlDeEseNumero) {
    agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) { t.ultimo = 8; }));
    e.ejecutar(
        QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES "
                       "('CBCR', '0001', '00000008', 'X'), ('CBCR', '0001', '00000009', 'X'), "
                       "('TRVD', '0001', '00000008', 'X')"));
    const Propuesta p = proponer(n, QStringLiteral("CBCR"));
    EXPECT_EQ(p.sucursal + p.numero + p.letra, QStringLiteral("000100000008X"));
    EXPECT_EQ(controles(QStringLiteral("00000008")), 1);  // the other type's row stays
    EXPECT_EQ(controles(QStringLiteral("00000009")), 1);
}

// Passing false for the last argument stops after the talonario choice, so the control row that
// the previous test sees deleted is still there.
TEST_F(Propuestas, SinVerificarSoloEligeTalonario) {
    agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) { t.ultimo = 8; }));
    e.ejecutar(
        QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES "
                       "('CBCR', '0001', '00000008', 'X')"));
    EXPECT_EQ(proponer(n, QStringLiteral("CBCR"), {}, false).numero, QStringLiteral("00000008"));
    EXPECT_EQ(controles(QStringLiteral("00000008")), 1);
}

TEST_F(Propuestas, NumeracionCompartidaEligeConElOtroTipoYLimpiaConElPropio) {
    // The NUM_ entry for CBX names the type whose talonarios it borrows. The blanks around CBY
    // must not prevent the match.
    configurar(e, QStringLiteral("NUM_CBX"), QStringLiteral(" CBY "));
    agregarTalonario(e, talonario(QStringLiteral("CBY"), [](Talonario& t) { t.ultimo = 21; }));
    // Types are stored in this table padded to four places, hence the leading blank. Both types
    // hold a row for number 21 so that it shows which type the clean-up uses: the one asked for,
    // CBX, and not the one that supplied the number.
    e.ejecutar(
        QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES "
                       "(' CBX', '0001', '00000021', 'X'), (' CBY', '0001', '00000021', 'X')"));
    const Propuesta p = proponer(n, QStringLiteral("CBX"));
    EXPECT_EQ(p.numero, QStringLiteral("00000021"));
    EXPECT_EQ(e.contar(QStringLiteral("V_MV_CTROL_CPTE"), QStringLiteral("TC = ' CBY'")), 1);
    EXPECT_EQ(e.contar(QStringLiteral("V_MV_CTROL_CPTE"), QStringLiteral("TC = ' CBX'")), 0);
}

// The last two values given to the journal line, 3 and 42, come back in asiento as "03 - 000042":
// the month in two digits and the entry number in six.
TEST_F(Propuestas, ExisteAsientoDaMesYNumeroDeAsiento) {
    agregarLineaDiario(e, QStringLiteral("CBCR"), QStringLiteral("0001"), QStringLiteral("00000001"),
                       QStringLiteral("X"), 3, 42);
    QString asiento;
    EXPECT_TRUE(n.ExisteAsiento(QStringLiteral("CBCR"), QStringLiteral("0001"), QStringLiteral("00000001"),
                                QStringLiteral("X"), asiento));
    EXPECT_EQ(asiento, QStringLiteral("03 - 000042"));
    // The voucher is the same as in the call above; the extra argument narrows the search, so the
    // line no longer matches.
    EXPECT_FALSE(n.ExisteAsiento(QStringLiteral("CBCR"), QStringLiteral("0001"), QStringLiteral("00000001"),
                                 QStringLiteral("X"), asiento, QStringLiteral("9999")));
    e.ejecutar(QStringLiteral("DROP TABLE MV_ASIENTOS"));
    EXPECT_FALSE(n.ExisteAsiento(QStringLiteral("oc"), QStringLiteral("0001"), QStringLiteral("00000001"),
                                 QStringLiteral("X"), asiento));  // no lookup at all
}

// The talonario choice.
class Eleccion : public Propuestas {
  protected:
    // Calls the choice step directly, without the later re-check by voucher family, so these tests
    // see just which talonario was picked. This helper takes the unit before the date, while the
    // method takes the date first. The hasta output is dropped; a test that needs it calls the
    // method itself.
    Propuesta elegir(const QString& tc, const QString& unidad = {}, const QString& fecha = {}) {
        Propuesta p;
        QString hasta;
        n.Obtener_Nro_Comprobante_Contable(tc, p.sucursal, p.numero, p.letra, p.permite, fecha, unidad,
                                           hasta);
        return p;
    }
};

TEST_F(Eleccion, SinTalonarioPropone1_1_XYNoTocaElResto) {
    // Values that differ from any default are set beforehand, so that it can be seen that permite,
    // hasta and TalonarioActual keep what they had.
    n.TalonarioActual = 7;
    Propuesta p;
    p.permite = true;
    QString hasta = QStringLiteral("h");
    n.Obtener_Nro_Comprobante_Contable(QStringLiteral("CBCR"), p.sucursal, p.numero, p.letra, p.permite, {},
                                       {}, hasta);
    // Without a talonario the branch and number come back unpadded, unlike the four and eight
    // digits seen in the other tests. The bars keep "1" and "1" from being read as a single value.
    EXPECT_EQ(p.sucursal + "|" + p.numero + "|" + p.letra, QStringLiteral("1|1|X"));
    EXPECT_TRUE(p.permite);
    EXPECT_EQ(hasta, QStringLiteral("h"));
    EXPECT_EQ(n.TalonarioActual, 7);
}

// The counter is normally proposed as it stands, without adding one: a counter of 8 gives
// 00000008. Zero is the exception and becomes 1.
TEST_F(Eleccion, ContadorCeroProponeUnoYLeeSiSePuedeModificar) {
    agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) {
                         t.sucursal = 3;
                         t.ultimo = 0;
                         t.modifica = QStringLiteral("SI");
                     }));
    const Propuesta p = elegir(QStringLiteral("CBCR"));
    EXPECT_EQ(p.sucursal + p.numero + p.letra, QStringLiteral("000300000001X"));
    EXPECT_TRUE(p.permite);
    // TalonarioActual is left at the number of the talonario that supplied the proposal.
    EXPECT_EQ(n.TalonarioActual, 1);
}

// A counter equal to the upper limit already counts as used up, so 50 out of 50 is not proposed.
// Branch and number stay empty and the user gets one message.
TEST_F(Eleccion, TalonarioAgotadoAvisaYDejaSucursalYNumeroVacios) {
    agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) {
                         t.ultimo = 50;
                         t.hasta = 50;
                     }));
    const Propuesta p = elegir(QStringLiteral("CBCR"));
    EXPECT_EQ(p.sucursal + p.numero, QString());
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes().first().texto,
              QStringLiteral(
                  "Todos los talonarios del comprobante CBCR se encuentran utilizados, debe dar de alta un "
                  "nuevo talonario para el comprobante CBCR"));
}

// The warning is for when no talonario has numbers left. The first is at its limit, 50 of 50, but
// the second is at 51 of 100, so it is taken in silence.
TEST_F(Eleccion, PrimerTalonarioAgotadoUsaElSegundoSinAviso) {
    agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) {
                         t.numero = 1;
                         t.ultimo = 50;
                         t.hasta = 50;
                     }));
    agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) {
                         t.numero = 2;
                         t.sucursal = 2;
                         t.ultimo = 51;
                         t.hasta = 100;
                     }));
    const Propuesta p = elegir(QStringLiteral("CBCR"));
    EXPECT_EQ(p.sucursal + p.numero, QStringLiteral("000200000051"));
    EXPECT_EQ(n.TalonarioActual, 2);
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
}

// Unit "2" finds the talonario stored under the padded code "   2" and takes its branch 7. Unit
// "8" has none of its own, so it goes to the one without a unit, branch 1, and not to the one that
// belongs to unit 4.
TEST_F(Eleccion, LaUnidadPrefiereSuTalonarioAlGeneral) {
    agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) {
                         t.numero = 1;
                         t.ultimo = 10;
                     }));
    agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) {
                         t.numero = 5;
                         t.sucursal = 7;
                         t.ultimo = 70;
                         t.unegocio = QStringLiteral("   2");
                     }));
    agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) {
                         t.numero = 3;
                         t.sucursal = 9;
                         t.ultimo = 90;
                         t.unegocio = QStringLiteral("   4");
                     }));
    EXPECT_EQ(elegir(QStringLiteral("CBCR"), QStringLiteral("2")).sucursal, QStringLiteral("0007"));
    EXPECT_EQ(elegir(QStringLiteral("CBCR"), QStringLiteral("8")).sucursal, QStringLiteral("0001"));
}

// This is the last fallback: with neither an own nor a general talonario, the one of unit 4 serves
// unit 2 rather than leaving it without a number.
TEST_F(Eleccion, UnidadSinTalonarioPropioNiGeneralUsaTodos) {
    agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) {
                         t.numero = 3;
                         t.sucursal = 9;
                         t.ultimo = 90;
                         t.unegocio = QStringLiteral("   4");
                     }));
    EXPECT_EQ(elegir(QStringLiteral("CBCR"), QStringLiteral("2")).sucursal, QStringLiteral("0009"));
}

TEST_F(Eleccion, SucursalYLetraDelUsuarioFiltranTalonarios) {
    // The session user has to match the Nombre inserted below, since the branch and letter limits
    // are read from that row.
    e.sesion().UsuarioActual = QStringLiteral("ana");
    e.ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (Nombre, sucot, letot) VALUES ('ana', '3', 'B')"));
    // Each letter keeps its own branch in the talonario. The helper's sucursal goes with letter B
    // here, so the branch for letter A is written afterwards with a separate update, found by the
    // talonario number.
    const auto alta = [&](int numero, int sucursalA, int sucursalB, int ultimo) {
        agregarTalonario(e, talonario(QStringLiteral("FC"), [&](Talonario& t) {
                             t.numero = numero;
                             t.letras = QStringLiteral("AB");
                             t.letra = QStringLiteral("B");
                             t.sucursal = sucursalB;
                             t.ultimo = ultimo;
                         }));
        e.ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET A_SUC_DEFAULT = ? WHERE TALONARIO = ?"),
                   {sucursalA, numero});
    };
    alta(1, 1, 1, 10);  // another branch: filtered out
    alta(2, 3, 5, 20);  // its letter B belongs to branch 5: skipped
    alta(3, 3, 3, 30);
    const Propuesta p = elegir(QStringLiteral("FC"));
    EXPECT_EQ(p.sucursal + p.numero + p.letra, QStringLiteral("000300000030B"));
    EXPECT_EQ(n.TalonarioActual, 3);
}

// The asterisk in front of the B turns off the filter by letter, so a talonario that has just
// letter A is still eligible through its branch 3.
TEST_F(Eleccion, LetraConAsteriscoYSucursalDelUsuarioSoloFiltraPorSucursal) {
    e.sesion().UsuarioActual = QStringLiteral("ana");
    e.ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (Nombre, sucot, letot) VALUES ('ana', '3', '*B')"));
    agregarTalonario(e, talonario(QStringLiteral("FC"), [](Talonario& t) {
                         t.letras = QStringLiteral("A");
                         t.letra = QStringLiteral("A");
                         t.sucursal = 3;
                         t.ultimo = 12;
                     }));
    const Propuesta p = elegir(QStringLiteral("FC"));
    EXPECT_EQ(p.sucursal + p.numero + p.letra, QStringLiteral("000300000012A"));
}

TEST_F(Eleccion, LaLetraSeAdaptaAlTalonarioSalvoEnOT) {
    // The proposal starts from letter X, which this talonario does not have, so it changes to the
    // talonario's own letter A.
    Talonario t = talonario(QStringLiteral("CBCR"), [](Talonario& t) {
        t.letras = QStringLiteral("AB");
        t.letra = QStringLiteral("A");
        t.ultimo = 4;
    });
    agregarTalonario(e, t);
    EXPECT_EQ(elegir(QStringLiteral("CBCR")).letra, QStringLiteral("A"));
    t.codigo = QStringLiteral("OT");
    agregarTalonario(e, t);
    // OT keeps letter X even though the talonario offers A and B, so the X columns need a branch,
    // a counter and a limit of their own. The counters differ, 6 for X and 4 for the other, so
    // 00000006 proves that the X column was read.
    e.ejecutar(
        QStringLiteral("UPDATE V_TA_CPTE SET X_SUC_DEFAULT = 1, X_ULTIMO_NRO = 6, X_NRO_HASTA = 99 "
                       "WHERE CODIGO = '  OT'"));
    const Propuesta ot = elegir(QStringLiteral("OT"));
    EXPECT_EQ(ot.letra + ot.numero, QStringLiteral("X00000006"));
}

// The expiry day itself is still valid: 2024-01-31 gives number 4 and the next day gives nothing.
// Unlike a used-up talonario, an expired one raises no message.
TEST_F(Eleccion, TalonarioVencidoSeSaltaSinAviso) {
    agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) {
                         t.ultimo = 4;
                         t.vence = QStringLiteral("2024-01-31");
                     }));
    EXPECT_EQ(elegir(QStringLiteral("CBCR"), {}, QStringLiteral("2024-02-01")).numero, QString());
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
    EXPECT_EQ(elegir(QStringLiteral("CBCR"), {}, QStringLiteral("2024-01-31")).numero,
              QStringLiteral("00000004"));
}

// A letter that has no columns in the table ends in the error dialog, titled with the name of the
// method, and the number stays empty.
TEST_F(Eleccion, LetraSinColumnasVaAlDialogoDeErrorSinArmarSentencia) {
    agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) {
                         t.letras = QStringLiteral("Z");
                         t.ultimo = 4;
                     }));
    const Propuesta p = elegir(QStringLiteral("CBCR"));
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes().first().titulo,
              QStringLiteral("Trelvada - Obtener_Nro_Comprobante_Contable"));
    EXPECT_EQ(p.numero, QString());
    // A column name cannot be bound as a parameter, so the letter is checked before it becomes
    // part of one, and anything but a known letter throws.
    EXPECT_THROW(Numeracion::ColumnaLetra(QStringLiteral("Z; DROP TABLE X"), QStringLiteral("L_ULTIMO_NRO")),
                 ErrorTrelvada);
    // The letter is trimmed and put in upper case, then takes the place of the L that marks the
    // letter in the column name: " m " with VenceL gives VenceM.
    EXPECT_EQ(Numeracion::ColumnaLetra(QStringLiteral(" m "), QStringLiteral("VenceL")),
              QStringLiteral("VenceM"));
}

}  // namespace
}  // namespace trelvada::prueba
