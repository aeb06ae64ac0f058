#pragma once

#include "entries/Numeracion.h"
#include "import/ComandosImportacion.h"
#include "import/fuentes/ConexionOrigen.h"
#include "reconciliation/matching/MenusListas.h"
#include "reconciliation/window/ComandosTrelvada.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "session/Dll_Display.h"

namespace trelvada {

// Every routine the main window runs, wired once into its presentation model: the header and
// lifecycle, the loads, reload and refreshes, the matching, the import and the balancing entry.
// The program and the end-to-end tests build the same wiring; windows of other subsystems (the
// source window, the manual-movement window, the balancing-entry window) come in through
// `ComposicionVentanas`, so tests can run without them.
class Composicion {
  public:
    Composicion(conciliacion::ModeloTrelvada& modelo, sesion::Dll_Display& aviso);
    Composicion(const Composicion&) = delete;
    Composicion& operator=(const Composicion&) = delete;

    conciliacion::ModeloTrelvada& modelo;
    sesion::Dll_Display& aviso;
    conciliacion::RutinasCabecera cabecera;
    importacion::ConexionOrigen origen;
    importacion::ComandosImportacion importacion;
    asientos::Numeracion numeracion;
    conciliacion::RutinasListas listas;
};

}  // namespace trelvada
