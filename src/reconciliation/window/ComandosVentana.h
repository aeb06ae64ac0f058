#pragma once

#include <QString>
#include <optional>

#include "reconciliation/window/ListaConciliacion.h"

namespace trelvada::conciliacion {

// Every command of the reconciliation window. The controller handles each one in a switch without
// a default, so a command added here and left unhandled does not compile warning-free.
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
};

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
