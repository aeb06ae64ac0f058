#include <gtest/gtest.h>

#include <QSqlQuery>

#include "FilasDePrueba.h"
#include "reconciliation/matching/ConciliacionManual.h"
#include "reconciliation/matching/Mensajes.h"
#include "reconciliation/matching/TextoVinculo.h"
#include "support/Entorno.h"

namespace trelvada::conciliacion {
namespace {

using ayuda::Der;
using ayuda::Izq;

class Manual : public ::testing::Test {
  protected:
    void cargar(std::vector<FilaLista> izqs, std::vector<FilaLista> ders) {
        for (const FilaLista& f : izqs)
            entorno.ejecutar("INSERT INTO MV_CONCILIACION (ID, IDCONCILIACION) VALUES (?, '1')", {f.id});
        for (const FilaLista& f : ders)
            entorno.ejecutar("INSERT INTO MV_CONCILIACION_AUX (ID, IdConciliacion) VALUES (?, '1')", {f.id});
        ayuda::llenar(izquierda, std::move(izqs));
        ayuda::llenar(derecha, std::move(ders));
    }
    ResultadoConciliar aplicar(const char* tolerancia = "0") {
        return CmdConciliar(entorno.sesion(), izquierda, derecha, cabecera,
                            Moneda::desdeTexto(QString::fromLatin1(tolerancia)), huboError, habilitado);
    }
    QString vinculo(const ListaConciliacion& l, const QString& id) {
        return ayuda::vinculoDe(l, id.toLongLong());
    }
    QList<QPair<int, int>> paresGuardados() {
        QList<QPair<int, int>> r;
        QSqlQuery q(entorno.datos().base());
        q.exec("SELECT IdCpte, IdCpteAux FROM MV_CONCILIACION_Cpte_AUX ORDER BY IdCpte, IdCpteAux");
        while (q.next()) r.append({q.value(0).toInt(), q.value(1).toInt()});
        return r;
    }

    ::trelvada::prueba::EntornoPrueba entorno;
    ListaConciliacion izquierda{Lado::Izquierda};
    ListaConciliacion derecha{Lado::Derecha};
    CabeceraConciliacion cabecera{.numero = "1", .modo = "BCO", .cuenta = "1110"};
    bool huboError = false;
    bool habilitado = true;
};

struct CasoTolerancia {
    const char* nombre;
    const char* derecha;
    const char* tolerancia;
    bool aplica;
};

class ManualTolerancia : public Manual, public ::testing::WithParamInterface<CasoTolerancia> {};

TEST_P(ManualTolerancia, RechazaSoloFueraDeLaTolerancia) {
    const CasoTolerancia& c = GetParam();
    cargar(ayuda::filas<Izq>({{.id = "11", .importe = "100.00", .marcada = true}}),
           ayuda::filas<Der>({{.id = "40", .importe = c.derecha, .marcada = true}}));
    const ResultadoConciliar r = aplicar(c.tolerancia);
    EXPECT_EQ(r.aplicada, c.aplica);
    EXPECT_TRUE(habilitado);
    if (c.aplica) {
        EXPECT_EQ(vinculo(izquierda, "11"), "|40|");
        EXPECT_EQ(paresGuardados(), (QList<QPair<int, int>>{{11, 40}}));
    } else {
        EXPECT_EQ(entorno.dialogos.textos(), QStringList{mensajes::kTotalesNoCoinciden});
        EXPECT_EQ(entorno.dialogos.mensajes()[0].estilo, estilo::kExclamacion);
        EXPECT_EQ(vinculo(izquierda, "11"), "");
        EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, ManualTolerancia,
                         ::testing::Values(CasoTolerancia{"iguales", "100.00", "0", true},
                                           CasoTolerancia{"enElBorde", "100.05", "0.05", true},
                                           CasoTolerancia{"fuera", "100.06", "0.05", false},
                                           CasoTolerancia{"seisCentavos", "100.06", "0.06", true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Manual, UneLasMarcadasSinVinculoEnUnGrupoYGuardaLosPares) {
    cargar(ayuda::filas<Izq>({{.id = "11", .importe = "30", .marcada = true},
                              {.id = "12", .importe = "10", .marcada = true},
                              {.id = "13", .importe = "5"}}),
           ayuda::filas<Der>({{.id = "40", .importe = "40", .marcada = true},
                              {.id = "41", .importe = "7", .marcada = true, .vinculo = "|99|"},
                              {.id = "42", .importe = "7"}}));
    entorno.ejecutar(
        "INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (13, 1), (12, 77), (5, 42)");
    // The right side's checked total counts the pre-linked row too: 47 against 40.
    const ResultadoConciliar r = aplicar("7");
    ASSERT_TRUE(r.aplicada);
    EXPECT_EQ(vinculo(izquierda, "11"), "|40|");
    EXPECT_EQ(vinculo(izquierda, "12"), "|40|");
    EXPECT_EQ(vinculo(derecha, "40"), "|11|12|");
    // A row linked before keeps its link and stays out of the group.
    EXPECT_EQ(vinculo(derecha, "41"), "|99|");
    EXPECT_EQ(vinculo(izquierda, "13"), "");
    // Old pairs of unchecked rows (13, and the right row 42) and of the group's left rows are gone.
    EXPECT_EQ(paresGuardados(), (QList<QPair<int, int>>{{11, 40}, {12, 40}}));
    // Saved: the stored rows mirror the lists.
    EXPECT_EQ(entorno.valor("SELECT CONCILIA FROM MV_CONCILIACION_AUX WHERE ID = 40").toString(), "|11|12|");
    EXPECT_EQ(entorno.valor("SELECT CONCILIADOCON FROM MV_CONCILIACION WHERE ID = 12").toString(), "|40|");
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 1);
    EXPECT_EQ(r.grupos.grupoIzquierda(11), r.grupos.grupoDerecha(40));
    EXPECT_EQ(r.totales.izqImp, "0.00");
    EXPECT_FALSE(huboError);
    EXPECT_TRUE(habilitado);
}

TEST_F(Manual, NadaMarcadoSoloBorraLosParesYGuarda) {
    cargar(ayuda::filas<Izq>({{.id = "11", .importe = "1"}}),
           ayuda::filas<Der>({{.id = "40", .importe = "1"}}));
    entorno.ejecutar(
        "INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (11, 1), (2, 40), (3, 3)");
    ASSERT_TRUE(aplicar().aplicada);
    EXPECT_EQ(paresGuardados(), (QList<QPair<int, int>>{{3, 3}}));
    EXPECT_EQ(vinculo(izquierda, "11"), "");
    EXPECT_EQ(vinculo(derecha, "40"), "");
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 1);
    EXPECT_TRUE(entorno.dialogos.registros().isEmpty());
}

TEST_F(Manual, IzquierdasSinParejaDerechaQuedanSinVinculo) {
    cargar(ayuda::filas<Izq>({{.id = "11", .importe = "0", .marcada = true}}),
           ayuda::filas<Der>({{.id = "40", .importe = "5"}}));
    ASSERT_TRUE(aplicar().aplicada);
    EXPECT_EQ(vinculo(izquierda, "11"), "");
    EXPECT_TRUE(paresGuardados().isEmpty());
    // A second press changes nothing.
    ASSERT_TRUE(aplicar().aplicada);
    EXPECT_TRUE(paresGuardados().isEmpty());
}

// The place of the row with the ID.
qint64 lugarDe(const ListaConciliacion& l, qint64 id) {
    for (qint64 i = 0; i < l.cantidadMostradas(); ++i)
        if (l.id(i) == id) return i;
    return -1;
}

// Each "Aplicar" deletes the link rows of the rows unchecked by then: those a load brought in
// unchecked, and those unchecked after an earlier "Aplicar" of the sitting, on either side, by the
// person's click or many at once, and moved since. A delete the database refused, or a save that did
// not hold, leaves them to the next "Aplicar".
TEST_F(Manual, CadaAplicarBorraLosParesDeLasDesmarcadasHastaEntonces) {
    QSqlQuery q(entorno.datos().base());
    cargar(ayuda::filas<Izq>({{.id = "11", .importe = "10", .marcada = true},
                              {.id = "12", .importe = "20", .marcada = true},
                              {.id = "13", .importe = "5"}}),
           ayuda::filas<Der>({{.id = "40", .importe = "30", .marcada = true}, {.id = "41", .importe = "5"}}));
    entorno.ejecutar("INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (13, 99), (7, 41)");
    ASSERT_TRUE(aplicar().aplicada);
    ASSERT_EQ(paresGuardados(), (QList<QPair<int, int>>{{11, 40}, {12, 40}}));

    // The person unticks 11 (its link goes, as the check event takes it); the list is then sorted
    // on the amounts, which moves the row.
    izquierda.setData(izquierda.index(static_cast<int>(lugarDe(izquierda, 11)), 0), Qt::Unchecked,
                      Qt::CheckStateRole);
    ayuda::cambiar(izquierda, lugarDe(izquierda, 11), [](FilaLista& f) { f.vinculo.clear(); });
    izquierda.ordenarPorColumna(izq::kImporte);
    ASSERT_EQ(izquierda.id(0), 13);

    // Deletes the database refuses: the save holds, the pair stays for the next "Aplicar".
    ASSERT_TRUE(
        q.exec("CREATE TRIGGER SIN_BAJA BEFORE DELETE ON MV_CONCILIACION_Cpte_AUX BEGIN "
               "SELECT RAISE(ABORT, 'no'); END"));
    ASSERT_TRUE(aplicar().aplicada);
    EXPECT_FALSE(huboError);
    EXPECT_TRUE(paresGuardados().contains(QPair<int, int>(11, 40)));
    ASSERT_TRUE(q.exec("DROP TRIGGER SIN_BAJA"));

    // A header the database refuses: nothing of the save holds, the deletes neither.
    ASSERT_TRUE(
        q.exec("CREATE TRIGGER SIN_CABECERA BEFORE UPDATE ON MV_CONCILIACION_CAB BEGIN "
               "SELECT RAISE(ABORT, 'no'); END"));
    aplicar();
    EXPECT_TRUE(huboError);
    EXPECT_TRUE(paresGuardados().contains(QPair<int, int>(11, 40)));
    ASSERT_TRUE(q.exec("DROP TRIGGER SIN_CABECERA"));
    huboError = false;

    ASSERT_TRUE(aplicar().aplicada);
    EXPECT_FALSE(huboError);
    EXPECT_EQ(paresGuardados(), (QList<QPair<int, int>>{{12, 40}}));

    // On the right, every row unticked at once: the pairs naming 40 go.
    derecha.modificarMostradas([](qint64, FilaLista& f) {
        f.marcada = false;
        f.vinculo.clear();
    });
    ASSERT_TRUE(aplicar().aplicada);
    EXPECT_TRUE(paresGuardados().isEmpty());
}

// Rows with links of every kind, all of amount 0: pairs, a text two left rows share, texts alike
// but for case, stale links of unchecked rows, a left ID on two rows, and checked rows without a
// link, among them a right row a left text names.
void listasVariadas(std::vector<FilaLista>& izqs, std::vector<FilaLista>& ders) {
    const auto vinculoDe = [](std::initializer_list<qint64> ids, const char* resto = "") {
        QString t = QStringLiteral("|");
        for (qint64 id : ids) t += QString::number(id) + QLatin1Char('|');
        return t + QString::fromLatin1(resto);
    };
    for (qint64 k = 0; k < 240; ++k) {
        FilaLista i, d;
        i.id = k == 52 ? 1051 : 1000 + k;
        d.id = 5000 + k;
        i.importe = d.importe = Moneda();
        switch (k % 6) {
            case 1:  // a pair
                i.marcada = d.marcada = true;
                i.vinculo = vinculoDe({d.id});
                d.vinculo = vinculoDe({i.id});
                break;
            case 2:  // the text of the row above: one group of two left rows
                i.marcada = true;
                i.vinculo = vinculoDe({d.id - 1});
                break;
            case 3:  // the new group
                i.marcada = d.marcada = true;
                break;
            case 4:  // texts alike but for case; the named right row is checked without a link
                i.marcada = d.marcada = true;
                i.vinculo = k % 12 == 4 ? vinculoDe({d.id}, "a|") : vinculoDe({d.id - 6}, "A|");
                break;
            case 5:  // unchecked since it was linked
                i.vinculo = vinculoDe({d.id});
                break;
            default:
                break;
        }
        izqs.push_back(i);
        ders.push_back(d);
    }
}

TEST_F(Manual, DejaLasFilasComoDosRefrescosAlrededorDelGrupo) {
    std::vector<FilaLista> izqs, ders;
    listasVariadas(izqs, ders);

    // What the command does, step by step on copies: refresh, group in list order, refresh.
    ListaConciliacion refIzq{Lado::Izquierda}, refDer{Lado::Derecha};
    ayuda::llenar(refIzq, izqs);
    ayuda::llenar(refDer, ders);
    RefrescarIconos(refIzq, refDer);
    const auto sinVinculo = [](const FilaLista& f) { return f.marcada && f.vinculo.isEmpty(); };
    QStringList idsIzq, idsDer;
    for (const FilaLista& f : refIzq.mostradas())
        if (sinVinculo(f)) idsIzq.append(QString::number(f.id));
    for (const FilaLista& f : refDer.mostradas())
        if (sinVinculo(f)) idsDer.append(QString::number(f.id));
    refIzq.modificarMostradas([&](qint64, FilaLista& f) {
        if (sinVinculo(f)) f.vinculo = textoVinculo(idsDer);
    });
    refDer.modificarMostradas([&](qint64, FilaLista& f) {
        if (sinVinculo(f)) f.vinculo = textoVinculo(idsIzq);
    });
    QString guardado1051;  // two rows of one ID: the later one in the list is stored
    for (const FilaLista& f : refIzq.mostradas())
        if (f.id == 1051) guardado1051 = f.vinculo;
    const GruposVinculo esperados = RefrescarIconos(refIzq, refDer);

    for (const FilaLista& f : izqs)
        if (&f != &izqs[52])
            entorno.ejecutar("INSERT INTO MV_CONCILIACION (ID, IDCONCILIACION) VALUES (?, '1')", {f.id});
    for (const FilaLista& f : ders)
        entorno.ejecutar("INSERT INTO MV_CONCILIACION_AUX (ID, IdConciliacion) VALUES (?, '1')", {f.id});
    ayuda::llenar(izquierda, izqs);
    ayuda::llenar(derecha, ders);
    const ResultadoConciliar r = aplicar();
    ASSERT_TRUE(r.aplicada);

    const auto filas = [](const ListaConciliacion& l) {
        QStringList t;
        for (const FilaLista& f : l.mostradas())
            t.append(QStringLiteral("%1 %2 %3").arg(f.id).arg(f.icono).arg(f.vinculo));
        return t;
    };
    EXPECT_EQ(filas(izquierda), filas(refIzq));
    EXPECT_EQ(filas(derecha), filas(refDer));
    EXPECT_EQ(r.grupos.izquierda, esperados.izquierda);
    EXPECT_EQ(r.grupos.derecha, esperados.derecha);
    EXPECT_EQ(entorno.valor("SELECT CONCILIADOCON FROM MV_CONCILIACION WHERE ID = 1051").toString(),
              guardado1051);
    EXPECT_FALSE(huboError);
}

}  // namespace
}  // namespace trelvada::conciliacion
