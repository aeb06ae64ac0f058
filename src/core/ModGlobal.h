#pragma once

// The shared services in one include.
#include "core/Auditoria.h"
#include "core/Busquedas.h"
#include "core/CargaConfiguracion.h"
#include "core/Configuracion.h"
#include "core/Fechas.h"
#include "core/Formatos.h"
#include "core/InformaError.h"
#include "core/Sentencias.h"
#include "core/Sesion.h"
#include "core/Transacciones.h"
