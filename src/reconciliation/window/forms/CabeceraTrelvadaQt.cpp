/*
 * Installs the callbacks that depend on the window; the row callback holds a guarded pointer, so
 * it answers -1 once the window is gone.
 */
#include "reconciliation/window/forms/CabeceraTrelvadaQt.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QTreeView>

#include "reconciliation/window/forms/ReporteTestigoPdf.h"

namespace trelvada::conciliacion {

void ConectarCabecera(FrmTrelvada& ventana, RutinasCabecera& rutinas) {
    ModeloTrelvada& m = ventana.modelo();
    rutinas.comandos.impresora = ImpresoraPdf(m.sesion);
    QPointer<FrmTrelvada> v(&ventana);
    m.acciones.filaSeleccionada = [v](Lado lado) -> qint64 {
        QTreeView* vista = v ? v->vista(lado) : nullptr;
        if (!vista || !vista->selectionModel()) return -1;
        const QModelIndex actual = vista->currentIndex();
        // The current index can stay on a row after the selection is cleared, so both are checked.
        if (!actual.isValid() || !vista->selectionModel()->isRowSelected(actual.row(), actual.parent()))
            return -1;
        return actual.row();
    };
}

}  // namespace trelvada::conciliacion
