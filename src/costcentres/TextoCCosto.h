#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

#include "core/Sesion.h"
#include "platform/ClsAccesoDatos.h"
#include "platform/DialectoServidor.h"
#include "platform/Moneda.h"

namespace trelvada::ccostos {

// Stand-ins for the entry number and the sequence of a journal line that the caller does not know
// yet; they stay bare in a distribution statement until ActualizaHayCuentasCC2 fills them.
inline const QString kMarcaAsiento = QStringLiteral("@@@@9999");
inline const QString kMarcaSecuencia = QStringLiteral("@@@@8888");

// The sequence counter shared by the class and the dialog: 0 outside a SCriptCCosto call, -1
// throughout a call that does not number, else the statements the dialogs wrote in the call.
extern qint16 ContadorSecuenciaCC;

// Leading and trailing spaces removed; tabs and line breaks stay.
QString RecortarBlancos(const QString& texto);
bool EsBlanco(const QString& texto);

// The 1-based position of `nombre` among the pieces of `lista` cut at `separador` (both compared
// without regard to case; pieces trimmed of blanks, empty pieces counted). An empty list gives 0;
// a list ending with the separator gives the number of pieces; a name that no piece before the
// last equals gives the position of the last piece.
int PosicionCampo(const QString& lista, const QString& nombre, const QString& separador);

// The number of decimals that FmtMoneda gives with the setting CantidadDecimales (at most 4, the
// precision of an amount). Raises ErrorTrelvada for a setting that FmtMoneda refuses.
int DecimalesConfigurados(const core::Sesion& sesion, const QLocale& locale = QLocale());

// base × porcentaje ÷ 100 computed exactly and rounded half to even to `decimales`.
Moneda ImporteDePorcentaje(Moneda base, Moneda porcentaje, int decimales);
// importe × 100 ÷ base computed exactly and rounded half to even; 0 for a base of 0.
Moneda PorcentajeDeImporte(Moneda importe, Moneda base, int decimales);
// The whole number below or equal to the amount.
Moneda Truncado(Moneda importe);

// An amount as plain text with the locale's decimal mark and only the decimals it has.
QString TextoSimple(Moneda importe, const QLocale& locale = QLocale());

// A journal line's date text: "dd/mm/yyyy", ISO or the locale's short form. Raises
// ErrorTrelvada 13 for a text that is not a date.
QDate FechaDeLinea(const QString& texto);
// The date as a statement literal's text: ISO on the embedded engine, the unambiguous
// "yyyymmdd" on SQL Server.
QString TextoFechaSentencia(const QDate& fecha, const sql::DialectoServidor& dialecto);

// A bare statement value for the entry number or the sequence: a placeholder stands as it is, an
// empty text is NULL, a whole number its literal; anything else raises ErrorTrelvada 13.
QString ValorEnteroDesnudo(const QString& texto);
// A whole number text; raises ErrorTrelvada 13 when it is not one.
qint64 EnteroDeTexto(const QString& texto);

// The type-mismatch error of a conversion.
[[noreturn]] void ErrorDeTipo(const QString& texto);

}  // namespace trelvada::ccostos
