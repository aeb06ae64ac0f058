#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "core/Sesion.h"
#include "correction/GrillaAsientos.h"
#include "ledger/LibroMayor.h"
#include "platform/Dialogos.h"
#include "platform/Error.h"

namespace trelvada::correccion {

// An account accepted by the cell rule.
struct CuentaAceptada {
    QString codigo;
    QString descripcion;
    QString medioDePago;
};

// The cell rule of "Cuenta": the account exists (by code, then by optional code), is no title
// account, is no customer or supplier view and has no cheque payment means. Returns the account or
// the message that refuses it. Raises ErrorTrelvada when the lookup fails.
std::pair<std::optional<CuentaAceptada>, QString> ValidarCuentaCelda(core::Sesion& sesion,
                                                                     const QString& texto);

// The outcome of writing an account into a journal line.
struct EscrituraCuenta {
    enum class Estado { Escrita, SinLinea, Presentada, Fallo };
    Estado estado = Estado::Escrita;
    QString mensaje;  // the message to show for every state but Escrita
    int estilo = 0;
    QString titulo;
    ErrorBase motor;  // Fallo: the refusal as the database (or the command's guard) gave it
};

// Writes the account (and the five card columns: "1" for a card account, else empty) into the line
// of the key, in one statement that also requires the line to be in no card presentation, inside a
// write transaction (the caller's when one is open). A line no longer there as read is told as it
// is: gone, or now on another account. Raises ErrorTrelvada when a read fails.
EscrituraCuenta GrabarCuentaLinea(core::Sesion& sesion, const ClaveFilaAsiento& clave, const QString& cuenta,
                                  bool tarjeta);

// An account the grid shows for a line and the line does not hold yet.
struct CuentaAGrabar {
    ClaveFilaAsiento clave;  // as read: the line's account before the change
    QString cuenta;
    bool tarjeta = false;  // a card account ("TJ")
};

// What writing the grid's changes came to.
struct EscrituraImportes {
    enum class Estado { Grabados, Desbalanceados, Fallo };
    Estado estado = Estado::Grabados;
    // Desbalanceados: each entry the commit would have stored with debit and credit apart (its key
    // as read, and debit minus credit).
    std::vector<mayor::LibroMayor::SaldoAsiento> desbalanceados;
    // Fallo: why, as a person reads it, and the refusal as the database gave it.
    QString mensaje;
    ErrorBase motor;
};

// Writes the amount of each line and the accounts, then sums every entry those lines belong to over
// all its stored lines (the ones the grid does not show, and those of other vouchers, included) in
// one grouped statement, all in one write transaction: the changes are committed only when each
// entry balances as it will be stored. Any entry that does not, or any failure (the database busy or
// refusing a statement, the command's guard, a line no longer there as read, a card line in a
// presentation, the commit), rolls all back.
EscrituraImportes GrabarImportes(core::Sesion& sesion,
                                 const std::vector<std::pair<ClaveFilaAsiento, Moneda>>& importes,
                                 const std::vector<CuentaAGrabar>& cuentas = {});

}  // namespace trelvada::correccion
