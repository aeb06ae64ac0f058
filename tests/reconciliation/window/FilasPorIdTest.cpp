#include <gtest/gtest.h>

#include "reconciliation/window/FilasPorId.h"

using namespace trelvada::conciliacion;

namespace {

std::vector<FilaLista> filasCon(const std::vector<qint64>& ids) {
    std::vector<FilaLista> r(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) r[i].id = ids[i];
    return r;
}

std::vector<qint64> posiciones(const FilasPorId& indice, qint64 id) {
    std::vector<qint64> r;
    indice.paraCada(id, [&](qint64 i) { r.push_back(i); });
    return r;
}

// Dense IDs (an array) and IDs far apart (the sorted table) answer alike: every row of an ID in
// list order, nothing for an ID no row has, for an ID outside the range or for rows without one.
TEST(FilasPorId, CadaIdDaSusFilasEnOrdenDeLaLista) {
    for (const qint64 base : {qint64{1}, qint64{1000000000000}}) {
        const qint64 paso = base == 1 ? 1 : 1000000;  // the second case spreads the IDs
        const auto filas =
            filasCon({base + 3 * paso, 0, base, base + 3 * paso, base + paso, 0, base + 3 * paso});
        const FilasPorId indice(filas);
        EXPECT_EQ(posiciones(indice, base + 3 * paso), (std::vector<qint64>{0, 3, 6})) << base;
        EXPECT_EQ(posiciones(indice, base), (std::vector<qint64>{2})) << base;
        EXPECT_EQ(posiciones(indice, base + paso), (std::vector<qint64>{4})) << base;
        EXPECT_TRUE(posiciones(indice, base + 2 * paso).empty()) << base;
        EXPECT_TRUE(posiciones(indice, base - 1).empty()) << base;
        EXPECT_TRUE(posiciones(indice, base + 100 * paso).empty()) << base;
        EXPECT_TRUE(posiciones(indice, 0).empty()) << base;
    }
    EXPECT_TRUE(posiciones(FilasPorId(filasCon({0, 0})), 0).empty());
    EXPECT_TRUE(posiciones(FilasPorId({}), 5).empty());
}

}  // namespace
