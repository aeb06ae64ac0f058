#pragma once

#include <QHash>
#include <QSet>
#include <optional>

#include "reconciliation/loading/MotorCarga.h"

namespace trelvada::conciliacion {

// True when a held line's stored amount differs from the ledger's: exact, no tolerance; a Null on
// either side is no difference.
bool ImporteCambiado(const std::optional<Moneda>& guardado, const QVariant& importeMayor, Moneda importe);

// The per-line work of a refresh on one side: the modified-line and new-line steps, counted into
// the run's counters. The changes are kept by row ID and written and applied together (`aplicar`:
// one statement, one model change), since the pass re-sorts the list at its end and positions would
// not hold.
class RefrescoLado {
  public:
    RefrescoLado(MotorCarga& motor, Lado lado, ContadoresCambio& contadores);

    // A line of the pass's differences: a held line whose amount changed goes to the modified-line
    // step; a line nobody holds (and the pass did not take yet) is added when `agregarNuevos`.
    void trabajar(const AlmacenConciliacion::DiferenciaMayor& d, bool agregarNuevos);

    // Every row of the side carrying the stored row's ID shows the new amount, unchecked, unlinked
    // and red, and its stored row becomes not reconciled with the ledger amount (as read), at
    // `aplicar`; a reconciled row the list hid is then shown. Another reconciliation's row: nothing.
    void ActualizarLineaModificada(const LineaAsiento& l, const FilaGuardada& s);
    // Takes the line as new (stored and listed blue at the end of the pass).
    qint64 AgregarLineaNueva(const LineaAsiento& l);

    // Pending changes: the stored rows (one statement), then the list (one model change). Safe to
    // call more than once.
    void aplicar();

  private:
    Moneda importeMostrado(const LineaAsiento& l) const;

    MotorCarga& motor_;
    ModeloTrelvada& m_;
    ListaConciliacion& lista_;
    Lado lado_;
    bool banco_;
    ContadoresCambio& c_;
    QHash<qint64, int> filasConId_;      // rows of the side by stored ID (rows of the pass included)
    QHash<qint64, Moneda> modificadas_;  // stored ID -> new amount
};

}  // namespace trelvada::conciliacion
