#pragma once

#include <QString>
#include <QStringList>

#include "platform/Mensajes.h"

// The texts a person reads in the boxes of the journal-entry correction window.
namespace trelvada::correccion::mensajes {

inline const QString kTituloAvisoOperador = QStringLiteral("Aviso al Operador...");

// Loading the entries.
inline const QString kDeseaCancelar = QStringLiteral("Desea cancelar el proceso?");
inline QString fechaNoValida(const QString& fecha) {
    return QStringLiteral("La fecha ingresada no es válida: ") + fecha;
}

// A cell of the grid refuses what was typed.
inline const QString& kIngreseCuenta = trelvada::mensajes::kIngreseCuenta;
inline const QString kCuentaInexistente = QStringLiteral("La cuenta ingresada es inexistente");
inline const QString kCuentaNoImputable = QStringLiteral("La cuenta ingresada no imputable");
inline const QString kCuentaFueraDeContexto =
    QStringLiteral("La cuenta ingresada no es válida en este contexto");
inline const QString kImporteNoValido = QStringLiteral("El importe ingresado no es válido");

// Writing a line's account or the entry's amounts.
inline QString tarjetaPresentada(const QString& presentacion) {
    return QStringLiteral("Esta tarjeta fue presentada con el numero ") + presentacion +
           QStringLiteral("\r\n debe quitarla de la presentacion antes de modificar");
}
inline const QString kMalPosicionamiento = QStringLiteral("Mal Posicionamiento!!!, no se actualizará");
inline const QString kLineaYaNoEsta = QStringLiteral("Una línea del asiento ya no está en la base de datos.");
inline const QString kSeGrabaAlPulsarEnter = QStringLiteral(
    "LOS DATOS SE GRABAN AUTOMATICAMENTE CADA VEZ QUE PULSA LA TECLA ENTER AL MODIFICAR UN DATO");
// "GRABAR" writes nothing while an entry it would write does not balance as it would be stored:
// the voucher, and the entry when the voucher holds more than one.
inline QString comprobanteConDiferencia(const QString& comprobante, const QString& diferencia) {
    return comprobante + QStringLiteral(" (diferencia ") + diferencia + QStringLiteral(")");
}
inline QString asientoConDiferencia(const QString& comprobante, const QString& asiento, const QString& mes,
                                    const QString& diferencia) {
    return comprobanteConDiferencia(
        comprobante + QStringLiteral(", asiento ") + asiento + QStringLiteral(" del mes ") + mes, diferencia);
}
inline QString asientosNoBalancean(const QStringList& comprobantes) {
    return (comprobantes.size() == 1 ? QStringLiteral("El asiento no balancea: comprobante ")
                                     : QStringLiteral("Los asientos no balancean: comprobantes ")) +
           comprobantes.join(QStringLiteral(", ")) + QStringLiteral(".\nNo se grabó ningún importe.");
}

// The amounts' write failed: why, and that none was written.
inline QString importesNoGrabados(const QString& motivo) {
    return motivo + QStringLiteral("\nNo se grabó ningún importe.");
}

// Closing the window, "Cancelar" or a new query with edited amounts not yet written.
inline QString grabarImportes(const QStringList& comprobantes) {
    return (comprobantes.size() == 1
                ? QStringLiteral("¿Grabar los importes modificados del comprobante ")
                : QStringLiteral("¿Grabar los importes modificados de los comprobantes ")) +
           comprobantes.join(QStringLiteral(", ")) + QStringLiteral("?");
}

// The control sheet was written.
inline QString planillaGuardada(const QString& ruta, bool abierta) {
    return QStringLiteral("La planilla de control se guardó en:\n") + ruta +
           (abierta ? QString() : QStringLiteral("\nNo hay un programa para abrirla en este equipo."));
}

// Replacing one account by another over the filtered entries.
inline QString confirmarReemplazo(const QString& origen, const QString& destino) {
    return QStringLiteral("Este proceso reemplaza la cuenta ") + origen + QStringLiteral(" por la cuenta ") +
           destino + QStringLiteral("\r\n-Esta seguro de continuar?");
}
inline const QString kInformeFechaDesde = QStringLiteral("DEBE INFORMAR LA FECHA DESDE");
inline const QString kInformeFechaHasta = QStringLiteral("DEBE INFORMAR LA FECHA HASTA");
inline const QString kInformeCuentaOrigen = QStringLiteral("DEBE INFORMAR LA CUENTA ORIGEN");
inline const QString kInformeCuentaDestino = QStringLiteral("DEBE INFORMAR LA CUENTA DESTINO");
inline const QString kNoExisteCuentaOrigen = QStringLiteral("NO EXISTE LA CUENTA ORIGEN");
inline const QString kNoExisteCuentaDestino = QStringLiteral("NO EXISTE LA CUENTA DESTINO");

}  // namespace trelvada::correccion::mensajes
