// "Aplicar" after several groups that each left cents of either sign within the tolerance: the new
// group is judged by its own rows only, one or several a side, in both modes, saved and opened again
// or not. A group whose own sides are apart past the tolerance is refused even when it would
// balance the whole reconciliation. The amounts the right list compares are the ones it shows, and
// a side past the money range is refused by that reason while the other rows' totals are no concern.
#include <QSqlQuery>

#include "endtoend/CaminoConciliacion.h"
#include "reconciliation/matching/Mensajes.h"

namespace trelvada::prueba {
namespace {

// A group by its rows' amounts on each side (unique per side in the fixture).
struct Grupo {
    std::vector<const char*> izquierda, derecha;
};

// Left minus right: -0.03, +0.04, +0.05 (the tolerance itself).
const Grupo kConRestos[] = {{{"100.00"}, {"100.03"}}, {{"200.00"}, {"199.96"}}, {{"300.05"}, {"300.00"}}};
const Grupo kExacto{{"-80.00"}, {"-80.00"}};
const Grupo kDentro{{"60.03"}, {"60.00"}};                   // +0.03
const Grupo kUnoContraDos{{"150.00"}, {"100.00", "50.02"}};  // -0.02
// -0.09 by itself; with the +0.09 the earlier ones leave the whole would balance.
const Grupo kSaldaElTotal{{"40.00"}, {"25.00", "15.09"}};

class GrupoConRestos : public CaminoConciliacion {
  protected:
    explicit GrupoConRestos(const char* modo) : CaminoConciliacion(QString::fromLatin1(modo)) {
        banco_ = QLatin1String(modo) != QLatin1String("CTA");
        cuentasDeLaEmpresa();
    }

    QString cuenta() const { return banco_ ? QStringLiteral("1110") : QStringLiteral("2110"); }
    void lineaIzquierda(const char* importe) {
        const bool negativo = banco_ && importe[0] == '-';
        asiento(cuenta(), "2024-01-10", negativo ? "H" : "D", negativo ? importe + 1 : importe, nro_++);
    }
    // Account mode: a credit of the second period; bank mode: a statement movement once loaded.
    void lineaDerecha(const char* importe) {
        if (banco_)
            movimientos_.push_back(importe);
        else
            asiento(cuenta(), "2024-02-10", "H", importe, nro_++, "OP");
    }
    void grupos(std::initializer_list<Grupo> gs) {
        for (const Grupo& g : gs) {
            for (const char* i : g.izquierda) lineaIzquierda(i);
            for (const char* d : g.derecha) lineaDerecha(d);
        }
    }

    void cargar() {
        QStringList periodo{QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024")};
        if (!banco_) periodo << QStringLiteral("01/02/2024") << QStringLiteral("29/02/2024");
        tipearCabecera(QStringLiteral("1"), QStringLiteral("29/02/2024"), cuenta(), periodo);
        clic(ctl::CmdEjecutar);
        if (!banco_) return;
        for (const char* d : movimientos_) movimientoGuardado(d);
        CargarConciliacion(m, aviso, true);
    }
    void reabrir(bool verConciliados) {
        barra1(BotonUtilVox::Grabar);
        tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
        if (verConciliados) clic(ctl::ChkConciliados);
        ASSERT_EQ(m.valor(ctl::ChkConciliados), verConciliados);
    }

    std::vector<qint64> ids(Lado lado, const std::vector<const char*>& importes) {
        const auto filas = lado == Lado::Izquierda ? izquierda() : derecha();
        std::vector<qint64> r;
        for (const char* i : importes) r.push_back(por(filas, i).id);
        return r;
    }

    // The group's rows ticked and "Aplicar" pressed; true when every row is stored checked and
    // linked to the other side's rows.
    bool aplicar(const Grupo& g) {
        const auto izq = ids(Lado::Izquierda, g.izquierda), der = ids(Lado::Derecha, g.derecha);
        for (qint64 i : izq) marcar(Lado::Izquierda, i);
        for (qint64 d : der) marcar(Lado::Derecha, d);
        clic(ctl::CmdConciliar);
        bool unido = true;
        for (const char* i : g.izquierda) {
            const FilaGuardadaE2E f = por(izquierda(), i);
            unido = unido && f.conciliado == 1 && f.vinculo == vinculo(der);
        }
        for (const char* d : g.derecha) {
            const FilaGuardadaE2E f = por(derecha(), d);
            unido = unido && f.conciliado == 1 && f.vinculo == vinculo(izq);
        }
        return unido;
    }
    // A refused group: the message, nothing of it stored, its ticks taken off again.
    void rechazado(const Grupo& g, const QString& motivo) {
        e.dialogos.limpiar();
        const QStringList antes = pares();
        EXPECT_FALSE(aplicar(g));
        EXPECT_TRUE(e.dialogos.textos().contains(motivo)) << e.dialogos.textos().join(" | ").toStdString();
        for (const char* i : g.izquierda) EXPECT_EQ(por(izquierda(), i).vinculo, QString()) << i;
        for (const char* d : g.derecha) EXPECT_EQ(por(derecha(), d).vinculo, QString()) << d;
        EXPECT_EQ(pares(), antes);
        for (qint64 i : ids(Lado::Izquierda, g.izquierda)) desmarcar(Lado::Izquierda, i);
        for (qint64 d : ids(Lado::Derecha, g.derecha)) desmarcar(Lado::Derecha, d);
    }
    std::string dialogos() { return e.dialogos.textos().join(" | ").toStdString(); }

    bool banco_ = true;
    int nro_ = 1;
    std::vector<const char*> movimientos_;
};

struct CasoRestos {
    const char* nombre;
    const char* modo;
    bool reabierta;       // saved and opened again after the first groups
    bool verConciliados;  // then "Ver Movimientos Conciliados" ticked
};

void PrintTo(const CasoRestos& c, std::ostream* os) {
    *os << c.nombre;
}

class GrupoTrasRestos : public GrupoConRestos, public ::testing::WithParamInterface<CasoRestos> {
  protected:
    GrupoTrasRestos() : GrupoConRestos(GetParam().modo) {
        for (const Grupo& g : kConRestos) grupos({g});
        grupos({kExacto, kDentro, kUnoContraDos, kSaldaElTotal});
        if (banco_) movimientos_.push_back("-12.00");  // a charge the ledger lacks
    }
};

TEST_P(GrupoTrasRestos, CadaGrupoSeJuzgaPorSusFilas) {
    cargar();
    for (const Grupo& g : kConRestos) ASSERT_TRUE(aplicar(g)) << g.izquierda[0] << ": " << dialogos();
    if (GetParam().reabierta) reabrir(GetParam().verConciliados);

    EXPECT_TRUE(aplicar(kExacto)) << dialogos();
    EXPECT_TRUE(aplicar(kDentro)) << dialogos();
    rechazado(kSaldaElTotal, conciliacion::mensajes::kTotalesNoCoinciden);
    EXPECT_TRUE(aplicar(kUnoContraDos)) << dialogos();
    const qint64 linea = por(izquierda(), "150.00").id;
    EXPECT_TRUE(pares().contains(QStringLiteral("%1>%2").arg(linea).arg(por(derecha(), "100.00").id)));
    EXPECT_TRUE(pares().contains(QStringLiteral("%1>%2").arg(linea).arg(por(derecha(), "50.02").id)));
    EXPECT_EQ(pares().size(), 7);
    // "Dif.": the whole reconciliation's cents, -0.03 + 0.04 + 0.05 + 0.03 - 0.02.
    EXPECT_EQ(m.etiqueta(etq::LblDif2).toStdString(), "0.07");
    EXPECT_FALSE(m.Dif2Negativa);
    if (!banco_) return;

    // The charge's balancing entry, refused by the database first, then posted and matched.
    const qint64 cargo = por(derecha(), "-12.00").id;
    marcar(Lado::Derecha, cargo);
    QSqlQuery q(e.datos().base());
    ASSERT_TRUE(
        q.exec(QStringLiteral("CREATE TRIGGER sin_lineas BEFORE INSERT ON MV_CONCILIACION BEGIN SELECT "
                              "RAISE(ABORT, 'sin lugar'); END")));
    clic(ctl::CmdAsiento);
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("TC = 'CBCR'")), 0) << dialogos();
    EXPECT_EQ(por(derecha(), "-12.00").vinculo, QString());
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TRIGGER sin_lineas")));
    e.dialogos.limpiar();
    if (!marcada(Lado::Derecha, cargo)) marcar(Lado::Derecha, cargo);
    v.seleccionar(Lado::Derecha, fila(m.lista(Lado::Derecha), cargo));
    clic(ctl::CmdAsiento);
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("TC = 'CBCR' AND CUENTA = '1110'")), 1);
    const FilaGuardadaE2E asiento = por(izquierda(), "-12.00");
    EXPECT_EQ(asiento.vinculo, vinculo({cargo})) << dialogos();
    EXPECT_EQ(por(derecha(), "-12.00").vinculo, vinculo({asiento.id}));
    EXPECT_EQ(m.etiqueta(etq::LblDif2).toStdString(), "0.07");
}

INSTANTIATE_TEST_SUITE_P(Modos, GrupoTrasRestos,
                         ::testing::Values(CasoRestos{"bancoSinGrabar", "BCO", false, false},
                                           CasoRestos{"bancoReabierta", "BCO", true, false},
                                           CasoRestos{"bancoViendoConciliados", "BCO", true, true},
                                           CasoRestos{"cuentaSinGrabar", "CTA", false, false},
                                           CasoRestos{"cuentaReabierta", "CTA", true, false},
                                           CasoRestos{"cuentaViendoConciliados", "CTA", true, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A pair the view hides, its ledger line corrected and "Actualizar" pressed: the line and its
// partner are listed again, released, and join a new group with other rows; saved and opened
// again, the group is what was joined.
class GrupoConLiberadas : public GrupoConRestos, public ::testing::WithParamInterface<const char*> {
  protected:
    GrupoConLiberadas() : GrupoConRestos(GetParam()) { grupos({kConRestos[0], kDentro}); }
};

TEST_P(GrupoConLiberadas, LasLiberadasEntranEnUnGrupoNuevo) {
    cargar();
    ASSERT_TRUE(aplicar(kConRestos[0])) << dialogos();
    reabrir(false);
    const qint64 linea = por(izquierda(), "100.00").id, socio = por(derecha(), "100.03").id;
    ASSERT_LT(fila(m.lista(Lado::Izquierda), linea), 0);
    // The fixture's first ledger line; amounts are stored in ten-thousandths.
    e.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + 200 WHERE [NUMERO ASIENTO] = 1");
    barra2("Actualizar");
    ASSERT_GE(fila(m.lista(Lado::Izquierda), linea), 0) << dialogos();
    ASSERT_GE(fila(m.lista(Lado::Derecha), socio), 0) << dialogos();

    // 100.02 + 60.03 against 100.03 + 60.00: 0.02 apart.
    const Grupo nuevo{{"100.02", "60.03"}, {"100.03", "60.00"}};
    EXPECT_TRUE(aplicar(nuevo)) << dialogos();
    const qint64 otra = por(izquierda(), "60.03").id, otro = por(derecha(), "60.00").id;
    const auto par = [](qint64 i, qint64 d) { return QStringLiteral("%1>%2").arg(i).arg(d); };
    QStringList esperados{par(linea, socio), par(linea, otro), par(otra, socio), par(otra, otro)};
    esperados.sort();
    QStringList guardados = pares();
    guardados.sort();
    EXPECT_EQ(guardados, esperados);
    EXPECT_EQ(m.etiqueta(etq::LblDif2).toStdString(), "0.02");

    reabrir(false);
    for (qint64 id : {linea, otra}) EXPECT_LT(fila(m.lista(Lado::Izquierda), id), 0) << id;
    for (qint64 id : {socio, otro}) EXPECT_LT(fila(m.lista(Lado::Derecha), id), 0) << id;
    EXPECT_EQ(m.etiqueta(etq::LblDif2).toStdString(), "0.02");
}

INSTANTIATE_TEST_SUITE_P(Modos, GrupoConLiberadas, ::testing::Values("BCO", "CTA"),
                         [](const auto& info) { return std::string(info.param); });

// Right amounts with more decimals than the list shows (two): the group is judged on the shown ones.
class GrupoConDecimales : public GrupoConRestos {
  protected:
    GrupoConDecimales() : GrupoConRestos("BCO") {}
};

TEST_F(GrupoConDecimales, SeComparaLoQueLaListaMuestra) {
    // 100.054 shows 100.05: within the tolerance, though the stored amount is 0.054 apart.
    const Grupo dentro{{"100.00"}, {"100.05"}};
    // 150.035 and 50.015 show 150.04 and 50.02: 0.06 apart, though the stored ones are 0.05 apart.
    const Grupo fuera{{"200.00"}, {"150.04", "50.02"}};
    lineaIzquierda("100.00");
    lineaIzquierda("200.00");
    for (const char* d : {"100.054", "150.035", "50.015"}) lineaDerecha(d);
    cargar();
    EXPECT_TRUE(aplicar(dentro)) << dialogos();
    rechazado(fuera, conciliacion::mensajes::kTotalesNoCoinciden);
}

// Movements near the money range: the unticked ones push the right list's totals past it, which
// refuses no ordinary group; a group whose own side would pass it is refused by that reason.
class GrupoEnElBorde : public GrupoConRestos {
  protected:
    GrupoEnElBorde() : GrupoConRestos("BCO") {}
};

TEST_F(GrupoEnElBorde, SoloElLadoDelGrupoFueraDeRangoLoRechaza) {
    const Grupo comun{{"10.00"}, {"10.00"}};
    lineaIzquierda("10.00");
    lineaIzquierda("600000000000000.00");
    for (const char* d : {"10.00", "600000000000000.00", "500000000000000.00"}) lineaDerecha(d);
    cargar();
    ASSERT_EQ(m.etiqueta(etq::lblTotNConc2), kFueraDeRango);
    EXPECT_TRUE(aplicar(comun)) << dialogos();
    rechazado({{"600000000000000.00"}, {"600000000000000.00", "500000000000000.00"}},
              conciliacion::mensajes::kTotalFueraDeRango);
    EXPECT_TRUE(aplicar({{"600000000000000.00"}, {"600000000000000.00"}})) << dialogos();
}

}  // namespace
}  // namespace trelvada::prueba
