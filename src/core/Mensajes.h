#pragma once

#include <QString>

#include "platform/Mensajes.h"

// The texts a person reads in the boxes of the program's core routines.
namespace trelvada::core::mensajes {

// A value typed or configured that is not of the kind asked for.
inline QString noCoincidenLosTipos(const QString& valor) {
    return QStringLiteral("No coinciden los tipos: '%1'").arg(valor);
}
inline QString verifiqueFechaOperativa(QLatin1String nombre) {
    return QStringLiteral("Verifique la configuración %1 en Fechas Operativas Posibles").arg(nombre);
}

// A statement that cannot be built or read.
inline const QString kConsultaNoAbierta = QStringLiteral("La consulta no está abierta.");
inline const QString kListaDeCamposVacia = QStringLiteral("La lista de campos está vacía.");
inline const QString kFaltaAsteriscoTrasTop =
    QStringLiteral("Argumento no válido: falta \"*\" después de TOP.");

// The error dialog of a routine: the error with its number, titled with its origin and routine.
inline QString ocurrioError(qint64 numero, const QString& descripcion) {
    return QStringLiteral("Ha ocurrido el Siguiente Error (%1) %2").arg(numero).arg(descripcion);
}
inline QString tituloInformaError(const QString& origen, const QString& parteRutina) {
    return origen + parteRutina + QStringLiteral(" Aviso al operador!!! - 2 ");
}

// A batch of statements the database refused, rolled back.
inline const QString& kTituloLoteRechazado = trelvada::mensajes::kTituloAvisoOperadorAlerta;

}  // namespace trelvada::core::mensajes
