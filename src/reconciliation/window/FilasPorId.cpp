#include "reconciliation/window/FilasPorId.h"

#include <algorithm>

namespace trelvada::conciliacion {

FilasPorId::FilasPorId(std::span<const FilaLista> filas) {
    qint64 minimo = 0, maximo = 0;
    size_t conId = 0;
    for (const FilaLista& f : filas) {
        if (f.id == 0) continue;
        minimo = conId == 0 ? f.id : std::min(minimo, f.id);
        maximo = conId == 0 ? f.id : std::max(maximo, f.id);
        ++conId;
    }
    if (conId == 0) return;
    // An array up to a few entries per row: beyond that the sorted table costs less memory.
    const quint64 rango = static_cast<quint64>(maximo) - static_cast<quint64>(minimo) + 1;
    denso_ = rango <= 4 * static_cast<quint64>(conId) + 64;
    if (denso_) {
        minimo_ = minimo;
        primera_.assign(static_cast<size_t>(rango), -1);
        siguiente_.assign(filas.size(), -1);
        // Backwards, so that each ID's chain runs in list order.
        for (size_t i = filas.size(); i-- > 0;) {
            if (filas[i].id == 0) continue;
            qint32& cabeza = primera_[static_cast<size_t>(filas[i].id - minimo_)];
            siguiente_[i] = cabeza;
            cabeza = static_cast<qint32>(i);
        }
        return;
    }
    ordenadas_.reserve(conId);
    for (size_t i = 0; i < filas.size(); ++i)
        if (filas[i].id != 0) ordenadas_.emplace_back(filas[i].id, static_cast<qint32>(i));
    std::sort(ordenadas_.begin(), ordenadas_.end());
}

}  // namespace trelvada::conciliacion
