// The road of an account reconciliation: the debit lines of one period against the credit lines of
// the next, from the first box to the witness report, checking the stored rows after each step.
#include "CaminoConciliacion.h"

namespace trelvada::prueba {
namespace {

class CaminoCuenta : public CaminoConciliacion {
  protected:
    CaminoCuenta() : CaminoConciliacion(QStringLiteral("CTA")) {
        e.ejecutar(
            "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago) VALUES "
            "('2110', NULL, 'Proveedores', 0, NULL)");
        const QString c = QStringLiteral("2110");
        asiento(c, "2024-01-08", "D", "500.00", 1, "FC");
        asiento(c, "2024-01-12", "D", "120.00", 2, "FC");
        asiento(c, "2024-01-25", "D", "80.00", 3, "FC");
        asiento(c, "2024-02-03", "H", "500.00", 4, "OP");
        asiento(c, "2024-02-14", "H", "50.00", 5, "OP");
        asiento(c, "2024-02-20", "H", "150.00", 6, "OP");
        asiento(c, "2024-01-30", "H", "70.00", 7, "OP");  // a credit of the first period: on no side
        asiento(c, "2024-02-11", "D", "33.00", 8, "FC");  // a debit of the second period: on no side
    }
};

TEST_F(CaminoCuenta, DeLaCargaAlTestigo) {
    EXPECT_EQ(m.ModoConciliacion, QStringLiteral("CTA"));
    EXPECT_FALSE(m.visible(ctl::ChkDatanet));

    // 1. Number, date, account and both periods.
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    tipear(QStringLiteral("Fecha"), QStringLiteral("29/02/2024"));
    tipear(QStringLiteral("CUENTA"), QStringLiteral("2110"));
    EXPECT_EQ(m.etiqueta(etq::LblDescCuenta), QStringLiteral("Proveedores"));
    tipear(QStringLiteral("FechaD"), QStringLiteral("01/01/2024"));
    tipear(QStringLiteral("FechaH"), QStringLiteral("31/01/2024"));
    tipear(QStringLiteral("FechaD2"), QStringLiteral("01/02/2024"));
    tipear(QStringLiteral("FechaH2"), QStringLiteral("29/02/2024"));

    // 2. "Cargar >>>": debits of January to the left, credits of February to the right, both with
    // the ledger's positive amounts and keys.
    clic(ctl::CmdEjecutar);
    EXPECT_EQ(e.valor("SELECT TIPO || '|' || Cuenta || '|' || fechadesde2 || '|' || fechahasta2 FROM "
                      "MV_CONCILIACION_CAB WHERE Idconciliacion = ?",
                      {numero()})
                  .toString(),
              QStringLiteral("CTA|2110|2024-02-01|2024-02-29"));
    auto izq = izquierda();
    auto der = derecha();
    ASSERT_EQ(izq.size(), 3u);
    ASSERT_EQ(der.size(), 3u);
    for (const char* importe : {"500.00", "120.00", "80.00"}) EXPECT_EQ(por(izq, importe).conciliado, 0);
    for (const char* importe : {"500.00", "50.00", "150.00"}) EXPECT_EQ(por(der, importe).conciliado, 0);
    EXPECT_EQ(
        e.valor("SELECT CUENTA || '|' || [NUMERO ASIENTO] || '|' || PERIODO FROM MV_CONCILIACION_AUX WHERE "
                "Importe = ?",
                {Moneda::desdeEntero(50).aVariant()})
            .toString(),
        QStringLiteral("2110|5|5"));
    const qint64 i500 = por(izq, "500.00").id, i120 = por(izq, "120.00").id, i80 = por(izq, "80.00").id;
    const qint64 d500 = por(der, "500.00").id, d50 = por(der, "50.00").id, d150 = por(der, "150.00").id;

    // 3. "Comparar" on the amount pairs the 500s.
    barra2("Comparar");
    EXPECT_TRUE(marcada(Lado::Izquierda, i500));
    EXPECT_TRUE(marcada(Lado::Derecha, d500));
    EXPECT_FALSE(marcada(Lado::Izquierda, i120));

    // 4. The rest by hand: two invoices paid by two payments of other amounts.
    marcar(Lado::Izquierda, i120);
    marcar(Lado::Izquierda, i80);
    marcar(Lado::Derecha, d50);
    marcar(Lado::Derecha, d150);
    clic(ctl::CmdConciliar);
    izq = izquierda();
    der = derecha();
    EXPECT_EQ(por(izq, "500.00").vinculo, vinculo({d500}));
    EXPECT_EQ(por(izq, "120.00").vinculo, vinculo({d50, d150}));
    EXPECT_EQ(por(izq, "80.00").vinculo, vinculo({d50, d150}));
    EXPECT_EQ(por(der, "50.00").vinculo, vinculo({i120, i80}));
    for (const auto& f : izq) EXPECT_EQ(f.conciliado, 1);
    for (const auto& f : der) EXPECT_EQ(f.conciliado, 1);
    EXPECT_EQ(pares().size(), 4);

    // 5. GRABAR, then reopen with the reconciled lines shown.
    barra1(BotonUtilVox::Grabar);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 0);
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    EXPECT_EQ(bloqueos(), 1);
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("FechaD2")), QStringLiteral("01/02/2024"));
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("FechaH2")), QStringLiteral("29/02/2024"));
    clic(ctl::ChkConciliados);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 3);
    EXPECT_EQ(m.Lvw2.cantidadMostradas(), 3);

    // 6. "Finalizar": both periods complete, every line reconciled; the report follows.
    finalizarConSi();
    EXPECT_EQ(bloqueos(), 0);
    ASSERT_EQ(testigos.size(), 1u);
    EXPECT_EQ(testigos.front().plantilla, QStringLiteral("ConciliacionCuentas"));
    EXPECT_EQ(testigos.front().izquierda.size(), 3u);
    EXPECT_EQ(testigos.front().derecha.size(), 3u);
}

// Finalizing asks for every ledger line of both periods: a credit posted into the second period
// after the load keeps the reconciliation open until a refresh brings it in.
TEST_F(CaminoCuenta, UnaLineaNuevaDelMayorImpideFinalizar) {
    tipearCabecera(QStringLiteral("1"), QStringLiteral("29/02/2024"), QStringLiteral("2110"),
                   {QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024"), QStringLiteral("01/02/2024"),
                    QStringLiteral("29/02/2024")});
    clic(ctl::CmdEjecutar);
    for (qint64 i = 0; i < m.Lvw.cantidadMostradas(); ++i) marcar(Lado::Izquierda, m.Lvw.id(i));
    for (qint64 i = 0; i < m.Lvw2.cantidadMostradas(); ++i) marcar(Lado::Derecha, m.Lvw2.id(i));
    clic(ctl::CmdConciliar);
    asiento(QStringLiteral("2110"), "2024-02-25", "H", "9.00", 9, "OP");

    barra2("Finalizar");
    EXPECT_TRUE(e.dialogos.textos().contains(conciliacion::mensajes::kSinConciliar));
    EXPECT_EQ(
        e.valor("SELECT Finalizada FROM MV_CONCILIACION_CAB WHERE Idconciliacion = ?", {numero()}).toInt(),
        0);

    // "Actualizar" brings the new credit in, blue and unreconciled; it is stored at once.
    barra2("Actualizar");
    EXPECT_EQ(m.Lvw2.cantidadMostradas(), 4);
    EXPECT_EQ(por(derecha(), "9.00").conciliado, 0);
    EXPECT_TRUE(testigos.empty());
}

}  // namespace
}  // namespace trelvada::prueba
