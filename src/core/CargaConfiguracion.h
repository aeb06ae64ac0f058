#pragma once

#include <QString>

#include "core/Sesion.h"

namespace trelvada::core {

// Loads the suite settings of group "DATOS" and the current user's row of ta_usuarios into the
// session. `carpetaPrograma` ends in a path separator. Every failing step is skipped.
void CargarConfiguracion(Sesion& sesion, const QString& carpetaPrograma);

// The company data of a business unit.
struct DatosDeEmpresa {
    QString razonSocial;
    QString cuit;
    QString inicioActividades;
    QString ingresosBrutos;
    QString condicionIva;
    QString puntoDeVenta;
    QString domicilio;
};

// Works out the company data of `unidadNegocio` (the unit's row of v_ta_unidadNegocio, then the
// per-unit and company-wide entries of group "DATOS") and sets CondicionIvaTexto and
// CondicionIvaEmpresa. Raises ErrorTrelvada when the VAT condition is not a number (the texts are
// set by then).
DatosDeEmpresa DatosEmpresa(Sesion& sesion, const QString& unidadNegocio);

}  // namespace trelvada::core
