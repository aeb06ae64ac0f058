#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "core/Sesion.h"

namespace trelvada::core {

// The database server's date and time, to the second. When the server cannot be asked: the
// entry "FECHAOPERHASTA" at midnight when UTILIZARFECHADIA is on and it holds a date, else the
// workstation's clock. Never raises.
QDateTime FechaServidor(Sesion& sesion);

// The fiscal period (MV_EJERCICIOS.Periodo) whose range holds the date; 1 when none does. The text
// form takes "dd/mm/yyyy" (or ISO) and raises ErrorTrelvada for a text that is not a date.
int PeriodoDeFecha(Sesion& sesion, const QDate& fecha);
int PeriodoDeFecha(Sesion& sesion, const QString& fecha);

// True when the date lies within "FECHAOPERDESDE" .. "FECHAOPERHASTA" (both included). A bound that
// is not a date shows its message first and counts as 30/12/1899.
bool ValidaFechaOperativa(Sesion& sesion, const QDateTime& fecha);
bool ValidaFechaOperativa(Sesion& sesion, const QDate& fecha);

// Days of a month (28..31). The text form raises ErrorTrelvada for a month or year that is not a
// number.
int DiasDelMes(int mes, int anio);
int DiasDelMes(const QString& mes, const QString& anio);

// A configuration or box text as a date: "dd/mm/yyyy", "d/m/yy", "yyyy-mm-dd" (time allowed).
std::optional<QDateTime> LeerFecha(const QString& texto);

}  // namespace trelvada::core
