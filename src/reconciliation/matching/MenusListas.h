#pragma once

#include <QMetaObject>
#include <QString>
#include <functional>

#include "reconciliation/matching/LiberarFilas.h"
#include "reconciliation/window/ListaVistaConciliacion.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "session/Dll_Display.h"
#include "session/FrmMenus.h"

namespace trelvada::conciliacion {

inline const QString kMenuListas = QStringLiteral("mnuEmergenteTrelvada");

// The journal-entry viewer's parameter text for a left row's voucher:
// "@TC=..|@Sucursal=..|@Numero=..|@Letra=..|", pieces sliced from the row as it shows them.
QString ParametroVisorAsiento(const FilaLista& fila);

// The routines around the two lists of the main window: check events, select-all, the release of
// unchecked rows, the two pop-up menus, "Cargar Asiento" without the menu, the find command and
// the export. `instalar` plugs them into the model's hooks; the window (or a test) gives the
// pieces that need a screen through the members below.
class RutinasListas {
  public:
    RutinasListas(ModeloTrelvada& modelo, sesion::Dll_Display& aviso,
                  sesion::FrmMenus& menus = sesion::frmMenus());
    ~RutinasListas();
    RutinasListas(const RutinasListas&) = delete;
    RutinasListas& operator=(const RutinasListas&) = delete;

    void instalar();

    // Pops a menu of the holder at the mouse pointer and returns once it has closed.
    std::function<void(sesion::FrmMenus&, const QString& nombreMenu)> PopupMenu;
    // Shows the find window, not modal, on a list.
    std::function<void(ListaVistaConciliacion&)> mostrarBuscar;
    // The release's progress on PicImg.
    ProgresoQuitar progresoQuitar;
    // The balancing entry for the checked right rows ("Cargar Asiento").
    std::function<void()> CargarAsientoDiferencia;
    // Where exports are written; empty: the data folder.
    QString carpetaExportacion;

    ListaVistaConciliacion vistaIzquierda;
    ListaVistaConciliacion vistaDerecha;
    ListaVistaConciliacion& vista(Lado lado) {
        return lado == Lado::Izquierda ? vistaIzquierda : vistaDerecha;
    }

    // One-shot request of "Cargar" without the menu, raised by CmdAsiento_Click.
    bool CargaAsientoDirecta = false;

    // Mouse-up on a list (2 = right button).
    void Lvw_MouseUp(int boton);
    void Lvw2_MouseUp(int boton);
    void CmdAsiento_Click();
    void cmdFind_Click();
    void CmdQuitarI_Click() { quitar(Lado::Izquierda); }
    void CmdQuitarD_Click() { quitar(Lado::Derecha); }
    void cmdSelTodo_Click(Lado lado);
    // "&Exportar Grilla": the whole list to a workbook opened on the desktop; the file written.
    QString ExportarLista(Lado lado);
    // "Eliminar de Conciliación" on a left row.
    void EliminarFila(qint64 fila);

    bool ocupado() const { return ocupado_; }

  private:
    void quitar(Lado lado);
    QString popup();
    qint64 seleccionada(Lado lado) const;

    ModeloTrelvada& m_;
    sesion::Dll_Display& aviso_;
    sesion::FrmMenus& menus_;
    bool ocupado_ = false;
    QMetaObject::Connection marcaIzquierda_, marcaDerecha_;
};

}  // namespace trelvada::conciliacion
