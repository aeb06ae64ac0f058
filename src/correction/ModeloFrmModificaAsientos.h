#pragma once

#include <QObject>
#include <QString>

#include "core/Sesion.h"
#include "correction/CargaAsientos.h"
#include "correction/EdicionAsientos.h"
#include "correction/FiltroAsientos.h"
#include "correction/GrillaAsientos.h"
#include "correction/ReemplazoCuenta.h"
#include "platform/ClsControles.h"
#include "platform/UtilVoxEstado.h"
#include "session/Dll_Display.h"
#include "session/FrmMenus.h"
#include "session/VentanaComun.h"

namespace trelvada::sesion {
class Dll_Display;
}

namespace trelvada::correccion {

inline const QString kCaptionModificaAsientos = QStringLiteral("Modificación de Imputación de Asientos");

// Indexes of the query boxes of TxtFields (code finds them by DataField).
namespace campo {
constexpr int kCuentaDesde = 0;
constexpr int kCuentaHasta = 1;
constexpr int kFechaDesde = 2;
constexpr int kFechaHasta = 3;
constexpr int kSucursal = 4;
constexpr int kUsuario = 5;
constexpr int kTC = 6;
constexpr int kNumero = 7;
constexpr int kLetra = 8;
constexpr int kUNegocio = 9;
constexpr int kCtaOrigen = 10;
constexpr int kCtaDestino = 11;
}  // namespace campo

// `CampoActivo` values besides a box index.
constexpr int kSinCampo = -1;
constexpr int kCampoEditor = -2;

// The floating cell editor `TxtEdit`.
struct EditorCelda {
    bool visible = false;
    QString texto;
    int cursor = 0;  // caret position
    QString DataField;
    int MaxLength = 0;
    QString Tag;
};

// The window's request for the keyboard focus.
enum class Foco { Ninguno, Caja, Grilla, Editor };

// "Modificación de Imputación de Asientos": the state and the routines of the journal-entry
// correction window. Internal mode (gLlamadoInterno, set before Form_Load) corrects one voucher for
// the reconciliation window; stand-alone mode also replaces accounts and ends the program when it
// closes. The form (forms/FrmModificaAsientos) shows this model and forwards events to it.
class ModeloFrmModificaAsientos : public QObject {
    Q_OBJECT
  public:
    ModeloFrmModificaAsientos(core::Sesion& sesion, sesion::Dll_Display& aviso,
                              sesion::FrmMenus& menus = sesion::frmMenus(), QObject* padre = nullptr);

    // The pop-up menus the grid's right click fills.
    sesion::FrmMenus& menus() { return menus_; }

    core::Sesion& sesion;

    bool gLlamadoInterno = false;
    ClsControles TxtFields;
    UtilVoxEstado UtilVox1;
    GrillaAsientos MSFlexGrid1;
    TiraProgreso Picture1;
    EtiquetaSuma LblSuma;
    EditorCelda TxtEdit;
    sesion::BarraEstadoModelo sbStatusBar;
    bool ChkDatosCabecera = false;
    bool Frame1Habilitado = true;
    bool FrmReemplazoHabilitado = true;
    bool maximizada = true;         // normal size when the voucher preset applied
    bool grillaPrimeraTab = false;  // the grid first in the tab order (preset)
    bool abierta = true;            // false once unloaded
    int CampoActivo = kSinCampo;
    bool HuboError = false;
    // The grid's current cell (grid rows from 1).
    qint64 Row = 1;
    int Col = 1;
    Foco foco = Foco::Ninguno;
    int cajaFoco = -1;

    // The window's load: status bar, toolbar, empty grid, the voucher preset of ParametroAdicional.
    void Form_Load();
    // The reconciliation window's opening of one voucher: internal mode, load, frames disabled,
    // voucher and date written unvalidated into the boxes, query run.
    void AbrirInterno(const QString& tc, const QString& sucursal, const QString& numero, const QString& letra,
                      const QString& fecha);
    // Before closing ("CERRAR", the close box): with edited amounts not yet written, asks whether to
    // write them. Returns whether the window may close.
    bool Form_QueryUnload();
    // Closing ("CERRAR", the close box, a committed "GRABAR"): stand-alone mode ends the program.
    void Form_Unload();

    // "&Ejecutar >>>": the query, once edited amounts not yet written are written or dropped.
    void CmdEjecutar_Click();
    void cmdConsultar();
    void ClickBoton(const QString& comando);
    void CmdReemplazar_Click();
    void InicializaGrids();
    void CalculaDiferenciaDH(const FiltroAsientos& where, bool DesdFlex = false);
    static QString EliminaResto(QString& campo);
    int IndiceFG(const QString& nombre) const;

    // Query boxes.
    void TxtFields_GotFocus(int indice);
    void TxtFields_KeyDown(int indice, int& codigoTecla, int modificadores = 0);
    void TxtFields_MouseDown(int indice, int boton);
    void CampoValida(int indice);
    void fijarChkDatosCabecera(bool valor);

    // Grid and cell editor.
    void MSFlexGrid1_EnterCell(qint64 fila, int columna);
    void MSFlexGrid1_GotFocus();
    void MSFlexGrid1_KeyPress(QChar caracter);
    void MSFlexGrid1_DblClick();
    void MSFlexGrid1_ClickTitulo(int columna);
    // Right button: prepares the pop-up "MNU_Emergente_XV" and asks the form to show it.
    void MSFlexGrid1_MouseDown(int boton);
    void TxtEdit_Change(const QString& texto);
    void TxtEdit_GotFocus();
    void TxtEdit_KeyDown(int& codigoTecla, int modificadores = 0);
    void TextPropiedades(int columna);
    void MsflexGridEdt(int codigoCaracter, QChar caracter = {});
    void EditKeyCode(int codigoTecla);
    void UpdateaCampo();

    // The filter of the last load.
    const FiltroAsientos& filtro() const { return filtro_; }
    CamposFiltro camposFiltro() const;

  signals:
    void cambiado();
    void pedirFoco();
    void cerrar();
    void mostrarMenu(const QString& nombreMenu);

  private:
    void crearCajas();
    void ejecutarConsulta();
    void CargarAsientos();
    void Grabar();
    // What the cell editor still holds is taken into the grid (an amount as Enter takes it, an
    // account as shown, to be written with the amounts); false when the cell refused it.
    bool tomarEditor();
    // The accounts shown and not yet written, each passed by the cell rule (with its grid row);
    // false, with the refused one open in its cell, when one is refused.
    bool cuentasAGrabar(std::vector<CuentaAGrabar>& cuentas, std::vector<qint64>& filas);
    // Writes the changed amounts and the accounts not yet written in one transaction; false when
    // nothing was written (the grid keeps what was typed).
    bool grabarImportes();
    // Each entry that would not balance, as the refusal names it.
    QStringList textosDesbalanceados(const std::vector<Desbalance>& desbalanceados, int decimales) const;
    // The editor's text as an amount (empty as 0); nothing when it is no number.
    std::optional<Moneda> importeDelEditor() const;
    // Whether `importe` is what the current amount cell holds, or holds as the grid shows it.
    bool esElDeLaCelda(const Moneda& importe) const;
    bool resolverImportesPendientes();
    void Cancelar();
    void aplicarPreset();
    void avisarOperador(const QString& texto);
    // The grid takes what a showing editor holds (display only); false when the amount cell refused
    // it, the editor staying on its cell.
    bool celdaDesdeEditor();
    // The message that refuses the editor's amount text, or nothing.
    std::optional<QString> rechazoImporte() const;
    // Refuses the editor's text with `mensaje`: the editor stays on its cell with the cell's text.
    void rehusarEditor(const QString& mensaje);
    void enfocar(Foco f, int caja = -1);
    void restaurarFila();
    bool validarCeldaEditor();

    sesion::Dll_Display& aviso_;
    sesion::FrmMenus& menus_;
    FiltroAsientos filtro_;
    // The vouchers and entries of the grid's lines as the last load found them.
    SaldosCargados saldosCargados_;
    // The replacements run since the last load, in their order.
    std::vector<ReemplazoHecho> reemplazos_;
    // A focus change into the grid just kept the editor on its cell (a refused amount): the cell
    // move the same click brings stays there too.
    bool editorRetenido_ = false;
    // The row's stored account, description and column 12 before an accepted account is written.
    struct Previo {
        qint64 fila = 0;
        QString cuenta, descripcion, columna12;
    } previo_;
};

}  // namespace trelvada::correccion
