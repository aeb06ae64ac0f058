#pragma once

#include <QString>
#include <QStringList>

#include "platform/Mensajes.h"

// The texts a person reads in the boxes of the journal-entry correction window.
namespace trelvada::correccion::mensajes {

inline const QString kTituloAvisoOperador = QStringLiteral("Aviso al Operador...");

// A voucher whose parts `columnas` (TC, SUCURSAL, NUMERO, LETRA) are Null: the store keeps it apart
// from the one with those parts empty, and its name says so.
inline QString partesNulas(QStringList columnas) {
    const QString ultima = columnas.takeLast();
    return QStringLiteral(" (nulo en ") +
           (columnas.isEmpty() ? ultima
                               : columnas.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultima) +
           QLatin1Char(')');
}

// Loading the entries.
inline const QString kDeseaCancelar = QStringLiteral("Desea cancelar el proceso?");
inline QString fechaNoValida(const QString& fecha) {
    return QStringLiteral("La fecha ingresada no es válida: ") + fecha;
}

// A load whose sums (of a voucher, an entry, or a column of the whole query) lie past the money
// range: said once, whichever sum it was.
inline const QString kSumaFueraDeRango = QStringLiteral(
    "Una suma de importes de los asientos consultados supera el rango admitido (de "
    "-922337203685477.5807 a 922337203685477.5807).");

// The totals label when a column's sum lies past the money range.
inline const QString kSumaNoCabe = QStringLiteral(
    "Debe y Haber: la suma no cabe en el rango de importes; no se puede mostrar la diferencia");

// A cell of the grid refuses what was typed.
inline const QString& kIngreseCuenta = trelvada::mensajes::kIngreseCuenta;
inline const QString kCuentaInexistente = QStringLiteral("La cuenta ingresada es inexistente");
inline const QString kCuentaNoImputable = QStringLiteral("La cuenta ingresada no imputable");
inline const QString kCuentaFueraDeContexto =
    QStringLiteral("La cuenta ingresada no es válida en este contexto");
inline const QString kImporteNoValido = QStringLiteral("El importe ingresado no es válido");
// Each line keeps its amount on its own side: a credit is not typed as a negative debit.
inline const QString kImporteNegativo = QStringLiteral(
    "El importe no puede ser negativo: cada línea guarda su importe en su lado (DEBE o HABER)");

// Writing a line's account or the entry's amounts.
inline QString tarjetaPresentada(const QString& presentacion) {
    return QStringLiteral("Esta tarjeta fue presentada con el numero ") + presentacion +
           QStringLiteral("\r\n debe quitarla de la presentacion antes de modificar");
}
inline const QString kMalPosicionamiento = QStringLiteral("Mal Posicionamiento!!!, no se actualizará");
// A line not found as the window read it: another workstation changed its account, or it is gone.
inline QString lineaCambiada(const QString& comprobante, const QString& cuenta, const QString& ahora) {
    return QStringLiteral(
               "La línea de la cuenta %1 del comprobante %2 está ahora en la cuenta %3: otro "
               "puesto la cambió después de la consulta.")
        .arg(cuenta, comprobante, ahora);
}
inline QString lineaYaNoEsta(const QString& comprobante, const QString& cuenta) {
    return QStringLiteral(
               "La línea de la cuenta %1 del comprobante %2 ya no está en la base de datos como "
               "se consultó: otro puesto la borró o cambió su clave.")
        .arg(cuenta, comprobante);
}
// The journal has no unique key: a line whose whole key (account, period, month, sequence, subledger,
// entry and voucher) another line repeats cannot be written alone, and is written not at all.
inline QString lineaRepetida(const QString& comprobante, const QString& cuenta, qint64 lineas) {
    return QStringLiteral(
               "La línea de la cuenta %1 del comprobante %2 no se puede corregir aquí: %3 líneas de la "
               "base de datos tienen su misma clave (cuenta, período, mes, secuencia, subdiario, asiento y "
               "comprobante), y grabarla cambiaría todas.")
        .arg(cuenta, comprobante)
        .arg(lineas);
}
// A line this window's own "Reemplazar" moved after the query: the grid still shows it as queried.
inline QString lineaMovidaPorReemplazo(const QString& comprobante, const QString& cuenta,
                                       const QString& ahora) {
    return QStringLiteral(
               "La línea de la cuenta %1 del comprobante %2 está ahora en la cuenta %3: la pasó a esa "
               "cuenta \"Reemplazar\" de esta ventana, y la grilla la sigue mostrando como en la "
               "consulta. Ejecute la consulta de nuevo para corregirla.")
        .arg(cuenta, comprobante, ahora);
}
// Vouchers whose lines another workstation changed after the query (an amount, a side, a line added
// or gone): the grid no longer shows what is stored.
inline QString comprobantesCambiados(const QStringList& comprobantes) {
    return (comprobantes.size() == 1 ? QStringLiteral("Otro puesto cambió el comprobante ")
                                     : QStringLiteral("Otro puesto cambió los comprobantes ")) +
           comprobantes.join(QStringLiteral(", ")) +
           QStringLiteral(" después de la consulta: ejecute la consulta de nuevo para corregirlo.");
}
inline const QString kSeGrabaAlPulsarEnter = QStringLiteral(
    "LOS DATOS SE GRABAN AUTOMATICAMENTE CADA VEZ QUE PULSA LA TECLA ENTER AL MODIFICAR UN DATO");
// "GRABAR" writes nothing while a voucher or a numbered entry it would write would be stored
// unbalanced otherwise than as it was queried: the voucher, or the entry (its number and month, and
// its subledger code and period when another entry named has the same number and month) with the
// vouchers the grid shows of it; what it was off by at the query when it was.
inline QString comprobanteConDiferencia(const QString& comprobante, const QString& diferencia,
                                        const QString& alConsultar = {}) {
    return comprobante + QStringLiteral(" (diferencia ") + diferencia +
           (alConsultar.isEmpty()
                ? QString()
                : QStringLiteral("; era ") + alConsultar + QStringLiteral(" al consultarlo")) +
           QStringLiteral(")");
}
inline QString asientoConDiferencia(const QString& comprobante, const QString& asiento, const QString& mes,
                                    const QString& diferencia, const QString& subdiario = {},
                                    const QString& periodo = {}, const QString& alConsultar = {}) {
    QString entrada =
        comprobante + QStringLiteral(", asiento ") + asiento + QStringLiteral(" del mes ") + mes;
    if (!subdiario.isEmpty() || !periodo.isEmpty())
        entrada += QStringLiteral(", subdiario ") + subdiario + QStringLiteral(", período ") + periodo;
    return comprobanteConDiferencia(entrada, diferencia, alConsultar);
}
inline QString asientosNoBalancean(const QStringList& comprobantes) {
    return (comprobantes.size() == 1 ? QStringLiteral("El asiento no balancea: comprobante ")
                                     : QStringLiteral("Los asientos no balancean: comprobantes ")) +
           comprobantes.join(QStringLiteral(", ")) + QStringLiteral(".\nNo se grabó ningún cambio.");
}

// The write of the changes failed: why, and that none was written.
inline QString importesNoGrabados(const QString& motivo) {
    return motivo + QStringLiteral("\nNo se grabó ningún cambio.");
}

// Closing the window, "Cancelar" or a new query with edited amounts or accounts not yet written.
inline QString grabarImportes(const QStringList& comprobantes) {
    return (comprobantes.size() == 1 ? QStringLiteral("¿Grabar los cambios del comprobante ")
                                     : QStringLiteral("¿Grabar los cambios de los comprobantes ")) +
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
