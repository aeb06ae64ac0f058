#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/Sesion.h"
#include "correction/FiltroAsientos.h"
#include "correction/GrillaAsientos.h"
#include "correction/ReemplazoCuenta.h"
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
    enum class Estado { Escrita, SinLinea, Repetida, Presentada, Fallo };
    Estado estado = Estado::Escrita;
    QString mensaje;  // the message to show for every state but Escrita
    int estilo = 0;
    QString titulo;
    ErrorBase motor;  // Fallo: the refusal as the database (or the command's guard) gave it
};

// Writes the account (and the five card columns: "1" for a card account, else empty) into the line
// of the key, in one statement that also requires the line to be in no card presentation, inside a
// write transaction (the caller's when one is open). A line no longer there as read is told as it
// is: gone, moved by the window's own replacements (`reemplazos`), or now on another account; a key
// that more lines hold, or that the new account would make another line's, is refused (Repetida),
// nothing written.
// Raises ErrorTrelvada when a read fails.
EscrituraCuenta GrabarCuentaLinea(core::Sesion& sesion, const ClaveFilaAsiento& clave, const QString& cuenta,
                                  bool tarjeta, const std::vector<ReemplazoHecho>& reemplazos = {});

// An account the grid shows for a line and the line does not hold yet.
struct CuentaAGrabar {
    ClaveFilaAsiento clave;  // as read: the line's account before the change
    QString cuenta;
    bool tarjeta = false;  // a card account ("TJ")
};

// Whether the connected engine groups key texts as the suite's server does: trailing blanks and
// letter case ignored. The embedded engine compares them exactly ("X" and "X " are two vouchers).
bool AgrupaSinBlancosNiMayusculas(const ClsAccesoDatos& datos);

// A voucher's or a journal entry's key as one text: its kind, then its four parts (see
// LibroMayor::saldosDeComprobantesYAsientos), a Null apart from any text; each part exactly as read,
// or with trailing blanks and letter case ignored when `comoServidor` (as the statements group it).
QString claveSaldo(bool comprobante, const QVariantList& partes, bool comoServidor = false);

// A voucher's key (TC, SUCURSAL, NUMERO and LETRA as read) as the store's statements match its
// parts: with trailing blanks and letter case ignored on the suite's server; on the embedded engine,
// whose voucher columns compare letter case aside (ASCII letters only: "Ñ" and "ñ" stay two), with
// trailing blanks kept. A Null part is apart from any text on both.
QString claveComprobanteDeLaBase(const ClsAccesoDatos& datos, const QVariantList& partes);
// Whether two vouchers' parts (TC, SUCURSAL, NUMERO and LETRA as read) are one voucher as
// claveComprobanteDeLaBase tells them, without building the keys: for a loop over many lines.
bool mismoComprobanteEnLaBase(bool comoServidor, std::span<const QVariant, 4> a,
                              std::span<const QVariant, 4> b);

// Debit minus credit of each voucher and numbered entry of the grid's lines as the load found them,
// over all their stored lines: what "GRABAR" may leave them with besides balanced.
class SaldosCargados {
  public:
    SaldosCargados() = default;
    SaldosCargados(const std::vector<mayor::LibroMayor::SaldoAsiento>& saldos, bool comoServidor);
    // The difference as loaded; 0 for one the load did not read.
    Moneda de(const mayor::LibroMayor::SaldoAsiento& saldo) const;

  private:
    QHash<QString, Moneda> saldos_;
    bool comoServidor_ = false;
};

// The grid's rows as loaded (each line's key, and its amounts as read in `debeGuardado` and
// `haberGuardado`) and the filter that loaded them.
struct LineasLeidas {
    const FiltroAsientos* filtro = nullptr;
    const std::vector<FilaAsiento>* filas = nullptr;
};

// The balances of the vouchers and entries of `filas` (grid rows; those without a line key are
// passed over), in two grouped statements. Raises ErrorTrelvada when a read fails.
SaldosCargados SaldosAlCargar(core::Sesion& sesion, const std::vector<FilaAsiento>& filas);

// A voucher or entry that the write would leave unbalanced, otherwise than as loaded.
struct Desbalance {
    mayor::LibroMayor::SaldoAsiento saldo;  // as it would be stored
    Moneda alConsultar;                     // as loaded
};

// What writing the grid's changes came to.
struct EscrituraImportes {
    enum class Estado { Grabados, Desbalanceados, Fallo };
    Estado estado = Estado::Grabados;
    // Desbalanceados: each voucher and each numbered entry the commit would have stored with a
    // difference it did not have as loaded; an entry whose lines are all of its voucher's, and only
    // those, is given once, as the voucher.
    std::vector<Desbalance> desbalanceados;
    // Fallo: why, as a person reads it, and the refusal as the database gave it.
    QString mensaje;
    ErrorBase motor;
};

// Writes the amount of each line and the accounts, then sums every voucher and every numbered entry
// those lines belong to over all its stored lines (the ones the grid does not show, and those of
// other vouchers, included) in two grouped statements, all in one write transaction: the changes are
// committed only when each of them is stored balanced or with the difference it had as loaded
// (`cargados`). A voucher already off as loaded (a part of entries spread over several vouchers)
// may also take another difference when every stored line of it belongs to a numbered entry that
// balances as stored (the voucher's stored lines matched to it as the store matches voucher parts).
// With `leidas`, the lines of each voucher written, and of each voucher that holds a line of a
// numbered entry whose amounts are written, are first read again under the load's filter: a voucher
// whose lines are no longer the ones the grid read (an amount, a side, a line added, or one gone that
// no stored line of the voucher holds with its key and amounts) was changed by another workstation,
// and is refused by name. Any other difference, or any failure (the database busy or refusing a
// statement, the command's guard, a line no longer there as read, a key more lines hold, a card line
// in a presentation, the commit), rolls all back. A line not found that the window's own replacements
// (`reemplazos`) moved is told as such.
EscrituraImportes GrabarImportes(core::Sesion& sesion,
                                 const std::vector<std::pair<ClaveFilaAsiento, Moneda>>& importes,
                                 const std::vector<CuentaAGrabar>& cuentas = {},
                                 const SaldosCargados& cargados = {},
                                 const std::vector<ReemplazoHecho>& reemplazos = {},
                                 const LineasLeidas& leidas = {});

}  // namespace trelvada::correccion
