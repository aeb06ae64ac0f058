#pragma once

#include <QString>

#include "core/Sesion.h"
#include "correction/FiltroAsientos.h"

namespace trelvada::correccion {

class TiraProgreso;

// The account replacement of the frame "Reemplazar Cuenta": after the confirmation and the checks of
// dates and accounts, replaces `origen` by `destino` in MV_ASIENTOS, V_MV_CPTE and C_MV_CPTE over
// the range of the query boxes, in one transaction. A failure in any table rolls all back and is
// shown. Draws its progress on the strip.
void ReemplazarCuenta(core::Sesion& sesion, const CamposFiltro& campos, const QString& origen,
                      const QString& destino, TiraProgreso& tira);

// The three statements of a replacement (fixed table names, every value bound).
QList<SentenciaSql> SentenciasReemplazo(const FiltroAsientos& filtro, const QString& origen,
                                        const QString& destino);

}  // namespace trelvada::correccion
