#pragma once

#include <QString>

#include "core/Sentencias.h"
#include "core/Sesion.h"
#include "platform/Moneda.h"
#include "platform/Recordset.h"

namespace trelvada::core {

// Value types of ExisteRegistro.
namespace tipoValor {
constexpr int kSinTipo = 0;  // the value compared unchanged
constexpr int kEntero = 3;
constexpr int kSimple = 4;
constexpr int kDoble = 5;
constexpr int kFecha = 7;
constexpr int kTexto = 8;  // compared with the column trimmed on the server
}  // namespace tipoValor

// True when `tabla` has a row whose `campo` equals `valor` (read by `tipoValorCodigo`), or, with a
// non-empty `where`, a row meeting that fixed condition (its values bound). With `registros` the
// set is left open on the first row found. Table and column names come from the code. Errors show
// "Aviso al Operador" with Abort, Retry, Ignore: 4 repeats, 5 goes on, any other answer returns
// what was decided so far.
bool ExisteRegistro(Sesion& sesion, const QString& tabla, const QString& valor, const QString& campo,
                    Recordset* registros = nullptr, int tipoValorCodigo = tipoValor::kSinTipo,
                    const Condicion& where = {}, bool soloLectura = true);

// True when MA_CUENTAS holds the account by its Codigo or its CodigoOpcional (the one named by
// `*porCodigoOpcional` first). On success `cuenta` becomes the main code, `*porCodigoOpcional`
// becomes true when only the optional code matched, and `registros` is left on the account row.
// Raises ErrorTrelvada when the query fails.
bool ExisteCuenta(Sesion& sesion, QString& cuenta, Recordset* registros = nullptr, bool soloLectura = true,
                  bool* porCodigoOpcional = nullptr);

// The balance of an account (Ve_SaldosCta), or of one seller's vouchers (unpaid minus pending
// credits) when `vendedor` is not empty; 0 for the final-consumer account. Raises ErrorTrelvada
// when a query fails.
Moneda SaldoCuenta(Sesion& sesion, const QString& cuenta, const QString& vendedor = {});

}  // namespace trelvada::core
