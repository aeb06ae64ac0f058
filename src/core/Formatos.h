#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "core/Sesion.h"
#include "platform/Moneda.h"

namespace trelvada::core {

// Decimals arguments of FmtMoneda besides a plain count.
namespace decimales {
constexpr int kSinConvertir = -3;  // the text as passed
constexpr int kSinDecimales = -2;  // no decimals, without asking the locale
constexpr int kConfigurados = -1;  // the setting CantidadDecimales
constexpr int kDelSistema = 0;     // the locale's currency digits
}  // namespace decimales

// An amount as lists, labels and boxes show it: rounded to the decimals (halves to even), with
// the locale's separators, optional grouping, right-aligned in `ancho` (at most 25) when above 0.
// A decimals count still negative after the rules above raises ErrorTrelvada.
QString FmtMoneda(const Sesion& sesion, const QString& importe, int decimales = decimales::kConfigurados,
                  bool agrupar = false, int ancho = 0, const QLocale& locale = QLocale());
QString FmtMoneda(const Sesion& sesion, Moneda importe, int decimales = decimales::kConfigurados,
                  bool agrupar = false, int ancho = 0, const QLocale& locale = QLocale());
// The locale's currency digits (2 where it has none).
int DigitosMoneda(const QLocale& locale = QLocale());

// A yes/no text: with `porDefectoVerdadero` only FALSE, FALSO, 0, NO, N are false; without it only
// TRUE, VERDADERO, -1, 1, SI, S are true. Upper-cased, not trimmed; an empty text is false.
bool ValorLogico(const QString& texto, bool porDefectoVerdadero = true);

// Format patterns of the audit, access-log and error rows, in QDateTime::toString letters.
QString FormatoFechaHora();  // "dd/mm/yy hh:mm"
QString FormatoFecha();      // "dd/mm/yy"
QString FormatoHora();       // "hh:mm"
// The texts those patterns give.
QString TextoFechaHora(const QDateTime& momento);
QString TextoFecha(const QDate& fecha);
QString TextoHora(const QTime& hora);

// The piece at `posicion` (from 1) of a text cut at `separador` (any case), each piece trimmed;
// "" beyond the last piece, for 0 or less and for an empty text.
QString ObtenerCampo(const QString& texto, int posicion, const QString& separador);

// Every piece of a text cut at `separador` (any case), in order, plus one extra empty element that
// callers do not walk. An empty text gives just the extra element.
QStringList SepararTexto(const QString& texto, const QString& separador);

// True when the file (double quotes removed from the path) can be opened for reading.
bool ExisteArchivo(const QString& ruta);

// The running program's name without folder and extension.
QString NombreEjecutable();

// The number at the start of a text, as VB's Val reads it ("2024abc" -> 2024, "abc" -> 0).
double NumeroInicial(const QString& texto);

}  // namespace trelvada::core
