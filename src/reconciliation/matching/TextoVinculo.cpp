/*
 * Builds and reads link texts, in which IDs stand between bars: 12 and 15 give "|12|15|". The
 * readers go by the first and last bar and ignore what lies outside them. algunIdDeVinculo is the
 * numeric reader, and idsNumericosDeVinculo collects through it. An ID of 0 stands for no ID
 * throughout: it becomes empty text or a null value and matches no link.
 */
#include "reconciliation/matching/TextoVinculo.h"

#include <QStringBuilder>

namespace trelvada::conciliacion {

bool vinculoVacio(const QString& vinculo) {
    for (const QChar c : vinculo)
        if (!c.isSpace()) return false;
    return true;
}

QString textoVinculo(const QStringList& ids) {
    if (ids.isEmpty()) return {};
    QString t = QStringLiteral("|");
    for (const QString& id : ids) {
        t += id;
        t += QLatin1Char('|');
    }
    return t;
}

QString textoVinculo(qint64 id) {
    return QLatin1Char('|') % textoId(id) % QLatin1Char('|');
}

QStringList idsDeVinculo(const QString& vinculo) {
    QStringList piezas = vinculo.split(QLatin1Char('|'));
    // Two bars are the least that enclose a piece, and they split into three. "|12|15|" splits
    // into four, the outer two empty, which leaves 12 and 15.
    if (piezas.size() < 3) return {};
    // Drop what stands outside the first and the last bar.
    piezas.removeFirst();
    piezas.removeLast();
    return piezas;
}

QVariant valorId(const QString& celdaId) {
    const QString t = celdaId.trimmed();
    // Blank text gives a null that still carries the 64-bit integer type; text that is not a
    // number is kept, trimmed, as text.
    if (t.isEmpty()) return QVariant(QMetaType(QMetaType::LongLong));
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(t);
}

QVariant valorId(qint64 id) {
    if (id == 0) return QVariant(QMetaType(QMetaType::LongLong));
    return QVariant(id);
}

QString textoId(qint64 id) {
    return id == 0 ? QString() : QString::number(id);
}

bool algunIdDeVinculo(const QString& vinculo, const std::function<bool(qint64)>& cumple) {
    // The pieces between the first and the last bar, read in place (no piece is copied).
    const qsizetype primera = vinculo.indexOf(QLatin1Char('|'));
    const qsizetype ultima = vinculo.lastIndexOf(QLatin1Char('|'));
    // Covers a text without bars and one with a single bar, where both searches find the same
    // place.
    if (primera < 0 || ultima <= primera) return false;
    const QStringView dentro = QStringView(vinculo).mid(primera + 1, ultima - primera - 1);
    for (const QStringView t : dentro.tokenize(QLatin1Char('|'))) {
        bool ok = false;
        const qint64 id = t.trimmed().toLongLong(&ok);
        // Pieces that are not numbers are skipped, and the walk stops at the first ID accepted: in
        // "|12|x|15|" the predicate sees 12, then 15 if 12 was refused.
        if (ok && cumple(id)) return true;
    }
    return false;
}

QList<qint64> idsNumericosDeVinculo(const QString& vinculo) {
    QList<qint64> r;
    algunIdDeVinculo(vinculo, [&r](qint64 id) {
        r.append(id);
        // Refusing each ID keeps the walk going to the end, so the result holds them in text
        // order, repeats included.
        return false;
    });
    return r;
}

bool vinculoNombra(const QString& vinculo, qint64 id) {
    if (id == 0) return false;
    // The bars on both sides make the match whole: 1 is not found in "|12|15|", while 12 is.
    return vinculo.contains(QLatin1Char('|') + QString::number(id) + QLatin1Char('|'), Qt::CaseInsensitive);
}

}  // namespace trelvada::conciliacion
