#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace trelvada::conciliacion {

// A link text names a row's partners in the other list: "|", then each partner ID followed by "|".
// An empty text means no partner.

// True when the link text is empty or only blanks: the row has no partner (nothing is copied).
bool vinculoVacio(const QString& vinculo);

// "|a|b|" from the IDs a, b; empty for no IDs.
QString textoVinculo(const QStringList& ids);
// "|id|" for one partner ("||" for none, 0), without a list.
QString textoVinculo(qint64 id);

// The IDs a link text names: every piece enclosed by two bars, in order ("|15|40|" gives 15 and 40;
// "||" gives one empty piece). Text before the first bar or after the last is not an ID.
QStringList idsDeVinculo(const QString& vinculo);

// A row's ID cell as the value to bind: the whole number when it reads as one, Null when blank,
// else the trimmed text.
QVariant valorId(const QString& celdaId);
// A row's ID as the value to bind: Null for none (0).
QVariant valorId(qint64 id);
// A row's ID as a link text names it; empty for none (0).
QString textoId(qint64 id);
// The IDs a link text names that are whole numbers (the rows' IDs), in order.
QList<qint64> idsNumericosDeVinculo(const QString& vinculo);
// True when `cumple` holds for one of those IDs (asked in order, none after the first that holds);
// nothing is copied.
bool algunIdDeVinculo(const QString& vinculo, const std::function<bool(qint64)>& cumple);
// True when the link text names the ID between bars ("|ID|"), whatever blanks and case.
bool vinculoNombra(const QString& vinculo, qint64 id);

}  // namespace trelvada::conciliacion
