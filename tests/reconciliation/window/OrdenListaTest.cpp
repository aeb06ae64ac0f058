/*
 * Checks how the two reconciliation lists sort their rows in memory, with no model or database.
 * Each test builds a list from generated rows, sorts it by its default order or by column clicks,
 * and reads back cell texts or whole rows in display order. A list has one direction shared by all
 * its columns, and each sort flips it: a fresh list sorts descending on the first click, and so
 * does the default order, which makes the click after it ascending. The last test bypasses sorting
 * and gives the list a permutation directly.
 */
#include <gtest/gtest.h>

#include "reconciliation/window/ListaConciliacion.h"
#include "reconciliation/window/OrdenLista.h"

using namespace trelvada;
using namespace trelvada::conciliacion;

namespace {

// Empty text means a row without an amount, which is not the same as zero. The dot is the decimal
// mark and the comma the thousands mark, so "1,234.50" is one amount.
std::optional<Moneda> importe(const char* t) {
    if (!*t) return std::nullopt;
    return Moneda::parsear(QString::fromLatin1(t), QLatin1Char('.'), QLatin1Char(','));
}

// A list whose rows are made by `llenar` and carry their position as ID.
template <typename F>
std::unique_ptr<ListaConciliacion> listaCon(Lado lado, int cantidad, F llenar) {
    // IDs start at 1, so ID 3 is the row made from index 2. The ID is set before `llenar` runs,
    // which lets a test replace it with its own.
    auto lista = std::make_unique<ListaConciliacion>(lado);
    std::vector<FilaLista> filas;
    for (int i = 0; i < cantidad; ++i) {
        FilaLista f;
        f.id = i + 1;
        llenar(i, f);
        filas.push_back(f);
    }
    lista->agregar(std::move(filas));
    return lista;
}

// Reads the cells as the list shows them, from the top row down, so the result reflects both order
// and formatting.
QStringList columna(const ListaConciliacion& l, int c) {
    QStringList r;
    for (qint64 i = 0; i < l.cantidadMostradas(); ++i) r << l.texto(i, c);
    return r;
}

TEST(OrdenLista, FechasEnOrdenDeCalendarioConLasVaciasPrimero) {
    // Chosen so that text order would be wrong: as text "01/02/2023" comes before "01/07/2022".
    // The null date stands for a row with an empty cell.
    const QList<QDate> fechas{QDate(2024, 1, 5), QDate(2023, 12, 31), QDate(), QDate(2023, 2, 1),
                              QDate(2022, 7, 1)};
    auto lista = listaCon(Lado::Izquierda, 5, [&](int i, FilaLista& f) { f.fecha = fechas[i]; });
    auto& l = *lista;
    l.ordenarPredeterminado();  // after the default order the next click sorts ascending
    l.ordenarPorColumna(izq::kFecha);
    EXPECT_EQ(columna(l, izq::kFecha),
              (QStringList{"", "01/07/2022", "01/02/2023", "31/12/2023", "05/01/2024"}));
    l.ordenarPorColumna(izq::kFecha);
    EXPECT_EQ(columna(l, izq::kFecha),
              (QStringList{"05/01/2024", "31/12/2023", "01/02/2023", "01/07/2022", ""}));
}

TEST(OrdenLista, ImportesPorValorConSignoYSinImporteAlPrincipio) {
    const char* importes[] = {"1,234.50", "12.50", "", "-5.00", "0.00", "-1000.00", "-10"};
    auto lista = listaCon(Lado::Izquierda, 7, [&](int i, FilaLista& f) { f.importe = importe(importes[i]); });
    auto& l = *lista;
    l.ordenarPredeterminado();
    l.ordenarPorColumna(izq::kImporte);
    QStringList esperado{"", "-1,000.00", "-10.00", "-5.00", "0.00", "12.50", "1,234.50"};
    // The list pads amounts on the left to 15 characters, and an absent amount stays empty.
    for (QString& t : esperado)
        if (!t.isEmpty()) t = t.rightJustified(15, QLatin1Char(' '));
    EXPECT_EQ(columna(l, izq::kImporte), esperado);
    // Every other value moved with its row: only the order changed.
    EXPECT_EQ(l.fila(0).id, 3);
    EXPECT_EQ(l.fila(6).id, 1);
    l.ordenarPorColumna(izq::kImporte);
    EXPECT_EQ(l.fila(0).id, 1);
    EXPECT_EQ(l.fila(6).id, 3);
}

TEST(OrdenLista, LosExtremosDelRangoSeOrdenanPorValor) {
    // In ten-thousandths the first value is the largest a signed 64-bit integer holds and the
    // second is its negative. Comparing by subtraction would overflow here and give a wrong order.
    const char* importes[] = {"922337203685477.5807", "-922337203685477.5807", "0.0001", "-0.0001"};
    auto lista = listaCon(Lado::Derecha, 4, [&](int i, FilaLista& f) { f.importe = importe(importes[i]); });
    auto& l = *lista;
    l.ordenarPorColumna(der::kImporte);  // a fresh list starts ascending: the first click is descending
    std::vector<qint64> ids;
    for (const FilaLista& f : l.mostradas()) ids.push_back(f.id);
    EXPECT_EQ(ids, (std::vector<qint64>{1, 3, 4, 2}));
}

TEST(OrdenLista, ElSentidoEsUnoSoloParaTodaLaListaYAlternaEnCadaClic) {
    const QStringList conceptos{"b", "C", "a"};
    auto lista = listaCon(Lado::Izquierda, 3, [&](int i, FilaLista& f) {
        f.concepto = conceptos[i];
        f.importe = Moneda::desdeEntero(i * 10);
    });
    auto& l = *lista;
    l.ordenarPredeterminado();
    EXPECT_EQ(l.columnaOrden(), 0);
    // 1 stands for descending: the default order leaves it so, and the next click turns it round.
    EXPECT_EQ(l.sentidoOrden(), 1);
    l.ordenarPorColumna(izq::kConcepto);  // ascending, text without regard to case
    EXPECT_EQ(columna(l, izq::kConcepto), (QStringList{"a", "b", "C"}));
    l.ordenarPorColumna(izq::kImporte);  // the next click, on another column, is descending
    EXPECT_EQ(l.sentidoOrden(), 1);
    // The amounts are 0, 10 and 20; descending puts 20 on top, although this column had not been
    // clicked before.
    EXPECT_EQ(l.fila(0).importe, Moneda::desdeEntero(20));
    EXPECT_EQ(l.fila(2).importe, Moneda::desdeEntero(0));
}

TEST(OrdenLista, LaPrimeraColumnaOrdenaPorElGrupoComoTextoYLaOtraListaNoCambia) {
    const int grupos[] = {3, 12, 1, 0, 106};
    // Group 0 means no group and shows as an empty cell.
    auto izquierda = listaCon(Lado::Izquierda, 5, [&](int i, FilaLista& f) { f.grupo = grupos[i]; });
    auto derecha = listaCon(Lado::Derecha, 5, [&](int i, FilaLista& f) { f.grupo = grupos[i]; });
    izquierda->ordenarPredeterminado();
    QStringList grupo;
    for (qint64 i = 0; i < izquierda->cantidadMostradas(); ++i) grupo << izquierda->texto(i, 0).trimmed();
    // The digits compare as text, descending: "3" before "12" before "106" before "1"; no group last.
    EXPECT_EQ(grupo, (QStringList{"3", "12", "106", "1", ""}));
    EXPECT_EQ(izquierda->texto(0, 0), QString(100, QLatin1Char(' ')) + "3");
    EXPECT_EQ(derecha->fila(0).grupo, 3);
    EXPECT_EQ(derecha->fila(1).grupo, 12);
    // Both lists hold the same groups, but only the left one was sorted: the right one keeps its
    // insertion order.
    EXPECT_FALSE(derecha->ordenada());
}

TEST(OrdenLista, LasColumnasOcultasNumericasDeLaDerechaPorValorYLasDeTextoPorTexto) {
    const qint64 ids[] = {10, 9, 100};
    auto lista = listaCon(Lado::Derecha, 3, [&](int i, FilaLista& f) {
        f.id = ids[i];
        f.clave.fijar(ClaveLinea::Periodo, ids[i]);
    });
    auto& l = *lista;
    l.ordenarPorColumna(der::kId);  // a fresh list starts ascending, so the first click is descending
    // By value 100 comes first; the same IDs sorted as text, descending, would give 9, 100, 10.
    EXPECT_EQ(columna(l, der::kId), (QStringList{"100", "10", "9"}));
    l.ordenarPorColumna(der::kPeriodo);  // "STRING": ascending by text
    EXPECT_EQ(columna(l, der::kPeriodo), (QStringList{"10", "100", "9"}));
}

// Speed is measured by the benchmark; here a large list only has to come out in order.
TEST(OrdenLista, ListaGrandeSeOrdenaPorFechaYLuegoPorImporte) {
    auto lista = listaCon(Lado::Izquierda, 20000, [](int i, FilaLista& f) {
        // Days stop at 28 so that every month has them. The combinations repeat every 420 rows, so
        // equal dates are plentiful and the check below has to accept ties.
        f.fecha = QDate(2010 + i % 15, 1 + i % 12, 1 + i % 28);
        f.importe =
            Moneda::desdeDiezmilesimos((static_cast<qint64>(i) * 7919 % 100000 - 50000) * 10000 + 2500);
    });
    auto& l = *lista;
    l.ordenarPorColumna(izq::kFecha);
    for (qint64 i = 1; i < l.cantidadMostradas(); ++i) ASSERT_GE(l.fila(i - 1).fecha, l.fila(i).fecha);
    l.ordenarPorColumna(izq::kImporte);
    // The smallest amount is that of row 0: (0 - 50000) x 10000 + 2500 ten-thousandths, which is
    // -49,999.75.
    EXPECT_EQ(l.texto(0, izq::kImporte).trimmed(), "-49,999.75");
    for (qint64 i = 1; i < l.cantidadMostradas(); ++i) ASSERT_LE(l.importe(i - 1), l.importe(i));
}

TEST(OrdenLista, ReordenarLlevaCadaFilaEnteraASuLugarEnCualquierPermutacion) {
    // Cycles of several lengths, fixed points and an exchange; each row keeps its texts and marks.
    const std::vector<std::vector<qint64>> ordenes{
        {3, 0, 1, 2, 6, 5, 4}, {6, 5, 4, 3, 2, 1, 0}, {1, 2, 3, 4, 5, 6, 0}, {0, 1, 2, 3, 4, 5, 6}};
    for (const auto& orden : ordenes) {
        // Text, link and mark are all derived from the original index, so a row that moved only in
        // part would no longer agree with its ID.
        auto lista = listaCon(Lado::Derecha, 7, [](int i, FilaLista& f) {
            f.concepto = QStringLiteral("fila %1").arg(i);
            f.vinculo = QStringLiteral("|%1|").arg(100 + i);
            f.marcada = i % 2 == 0;
        });
        // Entry k names the old index of the row that goes to position k: with {3, 0, 1, 2, 6, 5,
        // 4} the row with ID 4 comes first and the one with ID 6 stays where it was.
        lista->reordenar(orden);
        for (size_t k = 0; k < orden.size(); ++k) {
            const FilaLista& f = lista->fila(static_cast<qint64>(k));
            const qint64 antes = orden[k];
            EXPECT_EQ(f.id, antes + 1);
            EXPECT_EQ(f.concepto, QStringLiteral("fila %1").arg(antes));
            EXPECT_EQ(f.vinculo, QStringLiteral("|%1|").arg(100 + antes));
            EXPECT_EQ(f.marcada, antes % 2 == 0);
        }
    }
    // An order that repeats or leaves out a row, or is of another length, moves nothing.
    for (const std::vector<qint64>& malo : std::vector<std::vector<qint64>>{{1, 2, 1}, {0, 1}, {0, 1, 3}}) {
        auto lista = listaCon(Lado::Izquierda, 3, [](int, FilaLista&) {});
        // {1, 2, 1} repeats row 1 and leaves out row 0, {0, 1} is too short, and {0, 1, 3} names a
        // row that three rows do not have. After the exception the IDs must still read 1, 2, 3, so
        // no half-made move may remain.
        EXPECT_THROW(lista->reordenar(malo), std::invalid_argument);
        for (qint64 k = 0; k < 3; ++k) EXPECT_EQ(lista->fila(k).id, k + 1);
    }
}

}  // namespace
