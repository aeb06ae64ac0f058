#pragma once

#include <QString>

#include "core/Sesion.h"
#include "platform/ClsAccesoDatos.h"

namespace trelvada::core {

// Writes one audit row of V_MV_CPTEACCIONES: Tipo_accion "ER" with `esError`, else "A" with
// `alta`, "M" with `modificacion`, else "B"; the server's date; user, workstation and program.
// Every failure is ignored.
void RegistrarAccion(Sesion& sesion, const QString& tc, const QString& idComprobante,
                     const QString& idComplemento, bool alta, bool modificacion, const QString& textoAccion,
                     const QString& cuenta = {}, bool esError = false);

// The statement of that audit row, for a caller that writes it inside its own transaction and
// needs to know it was stored. Reads the server's date; leaves the session's field list empty.
SentenciaSql SentenciaAccion(Sesion& sesion, const QString& tc, const QString& idComprobante,
                             const QString& idComplemento, bool alta, bool modificacion,
                             const QString& textoAccion, const QString& cuenta = {}, bool esError = false);

}  // namespace trelvada::core
