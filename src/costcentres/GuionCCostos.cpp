// The dialog's grid as MV_ASIENTOSCCOSTO statements for one journal line.
#include "costcentres/ModeloFrmConfirmaCCosto.h"
#include "costcentres/SentenciaCCosto.h"
#include "costcentres/TextoCCosto.h"
#include "platform/ClsUtilidades.h"

namespace trelvada::ccostos {

// Returns one string in which each statement ends with CR LF, or an empty string when no row
// qualifies. The QString parameter Moneda hides the type of that name, which is why the body
// writes trelvada::Moneda.
QString ModeloFrmConfirmaCCosto::SCriptCCosto(const QString& Periodo, const QString& NumeroAsiento,
                                              const QString& DH, const QString& TipoReg,
                                              const QString& Moneda, const QString& fecha,
                                              const QString& Secuencia) {
    QStringList sentencias;
    for (int r = 1; r < FgCCosto.Rows(); ++r) {
        const FilaCCosto& fila = FgCCosto.fila(r);
        if (fila.porcentaje.leer() <= trelvada::Moneda() || EsBlanco(fila.ccosto)) continue;
        // A counter at -1 is switched off and stays there; otherwise it advances once for a row
        // that passed the test above, so skipped rows use up no number.
        if (ContadorSecuenciaCC != -1) ++ContadorSecuenciaCC;
        // An amount cell that holds no number cannot be written.
        if (!fila.importe.valor) ErrorDeTipo(fila.importe.texto);
        ValoresDistribucion v;
        v.periodo = Periodo;
        v.numeroAsiento = NumeroAsiento;
        v.debeHaber = DH;
        v.tipoReg = TipoReg;
        v.moneda = ClsUtilidades::CodigoAncho(Moneda, 4);
        v.fecha = FechaDeLinea(fecha);
        v.cuenta = CuentaCC;
        v.secuencia = Secuencia;
        v.ccosto = RecortarBlancos(fila.ccosto);
        // The optional holds a value here: a cell without a number reads as 0, and the test above
        // skips percentages that are not above 0.
        v.porcentaje = *fila.porcentaje.valor;
        v.importe = *fila.importe.valor;
        // The last row's statement comes first.
        sentencias.prepend(SentenciaDistribucion(v, sesion_.datos.dialecto()) + QStringLiteral("\r\n"));
    }
    return sentencias.join(QString());
}

}  // namespace trelvada::ccostos
