/*
 * Supplies the Spanish wording of the cost-centre dialog as inline constants, plus small functions
 * that insert a caller's text. Being inline, they can be included from several source files
 * without duplicate definitions. The cell rules of ModeloFrmConfirmaCCosto hand the refusals to
 * fallar, while cmdAceptar_Click shows fueraDeLimites when the sums do not match. Numbers arrive
 * already formatted as text.
 */
#pragma once

#include <QString>

// The texts a person reads in the boxes of the cost-centre distribution.
namespace trelvada::ccostos::mensajes {

// A cell or box of the distribution refuses what was typed.
inline const QString kIngreseValorNumerico = QStringLiteral("Debe ingresar un valor numérico!!!");
// Both ends are allowed: reglaPorcentaje accepts 0 and 100 themselves.
inline const QString kPorcentajeFueraDeRango =
    QStringLiteral("El porcentaje debe ser un valor entre 0 y 100!!!");
// Shown for amounts below 0; an amount of exactly 0 passes reglaImporte.
inline const QString kIngreseValorPositivo = QStringLiteral("Debe ingresar un valor positivo!!!");
inline const QString kImporteMayorAlTotal =
    QStringLiteral("El importe no puede ser mayor al importe total!!!");
inline const QString kIngresePorcentaje = QStringLiteral("Debe ingresar un porcentaje!!!");
inline const QString kIngreseImporte = QStringLiteral("Debe ingresar un importe!!!");
// Shown when the code is blank but the row's amount cell is not.
inline const QString kIngreseCentro = QStringLiteral("Debe ingresar un Centro de Costo.");
inline const QString kCentroInexistente = QStringLiteral("El Centro de Costo ingresado es inexistente.");
inline const QString kCentroEsTitulo = QStringLiteral("El centro de Costos es Titulo, seleccione otro!");
// The argument is the text of the "Línea" cell in the other row that holds the same code, not a
// grid row index.
inline QString centroRepetido(const QString& linea) {
    return QStringLiteral("El Centro de Costo se repite en la línea ") + linea;
}

// The distribution does not add up to the line when it is accepted.
inline QString fueraDeLimites(const QString& importeLinea, const QString& porcentajes,
                              const QString& importes) {
    const QString fin = QStringLiteral("\r\n");
    // The expected percentage is fixed text, so it does not follow the configured decimals.
    return QStringLiteral("LOS DATOS ESTÁN FUERA DE LOS LÍMITES ESPERADOS!!!") + fin + fin +
           QStringLiteral("Valores esperados:") + fin + QStringLiteral("    Porcentaje = 100.000") + fin +
           QStringLiteral("    Importe = ") + importeLinea + fin + QStringLiteral("Valores resultantes:") +
           fin + QStringLiteral("    Porcentaje = ") + porcentajes + fin + QStringLiteral("    Importe = ") +
           importes + fin + fin + QStringLiteral("Por favor corrija los datos y vuelva a intentarlo.");
}

// The runtime's errors, raised by the distribution's own checks.
inline const QString kUsoNoValidoDeNull = QStringLiteral("Uso no válido de Null");
inline QString usoNoValidoDeNull(const QString& campo) {
    return QStringLiteral("Uso no válido de Null (%1)").arg(campo);
}
inline const QString kArgumentoNoValido = QStringLiteral("Llamada o argumento de procedimiento no válidos");
inline const QString kSubindiceFueraDelIntervalo = QStringLiteral("Subíndice fuera del intervalo");
inline QString noCoincidenLosTipos(const QString& texto) {
    return QStringLiteral("No coinciden los tipos: \"%1\"").arg(texto);
}

}  // namespace trelvada::ccostos::mensajes
