#pragma once

#include <QString>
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
};

// What it asks of the main window and of the balancing-entry window.
class AccionesAsiento : public VistaAsiento {
  public:
    // Recomputes the total labels.
    virtual void calcularTotales() = 0;
    // The manual match of the checked rows of both lists ("Aplicar").
    virtual void conciliar() = 0;
};

// "Cargar Asiento" on the right list: checks the totals of the checked rows without link, opens
// the balancing-entry window preset with the voucher type, the account and the period's end, and
// once the entry is posted adds its bank-account line to the left list (checked, in blue), stores
// it as a reconciliation line and runs the manual match. Returns the new row's index.
std::optional<qint64> CargarAsientoDiferencia(core::Sesion& sesion, Numeracion& numeracion,
                                              const PrincipalAsiento& principal, AccionesAsiento& acciones);

// The same on the main window's model: its total labels, header boxes and left list, its totals
// and its manual match ("Aplicar"); the new row becomes the model's ItemActual.
std::optional<qint64> CargarAsientoDiferencia(conciliacion::ModeloTrelvada& principal, Numeracion& numeracion,
                                              VistaAsiento& vista);

// Adds the posted line on which `linea` stands to the left list, stores it, checks it and runs the
// manual match. Returns the new row's index, nothing when the row could not be stored.
std::optional<qint64> AgregarLineaAsiento(core::Sesion& sesion, const PrincipalAsiento& principal,
                                          AccionesAsiento& acciones, const Recordset& linea);

}  // namespace trelvada::asientos
