#pragma once

#include <QFlags>
#include <QString>
#include <cstddef>
#include <iterator>
#include <optional>

#include "platform/UtilVoxEstado.h"
#include "reconciliation/window/ControlesVentana.h"
#include "reconciliation/window/ListaConciliacion.h"

namespace trelvada::conciliacion {

// Every command of the reconciliation window. The controller handles each one in a switch without
// a default, and `puertasDe` below declares the gates of each, so a command added here and left
// unhandled or undeclared does not compile warning-free.
enum class Comando {
    // First toolbar: its command words.
    Nuevo,
    Borrar,
    Grabar,
    Consultar,
    Reporte,
    Cerrar,
    Cancelar,
    // Second toolbar: its captions.
    Finalizar,
    Importar,
    Comparar,
    CargaManual,
    EliminarMov,
    Actualizar,
    Buscar,
    VerCuenta,
    // Buttons and check boxes of the window.
    Cargar,                    // CmdEjecutar "&Cargar >>>"
    Aplicar,                   // CmdConciliar
    QuitarIzquierda,           // CmdQuitarI
    QuitarDerecha,             // CmdQuitarD
    CargarAsiento,             // CmdAsiento
    SeleccionarTodoIzquierda,  // cmdSelTodoI
    SeleccionarTodoDerecha,    // cmdSelTodoD
    VerConciliados,            // ChkConciliados "&Ver Movimientos Conciliados"
    CorregirCobranza,          // CmdModificar "Corregir co&branza"
    CorregirAsiento,           // CmdCorregirAsiento "Corregir a&siento"
    AccesoCobranzas,           // cmdAccesoCobranzas "Cargar Cobranzas"
    GuardarConfiguracion,      // cmdGrabaCfg "&Guardar Configuración"
    // Controls of the import-settings tab; the index tells which of an array.
    CampoImportado,   // chkCampos(i)
    TipoDatos,        // OptTipoDatos(i)
    Separador,        // OptSeparadores(i)
    OtroSeparador,    // ChkOtroSeparador
    ArchivoGenerico,  // chkExcel
    ArchivoDatanet,   // ChkDatanet
    // The lists' pop-up menus ("Cargar" of the right list's is CargarAsiento).
    VerAsiento,              // mnuConcVerAsiento, on the selected left row
    ExportarIzquierda,       // mnuConcExportar of the left list
    ExportarDerecha,         // mnuConcExportar of the right list
    EliminarDeConciliacion,  // mnuConcEliminar "Eliminar de Conciliación", on the selected left row
    // The last command: a new one goes above, and this then names it (the tests walk up to it).
    Ultimo = EliminarDeConciliacion,
};

// The rules several commands share. Each is checked at one gate (PuertasComando) that the
// controller passes a command through before it runs; `puertasDe` is where each command says which.
enum class Puerta : unsigned {
    // It acts on the reconciliation being worked on (ModeloTrelvada::Abierta): refused, saying that
    // none is open, when there is none (it would act on whatever number the box holds).
    Abierta = 1u << 0,
    // It changes the open reconciliation: refused while that is read-only (finalized, or a database
    // that takes no writes).
    Escritura = 1u << 1,
    // It stores the period boxes, or adds the ledger's lines of the period: each box the mode shows
    // holds a date, and a period whose boxes changed since the reconciliation was opened or loaded
    // must not end before it starts.
    Periodo = 1u << 2,
    // It writes the reconciliation's tables: refused, naming the owner, while another owner holds
    // the number; and each transaction it begins confirms this user's lock first, inside it, so a
    // take-over while it runs stops its next write.
    Dueno = 1u << 3,
    // It would drop ticks and links not saved yet: "¿Grabar los cambios de la conciliación N?" first
    // (Sí saves, No drops them, Cancelar keeps all as it was and the command does not run).
    SinGrabar = 1u << 4,
};
// A command's set of gates.
Q_DECLARE_FLAGS(Puertas, Puerta)
Q_DECLARE_OPERATORS_FOR_FLAGS(Puertas)

// One row per command: everything the window knows of it. The toolbars, the lookup of a toolbar's
// text, whether the command is available now, the greying of a read-only reconciliation and the
// bank-mode test are all read from here, so a command's enabled state and its gates cannot part.
struct FilaComando {
    Comando comando;
    std::optional<BotonUtilVox> boton = std::nullopt;  // the first toolbar's button that raises it (its word)
    const char* caption = nullptr;                     // the second toolbar's button that raises it, in order
    int imagen = 0;                                    // ... that button's image and tooltip
    const char* ayuda = nullptr;
    // The window control whose enabled state the command follows (a hidden button behind the
    // second toolbar, a button, a check box, the settings tab); none: the first toolbar's button,
    // or always there (the lists' pop-up menus offer theirs on a selected row).
    const QString* control = nullptr;
    Puertas puertas = {};
    bool soloBanco = false;  // the statement side: account mode has none, and never offers it
    // Greyed while the open reconciliation is read-only; such a command declares the read-only
    // gate too, so reached any other way it is refused all the same.
    bool grisSoloLectura = false;
};

namespace puertas {
inline constexpr Puertas kEscribe = Puerta::Escritura | Puerta::Dueno;
inline constexpr Puertas kEnLaAbierta = Puerta::Abierta | Puerta::Escritura | Puerta::Dueno;
}  // namespace puertas

// The rows, in the enumeration's order.
inline constexpr FilaComando kComandos[] = {
    // First toolbar. NUEVO releases this user's lock of a number no list holds; CONSULTAR's lookup
    // of the number box validates the number, and that validation asks about the unsaved work
    // itself before the window leaves its reconciliation for another (DejarAbierta); BORRAR deletes
    // the whole reconciliation after a question of its own; REPORTE prints the open one's witness;
    // closing the reconciliation or the window drops what is not saved.
    {.comando = Comando::Nuevo, .boton = BotonUtilVox::Nuevo},
    {.comando = Comando::Borrar, .boton = BotonUtilVox::Borrar, .puertas = puertas::kEnLaAbierta},
    {.comando = Comando::Grabar,
     .boton = BotonUtilVox::Grabar,
     .puertas = puertas::kEnLaAbierta | Puerta::Periodo,
     .grisSoloLectura = true},
    {.comando = Comando::Consultar, .boton = BotonUtilVox::Consultar},
    {.comando = Comando::Reporte, .boton = BotonUtilVox::Reporte, .puertas = Puerta::Abierta},
    {.comando = Comando::Cerrar, .boton = BotonUtilVox::Cerrar, .puertas = Puerta::SinGrabar},
    {.comando = Comando::Cancelar, .boton = BotonUtilVox::Cancelar, .puertas = Puerta::SinGrabar},
    // Second toolbar: each stands for a hidden button of the window. "Comparar" writes nothing (its
    // pairs stay in the lists until saved), but a finalized reconciliation is not compared again.
    {.comando = Comando::Finalizar,
     .caption = "Finalizar",
     .imagen = 10,
     .ayuda = "Finalizar Conciliacion",
     .control = &ctl::cmdFinalizar,
     .puertas = puertas::kEnLaAbierta | Puerta::Periodo,
     .grisSoloLectura = true},
    {.comando = Comando::Importar,
     .caption = "Importar",
     .imagen = 11,
     .ayuda = "Importar",
     .control = &ctl::cmdImportar,
     .puertas = puertas::kEnLaAbierta,
     .soloBanco = true,
     .grisSoloLectura = true},
    {.comando = Comando::Comparar,
     .caption = "Comparar",
     .imagen = 12,
     .ayuda = "Comparar",
     .control = &ctl::cmdComparar,
     .puertas = Puerta::Escritura,
     .grisSoloLectura = true},
    {.comando = Comando::CargaManual,
     .caption = "Carga Manual",
     .imagen = 13,
     .ayuda = "Carga Manual",
     .control = &ctl::CmdManual,
     .puertas = puertas::kEnLaAbierta,
     .soloBanco = true,
     .grisSoloLectura = true},
    {.comando = Comando::EliminarMov,
     .caption = "Eliminar Mov",
     .imagen = 14,
     .ayuda = "Eliminar Movimientos",
     .control = &ctl::CmdBorrarManual,
     .puertas = puertas::kEscribe,
     .soloBanco = true,
     .grisSoloLectura = true},
    {.comando = Comando::Actualizar,
     .caption = "Actualizar",
     .imagen = 15,
     .ayuda = "Actualizar",
     .control = &ctl::CmdCargar,
     .puertas = puertas::kEnLaAbierta | Puerta::Periodo,
     .grisSoloLectura = true},
    {.comando = Comando::Buscar,
     .caption = "Buscar",
     .imagen = 16,
     .ayuda = "Buscar",
     .control = &ctl::cmdFind},
    {.comando = Comando::VerCuenta, .caption = "Ver Cuenta", .imagen = 17, .ayuda = "Ver Cuenta"},
    // Buttons and check boxes of the window. "Cargar >>>" checks the period in its own validation,
    // after that may have filled a box. The release reloads its side (the left one both), replacing
    // unsaved marks with what is stored, after its own question; "Ver Movimientos Conciliados"
    // reloads both (a read-only reconciliation without writing): their reload reads the ledger by
    // the period the lists were read by, stores no period and adds no ledger line. The correction
    // window's refresh adds the ledger's new lines (not to a read-only reconciliation, which it
    // still corrects).
    {.comando = Comando::Cargar,
     .control = &ctl::CmdEjecutar,
     .puertas = puertas::kEscribe,
     .grisSoloLectura = true},
    {.comando = Comando::Aplicar,
     .control = &ctl::CmdConciliar,
     .puertas = puertas::kEnLaAbierta | Puerta::Periodo,
     .grisSoloLectura = true},
    {.comando = Comando::QuitarIzquierda,
     .control = &ctl::CmdQuitarI,
     .puertas = puertas::kEnLaAbierta | Puerta::SinGrabar},
    {.comando = Comando::QuitarDerecha,
     .control = &ctl::CmdQuitarD,
     .puertas = puertas::kEnLaAbierta | Puerta::SinGrabar},
    {.comando = Comando::CargarAsiento,
     .control = &ctl::CmdAsiento,
     .puertas = puertas::kEnLaAbierta | Puerta::Periodo},
    {.comando = Comando::SeleccionarTodoIzquierda, .control = &ctl::cmdSelTodoI},
    {.comando = Comando::SeleccionarTodoDerecha, .control = &ctl::cmdSelTodoD},
    {.comando = Comando::VerConciliados,
     .control = &ctl::ChkConciliados,
     .puertas = Puerta::Abierta | Puerta::Dueno | Puerta::SinGrabar},
    {.comando = Comando::CorregirCobranza,
     .control = &ctl::CmdModificar,
     .puertas = Puerta::Abierta | Puerta::Dueno | Puerta::Periodo},
    {.comando = Comando::CorregirAsiento, .control = &ctl::CmdCorregirAsiento},
    {.comando = Comando::AccesoCobranzas, .control = &ctl::cmdAccesoCobranzas},
    // The account's import settings, not the reconciliation's.
    {.comando = Comando::GuardarConfiguracion, .control = &ctl::cmdGrabaCfg},
    {.comando = Comando::CampoImportado, .control = &ctl::TabConfiguracion},
    {.comando = Comando::TipoDatos, .control = &ctl::TabConfiguracion},
    {.comando = Comando::Separador, .control = &ctl::TabConfiguracion},
    {.comando = Comando::OtroSeparador, .control = &ctl::TabConfiguracion},
    {.comando = Comando::ArchivoGenerico, .control = &ctl::TabConfiguracion},
    {.comando = Comando::ArchivoDatanet, .control = &ctl::TabConfiguracion},
    // The lists' pop-up menus. A command that acts on a row of the lists ("Eliminar Mov",
    // "Eliminar de Conciliación") needs no open reconciliation: the lists are empty while none is
    // open.
    {.comando = Comando::VerAsiento},
    {.comando = Comando::ExportarIzquierda},
    {.comando = Comando::ExportarDerecha},
    {.comando = Comando::EliminarDeConciliacion, .puertas = puertas::kEscribe},
};

constexpr std::size_t kCantidadComandos = static_cast<std::size_t>(Comando::Ultimo) + 1;

// Every command has its row, in its place: a command added to the enumeration without one fails to
// compile here.
constexpr bool filasEnOrden() {
    if (std::size(kComandos) != kCantidadComandos) return false;
    for (std::size_t i = 0; i < std::size(kComandos); ++i)
        if (static_cast<std::size_t>(kComandos[i].comando) != i) return false;
    return true;
}
static_assert(filasEnOrden(), "one row per command, in the enumeration's order");

constexpr const FilaComando& filaDe(Comando c) {
    return kComandos[static_cast<std::size_t>(c)];
}

// The gates of each command.
constexpr Puertas puertasDe(Comando c) {
    return filaDe(c).puertas;
}

// A command greyed on a read-only reconciliation is refused on it when reached otherwise.
constexpr bool grisesConSuPuerta() {
    for (const FilaComando& f : kComandos)
        if (f.grisSoloLectura && !f.puertas.testFlag(Puerta::Escritura)) return false;
    return true;
}
static_assert(grisesConSuPuerta(), "a command greyed when read-only declares the read-only gate");

// The command of a toolbar text, compared without regard to case: the first toolbar's command
// words, the second toolbar's captions. Nothing for a text no button carries.
std::optional<Comando> ComandoBarra1(const QString& palabra);
std::optional<Comando> ComandoBarra2(const QString& caption);

class ModeloTrelvada;

// Whether the command can run now: in its mode, and with its toolbar button or its control enabled.
bool Disponible(const ModeloTrelvada& m, Comando c);
// Whether the command is one of the window's mode (account mode has no statement side).
bool DelModo(const ModeloTrelvada& m, Comando c);
// True for the control of a command of the statement side, which account mode keeps disabled.
bool ControlSoloDeBanco(const QString& control);
// Greys, or makes available again, the commands a read-only reconciliation does not offer.
void GrisarSoloLectura(ModeloTrelvada& m, bool soloLectura);
// The second toolbar's buttons, in order, each showing its hidden button's enabled state.
void CrearBarra2(ModeloTrelvada& m);
// The second toolbar's button of a hidden button shows that button's enabled state.
void ReflejarEnBarra2(ModeloTrelvada& m, const QString& control);

// Where the window forwards the person's actions. The program's controller takes each one as a
// command of its own: while one runs, the window takes no other input.
class ReceptorTrelvada {
  public:
    virtual ~ReceptorTrelvada() = default;
    // A button, check box or toolbar command; `indice` picks one of a control array.
    virtual void Ejecutar(Comando comando, int indice = -1) = 0;
    // Enter on a header box (validate it and move on), a right click on it (its lookup).
    virtual void CajaAceptada(int indice) = 0;
    virtual void CajaConsultada(int indice) = 0;
    // A mouse button released on a list (1 left, 2 right): the list's pop-up menu.
    virtual void ListaSoltada(Lado lado, int boton) = 0;
    // The window's key preview; `codigoTecla` comes back 0 when the key was used.
    virtual void TeclaVentana(int& codigoTecla, int modificadores) = 0;
    // The window's close button; true when the window may close.
    virtual bool CerrarVentana() = 0;
};

}  // namespace trelvada::conciliacion
