#pragma once

#include <QString>
#include <optional>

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
    CorregirCobranza,          // CmdModificar "&Corregir cobranza"
    CorregirAsiento,           // CmdCorregirAsiento "&Corregir asiento"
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
    // It acts on the reconciliation open in the window: refused when none is (its save would write a
    // header for whatever number the box holds).
    Abierta = 1u << 0,
    // It changes the open reconciliation: refused while that is read-only (finalized, or a database
    // that takes no writes).
    Escritura = 1u << 1,
    // It stores the period boxes or reads the ledger by them: a period whose boxes changed since the
    // reconciliation was opened or loaded must not end before it starts.
    Periodo = 1u << 2,
    // It writes the reconciliation's tables: refused, naming the owner, while another owner holds
    // the number; and each transaction it begins confirms this user's lock first, inside it, so a
    // take-over while it runs stops its next write.
    Dueno = 1u << 3,
    // It would drop ticks and links not saved yet: "¿Grabar los cambios de la conciliación N?" first
    // (Sí saves, No drops them, Cancelar keeps all as it was and the command does not run).
    SinGrabar = 1u << 4,
};
using Puertas = unsigned;
constexpr Puertas operator|(Puerta a, Puerta b) {
    return static_cast<unsigned>(a) | static_cast<unsigned>(b);
}
constexpr Puertas operator|(Puertas a, Puerta b) {
    return a | static_cast<unsigned>(b);
}
constexpr bool pasaPor(Puertas puertas, Puerta p) {
    return (puertas & static_cast<unsigned>(p)) != 0;
}

// The gates of each command.
constexpr Puertas puertasDe(Comando c) {
    constexpr Puertas ninguna = 0;
    constexpr Puertas escribe = Puerta::Escritura | Puerta::Dueno;
    constexpr Puertas enLaAbierta = Puerta::Abierta | Puerta::Escritura | Puerta::Dueno;
    switch (c) {
        // Nothing of the reconciliation written or dropped. Consultar's lookup of the number box
        // validates the number, and that validation passes the unsaved-work gate itself before
        // another reconciliation replaces the lists (PuertaOtroNumero).
        case Comando::Nuevo:  // releases this user's lock only
        case Comando::Consultar:
        case Comando::Reporte:
        case Comando::Comparar:  // its pairs stay in the lists until saved
        case Comando::Buscar:
        case Comando::VerCuenta:
        case Comando::SeleccionarTodoIzquierda:
        case Comando::SeleccionarTodoDerecha:
        case Comando::CorregirAsiento:
        case Comando::AccesoCobranzas:
        case Comando::GuardarConfiguracion:  // the account's import settings
        case Comando::CampoImportado:
        case Comando::TipoDatos:
        case Comando::Separador:
        case Comando::OtroSeparador:
        case Comando::ArchivoGenerico:
        case Comando::ArchivoDatanet:
        case Comando::VerAsiento:
        case Comando::ExportarIzquierda:
        case Comando::ExportarDerecha:
            return ninguna;
        // Closing the reconciliation or the window drops what is not saved.
        case Comando::Cerrar:
        case Comando::Cancelar:
            return static_cast<Puertas>(Puerta::SinGrabar);
        // Deletes the whole reconciliation, after a question of its own.
        case Comando::Borrar:
            return escribe;
        // Write rows of the open reconciliation. The generic import passes the unsaved-work gate
        // itself when the person lets it clear the statement.
        case Comando::Importar:
        case Comando::CargaManual:
        case Comando::EliminarMov:
        case Comando::EliminarDeConciliacion:
            return enLaAbierta;
        // Store the header, or load and refresh by the period.
        case Comando::Grabar:
        case Comando::Finalizar:
        case Comando::Actualizar:
        case Comando::Cargar:
            return escribe | Puerta::Periodo;
        case Comando::Aplicar:
        case Comando::CargarAsiento:
            return enLaAbierta | Puerta::Periodo;
        // The release reloads its side (the left one both), replacing unsaved marks with what is
        // stored, and the reload refreshes the stored lines by the period.
        case Comando::QuitarIzquierda:
        case Comando::QuitarDerecha:
            return enLaAbierta | Puerta::Periodo | Puerta::SinGrabar;
        // The same reload of both lists; a read-only reconciliation is reloaded without writing.
        case Comando::VerConciliados:
            return Puerta::Dueno | Puerta::Periodo | Puerta::SinGrabar;
        // The correction window's refresh writes the reconciliation (not a read-only one, which it
        // still corrects).
        case Comando::CorregirCobranza:
            return Puerta::Dueno | Puerta::Periodo;
    }
    return ninguna;
}

// The command of a toolbar text, compared without regard to case: the first toolbar's command
// words, the second toolbar's captions. Nothing for a text no button carries.
std::optional<Comando> ComandoBarra1(const QString& palabra);
std::optional<Comando> ComandoBarra2(const QString& caption);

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
