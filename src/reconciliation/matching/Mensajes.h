#pragma once

// The texts the matching of the reconciliation lists shows, each once.

#include <QString>
#include <optional>

#include "platform/Mensajes.h"

namespace trelvada::conciliacion::mensajes {

// Titles of the matching's message boxes.
inline const QString& kAvisoAlOperador = trelvada::mensajes::kTituloAvisoOperador;
inline const QString kAviso = QStringLiteral("Aviso");

// The routine the save's error dialog names, after the program's.
inline const QString kRutinaActualizarDatos = QStringLiteral("ACTUALIZAR DATOS");

// Compare: a list is empty; the comparison ended.
inline const QString kListaIzquierdaVacia =
    QStringLiteral("Imposible realizar la comparación porque la Lista Izquierda está vacía!!!");
inline const QString kListaDerechaVacia =
    QStringLiteral("Imposible realizar la comparación porque la Lista Derecha está vacía!!!");
inline const QString kComparacionTerminada = QStringLiteral("Comparación Terminada!!!");

// "Cargar Asiento" with no row of the right list selected.
inline const QString kSeleccioneMovimientoAsiento = QStringLiteral(
    "Seleccione un movimiento de la lista de la derecha para cargar el asiento de los movimientos "
    "marcados.");

// A total of the reconciliation past the money range (shown as "Fuera de rango").
inline const QString kTotalFueraDeRango = QStringLiteral(
    "Un total de la conciliación supera el rango admitido de importes (de -922337203685477.5807 a "
    "922337203685477.5807) y se muestra como \"Fuera de rango\".");

// "Aplicar" with checked totals that differ past the tolerance.
inline const QString kTotalesNoCoinciden =
    QStringLiteral("El total a conciliar del lado izquierdo, no coincide, con el total del lado derecho!");

// Unchecking a linked row: the question before its partners are unchecked too.
inline const QString kDesmarcarIzquierda = QStringLiteral(
    "Este registro está vinculado con uno o mas registros de la planilla derecha.\r\n"
    "Si lo desmarca se desmarcará el registro vinculado de la planilla de la derecha.\r\n"
    "¿Confirma?");
inline const QString kDesmarcarDerecha = QStringLiteral(
    "Este registro está vinculado con uno o mas registros de la planilla izquierda.\r\n"
    "Si lo desmarca se desmarcarán los registros vinculados de la planilla de la Izquierda.\r\n"
    "¿Confirma?");

// The save: no error kept, a bad header date, nothing saved (and why).
inline const QString& kErrorDesconocido = trelvada::mensajes::kErrorDesconocido;
inline QString fechaGrabarNoValida(const QString& texto) {
    return QStringLiteral("La fecha '%1' no es válida.").arg(texto);
}
inline QString noSePudoGrabar(const QString& numero, const std::optional<QString>& falla) {
    return QStringLiteral("No se pudo grabar la conciliación %1").arg(numero) +
           (falla ? QStringLiteral(": ") + *falla : QString()) + QLatin1Char('.');
}

// Releasing the unchecked rows of one list: the question, and a release the database refused.
inline QString confirmarQuitar(bool izquierda) {
    return QStringLiteral(
               "Los registros sin marcar (ventana %1) se liberarán, podran ser utilizados en otras "
               "conciliaciones\r\n¿Confirma?")
        .arg(izquierda ? QStringLiteral("izquierda") : QStringLiteral("derecha"));
}
inline QString noSePudieronLiberar(const QString& fallo) {
    return QStringLiteral("No se pudieron liberar los movimientos: ") + fallo;
}

// The question before one left row is taken out of the reconciliation.
inline QString confirmarEliminarMovimiento(const QString& comprobante, const QString& importe) {
    return QStringLiteral("¿Desea eliminar el movimiento ") + comprobante + QStringLiteral(" ($ ") + importe +
           QStringLiteral(
               ") de la conciliación actual?\r\n"
               "Este quedara libre para incluir en una nueva conciliación");
}

}  // namespace trelvada::conciliacion::mensajes
