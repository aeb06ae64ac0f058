#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>

#include "platform/Mensajes.h"

// The texts a person reads in the boxes of the balancing entry and of the voucher numbering.
namespace trelvada::asientos::mensajes {

// Titles of the balancing entry's boxes.
inline const QString kTituloAvisoOperador = QStringLiteral("Aviso al operador!!!");

// The balancing entry cannot be started from what is selected.
inline const QString kSeleccioneDerecha =
    QStringLiteral("En la ventana de la derecha, debe seleccionar los valores a conciliar");
inline const QString kIzquierdaSuperaDerecha = QStringLiteral(
    "Los valores seleccionados en la izquiera no pueden superar a los seleccionados en la derecha");
inline QString lineaNoAgregada(const QString& motivo) {
    return QStringLiteral("La línea del asiento no pudo agregarse a la conciliación:\r\n") + motivo;
}

// A balancing entry's voucher as the left list shows it: its type, then the Comprobante column
// (branch, number and letter run together).
inline QString comprobanteAsiento(const QString& tc, const QString& idComprobante) {
    return tc.trimmed() + QLatin1Char(' ') + idComprobante;
}
inline QString comprobanteAsiento(const QString& tc, const QString& sucursal, const QString& numero,
                                  const QString& letra) {
    return comprobanteAsiento(tc, sucursal + numero + letra);
}
// How an entry's line left unmatched is matched: the one command that does it.
inline const QString kVincularConAplicar =
    QStringLiteral("marque su línea junto con el movimiento y presione \"Aplicar\"");

// The entry was posted and its line stored, but the match after it was refused or failed.
inline QString asientoSinConciliar(const QString& comprobante, const QString& motivo) {
    return QStringLiteral(
               "El asiento %1 quedó grabado y su línea se agregó sin marcar a la lista de la izquierda: "
               "%2 (no vuelva a cargar el asiento).\r\nNo se concilió porque: %3")
        .arg(comprobante, kVincularConAplicar, motivo);
}
inline const QString kConciliacionNoGrabada = QStringLiteral("no se pudo grabar la conciliación.");
// "Cargar Asiento" on a movement whose entry stands unmatched: nothing is posted.
inline QString asientoYaCargado(const QString& comprobante) {
    return QStringLiteral(
               "Para el movimiento ya se grabó el asiento %1, que sigue sin conciliar: %2. No se carga otro "
               "asiento.")
        .arg(comprobante, kVincularConAplicar);
}

// "Cargar Asiento" on a list built again from storage, which no longer knows what each entry was
// posted for, while balancing entries stand unmatched in the reconciliation: one may be this
// movement's. `ocultos`: those of them the list does not show (stored checked, without a link).
inline QString asientosSinConciliar(const QStringList& comprobantes, const QStringList& ocultos = {}) {
    QString texto =
        QStringLiteral(
            "En la lista de la izquierda hay asientos de ajuste sin conciliar: %1.\r\nSi alguno se "
            "grabó para este movimiento, %2 en lugar de cargar otro asiento.")
            .arg(comprobantes.join(QStringLiteral(", ")), kVincularConAplicar);
    if (ocultos.size() == 1)
        texto += QStringLiteral(
                     "\r\nLa lista no muestra el asiento %1, que quedó marcado sin vincular: tilde \"Ver "
                     "Movimientos Conciliados\" para verlo.")
                     .arg(ocultos.front());
    else if (!ocultos.isEmpty())
        texto +=
            QStringLiteral(
                "\r\nLa lista no muestra los asientos %1, que quedaron marcados sin vincular: tilde \"Ver "
                "Movimientos Conciliados\" para verlos.")
                .arg(ocultos.join(QStringLiteral(", ")));
    return texto + QStringLiteral("\r\n¿Carga otro asiento?");
}

// A box of the balancing entry refuses what was typed.
inline QString fechaPosteriorALaConciliacion(const QString& fecha) {
    return QStringLiteral("La fecha ingresada no puede ser posterior a la fecha de la conciliación (%1)")
        .arg(fecha);
}
inline const QString& kIngreseCuenta = trelvada::mensajes::kIngreseCuenta;
inline const QString kCuentaIncorrecta = QStringLiteral("La cuenta ingresada es incorrecta.");
inline const QString kCuentaNoBancaria = QStringLiteral(
    "La cuenta ingresada es incorrecta. Debe ser una cuenta utilizada como Debitos/Creditos bancarios");
inline const QString kIngreseTipoComprobante = QStringLiteral("Debe ingresar un tipo de comprobante");
inline const QString kTcNoValido = QStringLiteral("El TC ingresado no es válido");
inline const QString kIngreseNumeroComprobante = QStringLiteral("Debe ingresar un número de comprobante");
inline const QString kIngreseContrapartida = QStringLiteral("Debe ingresar una cuenta de contra partida");
inline const QString kCuentaNoValida = QStringLiteral("La cuenta ingresada no es válida");
inline const QString kContrapartidaNoImputable = QStringLiteral(
    "La cuenta ingresada no es válida, no se permite utilizar cuentas de medio de pago o "
    "Clientes/proveedores");

// The save of the balancing entry.
inline const QString kNumeracionDuplicada =
    QStringLiteral("Se ha detectado la numeracion duplicada!\r\nCambie la misma y vuelva a intentarlo!");
inline QString numeroAsignado(const QString& numero) {
    return QStringLiteral("El numero asignado es: ") + numero;
}
inline const QString kFaltanCuentas =
    QStringLiteral("Faltan configurar las cuentas.\r\nImposible realizar el asiento.");
inline const QString kSinNumeroDeAsiento =
    QStringLiteral("No se pudo obtener el número de asiento.\r\nImposible realizar el asiento.");
inline const QString kAsientoNoGrabado = QStringLiteral("El asiento no fue grabado.");

// The voucher's number against its talonarios.
inline QString talonariosAgotados(const QString& tc) {
    return QStringLiteral(
               "Todos los talonarios del comprobante %1 se encuentran utilizados, debe dar de alta un nuevo "
               "talonario para el comprobante %1")
        .arg(tc);
}
inline QString letraNoValida(const QString& letras) {
    return QStringLiteral(" La letra Informada no es Valida, la misma debe ser ") + letras;
}
inline const QString kConfigureNumeracion = QStringLiteral("Debe configurar la numeracióN de Comprobantes");
inline QString rangoVencido(const QString& tc, int talonario) {
    return QStringLiteral(
               "El rango de numeracion del comprobante %1 Control nro: %2 se encuenta vencida...! Debe dar "
               "de "
               "alta un nuevo talonario para el comprobante %1")
        .arg(tc)
        .arg(talonario);
}
inline QString fueraDelLimite(qint64 numero, QLatin1String parametro, const QString& cota, int talonario) {
    return QStringLiteral(
               "\rEl Número de comprobante (%1) no respeta el parametro %2 del comprobante (%3) , Nro de "
               "Control: %4")
        .arg(numero)
        .arg(parametro, cota)
        .arg(talonario);
}
inline const QString kVerifiqueComprobantes =
    QStringLiteral("\r\rVerifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo");
inline QString sucursalDeOtroTalonario(const QString& sucursal, int talonario, const QString& tc,
                                       const QString& sucursalTalonario) {
    return QStringLiteral(
               "La sucursal %1 del comprobante no corresponde al talonario %2 del comprobante %3 (sucursal "
               "%4).\r\rVerifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo")
        .arg(sucursal)
        .arg(talonario)
        .arg(tc, sucursalTalonario);
}
inline const QString kComprobanteNoConfigurado =
    QStringLiteral("Error en grabación del Comprobante, no se ha encontrado el comprobante configurado");

// A talonario or voucher type that lacks what the numbering reads.
inline QString sinColumnaDelTalonario(const QString& columna) {
    return QStringLiteral("No se encontró la columna %1 del talonario").arg(columna);
}
inline QString letraSinNumeracion(const QString& letra) {
    return QStringLiteral("La letra de comprobante '%1' no tiene numeración en el talonario").arg(letra);
}
inline const QString kSinSubdiario =
    QStringLiteral("Uso no válido de Null: el comprobante no tiene subdiario");

}  // namespace trelvada::asientos::mensajes
