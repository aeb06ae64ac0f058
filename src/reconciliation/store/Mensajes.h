#pragma once

// The texts the reconciliation's store hands to a person, each once.

#include <QString>

namespace trelvada::conciliacion::mensajes {

// A statement failed and the connection kept no error of its own.
inline const QString kErrorDeBaseDeDatos = QStringLiteral("Error de base de datos");

// Who holds a number's lock when the lock row names nobody active: the lock message names them so.
inline const QString kUnAdministrador = QStringLiteral("un administrador");

}  // namespace trelvada::conciliacion::mensajes
