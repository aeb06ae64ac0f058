#pragma once

#include <QList>
#include <QString>

#include "core/Sesion.h"
#include "platform/ClsAccesoDatos.h"

namespace trelvada::core {

struct ResultadoScript {
    bool HuboError = false;  // the batch was rolled back
    qint64 ErrorNativo = 0;  // native number of the first error (0 when none)
    QString SqlEjecutado;    // the batch text as sent ("BEGIN TRANSACTION " ... one statement a line)
    QString MensajeError;    // every error, "n : text" a line; the first error's text when silenced
};

// Runs the non-blank statements of the array as one transaction on the main connection: BEGIN
// TRANSACTION, the statements in order, then COMMIT, or ROLLBACK when any statement failed (an
// exception as well as an entry in the connection's error list). A failed batch writes one AUX_ERR
// row and, with `mostrarMensaje`, shows the errors ("Aviso al Operador!"), except that a first
// error 2627 (with `ignorar2627`) or 547 (with `ignorar547`) is not shown (it still rolls back).
// A batch the database refused as a whole (busy with another workstation, read-only, full) writes
// no AUX_ERR row; with `mostrarMensaje` it is said in the program's words with "Reintentar", which
// sends the batch again. An array without statements runs nothing.
ResultadoScript GActualizarDatoScript(Sesion& sesion, const QList<SentenciaSql>& sentencias,
                                      bool ignorar2627 = false, bool ignorar547 = false,
                                      bool mostrarMensaje = true);

// Appends one AUX_ERR row (program, "dd/mm/yy hh:mm", number, description cut to 250, the batch,
// workstation, user). Failures are ignored.
void RegistrarErrorSQL(Sesion& sesion, const QString& sql, qint64 numeroError, const QString& descripcion);

}  // namespace trelvada::core
