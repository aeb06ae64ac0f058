#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/Sesion.h"
#include "platform/Moneda.h"
#include "reconciliation/window/ListaConciliacion.h"
#include "reconciliation/window/Mensajes.h"

namespace trelvada::conciliacion {

// The counter labels under the two lists: each caption and the value it stands for.
struct Totales {
    QString totConc = QStringLiteral("0.00");    // lblTotConc: checked left rows
    QString totNConc = QStringLiteral("0.00");   // lblTotNConc: unchecked left rows
    QString totConc2 = QStringLiteral("0.00");   // lblTotConc2: checked right rows
    QString totNConc2 = QStringLiteral("0.00");  // lblTotNConc2: unchecked right rows
    // LblDif2: left checked minus right checked, over the whole reconciliation: a row the list hides
    // is stored reconciled, checked, and its partners count on the other side whether shown or not.
    QString dif2 = QStringLiteral("0.00");
    QString izqImp = QStringLiteral("0.00");  // lblIZQImp: checked left rows without a link
    QString derImp = QStringLiteral("0.00");  // lblDerImp: checked right rows without a link
    QString difImp = QStringLiteral("0.00");  // lblDifImp: lblIZQImp minus lblDerImp
    // lblSaldoConc: the checked left rows of the whole reconciliation, those the list hides too.
    QString saldoConc = QStringLiteral("0.00");
    Moneda conc, noConc, conc2, noConc2, dif, izq, der, difIzqDer, conciliado;
    bool dif2Negativa = false;  // LblDif2 shows the absolute value on red
    // Totals past the money range: their labels read kFueraDeRango and `desborde` says which.
    QStringList desborde;

    static constexpr quint32 kRojo = 0xFF0000, kAzul = 0x0000FF;
    quint32 fondoDif2() const { return dif2Negativa ? kRojo : kAzul; }
};

// The balance panel beside the header.
struct Saldos {
    QString cuenta;  // lblCuenta
    Moneda anterior, actual;
    QString saldoAnt;  // lblSaldoAnt
    QString saldoAct;  // lblSaldoAct
};

// Recomputes every counter label from the two lists: the counters under each list count the rows it
// shows; the difference of the checked totals and the balance panel's reconciled figure count every
// row of the reconciliation. A row counts with the amount its list shows
// (its own decimals), and each running total is kept at the labels' decimals after every row, as
// the labels hold it, so the sums round per row. A total that would leave the money range is not
// wrapped: its label reads kFueraDeRango and the total is named in `desborde`. When no row's
// amount needs rounding to the labels' decimals and no partial sum can leave the range, the lists'
// kept sums (ListaConciliacion::sumasExactas) give the same totals without a pass over the rows.
Totales CalcularTotales(const core::Sesion& sesion, const ListaConciliacion& izquierda,
                        const ListaConciliacion& derecha, const QLocale& locale = QLocale());
// The same, always row by row: the reference the kept sums are checked against.
Totales CalcularTotalesFilaPorFila(const core::Sesion& sesion, const ListaConciliacion& izquierda,
                                   const ListaConciliacion& derecha, const QLocale& locale = QLocale());

// The amounts of the rows at `filas` (places in the collection) summed as a counter label sums
// them, each row at the labels' decimals; nothing when the sum leaves the money range. A new link
// group is judged by its own two sides so summed.
std::optional<Moneda> SumaDeFilas(const core::Sesion& sesion, const ListaConciliacion& lista,
                                  const std::vector<qint64>& filas, const QLocale& locale = QLocale());

// The balance of `cuenta` over the ledger lines dated before `fechaAct` (a "dd/mm/yyyy" box text),
// rounded to the display decimals; 0 when there is none or anything fails, except a balance past
// the money range, which raises ErrorTrelvada.
Moneda ObtieneSaldoAnt(core::Sesion& sesion, const QString& cuenta, const QString& fechaAct,
                       const QLocale& locale = QLocale());

// The balance panel's account figures: the account and its description, the balance before the
// first period's start and the current balance (the reconciliation's own two figures follow the
// totals: ModeloTrelvada::reflejarSaldos). Raises ErrorTrelvada when a balance cannot be read or
// lies past the money range.
Saldos MostrarSaldos(core::Sesion& sesion, const QString& cuenta, const QString& descripcionCuenta,
                     const QString& fechaDesde, const QLocale& locale = QLocale());

// A minus sign when negative, the digits, the locale's decimal separator and up to four decimals
// without trailing zeros; no grouping ("50", "-12.5").
QString textoDecimalPlano(Moneda valor, const QLocale& locale = QLocale());

}  // namespace trelvada::conciliacion
