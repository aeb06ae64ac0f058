/*
 * Shows the modal window in which a journal line is split among cost centres, and passes what the
 * user does to ModeloFrmConfirmaCCosto. Clicks, edits and keys call the model; the model answers
 * with signals, and mostrar copies its whole state back into the widgets. The flag sincronizando_
 * is up during that copy so that the widgets' own change signals do not go back to the model as
 * user actions. Calls to the model that may fail run inside informarSiFalla. The model numbers
 * grid rows from 1 and the Qt view from 0, so each crossing adds or subtracts 1.
 */
#include "costcentres/forms/FrmConfirmaCCosto.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

#include "core/InformaError.h"
#include "platform/ClsControles.h"
#include "platform/RespuestasError.h"
#include "session/forms/VentanaComun.h"

namespace trelvada::ccostos {

namespace {

using G = GrillaCCosto;

// The window was drawn in twips; 15 twips make a pixel.
int px(int twips) {
    // The window's 7305 by 4935 twips become 487 by 329 pixels.
    return qRound(twips / 15.0);
}
QRect twips(int izquierda, int arriba, int ancho, int alto) {
    return QRect(px(izquierda), px(arriba), px(ancho), px(alto));
}

const QColor kAmarilloClaro(255, 255, 192);
const QColor kGris(192, 192, 192);
const QColor kCian(0, 255, 255);
const QColor kVerde(0, 255, 0);
const QColor kRojo(255, 0, 0);

// The role matters: labels paint their background from Window, line edits from Base. Only the one
// role is changed in a copy of the widget's palette.
void fondo(QWidget* w, const QColor& color, QPalette::ColorRole rol = QPalette::Window) {
    QPalette p = w->palette();
    p.setColor(rol, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel* etiqueta(QWidget* padre, const QString& nombre, const QRect& r, Qt::Alignment alineacion,
                 bool borde = false, bool negrita = false) {
    // The parent owns the label, so callers that need no later access can drop the pointer.
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setGeometry(r);
    l->setAlignment(alineacion | Qt::AlignVCenter);
    if (borde) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (negrita) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QLineEdit* caja(QWidget* padre, const QString& nombre, const QRect& r, bool derecha) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    c->setGeometry(r);
    if (derecha) c->setAlignment(Qt::AlignRight);
    return c;
}

// Cells of a row held by the entry boxes are painted green.
class DelegadoResaltado : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const override {
        // The base call fills the option from the model and has to run first, or it could
        // overwrite the green brush.
        QStyledItemDelegate::initStyleOption(opcion, indice);
        if (indice.data(G::kRolResaltada).toBool()) opcion->backgroundBrush = kVerde;
    }
};

// setText moves the cursor to the end, so writing back an equal text on each refresh would disturb
// someone typing in the middle of the box.
void setTextoSiCambia(QLineEdit* c, const QString& texto) {
    if (c->text() != texto) c->setText(texto);
}

// How a handler of the window that failed is told: no exception leaves a Qt event handler.
std::function<void(const ErrorInfo&)> informe(core::Sesion& sesion) {
    // The session is held by reference, so the returned function must not be kept longer than the
    // session lives.
    return [&sesion](const ErrorInfo& e) { core::InformaError(sesion.dialogos, sesion.reloj, e); };
}

}  // namespace

// The order of the steps counts: widgets first, then key filters and connections, and only then
// the model's Cargar, so that signals sent while loading already find their slots. The window
// keeps a reference to the model, which must outlive it.
FrmConfirmaCCosto::FrmConfirmaCCosto(ModeloFrmConfirmaCCosto& modelo, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      modelo_(modelo) {
    setObjectName(QStringLiteral("FrmConfirmaCCosto"));
    setWindowTitle(QStringLiteral("Confirmación de Centros de Costo"));
    setModal(true);
    setFixedSize(px(7305), px(4935));

    LblTitulo_ =
        etiqueta(this, QStringLiteral("LblTitulo"), twips(15, 0, 7290, 375), Qt::AlignHCenter, false, true);
    fondo(LblTitulo_, kGris);
    lblCuenta_ =
        etiqueta(this, QStringLiteral("lblCuenta"), twips(15, 375, 5685, 300), Qt::AlignLeft, true, true);
    fondo(lblCuenta_, kAmarilloClaro);
    lblImporte_ =
        etiqueta(this, QStringLiteral("lblImporte"), twips(5715, 375, 1545, 285), Qt::AlignRight, true, true);
    fondo(lblImporte_, kAmarilloClaro);
    auto* linea = new QFrame(this);
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    linea->setGeometry(px(15), px(690) - 1, px(7275), 2);

    cboTablasDist_ = new QComboBox(this);
    cboTablasDist_->setObjectName(QStringLiteral("cboTablasDist"));
    cboTablasDist_->setGeometry(twips(15, 705, 7290, 315));

    txtCCosto_ = caja(this, QStringLiteral("txtCCosto"), twips(0, 1080, 4575, 285), false);
    txtPorcentaje_ = caja(this, QStringLiteral("txtPorcentaje"), twips(4680, 1080, 1215, 285), true);
    txtImporte_ = caja(this, QStringLiteral("txtImporte"), twips(6000, 1080, 1215, 285), true);

    // The grid has to exist before the editor, which is placed inside its viewport, and before the
    // connection to its selection model.
    construirGrilla();

    // The list lies over the upper part of the grid and stays hidden until the model sets
    // listVisible.
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("list"));
    list_->setGeometry(twips(0, 1440, 2655, 1815));
    list_->hide();

    // As a child of the viewport the editor shares the coordinates of visualRect, so ubicarEditor
    // can use a cell's rectangle as it is.
    txtEdit2_ = new QLineEdit(FgCCosto_->viewport());
    txtEdit2_->setObjectName(QStringLiteral("txtEdit2"));
    txtEdit2_->setFrame(false);
    txtEdit2_->hide();

    // Builds one line of totals: a title, a percentage and an amount. The two label pointers are
    // passed by reference so that the members receive the new labels; the title has no name
    // because nothing changes it later.
    const auto saldo = [&](const QString& titulo, const QString& porc, const QString& importe, int arriba,
                           QLabel*& lPorc, QLabel*& lImporte) {
        etiqueta(this, QString(), twips(2700, arriba, 1440, 255), Qt::AlignRight)->setText(titulo);
        lPorc = etiqueta(this, porc, twips(4200, arriba, 1455, 255), Qt::AlignRight, true);
        lImporte = etiqueta(this, importe, twips(5760, arriba, 1455, 255), Qt::AlignRight, true);
    };
    saldo(QStringLiteral("Resto:"), QStringLiteral("lblRestoPorc"), QStringLiteral("lblRestoImporte"), 3720,
          lblRestoPorc_, lblRestoImporte_);
    saldo(QStringLiteral("Saldo:"), QStringLiteral("lblSaldoPorc"), QStringLiteral("lblSaldoImporte"), 4080,
          lblSaldoPorc_, lblSaldoImporte_);

    // This grey strip is created before the buttons that stand on it, as later siblings are
    // stacked above earlier ones.
    auto* mensaje = etiqueta(this, QStringLiteral("LblMensaje"), twips(0, 4575, 7305, 375), Qt::AlignHCenter);
    fondo(mensaje, kGris);
    const auto boton = [&](const QString& nombre, const QString& texto, int izquierda) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setGeometry(twips(izquierda, 4620, 1575, 285));
        // Buttons in a QDialog are auto-default, and Enter in a field could then press one of
        // them. Here Enter belongs to the fields and the grid.
        b->setAutoDefault(false);
        return b;
    };
    CmdAceptar_ = boton(QStringLiteral("CmdAceptar"), QStringLiteral("[F2]  Aceptar"), 720);
    cmdConsultar_ = boton(QStringLiteral("cmdConsultar"), QStringLiteral("[F5]  Consultar"), 2880);
    CmdCancelar_ = boton(QStringLiteral("CmdCancelar"), QStringLiteral("[ESC] Cancelar"), 5010);
    // Puts the list above all its siblings, so the grid underneath cannot cover it.
    list_->raise();

    // Every key reaches the window first (F2, F5, Esc).
    for (QWidget* w :
         std::initializer_list<QWidget*>{cboTablasDist_, txtCCosto_, txtPorcentaje_, txtImporte_, FgCCosto_,
                                         list_, txtEdit2_, CmdAceptar_, cmdConsultar_, CmdCancelar_})
        w->installEventFilter(this);

    connect(CmdAceptar_, &QPushButton::clicked, this, [this] {
        informarSiFalla([this] { modelo_.cmdAceptar_Click(); }, informe(modelo_.sesion()), windowTitle());
    });
    connect(cmdConsultar_, &QPushButton::clicked, this, [this] {
        informarSiFalla([this] { modelo_.CmdConsultar_Click(); }, informe(modelo_.sesion()), windowTitle());
    });
    connect(CmdCancelar_, &QPushButton::clicked, this, [this] {
        informarSiFalla([this] { modelo_.CmdCancelar_Click(); }, informe(modelo_.sesion()), windowTitle());
    });
    // The activated signal comes only from a choice by the user, so setCurrentIndex in mostrar
    // does not trigger it and no guard is needed here.
    connect(cboTablasDist_, &QComboBox::activated, this, [this](int i) {
        informarSiFalla([this, i] { modelo_.ElegirTabla(i); }, informe(modelo_.sesion()), windowTitle());
    });
    // The selection model is the one the view got in setModel. Setting another model on the view
    // would replace it and leave this connection behind.
    connect(FgCCosto_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& actual) {
                // mostrar moves the current cell itself, and a grid reset can leave none; neither
                // is a move by the user.
                if (sincronizando_ || !actual.isValid()) return;
                informarSiFalla(
                    [this, actual] { modelo_.GrillaEntraCelda(actual.row() + 1, actual.column()); },
                    informe(modelo_.sesion()), windowTitle());
            });
    connect(FgCCosto_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        informarSiFalla(
            [this, i] {
                // The cell is entered first so that the editor opens on the cell that was
                // double-clicked. The 32 is the code of a space, the same value teclaGrilla sends
                // for the space bar.
                modelo_.GrillaEntraCelda(i.row() + 1, i.column());
                modelo_.MsflexGridEdt(32);
            },
            informe(modelo_.sesion()), windowTitle());
    });
    // textEdited, unlike textChanged, is not sent for setText. The model therefore hears of typing
    // in these boxes but not of the texts mostrar writes into them.
    connect(txtEdit2_, &QLineEdit::textEdited, this, [this](const QString& t) { modelo_.EditorTexto(t); });
    connect(txtCCosto_, &QLineEdit::textEdited, this,
            [this](const QString& t) { modelo_.fijarTxtCCosto(t); });
    connect(txtPorcentaje_, &QLineEdit::textEdited, this,
            [this](const QString& t) { modelo_.fijarTxtPorcentaje(t); });
    connect(txtImporte_, &QLineEdit::textEdited, this,
            [this](const QString& t) { modelo_.fijarTxtImporte(t); });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int i) {
        // currentRowChanged also fires when mostrar clears or refills the list, hence the guard.
        if (!sincronizando_)
            informarSiFalla([this, i] { modelo_.ListaClick(i); }, informe(modelo_.sesion()), windowTitle());
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        informarSiFalla([this, item] { modelo_.ListaDobleClick(list_->row(item)); },
                        informe(modelo_.sesion()), windowTitle());
    });

    connect(&modelo_, &ModeloFrmConfirmaCCosto::cambiado, this, &FrmConfirmaCCosto::mostrar);
    connect(&modelo_, &ModeloFrmConfirmaCCosto::enfocar, this, &FrmConfirmaCCosto::enfocar);
    connect(&modelo_, &ModeloFrmConfirmaCCosto::siguienteControl, this, [this] { focusNextChild(); });
    // The model decides when the window closes; gCancelar must be set before ocultar is sent,
    // because the result is read at that moment.
    connect(&modelo_, &ModeloFrmConfirmaCCosto::ocultar, this,
            [this] { done(modelo_.gCancelar ? Rejected : Accepted); });
    // A reset makes the view forget its current cell. This connection is made after the view's own
    // in setModel, so the view resets first and mostrar then puts the cell back from Row and Col.
    connect(&modelo_.FgCCosto, &QAbstractItemModel::modelReset, this, &FrmConfirmaCCosto::mostrar);

    // A failure while loading is reported and does not leave the constructor, so the window is
    // still completed with whatever the model holds.
    informarSiFalla([this] { modelo_.Cargar(); }, informe(modelo_.sesion()), windowTitle());
    sesion::InicializaFormulario(*this, modelo_.sesion().EstiloBarras);
    // Shows the loaded state even if Cargar sent no signal.
    mostrar();
}

// The distribution grid and its column widths.
void FrmConfirmaCCosto::construirGrilla() {
    FgCCosto_ = new QTableView(this);
    FgCCosto_->setObjectName(QStringLiteral("FgCCosto"));
    FgCCosto_->setGeometry(twips(0, 1380, 7305, 2235));
    // The grid model is a member of the form's model; the view only points to it and does not own
    // it.
    FgCCosto_->setModel(&modelo_.FgCCosto);
    // The view does not take ownership of a delegate, so giving it the view as parent is what gets
    // it deleted.
    FgCCosto_->setItemDelegate(new DelegadoResaltado(FgCCosto_));
    // Qt's own cell editors stay off because cells are edited in txtEdit2_, under the model's
    // control.
    FgCCosto_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FgCCosto_->setSelectionMode(QAbstractItemView::SingleSelection);
    FgCCosto_->setSelectionBehavior(QAbstractItemView::SelectItems);
    FgCCosto_->verticalHeader()->hide();
    FgCCosto_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    FgCCosto_->horizontalHeader()->setHighlightSections(false);
    {
        const QFontMetrics fm = fontMetrics();
        // Widths are measured in letters X of the window's font, so they follow the font in use.
        const auto ancho = [&](int letras) {
            return fm.horizontalAdvance(QString(letras, QLatin1Char('X')));
        };
        const int linea = ancho(6), codigo = ancho(8), numero = ancho(10);
        FgCCosto_->setColumnWidth(G::kLinea, linea);
        FgCCosto_->setColumnWidth(G::kCCosto, codigo);
        FgCCosto_->setColumnWidth(G::kPorcentaje, numero);
        FgCCosto_->setColumnWidth(G::kImporte, numero);
        // The description gets what the other columns leave, less 400 twips (27 pixels), but at
        // least 40 pixels. If an X is 10 pixels wide, that is 487 - 60 - 80 - 200 - 27 = 120.
        FgCCosto_->setColumnWidth(G::kDescripcion,
                                  std::max(40, FgCCosto_->width() - linea - codigo - 2 * numero - px(400)));
    }
}

// Copies the state of the model to the widgets and never the other way. It runs after every change
// the model announces, so each part is written to leave alone what already agrees.
void FrmConfirmaCCosto::mostrar() {
    // This blocks only signals sent by the dialog itself. Signals from the child widgets still go
    // out, and the handlers that could mistake them for user input test sincronizando_.
    const QSignalBlocker bloqueo(this);
    sincronizando_ = true;
    LblTitulo_->setText(modelo_.LblTitulo);
    lblCuenta_->setText(modelo_.lblCuenta);
    lblImporte_->setText(modelo_.lblImporte);
    lblRestoPorc_->setText(modelo_.lblRestoPorc);
    lblRestoImporte_->setText(modelo_.lblRestoImporte);
    lblSaldoPorc_->setText(modelo_.lblSaldoPorc);
    lblSaldoImporte_->setText(modelo_.lblSaldoImporte);
    // The four totals share one colour. Without a colour only the filling is turned off, which
    // lets the window show through.
    for (QLabel* l : {lblRestoPorc_, lblRestoImporte_, lblSaldoPorc_, lblSaldoImporte_}) {
        if (modelo_.colorSaldo == ColorSaldo::Ninguno)
            l->setAutoFillBackground(false);
        else
            fondo(l, modelo_.colorSaldo == ColorSaldo::Verde ? kVerde : kRojo);
    }

    // The entries are rebuilt only when they differ, so a refresh caused by something else does
    // not disturb the combo box.
    QStringList items;
    for (int i = 0; i < cboTablasDist_->count(); ++i) items << cboTablasDist_->itemText(i);
    if (items != modelo_.cboTablasDist) {
        cboTablasDist_->clear();
        cboTablasDist_->addItems(modelo_.cboTablasDist);
    }
    // This comes after the refill because adding entries to an empty combo box selects the first
    // one. An index of -1 shows no choice.
    cboTablasDist_->setCurrentIndex(modelo_.tablaElegida);

    setTextoSiCambia(txtCCosto_, modelo_.txtCCosto);
    setTextoSiCambia(txtPorcentaje_, modelo_.txtPorcentaje);
    setTextoSiCambia(txtImporte_, modelo_.txtImporte);

    QStringList filas;
    for (const auto& item : modelo_.list) filas << item.texto();
    QStringList mostradas;
    for (int i = 0; i < list_->count(); ++i) mostradas << list_->item(i)->text();
    // Refilling would lose the highlighted row and the scroll position, so it is done only when
    // the texts changed.
    if (mostradas != filas) {
        list_->clear();
        list_->addItems(filas);
    }
    list_->setVisible(modelo_.listVisible);

    // A Row of 0 gives index -1, which is not valid, and the view then keeps its current cell.
    const QModelIndex actual = modelo_.FgCCosto.index(modelo_.Row - 1, modelo_.Col);
    if (actual.isValid() && FgCCosto_->currentIndex() != actual) FgCCosto_->setCurrentIndex(actual);

    // A MaxLength of 0 stands for no limit, written as 32767, the default of QLineEdit. It is set
    // before the text because setText cuts to the limit in force.
    txtEdit2_->setMaxLength(modelo_.txtEdit2.MaxLength > 0 ? modelo_.txtEdit2.MaxLength : 32767);
    // The cursor is placed only together with a new text; while the user types, both texts agree
    // and the cursor stays where it is.
    if (txtEdit2_->text() != modelo_.txtEdit2.texto) {
        txtEdit2_->setText(modelo_.txtEdit2.texto);
        txtEdit2_->setCursorPosition(modelo_.txtEdit2.SelStart);
    }
    // The editor is moved before it is shown, so it does not appear for a moment over the previous
    // cell.
    if (modelo_.txtEdit2.visible) ubicarEditor();
    txtEdit2_->setVisible(modelo_.txtEdit2.visible);
    sincronizando_ = false;
}

void FrmConfirmaCCosto::ubicarEditor() {
    const QModelIndex i = modelo_.FgCCosto.index(modelo_.Row - 1, modelo_.Col);
    if (!i.isValid()) return;
    FgCCosto_->scrollTo(i);  // a cell cut off at the bottom scrolls into view
    // The rectangle is read after scrollTo, since scrolling changes where the cell lies in the
    // viewport.
    txtEdit2_->setGeometry(FgCCosto_->visualRect(i));
    // Columns from kPorcentaje on are aligned to the right, so this depends on the order of the
    // column numbers.
    txtEdit2_->setAlignment(modelo_.Col >= G::kPorcentaje ? Qt::AlignRight : Qt::AlignLeft);
}

// Gives the focus to the control the model names. Since the reason is OtherFocusReason, the
// control being left still runs its checks in eventFilter.
void FrmConfirmaCCosto::enfocar(ControlCCosto control, bool seleccionarTodo) {
    QWidget* destino = nullptr;
    switch (control) {
        case ControlCCosto::Grilla:
            destino = FgCCosto_;
            break;
        case ControlCCosto::Editor:
            // The model may have just opened the editor while the widget is still hidden. Without
            // this refresh the visibility test below would drop the request.
            mostrar();
            destino = txtEdit2_;
            break;
        case ControlCCosto::TxtCCosto:
            destino = txtCCosto_;
            break;
        case ControlCCosto::TxtPorcentaje:
            destino = txtPorcentaje_;
            break;
        case ControlCCosto::TxtImporte:
            destino = txtImporte_;
            break;
        case ControlCCosto::Lista:
            destino = list_;
            break;
    }
    // Requests made before the window is on screen, such as those sent during Cargar, end here
    // without effect.
    if (!destino || !destino->isVisible()) return;
    destino->setFocus(Qt::OtherFocusReason);
    if (auto* c = qobject_cast<QLineEdit*>(destino); c && seleccionarTodo) c->selectAll();
}

void FrmConfirmaCCosto::reject() {
    // Esc, the Cancel button and closing the window all cancel the distribution.
    informarSiFalla([this] { modelo_.CmdCancelar_Click(); }, informe(modelo_.sesion()), windowTitle());
    // Normally the model sends ocultar, done hides the window and nothing is left to do. If it is
    // still visible, for example because the handler failed, it is closed here so the user cannot
    // get stuck.
    if (isVisible()) QDialog::reject();
}

// Handles a key pressed on the grid and tells whether it was used. On false the key goes on to the
// table, which keeps its own arrow and Tab movement.
bool FrmConfirmaCCosto::teclaGrilla(QKeyEvent* k) {
    switch (k->key()) {
        case Qt::Key_Delete:
        case Qt::Key_End:
        case Qt::Key_Insert:
            // MsflexKey receives Qt's key code, while MsflexGridEdt below receives character
            // codes: 13 for either Enter key, 53 for a typed "5".
            informarSiFalla([this, k] { modelo_.MsflexKey(k->key()); }, informe(modelo_.sesion()),
                            windowTitle());
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            informarSiFalla([this] { modelo_.MsflexGridEdt(13); }, informe(modelo_.sesion()), windowTitle());
            return true;
        default:
            break;
    }
    const QString t = k->text();
    // A printable character opens the editor with that character. Ctrl and Alt combinations are
    // left out so that shortcuts do not start an edit.
    if (t.size() == 1 && t.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        informarSiFalla([this, c = t.at(0)] { modelo_.MsflexGridEdt(c.unicode()); },
                        informe(modelo_.sesion()), windowTitle());
        return true;
    }
    return false;
}

// Lets the model judge each character before it enters the cell editor. Keys without a printable
// character, such as Backspace and the arrows, return false and are handled by the line edit.
bool FrmConfirmaCCosto::teclaEditor(QKeyEvent* k) {
    if (ClsControles::EsTeclaAceptar(k->key())) {
        informarSiFalla([this, k] { modelo_.EditorTeclaAbajo(k->key()); }, informe(modelo_.sesion()),
                        windowTitle());
        return true;  // Enter is never typed
    }
    const QString t = k->text();
    if (t.size() == 1 && t.at(0).isPrint()) {
        // A null character means that nothing is typed. It is also the starting value, so a
        // failure inside EditorTecla inserts nothing either.
        QChar c;
        informarSiFalla([&] { c = modelo_.EditorTecla(t.at(0)); }, informe(modelo_.sesion()), windowTitle());
        if (!c.isNull()) {
            // insert replaces the selected text, if there is any, and respects the maximum length.
            // The model is therefore given the resulting text of the box and not just the
            // character.
            txtEdit2_->insert(QString(c));
            modelo_.EditorTexto(txtEdit2_->text());
        }
        return true;
    }
    return false;
}

// Sees the events of the watched controls before they do. Returning true consumes the event; focus
// changes and key releases are only observed and go on to the control.
bool FrmConfirmaCCosto::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(evento);
            // Escape, F2 and F5 are tested before the controls get a say, so they act the same
            // wherever the focus is, even in an open cell editor.
            if (k->key() == Qt::Key_Escape) {
                reject();
                return true;
            }
            if (k->key() == Qt::Key_F2 || k->key() == Qt::Key_F5) {
                informarSiFalla([this, k] { modelo_.TeclaVentana(k->key()); }, informe(modelo_.sesion()),
                                windowTitle());
                return true;
            }
            // From here on the meaning of a key depends on the control. These two handlers decide
            // by themselves whether the key is consumed.
            if (objeto == FgCCosto_) return teclaGrilla(k);
            if (objeto == txtEdit2_) return teclaEditor(k);
            // Down is taken along with Enter in this box only; the percentage and amount boxes
            // take just Enter.
            if (objeto == txtCCosto_ &&
                (k->key() == Qt::Key_Down || ClsControles::EsTeclaAceptar(k->key()))) {
                informarSiFalla([this, k] { modelo_.txtCCostoTecla(k->key()); }, informe(modelo_.sesion()),
                                windowTitle());
                return true;
            }
            if (objeto == txtPorcentaje_ && ClsControles::EsTeclaAceptar(k->key())) {
                informarSiFalla([this] { modelo_.txtPorcentajeEnter(); }, informe(modelo_.sesion()),
                                windowTitle());
                return true;
            }
            if (objeto == txtImporte_ && ClsControles::EsTeclaAceptar(k->key())) {
                informarSiFalla([this] { modelo_.txtImporteEnter(); }, informe(modelo_.sesion()),
                                windowTitle());
                return true;
            }
            if (objeto == list_ && ClsControles::EsTeclaAceptar(k->key())) {
                informarSiFalla([this] { modelo_.ListaEnter(); }, informe(modelo_.sesion()), windowTitle());
                return true;
            }
            break;
        }
        case QEvent::KeyRelease:
            // At release the box already holds the new text and textEdited has passed it to the
            // model. Repeats are skipped, so a key held down calls the model once, when it is let
            // go.
            if (objeto == txtCCosto_ && !static_cast<QKeyEvent*>(evento)->isAutoRepeat())
                informarSiFalla([this] { modelo_.txtCCostoSoltarTecla(); }, informe(modelo_.sesion()),
                                windowTitle());
            break;
        case QEvent::FocusIn:
            if (objeto == txtEdit2_) {
                // The box with the focus is painted cyan; the FocusOut branch sets it back to
                // white.
                fondo(txtEdit2_, kCian, QPalette::Base);
                informarSiFalla([this] { modelo_.EditorRecibeFoco(); }, informe(modelo_.sesion()),
                                windowTitle());
            } else if (objeto == txtCCosto_ || objeto == txtPorcentaje_ || objeto == txtImporte_) {
                fondo(static_cast<QWidget*>(objeto), kCian, QPalette::Base);
            } else if (objeto == FgCCosto_) {
                informarSiFalla([this] { modelo_.GrillaRecibeFoco(); }, informe(modelo_.sesion()),
                                windowTitle());
            }
            break;
        case QEvent::FocusOut: {
            const auto razon = static_cast<QFocusEvent*>(evento)->reason();
            // When mostrar hides the editor, the focus leaves it too. The model's visible flag is
            // already false by then, so a cell that has been closed is not validated a second
            // time. The test for the Cancel button works because Qt sets the new focus widget
            // before it sends FocusOut.
            if (objeto == txtEdit2_) {
                QPalette p = txtEdit2_->palette();
                p.setColor(QPalette::Base, Qt::white);
                p.setColor(QPalette::Text, Qt::black);
                txtEdit2_->setPalette(p);
                // Leaving for another control validates, except for the Cancel button; a message
                // box or the window losing the activation does not.
                const bool validar = razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason &&
                                     QApplication::focusWidget() != CmdCancelar_ && modelo_.txtEdit2.visible;
                if (validar)
                    informarSiFalla([this] { modelo_.EditorValidar(); }, informe(modelo_.sesion()),
                                    windowTitle());
            } else if (objeto == txtCCosto_ || objeto == txtPorcentaje_ || objeto == txtImporte_) {
                fondo(static_cast<QWidget*>(objeto), Qt::white, QPalette::Base);
                // A message box or a change of window is no real departure from the box either, so
                // the model is not told of it.
                if (objeto == txtCCosto_ && razon != Qt::ActiveWindowFocusReason &&
                    razon != Qt::PopupFocusReason)
                    informarSiFalla([this] { modelo_.txtCCostoPierdeFoco(); }, informe(modelo_.sesion()),
                                    windowTitle());
            }
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(objeto, evento);
}

// The window lives only for this call, and exec returns once it is closed. Its result code is
// dropped; a caller finds the outcome in the model, where gCancelar tells a cancelled distribution
// from an accepted one.
void VentanaConfirmaCCostoQt::MostrarModal(ModeloFrmConfirmaCCosto& modelo) {
    FrmConfirmaCCosto ventana(modelo, padre_);
    ventana.exec();
}

}  // namespace trelvada::ccostos
