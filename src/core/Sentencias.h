#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "core/Sesion.h"
#include "platform/ClsAccesoDatos.h"

namespace trelvada::core {

// Type markers of AgregaCampo.
namespace tipo {
inline constexpr QChar kTexto = QLatin1Char('\'');  // bound as text
inline constexpr QChar kNumero = QLatin1Char('@');  // bound as a number (Null when not one)
}  // namespace tipo

// A fixed condition of the code ("id = ?", "WHERE a = ? AND b = ?") with its bound values.
using Condicion = SentenciaSql;

// Adds one (column, value) pair to the session's field list CamposSQL; `reiniciar` starts a new
// list with it. A text "NULL" in any case, or a null QVariant, stores Null; a text with marker
// "@" is bound as the number it reads as; dates and numbers are bound as they are. Values keep
// their apostrophes: they are bound, never pasted. `campo` must be a plain or bracketed column
// name written in the code (ErrorTrelvada otherwise).
void AgregaCampo(Sesion& sesion, const QString& campo, const QVariant& valor, QChar tipo = tipo::kTexto,
                 bool reiniciar = false);

// "INSERT INTO T (a,b) VALUES (?,?)" or "UPDATE T SET a = ?,b = ?  WHERE <condicion>" (" WHERE " is
// put before a condition without the word), values bound in placeholder order (the SET values,
// then the condition's). Appended to `sentencias` followed by one empty element, which the
// transaction runner skips. Without `conservar` the field list is emptied.
void ArmaSentenciaScript(QList<CampoSQL>& campos, QList<SentenciaSql>& sentencias, const QString& tabla,
                         bool esUpdate = false, const Condicion& where = {}, bool conservar = false);

// The same statement, into `sentencia`.
void ArmaSentencia(SentenciaSql& sentencia, QList<CampoSQL>& campos, const QString& tabla,
                   bool esUpdate = false, const Condicion& where = {}, bool conservar = false);

// Appends "(a,b) VALUES (?,?)" and the values to an INSERT head already in `sentencia`
// (" INSERT INTO V_MV_CPTEACCIONES "); `limpiar` empties the field list afterwards.
void ArmaInsert(SentenciaSql& sentencia, QList<CampoSQL>& campos, bool limpiar = true);

// The statement for an Oracle provider: "TOP n" becomes a trailing "WHERE ROWNUM <= n" and the
// single word LEN becomes LENGTH; on any other provider the text unchanged. A text with "top " but
// no "*" after it raises ErrorTrelvada.
QString AdaptarSQL(const ClsAccesoDatos& datos, const QString& sentencia);
QString AdaptarSQL(const QString& plataforma, const QString& sentencia);

}  // namespace trelvada::core
