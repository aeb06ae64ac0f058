#pragma once

// The texts the loads and refreshes of the reconciliation show, each once.

#include <QString>

#include "platform/Mensajes.h"
#include "reconciliation/window/Mensajes.h"

namespace trelvada::conciliacion::mensajes {

// The notice's button pressed during a load: the question, and the answer's consequence.
inline const QString kAbortarProceso = QStringLiteral("Realmente desea Abortar el Proceso");
inline const QString& kTituloAbortar = trelvada::mensajes::kTituloAvisoOperadorMinusculas;
inline const QString kDatosHastaElMomento =
    QStringLiteral("Los datos que se mostrarán serán los generados hasta el momento");
inline const QString kTituloAbortado = QStringLiteral("Aviso al Operador!!!");

// A date box that is not a date.
inline QString fechaNoValida(const QString& texto) {
    return QStringLiteral("Fecha no válida: \"%1\"").arg(texto);
}

// The commit of the lines a load took was refused.
inline QString noSePudieronGrabarLineas(qint64 cantidad, const QString& motivo) {
    return QStringLiteral("No se pudieron grabar las líneas cargadas; no se guardó ninguna de las últimas ") +
           QString::number(cantidad) + QStringLiteral(".") + kSalto + motivo;
}

// The commit of a refresh's changes was refused: none of them is stored.
inline QString noSeGraboElRefresco(const QString& motivo) {
    return QStringLiteral(
               "No se pudieron grabar los cambios del mayor en la conciliación; no se guardó "
               "ninguno.") +
           kSalto + motivo;
}

// A refresh found lines added, changed or gone: the first line, then the counts.
inline const QString kSurgieronCambios =
    QStringLiteral("Surgieron cambios de Inserción, Modificación y/o Eliminación");
inline QString resumenCambios(qint64 nuevos, qint64 modificados, qint64 eliminados) {
    return kSurgieronCambios + kSalto + QStringLiteral("Movimientos Nuevos: ") + QString::number(nuevos) +
           kSalto + QStringLiteral("Movimientos Modificados: ") + QString::number(modificados) + kSalto +
           QStringLiteral("Movimientos Eliminados: ") + QString::number(eliminados);
}

}  // namespace trelvada::conciliacion::mensajes
