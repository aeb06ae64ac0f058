#include "correction/forms/FrmModificaAsientos.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/RespuestasError.h"
#include "platform/forms/ClsControlesQt.h"
#include "platform/forms/RetencionEntrada.h"
#include "platform/forms/UtilVox.h"
#include "session/FrmMenus.h"
#include "session/forms/FrmMenusQt.h"
#include "session/forms/VentanaComun.h"

namespace trelvada::correccion {

namespace {

using namespace campo;

constexpr int kTwip = 15;  // twips per pixel at 96 dpi

QColor colorDe(quint32 rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QLabel* etiqueta(const char* texto, QWidget* padre) {
    return new QLabel(QString::fromUtf8(texto), padre);
}

// How a handler of the window that failed is told (the answer is not asked for): no exception
// leaves a Qt event handler.
std::function<void(const ErrorInfo&)> dialogo(core::Sesion& sesion) {
    return [&sesion](const ErrorInfo& e) { sesion.util.DialogoError(e, kCaptionModificaAsientos); };
}

}  // namespace

QVariant VistaGrillaAsientos::data(const QModelIndex& indice, int rol) const {
    const QModelIndex origen = mapToSource(indice);
    switch (rol) {
        case Qt::BackgroundRole: {
            const QVariant c = sourceModel()->data(origen, kRolFondo);
            return c.isValid() ? QVariant(colorDe(c.value<quint32>())) : QVariant();
        }
        case Qt::ForegroundRole:
            return sourceModel()->data(origen, kRolCabecera).toBool() ? QVariant(QColor(Qt::white))
                                                                      : QVariant();
        case Qt::FontRole:
            if (sourceModel()->data(origen, kRolCabecera).toBool()) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        default:
            return QIdentityProxyModel::data(indice, rol);
    }
}

FrmModificaAsientos::FrmModificaAsientos(ModeloFrmModificaAsientos& modelo, QWidget* padre)
    : QDialog(padre,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint),
      modelo_(modelo) {
    padreDialogos_.emplace(modelo_.sesion.dialogos, this);
    setObjectName(QStringLiteral("FrmModificaAsientos"));
    setWindowTitle(kCaptionModificaAsientos);
    resize(9930 / kTwip, 6435 / kTwip);
    // Key preview: every key of any control of the window reaches the toolbar's keys first. The
    // input hold is installed after it, so that it sees the keys first while the window is busy.
    qApp->installEventFilter(this);
    retencion_ = new RetencionEntrada(modelo_.sesion.ocupacion, this);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(2);
    UtilVox1_ = new UtilVox(modelo_.UtilVox1, this);
    UtilVox1_->setObjectName(QStringLiteral("UtilVox1"));
    raiz->addWidget(UtilVox1_);

    cajas_ = new ClsControlesQt(modelo_.TxtFields, this);
    auto* arriba = new QHBoxLayout();
    arriba->setContentsMargins(4, 0, 4, 0);
    raiz->addLayout(arriba);

    Frame1_ = new QGroupBox(QStringLiteral("PARAMETROS DE CONSULTA"), this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1_);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);
    const auto caja = [&](int indice, int ancho, QWidget* marco) {
        QWidget* w = cajas_->crear(indice, marco);
        w->setFixedWidth(ancho);
        return w;
    };
    g->addWidget(etiqueta("Cuenta....:", Frame1_), 0, 0);
    g->addWidget(caja(kCuentaDesde, 110, Frame1_), 0, 1);
    g->addWidget(etiqueta("Hasta", Frame1_), 0, 2);
    g->addWidget(caja(kCuentaHasta, 110, Frame1_), 0, 3);
    g->addWidget(etiqueta("Usuario", Frame1_), 0, 4);
    g->addWidget(caja(kUsuario, 110, Frame1_), 0, 5, 1, 3);
    g->addWidget(etiqueta("Fecha.....: ", Frame1_), 1, 0);
    g->addWidget(caja(kFechaDesde, 110, Frame1_), 1, 1);
    g->addWidget(etiqueta("Hasta", Frame1_), 1, 2);
    g->addWidget(caja(kFechaHasta, 110, Frame1_), 1, 3);
    g->addWidget(etiqueta("Cpte.", Frame1_), 1, 4);
    g->addWidget(caja(kTC, 50, Frame1_), 1, 5);
    g->addWidget(etiqueta("UNegocio:", Frame1_), 2, 0);
    g->addWidget(caja(kUNegocio, 50, Frame1_), 2, 1);
    g->addWidget(etiqueta("Numero", Frame1_), 2, 4);
    auto* numero = new QHBoxLayout();
    numero->addWidget(caja(kSucursal, 50, Frame1_));
    numero->addWidget(caja(kNumero, 90, Frame1_));
    numero->addWidget(caja(kLetra, 24, Frame1_));
    g->addLayout(numero, 2, 5, 1, 3);
    auto* CmdEjecutar = new QPushButton(QStringLiteral("&Ejecutar >>>"), Frame1_);
    CmdEjecutar->setObjectName(QStringLiteral("CmdEjecutar"));
    g->addWidget(CmdEjecutar, 2, 2, 1, 2);
    arriba->addWidget(Frame1_);

    FrmReemplazo_ = new QGroupBox(QStringLiteral("Reemplazar Cuenta"), this);
    FrmReemplazo_->setObjectName(QStringLiteral("FrmReemplazo"));
    auto* r = new QGridLayout(FrmReemplazo_);
    r->addWidget(etiqueta("Origen", FrmReemplazo_), 0, 0);
    r->addWidget(caja(kCtaOrigen, 110, FrmReemplazo_), 0, 1);
    r->addWidget(etiqueta("Destino", FrmReemplazo_), 1, 0);
    r->addWidget(caja(kCtaDestino, 110, FrmReemplazo_), 1, 1);
    auto* CmdReemplazar = new QPushButton(QStringLiteral("Reemplazar"), FrmReemplazo_);
    CmdReemplazar->setObjectName(QStringLiteral("CmdReemplazar"));
    r->addWidget(CmdReemplazar, 2, 1);
    arriba->addWidget(FrmReemplazo_);

    construirSuma(arriba);
    arriba->addStretch(1);

    ChkDatosCabecera_ = new QCheckBox(QStringLiteral("&Obtener datos de la cuenta principal"), this);
    ChkDatosCabecera_->setObjectName(QStringLiteral("ChkDatosCabecera"));
    auto* fila = new QHBoxLayout();
    fila->setContentsMargins(4, 0, 4, 0);
    fila->addWidget(ChkDatosCabecera_);
    fila->addStretch(1);
    raiz->addLayout(fila);

    construirGrilla(raiz);

    sbStatusBar_ = new QStatusBar(this);
    sbStatusBar_->setObjectName(QStringLiteral("sbStatusBar"));
    raiz->addWidget(sbStatusBar_);

    // Wiring.
    connect(UtilVox1_, &UtilVox::ClickBoton, this, [this](const QString& c) {
        informarSiFalla([&] { modelo_.ClickBoton(c); }, dialogo(modelo_.sesion));
    });
    connect(cajas_, &ClsControlesQt::GotFocus, this, [this](int i) { modelo_.TxtFields_GotFocus(i); });
    connect(cajas_, &ClsControlesQt::KeyDown, this, [this](int i, int& tecla, int mods) {
        informarSiFalla([&] { modelo_.TxtFields_KeyDown(i, tecla, mods); }, dialogo(modelo_.sesion));
    });
    connect(cajas_, &ClsControlesQt::MouseDown, this, [this](int i, int boton) {
        informarSiFalla([&] { modelo_.TxtFields_MouseDown(i, boton); }, dialogo(modelo_.sesion));
    });
    connect(CmdEjecutar, &QPushButton::clicked, this,
            [this] { informarSiFalla([&] { modelo_.CmdEjecutar_Click(); }, dialogo(modelo_.sesion)); });
    connect(CmdReemplazar, &QPushButton::clicked, this,
            [this] { informarSiFalla([&] { modelo_.CmdReemplazar_Click(); }, dialogo(modelo_.sesion)); });
    connect(ChkDatosCabecera_, &QCheckBox::toggled, this,
            [this](bool v) { modelo_.fijarChkDatosCabecera(v); });
    connect(grilla_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        informarSiFalla([&] { modelo_.MSFlexGrid1_ClickTitulo(c); }, dialogo(modelo_.sesion));
    });
    connect(grilla_, &QTableView::doubleClicked, this, [this](const QModelIndex&) {
        informarSiFalla([&] { modelo_.MSFlexGrid1_DblClick(); }, dialogo(modelo_.sesion));
    });
    connect(grilla_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& actual, const QModelIndex&) { celdaActual(actual); });
    connect(editor_, &QLineEdit::textEdited, this, [this](const QString& t) { modelo_.TxtEdit_Change(t); });
    connect(&modelo_, &ModeloFrmModificaAsientos::cambiado, this, &FrmModificaAsientos::mostrar);
    connect(&modelo_, &ModeloFrmModificaAsientos::pedirFoco, this, &FrmModificaAsientos::aplicarFoco);
    connect(&modelo_.Picture1, &TiraProgreso::cambiada, this, &FrmModificaAsientos::mostrarTira);
    connect(&modelo_, &ModeloFrmModificaAsientos::cerrar, this, &FrmModificaAsientos::cerrarVentana);
    connect(&modelo_.sesion.ocupacion, &Ocupacion::liberada, this, [this] {
        if (cierrePendiente_) cerrarVentana();
    });
    connect(&modelo_, &ModeloFrmModificaAsientos::mostrarMenu, this, [this](const QString& menu) {
        sesion::MostrarMenu(modelo_.menus(), menu, this, QCursor::pos());
    });
    connect(&modelo_.MSFlexGrid1, &QAbstractItemModel::modelReset, this, &FrmModificaAsientos::mostrar);

    sesion::InicializaBarraEstado(*sbStatusBar_, modelo_.sesion, QString());
    mostrar();
}

// The progress strip and the sums, right of the parameters.
void FrmModificaAsientos::construirSuma(QHBoxLayout* arriba) {
    auto* derecha = new QVBoxLayout();
    Picture1_ = new QLabel(this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setFixedSize(220, 20);
    Picture1_->setFrameShape(QFrame::StyledPanel);
    derecha->addWidget(Picture1_);
    lblSuma_ = new QLabel(QStringLiteral("Debe:"), this);
    lblSuma_->setObjectName(QStringLiteral("LblSuma"));
    lblSuma_->setFont(QFont(QStringLiteral("Calibri"), 8));
    lblSuma_->setAutoFillBackground(true);
    lblSuma_->setMinimumWidth(220);
    lblSuma_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    derecha->addWidget(lblSuma_);
    derecha->addStretch(1);
    arriba->addLayout(derecha);
}

// The journal grid, with the cell editor and the ruler over it.
void FrmModificaAsientos::construirGrilla(QVBoxLayout* raiz) {
    grilla_ = new QTableView(this);
    grilla_->setObjectName(QStringLiteral("MSFlexGrid1"));
    vista_ = new VistaGrillaAsientos(this);
    vista_->setSourceModel(&modelo_.MSFlexGrid1);
    grilla_->setModel(vista_);
    grilla_->verticalHeader()->hide();
    grilla_->verticalHeader()->setDefaultSectionSize(20);
    grilla_->setSelectionMode(QAbstractItemView::SingleSelection);
    grilla_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grilla_->setWordWrap(false);
    raiz->addWidget(grilla_, 1);

    editor_ = new QLineEdit(grilla_->viewport());
    editor_->setObjectName(QStringLiteral("TxtEdit"));
    editor_->setFrame(false);
    editor_->hide();
    PicRegla_ = new QWidget(grilla_->viewport());
    PicRegla_->setObjectName(QStringLiteral("PicRegla"));
    PicRegla_->setAutoFillBackground(true);
    QPalette azul = PicRegla_->palette();
    azul.setColor(QPalette::Window, QColor(0, 0, 255));
    PicRegla_->setPalette(azul);
    PicRegla_->setAttribute(Qt::WA_TransparentForMouseEvents);
    PicRegla_->hide();
}

FrmModificaAsientos::~FrmModificaAsientos() {
    qApp->removeEventFilter(this);
}

void FrmModificaAsientos::cerrarVentana() {
    // A close asked for by a command that holds the input ("GRABAR") would be refused as held
    // input and leave the window open with its model unloaded: it waits for the hold's end.
    cierrePendiente_ = retencion_->retenida(this);
    if (!cierrePendiente_) done(QDialog::Accepted);
}

void FrmModificaAsientos::mostrarComoPideElModelo() {
    if (modelo_.maximizada) {
        setWindowState(Qt::WindowMaximized);
        return;
    }
    setWindowState(Qt::WindowNoState);
    resize(9930 / kTwip, 6435 / kTwip);
    if (const QScreen* pantalla = screen()) {
        QRect r = geometry();
        r.moveCenter(pantalla->availableGeometry().center());
        move(r.topLeft());
    }
}

void FrmModificaAsientos::grillaPrimeraEnTab() {
    if (grillaPrimera_ || !modelo_.grillaPrimeraTab) return;
    grillaPrimera_ = true;
    // Every other control moves behind the grid, in the order it had.
    std::vector<QWidget*> otros;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (w != grilla_ && (w->focusPolicy() & Qt::TabFocus)) otros.push_back(w);
    QWidget* previo = grilla_;
    for (QWidget* w : otros) {
        setTabOrder(previo, w);
        previo = w;
    }
}

void FrmModificaAsientos::mostrar() {
    Frame1_->setEnabled(modelo_.Frame1Habilitado);
    FrmReemplazo_->setEnabled(modelo_.FrmReemplazoHabilitado);
    {
        const QSignalBlocker b(ChkDatosCabecera_);
        ChkDatosCabecera_->setChecked(modelo_.ChkDatosCabecera);
    }
    lblSuma_->setText(modelo_.LblSuma.texto);
    // The skin's style sheet reaches this window from its parent and paints the window with a
    // gradient, whose brush has no button face to copy: the colours are the label's own sheet.
    const QColor fondo =
        modelo_.LblSuma.roja ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::Button);
    const QColor letra = modelo_.LblSuma.roja ? QColor(Qt::white) : QColor(Qt::black);
    QPalette p = lblSuma_->palette();
    p.setColor(QPalette::Window, fondo);
    p.setColor(QPalette::WindowText, letra);
    lblSuma_->setPalette(p);
    lblSuma_->setStyleSheet(
        QStringLiteral("QLabel#LblSuma { background: %1; color: %2; }").arg(fondo.name(), letra.name()));

    const auto& g = modelo_.MSFlexGrid1;
    const bool datos = g.conDatosCabecera();
    const int anchos[] = {800, 2000, 5000, 1300, 1300, 0};
    for (int c = 0; c < g.Cols(); ++c) {
        if (c < 6)
            grilla_->setColumnWidth(c, anchos[c] / kTwip);
        else if (datos && c == col::kCuentaPrincipal)
            grilla_->setColumnWidth(c, 5000 / kTwip);
        else if (datos && c == col::kProvincia)
            grilla_->setColumnWidth(c, 4000 / kTwip);
        else
            grilla_->setColumnWidth(c, 80);
    }
    grilla_->setColumnHidden(col::kClave, true);
    if (!moviendo_) {
        moviendo_ = true;
        const QModelIndex i = vista_->index(static_cast<int>(modelo_.Row - 1), modelo_.Col);
        if (i.isValid() && grilla_->currentIndex() != i) grilla_->setCurrentIndex(i);
        moviendo_ = false;
    }
    mostrarEditor();
    ubicarRegla();
    grillaPrimeraEnTab();
}

void FrmModificaAsientos::mostrarEditor() {
    const auto& e = modelo_.TxtEdit;
    if (!e.visible) {
        // A focused editor that hides passes the focus on as Tab does, and Tab moves the grid's
        // current cell one column on: the grid takes the focus first.
        if (editor_->hasFocus()) grilla_->setFocus();
        editor_->hide();
        return;
    }
    const QRect celda = grilla_->visualRect(vista_->index(static_cast<int>(modelo_.Row - 1), modelo_.Col));
    editor_->setGeometry(celda);
    editor_->setMaxLength(e.MaxLength > 0 ? e.MaxLength : 32767);
    if (editor_->text() != e.texto) editor_->setText(e.texto);
    editor_->setCursorPosition(e.cursor);
    editor_->show();
}

void FrmModificaAsientos::mostrarTira() {
    const auto& t = modelo_.Picture1;
    Picture1_->setVisible(t.visible || !t.dibujada);
    if (t.dibujada)
        sesion::DibujarProgreso(*Picture1_, t.porcentaje, QColor(0, 0, 255), t.titulo);
    else
        Picture1_->clear();
}

void FrmModificaAsientos::ubicarRegla() {
    const QRect celda = grilla_->visualRect(vista_->index(static_cast<int>(modelo_.Row - 1), 0));
    if (!celda.isValid()) {
        PicRegla_->hide();
        return;
    }
    PicRegla_->setGeometry(50 / kTwip, celda.bottom() - 1, grilla_->viewport()->width() - 10 / kTwip, 4);
    PicRegla_->show();
    PicRegla_->raise();
}

void FrmModificaAsientos::aplicarFoco() {
    switch (modelo_.foco) {
        case Foco::Caja:
            if (modelo_.cajaFoco >= 0) cajas_->enfocar(modelo_.cajaFoco);
            break;
        case Foco::Grilla:
            grilla_->setFocus();
            break;
        case Foco::Editor:
            mostrarEditor();
            editor_->setFocus();
            break;
        case Foco::Ninguno:
            break;
    }
}

void FrmModificaAsientos::celdaActual(const QModelIndex& actual) {
    if (moviendo_ || !actual.isValid()) return;
    moviendo_ = true;
    informarSiFalla([&] { modelo_.MSFlexGrid1_EnterCell(actual.row() + 1, actual.column()); },
                    dialogo(modelo_.sesion));
    moviendo_ = false;
    ubicarRegla();
    // A cell that kept the cursor (its editor refused the amount): the view goes back to it once the
    // click that moved it is handled.
    if (modelo_.Row != actual.row() + 1 || modelo_.Col != actual.column())
        QTimer::singleShot(0, this, &FrmModificaAsientos::mostrar);
}

bool FrmModificaAsientos::teclaPrevia(QObject* objeto, QKeyEvent* k) {
    // Any control of this window, never while its input is held. A bound key is taken where it
    // first arrives; another one may pass on to the parents, where it again raises nothing.
    if (static_cast<QWidget*>(objeto)->window() != this || retencion_->retenida(this)) return false;
    // Esc in the open cell editor drops the edit rather than the whole grid.
    if (objeto == editor_ && k->key() == Qt::Key_Escape) {
        informarSiFalla([&] { modelo_.EditKeyCode(Qt::Key_Escape); }, dialogo(modelo_.sesion));
        return true;
    }
    int tecla = k->key();
    informarSiFalla([&] { modelo_.UtilVox1.ProcesarTecla(tecla, static_cast<int>(k->modifiers())); },
                    dialogo(modelo_.sesion));
    return tecla == 0;
}

bool FrmModificaAsientos::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType()) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (teclaPrevia(objeto, k)) return true;
        if (objeto == editor_) {
            if (ClsControles::EsTeclaAceptar(k->key())) {
                int t = k->key();
                informarSiFalla([&] { modelo_.TxtEdit_KeyDown(t); }, dialogo(modelo_.sesion));
                return true;
            }
            return false;
        }
        if (objeto == grilla_) {
            const QString texto = k->text();
            if (!texto.isEmpty() && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) {
                informarSiFalla([&] { modelo_.MSFlexGrid1_KeyPress(texto.front()); },
                                dialogo(modelo_.sesion));
                return true;
            }
        }
    } else if (evento->type() == QEvent::FocusIn) {
        if (objeto == grilla_)
            informarSiFalla([&] { modelo_.MSFlexGrid1_GotFocus(); }, dialogo(modelo_.sesion));
        if (objeto == editor_) modelo_.TxtEdit_GotFocus();
    } else if (evento->type() == QEvent::MouseButtonPress && objeto == grilla_->viewport()) {
        auto* m = static_cast<QMouseEvent*>(evento);
        if (m->button() == Qt::RightButton) {
            informarSiFalla([&] { modelo_.MSFlexGrid1_MouseDown(Qt::RightButton); }, dialogo(modelo_.sesion));
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmModificaAsientos::closeEvent(QCloseEvent* evento) {
    if (modelo_.abierta) {
        // A question that failed keeps the window and its amounts.
        bool cerrar = false;
        informarSiFalla([&] { cerrar = modelo_.Form_QueryUnload(); }, dialogo(modelo_.sesion));
        if (!cerrar) {
            evento->ignore();
            return;
        }
        informarSiFalla([&] { modelo_.Form_Unload(); }, dialogo(modelo_.sesion));
    }
    evento->accept();
}

void FrmModificaAsientos::reject() {
    close();
}

void FrmModificaAsientos::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    mostrarEditor();
    ubicarRegla();
}

void ModificarAsientos(core::Sesion& sesion, const QString& tc, const QString& sucursal,
                       const QString& numero, const QString& letra, const QString& fecha, QWidget* padre,
                       sesion::Dll_Display& aviso, sesion::FrmMenus& menus) {
    ModeloFrmModificaAsientos modelo(sesion, aviso, menus);
    FrmModificaAsientos ventana(modelo, padre);
    modelo.AbrirInterno(tc, sucursal, numero, letra, fecha);
    ventana.mostrarComoPideElModelo();
    ventana.exec();
}

}  // namespace trelvada::correccion
