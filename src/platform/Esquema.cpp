/*
 * Brings a database up to date from SQL scripts embedded as Qt resources. It reads the names
 * already noted in a control table, then runs the missing scripts in name order, each in a
 * transaction of its own that also notes its name. A failure stops the run, and the scripts
 * committed before it stay applied.
 */
#include "platform/Esquema.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include "platform/ClsAccesoDatos.h"
#include "platform/SqlTexto.h"

// Kept outside the namespace because Q_INIT_RESOURCE does not work inside one.
static void iniciarRecursosEsquema() {
    Q_INIT_RESOURCE(esquema);
}

namespace trelvada {

namespace {
const QString kCarpeta = QStringLiteral(":/trelvada/db/schema");

// The failure text carries the first 200 characters of the statement, enough to find it in its
// script.
bool ejecutar(QSqlQuery& q, const QString& s, QString* fallo) {
    if (q.exec(s)) return true;
    if (fallo) *fallo = q.lastError().text() + QStringLiteral(" [") + s.left(200) + QLatin1Char(']');
    return false;
}
}  // namespace

QStringList Esquema::scripts() {
    iniciarRecursosEsquema();
    QStringList r = QDir(kCarpeta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    return r;
}

QString Esquema::texto(const QString& script) {
    iniciarRecursosEsquema();
    QFile f(kCarpeta + QLatin1Char('/') + script);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

bool Esquema::actualizar(ClsAccesoDatos& datos, QString* fallo) {
    QSqlDatabase db = datos.base();
    QSqlQuery q(db);
    if (!ejecutar(q,
                  QStringLiteral(
                      "CREATE TABLE IF NOT EXISTS TRELVADA_ESQUEMA (Script TEXT PRIMARY KEY COLLATE NOCASE, "
                      "Aplicado TEXT)"),
                  fallo))
        return false;
    // Read to the end before q is used again for the scripts.
    QStringList aplicados;
    if (!ejecutar(q, QStringLiteral("SELECT Script FROM TRELVADA_ESQUEMA"), fallo)) return false;
    while (q.next()) aplicados << q.value(0).toString();

    for (const QString& script : scripts()) {
        if (aplicados.contains(script, Qt::CaseInsensitive)) continue;
        if (!ejecutar(q, QStringLiteral("BEGIN"), fallo)) return false;
        bool ok = true;
        for (const QString& s : sql::dividirLote(texto(script))) {
            if (!ejecutar(q, s, fallo)) {
                ok = false;
                break;
            }
        }
        // The name is noted inside the script's transaction, so the script's changes and its mark
        // are kept or undone together.
        if (ok) {
            q.prepare(QStringLiteral(
                "INSERT INTO TRELVADA_ESQUEMA (Script, Aplicado) VALUES (?, datetime('now'))"));
            q.addBindValue(script);
            ok = q.exec();
            if (!ok && fallo) *fallo = q.lastError().text();
        }
        // The rollback does not pass through ejecutar, so `fallo` keeps the text of the statement
        // that failed.
        QSqlQuery fin(db);
        fin.exec(ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
        if (!ok) return false;
    }
    return true;
}

}  // namespace trelvada
