/*
 * Fills the callbacks of the list routines with lambdas that act on the window's two tree views,
 * and sends mouse releases from the views back into the routines. An event filter on each view
 * carries input one way; the width, selection, menu, find, progress and balancing-entry callbacks
 * carry requests the other way. Widgets are held through guarded pointers, but the routines, the
 * model and the numbering are captured by reference, so those must outlive the callbacks.
 */
#include "reconciliation/window/forms/ListasTrelvadaQt.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeView>
#include <memory>

#include "entries/AsientoDiferencia.h"
#include "entries/forms/FrmConciliacion.h"
#include "session/forms/FrmMenusQt.h"
#include "session/forms/VentanaComun.h"
#include "tools/forms/FrmBuscar.h"

namespace trelvada::conciliacion {

namespace {

// Forwards a list's right-button release to its handler and keeps Tab moving to the other list.
class EventosVista : public QObject {
  public:
    // The view is the QObject parent, so it deletes the filter together with itself.
    EventosVista(QTreeView* vista, QTreeView* otra, std::function<void(int)> alSoltar)
        : QObject(vista), vista_(vista), otra_(otra), alSoltar_(std::move(alSoltar)) {
        // Focus events reach the view, mouse events its viewport, so the filter has to sit on
        // both.
        vista->installEventFilter(this);
        vista->viewport()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::FocusIn && objeto == vista_) {
            // Rebuilt at each focus change: the other list becomes the next stop after the one
            // that has just got the focus.
            QWidget::setTabOrder(vista_, otra_);
        } else if (evento->type() == QEvent::MouseButtonRelease && objeto == vista_->viewport()) {
            const auto* m = static_cast<QMouseEvent*>(evento);
            // Button codes for the handler: 2 right, 1 left, 4 for another button.
            const int boton = m->button() == Qt::RightButton ? 2 : m->button() == Qt::LeftButton ? 1 : 4;
            // After the release has reached the view, so the clicked row is the selected one.
            QMetaObject::invokeMethod(
                this, [this, boton] { alSoltar_(boton); }, Qt::QueuedConnection);
        }
        // Events are only observed; returning true would keep the view from selecting the clicked
        // row.
        return false;
    }

  private:
    QTreeView* vista_;
    QTreeView* otra_;
    std::function<void(int)> alSoltar_;
};

void enlazarVista(ListaVistaConciliacion& adaptador, QTreeView* vista) {
    QPointer<QTreeView> v(vista);
    adaptador.anchoEnPantalla = [v](int columna) -> double {
        if (!v || v->isColumnHidden(columna)) return 0;
        // Pixels over dots per inch give inches, counted at 1440 units each: 120 pixels at 96 dpi
        // give 1800.
        return v->columnWidth(columna) * 1440.0 / v->logicalDpiX();
    };
    adaptador.seleccionar = [v](qint64 fila) {
        if (!v || !v->model()) return;
        const QModelIndex i = v->model()->index(static_cast<int>(fila), 1);
        v->setCurrentIndex(i);
        // Replaces the previous selection with the whole row, not just the cell made current
        // above.
        v->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        v->scrollTo(i);
    };
}

}  // namespace

herramientas::FrmBuscar* ConectarListas(FrmTrelvada& ventana, RutinasListas& rutinas,
                                        asientos::Numeracion& numeracion) {
    ModeloTrelvada& m = ventana.modelo();
    QTreeView* izquierda = ventana.vista(Lado::Izquierda);
    QTreeView* derecha = ventana.vista(Lado::Derecha);
    new EventosVista(izquierda, derecha, [&rutinas](int boton) { rutinas.Lvw_MouseUp(boton); });
    new EventosVista(derecha, izquierda, [&rutinas](int boton) { rutinas.Lvw2_MouseUp(boton); });
    enlazarVista(rutinas.vistaIzquierda, izquierda);
    enlazarVista(rutinas.vistaDerecha, derecha);

    QPointer<FrmTrelvada> v(&ventana);
    rutinas.PopupMenu = [v](sesion::FrmMenus& menus, const QString& nombre) {
        sesion::MostrarMenu(menus, nombre, v, QCursor::pos());
    };

    auto* buscar = new herramientas::FrmBuscar(&ventana);
    QPointer<herramientas::FrmBuscar> b(buscar);
    rutinas.mostrarBuscar = [b](ListaVistaConciliacion& lista) {
        if (!b) return;
        // One find window serves both lists, so it is pointed at the asking list before it
        // appears.
        b->fijarLista(&lista);
        b->show();
        b->raise();
        b->activateWindow();
    };

    // Shared by the next two callbacks, which outlive this function: avance only stores the
    // percentage, ceder draws the latest one.
    auto porcentaje = std::make_shared<double>(0.0);
    rutinas.progresoQuitar.avance = [porcentaje](double p) { *porcentaje = p; };
    rutinas.progresoQuitar.ceder = [v, porcentaje] {
        if (auto* picImg = v ? qobject_cast<QLabel*>(v->widget(ctl::PicImg)) : nullptr)
            sesion::DibujarProgreso(*picImg, *porcentaje, QColor(0, 0, 255), QString());
        // Lets the label repaint during the release. User input is processed here too, so other
        // handlers can run before the release has ended.
        QApplication::processEvents();
    };

    rutinas.CargarAsientoDiferencia = [&m, &numeracion, v] {
        asientos::CargarAsientoDiferencia(m, numeracion, [v](asientos::ModeloFrmConciliacion& modelo) {
            asientos::MostrarFrmConciliacion(modelo, v);
        });
    };
    return buscar;
}

}  // namespace trelvada::conciliacion
