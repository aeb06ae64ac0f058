#pragma once

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

#include "core/Sesion.h"
#include "platform/ClsControles.h"
#include "platform/Moneda.h"
#include "platform/UtilVoxEstado.h"
#include "reconciliation/window/ControlesVentana.h"
#include "reconciliation/window/DisposicionTrelvada.h"
#include "reconciliation/window/ListaConciliacion.h"
#include "reconciliation/window/ServiciosTrelvada.h"

namespace trelvada::conciliacion {

// Names of the labels whose captions the model holds.
namespace etq {
inline const QString Caption = QStringLiteral("Caption");          // the window's title
inline const QString lblTitulo2 = QStringLiteral("lblTitulo(2)");  // the account box's caption
inline const QString LblDescCuenta = QStringLiteral("LblDescCuenta");
inline const QString LblCpte = QStringLiteral("LblCpte");
inline const QString LblDif2 = QStringLiteral("LblDif2");
inline const QString lblCuenta = QStringLiteral("lblCuenta");  // balance panel title
inline const QString lblSaldoAnt = QStringLiteral("lblSaldoAnt");
inline const QString lblSaldoAct = QStringLiteral("lblSaldoAct");
inline const QString lblSaldoAConc = QStringLiteral("lblSaldoAConc");
inline const QString lblSaldoConc = QStringLiteral("lblSaldoConc");
inline const QString lblTotConc = QStringLiteral("lblTotConc");      // left, ticked
inline const QString lblTotNConc = QStringLiteral("lblTotNConc");    // left, not ticked
inline const QString lblTotConc2 = QStringLiteral("lblTotConc2");    // right, ticked
inline const QString lblTotNConc2 = QStringLiteral("lblTotNConc2");  // right, not ticked
inline const QString lblIZQImp = QStringLiteral("lblIZQImp");        // counters strip
inline const QString lblDerImp = QStringLiteral("lblDerImp");
inline const QString lblDifImp = QStringLiteral("lblDifImp");
inline const QString PicNivel = QStringLiteral("PicNivel");  // splitter tooltip
}  // namespace etq

// Enabled / visible / value of one control.
struct EstadoControl {
    bool habilitado = true;
    bool visible = true;
    bool valor = false;  // check boxes: ticked
};

// The controls of the import-settings tab, as plain data (their logic belongs to the import).
struct TabConfiguracion {
    bool chkCampos[6] = {true, true, true, true, true, true};  // "Campos a Importar "
    QString captionCampos[6] = {QStringLiteral("Fecha"),   QStringLiteral("Vencimiento"),
                                QStringLiteral("TC"),      QStringLiteral("Comprobante"),
                                QStringLiteral("Importe"), QStringLiteral("Concepto")};
    int OptTipoDatos = 1;    // 0 "&Delimitado :", 1 "De &Ancho fijo"
    int OptSeparadores = 0;  // 0 tab, 1 ";", 2 ","; -1 none chosen
    bool chkCamposComp[6] = {false, false, false, false, true, false};  // "Campos a Comparar "
    bool chkCamposCompHabilitado[6] = {true, true, true, true, true, true};
    bool chkNCol = false;           // header line in the file
    bool ChkOtroSeparador = false;  // "Otro"
    QStringList itemsCalificador;   // CmbCalificador items
    int CmbCalificador = -1;        // list position
    bool chkExcel = false;          // generic outside source
    bool ChkDatanet = false;        // DATANET file
    QString txtTolerancia = QStringLiteral("0");
    QString txtScript = QStringLiteral("Ingrese aqui la sentencia SQL para el acceso a datos externos\r\n");
    QString TxtResultado;
};

// The reconciliation the window works on, as the door (EntradaConciliacion) settled it: its number,
// its account, and the period its lists were read by; whether it is new; read-only is the window's
// SoloLectura, and its lock this user's lock row of its number (taken by the door for a stored one,
// by the first write for a new one). Letting it go (the reset) clears all of it.
struct ConciliacionEnVentana {
    QString numero{};  // digits as the box showed them ("7")
    QString cuenta{};  // the account's main code
    // FechaD, FechaH, FechaD2 and FechaH2 as dates (nothing for a box that held none) as stored
    // when the reconciliation was opened, or as a first load or a refresh that adds the period's
    // lines read them. A reload reads the ledger by them; the period gate checks the order only of
    // a period whose boxes moved since. Nothing until then.
    std::optional<std::array<std::optional<QDate>, 4>> periodo{};
    // No header of the number is stored yet (this window's first write of it stores one): a header
    // found meanwhile is another workstation's, and the first write refuses it.
    bool nueva = false;
};

// A reference to one row of either list (ItemActual).
struct ReferenciaFila {
    ListaConciliacion* lista = nullptr;
    qint64 fila = -1;
};

// The reconciliation window's presentation model: every piece of window state that the routines of
// the header, loading, matching, import and entries act on. The form (forms/FrmTrelvada) only
// shows it and forwards events; tests drive it without a window. Setters notify the form.
class ModeloTrelvada : public QObject {
    Q_OBJECT
  public:
    explicit ModeloTrelvada(core::Sesion& sesion, QObject* padre = nullptr);

    core::Sesion& sesion;  // connections, dialogs, clock, settings

    // --- Window-level state
    QString ModoConciliacion = QStringLiteral("BCO");  // "BCO" bank mode or "CTA" account mode, fixed at load
    Moneda ToleranciaRedondeo;                 // tolerance of the manual match, read at load; 0 until then
    bool HuboError = false;                    // the last validation or save failed
    bool GuardandoDatos = false;               // "GRABAR" is validating the header
    bool ValidandoCarga = false;               // a first load is validating the header
    bool ConciliacionCargada = false;          // a stored reconciliation was opened
    bool SoloLectura = false;                  // the open reconciliation is finalized
    bool CargandoConfig = false;               // the import settings are being read into the tab
    bool AbriendoConciliacion = false;         // an open of a stored reconciliation is under way
    bool ArrastrandoDivisor = false;           // a mouse button is held on the splitter bar
    int CampoActivo = -1;                      // TxtFields index of the box a lookup works on; -1 none
    ListaConciliacion* ListaActiva = nullptr;  // the list that last had the focus; null none yet
    bool ListaDerechaActiva = false;           // the right list is the active side
    ReferenciaFila ItemActual;                 // the row a load, refresh or import just appended
    QString MensajePendiente;                  // the header validation's message, empty between calls
    // The reconciliation being worked on: nothing, or the one the door (EntradaConciliacion) settled;
    // only the window's reset (Inicializa) clears it. Every command acts on it, whatever the header
    // boxes hold meanwhile, since a box is input until the person confirms it.
    std::optional<ConciliacionEnVentana> Abierta;
    // The number last found free (the proposal, or a number validated with no stored header): a
    // header stored for it later is another workstation's.
    QString NumeroNuevo;
    bool RelojDeArena = false;  // the window shows the busy pointer
    bool banco() const { return ModoConciliacion.compare(QLatin1String("BCO"), Qt::CaseInsensitive) == 0; }

    // --- Controls
    ClsControles TxtFields;          // the entry boxes, found by DataField (IndiceCampo)
    ListaConciliacion Lvw;           // left list (FilaIzquierda)
    ListaConciliacion Lvw2;          // right list (FilaDerecha)
    UtilVoxEstado UtilVox1;          // first toolbar: standard commands
    UtilVoxEstado UtilVox2;          // second toolbar: the eight custom buttons
    TabConfiguracion configuracion;  // import-settings tab controls (call notificar() after edits)
    int TabActiva = 0;               // SSTab1's selected tab: 0 lists, 1 import settings
    GeometriaTrelvada geometria;     // control places in twips (layout and splitter)
    bool DivisorPresionado = false;  // a button is held on the splitter bar (drawn black)

    // Enabled / visible / value of a named control (ctl::...).
    const EstadoControl& control(const QString& nombre) const;
    bool tieneControl(const QString& nombre) const { return controles_.contains(nombre); }
    bool habilitado(const QString& nombre) const { return control(nombre).habilitado; }
    bool visible(const QString& nombre) const { return control(nombre).visible; }
    bool valor(const QString& nombre) const { return control(nombre).valor; }
    void habilitar(const QString& nombre, bool habilitado);
    void mostrar(const QString& nombre, bool visible);
    void fijarValor(const QString& nombre, bool valor);

    // Label captions (etq::...). Writing lblTotConc / lblTotNConc mirrors the text into
    // lblSaldoConc / lblSaldoAConc (the labels' Change event); the totals then give lblSaldoConc the
    // checked rows of the whole reconciliation (fijarSaldoConciliado), those the left list hides too.
    QString etiqueta(const QString& nombre) const { return etiquetas_.value(nombre); }
    // Whether the label's caption was ever set (an emptied caption was).
    bool tieneEtiqueta(const QString& nombre) const { return etiquetas_.contains(nombre); }
    void fijarEtiqueta(const QString& nombre, const QString& texto);
    // An amount label: its caption and the value it stands for, which the routines read instead of
    // the caption (0 for a label whose caption was set without a value). Mirrored like the caption.
    void fijarImporte(const QString& nombre, Moneda valor, const QString& texto);
    Moneda importeEtiqueta(const QString& nombre) const { return importes_.value(nombre); }
    // The panel's lblSaldoAConc and lblSaldoConc written again from the left list's totals.
    void reflejarSaldos();
    // lblSaldoConc: the checked left rows of the whole reconciliation (kept until lblTotConc is
    // written again, for reflejarSaldos).
    void fijarSaldoConciliado(Moneda valor, const QString& texto);
    // LblDif2's background: red for a negative difference, blue otherwise.
    static constexpr quint32 kFondoRojo = 0xFF0000, kFondoAzul = 0x0000FF;
    bool Dif2Negativa = false;
    quint32 fondoDif2() const { return Dif2Negativa ? kFondoRojo : kFondoAzul; }
    void fijarDif2(Moneda valor, const QString& texto, bool negativa);

    void seleccionarTab(int tab);
    void fijarRelojDeArena(bool valor);
    // Asks the form to move the focus to a box (index) or a list.
    void enfocarCaja(int indice);
    void enfocarLista(Lado lado);
    // Tells the form that members without setters (configuracion...) changed.
    void notificar() { emit cambiado(QString()); }

    // --- Routines of the window
    // Load event: start-up, set-up, mode, reset, tolerance, reopened warning, second toolbar.
    void Form_Load(ServiciosTrelvada& servicios);
    // Fixes the mode from the extra parameter and sets captions and visible controls by mode.
    void FijarModo(const QString& parametroAdicional);
    // The reopened-reconciliation warning (one message per open row of this mode).
    void AvisoConciliacionesAbiertas();
    // Workspace reset: empties the boxes, proposes the next number, switches the detail off.
    void Inicializa();
    // Switches the toolbars, hidden buttons, settings tab and number box between "no
    // reconciliation open" (false) and "a reconciliation being worked on" (true).
    void DetalleOn(bool activo);
    // Writes the next reconciliation number into the number box.
    void ProximoNumero();
    // Empties the lists of the sides asked and rebuilds their columns; zeroes their totals.
    void InicializaListas(bool izquierda, bool derecha);
    // Both lists sorted by their first column (link group), descending.
    void OrdenarListas();
    // A click on a column header of one list: typed sort, toggling order.
    void OrdenarPorColumna(Lado lado, int columna);
    // Key preview of the window; `codigoTecla` is a Qt key code and may come back changed (0 =
    // consumed). True for Ctrl+F, the find command; other keys go to the first toolbar.
    bool Form_KeyDown(int& codigoTecla, int modificadores);
    // The legend: the help icon toggles it; a click on the header, a caption or itself hides it.
    void PicHelp_Click() { mostrar(ctl::frmHelp, !visible(ctl::frmHelp)); }
    void OcultarAyuda() { mostrar(ctl::frmHelp, false); }
    // Resize: lays the window out for its outer size in twips.
    void Form_Resize(float W, float H);
    // The splitter bar: a press starts the drag; the release X twips right of the bar's left edge
    // moves the boundary between the lists (W: the window's outer width in twips).
    void PicNivel_MouseDown();
    void PicNivel_MouseUp(float X, float W);
    // The list that got the focus becomes the active one.
    void ListaEnfocada(Lado lado);

    // Amount text as the totals and balances show it (configured decimals, no grouping).
    QString FmtTotal(Moneda importe) const;
    // Reads a configuration value of group "DATOS" (one blank when missing).
    QString LeerCfg(const QString& clave) const;
    ListaConciliacion& lista(Lado lado) { return lado == Lado::Izquierda ? Lvw : Lvw2; }
    // The number the window works on: the open reconciliation's, else the number box's (trimmed),
    // which a first load settles.
    QString NumeroDeLaVentana() const;
    // The same right-justified in 15 characters, as the reconciliation's tables store it.
    QString NumeroAlmacenado() const;
    // The account the window works on: the open reconciliation's, else the account box's.
    QString CuentaDeLaVentana() const;

  signals:
    // A control or label named `nombre` changed; empty = refresh everything.
    void cambiado(const QString& nombre);
    void focoPedido(int indiceCaja, int lado);  // lado: -1 a box, 0 left list, 1 right list

  private:
    void crearCajas();
    void crearControles();
    int preguntarError(const ErrorInfo& e, const QString& rutina);
    // lblSaldoConc from lblTotConc (`valor` nothing: a caption set without a value).
    void reflejarTotConc(std::optional<Moneda> valor, const QString& texto);
    // The reconciliation's reconciled figure the totals gave since lblTotConc was last written.
    std::optional<std::pair<Moneda, QString>> saldoConciliado_;
    // Sets one flag of a named control and tells the form when it changed.
    void fijarEstado(const QString& nombre, bool EstadoControl::*campo, bool valor);

    QHash<QString, EstadoControl> controles_;
    QHash<QString, QString> etiquetas_;
    QHash<QString, Moneda> importes_;
};

}  // namespace trelvada::conciliacion
