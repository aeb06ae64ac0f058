#pragma once

// The stored rows of a test database, table by table, to tell what a command changed.

#include <QStringList>

#include "platform/ClsAccesoDatos.h"

namespace trelvada::prueba {

// The stored rows of every table but the lock's own (a user's own rows may be released whoever holds
// the number) and the account's import settings (not the reconciliation's): one text per table.
inline QStringList volcado(ClsAccesoDatos& datos) {
    QStringList tablas;
    {
        Recordset rs = datos.AbrirConsulta(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                           "ORDER BY name"));
        for (; !rs.Eof(); rs.MoveNext()) tablas << rs.Texto(QStringLiteral("name"));
    }
    QStringList r;
    for (const QString& t : tablas) {
        if (t.compare(QLatin1String("V_MV_CTROL_CPTE"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("TA_CONFIGURACION"), Qt::CaseInsensitive) == 0)
            continue;
        QStringList filas;
        Recordset rs = datos.AbrirConsulta(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(t));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.cantidadCampos(); ++i) campos << rs.Campo(i).toString();
            filas << campos.join(QLatin1Char('|'));
        }
        r << t + QLatin1Char('=') + filas.join(QLatin1Char(';'));
    }
    return r;
}

// The tables whose rows differ between two dumps, named.
inline QStringList cambiadas(const QStringList& antes, const QStringList& despues) {
    QStringList r;
    for (const QString& t : despues)
        if (!antes.contains(t)) r << t.section(QLatin1Char('='), 0, 0);
    return r;
}

}  // namespace trelvada::prueba
