// Validation of an issued voucher number and its commit (counter advance and control row).
#include <gtest/gtest.h>

#include "DatosComprobantes.h"
#include "entries/Mensajes.h"

namespace trelvada::prueba {
namespace {

using asientos::Numeracion;

// Closing text that the range and expiry rejections add after their own message. The letter and
// missing-talonario messages are compared without it.
const QString& kCierre = asientos::mensajes::kVerifiqueComprobantes;

class Validacion : public ::testing::Test {
  protected:
    EntornoPrueba e;
    Numeracion n{e.sesion()};

    // Runs ValidaNumeracion and keeps what it writes back. The letter is taken by value because
    // the method may change it through its reference; letraDevuelta holds the outcome. The message
    // is seeded with "previo" so a test can tell whether the method cleared it, replaced it, added
    // to it or left it alone.
    bool validar(const QString& tc, const QString& numero, QString letra = QStringLiteral("X"),
                 const QString& fecha = {}, const QString& sucursal = QStringLiteral("0001")) {
        mensaje = QStringLiteral("previo");
        const bool r = n.ValidaNumeracion(tc, sucursal, numero, letra, mensaje, fecha);
        letraDevuelta = letra;
        return r;
    }
    QString mensaje;
    QString letraDevuelta;
};

struct CasoLetra {
    const char* nombre;
    const char* letra;
    bool valido;
    // The letter expected in the caller's variable after the call, also when the number is
    // refused.
    const char* devuelta;
};
class Letras : public Validacion, public ::testing::WithParamInterface<CasoLetra> {};

// Z is refused and comes back unchanged. A lower-case a passes and is not turned into a capital,
// while an empty letter passes and comes back as X.
TEST_P(Letras, SoloLasLetrasDeLaListaPasan) {
    agregarTalonario(
        e, talonario(QStringLiteral("CBCR"), [](Talonario& t) { t.letras = t.letra = QStringLiteral("A"); }));
    agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) { t.numero = 2; }));
    n.TalonarioActual = 1;
    EXPECT_EQ(
        validar(QStringLiteral("CBCR"), QStringLiteral("00000005"), QString::fromLatin1(GetParam().letra)),
        GetParam().valido);
    EXPECT_EQ(letraDevuelta, QString::fromLatin1(GetParam().devuelta));
    if (!GetParam().valido) {
        // This refusal replaces the earlier message, so "previo" must be gone.
        EXPECT_EQ(mensaje, asientos::mensajes::letraNoValida(QStringLiteral("A,B,C,E,R,X,M")));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, Letras,
                         ::testing::Values(CasoLetra{"Z", "Z", false, "Z"},
                                           CasoLetra{"minuscula", "a", true, "a"},
                                           CasoLetra{"vacia", "", true, "X"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The list of letters is text separated by commas, so a comma is found in it. It is not refused
// with a message as Z is: the call throws ErrorTrelvada.
TEST_F(Validacion, UnaComaPasaLaListaPeroNoFormaNombresDeColumna) {
    agregarTalonario(e, talonario(QStringLiteral("CBCR")));
    EXPECT_THROW(validar(QStringLiteral("CBCR"), QStringLiteral("5"), QStringLiteral(",")), ErrorTrelvada);
}

struct CasoExterno {
    const char* tipo;
    const char* letra;
    bool valido;
};
class Externos : public Validacion, public ::testing::WithParamInterface<CasoExterno> {};

// The external flag alone does not bar R and X: FCX has it and accepts R, while FCC and NDC
// refuse. The lower-case x refused for NDC shows that case is ignored.
TEST_P(Externos, SoloLosTiposDeTercerosRechazanRyX) {
    const auto& c = GetParam();
    agregarTalonario(
        e, talonario(QString::fromLatin1(c.tipo), [](Talonario& t) { t.externo = QStringLiteral("SI"); }));
    EXPECT_EQ(validar(QString::fromLatin1(c.tipo), QStringLiteral("5"), QString::fromLatin1(c.letra)),
              c.valido);
    // Success clears the message. This refusal leaves the caller's text as it was, so the return
    // value is the sole sign of it.
    EXPECT_EQ(mensaje, c.valido ? QString() : QStringLiteral("previo"));
}

INSTANTIATE_TEST_SUITE_P(Casos, Externos,
                         ::testing::Values(CasoExterno{"FCC", "R", false}, CasoExterno{"FCC", "X", false},
                                           CasoExterno{"FCC", "A", true}, CasoExterno{"NDC", "x", false},
                                           CasoExterno{"FCX", "R", true}),
                         [](const auto& info) {
                             // Type and letter are joined, as in FCC_R, because gtest needs a
                             // distinct name for each case and FCC appears more than once.
                             return std::string(info.param.tipo) + "_" + info.param.letra;
                         });

// The range is 10 to 100. Number 150 breaks the upper limit and 5 the lower one, and each message
// names the limit, its value and talonario 3. The text is added after "previo", unlike the letter
// refusal.
TEST_F(Validacion, FueraDeRangoDiceElLimiteYElTalonario) {
    agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) {
                         t.numero = 3;
                         t.desde = 10;
                         t.hasta = 100;
                     }));
    n.TalonarioActual = 3;
    EXPECT_FALSE(validar(QStringLiteral("CBCR"), QStringLiteral("00000150")));
    EXPECT_EQ(mensaje, QStringLiteral("previo") +
                           asientos::mensajes::fueraDelLimite(150, QLatin1String("NRO HASTA"),
                                                              QStringLiteral("100"), 3) +
                           kCierre);
    EXPECT_FALSE(validar(QStringLiteral("CBCR"), QStringLiteral("00000005")));
    EXPECT_EQ(mensaje,
              QStringLiteral("previo") +
                  asientos::mensajes::fueraDelLimite(5, QLatin1String("NRO DESDE"), QStringLiteral("10"), 3) +
                  kCierre);
    // The upper limit belongs to the range, and success clears the message.
    EXPECT_TRUE(validar(QStringLiteral("CBCR"), QStringLiteral("100")));
    EXPECT_EQ(mensaje, QString());
}

// Number 150 lies outside the first range and inside the other two. Talonario 3 belongs to branch
// 2 and the call is for branch 0001, so 2 is chosen. The method itself stores the choice in
// TalonarioActual, which the test does not set beforehand.
TEST_F(Validacion, ElRangoQueContieneElNumeroEligeElTalonario) {
    agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) { t.hasta = 100; }));
    agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) {
                         t.numero = 2;
                         t.desde = 101;
                         t.hasta = 200;
                     }));
    agregarTalonario(e, talonario(QStringLiteral("CBCR"), [](Talonario& t) {
                         t.numero = 3;
                         t.sucursal = 2;
                         t.desde = 101;
                         t.hasta = 200;
                     }));
    EXPECT_TRUE(validar(QStringLiteral("CBCR"), QStringLiteral("150")));
    EXPECT_EQ(n.TalonarioActual, 2);
}

TEST_F(Validacion, SinTalonarioPideConfigurarLaNumeracion) {
    EXPECT_FALSE(validar(QStringLiteral("CBCR"), QStringLiteral("5")));
    // The message is replaced, not extended, when the type has no talonario.
    EXPECT_EQ(mensaje, asientos::mensajes::kConfigureNumeracion);
}

TEST_F(Validacion, NumeracionLibreYRangoVencido) {
    // With modifica set to SI and both limits at 0 the range does not restrict the number, so
    // 987654 passes.
    agregarTalonario(e, talonario(QStringLiteral("LIB"), [](Talonario& t) {
                         t.modifica = QStringLiteral("SI");
                         t.desde = 0;
                         t.hasta = 0;
                     }));
    n.TalonarioActual = 1;
    EXPECT_TRUE(validar(QStringLiteral("LIB"), QStringLiteral("987654")));

    // The expiry date is the last valid day: a voucher of 31/01/2024 passes and one of 01/02/2024
    // is refused, although number 5 is accepted on the earlier date.
    agregarTalonario(
        e, talonario(QStringLiteral("VEN"), [](Talonario& t) { t.vence = QStringLiteral("31/01/2024"); }));
    EXPECT_TRUE(validar(QStringLiteral("VEN"), QStringLiteral("5"), QStringLiteral("X"),
                        QStringLiteral("31/01/2024")));
    EXPECT_FALSE(validar(QStringLiteral("VEN"), QStringLiteral("5"), QStringLiteral("X"),
                         QStringLiteral("01/02/2024")));
    EXPECT_EQ(mensaje,
              QStringLiteral("El rango de numeracion del comprobante VEN Control nro: 1 se encuenta "
                             "vencida...! Debe dar de alta un nuevo talonario para el comprobante VEN") +
                  kCierre);
}

// The commit as the balancing-entry save asks for it: statements returned, control row always.
class Confirmacion : public Validacion {
  protected:
    QList<SentenciaSql> sentencias;
    // The counter argument is the next number, one above the voucher being confirmed. The list is
    // emptied first so that its size speaks of this call alone. Nothing here runs the returned
    // statements; a test does that with correr.
    asientos::VeredictoNumeracion confirmar(const QString& tc, const QString& contador,
                                            const QString& sucursal = QStringLiteral("0001")) {
        QString letra = QStringLiteral("X");
        sentencias.clear();
        return n.ConsultaComprobante(tc, QStringLiteral("Contable"), sucursal, contador, letra, true,
                                     sentencias, true, false);
    }
    // A failed ASSERT leaves just this helper, so the calling test goes on to its next checks.
    void correr() { ASSERT_TRUE(e.datos().EjecutarLote(sentencias)); }
    // Filters by the padded type code and not by talonario, so it suits tests with a single row
    // for the type.
    QVariant contador(const QString& tc, const QString& tabla = QStringLiteral("V_TA_CPTE")) {
        return e.valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM %1 WHERE CODIGO = ?").arg(tabla),
                       {ClsUtilidades::CodigoAncho(tc, 4)});
    }
};

// Counter 125 stands for voucher 124. The two statements move the counter from 124 to 125 and
// insert a control row for 00000124, whose USUARIO is NULL.
TEST_F(Confirmacion, AvanzaElContadorYRegistraElNumeroEmitido) {
    agregarTalonario(e, talonario(QStringLiteral("CB"), [](Talonario& t) { t.ultimo = 124; }));
    const auto v = confirmar(QStringLiteral("CB"), QStringLiteral("125"));
    EXPECT_TRUE(v.valido);
    ASSERT_EQ(sentencias.size(), 2);
    correr();
    EXPECT_EQ(contador(QStringLiteral("CB")).toInt(), 125);
    EXPECT_EQ(
        e.contar(QStringLiteral("V_MV_CTROL_CPTE"),
                 QStringLiteral("TC = '  CB' AND SUCURSAL = '0001' AND NUMERO = '00000124' AND LETRA = 'X' "
                                "AND USUARIO IS NULL")),
        1);
}

// The counter never moves back here: it is at 130, beyond the requested 125, so the update is left
// out and the control row is still written.
TEST_F(Confirmacion, ContadorYaPasadoSoloRegistraElControl) {
    agregarTalonario(e, talonario(QStringLiteral("CB"), [](Talonario& t) { t.ultimo = 130; }));
    confirmar(QStringLiteral("CB"), QStringLiteral("125"));
    ASSERT_EQ(sentencias.size(), 1);
    EXPECT_TRUE(sentencias.first().sql.startsWith(QStringLiteral("INSERT INTO V_MV_CTROL_CPTE")));
    correr();
    EXPECT_EQ(contador(QStringLiteral("CB")).toInt(), 130);
}

// A branch that is not the talonario's gives no statements at all, not even the control row. The
// verdict carries its own flag and a message for this case.
TEST_F(Confirmacion, SucursalAjenaNoDevuelveNadaYLoDice) {
    agregarTalonario(e, talonario(QStringLiteral("CB"), [](Talonario& t) { t.ultimo = 124; }));
    n.TalonarioActual = 1;
    const auto v = confirmar(QStringLiteral("CB"), QStringLiteral("125"), QStringLiteral("0002"));
    EXPECT_TRUE(sentencias.isEmpty());
    EXPECT_FALSE(v.valido);
    EXPECT_TRUE(v.sucursalDistinta);
    EXPECT_FALSE(v.mensaje.isEmpty());
}

// Counter 151 means voucher 150, above the limit of 100. The reason travels in the verdict and no
// dialog is raised, so showing it is left to the caller.
TEST_F(Confirmacion, NumeroRechazadoNoSeConfirma) {
    agregarTalonario(e, talonario(QStringLiteral("CB"), [](Talonario& t) { t.hasta = 100; }));
    n.TalonarioActual = 1;
    const auto v = confirmar(QStringLiteral("CB"), QStringLiteral("151"));
    EXPECT_FALSE(v.valido);
    EXPECT_TRUE(v.mensaje.contains(QStringLiteral("NRO HASTA")));
    EXPECT_TRUE(sentencias.isEmpty());
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
}

// The counter's new value is the voucher number plus one: the range judges the number itself.
TEST_F(Confirmacion, ElUltimoNumeroDelRangoPasaYElSiguienteSeRechazaNombrandolo) {
    agregarTalonario(e, talonario(QStringLiteral("CB"), [](Talonario& t) {
                         t.hasta = 100;
                         t.ultimo = 99;
                     }));
    n.TalonarioActual = 1;
    // Counter 101 means voucher 100, the last of the range, so it passes. The stored counter then
    // ends at 101, one past the limit.
    const auto alTope = confirmar(QStringLiteral("CB"), QStringLiteral("101"));
    EXPECT_TRUE(alTope.valido) << alTope.mensaje.toStdString();
    ASSERT_EQ(sentencias.size(), 2);
    correr();
    EXPECT_EQ(contador(QStringLiteral("CB")).toInt(), 101);
    EXPECT_EQ(e.contar(QStringLiteral("V_MV_CTROL_CPTE"), QStringLiteral("NUMERO = '00000100'")), 1);

    // Counter 102 means voucher 101, which is refused, and the message must name 101 and not 102.
    const auto pasado = confirmar(QStringLiteral("CB"), QStringLiteral("102"));
    EXPECT_FALSE(pasado.valido);
    EXPECT_TRUE(
        pasado.mensaje.contains(QStringLiteral("comprobante (101) no respeta el parametro NRO HASTA")))
        << pasado.mensaje.toStdString();
    EXPECT_TRUE(sentencias.isEmpty());
}

// The second row sits in TA_Comprobantes with its counter at 500, well above the requested 125.
// For an ordinary type a higher counter drops the update; here the update of V_TA_CPTE still comes
// first, followed by a second statement.
TEST_F(Confirmacion, TipoExternoPorLaTablaDeComprobantesSiempreAvanza) {
    agregarTalonario(
        e, talonario(QStringLiteral("EXT"), [](Talonario& t) { t.externo = QStringLiteral("SI"); }));
    agregarTalonario(e,
                     talonario(QStringLiteral("EXT"),
                               [](Talonario& t) {
                                   t.numero = 2;
                                   t.ultimo = 500;
                               }),
                     QStringLiteral("TA_Comprobantes"));
    n.TalonarioActual = 2;
    const auto v = confirmar(QStringLiteral("EXT"), QStringLiteral("125"));
    EXPECT_TRUE(v.externo);
    ASSERT_EQ(sentencias.size(), 2);
    EXPECT_TRUE(sentencias.first().sql.startsWith(QStringLiteral("UPDATE V_TA_CPTE")));
}

// In this mode the call writes the counter itself: the list stays empty, correr is not needed, and
// no control row is added.
TEST_F(Confirmacion, ModoDirectoActualizaElTalonarioConFechaYHora) {
    agregarTalonario(e, talonario(QStringLiteral("CB"), [](Talonario& t) { t.ultimo = 124; }));
    QString letra = QStringLiteral("X");
    n.ConsultaComprobante(QStringLiteral("CB"), {}, QStringLiteral("0001"), QStringLiteral("125"), letra,
                          false, sentencias, false, false);
    EXPECT_TRUE(sentencias.isEmpty());
    EXPECT_EQ(contador(QStringLiteral("CB")).toInt(), 125);
    // The expected stamp is a literal, so the time must come from the test environment and not
    // from the real clock.
    EXPECT_EQ(e.valor(QStringLiteral("SELECT FechaHora_Modificacion FROM V_TA_CPTE")).toString(),
              QStringLiteral("15/03/24 10:30"));
    EXPECT_EQ(e.contar(QStringLiteral("V_MV_CTROL_CPTE")), 0);
}

// The two TRVD rows share branch, number and letter and differ in USUARIO, and both go in. The
// issued CB row has a NULL user, and a second one for the same number must be refused.
TEST_F(Confirmacion, UnNumeroEmitidoNoSeRegistraDosVecesPeroLosBloqueosSi) {
    const QString control = QStringLiteral(
        "INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA, USUARIO) VALUES (?, '0001', "
        "'00000007', ?, ?)");
    e.ejecutar(control, {QStringLiteral("TRVD"), QString(), QStringLiteral("PC1|ana")});
    e.ejecutar(control, {QStringLiteral("TRVD"), QString(), QStringLiteral("PC2|admin")});
    e.ejecutar(control, {QStringLiteral("  CB"), QStringLiteral("X"), QVariant()});
    // The type and letter differ from the stored row just in case, so the key ignores case, and a
    // NULL user does not exempt a row from it. EjecutarSQL reports the clash by returning false
    // and filling Errores.
    EXPECT_FALSE(e.datos().EjecutarSQL(control, {QStringLiteral("  cb"), QStringLiteral("x"), QVariant()}));
    ASSERT_FALSE(e.datos().Errores().isEmpty());
    EXPECT_EQ(e.datos().Errores().first().numeroNativo, nativo::kClaveDuplicada);
}

}  // namespace
}  // namespace trelvada::prueba
