/*
 * Stores movement rows through one prepared INSERT whose text depends on the database and on
 * whether the new ID is wanted, and runs groups of statements as a transaction. The constructor
 * fixes the form once; every insert then follows that form to run the statement and fetch the ID.
 * The transaction functions report a failure as the connection's first error and share one
 * rollback.
 */
#include "import/InsercionMovimientos.h"

namespace trelvada::importacion {

namespace {
const QString kColumnas = QStringLiteral(
    "INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Vencimiento, Tc, Comprobante, Importe, "
    "Concepto) ");
// Kept apart from the column list because OUTPUT has to stand between the two, while RETURNING
// follows both. The seven marks match the seven columns in order.
const QString kValores = QStringLiteral("VALUES (?, ?, ?, ?, ?, ?, ?)");
}  // namespace

InsercionMovimientos::InsercionMovimientos(ClsAccesoDatos& datos, bool conId) {
    const bool sqlite = datos.dialecto() == ClsAccesoDatos::Dialecto::Sqlite;
    if (!conId) {
        forma_ = Forma::SinId;
        sentencia_ = datos.Preparar(kColumnas + kValores);
    } else if (sqlite && datos.base().driverName() != QLatin1String("QSQLITE")) {
        // SQLite reached through ODBC returns no rows from an INSERT.
        forma_ = Forma::UltimoId;
        sentencia_ = datos.Preparar(kColumnas + kValores);
        ultimoId_ = datos.Preparar(QStringLiteral("SELECT last_insert_rowid()"));
    } else if (sqlite) {
        forma_ = Forma::Devuelve;
        sentencia_ = datos.Preparar(kColumnas + kValores + QStringLiteral(" RETURNING ID"));
    } else {
        forma_ = Forma::Devuelve;
        sentencia_ = datos.Preparar(kColumnas + QStringLiteral("OUTPUT INSERTED.ID ") + kValores);
    }
}

bool InsercionMovimientos::insertar(const QVariantList& valores, qint64* id) {
    if (!sentencia_.Ejecutar(valores)) return false;
    switch (forma_) {
        case Forma::SinId:
            return true;
        case Forma::Devuelve:
            if (id && sentencia_.Siguiente()) *id = sentencia_.Campo(0).toLongLong();
            // Reads the result to its end, also when no ID was asked for, so that no row stays
            // pending on the statement when it runs again.
            while (sentencia_.Siguiente()) {
            }
            return true;
        case Forma::UltimoId:
            // last_insert_rowid() belongs to the connection, so it has to be read before another
            // INSERT runs there.
            if (id && ultimoId_.Ejecutar({}) && ultimoId_.Siguiente()) *id = ultimoId_.Campo(0).toLongLong();
            return true;
    }
    return true;
}

ErrorBase PrimerError(const ClsAccesoDatos& datos) {
    if (!datos.Errores().isEmpty()) return datos.Errores().first();
    return {0, QStringLiteral("La base de datos rechazó la operación.")};
}

std::optional<ErrorBase> IniciarTransaccion(ClsAccesoDatos& datos) {
    if (datos.EjecutarSQL(QStringLiteral("BEGIN TRANSACTION"))) return std::nullopt;
    return PrimerError(datos);
}

std::optional<ErrorBase> ConfirmarTransaccion(ClsAccesoDatos& datos) {
    if (datos.EjecutarSQL(QStringLiteral("COMMIT TRANSACTION"))) return std::nullopt;
    // Copied before the rollback, which runs on the same connection whose error list this reads.
    const ErrorBase error = PrimerError(datos);
    AnularTransaccion(datos);
    return error;
}

void AnularTransaccion(ClsAccesoDatos& datos) {
    datos.EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION"));
}

std::optional<ErrorBase> EjecutarEnTransaccion(ClsAccesoDatos& datos, const QList<SentenciaSql>& sentencias) {
    if (auto e = IniciarTransaccion(datos)) return e;
    for (const auto& s : sentencias) {
        if (!datos.EjecutarSQL(s.sql, s.valores)) {
            const ErrorBase error = PrimerError(datos);
            AnularTransaccion(datos);
            return error;
        }
    }
    return ConfirmarTransaccion(datos);
}

}  // namespace trelvada::importacion
