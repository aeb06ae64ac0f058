#pragma once

#include <QtGlobal>
#include <algorithm>
#include <utility>
#include <vector>

#include "reconciliation/window/ListaConciliacion.h"

namespace trelvada::conciliacion {

// The rows of a list by their stored ID, built in one pass for many lookups: an ID gives the
// positions of its rows (rows without an ID are left out). Stored IDs are mostly dense, so they
// index an array; IDs spread too thinly are looked up in a sorted table instead.
class FilasPorId {
  public:
    explicit FilasPorId(std::span<const FilaLista> filas);

    // Calls `accion(posicion)` for each row with the ID, in list order.
    template <class Accion>
    void paraCada(qint64 id, Accion&& accion) const {
        if (denso_) {
            if (id < minimo_ || id - minimo_ >= static_cast<qint64>(primera_.size())) return;
            for (qint32 i = primera_[static_cast<size_t>(id - minimo_)]; i >= 0;
                 i = siguiente_[static_cast<size_t>(i)])
                accion(static_cast<qint64>(i));
            return;
        }
        auto it = std::lower_bound(ordenadas_.begin(), ordenadas_.end(), std::pair<qint64, qint32>{id, -1});
        for (; it != ordenadas_.end() && it->first == id; ++it) accion(static_cast<qint64>(it->second));
    }

  private:
    bool denso_ = false;
    qint64 minimo_ = 0;
    std::vector<qint32> primera_;                       // by ID less the smallest: its first row; -1 none
    std::vector<qint32> siguiente_;                     // by row: the next row with the same ID; -1 none
    std::vector<std::pair<qint64, qint32>> ordenadas_;  // (ID, row), sorted: the sparse case
};

}  // namespace trelvada::conciliacion
