#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/Sesion.h"
#include "correction/FiltroAsientos.h"
#include "correction/GrillaAsientos.h"
#include "ledger/LibroMayor.h"

namespace trelvada::correccion {

class TiraProgreso;

// A replacement the window committed: the account codes and the query boxes it ran under.
struct ReemplazoHecho {
    QString origen, destino;
    CamposFiltro campos;
};

// The account replacement of the frame "Reemplazar Cuenta": after the confirmation and the checks of
// dates and accounts, replaces `origen` by `destino` in MV_ASIENTOS, V_MV_CPTE and C_MV_CPTE over
// the range of the query boxes, in one transaction. A failure in any table rolls all back and is
// shown. Draws its progress on the strip. Returns what it committed; nothing when it wrote nothing.
std::optional<ReemplazoHecho> ReemplazarCuenta(core::Sesion& sesion, const CamposFiltro& campos,
                                               const QString& origen, const QString& destino,
                                               TiraProgreso& tira);

// Whether `reemplazos`, run in their order after the line of `clave` was read, moved it to the account
// `ahora` it holds: each one whose origin is the account the line then held and whose range (the
// origin within the account range; the line's date, voucher type and business unit, as stored) holds
// it takes the line to its destination. Raises ErrorTrelvada when a read fails.
bool MovidaPorReemplazos(mayor::LibroMayor& libro, const ClaveFilaAsiento& clave, const QString& ahora,
                         const std::vector<ReemplazoHecho>& reemplazos);

// The three statements of a replacement (fixed table names, every value bound).
QList<SentenciaSql> SentenciasReemplazo(const FiltroAsientos& filtro, const QString& origen,
                                        const QString& destino);

}  // namespace trelvada::correccion
