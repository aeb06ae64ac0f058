#include "reconciliation/window/AlmacenConciliacion.h"

namespace trelvada::conciliacion {}  // namespace trelvada::conciliacion
