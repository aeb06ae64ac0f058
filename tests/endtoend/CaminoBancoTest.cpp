// The road of a bank reconciliation from the first box to the witness report, checking the stored
// rows after each step.
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <algorithm>

#include "CaminoConciliacion.h"
#include "import/Mensajes.h"
#include "reconciliation/loading/Mensajes.h"

namespace trelvada::prueba {
namespace {

class CaminoBanco : public CaminoConciliacion {
  protected:
    CaminoBanco() : CaminoConciliacion(QString()) {
        e.ejecutar(
            "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago, TipoVista, "
            "CodTarjeta_ConcAuto) VALUES ('1110', NULL, 'Banco Prueba', 0, 'DB', 'BC', '01702'), "
            "('4101', NULL, 'Gastos bancarios', 0, NULL, NULL, NULL)");
        asiento(QStringLiteral("1110"), "2024-01-05", "D", "1000.00", 1);
        asiento(QStringLiteral("1110"), "2024-01-10", "H", "250.00", 2, "OP");
        asiento(QStringLiteral("1110"), "2024-01-15", "D", "300.00", 3);
        asiento(QStringLiteral("1110"), "2024-01-20", "H", "40.00", 4, "OP");
        asiento(QStringLiteral("1110"), "2024-02-10", "D", "999.00", 5);  // outside the period

        // The bank's statement: two movements as the ledger has them, one a few days later, one
        // split in two, a fee the ledger lacks, a deposit nobody explains, and a line of another
        // account of the same file.
        QFile f(e.ruta(QStringLiteral("extracto.DAT")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lineaDatanet("01702", QDate(2024, 1, 5), 100000, "000000000011", "DEPOSITO"));
        f.write(lineaDatanet("01702", QDate(2024, 1, 10), -25000, "000000000012", "CHEQUE PAGADO"));
        f.write(lineaDatanet("01702", QDate(2024, 1, 18), 30000, "000000000013", "DEPOSITO DIFERIDO"));
        f.write(lineaDatanet("01702", QDate(2024, 1, 21), -1500, "000000000014", "DEBITO A"));
        f.write(lineaDatanet("01702", QDate(2024, 1, 21), -2500, "000000000015", "DEBITO B"));
        f.write(lineaDatanet("01702", QDate(2024, 1, 31), -1250, "000000000016", "COMISION"));
        f.write(lineaDatanet("01702", QDate(2024, 1, 31), 7700, "000000000017", "SIN EXPLICAR"));
        f.write(lineaDatanet("09999", QDate(2024, 1, 31), 5000, "000000000018", "OTRA CUENTA"));
    }
};

TEST_F(CaminoBanco, DeLaCargaAlTestigo) {
    // 1. The number the window proposes, the date, the bank account and the period.
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("1"));
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    tipear(QStringLiteral("Fecha"), QStringLiteral("31/01/2024"));
    tipear(QStringLiteral("CUENTA"), QStringLiteral("1110"));
    EXPECT_EQ(m.etiqueta(etq::LblDescCuenta), QStringLiteral("Banco Prueba"));
    EXPECT_TRUE(m.habilitado(ctl::TabConfiguracion));
    tipear(QStringLiteral("FechaD"), QStringLiteral("01/01/2024"));
    tipear(QStringLiteral("FechaH"), QStringLiteral("31/01/2024"));
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_CAB")), 0);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")), 0);

    // 2. "Cargar >>>": the period's ledger lines, signed, stored unreconciled under the new header.
    clic(ctl::CmdEjecutar);
    EXPECT_FALSE(m.habilitado(ctl::CmdEjecutar));
    EXPECT_EQ(e.valor("SELECT TIPO || '|' || Cuenta || '|' || Finalizada FROM MV_CONCILIACION_CAB WHERE "
                      "Idconciliacion = ?",
                      {numero()})
                  .toString(),
              QStringLiteral("BCO|1110|0"));
    auto izq = izquierda();
    ASSERT_EQ(izq.size(), 4u);
    for (const char* importe : {"1000.00", "-250.00", "300.00", "-40.00"})
        EXPECT_EQ(por(izq, importe).conciliado, 0);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 4);

    // 3. The DATANET statement: only the account's movements, debits negative.
    clic(ctl::ChkDatanet);
    e.dialogos.responder(respuesta::kSi);
    e.dialogos.responderArchivo(e.ruta(QStringLiteral("extracto.DAT")));
    barra2("Importar");
    EXPECT_TRUE(e.dialogos.textos().contains(importacion::mensajes::kImportacionFinalizada));
    auto der = derecha();
    ASSERT_EQ(der.size(), 7u);
    for (const char* importe : {"1000.00", "-250.00", "300.00", "-15.00", "-25.00", "-12.50", "77.00"})
        EXPECT_EQ(por(der, importe).conciliado, 0) << importe;
    EXPECT_EQ(m.Lvw2.cantidadMostradas(), 7);
    const qint64 i1000 = por(izq, "1000.00").id, i250 = por(izq, "-250.00").id, i300 = por(izq, "300.00").id,
                 i40 = por(izq, "-40.00").id;
    const qint64 d1000 = por(der, "1000.00").id, d250 = por(der, "-250.00").id, d300 = por(der, "300.00").id,
                 d15 = por(der, "-15.00").id, d25 = por(der, "-25.00").id, d12 = por(der, "-12.50").id,
                 d77 = por(der, "77.00").id;

    // 4. "Comparar" on date and amount: the two movements the ledger has as the bank does pair in
    // the lists; nothing is stored until a save.
    clic(QStringLiteral("chkCamposComp(0)"));  // "Fecha", on the settings tab
    barra2("Comparar");
    EXPECT_TRUE(marcada(Lado::Izquierda, i1000));
    EXPECT_TRUE(marcada(Lado::Izquierda, i250));
    EXPECT_FALSE(marcada(Lado::Izquierda, i300));
    EXPECT_FALSE(marcada(Lado::Izquierda, i40));
    EXPECT_EQ(m.Lvw.fila(fila(m.Lvw, i1000)).vinculo, vinculo({d1000}));
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("CONCILIADO = 1")), 0);

    // 5. Manual matches: the late deposit one to one, then one ledger line against two debits.
    marcar(Lado::Izquierda, i300);
    marcar(Lado::Derecha, d300);
    clic(ctl::CmdConciliar);
    marcar(Lado::Izquierda, i40);
    marcar(Lado::Derecha, d15);
    marcar(Lado::Derecha, d25);
    clic(ctl::CmdConciliar);
    izq = izquierda();
    der = derecha();
    EXPECT_EQ(por(izq, "1000.00").vinculo, vinculo({d1000}));
    EXPECT_EQ(por(izq, "-250.00").vinculo, vinculo({d250}));
    EXPECT_EQ(por(izq, "300.00").vinculo, vinculo({d300}));
    EXPECT_EQ(por(izq, "-40.00").vinculo, vinculo({d15, d25}));
    for (const auto& f : izq) EXPECT_EQ(f.conciliado, 1) << f.importe.toStdString();
    EXPECT_EQ(por(der, "300.00").vinculo, vinculo({i300}));
    EXPECT_EQ(por(der, "-15.00").vinculo, vinculo({i40}));
    EXPECT_EQ(por(der, "-25.00").vinculo, vinculo({i40}));
    EXPECT_EQ(por(der, "-12.50").conciliado, 0);
    EXPECT_TRUE(pares().contains(QStringLiteral("%1>%2").arg(i40).arg(d15)));
    EXPECT_TRUE(pares().contains(QStringLiteral("%1>%2").arg(i40).arg(d25)));

    // 6. The bank's fee has no ledger line: a balancing entry posts it and it joins the left list,
    // stored and matched.
    marcar(Lado::Derecha, d12);
    clic(ctl::CmdAsiento);
    EXPECT_EQ(Moneda::desdeTexto(importeAsiento, QLocale::c()).textoPlano(2), QStringLiteral("-12.50"));
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("TC = 'CBCR'")), 2);
    EXPECT_EQ(
        e.valor("SELECT [DEBE-HABER] FROM MV_ASIENTOS WHERE TC = 'CBCR' AND CUENTA = '1110'").toString(),
        QStringLiteral("H"));
    EXPECT_EQ(Moneda::desdeVariant(
                  e.valor("SELECT IMPORTE FROM MV_ASIENTOS WHERE TC = 'CBCR' AND CUENTA = '1110'")),
              Moneda::desdeDiezmilesimos(125000));
    izq = izquierda();
    ASSERT_EQ(izq.size(), 5u);
    const FilaGuardadaE2E comision = por(izq, "-12.50");
    EXPECT_EQ(comision.conciliado, 1);
    EXPECT_EQ(comision.vinculo, vinculo({d12}));
    EXPECT_EQ(por(derecha(), "-12.50").vinculo, vinculo({comision.id}));
    EXPECT_EQ(m.Lvw.fila(fila(m.Lvw, comision.id)).color, ColorFila::Azul);

    // 7. GRABAR: saved, the window cleared for the next reconciliation with the next number.
    barra1(BotonUtilVox::Grabar);
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("2"));
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 0);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("CONCILIADO = 1")), 5);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("CONCILIADO = 1")), 6);
    EXPECT_EQ(
        e.valor("SELECT Finalizada FROM MV_CONCILIACION_CAB WHERE Idconciliacion = ?", {numero()}).toInt(),
        0);

    // 8. Reopen: the header comes back, the number is locked, and only what is still open is listed
    // until "Ver Movimientos Conciliados" is ticked.
    const int mensajesAntes = static_cast<int>(e.dialogos.textos().size());
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    EXPECT_EQ(bloqueos(), 1);
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("CUENTA")), QStringLiteral("1110"));
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("FechaD")), QStringLiteral("01/01/2024"));
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("FechaH")), QStringLiteral("31/01/2024"));
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 0);
    ASSERT_EQ(m.Lvw2.cantidadMostradas(), 1);
    EXPECT_EQ(m.Lvw2.id(0), d77);
    // The ledger did not change, so the refresh that follows the reload has nothing to report.
    for (const QString& t : e.dialogos.textos().mid(mensajesAntes))
        EXPECT_FALSE(t.startsWith(conciliacion::mensajes::kSurgieronCambios)) << t.toStdString();
    clic(ctl::ChkConciliados);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 5);
    EXPECT_EQ(m.Lvw2.cantidadMostradas(), 7);

    // 9. "Finalizar": every ledger line is reconciled; confirmed, saved, finalized, lock released,
    // and the witness report printed.
    finalizarConSi();
    EXPECT_EQ(bloqueos(), 0);
    ASSERT_EQ(testigos.size(), 1u);
    const DatosTestigo& t = testigos.front();
    EXPECT_EQ(t.plantilla, QStringLiteral("Trelvada"));
    EXPECT_EQ(t.numero, numero());
    EXPECT_EQ(t.cuenta.trimmed(), QStringLiteral("1110"));
    EXPECT_TRUE(t.finalizada);
    ASSERT_EQ(t.izquierda.size(), 5u);
    for (const LineaTestigo& l : t.izquierda) EXPECT_TRUE(l.conciliada) << l.concepto.toStdString();
    ASSERT_EQ(t.derecha.size(), 7u);
    int abiertas = 0;
    for (const LineaTestigo& l : t.derecha)
        if (!l.conciliada) {
            ++abiertas;
            EXPECT_EQ(l.importe.textoPlano(2), QStringLiteral("77.00"));
        }
    EXPECT_EQ(abiertas, 1);

    // 10. A finalized reconciliation opens read-only.
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    EXPECT_TRUE(m.SoloLectura);
    const QStringList textos = e.dialogos.textos();
    EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [](const QString& x) {
        return x.startsWith(conciliacion::mensajes::kIngresadaFinalizada);
    }));
    EXPECT_FALSE(m.habilitado(ctl::cmdComparar));
    EXPECT_FALSE(m.UtilVox1.grabarenabled());
}

}  // namespace
}  // namespace trelvada::prueba
