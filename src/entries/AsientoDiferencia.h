#pragma once

#include <QHash>
#include <QRect>
#include <QString>
#include <QVariant>
#include <optional>

#include "core/Sesion.h"
#include "entries/ModeloFrmConciliacion.h"
#include "entries/Numeracion.h"
#include "reconciliation/window/ListaConciliacion.h"
#include "reconciliation/window/ModeloTrelvada.h"

namespace trelvada::asientos {

// What the balancing entry reads of the main window.
struct PrincipalAsiento {
    conciliacion::ListaConciliacion& izquierda;  // the left list (ledger lines)
    conciliacion::ListaConciliacion& derecha;    // the right list (the match links it too)
    Moneda lblDerImp;                            // checked right rows without link
    Moneda lblIZQImp;                            // checked left rows without link
    Moneda lblDifImp;                            // left minus right
    QString idConciliacion;                      // box "IdConciliacion"
    QString cuenta;                              // box "CUENTA"
    QString fecha;                               // box "Fecha", the reconciliation date
    QString fechaH;                              // box "FechaH", the end of the first period
};

// What the balancing entry asks of the screen.
class VistaAsiento {
  public:
    virtual ~VistaAsiento() = default;
    // Shows the balancing-entry window modally over the model; returns when it is hidden or closed.
    virtual void mostrarVentana(ModeloFrmConciliacion& ventana) = 0;
    // Brings a row of a list into view and selects it, for a box that speaks of it; where it stands
    // on the screen (global coordinates), for the box to keep clear of. Empty: no screen shows it.
    virtual QRect mostrarFila(conciliacion::Lado lado, qint64 fila) {
        (void)lado;
        (void)fila;
        return {};
    }
};

// What it asks of the main window and of the balancing-entry window.
class AccionesAsiento : public VistaAsiento {
  public:
    // Recomputes the total labels.
    virtual void calcularTotales() = 0;
    // The manual match of the checked rows of both lists ("Aplicar"), in its own transaction;
    // false when it was refused or failed. A refusal of its checks is not told: `motivo` says it,
    // for the caller's message. A failed save has told the person itself, and leaves it empty.
    virtual bool conciliar(QString& motivo) = 0;
};

// One journal line as read: its columns by upper-case name.
using LineaDiario = QHash<QString, QVariant>;
LineaDiario LeerLineaDiario(const Recordset& rs);

// "Cargar Asiento" on the right list: checks the totals of the checked rows without link (and that
// none of them has an entry posted for it already, still in the journal), opens
// the balancing-entry window preset with the voucher type, the account and the period's end. Its
// save first tests, inside its transaction, that no other owner holds the reconciliation's number
// (refused before the window opens when one already does), then posts the entry and, in the same
// transaction, adds the entry's bank-account line to the left list (checked, in blue) and stores it
// as a reconciliation line: both or neither. Once they stand, the manual match runs; when it
// refuses or fails they stay posted and unmatched, the new row unchecked, and the person is told
// so and why. Returns the new row's index.
std::optional<qint64> CargarAsientoDiferencia(core::Sesion& sesion, Numeracion& numeracion,
                                              const PrincipalAsiento& principal, AccionesAsiento& acciones);

// The same on the main window's model: its total labels, header boxes and lists, its totals
// and its manual match ("Aplicar"); the new row becomes the model's ItemActual.
std::optional<qint64> CargarAsientoDiferencia(conciliacion::ModeloTrelvada& principal, Numeracion& numeracion,
                                              VistaAsiento& vista);

// Stores the posted line as a reconciliation line and adds the row of that stored line to the left
// list, checked, in one transaction (joining the caller's, the entry's). Returns the stored line's ID;
// nothing when it could not be stored: the transaction is then rolled back and the lists and totals are as
// they were.
std::optional<qint64> GuardarLineaAsiento(core::Sesion& sesion, const PrincipalAsiento& principal,
                                          AccionesAsiento& acciones, const LineaDiario& linea);

// The manual match once the stored line `id` stands (outside the entry's transaction). A refused or
// failed match leaves the lists as stored: the new row present and unchecked; the person is told
// that the entry stands, its line to be linked by hand, and why; and the statement rows it was
// posted for remember it, so that "Cargar Asiento" on them does not post it again. Returns its
// index.
std::optional<qint64> ConciliarLineaAsiento(core::Sesion& sesion, const PrincipalAsiento& principal,
                                            AccionesAsiento& acciones, qint64 id);

// Both in turn, for a line already posted.
std::optional<qint64> AgregarLineaAsiento(core::Sesion& sesion, const PrincipalAsiento& principal,
                                          AccionesAsiento& acciones, const LineaDiario& linea);

}  // namespace trelvada::asientos
