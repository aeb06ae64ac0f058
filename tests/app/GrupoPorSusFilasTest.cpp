// "Aplicar" judges the group it makes by that group's own rows: pairs accepted earlier within the
// tolerance each leave a few cents over, and those cents belong to them, not to the next pair. The
// road: two pairs 0.03 apart each (tolerance 0.05), the reconciliation saved and opened again, then
// an exact pair, a pair that balances only with the earlier cents, and in bank mode the balancing
// entry of a charge the ledger lacks. "Dif." still shows the whole reconciliation's figure.
#include "endtoend/CaminoConciliacion.h"
#include "reconciliation/matching/Mensajes.h"

namespace trelvada::prueba {
namespace {

struct CasoGrupo {
    const char* nombre;
    const char* modo;
    bool verConciliados;  // the number opened again, then "Ver Movimientos Conciliados" ticked
};

void PrintTo(const CasoGrupo& c, std::ostream* os) {
    *os << c.nombre;
}

// Left and right amounts of the fixture, pair by pair: the first two 0.03 apart, the third exact,
// the fourth 0.06 apart (past the tolerance alone, nothing with the first two's -0.06).
constexpr std::pair<const char*, const char*> kPares[] = {
    {"100.00", "100.03"}, {"200.00", "200.03"}, {"-100.00", "-100.00"}, {"50.00", "49.94"}};

class GrupoPorSusFilas : public CaminoConciliacion, public ::testing::WithParamInterface<CasoGrupo> {
  protected:
    GrupoPorSusFilas() : CaminoConciliacion(QString::fromLatin1(GetParam().modo)) {
        banco_ = QLatin1String(GetParam().modo) != QLatin1String("CTA");
        cuentasDeLaEmpresa();
        int nro = 1;
        for (const auto& [izq, der] : kPares) {
            lineaIzquierda(izq, nro++);
            if (!banco_) lineaDerecha(der, nro++);
        }
    }

    QString cuenta() const { return banco_ ? QStringLiteral("1110") : QStringLiteral("2110"); }
    // A ledger line the left list shows with `importe` (in bank mode a negative one is a credit).
    void lineaIzquierda(const char* importe, int nro) {
        const bool negativo = banco_ && importe[0] == '-';
        asiento(cuenta(), "2024-01-10", negativo ? "H" : "D", negativo ? importe + 1 : importe, nro);
    }
    // Account mode: a credit of the second period.
    void lineaDerecha(const char* importe, int nro) {
        asiento(cuenta(), "2024-02-10", "H", importe, nro, "OP");
    }

    void cargar() {
        QStringList periodo{QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024")};
        if (!banco_) periodo << QStringLiteral("01/02/2024") << QStringLiteral("29/02/2024");
        tipearCabecera(QStringLiteral("1"), QStringLiteral("29/02/2024"), cuenta(), periodo);
        clic(ctl::CmdEjecutar);
        if (banco_) {
            for (const auto& [izq, der] : kPares) movimientoGuardado(der);
            movimientoGuardado("-12.00");  // a charge the ledger lacks
            CargarConciliacion(m, aviso, true);
        }
    }

    // The pair `k` ticked and "Aplicar" pressed; true when it was joined (both rows stored linked).
    bool aplicar(int k) {
        const qint64 i = por(izquierda(), kPares[k].first).id, d = por(derecha(), kPares[k].second).id;
        marcar(Lado::Izquierda, i);
        marcar(Lado::Derecha, d);
        clic(ctl::CmdConciliar);
        return por(izquierda(), kPares[k].first).vinculo == vinculo({d}) &&
               por(derecha(), kPares[k].second).vinculo == vinculo({i});
    }

    bool banco_ = true;
};

TEST_P(GrupoPorSusFilas, CadaGrupoNuevoSeJuzgaPorSusFilas) {
    cargar();
    ASSERT_TRUE(aplicar(0));
    barra1(BotonUtilVox::Grabar);
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    if (GetParam().verConciliados) clic(ctl::ChkConciliados);
    ASSERT_EQ(m.valor(ctl::ChkConciliados), GetParam().verConciliados);

    // Within the tolerance by itself, though the first pair's 0.03 makes 0.06 together.
    EXPECT_TRUE(aplicar(1)) << e.dialogos.textos().join(" | ").toStdString();
    // Exact: the earlier pairs' cents are no concern of it.
    EXPECT_TRUE(aplicar(2)) << e.dialogos.textos().join(" | ").toStdString();
    // "Dif." keeps the whole reconciliation's figure: the two pairs' cents, red.
    EXPECT_EQ(m.etiqueta(etq::LblDif2).toStdString(), "0.06");
    EXPECT_TRUE(m.Dif2Negativa);

    // 0.06 apart by itself: refused, though with the earlier cents the whole would balance.
    e.dialogos.limpiar();
    EXPECT_FALSE(aplicar(3));
    EXPECT_TRUE(e.dialogos.textos().contains(conciliacion::mensajes::kTotalesNoCoinciden))
        << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(por(izquierda(), kPares[3].first).conciliado, 0);
    EXPECT_EQ(pares().size(), 3);
    if (!banco_) return;

    // The charge's balancing entry is posted and matched to it.
    // The refused pair's ticks stay: the person takes them off first.
    for (const auto& [lado, importe] :
         {std::pair{Lado::Izquierda, kPares[3].first}, std::pair{Lado::Derecha, kPares[3].second}}) {
        const auto filas = lado == Lado::Izquierda ? izquierda() : derecha();
        ListaConciliacion& l = m.lista(lado);
        const qint64 f = fila(l, por(filas, importe).id);
        ASSERT_GE(f, 0);
        l.setData(l.index(static_cast<int>(f), 0), Qt::Unchecked, Qt::CheckStateRole);
    }
    CalcularTotales(m);
    const qint64 cargo = por(derecha(), "-12.00").id;
    marcar(Lado::Derecha, cargo);
    clic(ctl::CmdAsiento);
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("TC = 'CBCR' AND CUENTA = '1110'")), 1);
    const FilaGuardadaE2E linea = por(izquierda(), "-12.00");
    EXPECT_EQ(linea.vinculo, vinculo({cargo})) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(por(derecha(), "-12.00").vinculo, vinculo({linea.id}));
}

INSTANTIATE_TEST_SUITE_P(Modos, GrupoPorSusFilas,
                         ::testing::Values(CasoGrupo{"banco", "BCO", false},
                                           CasoGrupo{"bancoViendoConciliados", "BCO", true},
                                           CasoGrupo{"cuenta", "CTA", false},
                                           CasoGrupo{"cuentaViendoConciliados", "CTA", true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace trelvada::prueba
