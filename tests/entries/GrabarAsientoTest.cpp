// The balancing-entry save: two journal lines and the voucher statements in one transaction.
#include "VentanaAsiento.h"
#include "entries/Mensajes.h"
#include "platform/Mensajes.h"

namespace trelvada::prueba {
namespace {

using Modelo = asientos::ModeloFrmConciliacion;

// Reads back what a save left in the journal and checks that the connection is free again, for
// both the accepted and the refused saves.
class Grabar : public BaseAsiento {
  protected:
    struct Linea {
        QString cuenta, debeHaber, importe, cabImporte;
    };
    Linea linea(int secuencia, const QString& numero = QStringLiteral("00000100")) {
        Recordset rs = e.datos().AbrirConsulta(
            QStringLiteral(
                "SELECT CUENTA, [DEBE-HABER], IMPORTE, CabImporte FROM MV_ASIENTOS WHERE NUMERO = ? AND "
                "Secuencia = ?"),
            {numero, secuencia});
        // A line that was not posted gives empty strings, so the test fails on a comparison that
        // shows what is absent.
        if (rs.Eof()) return {};
        return {rs.Texto(QStringLiteral("CUENTA")), rs.Texto(QStringLiteral("DEBE-HABER")),
                rs.Importe(QStringLiteral("IMPORTE")).textoPlano(2),
                rs.Importe(QStringLiteral("CabImporte")).textoPlano(2)};
    }
    // The statements left no transaction open behind them.
    void sinTransaccionAbierta() {
        // SQLite refuses a BEGIN inside an open transaction, so its success is the proof; the
        // ROLLBACK then removes the probe itself.
        EXPECT_TRUE(e.datos().EjecutarSQL(QStringLiteral("BEGIN TRANSACTION")));
        EXPECT_TRUE(e.datos().EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION")));
    }
};

TEST_F(Grabar, PostaLasDosLineasElContadorYElControlJuntos) {
    // An unrelated voucher with entry number 41 and period 5. The new entry is expected to carry
    // 42, one past the highest, and period 5.
    agregarLineaDiario(e, QStringLiteral("XX"), QStringLiteral("0001"), QStringLiteral("00000001"),
                       QStringLiteral("X"), 3, 41, 5, QStringLiteral("    "));
    auto m = abrir();
    bool oculta = false;
    QObject::connect(m.get(), &Modelo::ocultar, [&] { oculta = true; });
    // Lower case on purpose: the other tests send GRABAR, and both spellings must save.
    m->EjecutarAccion(QStringLiteral("grabar"));

    EXPECT_TRUE(m->Aceptar);
    EXPECT_TRUE(oculta);
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
    Recordset rs = e.datos().AbrirConsulta(
        QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE NUMERO = '00000100' ORDER BY Secuencia"));
    ASSERT_FALSE(rs.Eof());
    // The entry's date is the 14th and the recording stamp further down is the 15th, so swapping
    // the two dates would fail here.
    EXPECT_EQ(rs.Texto(QStringLiteral("FECHA")), QStringLiteral("2024-03-14"));
    EXPECT_EQ(rs.Entero(QStringLiteral("MES_OPERATIVO")), 3);
    EXPECT_EQ(rs.Entero(QStringLiteral("NUMERO ASIENTO")), 42);
    EXPECT_EQ(rs.Texto(QStringLiteral("FechaSubdiario")), QStringLiteral("2024-03-14"));
    EXPECT_EQ(rs.Entero(QStringLiteral("PERIODO")), 5);
    EXPECT_EQ(rs.Texto(QStringLiteral("TC")) + rs.Texto(QStringLiteral("SUCURSAL")) +
                  rs.Texto(QStringLiteral("LETRA")),
              QStringLiteral("CBCR0001X"));
    // Four blanks, not an empty string; the codes below are likewise compared with their padding
    // to four characters.
    EXPECT_EQ(rs.Texto(QStringLiteral("TIPO_REG")), QStringLiteral("    "));
    EXPECT_EQ(rs.Texto(QStringLiteral("Detalle")), QStringLiteral("Conciliacion manual"));
    EXPECT_EQ(rs.Texto(QStringLiteral("Moneda")), QStringLiteral("   1"));
    EXPECT_EQ(rs.Texto(QStringLiteral("IdCajas")), QStringLiteral("   1"));
    EXPECT_EQ(rs.Texto(QStringLiteral("UNEGOCIO")), QStringLiteral("   1"));
    EXPECT_EQ(rs.Texto(QStringLiteral("USUARIO_LOGEADO")), QStringLiteral("ana"));
    EXPECT_EQ(rs.Texto(QStringLiteral("Fechahora_Grabacion")), QStringLiteral("2024-03-15 10:30:00"));
    rs.Cerrar();

    // Account, side and amount are joined so that one comparison covers all three. The bank is
    // debited 500.00 and the contra account credited the same, which keeps the entry balanced.
    EXPECT_EQ(linea(1).cuenta + linea(1).debeHaber + linea(1).importe, QStringLiteral("1101D500.00"));
    EXPECT_EQ(linea(2).cuenta + linea(2).debeHaber + linea(2).cabImporte, QStringLiteral("4101H500.00"));
    // The counter holds the next number to issue: 100 was posted, so it stands at 101.
    EXPECT_EQ(e.valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE")).toInt(), 101);
    EXPECT_EQ(
        e.contar(QStringLiteral("V_MV_CTROL_CPTE"), QStringLiteral("TC = 'CBCR' AND NUMERO = '00000100'")),
        1);
    sinTransaccionAbierta();
}

// One sign of the amount with the two lines it must give. IMPORTE is stored without sign, and
// CabImporte keeps it on both lines: a difference of 150.00 makes the amount -150.00, so the bank
// line is H|150.00|-150.00 and the contra line D|150.00|-150.00.
struct CasoLado {
    const char* nombre;
    const char* diferencia;  // the main window's difference: the amount is its opposite
    const char* banco;       // side, amount and signed head amount of the bank line
    const char* contra;
};
class Lados : public Grabar, public ::testing::WithParamInterface<CasoLado> {};

TEST_P(Lados, ElSignoDelImporteDecideElLadoDelBanco) {
    // The parsed value is dereferenced unchecked, so a new case must use a point for decimals and
    // no thousands separator.
    auto m = abrir(*Moneda::parsear(QString::fromLatin1(GetParam().diferencia), QLatin1Char('.'), QChar()));
    m->EjecutarAccion(QStringLiteral("GRABAR"));
    ASSERT_TRUE(m->Aceptar);
    const Linea b = linea(1), c = linea(2);
    EXPECT_EQ(b.debeHaber + "|" + b.importe + "|" + b.cabImporte, QString::fromLatin1(GetParam().banco));
    EXPECT_EQ(c.debeHaber + "|" + c.importe + "|" + c.cabImporte, QString::fromLatin1(GetParam().contra));
}

// Zero goes with the negative side: only an amount above zero debits the bank.
INSTANTIATE_TEST_SUITE_P(Casos, Lados,
                         ::testing::Values(CasoLado{"positivo", "-500", "D|500.00|500.00", "H|500.00|500.00"},
                                           CasoLado{"cero", "0.00", "H|0.00|0.00", "D|0.00|0.00"},
                                           CasoLado{"negativo", "150.00", "H|150.00|-150.00",
                                                    "D|150.00|-150.00"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Grabar, NumeroTomadoPorOtroPuestoSeRenumeraYSeAvisa) {
    // The order matters: the window takes 100 as its proposal here, and only afterwards does that
    // number become occupied.
    auto m = abrir();
    // Another workstation posts voucher 100 while the window is open.
    agregarLineaDiario(e, QStringLiteral("CBCR"), QStringLiteral("0001"), QStringLiteral("00000100"),
                       QStringLiteral("X"));
    // This control row is enough to make the number count as taken; the next test inserts it
    // without any journal line.
    e.ejecutar(
        QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES "
                       "('CBCR', '0001', '00000100', 'X')"));
    // The counter moves on as a real posting would leave it, so the renewed proposal finds 101
    // free and the second attempt succeeds.
    e.ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 101"));

    m->EjecutarAccion(QStringLiteral("GRABAR"));
    EXPECT_TRUE(m->Aceptar);
    // Exactly one box: the new number is announced, and the intermediate refusal is not shown.
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes().first().texto,
              asientos::mensajes::numeroAsignado(QStringLiteral("0001 00000101X")));
    EXPECT_EQ(e.dialogos.mensajes().first().titulo, mensajes::kTituloAvisoOperador);
    EXPECT_EQ(m->TxtFields.texto(Modelo::kNumero), QStringLiteral("00000101"));
    EXPECT_EQ(lineas(QStringLiteral("NUMERO = '00000100'")), 1);  // only the other workstation's
    EXPECT_EQ(lineas(QStringLiteral("NUMERO = '00000101'")), 2);
    EXPECT_EQ(e.valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE")).toInt(), 102);
}

TEST_F(Grabar, CincoRechazosSeguidosDejanLaVentanaAbiertaSinGrabar) {
    // A number issued elsewhere without advancing the counter: every proposal offers it again.
    agregarTipo(e, QStringLiteral("FC"), QStringLiteral("Factura"));
    // The counter stays at 100 while the control row below already holds 100. Nothing advances it
    // between attempts, so each new proposal meets the same obstacle until the limit of five stops
    // the save.
    agregarTalonario(e, talonario(QStringLiteral("FC"), [](Talonario& t) { t.ultimo = 100; }));
    e.ejecutar(
        QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES "
                       "('  FC', '0001', '00000100', 'X')"));
    auto m = abrir();
    m->TxtFields.fijarTexto(Modelo::kTC, QStringLiteral("FC"));
    m->TeclaAceptar(Modelo::kTC);

    m->EjecutarAccion(QStringLiteral("GRABAR"));
    EXPECT_FALSE(m->Aceptar);
    EXPECT_TRUE(m->visible);
    EXPECT_EQ(e.dialogos.textos(), QStringList({asientos::mensajes::kNumeracionDuplicada}));
    EXPECT_EQ(e.dialogos.mensajes().first().titulo, mensajes::kTituloAtencion);
    EXPECT_EQ(m->TxtFields.texto(Modelo::kNumero), QStringLiteral("00000100"));
    EXPECT_EQ(lineas(), 0);
    // A refused attempt must not use up a number: the counter is where it began.
    EXPECT_EQ(e.valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  FC'")).toInt(),
              100);

    // F2 again counts five new attempts; the number taken once the way is clear is reported.
    m->EjecutarAccion(QStringLiteral("GRABAR"));
    // The recorded texts pile up over the whole test, so two entries mean one message for each F2.
    EXPECT_EQ(e.dialogos.textos(), QStringList({asientos::mensajes::kNumeracionDuplicada,
                                                asientos::mensajes::kNumeracionDuplicada}));
    // Removing the control row frees 100. The window already showed that number, yet it is
    // announced, because earlier attempts in this window were refused.
    e.ejecutar(QStringLiteral("DELETE FROM V_MV_CTROL_CPTE"));
    m->EjecutarAccion(QStringLiteral("GRABAR"));
    EXPECT_TRUE(m->Aceptar);
    EXPECT_EQ(e.dialogos.textos().last(),
              asientos::mensajes::numeroAsignado(QStringLiteral("0001 00000100X")));
    EXPECT_EQ(lineas(), 2);
}

TEST_F(Grabar, OtroErrorDelLoteDeshaceTodoYLoMuestra) {
    // Without this table the save fails at the control row, after the journal lines have gone in,
    // which is the point where a missing rollback would leave half a voucher.
    e.ejecutar(QStringLiteral("DROP TABLE V_MV_CTROL_CPTE"));
    auto m = abrir();
    m->EjecutarAccion(QStringLiteral("GRABAR"));
    EXPECT_FALSE(m->Aceptar);
    EXPECT_TRUE(m->visible);
    // A single box naming the table: this failure is not taken for a duplicate number, so the
    // operator sees the database's error and not the message about repeated numbering.
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_TRUE(e.dialogos.mensajes().first().texto.contains(QStringLiteral("V_MV_CTROL_CPTE")));
    EXPECT_EQ(e.dialogos.mensajes().first().titulo, mensajes::kTituloKxAvisoUsuario);
    EXPECT_EQ(lineas(), 0);  // the two lines that went in are rolled back
    EXPECT_EQ(e.valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE")).toInt(), 100);
    sinTransaccionAbierta();
}

TEST_F(Grabar, NumeroFueraDelTalonarioNoSeGraba) {
    // SI opens the number box for typing, and the lowered limit puts 500 out of range while the
    // proposed 100 stays within it.
    e.ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET Modificanumeracion = 'SI', X_NRO_HASTA = 200"));
    auto m = abrir();
    // If the box were closed, the text set below would not stand for something an operator can
    // type.
    ASSERT_TRUE(m->TxtFields.caja(Modelo::kNumero).habilitada);
    m->TxtFields.fijarTexto(Modelo::kNumero, QStringLiteral("500"));
    m->EjecutarAccion(QStringLiteral("GRABAR"));
    EXPECT_FALSE(m->Aceptar);
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_TRUE(e.dialogos.textos().first().contains(QStringLiteral(
        "El Número de comprobante (500) no respeta el parametro NRO HASTA del comprobante (200)")));
    EXPECT_EQ(lineas(), 0);
    EXPECT_EQ(e.contar(QStringLiteral("V_MV_CTROL_CPTE")), 0);
}

TEST_F(Grabar, UnaConfirmacionAbandonadaEnSuDialogoNoPosta) {
    e.ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET Modificanumeracion = 'SI'"));
    auto m = abrir();
    // The talonario's columns are named by letter, as X_ULTIMO_NRO is, so a comma leads the lookup
    // to an error and not to a plain refusal.
    m->TxtFields.fijarTexto(Modelo::kLetra, QStringLiteral(","));  // passes the letter list, has no columns
    m->EjecutarAccion(QStringLiteral("GRABAR"));
    EXPECT_FALSE(m->Aceptar);
    // One box only: once the lookup is abandoned the save stops without a second message.
    ASSERT_EQ(e.dialogos.mensajes().size(), 1);
    EXPECT_EQ(e.dialogos.mensajes().first().titulo, QStringLiteral("Trelvada - ConsultaComprobante"));
    EXPECT_EQ(lineas(), 0);
    sinTransaccionAbierta();
}

TEST_F(Grabar, SinNumeroDeAsientoNoSePosta) {
    // The search for the next entry number needs this table too, so dropping it leaves the save
    // without a number although the voucher itself is valid.
    e.ejecutar(QStringLiteral("DROP TABLE MV_ASIENTOSCCOSTO"));
    auto m = abrir();
    m->EjecutarAccion(QStringLiteral("GRABAR"));
    EXPECT_FALSE(m->Aceptar);
    ASSERT_EQ(e.dialogos.mensajes().size(), 2);  // the lookup's error dialog, then why nothing was posted
    EXPECT_EQ(e.dialogos.textos().last(), asientos::mensajes::kSinNumeroDeAsiento);
    EXPECT_EQ(lineas(), 0);
}

TEST_F(Grabar, UnErrorAbandonadoEnElDialogoNoInformaGrabacion) {
    // Here the failure arises inside GrabarAsiento, as the dialog title checked below shows.
    e.ejecutar(QStringLiteral("DROP TABLE MV_EJERCICIOS"));
    auto m = abrir();
    m->EjecutarAccion(QStringLiteral("GRABAR"));  // the error dialog answers Abort
    EXPECT_FALSE(m->Aceptar);
    // The error flag stays set after the dialog closes, and Aceptar stays false, so a caller
    // cannot take the abandoned save for a posted one.
    EXPECT_TRUE(m->HuboError());
    EXPECT_EQ(e.dialogos.mensajes().first().titulo, QStringLiteral("Trelvada - GrabarAsiento"));
    EXPECT_EQ(lineas(), 0);
    sinTransaccionAbierta();
}

TEST_F(Grabar, UnaCajaInvalidaDetieneElIntentoConSuMensaje) {
    auto m = abrir();
    // Account 1102 is refused as not being a bank account. Saving validates the boxes again, so a
    // text set without leaving the field is still caught before anything is written.
    m->TxtFields.fijarTexto(Modelo::kCuenta, QStringLiteral("1102"));
    m->EjecutarAccion(QStringLiteral("GRABAR"));
    EXPECT_FALSE(m->Aceptar);
    EXPECT_EQ(e.dialogos.textos(), QStringList({asientos::mensajes::kCuentaNoBancaria}));
    // The caption falls back to its placeholder, so the former account's name does not stay beside
    // the refused code.
    EXPECT_EQ(m->lblcuenta, QStringLiteral("..."));
    EXPECT_EQ(lineas(), 0);
}

TEST_F(Grabar, ElConceptoSeGuardaTalCual) {
    auto m = abrir();
    // The quotes and the semicolon would break a statement put together from text. Finding the
    // concept unchanged on both lines shows that it travels as a value, and that the table is
    // still there.
    m->TxtFields.fijarTexto(Modelo::kObservaciones, QStringLiteral("Pago 'urgente'; DROP TABLE MV_ASIENTOS"));
    m->EjecutarAccion(QStringLiteral("GRABAR"));
    ASSERT_TRUE(m->Aceptar);
    EXPECT_EQ(
        lineas(QStringLiteral("Detalle = ?"), {QStringLiteral("Pago 'urgente'; DROP TABLE MV_ASIENTOS")}), 2);
}

}  // namespace
}  // namespace trelvada::prueba
