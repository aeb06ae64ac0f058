#pragma once

#include <QStringList>

#include "FilasDePrueba.h"
#include "reconciliation/matching/MenusListas.h"
#include "support/Entorno.h"

namespace trelvada::conciliacion::ayuda {

// The main window's model with the list routines installed, a menu holder of its own, a scripted
// pop-up (it clicks `eleccion`, or closes without a choice when empty) and a scripted selection.
struct ListasPrueba {
    prueba::EntornoPrueba entorno;
    ModeloTrelvada m{entorno.sesion()};
    sesion::Dll_Display aviso;
    sesion::FrmMenus menus;
    RutinasListas rutinas{m, aviso, menus};
    qint64 seleccionIzquierda = -1;
    qint64 seleccionDerecha = -1;
    QString eleccion;
    QStringList menusMostrados;
    QList<bool> recargas;  // CargarConciliacion(soloLadoDerecho) calls

    ListasPrueba() {
        rutinas.instalar();
        m.acciones.filaSeleccionada = [this](Lado lado) {
            return lado == Lado::Izquierda ? seleccionIzquierda : seleccionDerecha;
        };
        m.acciones.CargarConciliacion = [this](bool soloDerecho) { recargas << soloDerecho; };
        rutinas.PopupMenu = [this](sesion::FrmMenus& holder, const QString& nombre) {
            menusMostrados << nombre;
            if (!eleccion.isEmpty()) holder.Clic(eleccion);
        };
        rutinas.carpetaExportacion = entorno.carpeta();
        m.TxtFields.fijarTexto(m.TxtFields.IndiceCampo("IdConciliacion"), "7");
        m.habilitar(ctl::TabConfiguracion, true);
    }

    // A tick or untick as the person's click makes it (it raises the check event).
    void clic(ListaConciliacion& lista, qint64 fila, bool marcada) {
        lista.setData(lista.index(static_cast<int>(fila), 0), marcada ? Qt::Checked : Qt::Unchecked,
                      Qt::CheckStateRole);
    }

    // Stored rows of both sides of reconciliation 7: (ID, checked, link text).
    void guardarIzquierda(int id, bool conciliado, const QString& vinculo) {
        entorno.ejecutar(
            "INSERT INTO MV_CONCILIACION (ID, IDCONCILIACION, CONCILIADO, CONCILIADOCON) VALUES (?, ?, ?, ?)",
            {id, QString(14, ' ') + "7", conciliado ? 1 : 0, vinculo});
    }
    void guardarDerecha(int id, bool conciliado, const QString& vinculo) {
        entorno.ejecutar(
            "INSERT INTO MV_CONCILIACION_AUX (ID, IdConciliacion, CONCILIADO, CONCILIA) VALUES (?, ?, ?, ?)",
            {id, QString(14, ' ') + "7", conciliado ? 1 : 0, vinculo});
    }
    void vincular(int izquierda, int derecha) {
        entorno.ejecutar("INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (?, ?)",
                         {izquierda, derecha});
    }
    QString vinculoGuardado(const char* tabla, const char* columna, int id) {
        return entorno
            .valor(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?")
                       .arg(QLatin1String(columna), QLatin1String(tabla)),
                   {id})
            .toString();
    }
};

}  // namespace trelvada::conciliacion::ayuda
