#pragma once

// The texts the reconciliation's store hands to a person, each once.

#include <QString>

namespace trelvada::conciliacion::mensajes {

// A statement failed and the connection kept no error of its own.
inline const QString kErrorDeBaseDeDatos = QStringLiteral("Error de base de datos");

// Who holds a number's lock when the lock row names nobody active: the lock message names them so.
inline const QString kUnAdministrador = QStringLiteral("un administrador");

// The action text of the audit row a balancing entry's voucher gets when the window posts it for
// reconciliation `numero` (as typed, without the blanks it is stored with).
inline QString asientoDeAjuste(const QString& numero) {
    return QStringLiteral("Asiento de ajuste de la conciliación %1").arg(numero.trimmed());
}

}  // namespace trelvada::conciliacion::mensajes
