#pragma once

#include <QString>
#include <vector>

#include "core/Sesion.h"
#include "platform/Moneda.h"
#include "reconciliation/window/ModeloTrelvada.h"

namespace trelvada::conciliacion {

// One stored line of either side as the witness report lists it.
struct LineaTestigo {
    QString fecha;  // dd/mm/yyyy
    QString tc;
    QString comprobante;
    QString concepto;
    Moneda importe;
    bool conciliada = false;
};

// Everything the witness report shows, as typed values: the renderer builds no statement and reads
// no box. Texts come from the database or the window and are escaped by the renderer.
struct DatosTestigo {
    QString plantilla;        // "Trelvada" (bank mode) or "ConciliacionCuentas"
    QString numero;           // the stored 15-character form
    QString empresa;          // configuration "NOMBRE"; one blank when missing
    QString saldoAnterior;    // S_ANT
    QString saldoAConciliar;  // S_ACONC
    QString saldoConciliado;  // S_CONC
    QString saldoActual;      // S_ACT
    QString ladoIzquierdo = QStringLiteral("IZQ");
    QString ladoDerecho = QStringLiteral("DER");
    bool encontrada = false;  // the header row exists
    QString cuenta;
    QString descripcionCuenta;
    QString fecha;
    QString observaciones;
    QString fechaDesde, fechaHasta, fechaDesde2, fechaHasta2;
    bool finalizada = false;
    std::vector<LineaTestigo> izquierda;  // MV_CONCILIACION of the number
    std::vector<LineaTestigo> derecha;    // MV_CONCILIACION_AUX of the number
};

// Reads the header and both sides of the reconciliation `numero` (any width) with bound values.
DatosTestigo LeerDatosTestigo(core::Sesion& sesion, const QString& modo, const QString& numero);

// The witness report of a reconciliation. With an empty `IdConciliacion` the number and the four
// balances come from the window (number box and balance captions as displayed); otherwise the five
// arguments are used as given.
void ImprimirConciliacion(ModeloTrelvada& m, ServiciosTrelvada& servicios, const QString& IdConciliacion,
                          const QString& S_ANT, const QString& S_ACONC, const QString& S_CONC,
                          const QString& S_ACT);

}  // namespace trelvada::conciliacion
