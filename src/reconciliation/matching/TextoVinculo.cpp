#include "reconciliation/matching/TextoVinculo.h"

namespace trelvada::conciliacion {

QString textoVinculo(const QStringList& ids) {
    if (ids.isEmpty()) return {};
    QString t = QStringLiteral("|");
    for (const QString& id : ids) {
        t += id;
        t += QLatin1Char('|');
    }
    return t;
}

QStringList idsDeVinculo(const QString& vinculo) {
    QStringList piezas = vinculo.split(QLatin1Char('|'));
    if (piezas.size() < 3) return {};
    // Drop what stands outside the first and the last bar.
    piezas.removeFirst();
    piezas.removeLast();
    return piezas;
}

QVariant valorId(const QString& celdaId) {
    const QString t = celdaId.trimmed();
    if (t.isEmpty()) return QVariant(QMetaType(QMetaType::LongLong));
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(t);
}

}  // namespace trelvada::conciliacion
