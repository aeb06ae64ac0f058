/*
 * Connects the two reconciliation lists to what the person does with them: check clicks, the
 * pop-up menu, find, select-all, export, release and the removal of one left row. The check clicks
 * arrive through two signal connections held for the object's lifetime, and the other routines are
 * called directly. MenuLista runs no command itself but returns the chosen one to its caller, and
 * CmdAsiento_Click likewise just answers whether the entry may go ahead. Both lists share one menu
 * holder, so the menu is adjusted to the list's side before it pops up.
 */
#include "reconciliation/matching/MenusListas.h"

#include "platform/Carpetas.h"
#include "platform/FallaBase.h"
#include "reconciliation/matching/EventosListas.h"
#include "reconciliation/matching/GrabarConciliacion.h"
#include "reconciliation/matching/Mensajes.h"
#include "reconciliation/matching/TextoVinculo.h"
#include "reconciliation/matching/VentanaMatching.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/BotonesHermanos.h"
#include "session/MenuExes.h"
#include "tools/ExportarListView.h"

namespace trelvada::conciliacion {

namespace {

bool es(const QString& respuesta, const char* palabra) {
    return respuesta.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString ParametroVisorAsiento(const FilaLista& fila) {
    const ComprobanteFila c = comprobanteDeFila(fila);
    return QStringLiteral("@TC=") + c.tc + QStringLiteral("|@Sucursal=") + c.sucursal +
           QStringLiteral("|@Numero=") + c.numero + QStringLiteral("|@Letra=") + c.letra +
           QStringLiteral("|");
}

RutinasListas::RutinasListas(ModeloTrelvada& modelo, sesion::Dll_Display& aviso, VistaListas& vista,
                             sesion::FrmMenus& menus)
    : vistaIzquierda(modelo.Lvw, vista),
      vistaDerecha(modelo.Lvw2, vista),
      m_(modelo),
      aviso_(aviso),
      vista_(vista),
      menus_(menus) {
    // The list, not this object, is the connection's context, so Qt would keep calling the lambda
    // after this object is gone. The handle is kept so that the destructor can cut the connection.
    marcaIzquierda_ = QObject::connect(&m_.Lvw, &ListaConciliacion::marcaCambiadaPorUsuario, &m_.Lvw,
                                       [this](qint64 fila, bool) { Lvw_ItemCheck(m_, fila); });
    marcaDerecha_ = QObject::connect(&m_.Lvw2, &ListaConciliacion::marcaCambiadaPorUsuario, &m_.Lvw2,
                                     [this](qint64 fila, bool) { Lvw2_ItemCheck(m_, fila); });
}

// The lambdas capture `this` while the lists belong to the model, which may outlive this object;
// without these disconnects a later check click would run on a destroyed object.
RutinasListas::~RutinasListas() {
    QObject::disconnect(marcaIzquierda_);
    QObject::disconnect(marcaDerecha_);
}

// The screen's index is checked against the rows shown now, so callers get either a place they can
// read or -1.
qint64 RutinasListas::seleccionada(Lado lado) const {
    const qint64 i = vista_.filaSeleccionada(lado);
    return i >= 0 && i < m_.lista(lado).cantidadMostradas() ? i : -1;
}

QString RutinasListas::popup() {
    // Cleared first so that a menu closed without a choice yields an empty answer, not the one
    // left by the previous menu.
    menus_.PRespuesta.clear();
    vista_.mostrarMenu(menus_, kMenuListas);
    return menus_.PRespuesta;
}

std::optional<Comando> RutinasListas::MenuLista(Lado lado, int boton) {
    const bool izquierda = lado == Lado::Izquierda;
    if (boton != 2 || seleccionada(lado) < 0) return std::nullopt;
    // Both items are set at every opening, since the holder keeps what the other list's opening
    // left. An item the holder does not have is skipped.
    if (auto* i = menus_.item(QStringLiteral("mnuConcCargarAsiento"))) i->visible = !izquierda;
    if (auto* i = menus_.item(QStringLiteral("mnuConcVerAsiento"))) i->habilitado = izquierda;
    const QString respuesta = popup();
    if (es(respuesta, "Exportar")) return izquierda ? Comando::ExportarIzquierda : Comando::ExportarDerecha;
    // The side is tested along with the answer, so an answer that does not belong to this list
    // gives no command.
    if (izquierda && es(respuesta, "VerAsiento")) return Comando::VerAsiento;
    if (izquierda && es(respuesta, "Eliminar")) return Comando::EliminarDeConciliacion;
    if (!izquierda && es(respuesta, "Cargar")) return Comando::CargarAsiento;
    return std::nullopt;
}

void RutinasListas::VerAsiento() {
    const qint64 fila = seleccionada(Lado::Izquierda);
    if (fila < 0) return;
    QString parametro = ParametroVisorAsiento(m_.Lvw.fila(fila));
    qint64 proceso = 0;
    sesion::MenuExes(m_.sesion, QStringLiteral("SHELL:") + ProgramaVisorAsientos(), parametro, proceso);
}

bool RutinasListas::CmdAsiento_Click() {
    if (seleccionada(Lado::Derecha) >= 0) return true;
    m_.sesion.dialogos.mensaje(mensajes::kSeleccioneMovimientoAsiento,
                               estilo::kSoloAceptar | estilo::kInformacion, mensajes::kAviso);
    return false;
}

void RutinasListas::cmdFind_Click() {
    // With no active list there is nothing to search, and the command does nothing.
    if (m_.ListaActiva) vista_.mostrarBuscar(vista(m_.ListaActiva->lado()));
}

void RutinasListas::cmdSelTodo_Click(Lado lado) {
    SeleccionarTodo(m_, lado);
}

bool RutinasListas::CmdQuitar_Click(Lado lado) {
    // The namespace is needed: the unqualified name would find this member, which hides the free
    // function.
    return conciliacion::CmdQuitar_Click(m_, lado, vista_.progresoQuitar());
}

bool RutinasListas::Quitar(Lado lado) {
    // The -1 puts no limit to a single row: each unchecked row of the list is released.
    return conciliacion::Quitar(m_, lado == Lado::Izquierda, -1, vista_.progresoQuitar());
}

QString RutinasListas::ExportarLista(Lado lado) {
    const QString carpeta = carpetaExportacion.isEmpty() ? Carpetas::datos() : carpetaExportacion;
    return herramientas::ExportarListView(vista(lado), herramientas::OpcionesExportacion{}, aviso_,
                                          m_.sesion.escritorio, m_.sesion.dialogos, m_.sesion.reloj, carpeta);
}

void RutinasListas::EliminarFila(qint64 fila) {
    ListaConciliacion& lista = m_.Lvw;
    if (fila < 0 || fila >= lista.cantidadMostradas()) return;
    const FilaLista& f = lista.fila(fila);
    const ComprobanteFila c = comprobanteDeFila(f);
    const QString texto = mensajes::confirmarEliminarMovimiento(c.tc + c.sucursal + c.numero + c.letra,
                                                                lista.texto(fila, izq::kImporte).trimmed());
    if (m_.sesion.dialogos.mensaje(texto, estilo::kSiNo | estilo::kInformacion, mensajes::kAviso) !=
        respuesta::kSi)
        return;

    // The row's deletion and the release of the links that name it go together.
    ClsAccesoDatos& datos = m_.sesion.datos;
    // Tells the first error the connection kept, so it has to run before another operation could
    // change that list.
    auto informar = [&] {
        m_.sesion.dialogos.mensaje(PrimerTextoDeLaBase(datos), estilo::kSoloAceptar, kTituloPrograma);
    };
    {
        // The block ends the transaction before the list on the screen loses the row; both failure
        // paths leave the function from inside it, with the row still listed.
        Transaccion transaccion(datos);
        // A row without an ID names no stored row.
        const std::vector<qint64> ids = f.id != 0 ? std::vector<qint64>{f.id} : std::vector<qint64>{};
        try {
            AlmacenConciliacion(m_.sesion).borrarFilas(Lado::Izquierda, ids);
        } catch (const ErrorTrelvada&) {
            return informar();  // the refusal, told from the connection's error list
        }
        // Takes the row by its place and reads its ID and link text from the list, so it must run
        // before `quitar`. A row with ID 0 makes it return without touching anything.
        SoltarVinculosDeBorradas(m_, Lado::Izquierda, {fila});
        if (!transaccion.confirmar()) return informar();
    }
    // Reached only after a confirmed commit. `f` refers to a row of this list and must not be used
    // from here on.
    lista.quitar({fila});
    MostrarLiberadas(m_);
    // Totals come last, so that they count the lists as the steps above leave them.
    CalcularTotales(m_);
}

}  // namespace trelvada::conciliacion
