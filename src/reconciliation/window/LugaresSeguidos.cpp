/*
 * Keeps noted row places in step with their collection while its rows are moved or removed. Places
 * are appended as they come, and sorted and rid of repeats only when read. Once they stop being
 * followed, noting, moving and removing do nothing until seguir gives a new list.
 */
#include "reconciliation/window/LugaresSeguidos.h"

#include <algorithm>

namespace trelvada::conciliacion {

// For {0, 2, 1, 3} the scans stop at 1 and 3, giving [1, 3).
TramoMovido tramoMovido(const std::vector<qint64>& orden) {
    size_t desde = 0, hasta = orden.size();
    while (desde < hasta && orden[desde] == static_cast<qint64>(desde)) ++desde;
    while (hasta > desde && orden[hasta - 1] == static_cast<qint64>(hasta - 1)) --hasta;
    return {desde, hasta};
}

void LugaresSeguidos::anotar(qint64 i, size_t total) {
    if (!lugares_) return;
    lugares_->push_back(i);
    // Repeats count too; with 2000 rows the limit is 1024, not 500.
    if (lugares_->size() > std::max<size_t>(1024, total / 4)) lugares_.reset();
}

void LugaresSeguidos::mover(const std::vector<qint64>& orden, TramoMovido tramo) {
    if (!lugares_ || lugares_->empty() || tramo.desde == tramo.hasta) return;
    // New place of each old place in the stretch; places outside it stay.
    std::vector<qint64> lugar(tramo.hasta - tramo.desde);
    // Outside the stretch the order is the identity, so the old places inside it stay within
    // lugar.
    for (size_t k = tramo.desde; k < tramo.hasta; ++k)
        lugar[static_cast<size_t>(orden[k]) - tramo.desde] = static_cast<qint64>(k);
    for (qint64& i : *lugares_)
        if (i >= static_cast<qint64>(tramo.desde) && i < static_cast<qint64>(tramo.hasta))
            i = lugar[static_cast<size_t>(i) - tramo.desde];
}

void LugaresSeguidos::quitar(const std::vector<char>& quitadas) {
    if (!lugares_) return;
    std::vector<qint64> antes(quitadas.size() + 1, 0);  // rows taken out before each place
    for (size_t k = 0; k < quitadas.size(); ++k) antes[k + 1] = antes[k] + (quitadas[k] ? 1 : 0);
    std::vector<qint64> quedan;
    for (const qint64 i : *lugares_) {
        const auto k = static_cast<size_t>(i);
        // With rows 1 and 3 taken out, place 4 becomes 4 - 2 = 2.
        if (k < quitadas.size() && !quitadas[k]) quedan.push_back(i - antes[k]);
    }
    lugares_ = std::move(quedan);
}

const std::vector<qint64>* LugaresSeguidos::ordenados() {
    if (!lugares_) return nullptr;
    // unique drops only adjacent repeats, so the sort comes first.
    std::sort(lugares_->begin(), lugares_->end());
    lugares_->erase(std::unique(lugares_->begin(), lugares_->end()), lugares_->end());
    return &*lugares_;
}

}  // namespace trelvada::conciliacion
