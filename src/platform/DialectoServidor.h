#pragma once

#include <QDate>
#include <QString>

#include "platform/ClsAccesoDatos.h"

namespace trelvada::sql {

// What differs on the suite's server, in one place. Statements are written in the server's
// dialect, and the embedded engine gets them through convertirParaSqlite (SqlTexto.h), whose list
// of constructs is closed. What that rewrite cannot express (a hint only the server takes, a
// statement of another form, a literal written another way) is asked of this class: callers test
// no engine themselves.
class DialectoServidor {
  public:
    // Implicit: a pure text builder takes the engine itself.
    DialectoServidor(ClsAccesoDatos::Dialecto motor)
        : motor_(motor) {}  // NOLINT(google-explicit-constructor)
    explicit DialectoServidor(const ClsAccesoDatos& datos) : motor_(datos.dialecto()) {}

    bool esServidor() const { return motor_ == ClsAccesoDatos::Dialecto::SqlServer; }

    // The table hint after a table name that keeps the range read locked until the transaction
    // ends, so a second workstation waits for it: " WITH (UPDLOCK, HOLDLOCK)" on the server; the
    // embedded engine's writer holds the whole file, so nothing there.
    QString bloqueoHastaCommit() const;

    // Deletes, or updates, only the first row that meets `condicion` (several rows may share a
    // key): TOP (1) on the server, the first rowid on the embedded engine. The condition's markers
    // come once in both forms.
    QString borrarPrimeraFila(const QString& tabla, const QString& condicion) const;
    QString actualizarPrimeraFila(const QString& tabla, const QString& asignaciones,
                                  const QString& condicion) const;

    // The hidden column that tells apart rows of equal values, in the order a table's indexes keep
    // such rows: "rowid" on the embedded engine; the server's tables have none (an empty text).
    QString identidadFila() const;

    // A date as a literal's text: "yyyyMMdd" on the server (read the same whatever its language
    // settings), ISO on the embedded engine (how its dates are stored and compared).
    QString textoFecha(const QDate& fecha) const;

  private:
    ClsAccesoDatos::Dialecto motor_;
};

}  // namespace trelvada::sql
