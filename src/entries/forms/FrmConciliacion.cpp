/*
 * Builds the modal entry dialog over a model that the caller owns, and holds no business state of
 * its own. Keys, focus changes, toolbar clicks and unit choices go straight to the model. The
 * model answers with signals: cambiado makes mostrar repaint labels, units and focus, and ocultar
 * ends the dialog. The concept box is kept in step with its model text by hand, in both
 * directions, with a comparison on each side to stop echoes.
 */
#include "entries/forms/FrmConciliacion.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/forms/ClsControlesQt.h"

namespace trelvada::asientos {

namespace {

using M = ModeloFrmConciliacion;

// Changes only the Base role on a copy of the widget's own palette, so its other colours survive:
// cyan while focused, white otherwise.
void colorCaja(QWidget* caja, bool enfocada) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, enfocada ? QColor(0, 255, 255) : QColor(Qt::white));
    caja->setPalette(p);
}

QLabel* descripcion(const QString& nombre, QWidget* padre) {
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return l;
}

}  // namespace

// The model is held by reference and must outlive the dialog. CustomizeWindowHint switches off the
// default title bar hints, which leaves just the title and the close button asked for here.
FrmConciliacion::FrmConciliacion(ModeloFrmConciliacion& modelo, QWidget* padre)
    : QDialog(padre, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      modelo_(modelo) {
    setObjectName(QStringLiteral("FrmConciliacion"));
    setWindowTitle(QStringLiteral("Conciliacion de Cuentas - Carga manual"));
    setModal(true);
    resize(515, 229);

    // Created before the layout code because the caja helper below asks it for each box.
    cajas_ = new ClsControlesQt(modelo_.TxtFields, this);
    auto* marco = new QGroupBox(QStringLiteral(" Datos del Asiento "), this);
    marco->setObjectName(QStringLiteral("Frame1"));
    auto* grilla = new QGridLayout(marco);
    grilla->setHorizontalSpacing(6);
    grilla->setVerticalSpacing(4);

    const auto caja = [&](int indice, int ancho) {
        QWidget* w = cajas_->crear(indice, marco);
        w->setFixedWidth(ancho);
        // The filter lets eventFilter see command keys before the box does.
        w->installEventFilter(this);
        return w;
    };
    const auto titulo = [&](const QString& texto) { return new QLabel(texto, marco); };

    lblTC_ = descripcion(QStringLiteral("lblTC"), marco);
    lblCuentaContra_ = descripcion(QStringLiteral("lblCuentaContra"), marco);
    lblcuenta_ = descripcion(QStringLiteral("lblcuenta"), marco);

    auto* comprobante = new QHBoxLayout;
    comprobante->setSpacing(2);
    comprobante->addWidget(caja(M::kTC, 48));
    comprobante->addWidget(lblTC_, 1);
    comprobante->addSpacing(6);
    comprobante->addWidget(caja(M::kSucursal, 44));
    comprobante->addWidget(caja(M::kNumero, 76));
    comprobante->addWidget(caja(M::kLetra, 24));
    grilla->addWidget(titulo(QStringLiteral("Comprobante")), 0, 0);
    grilla->addLayout(comprobante, 0, 1, 1, 3);

    grilla->addWidget(titulo(QStringLiteral("Imputacion")), 1, 0);
    grilla->addWidget(caja(M::kCuentaContra, 110), 1, 1);
    grilla->addWidget(lblCuentaContra_, 1, 2, 1, 2);

    grilla->addWidget(titulo(QStringLiteral("Fecha")), 2, 0);
    grilla->addWidget(caja(M::kFecha, 110), 2, 1);
    auto* importe = new QHBoxLayout;
    importe->addStretch(1);
    importe->addWidget(titulo(QStringLiteral("Importe")));
    importe->addWidget(caja(M::kImporte, 110));
    grilla->addLayout(importe, 2, 2, 1, 2);

    grilla->addWidget(titulo(QStringLiteral("Banco")), 3, 0);
    grilla->addWidget(caja(M::kCuenta, 110), 3, 1);
    grilla->addWidget(lblcuenta_, 3, 2, 1, 2);

    // The concept takes several lines; it stands outside the line-box binding.
    concepto_ = new QPlainTextEdit(marco);
    concepto_->setObjectName(QStringLiteral("TxtFields(%1)").arg(M::kObservaciones));
    concepto_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next widget instead of typing a tab character into the concept.
    concepto_->setTabChangesFocus(true);
    concepto_->setFixedHeight(44);
    concepto_->installEventFilter(this);
    grilla->addWidget(titulo(QStringLiteral("Concepto")), 4, 0, Qt::AlignTop);
    grilla->addWidget(concepto_, 4, 1, 1, 3);
    grilla->setColumnStretch(2, 1);

    Toolbar1_ = new QToolBar(this);
    Toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The key serves as action text, object name and command name alike. The lambda copies it
    // because clicks arrive long after this constructor has returned.
    const auto boton = [&](const QString& clave, QStyle::StandardPixmap imagen, const QString& ayuda) {
        QAction* a = Toolbar1_->addAction(style()->standardIcon(imagen), clave);
        a->setObjectName(clave);
        a->setToolTip(ayuda);
        connect(a, &QAction::triggered, this, [this, clave] { modelo_.EjecutarAccion(clave); });
        return a;
    };
    // The one action that is kept, since mostrar switches it on and off with the model.
    consultar_ = boton(QStringLiteral("Consultar"), QStyle::SP_FileDialogContentsView,
                       QStringLiteral("[F5] Consultar"));
    boton(QStringLiteral("Grabar"), QStyle::SP_DialogSaveButton, QStringLiteral("[F2] Grabar"));
    boton(QStringLiteral("Salir"), QStyle::SP_DialogCloseButton, QStringLiteral("[ESC] Salir"));

    auto* unidad = new QLabel(QStringLiteral("Unidad de Negocio:"), this);
    QFont negrita = unidad->font();
    negrita.setBold(true);
    unidad->setFont(negrita);
    cboUNegocio_ = new QComboBox(this);
    cboUNegocio_->setObjectName(QStringLiteral("cboUNegocio"));
    cboUNegocio_->setMinimumWidth(170);
    cboUNegocio_->installEventFilter(this);
    // activated fires only when the person picks an entry, so the setCurrentIndex in mostrar never
    // comes back here as a choice.
    connect(cboUNegocio_, &QComboBox::activated, this, [this](int i) { modelo_.ElegirUnidad(i); });

    auto* pie = new QHBoxLayout;
    pie->addWidget(Toolbar1_);
    pie->addStretch(1);
    pie->addWidget(unidad);
    pie->addWidget(cboUNegocio_);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->addWidget(marco);
    raiz->addLayout(pie);

    connect(cajas_, &ClsControlesQt::GotFocus, this, [this](int i) { modelo_.RecibeFoco(i); });
    // The key code comes by reference and is zeroed before the model acts, so whoever emitted the
    // signal finds 0 there instead of the accept key. This needs a direct connection.
    connect(cajas_, &ClsControlesQt::KeyDown, this, [this](int i, int& codigo, int) {
        if (ClsControles::EsTeclaAceptar(codigo)) {
            codigo = 0;
            modelo_.TeclaAceptar(i);
        }
    });
    // Writes to the model only on a real difference. When mostrarConcepto has just copied the
    // model's text into the box, both sides match and the round ends here.
    connect(concepto_, &QPlainTextEdit::textChanged, this, [this] {
        if (modelo_.TxtFields.texto(M::kObservaciones) != concepto_->toPlainText())
            modelo_.TxtFields.fijarTexto(M::kObservaciones, concepto_->toPlainText());
    });
    connect(&modelo_.TxtFields, &ClsControles::cajaCambiada, this, [this](int i) {
        if (i == M::kObservaciones) mostrarConcepto();
    });
    connect(&modelo_, &ModeloFrmConciliacion::cambiado, this, &FrmConciliacion::mostrar);
    // The model decides when the dialog ends; its Aceptar flag at that moment picks the result
    // code.
    connect(&modelo_, &ModeloFrmConciliacion::ocultar, this,
            [this] { done(modelo_.Aceptar ? Accepted : Rejected); });

    // The connections above report later changes only, so the model's present state is drawn once
    // by hand, after every widget exists.
    mostrarConcepto();
    mostrar();
}

// Replaces the text only when it differs, because setPlainText resets the cursor and the undo
// history, which would disturb someone typing.
void FrmConciliacion::mostrarConcepto() {
    const QString texto = modelo_.TxtFields.texto(M::kObservaciones);
    if (concepto_->toPlainText() != texto) concepto_->setPlainText(texto);
    concepto_->setEnabled(modelo_.TxtFields.caja(M::kObservaciones).habilitada);
}

void FrmConciliacion::mostrar() {
    lblTC_->setText(modelo_.lblTC);
    lblCuentaContra_->setText(modelo_.lblCuentaContra);
    lblcuenta_->setText(modelo_.lblcuenta);
    {
        // clear, addItems and setCurrentIndex can each emit currentIndexChanged; the block keeps a
        // repaint from looking like a change of unit.
        const QSignalBlocker bloqueo(cboUNegocio_);
        QStringList actuales;
        for (int i = 0; i < cboUNegocio_->count(); ++i) actuales << cboUNegocio_->itemText(i);
        // The list is rebuilt only when its texts or their order differ, so an ordinary repaint
        // leaves the entries alone.
        if (actuales != modelo_.cboUNegocio) {
            cboUNegocio_->clear();
            cboUNegocio_->addItems(modelo_.cboUNegocio);
        }
        // Must follow the refill: clear drops the selection, and adding entries to an empty combo
        // selects the first one.
        cboUNegocio_->setCurrentIndex(modelo_.unidadElegida);
    }
    cboUNegocio_->setEnabled(modelo_.unidadHabilitada);
    consultar_->setEnabled(modelo_.consultarHabilitado);
    // Move the focus where the model wants it.
    QWidget* destino =
        modelo_.foco == M::kObservaciones ? static_cast<QWidget*>(concepto_) : cajas_->caja(modelo_.foco);
    // Skips a widget that already has the focus, so that repeated repaints do not ask for it
    // again, and a disabled one, which could not take it.
    if (destino && destino != QApplication::focusWidget() && destino->isEnabled())
        destino->setFocus(Qt::OtherFocusReason);
}

// Runs the command bound to the key, if there is one. True tells the caller that the key is used
// up and must go no further.
bool FrmConciliacion::tecla(int codigo) {
    if (const QString comando = ClsControles::ComandoDeTecla(codigo); !comando.isEmpty()) {
        modelo_.EjecutarAccion(comando);
        return true;
    }
    return false;
}

// Sees events of the line boxes, the unit combo and the concept box before they do. The accept key
// is handled here for the concept box alone, because the line boxes report theirs through the
// KeyDown signal. Focus events are only observed and still reach the widget.
bool FrmConciliacion::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Stopping the event here also keeps it from travelling up to keyPressEvent, where the
        // same command would run a second time.
        if (tecla(k->key())) return true;
        if (objeto == concepto_ && ClsControles::EsTeclaAceptar(k->key())) {
            modelo_.TeclaAceptar(M::kObservaciones);  // the Enter character is not typed
            return true;
        }
    } else if (objeto == concepto_ && evento->type() == QEvent::FocusIn) {
        colorCaja(concepto_, true);
        modelo_.RecibeFoco(M::kObservaciones);
    } else if (objeto == concepto_ && evento->type() == QEvent::FocusOut) {
        colorCaja(concepto_, false);
    }
    return QDialog::eventFilter(objeto, evento);
}

// Catches command keys that reach the dialog itself, for instance from a widget without the event
// filter. QDialog gets the rest; its own Escape handling rejects the dialog directly, so a command
// bound to that key has to be tried first.
void FrmConciliacion::keyPressEvent(QKeyEvent* evento) {
    if (!tecla(evento->key())) QDialog::keyPressEvent(evento);
}

// Blocks until the dialog ends and drops the result of exec, so callers read the outcome from the
// model.
void MostrarFrmConciliacion(ModeloFrmConciliacion& modelo, QWidget* padre) {
    FrmConciliacion ventana(modelo, padre);
    ventana.exec();
}

}  // namespace trelvada::asientos
