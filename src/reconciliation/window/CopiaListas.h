#pragma once

#include <vector>

#include "reconciliation/window/ListaConciliacion.h"

namespace trelvada::conciliacion {

// Both lists as they were, to put back when the work that changed them was rolled back: the lists
// then show again what is stored (and what the person had not yet saved).
class CopiaListas {
  public:
    CopiaListas(ListaConciliacion& izquierda, ListaConciliacion& derecha);
    void restaurar() const;

  private:
    ListaConciliacion& izquierda_;
    ListaConciliacion& derecha_;
    std::vector<FilaLista> filasIzquierda_, filasDerecha_;
};

}  // namespace trelvada::conciliacion
