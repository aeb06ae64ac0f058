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
    bool abierta = false;                  // a reconciliation is open (DetalleOn)
    bool soloLectura = false;              // the open one is finalized (SoloLectura)

    // The number as every statement stores it: right-justified in 15.
    QString numero() const;
};

// Writing commands refuse on a finalized reconciliation and when none is open; true when the
// command may go on (nothing was shown).
bool PermiteEscritura(Dialogos& dialogos, const ConciliacionAbierta& conciliacion);

using conciliacion::mensajes::kMensajeFinalizada;
using conciliacion::mensajes::kMensajeSinConciliacion;

using comun::PrimerError;
using comun::TituloAplicacion;

}  // namespace trelvada::importacion
