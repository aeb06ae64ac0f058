#pragma once

#include <QtGlobal>
#include <cstddef>
#include <optional>
#include <vector>

namespace trelvada::conciliacion {

// The stretch [desde, hasta) of places an order moves rows into: outside it `orden[k] == k`. Empty
// (desde == hasta) for an order that moves nothing.
struct TramoMovido {
    size_t desde = 0, hasta = 0;
};
TramoMovido tramoMovido(const std::vector<qint64>& orden);

// Places in a list's collection of rows a later look must read (perhaps others, some more than
// once), kept through the rows' moves, so that the look reads those rows only. Not followed: the
// look reads every row, as after a change too broad to note row by row.
class LugaresSeguidos {
  public:
    // Not followed from the start: every row is to be read.
    static LugaresSeguidos sinSeguir() {
        LugaresSeguidos l;
        l.dejarDeSeguir();
        return l;
    }
    bool seguidos() const { return lugares_.has_value(); }
    // Row i is to be read. Past a quarter of the list's `total` rows, reading every row costs less
    // than sorting the places: they stop being followed.
    void anotar(qint64 i, size_t total);
    void dejarDeSeguir() { lugares_.reset(); }
    // Followed again, with these places (none: no row to read).
    void seguir(std::vector<qint64> lugares = {}) { lugares_ = std::move(lugares); }
    // The rows moved to `orden` (old place by new place) within `tramo`: so do the places.
    void mover(const std::vector<qint64>& orden, TramoMovido tramo);
    // The rows marked in `quitadas` (by old place) left the collection: their places go, the later
    // ones close up.
    void quitar(const std::vector<char>& quitadas);
    // The places, ascending and each once; nothing when not followed.
    const std::vector<qint64>* ordenados();

  private:
    std::optional<std::vector<qint64>> lugares_ = std::vector<qint64>();
};

}  // namespace trelvada::conciliacion
