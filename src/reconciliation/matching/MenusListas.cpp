#include "reconciliation/matching/MenusListas.h"

#include "platform/Carpetas.h"
#include "reconciliation/matching/EventosListas.h"
#include "reconciliation/matching/GrabarConciliacion.h"
#include "reconciliation/matching/TextoVinculo.h"
#include "reconciliation/matching/VentanaMatching.h"
#include "reconciliation/window/BotonesHermanos.h"
#include "session/MenuExes.h"
#include "tools/ExportarListView.h"

namespace trelvada::conciliacion {

namespace {

bool es(const QString& respuesta, const char* palabra) {
    return respuesta.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}

// Holds off the list actions while a release runs (it lets the window process events).
class Ocupado {
  public:
    explicit Ocupado(bool& bandera) : bandera_(bandera) { bandera_ = true; }
    ~Ocupado() { bandera_ = false; }

  private:
    bool& bandera_;
};

}  // namespace

QString ParametroVisorAsiento(const FilaLista& fila) {
    const ComprobanteFila c = comprobanteDeFila(fila);
    return QStringLiteral("@TC=") + c.tc + QStringLiteral("|@Sucursal=") + c.sucursal +
           QStringLiteral("|@Numero=") + c.numero + QStringLiteral("|@Letra=") + c.letra +
           QStringLiteral("|");
}

RutinasListas::RutinasListas(ModeloTrelvada& modelo, sesion::Dll_Display& aviso, sesion::FrmMenus& menus)
    : vistaIzquierda(modelo.Lvw), vistaDerecha(modelo.Lvw2), m_(modelo), aviso_(aviso), menus_(menus) {}

RutinasListas::~RutinasListas() {
    QObject::disconnect(marcaIzquierda_);
    QObject::disconnect(marcaDerecha_);
}

void RutinasListas::instalar() {
    auto& a = m_.acciones;
    a.clics[ctl::CmdQuitarI] = [this] { CmdQuitarI_Click(); };
    a.clics[ctl::CmdQuitarD] = [this] { CmdQuitarD_Click(); };
    a.clics[ctl::cmdSelTodoI] = [this] { cmdSelTodo_Click(Lado::Izquierda); };
    a.clics[ctl::cmdSelTodoD] = [this] { cmdSelTodo_Click(Lado::Derecha); };
    a.clics[ctl::CmdAsiento] = [this] { CmdAsiento_Click(); };
    a.cmdFind_Click = [this] { cmdFind_Click(); };
    QObject::disconnect(marcaIzquierda_);
    QObject::disconnect(marcaDerecha_);
    marcaIzquierda_ = QObject::connect(&m_.Lvw, &ListaConciliacion::marcaCambiadaPorUsuario, &m_.Lvw,
                                       [this](qint64 fila, bool) { Lvw_ItemCheck(m_, fila); });
    marcaDerecha_ = QObject::connect(&m_.Lvw2, &ListaConciliacion::marcaCambiadaPorUsuario, &m_.Lvw2,
                                     [this](qint64 fila, bool) { Lvw2_ItemCheck(m_, fila); });
}

qint64 RutinasListas::seleccionada(Lado lado) const {
    const qint64 i = m_.acciones.filaSeleccionada ? m_.acciones.filaSeleccionada(lado) : -1;
    return i >= 0 && i < m_.lista(lado).filas() ? i : -1;
}

QString RutinasListas::popup() {
    menus_.PRespuesta.clear();
    if (PopupMenu) PopupMenu(menus_, kMenuListas);
    return menus_.PRespuesta;
}

void RutinasListas::Lvw_MouseUp(int boton) {
    if (boton != 2 || ocupado_) return;
    const qint64 fila = seleccionada(Lado::Izquierda);
    if (fila < 0) return;
    if (auto* i = menus_.item(QStringLiteral("mnuConcCargarAsiento"))) i->visible = false;
    if (auto* i = menus_.item(QStringLiteral("mnuConcVerAsiento"))) i->habilitado = true;
    const QString respuesta = popup();
    if (es(respuesta, "VerAsiento")) {
        QString parametro = ParametroVisorAsiento(m_.Lvw.fila(fila));
        qint64 proceso = 0;
        sesion::MenuExes(m_.sesion, QStringLiteral("SHELL:") + ProgramaVisorAsientos(), parametro, proceso);
    } else if (es(respuesta, "Exportar")) {
        ExportarLista(Lado::Izquierda);
    } else if (es(respuesta, "Eliminar")) {
        EliminarFila(fila);
    }
}

void RutinasListas::Lvw2_MouseUp(int boton) {
    if (boton == 2 && !ocupado_ && seleccionada(Lado::Derecha) >= 0) {
        QString respuesta;
        if (CargaAsientoDirecta) {
            respuesta = QStringLiteral("Cargar");
            menus_.PRespuesta = respuesta;
        } else {
            if (auto* i = menus_.item(QStringLiteral("mnuConcCargarAsiento"))) i->visible = true;
            if (auto* i = menus_.item(QStringLiteral("mnuConcVerAsiento"))) i->habilitado = false;
            respuesta = popup();
        }
        if (es(respuesta, "Cargar")) {
            if (PuedeModificar(m_) && CargarAsientoDiferencia) CargarAsientoDiferencia();
        } else if (es(respuesta, "Exportar")) {
            ExportarLista(Lado::Derecha);
        }
    }
    CargaAsientoDirecta = false;
}

void RutinasListas::CmdAsiento_Click() {
    if (ocupado_) return;
    CargaAsientoDirecta = true;
    Lvw2_MouseUp(2);
    CargaAsientoDirecta = false;
    CalcularTotales(m_);
}

void RutinasListas::cmdFind_Click() {
    if (!m_.ListaActiva || !mostrarBuscar) return;
    mostrarBuscar(vista(m_.ListaActiva->lado()));
}

void RutinasListas::cmdSelTodo_Click(Lado lado) {
    if (ocupado_) return;
    SeleccionarTodo(m_, lado);
}

void RutinasListas::quitar(Lado lado) {
    if (ocupado_) return;
    Ocupado ocupado(ocupado_);
    CmdQuitar_Click(m_, lado, progresoQuitar);
}

QString RutinasListas::ExportarLista(Lado lado) {
    const QString carpeta = carpetaExportacion.isEmpty() ? Carpetas::datos() : carpetaExportacion;
    return herramientas::ExportarListView(vista(lado), herramientas::OpcionesExportacion{}, aviso_,
                                          m_.sesion.escritorio, m_.sesion.reloj, carpeta);
}

void RutinasListas::EliminarFila(qint64 fila) {
    if (!PuedeModificar(m_)) return;
    ListaConciliacion& lista = m_.Lvw;
    if (fila < 0 || fila >= lista.filas()) return;
    const FilaLista& f = lista.fila(fila);
    const ComprobanteFila c = comprobanteDeFila(f);
    const QString texto = QStringLiteral("¿Desea eliminar el movimiento ") + c.tc + c.sucursal + c.numero +
                          c.letra + QStringLiteral(" ($ ") + f.texto(izq::kImporte).trimmed() +
                          QStringLiteral(
                              ") de la conciliación actual?\r\n"
                              "Este quedara libre para incluir en una nueva conciliación");
    if (m_.sesion.dialogos.mensaje(texto, estilo::kSiNo | estilo::kInformacion, QStringLiteral("Aviso")) !=
        respuesta::kSi)
        return;

    ClsAccesoDatos& datos = m_.sesion.datos;
    datos.LimpiarErrores();
    datos.EjecutarSQL(QStringLiteral("DELETE FROM MV_CONCILIACION WHERE ID = ?"),
                      {valorId(f.texto(izq::kId))});
    if (!datos.Errores().isEmpty()) {
        m_.sesion.dialogos.mensaje(datos.Errores().first().descripcion, estilo::kSoloAceptar,
                                   kTituloPrograma);
        return;
    }
    SoltarVinculosDeBorradas(m_, Lado::Izquierda, {fila});
    lista.quitar({fila});
    CalcularTotales(m_);
}

}  // namespace trelvada::conciliacion
