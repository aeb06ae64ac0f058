/*
 * Ties the reconciliation form to its model and controller and carries out what the controller
 * asks of the screen: opening windows, reading and moving the selection, measuring columns and
 * painting progress. The controller is given this object at construction, so its calls arrive here
 * and go on to the form or to another window. Progress comes in two steps: avance stores the
 * percentage, and ceder paints it and lets pending events run.
 */
#include "VentanaTrelvada.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QTreeView>

#include "correction/forms/FrmModificaAsientos.h"
#include "entries/forms/FrmConciliacion.h"
#include "import/forms/FrmDatosManual.h"
#include "reconciliation/window/forms/ReporteTestigoPdf.h"
#include "session/forms/FrmMenusQt.h"
#include "session/forms/VentanaComun.h"
#include "tools/forms/FrmBuscar.h"

namespace trelvada {

using conciliacion::Lado;

VentanaTrelvada::VentanaTrelvada(core::Sesion& sesion, sesion::Dll_Display& aviso,
                                 conciliacion::PuertasOmitidas omitidas)
    : modelo(sesion),
      origen(sesion, conexionOrigen, [this] { return modelo.CuentaDeLaVentana(); }),
      controlador(modelo, aviso, *this, origen, std::move(omitidas)),
      ventana(modelo, controlador),
      retencion_(sesion.ocupacion),
      aviso_(aviso) {
    // The form is declared after origen and so built after it; it is handed over here, once it
    // exists.
    origen.fijarPadre(&ventana);
}

// Defined here because the header only forward-declares FrmDatosManual, and unique_ptr needs the
// complete type to delete it.
VentanaTrelvada::~VentanaTrelvada() = default;

bool VentanaTrelvada::Cargar() {
    const bool iniciada = controlador.Form_Load();
    ventana.Disponer();
    return iniciada;
}

void VentanaTrelvada::PrepararVentana() {
    ventana.PrepararVentana();
}

void VentanaTrelvada::ImprimirTestigo(const conciliacion::DatosTestigo& datos) {
    conciliacion::ImprimirTestigoPdf(modelo.sesion, datos);
}

void VentanaTrelvada::ModificarAsientos(const conciliacion::ComprobanteFila& c) {
    correccion::ModificarAsientos(modelo.sesion, c.tc, c.sucursal, c.numero, c.letra, c.fecha, &ventana,
                                  aviso_, sesion::frmMenus());
}

void VentanaTrelvada::mostrarMenu(sesion::FrmMenus& menus, const QString& nombreMenu) {
    sesion::MostrarMenu(menus, nombreMenu, &ventana, QCursor::pos());
}

void VentanaTrelvada::mostrarBuscar(conciliacion::ListaVistaConciliacion& lista) {
    // The QPointer goes null if the find window is destroyed, so the next call builds a new one.
    if (!buscar_) buscar_ = new herramientas::FrmBuscar(&ventana);
    buscar_->fijarLista(&lista);
    buscar_->show();
    buscar_->raise();
    buscar_->activateWindow();
}

qint64 VentanaTrelvada::filaSeleccionada(Lado lado) {
    return ventana.filaSeleccionada(lado);
}

double VentanaTrelvada::anchoEnPantalla(Lado lado, int columna) {
    QTreeView* v = ventana.vista(lado);
    if (v->isColumnHidden(columna)) return 0;
    // Pixels over dots per inch, times 1440: 96 pixels at 96 dpi give 1440, or 15 per pixel.
    return v->columnWidth(columna) * 1440.0 / v->logicalDpiX();
}

void VentanaTrelvada::seleccionar(Lado lado, qint64 fila) {
    QTreeView* v = ventana.vista(lado);
    const QModelIndex i = v->model()->index(static_cast<int>(fila), 1);
    v->setCurrentIndex(i);
    v->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    v->scrollTo(i);
}

QRect VentanaTrelvada::mostrarFila(Lado lado, qint64 fila) {
    // Selecting also scrolls the row into view, so the rectangle is measured where the row ends
    // up.
    seleccionar(lado, fila);
    QTreeView* v = ventana.vista(lado);
    const QRect celda = v->visualRect(v->model()->index(static_cast<int>(fila), 1));
    QWidget* area = v->viewport();
    if (!celda.isValid() || !area->isVisible()) return {};
    // The whole row as the list shows it, across its width.
    return {area->mapToGlobal(QPoint(0, celda.top())), QSize(area->width(), celda.height())};
}

void VentanaTrelvada::ceder() {
    // When the control is not a QLabel the cast gives null and only the events are processed.
    if (auto* picImg = qobject_cast<QLabel*>(ventana.widget(conciliacion::ctl::PicImg)))
        sesion::DibujarProgreso(*picImg, porcentaje_, QColor(0, 0, 255), QString());
    QApplication::processEvents();
}

void VentanaTrelvada::mostrarDatosManual(importacion::DatosManual& datos) {
    if (!manual_) manual_ = std::make_unique<importacion::FrmDatosManual>(datos, &ventana);
    manual_->exec();
}

void VentanaTrelvada::mostrarVentana(asientos::ModeloFrmConciliacion& v) {
    asientos::MostrarFrmConciliacion(v, &ventana);
}

}  // namespace trelvada
