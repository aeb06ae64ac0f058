#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

#include "platform/ClsAccesoDatos.h"

namespace trelvada::importacion {

// The one INSERT of statement movements (MV_CONCILIACION_AUX), prepared once and run per
// movement. With `conId` each run returns the new row's ID in the same round trip.
// Failures land in the connection's error list; the caller reads it.
class InsercionMovimientos {
  public:
    // Values in this order: IdConciliacion, FechaMov, Vencimiento, Tc, Comprobante, Importe, Concepto.
    InsercionMovimientos(ClsAccesoDatos& datos, bool conId);

    // True when the row went in; `id` receives its ID when asked for.
    bool insertar(const QVariantList& valores, qint64* id = nullptr);

  private:
    enum class Forma { SinId, Devuelve, UltimoId };
    Forma forma_;
    SentenciaPreparada sentencia_;
    SentenciaPreparada ultimoId_;
};

// Transactions on the main connection. Each returns the first error of the failing statement,
// nothing on success; a failed commit is rolled back.
std::optional<ErrorBase> IniciarTransaccion(ClsAccesoDatos& datos);
std::optional<ErrorBase> ConfirmarTransaccion(ClsAccesoDatos& datos);
void AnularTransaccion(ClsAccesoDatos& datos);
// Runs the statements as one transaction; on the first failure rolls back and returns its error.
std::optional<ErrorBase> EjecutarEnTransaccion(ClsAccesoDatos& datos, const QList<SentenciaSql>& sentencias);
// The first entry of the connection's error list (a described one when the list is empty).
ErrorBase PrimerError(const ClsAccesoDatos& datos);

}  // namespace trelvada::importacion
