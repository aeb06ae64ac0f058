/*
 * Turns what happens in the reconciliation window into commands and runs them one at a time. A
 * toolbar click reaches Ejecutar, which drops a disabled command; comando then takes the busy flag
 * and reports errors, pasarYEjecutar asks the mode, the number box and the gates, and ejecutar
 * dispatches to the routine objects. Those routines can call back through the service overrides at
 * the end, which forward to free functions, to the gates, to the import or to the screen. They
 * work on one shared modelo, and a new command starts only while ocupado_ is false.
 */
#include "ControladorTrelvada.h"

#include "core/InformaError.h"
#include "platform/RespuestasError.h"
#include "reconciliation/loading/ComandosCarga.h"
#include "reconciliation/loading/RecargaConciliacion.h"
#include "reconciliation/matching/EventosListas.h"
#include "reconciliation/matching/LiberarFilas.h"
#include "reconciliation/matching/VentanaMatching.h"
#include "reconciliation/window/Finalizacion.h"

namespace trelvada {

using conciliacion::Comando;
using conciliacion::Lado;
namespace ctl = conciliacion::ctl;

// Members are built in the order the class declares them: comandos needs cabecera and importacion
// needs puertas, so those must stay declared first. entorno_ is bound after the routine objects,
// so a constructor that receives *this must not yet call a service that uses it.
ControladorTrelvada::ControladorTrelvada(conciliacion::ModeloTrelvada& m, sesion::Dll_Display& a,
                                         EntornoTrelvada& entorno, importacion::OrigenExterno& origen,
                                         conciliacion::PuertasOmitidas omitidas)
    : modelo(m),
      aviso(a),
      cabecera(m, *this),
      comandos(m, cabecera, *this),
      puertas(
          m, [this] { return comandos.GrabarAbierta(); },
          [this] { conciliacion::DescartarSinGrabar(modelo); }, std::move(omitidas)),
      botones(m, *this),
      listas(m, a, entorno),
      importacion(m, a, origen, entorno, puertas),
      numeracion(m.sesion),
      entorno_(entorno) {
    // The toolbars raise their command words and captions.
    barra1_ = QObject::connect(&m.UtilVox1, &UtilVoxEstado::ClickBoton, &m.UtilVox1,
                               [this](const QString& palabra) {
                                   // A word that ComandoBarra1 maps to no command is dropped. The
                                   // rest go through Ejecutar, so a disabled command is ignored
                                   // here too.
                                   if (auto c = conciliacion::ComandoBarra1(palabra)) Ejecutar(*c);
                               });
    barra2_ = QObject::connect(&m.UtilVox2, &UtilVoxEstado::ClickBoton, &m.UtilVox2,
                               [this](const QString& caption) {
                                   if (auto c = conciliacion::ComandoBarra2(caption)) Ejecutar(*c);
                               });
}

ControladorTrelvada::~ControladorTrelvada() {
    // The connections have the model's toolbars as context, and the model can outlive this object.
    // Their lambdas hold this, so without the disconnection a later click would call into a
    // destroyed controller.
    QObject::disconnect(barra1_);
    QObject::disconnect(barra2_);
}

template <typename F>
void ControladorTrelvada::comando(const QString& rutina, F&& cuerpo) {
    // A call made while another command runs, for instance from the event loop of a dialog, does
    // nothing and gives no message. Code already inside a command must therefore call
    // pasarYEjecutar directly, since Ejecutar would be refused.
    if (ocupado_) return;
    ocupado_ = true;
    Ocupacion::Guardia guardia(modelo.sesion.ocupacion);
    try {
        cuerpo();
    } catch (const ErrorTrelvada& e) {
        // A write another owner of the number refused (the guard of a transaction the command
        // began) is no failure of the program: the owner's sentence alone, as the gate says it.
        if (!avisarNumeroDeOtro(modelo.sesion.dialogos, e.info()))
            core::InformaError(modelo.sesion.dialogos, modelo.sesion.reloj, e.info(),
                               estilo::kSoloAceptar | estilo::kCritico, rutina);
    } catch (const std::exception& e) {
        core::InformaError(
            modelo.sesion.dialogos, modelo.sesion.reloj,
            {errores::kInesperado, QString::fromLocal8Bit(e.what()), QStringLiteral("Trelvada")},
            estilo::kSoloAceptar | estilo::kCritico, rutina);
    }
    // Reached after success and after a reported error alike, so a command that stopped halfway
    // does not leave the hourglass on. The flag falls only now, so the error dialog itself still
    // counts as busy.
    modelo.fijarRelojDeArena(false);
    ocupado_ = false;
}

bool ControladorTrelvada::Form_Load() {
    comando(QStringLiteral("Form_Load"), [this] { modelo.Form_Load(*this); });
    // iniciada_ begins false and only IniciarAplicacion sets it. A load that fails before that
    // call gives false; one that fails after a successful start-up is reported and still gives
    // true.
    return iniciada_;
}

bool ControladorTrelvada::disponible(Comando c) const {
    return conciliacion::Disponible(modelo, c);
}

void ControladorTrelvada::Ejecutar(Comando c, int indice) {
    if (disponible(c)) EjecutarAunqueGris(c, indice);
}

void ControladorTrelvada::EjecutarAunqueGris(Comando c, int indice) {
    comando(QStringLiteral("Trelvada"), [this, c, indice] { pasarYEjecutar(c, indice); });
}

bool ControladorTrelvada::pasarYEjecutar(Comando c, int indice) {
    // A command of the other mode is not the window's, however it is reached.
    if (!conciliacion::DelModo(modelo, c)) return false;
    // A first load with nothing open settles the number box's reconciliation through the door
    // before its gates judge it (a stored one opens: a finalized one is then only read).
    if (c == Comando::Cargar && !modelo.Abierta && !cabecera.EntrarPorLaCaja()) return false;
    // confirmacion(c) only builds the question; the gates decide when to ask it. The command
    // travels as a callback with its own copies of c and indice.
    if (puertas.pasar(
            c, [this, c, indice] { ejecutar(c, indice); }, confirmacion(c)))
        return true;
    // A refused tick of "Ver Movimientos Conciliados" goes back to what the lists show.
    if (c == Comando::VerConciliados)
        modelo.fijarValor(ctl::ChkConciliados, !modelo.valor(ctl::ChkConciliados));
    return false;
}

void ControladorTrelvada::ejecutar(Comando c, int indice) {
    auto& m = modelo;
    // The second toolbar's commands answer their errors as the first toolbar does: error 5 goes on.
    const PreguntaError barra = dialogoDeError(m.sesion.util, QStringLiteral("UtilVox1_click"), true);
    // Cases wrapped in ejecutarPaso answer their errors through barra; in the others an exception
    // that leaves the routine rises to comando, which reports it and ends the command. indice
    // matters only to CampoImportado, TipoDatos and Separador; callers with no index leave it at
    // -1.
    switch (c) {
        case Comando::Nuevo:
            return comandos.Nuevo();
        case Comando::Borrar:
            return comandos.Borrar();
        case Comando::Grabar:
            comandos.Grabar();
            return;
        case Comando::Consultar:
            return comandos.Consultar();
        case Comando::Reporte:
            return (void)ejecutarPaso([this] { comandos.ImprimirConciliacion(); }, barra);
        case Comando::Cerrar:
            return comandos.Form_Unload();
        case Comando::Cancelar:
            return comandos.Cancelar();
        case Comando::Finalizar:
            return (void)ejecutarPaso([this] { conciliacion::cmdFinalizar_Click(modelo, comandos); }, barra);
        case Comando::Importar:
            return (void)ejecutarPaso([this] { importacion.cmdImportar_Click(); }, barra);
        case Comando::Comparar:
            return (void)ejecutarPaso([this] { conciliacion::cmdComparar(modelo, aviso); }, barra);
        case Comando::CargaManual:
            return (void)ejecutarPaso([this] { importacion.CmdManual_Click(); }, barra);
        case Comando::EliminarMov:
            return (void)ejecutarPaso([this] { importacion.CmdBorrarManual_Click(); }, barra);
        case Comando::Actualizar:
            return (void)ejecutarPaso([this] { conciliacion::CmdCargar_Click(modelo, aviso); }, barra);
        case Comando::Buscar:
            return (void)ejecutarPaso([this] { listas.cmdFind_Click(); }, barra);
        case Comando::VerCuenta:
            return (void)ejecutarPaso([this] { botones.VerCuenta(); }, barra);
        case Comando::Cargar:
            return conciliacion::CmdEjecutar_Click(m, cabecera, aviso);
        case Comando::Aplicar:
            conciliacion::CmdConciliar(m);
            return;
        case Comando::QuitarIzquierda:
            return quitar(Lado::Izquierda);
        case Comando::QuitarDerecha:
            return quitar(Lado::Derecha);
        case Comando::CargarAsiento:
            // A false from CmdAsiento_Click skips the posting, but the totals are worked out again
            // in both cases.
            if (listas.CmdAsiento_Click()) cargarAsiento();
            conciliacion::CalcularTotales(m);
            return;
        case Comando::SeleccionarTodoIzquierda:
            return listas.cmdSelTodo_Click(Lado::Izquierda);
        case Comando::SeleccionarTodoDerecha:
            return listas.cmdSelTodo_Click(Lado::Derecha);
        case Comando::VerConciliados:
            return conciliacion::ChkConciliados_Click(m, aviso);
        case Comando::CorregirCobranza:
            return corregirCobranza();
        case Comando::CorregirAsiento:
            return botones.CmdCorregirAsiento_Click();
        case Comando::AccesoCobranzas:
            return botones.cmdAccesoCobranzas_Click();
        case Comando::GuardarConfiguracion:
            return importacion.cmdGrabaCfg_Click();
        case Comando::CampoImportado:
            return importacion.chkCampos_Click(indice);
        case Comando::TipoDatos:
            return importacion.OptTipoDatos_Click(indice);
        case Comando::Separador:
            return importacion.OptSeparadores_Click(indice);
        case Comando::OtroSeparador:
            return importacion.ChkOtroSeparador_Click();
        case Comando::ArchivoGenerico:
            return importacion.chkExcel_Click();
        case Comando::ArchivoDatanet:
            return importacion.ChkDatanet_Click();
        case Comando::VerAsiento:
            return listas.VerAsiento();
        case Comando::ExportarIzquierda:
            return (void)listas.ExportarLista(Lado::Izquierda);
        case Comando::ExportarDerecha:
            return (void)listas.ExportarLista(Lado::Derecha);
        case Comando::EliminarDeConciliacion:
            return listas.EliminarFila(entorno_.filaSeleccionada(Lado::Izquierda));
    }
}

std::function<bool()> ControladorTrelvada::confirmacion(Comando c) {
    switch (c) {
        case Comando::QuitarIzquierda:
            return [this] { return conciliacion::ConfirmarQuitar(modelo, Lado::Izquierda); };
        case Comando::QuitarDerecha:
            return [this] { return conciliacion::ConfirmarQuitar(modelo, Lado::Derecha); };
        default:
            // An empty function stands for a command with no question of its own.
            return {};
    }
}

void ControladorTrelvada::quitar(Lado lado) {
    // The last argument limits the reload to the right list: quitar(Lado::Derecha) passes true,
    // while quitar(Lado::Izquierda) passes false and the load is not limited. When Quitar returns
    // false nothing is reloaded.
    if (listas.Quitar(lado)) conciliacion::CargarConciliacion(modelo, aviso, lado == Lado::Derecha);
}

void ControladorTrelvada::cargarAsiento() {
    asientos::CargarAsientoDiferencia(modelo, numeracion, entorno_);
    // The posted entry moves the account's balance.
    conciliacion::MostrarSaldos(modelo);
}

void ControladorTrelvada::corregirCobranza() {
    const auto c = botones.ComprobanteACorregir();
    if (!c) return;
    // The window is modal, so the steps below run once it has closed and show what it left in the
    // ledger.
    entorno_.ModificarAsientos(*c);
    // Corrected lines show their new state at once, corrected or not; a read-only (finalized)
    // reconciliation stays as it was stored, since the refresh writes, but the account's balances
    // show what the ledger now holds (the refresh shows them too).
    if (modelo.SoloLectura)
        conciliacion::MostrarSaldos(modelo);
    else
        conciliacion::CmdCargar_Click(modelo, aviso);
}

void ControladorTrelvada::CajaAceptada(int indice) {
    comando(QStringLiteral("CAMPO_VALIDA"), [this, indice] {
        int enter = Qt::Key_Return;
        cabecera.TxtFields_KeyDown(indice, enter, 0);
    });
}

void ControladorTrelvada::CajaConsultada(int indice) {
    comando(QStringLiteral("cmdConsultar"),
            [this, indice] { cabecera.TxtFields_MouseDown(indice, Qt::RightButton); });
}

void ControladorTrelvada::ListaSoltada(Lado lado, int boton) {
    comando(QStringLiteral("Lvw_MouseUp"), [this, lado, boton] {
        // MenuLista runs inside the command, so ocupado_ is already set and Ejecutar would refuse
        // the choice; it goes straight to pasarYEjecutar. That skips disponible and leaves the
        // mode and the gates to judge it.
        if (const auto c = listas.MenuLista(lado, boton)) pasarYEjecutar(*c, -1);
    });
}

void ControladorTrelvada::TeclaVentana(int& codigoTecla, int modificadores) {
    if (ocupado_) {
        codigoTecla = 0;
        return;
    }
    // Keys bound to the first toolbar raise its commands from here.
    if (modelo.Form_KeyDown(codigoTecla, modificadores)) Ejecutar(Comando::Buscar);
}

bool ControladorTrelvada::CerrarVentana() {
    // The close button is refused while a command runs, without a question; otherwise it is
    // "CERRAR", and the person may keep the window to save what is not saved.
    if (ocupado_) return false;
    // Turns false only when pasarYEjecutar reports a refusal. An error thrown while closing is
    // reported by comando and leaves it true, so the window still closes.
    bool cierra = true;
    comando(QStringLiteral("Form_Unload"), [this, &cierra] { cierra = pasarYEjecutar(Comando::Cerrar, -1); });
    return cierra;
}

// ---------------------------------------------------------------------------------------------
// What the window's own routines start.

void ControladorTrelvada::IniciarAplicacion() {
    // The service returns nothing, so the result is kept here for Form_Load to return.
    iniciada_ = entorno_.IniciarAplicacion();
}
void ControladorTrelvada::PrepararVentana() {
    entorno_.PrepararVentana();
}
void ControladorTrelvada::CalcularTotales() {
    // The qualifier is needed: inside this class the plain name finds the member and lookup stops
    // there, so the free function would not be seen. The same holds for the other overrides that
    // share a name with a function in conciliacion.
    conciliacion::CalcularTotales(modelo);
}
void ControladorTrelvada::MostrarSaldos() {
    conciliacion::MostrarSaldos(modelo);
}
void ControladorTrelvada::RefrescarIconos() {
    conciliacion::RefrescarIconos(modelo);
}
void ControladorTrelvada::ActualizarDatos() {
    conciliacion::ActualizarDatos(modelo);
}
void ControladorTrelvada::LeerConfigImportacion() {
    importacion.LeerConfigImportacion();
}
void ControladorTrelvada::RecuperarNoConciliados() {
    conciliacion::RecuperarNoConciliados(modelo);
}
void ControladorTrelvada::PeriodoPorDefecto() {
    conciliacion::PeriodoPorDefecto(modelo);
}
void ControladorTrelvada::CargarConciliacion(bool soloLadoDerecho) {
    conciliacion::CargarConciliacion(modelo, aviso, soloLadoDerecho);
}
bool ControladorTrelvada::PuertaSinGrabar() {
    // cabecera and comandos are built before puertas and receive only *this, so this service and
    // DejarAbierta are their way to the gates.
    return puertas.sinGrabar();
}
bool ControladorTrelvada::DejarAbierta(const QString& numero) {
    return puertas.dejarAbierta(numero);
}
qint64 ControladorTrelvada::filaSeleccionada(Lado lado) {
    return entorno_.filaSeleccionada(lado);
}
void ControladorTrelvada::ImprimirTestigo(const conciliacion::DatosTestigo& datos) {
    entorno_.ImprimirTestigo(datos);
}

}  // namespace trelvada
