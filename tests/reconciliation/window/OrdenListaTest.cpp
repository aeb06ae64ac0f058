#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "reconciliation/window/ListaConciliacion.h"
#include "reconciliation/window/OrdenLista.h"

using namespace trelvada::conciliacion;

namespace {

// A left list whose rows carry the given texts in one column and their position in the ID column.
std::unique_ptr<ListaConciliacion> listaCon(int columna, const QStringList& textos) {
    auto lista = std::make_unique<ListaConciliacion>(Lado::Izquierda);
    auto& l = *lista;
    std::vector<FilaLista> filas;
    for (int i = 0; i < textos.size(); ++i) {
        FilaLista f = l.filaNueva();
        f.textos[columna] = textos[i];
        f.textos[izq::kId] = QString::number(i);
        filas.push_back(f);
    }
    l.agregar(std::move(filas));
    return lista;
}

QStringList columna(const ListaConciliacion& l, int c) {
    QStringList r;
    for (qint64 i = 0; i < l.filas(); ++i) r << l.fila(i).texto(c);
    return r;
}

TEST(OrdenLista, FechasEnOrdenDeCalendarioConLasVaciasEInvalidasPrimero) {
    auto lista = listaCon(izq::kFecha, {"05/01/2024", "31/12/2023", "", "1/2/2023", "no es fecha",
                                        "31/02/2024", "15/06/2023 10:30:00", "2022-07-01"});
    auto& l = *lista;
    l.ordenarPredeterminado();  // after the default order the next click sorts ascending
    l.ordenarPorColumna(izq::kFecha);
    EXPECT_EQ(columna(l, izq::kFecha), (QStringList{"", "no es fecha", "31/02/2024", "2022-07-01", "1/2/2023",
                                                    "15/06/2023 10:30:00", "31/12/2023", "05/01/2024"}));
    l.ordenarPorColumna(izq::kFecha);
    EXPECT_EQ(columna(l, izq::kFecha).first(), "05/01/2024");
    EXPECT_EQ(columna(l, izq::kFecha).mid(5), (QStringList{"", "no es fecha", "31/02/2024"}));
}

TEST(OrdenLista, ImportesPorValorConSignoYRelleno) {
    auto lista =
        listaCon(izq::kImporte, {"   1,234.50", "12.50", "", "-5.00", "0.00", "-1000.00", "-10", "abc"});
    auto& l = *lista;
    l.ordenarPredeterminado();
    l.ordenarPorColumna(izq::kImporte);
    EXPECT_EQ(columna(l, izq::kImporte),
              (QStringList{"", "abc", "-1000.00", "-10", "-5.00", "0.00", "12.50", "   1,234.50"}));
    // Texts and every other cell are as they were: only the order changed.
    EXPECT_EQ(l.fila(0).texto(izq::kId), "2");
    EXPECT_EQ(l.fila(7).texto(izq::kId), "0");
    l.ordenarPorColumna(izq::kImporte);
    EXPECT_EQ(columna(l, izq::kImporte),
              (QStringList{"   1,234.50", "12.50", "0.00", "-5.00", "-10", "-1000.00", "", "abc"}));
}

TEST(OrdenLista, ElSentidoEsUnoSoloParaTodaLaListaYAlternaEnCadaClic) {
    auto lista = listaCon(izq::kConcepto, {"b", "C", "a"});
    auto& l = *lista;
    for (int i = 0; i < l.filas(); ++i) l.fijarTexto(i, izq::kImporte, QString::number(i * 10));
    l.ordenarPredeterminado();
    EXPECT_EQ(l.columnaOrden(), 0);
    EXPECT_EQ(l.sentidoOrden(), 1);
    l.ordenarPorColumna(izq::kConcepto);  // ascending, text without regard to case
    EXPECT_EQ(columna(l, izq::kConcepto), (QStringList{"a", "b", "C"}));
    l.ordenarPorColumna(izq::kImporte);  // the next click, on another column, is descending
    EXPECT_EQ(l.sentidoOrden(), 1);
    EXPECT_EQ(columna(l, izq::kImporte), (QStringList{"20", "10", "0"}));
}

TEST(OrdenLista, LaPrimeraColumnaOrdenaPorElGrupoYLaOtraListaNoCambia) {
    ListaConciliacion izquierda(Lado::Izquierda), derecha(Lado::Derecha);
    std::vector<FilaLista> a, b;
    for (const char* grupo : {"3", "12", "1"}) {
        FilaLista f = izquierda.filaNueva();
        f.textos[0] = QString(100, QLatin1Char(' ')) + QString::fromLatin1(grupo);
        a.push_back(f);
        FilaLista g = derecha.filaNueva();
        g.textos[0] = f.textos[0];
        b.push_back(g);
    }
    izquierda.agregar(a);
    derecha.agregar(b);
    izquierda.ordenarPredeterminado();
    EXPECT_EQ(izquierda.fila(0).texto(0).trimmed(), "3");  // text order, descending
    EXPECT_EQ(izquierda.fila(2).texto(0).trimmed(), "1");
    EXPECT_EQ(derecha.fila(0).texto(0).trimmed(), "3");
    EXPECT_EQ(derecha.fila(1).texto(0).trimmed(), "12");
    EXPECT_FALSE(derecha.ordenada());
}

TEST(OrdenLista, LaDerechaOrdenaSusColumnasOcultasNumericas) {
    ListaConciliacion l(Lado::Derecha);
    std::vector<FilaLista> filas;
    for (const char* id : {"10", "9", "100"}) {
        FilaLista f = l.filaNueva();
        f.textos[der::kId] = QString::fromLatin1(id);
        filas.push_back(f);
    }
    l.agregar(filas);
    l.ordenarPorColumna(der::kId);  // a fresh list starts ascending, so the first click is descending
    EXPECT_EQ(columna(l, der::kId), (QStringList{"100", "10", "9"}));
}

// Speed is measured by the benchmark; here a large list only has to come out in order.
TEST(OrdenLista, ListaGrandeSeOrdenaPorFechaYLuegoPorImporte) {
    ListaConciliacion l(Lado::Izquierda);
    std::vector<FilaLista> filas;
    filas.reserve(20000);
    for (int i = 0; i < 20000; ++i) {
        FilaLista f = l.filaNueva();
        f.textos[izq::kFecha] = QStringLiteral("%1/%2/20%3").arg(1 + i % 28).arg(1 + i % 12).arg(10 + i % 15);
        f.textos[izq::kImporte] = QString::number((i * 7919) % 100000 - 50000) + QStringLiteral(".25");
        filas.push_back(std::move(f));
    }
    l.agregar(std::move(filas));
    l.ordenarPorColumna(izq::kFecha);
    l.ordenarPorColumna(izq::kImporte);
    EXPECT_EQ(l.fila(0).texto(izq::kImporte), "-50000.25");
    for (qint64 i = 1; i < l.filas(); ++i) ASSERT_LE(l.importe(i - 1), l.importe(i));
}

}  // namespace
