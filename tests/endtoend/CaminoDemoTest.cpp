// A newcomer's first reconciliations on the demo company, as the README tells them: the company is
// written by the program's own demo builder, and the window is driven as a person drives it, from
// the first box to the witness report, in both modes.
#include <QComboBox>
#include <QPushButton>

#include "CaminoConciliacion.h"
#include "import/forms/FrmArchivo.h"
#include "session/Usuarios.h"

namespace trelvada::prueba {
namespace {

// The demo's month is the one before the test's clock (15/03/2024).
const QString kDesde = QStringLiteral("01/02/2024");
const QString kHasta = QStringLiteral("29/02/2024");

class CaminoDemoBanco : public CaminoConciliacion {
  protected:
    CaminoDemoBanco() : CaminoConciliacion(QString(), Empresa::Demo) {
        v.alDialogo = [this](QWidget* w) { llenarOrigen(w); };
    }

    // The source window as the person fills it: "Buscar >>>" and the statement, its one table,
    // "Probar Conexion" to see the columns, each box given the column of that name, "Aceptar".
    void llenarOrigen(QWidget* w) {
        auto* origen = qobject_cast<importacion::FrmArchivo*>(w);
        ASSERT_NE(origen, nullptr) << w->metaObject()->className();
        e.dialogos.responderArchivo(archivosDemo.extracto);
        origen->CmdBuscar->click();
        const int tabla = origen->cmbTabla->findText(QStringLiteral("extracto"));
        ASSERT_GE(tabla, 0) << origen->cmbTabla->count();
        origen->cmbTabla->setCurrentIndex(tabla);
        emit origen->cmbTabla->activated(tabla);
        origen->CmdProbarLectura->click();
        const char* const columnas[] = {"Fecha", "Vencimiento", "tc",   "numero",
                                        nullptr, "concepto",    "debe", "haber"};
        for (int i = 0; i < importacion::kCamposOrigen; ++i) {
            if (!columnas[i]) continue;
            QComboBox* caja = origen->CmbCampos[static_cast<size_t>(i)];
            const int c = caja->findText(QString::fromLatin1(columnas[i]));
            ASSERT_GE(c, 0) << columnas[i];
            caja->setCurrentIndex(c);
        }
        origen->CmdAceptar->click();
    }

    // The amount of a row as the list shows it.
    static QString importeMostrado(const ListaConciliacion& l, qint64 id) {
        const qint64 f = fila(l, id);
        return f < 0 ? QStringLiteral("<sin fila>") : l.texto(f, l.columnaImporte());
    }

    qint64 idPorImporte(Lado lado, const char* importe) {
        const auto filas = lado == Lado::Izquierda ? izquierda() : derecha();
        return por(filas, importe).id;
    }
};

TEST_F(CaminoDemoBanco, ElMesDelBancoDeLaCargaAlTestigo) {
    // 0. The README's user and password sign in.
    EXPECT_TRUE(sesion::ValidaUsuario(e.sesion(), QStringLiteral("DEMO"), QStringLiteral("demo")));

    // 1. Number, the bank account, the month typed with slashes; "Cargar >>>".
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    tipear(QStringLiteral("CUENTA"), QStringLiteral("11102"));
    EXPECT_EQ(m.etiqueta(etq::LblDescCuenta), QStringLiteral("Banco Federal Cta. Cte."));
    tipear(QStringLiteral("FechaD"), kDesde);
    tipear(QStringLiteral("FechaH"), kHasta);
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("FechaD")), kDesde);
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("FechaH")), kHasta);
    clic(ctl::CmdEjecutar);
    ASSERT_EQ(izquierda().size(), 9u);
    EXPECT_EQ(m.Lvw.filas(), 9);

    // 2. "Importar": the statement through the source window; the right list and its totals.
    barra2("Importar");
    // The only message: "Buscar >>>" reads ahead before the person has chosen the table.
    EXPECT_EQ(e.dialogos.textos(), QStringList{QStringLiteral("Debe informar el nombre de la tabla a leer")});
    auto der = derecha();
    ASSERT_EQ(der.size(), 12u);
    for (const char* importe :
         {"12500.00", "-8430.75", "9870.63", "3000.00", "2400.00", "-1250.00", "-85.30"})
        EXPECT_EQ(por(der, importe).conciliado, 0) << importe;
    EXPECT_EQ(m.Lvw2.filas(), 12);
    const qint64 d12500 = idPorImporte(Lado::Derecha, "12500.00");
    const QString mostrado = importeMostrado(m.Lvw2, d12500);
    EXPECT_EQ(mostrado, QStringLiteral("       12500.00"));  // the right list's form, however it came in
    EXPECT_EQ(importeMostrado(m.Lvw, idPorImporte(Lado::Izquierda, "12500.00")),
              QStringLiteral("      12,500.00"));
    EXPECT_EQ(m.etiqueta(etq::lblTotNConc2), QStringLiteral("22349.43"));

    // 3. "Comparar": what the bank shows as the ledger has it pairs, the rounded deposit within
    // the tolerance too.
    barra2("Comparar");
    for (const char* importe :
         {"12500.00", "-8430.75", "3200.00", "-15890.20", "27350.40", "-4100.00", "9870.60", "-6215.35"})
        EXPECT_TRUE(marcada(Lado::Izquierda, idPorImporte(Lado::Izquierda, importe))) << importe;
    const qint64 i5400 = idPorImporte(Lado::Izquierda, "5400.00");
    EXPECT_FALSE(marcada(Lado::Izquierda, i5400));

    // 4. By hand: the deposit the bank split in two.
    const qint64 d3000 = idPorImporte(Lado::Derecha, "3000.00"),
                 d2400 = idPorImporte(Lado::Derecha, "2400.00");
    marcar(Lado::Izquierda, i5400);
    marcar(Lado::Derecha, d3000);
    marcar(Lado::Derecha, d2400);
    clic(ctl::CmdConciliar);
    EXPECT_EQ(por(izquierda(), "5400.00").vinculo, vinculo({d3000, d2400}));

    // 5. The bank's charges have no ledger line: a balancing entry each, to bank expenses; the
    // account's balance follows.
    const QString saldoAntes = m.etiqueta(etq::lblSaldoAct);
    for (const char* importe : {"-1250.00", "-85.30"}) {
        marcar(Lado::Derecha, idPorImporte(Lado::Derecha, importe));
        clic(ctl::CmdAsiento);
    }
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("TC = 'CBNC' AND CUENTA = '52105'")), 2);
    EXPECT_EQ(izquierda().size(), 11u);
    EXPECT_NE(m.etiqueta(etq::lblSaldoAct), saldoAntes);
    EXPECT_EQ(m.etiqueta(etq::LblDif2), QStringLiteral("0.03"));  // the deposit the bank rounded

    // 6. GRABAR; reopen with the reconciled lines shown; "Finalizar" and the witness report.
    barra1(BotonUtilVox::Grabar);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION"), QStringLiteral("CONCILIADO = 1")), 11);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX"), QStringLiteral("CONCILIADO = 1")), 12);
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    clic(ctl::ChkConciliados);
    EXPECT_EQ(m.Lvw.filas(), 11);
    EXPECT_EQ(importeMostrado(m.Lvw2, d12500), mostrado);  // reloaded, shown as imported
    finalizarConSi();
    ASSERT_EQ(testigos.size(), 1u);
    EXPECT_EQ(testigos.front().izquierda.size(), 11u);
    EXPECT_EQ(testigos.front().derecha.size(), 12u);

    // 7. The finalized one viewed read-only, then a new number: nothing of it stays behind.
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    EXPECT_TRUE(m.SoloLectura);
    EXPECT_FALSE(m.habilitado(ctl::CmdConciliar));
    barra1(BotonUtilVox::Cancelar);
    EXPECT_FALSE(m.SoloLectura);
    EXPECT_TRUE(m.habilitado(ctl::CmdConciliar));
    EXPECT_FALSE(m.valor(ctl::ChkConciliados));
    EXPECT_FALSE(m.habilitado(ctl::cmdComparar));  // nothing open: the toolbar shows it off
    tipear(QStringLiteral("CUENTA"), QStringLiteral("11102"));
    tipear(QStringLiteral("FechaD"), QStringLiteral("01/03/2024"));
    tipear(QStringLiteral("FechaH"), QStringLiteral("31/03/2024"));
    clic(ctl::CmdEjecutar);
    EXPECT_TRUE(m.habilitado(ctl::cmdComparar));
    EXPECT_TRUE(m.habilitado(ctl::cmdImportar));
}

class CaminoDemoCuenta : public CaminoConciliacion {
  protected:
    CaminoDemoCuenta() : CaminoConciliacion(QStringLiteral("CTA"), Empresa::Demo) {}
};

TEST_F(CaminoDemoCuenta, LosPagosDelMesContraSusFacturas) {
    // 1. The suppliers' account, its payments (debits) against its invoices (credits) of the month.
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    tipear(QStringLiteral("CUENTA"), QStringLiteral("21101"));
    EXPECT_EQ(m.etiqueta(etq::LblDescCuenta), QStringLiteral("Proveedores"));
    tipear(QStringLiteral("FechaD"), kDesde);
    tipear(QStringLiteral("FechaH"), kHasta);
    tipear(QStringLiteral("FechaD2"), kDesde);
    tipear(QStringLiteral("FechaH2"), kHasta);
    clic(ctl::CmdEjecutar);
    ASSERT_EQ(izquierda().size(), 4u);
    ASSERT_EQ(derecha().size(), 6u);

    // 2. "Comparar" pairs each payment with its invoice; the two still owed stay open.
    barra2("Comparar");
    for (qint64 i = 0; i < m.Lvw.filas(); ++i) EXPECT_TRUE(m.Lvw.fila(i).marcada) << i;
    int abiertas = 0;
    for (qint64 i = 0; i < m.Lvw2.filas(); ++i) abiertas += m.Lvw2.fila(i).marcada ? 0 : 1;
    EXPECT_EQ(abiertas, 2);

    // 3. GRABAR, reopen, "Finalizar": the report lists both sides.
    barra1(BotonUtilVox::Grabar);
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    EXPECT_FALSE(m.TxtFields.habilitada(QStringLiteral("FechaD2")));
    clic(ctl::ChkConciliados);
    finalizarConSi();
    ASSERT_EQ(testigos.size(), 1u);
    EXPECT_EQ(testigos.front().plantilla, QStringLiteral("ConciliacionCuentas"));

    // 4. The next reconciliation starts with both periods open to typing.
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    barra1(BotonUtilVox::Cancelar);
    EXPECT_TRUE(m.TxtFields.habilitada(QStringLiteral("FechaD2")));
    EXPECT_TRUE(m.TxtFields.habilitada(QStringLiteral("FechaH2")));
}

}  // namespace
}  // namespace trelvada::prueba
