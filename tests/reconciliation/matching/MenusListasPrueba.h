#pragma once

#include <QStringList>
#include <functional>
#include <optional>

#include "FilasDePrueba.h"
#include "reconciliation/matching/MenusListas.h"
#include "reconciliation/window/PuertasComando.h"
#include "support/Entorno.h"

namespace trelvada::conciliacion::ayuda {

// The main window's model with the list routines over a scripted screen: a menu holder of its own,
// a pop-up that clicks `eleccion` (or closes without a choice when empty), a scripted selection, the
// find windows opened and the release's progress recorded.
struct ListasPrueba : VistaListas, ProgresoQuitar {
    prueba::EntornoPrueba entorno;
    ModeloTrelvada m{entorno.sesion()};
    sesion::Dll_Display aviso;
    sesion::FrmMenus menus;
    RutinasListas rutinas{m, aviso, *this, menus};
    PuertasComando puertas{m, [] { return false; }};
    qint64 seleccionIzquierda = -1;
    qint64 seleccionDerecha = -1;
    QString eleccion;
    QStringList menusMostrados;
    QList<ListaVistaConciliacion*> buscadas;
    std::function<void(double)> alAvanzar;
    std::function<void()> alCeder;

    void mostrarMenu(sesion::FrmMenus& holder, const QString& nombre) override {
        menusMostrados << nombre;
        if (!eleccion.isEmpty()) holder.Clic(eleccion);
    }
    void mostrarBuscar(ListaVistaConciliacion& lista) override { buscadas << &lista; }
    ProgresoQuitar& progresoQuitar() override { return *this; }
    qint64 filaSeleccionada(Lado lado) override {
        return lado == Lado::Izquierda ? seleccionIzquierda : seleccionDerecha;
    }
    double anchoEnPantalla(Lado lado, int columna) override {
        return ListaVistaConciliacion::anchoPorX(m.lista(lado), columna);
    }
    void seleccionar(Lado lado, qint64 fila) override {
        (lado == Lado::Izquierda ? seleccionIzquierda : seleccionDerecha) = fila;
    }
    void avance(double porcentaje) override {
        if (alAvanzar) alAvanzar(porcentaje);
    }
    void ceder() override {
        if (alCeder) alCeder();
    }

    // A right click on a list: its menu, and the command chosen in it run as the controller runs
    // it (its gates aside); the command, if any.
    std::optional<Comando> soltar(Lado lado, int boton = 2) {
        const std::optional<Comando> c = rutinas.MenuLista(lado, boton);
        if (!c) return c;
        switch (*c) {
            case Comando::VerAsiento:
                rutinas.VerAsiento();
                break;
            case Comando::ExportarIzquierda:
                rutinas.ExportarLista(Lado::Izquierda);
                break;
            case Comando::ExportarDerecha:
                rutinas.ExportarLista(Lado::Derecha);
                break;
            case Comando::EliminarDeConciliacion:
                rutinas.EliminarFila(seleccionIzquierda);
                break;
            default:
                break;
        }
        return c;
    }

    ListasPrueba() {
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
