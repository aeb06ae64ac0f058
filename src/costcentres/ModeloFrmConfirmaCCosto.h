#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/Sesion.h"
#include "costcentres/GrillaCCosto.h"
#include "platform/Moneda.h"
#include "platform/Recordset.h"

namespace trelvada::ccostos {

// The floating cell editor txtEdit2 of the grid; its DataField, MaxLength and Tag say which rule
// and lookup apply (TextPropiedades).
struct EditorCelda {
    bool visible = false;
    QString texto;
    QString DataField;
    int MaxLength = 0;  // 0: no limit
    QString Tag;
    int SelStart = 0;  // caret position
};

// One cost centre of the search list under txtCCosto.
struct ItemListaCCosto {
    QString codigo;
    QString descripcion;
    // As the list shows it: the description, 50 blanks, " | ", the code.
    QString texto() const;
};

// The controls the model may send the focus to.
enum class ControlCCosto { Grilla, Editor, TxtCCosto, TxtPorcentaje, TxtImporte, Lista };

// Colour of the balance labels: none before the first recomputation, then green or red.
enum class ColorSaldo { Ninguno, Verde, Rojo };

// "Confirmación de Centros de Costo": the state and the routines of the dialog that shows how one
// journal line is split over cost centres. It loads the line's distribution, decides whether the
// person must confirm it, applies the cell rules, keeps the balance labels and turns the grid into
// MV_ASIENTOSCCOSTO statements. The window (forms/FrmConfirmaCCosto) only shows this model and
// forwards keys, clicks and focus changes to it. A model serves one journal line.
class ModeloFrmConfirmaCCosto : public QObject {
    Q_OBJECT
  public:
    explicit ModeloFrmConfirmaCCosto(core::Sesion& sesion, QObject* padre = nullptr);
    ~ModeloFrmConfirmaCCosto() override;

    // Public members read by the cost-centre class.
    bool gCancelar = false;
    bool gHayCCostos = false;
    QString CuentaCC;

    // Captions.
    QString LblTitulo;
    QString lblCuenta;
    QString lblImporte;
    QString lblRestoPorc = QStringLiteral("...");
    QString lblRestoImporte = QStringLiteral("...");
    QString lblSaldoPorc = QStringLiteral("...");
    QString lblSaldoImporte = QStringLiteral("...");
    ColorSaldo colorSaldo = ColorSaldo::Ninguno;

    // Distribution tables: an empty item, then "code    - name - concept"; the chosen one (-1 none).
    QStringList cboTablasDist;
    int tablaElegida = -1;

    // The grid, its current cell and the cell editor.
    GrillaCCosto FgCCosto;
    int Row = 0;
    int Col = 0;
    EditorCelda txtEdit2;

    // Entry boxes and the search list.
    QString txtCCosto;
    QString txtPorcentaje;
    QString txtImporte;
    QList<ItemListaCCosto> list;
    bool listVisible = false;
    int FilaActual = 0;
    bool FocoEnLista = false;

    bool HuboError = false;

    core::Sesion& sesion() { return sesion_; }

    // The line amount shown in lblImporte.
    Moneda importeLinea() const { return importeLinea_; }

    // The Load event; runs once, at the first routine that writes a control.
    void Cargar();
    bool cargado() const { return cargado_; }

    // Loading and the decision to ask.
    bool CargarCcostos(const QString& Cuenta, Moneda Importe, const QString& Dist,
                       const QString& CCostoActual);
    bool Pideconfirmacion();
    // The Click of cboTablasDist on an item.
    void ElegirTabla(int indice);
    // Fills the grid from an open set with the columns CCOSTO and PORCENTAJE.
    void CargarCcostosEdit(Recordset& rs);
    // Opens the first row of a table into rsTablaActiva.
    void AbrirRecordset(const QString& lTablaActiva);
    const Recordset& rsTablaActiva() const { return rsTablaActiva_; }

    // Editing and acceptance.
    void cmdAceptar_Click();
    void CmdCancelar_Click();
    // Adds the grid's percentages and amounts onto the two sums; true when they stand.
    bool Validato(Moneda& Porc, Moneda& Importe);
    void Inicializa();
    // Delete, End and Insert on the grid.
    void MsflexKey(int KeyCode);
    // The rule of the editor's DataField on its text; the outcome is HuboError.
    void CampoValida();
    void CmdConsultar_Click();
    // The cell move after an accepted edit (Enter, Esc, Up, Down).
    void EditKeyCode(int KeyCode);
    // A character typed on the grid (32 for a double click) opens the editor over the cell.
    void MsflexGridEdt(int KeyAscii);
    void TextPropiedades(int Columna);
    void MSFLEX_InicializaCC();
    void ObtenerRestoImporte();
    // The statements of the grid's rows for one journal line.
    QString SCriptCCosto(const QString& Periodo, const QString& NumeroAsiento, const QString& DH,
                         const QString& TipoReg, const QString& Moneda, const QString& fecha,
                         const QString& Secuencia);

    // Window and grid events.
    void TeclaVentana(int KeyCode);  // F2, F5 and Esc reach the window first
    void EditorRecibeFoco();
    // The character the editor takes for a typed one; a null QChar drops it.
    QChar EditorTecla(QChar tecla);
    void EditorTeclaAbajo(int KeyCode);
    void EditorValidar();
    void EditorTexto(const QString& texto);
    void GrillaEntraCelda(int fila, int columna);
    void GrillaRecibeFoco();

    // Entry boxes and search list.
    void TomarDatosgrid();
    void AsignarDatos();
    void fijarTxtCCosto(const QString& texto);
    void fijarTxtPorcentaje(const QString& texto);
    void fijarTxtImporte(const QString& texto);
    void txtCCostoSoltarTecla();
    void txtCCostoTecla(int KeyCode);
    void txtCCostoPierdeFoco();
    void ListaClick(int indice);
    void ListaDobleClick(int indice);
    void ListaEnter();
    void txtPorcentajeEnter();
    void txtImporteEnter();

  signals:
    // Captions, boxes, list, editor or current cell changed.
    void cambiado();
    // Acceptance or cancellation: the window hides.
    void ocultar();
    void enfocar(ControlCCosto control, bool seleccionarTodo);
    // The End key on the grid: the focus moves to the next control.
    void siguienteControl();

  private:
    // Loading.
    void asegurarCarga();
    void CargarTablasDist();
    void cargarGuionPrevio(const QString& Cuenta, Moneda Importe, const QString& CCostoActual);
    void agregarFila(qint64 linea, const QString& ccosto, Moneda porcentaje, Moneda importe, int decimales);
    void fijarEtiquetas(const QString& Cuenta, Moneda Importe);
    QString descripcionCCosto(const QString& codigo);
    QString tablaDeCuenta();
    // Editing.
    bool ValidaLineas();
    void reglaPorcentaje(const QString& texto);
    void reglaImporte(const QString& texto);
    void reglaCCosto(const QString& texto);
    void fallar(const QString& mensaje);
    void escribirEditor();
    // The first data row becomes current after a load.
    void ubicarInicio();
    void siguienteFila();
    int filaDeCCosto(const QString& texto) const;
    // Numbers as the dialog writes them.
    int decimales() const;
    QString fmt(Moneda valor) const;
    CeldaNumero celda(Moneda valor) const;

    core::Sesion& sesion_;
    bool cargado_ = false;
    Moneda importeLinea_;
    QString cuentaLista_;  // the account of the search list: lblCuenta up to its first blank
    Recordset rsTablaActiva_;
};

}  // namespace trelvada::ccostos
