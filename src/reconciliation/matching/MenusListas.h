#pragma once

#include <QMetaObject>
#include <QString>
#include <optional>

#include "reconciliation/matching/LiberarFilas.h"
#include "reconciliation/window/ComandosVentana.h"
#include "reconciliation/window/ListaVistaConciliacion.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "session/Dll_Display.h"
#include "session/FrmMenus.h"

namespace trelvada::conciliacion {

inline const QString kMenuListas = QStringLiteral("mnuEmergenteTrelvada");

// The journal-entry viewer's parameter text for a left row's voucher:
// "@TC=..|@Sucursal=..|@Numero=..|@Letra=..|", pieces sliced from the row as it shows them.
QString ParametroVisorAsiento(const FilaLista& fila);

// What the list routines ask of the screen: the pop-up menu, the find window, the release's
// progress and the selected rows. The program's windows implement it; tests script it.
class VistaListas : public PantallaLista {
  public:
    // Pops a menu of the holder at the mouse pointer and returns once it has closed (the answer is
    // the holder's PRespuesta).
    virtual void mostrarMenu(sesion::FrmMenus& menus, const QString& nombreMenu) = 0;
    // Shows the find window, not modal, on a list.
    virtual void mostrarBuscar(ListaVistaConciliacion& lista) = 0;
    virtual ProgresoQuitar& progresoQuitar() = 0;
    // The selected row of a list; -1 when none.
    virtual qint64 filaSeleccionada(Lado lado) = 0;
};

// The routines around the two lists of the main window: check events, select-all, the release of
// unchecked rows, the two pop-up menus, the find command and the export. The balancing entry that
// the right list's menu and "Cargar Asiento" ask for belongs to the caller: those routines say
// whether it was asked.
class RutinasListas {
  public:
    RutinasListas(ModeloTrelvada& modelo, sesion::Dll_Display& aviso, VistaListas& vista,
                  sesion::FrmMenus& menus = sesion::frmMenus());
    ~RutinasListas();
    RutinasListas(const RutinasListas&) = delete;
    RutinasListas& operator=(const RutinasListas&) = delete;

    // Where exports are written; empty: the data folder.
    QString carpetaExportacion;

    ListaVistaConciliacion vistaIzquierda;
    ListaVistaConciliacion vistaDerecha;
    ListaVistaConciliacion& vista(Lado lado) {
        return lado == Lado::Izquierda ? vistaIzquierda : vistaDerecha;
    }

    // Mouse-up on a list (2 = right button): the list's pop-up menu on its selected row; the command
    // the person chose in it, which the caller runs as any other (nothing when no row is selected
    // or nothing was chosen).
    std::optional<Comando> MenuLista(Lado lado, int boton);
    // "Cargar Asiento", and "Cargar" of the right list's menu: true when a right row is selected
    // (the balancing entry is the caller's); otherwise the person is told what to select.
    bool CmdAsiento_Click();
    // "Ver Asiento" of the left list's menu: the journal-entry viewer on the selected row's voucher.
    void VerAsiento();
    void cmdFind_Click();
    // "Quitar movimientos no conciliados" of one list; true when rows were released (the caller
    // reloads the reconciliation). `Quitar`: the same once the person confirmed it (ConfirmarQuitar).
    bool CmdQuitar_Click(Lado lado);
    bool Quitar(Lado lado);
    void cmdSelTodo_Click(Lado lado);
    // "&Exportar Grilla": the whole list to a workbook opened on the desktop; the file written.
    QString ExportarLista(Lado lado);
    // "Eliminar de Conciliación" on a left row.
    void EliminarFila(qint64 fila);

  private:
    QString popup();
    qint64 seleccionada(Lado lado) const;

    ModeloTrelvada& m_;
    sesion::Dll_Display& aviso_;
    VistaListas& vista_;
    sesion::FrmMenus& menus_;
    QMetaObject::Connection marcaIzquierda_, marcaDerecha_;
};

}  // namespace trelvada::conciliacion
