#pragma once

#include <QString>

#include "platform/ClsAccesoDatos.h"
#include "platform/Comunes.h"
#include "platform/Dialogos.h"
#include "reconciliation/window/Mensajes.h"

namespace trelvada::importacion {

// What the import, manual-movement and delete commands need of the main window's header.
struct ConciliacionAbierta {
    QString idConciliacion;                // text of the number box
    QString cuenta;                        // text of the account box
    QString modo = QStringLiteral("BCO");  // ModoConciliacion

    // The number as every statement stores it: right-justified in 15.
    QString numero() const;
};

using conciliacion::mensajes::kMensajeFinalizada;
using conciliacion::mensajes::kMensajeSinConciliacion;

using comun::PrimerError;
using comun::TituloAplicacion;

}  // namespace trelvada::importacion
