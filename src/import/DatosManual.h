#pragma once

#include <QObject>
#include <QString>

#include "core/Sesion.h"
#include "platform/ClsControles.h"
#include "platform/Moneda.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/ListaConciliacion.h"

namespace trelvada::importacion {

// The right-list row of a movement typed by hand, appended at the end (AgregarItem of the main
// window), made from the row as stored like every list row (its date is also its due date).
// `RefrescarIconos` then marks the link groups and sorts.
void AgregarItem(conciliacion::ListaConciliacion& derecha,
                 conciliacion::AlmacenConciliacion::LineaGuardada guardado, bool banco);

// "Carga manual de movimientos a conciliar": the state and routines of the manual-movement
// window. Each save inserts one MV_CONCILIACION_AUX row and hands the movement to `AgregarItem`;
// the window stays open, cleared, for the next one.
class DatosManual : public QObject {
    Q_OBJECT
  public:
    explicit DatosManual(core::Sesion& sesion, QObject* padre = nullptr);

    // Box indexes of the array.
    static constexpr int kFecha = 0, kTC = 1, kComprobante = 2, kImporte = 5, kConcepto = 6;

    QString IdConciliacion;  // the reconciliation the movements go to, set by the caller
    QString ID;              // blank: every save inserts a new movement
    ClsControles TxtFields;
    int CampoActivo = kFecha;
    bool HuboError = false;
    bool consultaHabilitada = false;  // toolbar button "Consultar"
    bool visible = false;

    // Load: clears and dates the boxes.
    void Form_Load();
    // Clears every box, puts today into Fecha and the focus into TC.
    void Inicializa(bool MantenerPrimerosCampos = false);
    // A box got the focus.
    void CampoEnfocado(int indice);
    // Enter in a box: validates it and, when it passes, moves on.
    void TeclaAceptar(int indice);
    // Validates one box by its DataField; sets or clears HuboError.
    void CampoValida(int indice);
    // F2 "GRABAR", F5 "CONSULTAR", Esc "SALIR" (any case).
    void EjecutarAccion(const QString& accion);
    void GrabarMovimiento();
    void ConsultarCampo();

    core::Sesion& sesion() { return sesion_; }

  signals:
    // A movement was stored (here as read back): the main window appends its row (AgregarItem)
    // and refreshes the icons.
    void movimientoGrabado(const trelvada::conciliacion::AlmacenConciliacion::LineaGuardada& guardado);
    void focoPedido(int indice);
    void cambiado();
    void cerrar();

  private:
    bool validarFecha(int indice);
    // The amount of the box, or nothing after telling why (not a number, or past the money range).
    std::optional<Moneda> validarImporte(int indice, bool reescribir);
    void fallo(int indice, const QString& mensaje);

    core::Sesion& sesion_;
};

}  // namespace trelvada::importacion
