/*
 * Copies both lists' rows at construction; restoring empties each list and refills it from its
 * copy.
 */
#include "reconciliation/window/CopiaListas.h"

namespace trelvada::conciliacion {

namespace {

void volver(ListaConciliacion& lista, const std::vector<FilaLista>& filas) {
    lista.vaciar();
    lista.agregar(filas);
}

}  // namespace

// Keeps references to the lists, so both must outlive this object.
CopiaListas::CopiaListas(ListaConciliacion& izquierda, ListaConciliacion& derecha)
    : izquierda_(izquierda),
      derecha_(derecha),
      filasIzquierda_(izquierda.todas()),
      filasDerecha_(derecha.todas()) {}

// The copies stay intact, so this can be repeated.
void CopiaListas::restaurar() const {
    volver(izquierda_, filasIzquierda_);
    volver(derecha_, filasDerecha_);
}

}  // namespace trelvada::conciliacion
