/*
 * Builds the reconciliation window's widgets and keeps them in step with ModeloTrelvada. The
 * constructor creates the widgets, registers them by name and subscribes to the model; later
 * changes reach alCambiar, which refreshes state, settings or places by looking those names up.
 * User actions go the other way, as commands to the receptor or as direct writes into the model.
 * For the layout, the window's size goes to Form_Resize in twips, and the rectangles in the
 * model's geometria are applied here in pixels. While refrescando_ is set, the signals of the tab
 * strip and the script editor are not written back.
 */
#include "reconciliation/window/forms/FrmTrelvada.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeView>
#include <algorithm>
#include <cmath>

#include "platform/forms/ClsControlesQt.h"
#include "platform/forms/UtilVox.h"
#include "session/forms/VentanaComun.h"

namespace trelvada::conciliacion {

namespace {
// ProxyLista paints rows with this blue and red, and hojaVentana repeats them as literal rgb
// values for the legend's Label3 and Label4. Changing one side alone would make the legend
// disagree with the rows.
const QColor kAzul(0, 0, 255);
const QColor kRojo(255, 0, 0);
const QColor kFondoAyuda(255, 255, 192);
const QColor kFondoEtiquetaAyuda(255, 255, 208);

// A new pixmap has undefined contents, so it is cleared first; otherwise the corners around the
// drawn shapes could show stray pixels.
QPixmap lienzo(int lado = 16) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    return p;
}
// The window's own look, added after the workstation's skin.
QString hojaVentana() {
    // The selectors in brackets match dynamic properties set in code: conTitulo on titled frames,
    // negativa on LblDif2 and presionado on PicNivel. Qt matches them when a widget is polished,
    // so changing one later needs an unpolish and a polish, as alCambiar and refrescarEstado do.
    // The names after # must equal the object names given in the construir methods.
    return QStringLiteral(
        "QLineEdit { padding: 0px 2px; border: 1px solid #8c9aa8; border-radius: 1px; }"
        "QPushButton { padding: 0px 3px; border-radius: 3px; }"
        "QToolBar QToolButton { padding: 1px 2px; }"
        "QToolBar QToolButton:disabled { color: #6f6f6f; }"
        "QLineEdit:disabled { background: #eef0f2; color: #6b6b6b; }"
        "QGroupBox { border: 1px solid #b7c0c8; border-radius: 3px; margin-top: 0px; }"
        "QGroupBox[conTitulo=\"true\"] { margin-top: 7px; padding-top: 4px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
        "QLabel#lblSaldoAnt, QLabel#lblSaldoAct, QLabel#lblSaldoAConc, QLabel#lblSaldoConc,"
        "QLabel#lblTotConc, QLabel#lblTotNConc, QLabel#lblTotConc2, QLabel#lblTotNConc2, QLabel#LblDif2,"
        "QLabel#lblIZQImp, QLabel#lblDerImp, QLabel#lblDifImp"
        " { background: white; border: 1px solid #b7c0c8; padding: 0 3px; font-weight: bold; }"
        "QLabel#LblDif2[negativa=\"true\"] { background: rgb(255,0,0); color: white; }"
        "QLabel#LblDif2[negativa=\"false\"] { background: rgb(0,0,255); color: white; }"
        "QLabel#lblCuenta { background: #1f4e79; color: white; font-weight: bold; padding: 0 4px; }"
        "QFrame#FrmContador { background: #e4e8ec; border-top: 1px solid #b7c0c8; }"
        "QFrame#PicNivel { background: palette(button); }"
        "QFrame#PicNivel[presionado=\"true\"] { background: black; }"
        "QFrame#frmHelp { background: rgb(255,255,192); border: 1px solid #b0a860; }"
        "QFrame#frmHelp QLabel { background: rgb(255,255,208); }"
        "QFrame#frmHelp QLabel#Label3 { background: rgb(0,0,255); }"
        "QFrame#frmHelp QLabel#Label4 { background: rgb(255,0,0); }"
        "QWidget#SSTab1Marco { background: palette(window); border: 1px solid #9aa6b2; }");
}
}  // namespace

// The list model as the view shows it: text colour and small icon come from the row.
class ProxyLista : public QIdentityProxyModel {
  public:
    // The typed reference is kept beside the source model because data() needs the row's colour,
    // bold column and icon, which it reads from the row itself. The list must outlive the proxy.
    explicit ProxyLista(ListaConciliacion& lista, QObject* padre)
        : QIdentityProxyModel(padre), lista_(lista) {
        setSourceModel(&lista);
    }
    // Answers colour, bold face and icon from the row itself and leaves the other roles to the
    // source model. The range check comes first, so fila() is not asked for a row beyond those
    // shown.
    QVariant data(const QModelIndex& i, int rol) const override {
        if (i.isValid() && i.row() < lista_.cantidadMostradas()) {
            if (rol == Qt::ForegroundRole) {
                switch (lista_.fila(i.row()).color) {
                    case ColorFila::Azul:
                        return QBrush(kAzul);
                    case ColorFila::Rojo:
                        return QBrush(kRojo);
                    // An empty variant leaves the text in the view's own colour.
                    case ColorFila::Normal:
                        return {};
                }
            }
            // The row's negrita is a column number, so at most one cell per row is bold, and a
            // value that matches no column leaves the row plain. The bold face starts from the
            // view's font, found through the proxy's parent, because a bare QFont would bring the
            // application's face and size into that one cell.
            if (rol == Qt::FontRole && lista_.fila(i.row()).negrita == i.column()) {
                auto* vista = qobject_cast<QWidget*>(parent());
                QFont negrita = vista ? vista->font() : QFont();
                negrita.setBold(true);
                return negrita;
            }
            if (rol == Qt::DecorationRole && i.column() == 0) {
                const int icono = lista_.fila(i.row()).icono;
                // Without an icon the answer is an invalid variant and not an empty QIcon: the
                // delegate would take an empty icon as a decoration and reserve room for it.
                return icono > 0 ? QVariant(FrmTrelvada::iconoLista(icono)) : QVariant();
            }
        }
        return QIdentityProxyModel::data(i, rol);
    }

  private:
    ListaConciliacion& lista_;
};

// The lists' cells: every row as tall as a row that shows its icon, and never less than its check
// box with the margin kept above and below it. The rows all take the first row's height, and a
// list whose rows show no icon yet (account mode's first load) would otherwise cut its boxes.
class DelegadoLista : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Measures the cell twice: the usual hint, then the same cell with HasDecoration forced on,
    // which makes the style count the icon's height even if the row has none. The tallest of these
    // and the check box wins: 17, 20 and 13 + 2 * 2 = 17 give 20. Only column 0 is raised, since
    // ProxyLista puts icons in that column alone and one tall cell sets the height of the whole
    // row.
    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
        QSize r = QStyledItemDelegate::sizeHint(opcion, indice);
        if (indice.column() != 0) return r;
        const QWidget* w = opcion.widget;
        // A size can be asked for without a widget in the option; the application's style then
        // stands in.
        const QStyle* s = w ? w->style() : QApplication::style();
        QStyleOptionViewItem conIcono = opcion;
        initStyleOption(&conIcono, indice);
        conIcono.features |= QStyleOptionViewItem::HasDecoration;
        const int alto = s->sizeFromContents(QStyle::CT_ItemViewItem, &conIcono, QSize(), w).height();
        const int casilla = s->pixelMetric(QStyle::PM_IndicatorHeight, &opcion, w) +
                            2 * s->pixelMetric(QStyle::PM_FocusFrameVMargin, &opcion, w);
        r.setHeight(std::max({r.height(), alto, casilla}));
        return r;
    }
};

// One of the two lists: uniform rows, no sizing by content, no in-place editing.
class VistaLista : public QTreeView {
  public:
    VistaLista(ListaConciliacion& lista, QWidget* padre) : QTreeView(padre), lista_(lista) {
        // The view is the proxy's parent, which frees the proxy with the view and also lets
        // ProxyLista::data reach the view's font. An identity proxy keeps row numbers equal on
        // both sides, so a row of this view is the same row of the list.
        setModel(new ProxyLista(lista, this));
        // setItemDelegate takes no ownership; the parent given here is what frees the delegate.
        setItemDelegate(new DelegadoLista(this));
        setRootIsDecorated(false);
        // The view measures one row and uses its height for the rest, so laying out a long list
        // does not ask every row for its size.
        setUniformRowHeights(true);
        setAllColumnsShowFocus(true);
        setAlternatingRowColors(false);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setItemsExpandable(false);
        setExpandsOnDoubleClick(false);
        header()->setSectionsMovable(false);
        // A stretched last section would take its width from the view. If that were the amount
        // column, medirListas would work out the width the view needs from the width it already
        // has.
        header()->setStretchLastSection(false);
        header()->setSectionResizeMode(QHeaderView::Interactive);
        header()->setSectionsClickable(true);
        header()->setSortIndicatorShown(false);
        header()->setHighlightSections(false);
        header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    ListaConciliacion& lista() { return lista_; }
    // Set once by the window.
    ModeloTrelvada* modelo = nullptr;
    // The event handlers below use modelo and receptor without a null test, so construirListas
    // sets both before the view can receive focus or a click. otra may be null; the Tab order is
    // then left as it is.
    ReceptorTrelvada* receptor = nullptr;
    VistaLista* otra = nullptr;

  protected:
    // Reports the active list to the model and makes the other list the next Tab stop. Since both
    // lists do this when they gain focus, Tab goes back and forth between the two.
    void focusInEvent(QFocusEvent* e) override {
        QTreeView::focusInEvent(e);
        modelo->ListaEnfocada(lista_.lado());
        if (otra) QWidget::setTabOrder(this, otra);
    }
    // The call to the receptor is queued with this view as its context, so Qt drops it if the view
    // is destroyed before the event loop gets to it.
    void mouseReleaseEvent(QMouseEvent* e) override {
        QTreeView::mouseReleaseEvent(e);
        // The receptor gets 1 for the left button, 2 for the right and 4 for any other; the boxes'
        // MouseDown handler in the constructor tests for the same 2.
        const int boton = e->button() == Qt::RightButton ? 2 : e->button() == Qt::LeftButton ? 1 : 4;
        // After the release has reached the view, so the clicked row is the selected one.
        QMetaObject::invokeMethod(
            this, [this, boton] { receptor->ListaSoltada(lista_.lado(), boton); }, Qt::QueuedConnection);
    }

  private:
    ListaConciliacion& lista_;
};

// Draws an icon the first time its number is asked for and keeps it in a static table, so painting
// a row costs one lookup. The table is shared by all windows of this class and holds pixmaps, so
// the method belongs to the GUI thread. Zero or a negative number gives a null icon and is not
// stored.
QIcon FrmTrelvada::iconoLista(int indice) {
    static QHash<int, QIcon> cache;
    if (indice <= 0) return {};
    auto it = cache.constFind(indice);
    if (it != cache.constEnd()) return *it;
    QPixmap p = lienzo();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (indice == kIconoSinConciliar) {  // not reconciled: an empty circle
        g.setPen(QPen(QColor(120, 120, 120), 1.5));
        g.setBrush(Qt::white);
        g.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    } else if (indice == kIconoMarcada) {  // checked, in no link group
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(40, 150, 60));
        g.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        g.setPen(QPen(Qt::white, 2));
        g.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5)}));
    } else {  // a link group: its own colour and number (groups count from the first group icon)
        // The first group icon gives group 1 and hue 47; group 8 gives 376 % 360 = 16. As 47 and
        // 360 have no common factor, a hue comes back only after 360 groups, and neighbouring
        // groups get clearly different colours.
        const int grupo = indice - kPrimerIconoGrupo + 1;
        const QColor c = QColor::fromHsv((grupo * 47) % 360, 160, 210);
        g.setPen(c.darker(140));
        g.setBrush(c);
        g.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
        QFont f = g.font();
        // From group 100 on the number has three digits, and the smaller face keeps it within the
        // 16-pixel square.
        f.setPixelSize(grupo > 99 ? 6 : 8);
        f.setBold(true);
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QString::number(grupo));
    }
    // The painter is closed before the pixmap is copied into the icon, so the copy holds the
    // finished drawing.
    g.end();
    cache.insert(indice, QIcon(p));
    return cache.value(indice);
}

// The numbers are the image indexes that the second toolbar receives through fijarListaImagenes,
// and the table of hidden buttons in construir uses them too, so renumbering means changing both.
// An unknown number gives an empty icon.
QIcon FrmTrelvada::iconoBarra(int indice) {
    QStyle* s = QApplication::style();
    switch (indice) {
        case 10:
            return s->standardIcon(QStyle::SP_DialogApplyButton);  // Finalizar
        case 11:
            return s->standardIcon(QStyle::SP_ArrowDown);  // Importar
        case 12:
            return s->standardIcon(QStyle::SP_BrowserReload);  // Comparar
        case 13:
            return s->standardIcon(QStyle::SP_FileDialogNewFolder);  // Carga Manual
        case 14:
            return s->standardIcon(QStyle::SP_TrashIcon);  // Eliminar Mov
        case 15:
            return s->standardIcon(QStyle::SP_BrowserReload);  // Actualizar
        case 16:
            return s->standardIcon(QStyle::SP_FileDialogContentsView);  // Buscar
        case 17:
            return s->standardIcon(QStyle::SP_FileDialogInfoView);  // Ver Cuenta
        default:
            return {};
    }
}

// The order of steps matters. construir comes before the connections and refreshes, because these
// use the widgets it creates. The refreshes at the end bring the new widgets to the model's
// present state, since whatever the model announced before the connections existed was not heard
// here.
FrmTrelvada::FrmTrelvada(ModeloTrelvada& modelo, ReceptorTrelvada& receptor, QWidget* padre)
    : QWidget(padre), modelo_(modelo), receptor_(receptor) {
    setObjectName(QStringLiteral("FrmTrelvada"));
    // The suite's windows use a small face; a condensed one keeps the captions inside their places.
    QFont f = font();
    f.setPointSize(8);
    if (QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans Condensed")))
        f.setFamily(QStringLiteral("DejaVu Sans Condensed"));
    // Set before construir, which copies this face into its bold buttons and hands it to the
    // children in repartirFuente.
    setFont(f);
    construir();
    connect(&modelo_, &ModeloTrelvada::cambiado, this, &FrmTrelvada::alCambiar);
    // A negative lado sends the focus to the edit box numbered caja. Otherwise caja is ignored and
    // lado picks the list: 0 is the left one, any other value the right one.
    connect(&modelo_, &ModeloTrelvada::focoPedido, this, [this](int caja, int lado) {
        if (lado < 0)
            cajas_->enfocar(caja);
        else
            (lado == 0 ? Lvw_ : Lvw2_)->setFocus(Qt::OtherFocusReason);
    });
    for (Lado lado : {Lado::Izquierda, Lado::Derecha}) {
        // The last lambda below captures l by reference. As l is itself a reference to the model's
        // list, the capture stays valid after this loop ends, for as long as the model lives.
        auto& l = modelo_.lista(lado);
        // A reset may bring other columns, so all widths are set again; inserted rows can only ask
        // for a wider amount column, so they request just that check.
        connect(&l, &QAbstractItemModel::modelReset, this, [this, lado] { ajustarColumnas(lado); });
        connect(&l, &QAbstractItemModel::rowsInserted, this, [this, lado] { pedirAnchoImporte(lado); });
        connect(
            &l, &QAbstractItemModel::dataChanged, this,
            [this, lado, &l](const QModelIndex& desde, const QModelIndex& hasta, const QList<int>& roles) {
                // Only a change of the shown amounts (checks and icons leave them alone).
                if (desde.column() <= l.columnaImporte() && hasta.column() >= l.columnaImporte() &&
                    (roles.isEmpty() || roles.contains(Qt::DisplayRole)))
                    pedirAnchoImporte(lado);
            });
    }
    // Events of the boxes: the focused box is the active one; Enter validates it and moves on when
    // it passes; a right click opens its lookup.
    connect(cajas_, &ClsControlesQt::GotFocus, this, [this](int i) { modelo_.CampoActivo = i; });
    // The box becomes the active one before the receptor is called, so CampoActivo already names
    // the clicked box when its lookup opens.
    connect(cajas_, &ClsControlesQt::MouseDown, this, [this](int i, int boton) {
        modelo_.CampoActivo = i;
        if (boton == 2) receptor_.CajaConsultada(i);
    });
    connect(cajas_, &ClsControlesQt::KeyDown, this, [this](int i, int& tecla, int) {
        if (!ClsControles::EsTeclaAceptar(tecla)) return;
        // tecla comes by reference, so the zero goes back to the sender to mark the key as used,
        // the convention eventFilter also keeps with TeclaVentana.
        tecla = 0;
        receptor_.CajaAceptada(i);
    });
    // Installed on the application because a key press goes straight to the focused control, and a
    // filter on the window alone would not see it first. The price is that eventFilter runs for
    // events of the whole program and must itself tell which ones belong to this window.
    qApp->installEventFilter(this);
    refrescarEstado();
    refrescarConfiguracion();
    ajustarColumnas(Lado::Izquierda);
    ajustarColumnas(Lado::Derecha);
    resize(1024, 700);
}

FrmTrelvada::~FrmTrelvada() {
    // Detached before the members are destroyed, so no event sent during teardown reaches a filter
    // that reads them.
    qApp->removeEventFilter(this);
}

// Asks for a new layout at the present size, without waiting for a resize. The places change when
// the model announces Geometria and alCambiar applies it.
void FrmTrelvada::Disponer() {
    modelo_.Form_Resize(anchoTwips(), altoTwips());
}

// The skin goes first because the window's own sheet is appended to whatever sheet is set at that
// moment, and between equally specific rules the later one wins. A new sheet also disturbs the
// children's fonts, so repartirFuente has to run again after it.
void FrmTrelvada::PrepararVentana() {
    sesion::AplicarSkin(*this, modelo_.sesion);
    setStyleSheet(styleSheet() + hojaVentana());
    repartirFuente();
    sesion::InicializaBarraEstado(*sbStatusBar_, modelo_.sesion, QString());
    sesion::InicializaFormulario(*this, modelo_.sesion.EstiloBarras);
}

// Returns a row number of the view, or -1 when nothing is selected. The current index alone is not
// enough, because it can remain on a row whose selection was cleared.
qint64 FrmTrelvada::filaSeleccionada(Lado lado) const {
    QTreeView* v = vista(lado);
    if (!v->selectionModel()) return -1;
    const QModelIndex i = v->currentIndex();
    return i.isValid() && v->selectionModel()->isRowSelected(i.row(), i.parent()) ? i.row() : -1;
}

// A twip is 1/1440 of an inch: at 96 dpi, 15 twips make a pixel, so 1455 twips become 97. The
// result is rounded to the nearest pixel, not cut.
int FrmTrelvada::pixeles(float twips) const {
    return static_cast<int>(std::lround(twips * logicalDpiX() / 1440.0f));
}

// The window's outer size, with the frame the layout's constants were made for.
float FrmTrelvada::anchoTwips() const {
    // At 96 dpi a client width of 1024 pixels is 15360 twips, and 15480 with the frame added.
    return width() * 1440.0f / logicalDpiX() + 120;
}
float FrmTrelvada::altoTwips() const {
    // At 96 dpi a client height of 700 pixels is 10500 twips, and 10905 with the frame and title
    // added.
    return height() * 1440.0f / logicalDpiY() + 405;
}

// Each value is converted on its own. Width and height stop at zero, so a negative size from the
// layout gives an empty widget; positions are not limited.
void FrmTrelvada::colocar(QWidget* w, float l, float t, float ancho, float alto) const {
    w->setGeometry(pixeles(l), pixeles(t), std::max(0, pixeles(ancho)), std::max(0, pixeles(alto)));
}

// Registers the label in widgets_ and in etiquetas_, and the name decides its later treatment:
// refrescarEstado writes the model's text into most names that begin with lbl or Lbl. Names must
// be unique, since a second label with the same name would take the first one's entry.
QLabel* FrmTrelvada::etiqueta(QWidget* padre, const QString& nombre, const QString& texto, float l, float t,
                              float w, float h) {
    auto* e = new QLabel(texto, padre);
    e->setObjectName(nombre);
    colocar(e, l, t, w, h);
    widgets_[nombre] = e;
    etiquetas_[nombre] = e;
    if (nombre.startsWith(QLatin1String("lblTitulo"))) e->installEventFilter(this);
    return e;
}

QPushButton* FrmTrelvada::boton(QWidget* padre, const QString& nombre, const QString& texto, float l, float t,
                                float w, float h, std::optional<Comando> comando) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    colocar(b, l, t, w, h);
    widgets_[nombre] = b;
    // The command is copied into the lambda, because the parameter is gone by the time of the
    // click. Without a command nothing is connected.
    if (comando) connect(b, &QPushButton::clicked, this, [this, c = *comando] { receptor_.Ejecutar(c); });
    return b;
}

// The value is stored on clicked and not on toggled. clicked comes from the user or from click(),
// so the setChecked calls in the refresh methods neither write back to the model nor run the
// command.
QCheckBox* FrmTrelvada::casilla(QWidget* padre, const QString& nombre, const QString& texto, float l, float t,
                                float w, float h, std::optional<Comando> comando) {
    auto* c = new QCheckBox(texto, padre);
    c->setObjectName(nombre);
    colocar(c, l, t, w, h);
    widgets_[nombre] = c;
    connect(c, &QCheckBox::clicked, this, [this, nombre, comando](bool marcada) {
        // The source choice lives in the settings tab's data; other boxes in their control.
        if (nombre == ctl::chkExcel)
            modelo_.configuracion.chkExcel = marcada;
        else if (nombre == ctl::ChkDatanet)
            modelo_.configuracion.ChkDatanet = marcada;
        else if (modelo_.tieneControl(nombre))
            modelo_.fijarValor(nombre, marcada);
        // Runs after the value is stored, so the receptor already finds the new state in the
        // model.
        if (comando) receptor_.Ejecutar(*comando);
    });
    return c;
}

QGroupBox* FrmTrelvada::marco(QWidget* padre, const QString& nombre, const QString& titulo, float l, float t,
                              float w, float h) {
    auto* m = new QGroupBox(titulo, padre);
    m->setObjectName(nombre);
    colocar(m, l, t, w, h);
    widgets_[nombre] = m;
    return m;
}

// The box is looked up by its number, so cajas_->crear must have been called for the same number
// before.
void FrmTrelvada::colocarCaja(int indice, float l, float t, float w, float h) {
    colocar(cajas_->caja(indice), l, t, w, h);
}

// Creates the widgets at starting places; aplicarGeometria later moves those the model lays out.
// Among siblings the one created later lies on top, which is why the raise and lower calls are
// needed wherever the wanted stacking differs from the order of creation.
void FrmTrelvada::construir() {
    // This sheet serves until PrepararVentana appends it again behind the skin.
    setStyleSheet(hojaVentana());

    // Must exist before the page builders run, since they ask it to create their boxes.
    cajas_ = new ClsControlesQt(modelo_.TxtFields, this);

    // Toolbars.
    barra1_ = new UtilVox(modelo_.UtilVox1, this);
    barra1_->setObjectName(QStringLiteral("UtilVox1"));
    barra2_ = new UtilVox(modelo_.UtilVox2, this);
    barra2_->setObjectName(QStringLiteral("UtilVox2"));
    barra2_->setIconSize(QSize(20, 20));
    barra2_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra2_->fijarListaImagenes(&FrmTrelvada::iconoBarra);
    widgets_[QStringLiteral("UtilVox1")] = barra1_;
    widgets_[QStringLiteral("UtilVox2")] = barra2_;

    auto* picImg = new QLabel(this);
    picImg->setObjectName(ctl::PicImg);
    picImg->setFrameShape(QFrame::Box);
    widgets_[ctl::PicImg] = picImg;

    // Hidden command buttons behind the second toolbar.
    struct Oculto {
        const QString* nombre;
        const char* texto;
        int imagen;
    };
    // nombre points to the ctl constants, so the widgets are registered under the same strings the
    // rest of the code looks up, and imagen is a number for iconoBarra. hide() settles only the
    // start: refrescarEstado sets the visibility of any of them the model keeps as a control, and
    // the later raise of barra2_ keeps the toolbar above them.
    const Oculto ocultos[] = {{&ctl::cmdFinalizar, "Finalizar Concialición", 10},
                              {&ctl::cmdImportar, "Importar Movimientos", 11},
                              {&ctl::cmdComparar, "Comparar", 12},
                              {&ctl::CmdManual, "Carga Manual", 13},
                              {&ctl::CmdBorrarManual, "Borrar Movimientos", 14},
                              {&ctl::CmdCargar, "Actualizar", 15},
                              {&ctl::cmdFind, "Buscar", 16}};
    for (const auto& o : ocultos) {
        auto* b = new QPushButton(QString::fromUtf8(o.texto), this);
        b->setObjectName(*o.nombre);
        b->setIcon(iconoBarra(o.imagen));
        b->hide();
        widgets_[*o.nombre] = b;
    }
    widgets_[ctl::cmdFinalizar]->setToolTip(QStringLiteral("Finalizar Conciliación"));

    // Buttons of the sibling programs, on the tab strip's row.
    QFont negrita = font();
    negrita.setBold(true);
    boton(this, ctl::CmdModificar, QStringLiteral("Corregir co&branza"), 5280, 960, 1695, 255,
          Comando::CorregirCobranza)
        ->setFont(negrita);
    boton(this, ctl::CmdCorregirAsiento, QStringLiteral("Corregir a&siento"), 6960, 960, 1695, 255,
          Comando::CorregirAsiento)
        ->setFont(negrita);
    boton(this, ctl::cmdAccesoCobranzas, QStringLiteral("Cargar Cobranzas"), 8640, 960, 1575, 255,
          Comando::AccesoCobranzas);
    boton(this, ctl::CmdVerCuenta, QStringLiteral("detalle de cuenta"), 10200, 960, 1575, 255, std::nullopt);

    // The tab control: a frame, a tab strip and two pages placed over it.
    SSTab1_ = new QWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    widgets_[QStringLiteral("SSTab1")] = SSTab1_;
    auto* marcoTab = new QWidget(SSTab1_);
    marcoTab->setObjectName(QStringLiteral("SSTab1Marco"));
    marcoTab->setAttribute(Qt::WA_StyledBackground);
    pestanas_ = new QTabBar(SSTab1_);
    pestanas_->setObjectName(QStringLiteral("SSTab1Pestanas"));
    pestanas_->addTab(QStringLiteral("Movimientos a Conciliar"));
    pestanas_->addTab(QStringLiteral("Configuración"));
    pestanas_->setExpanding(false);
    pestanas_->setDrawBase(false);
    // The first addTab already emits currentChanged, so the connection is made after the tabs are
    // added. Later the flag holds back the signal that refrescarEstado causes when it sets the tab
    // from the model; only a change made by the user goes on to seleccionarTab.
    connect(pestanas_, &QTabBar::currentChanged, this, [this](int i) {
        if (!refrescando_) modelo_.seleccionarTab(i);
    });
    for (int i = 0; i < 2; ++i) {
        paginas_[i] = new QWidget(SSTab1_);
        paginas_[i]->setObjectName(QStringLiteral("SSTab1Pagina%1").arg(i));
    }
    // From bottom to top: the drawn frame, the two pages, the tab strip. aplicarGeometria
    // stretches the pages over the whole tab area from its upper edge, so a strip left beneath
    // them would lose its clicks to the page.
    marcoTab->lower();
    pestanas_->raise();
    construirEncabezado(paginas_[0]);
    construirListas(paginas_[0]);
    construirConfiguracion(paginas_[1]);
    construirContador();

    sbStatusBar_ = new QStatusBar(this);
    sbStatusBar_->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar_->setSizeGripEnabled(false);
    widgets_[QStringLiteral("sbStatusBar")] = sbStatusBar_;

    // Overlaps: the second toolbar and the row of sibling buttons stay above the first toolbar.
    barra2_->raise();
    for (const QString* n :
         {&ctl::CmdModificar, &ctl::CmdCorregirAsiento, &ctl::cmdAccesoCobranzas, &ctl::CmdVerCuenta})
        widgets_[*n]->raise();

    // Comes last so that it reaches all the widgets created above.
    repartirFuente();
}

void FrmTrelvada::repartirFuente() {
    // Style sheets stop the window's face from reaching its children: hand it down, keeping bold.
    for (QWidget* w : findChildren<QWidget*>()) {
        // Each child gets the window's font and keeps only its bold setting, so a size or face of
        // its own would be lost. findChildren goes down through all levels, which includes inner
        // parts such as the lists' headers.
        QFont f = font();
        f.setBold(w->font().bold());
        w->setFont(f);
    }
}

// The numbers given to crear are indexes into the model's TxtFields and do not follow the order on
// screen: the left period uses 4 and 5, while the right one starts in 14 and ends in 13.
void FrmTrelvada::construirEncabezado(QWidget* p) {
    auto* frame1 = marco(p, QStringLiteral("Frame1"), QString(), 60, 315, 7620, 1125);
    frame1->installEventFilter(this);
    etiqueta(frame1, QStringLiteral("lblTitulo(0)"), QStringLiteral("Conciliación Número:"), 120, 165, 1750,
             255);
    cajas_->crear(0, frame1);
    colocarCaja(0, 1920, 150, 1455, 285);
    etiqueta(frame1, QStringLiteral("lblTitulo(1)"), QStringLiteral("Fecha de conciliación:"), 3600, 165,
             1700, 255);
    cajas_->crear(1, frame1);
    colocarCaja(1, 5340, 150, 1260, 285);
    // Empty here because the text comes from the model; refrescarEstado sets this caption in a
    // line of its own.
    etiqueta(frame1, etq::lblTitulo2, QString(), 120, 465, 1750, 255);
    cajas_->crear(2, frame1);
    colocarCaja(2, 1920, 450, 1455, 285);
    auto* desc = etiqueta(frame1, etq::LblDescCuenta, QString(), 3480, 465, 3960, 255);
    desc->setStyleSheet(QStringLiteral("color: #1f4e79; font-weight: bold;"));
    etiqueta(frame1, etq::LblCpte, QString(), 6000, 165, 1200, 255);
    etiqueta(frame1, QStringLiteral("lblTitulo(3)"), QStringLiteral("Observaciones........:"), 120, 765, 1750,
             255);
    cajas_->crear(3, frame1);
    colocarCaja(3, 1920, 750, 5610, 285);
    auto* ayuda = new QLabel(frame1);
    ayuda->setObjectName(QStringLiteral("PicHelp"));
    ayuda->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(pixeles(240), pixeles(240)));
    ayuda->setCursor(Qt::PointingHandCursor);
    ayuda->setToolTip(QStringLiteral("Referencias"));
    ayuda->installEventFilter(this);
    widgets_[QStringLiteral("PicHelp")] = ayuda;

    auto* filtros = marco(p, QStringLiteral("FrmFiltros"), QString(), 60, 1365, 7620, 780);
    etiqueta(filtros, QStringLiteral("lblTitulo(4)"), QStringLiteral("Período Desde (izq)"), 120, 165, 1560,
             255);
    cajas_->crear(4, filtros);
    colocarCaja(4, 1740, 150, 1200, 285);
    etiqueta(filtros, QStringLiteral("lblTitulo(5)"), QStringLiteral("Hasta..:"), 3060, 165, 660, 255);
    cajas_->crear(5, filtros);
    colocarCaja(5, 3720, 150, 1200, 285);
    etiqueta(filtros, ctl::lblTitulo17, QStringLiteral("Período Desde (der)"), 120, 465, 1560, 255);
    cajas_->crear(14, filtros);
    colocarCaja(14, 1740, 450, 1200, 285);
    etiqueta(filtros, ctl::lblTitulo16, QStringLiteral("Hasta..:"), 3060, 465, 660, 255);
    cajas_->crear(13, filtros);
    colocarCaja(13, 3720, 450, 1200, 285);
    auto* cargar = boton(filtros, ctl::CmdEjecutar, QStringLiteral("&Cargar >>>"), 5160, 150, 2325, 255,
                         Comando::Cargar);
    cargar->setFont(QFont(font().family(), font().pointSize(), QFont::Bold));

    auto* saldos = marco(p, QStringLiteral("Frame5"), QString(), 7710, 315, 2805, 1830);
    auto* cuenta = etiqueta(saldos, etq::lblCuenta, QString(), 45, 135, 2715, 270);
    cuenta->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    struct Saldo {
        const char* titulo;
        const QString* valor;
        const char* nombreTitulo;
        float top;
    };
    // The title names are used again in the table of aplicarGeometria, which moves the titles by
    // name. A title renamed only here would stay at this starting place.
    const Saldo filas[] = {{"    SALDO ANTERIOR", &etq::lblSaldoAnt, "lblSaldoAntTit", 405},
                           {"    SALDO A CONCILIAR", &etq::lblSaldoAConc, "lblSaldoAConcTit", 675},
                           {"    SALDO CONCILIADO", &etq::lblSaldoConc, "lblSaldoConcTit", 960},
                           {"    SALDO ACTUAL", &etq::lblSaldoAct, "lblSaldoActTit", 1215}};
    for (const auto& s : filas) {
        etiqueta(saldos, QString::fromLatin1(s.nombreTitulo), QString::fromLatin1(s.titulo), 45, s.top, 1125,
                 270);
        etiqueta(saldos, *s.valor, QString(), 1185, s.top, 1575, 270)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    casilla(saldos, ctl::ChkConciliados, QStringLiteral("&Ver Movimientos Conciliados"), 90, 1500, 2670, 255,
            Comando::VerConciliados);
}

void FrmTrelvada::construirListas(QWidget* p) {
    auto* totales = marco(p, QStringLiteral("Frame4"), QString(), 45, 2070, 10335, 675);
    etiqueta(totales, QStringLiteral("lblTitConc"), QStringLiteral("Total Conciliado:"), 75, 150, 1530, 255);
    etiqueta(totales, QStringLiteral("lblTitNConc"), QStringLiteral("Total No Conciliado:"), 75, 405, 1530,
             255);
    etiqueta(totales, etq::lblTotConc, QString(), 1635, 150, 1485, 255)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiqueta(totales, etq::lblTotNConc, QString(), 1635, 405, 1485, 255)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiqueta(totales, QStringLiteral("Label1"), QStringLiteral("Dif.:"), 3200, 180, 400, 255);
    QLabel* dif = etiqueta(totales, etq::LblDif2, QString(), 3600, 180, 1200, 255);
    dif->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The property needs a value from the start. refrescarEstado sets it only when it differs from
    // Dif2Negativa, and a missing property reads as false, so without this line a positive first
    // difference would match neither coloured rule of the sheet.
    dif->setProperty("negativa", false);
    struct Imagen {
        const QString* nombre;
        QStyle::StandardPixmap icono;
        const char* tip;
        Comando comando;
    };
    const Imagen imagenes[] = {
        {&ctl::CmdQuitarI, QStyle::SP_ArrowLeft, "Quitar los movimientos no conciliados (izquierda)",
         Comando::QuitarIzquierda},
        {&ctl::CmdConciliar, QStyle::SP_DialogApplyButton, "Aplicar", Comando::Aplicar},
        {&ctl::CmdQuitarD, QStyle::SP_ArrowRight, "Quitar los movimientos no conciliados (derecha)",
         Comando::QuitarDerecha},
        {&ctl::CmdAsiento, QStyle::SP_FileDialogNewFolder, "Cargar Asiento", Comando::CargarAsiento}};
    for (const auto& i : imagenes) {
        // All four start at the left edge; aplicarGeometria spreads them out by name.
        auto* b = boton(totales, *i.nombre, QString(), 0, 120, 675, 525, i.comando);
        b->setIcon(style()->standardIcon(i.icono));
        b->setIconSize(QSize(pixeles(360), pixeles(360)));
        b->setToolTip(QString::fromUtf8(i.tip));
    }
    boton(totales, ctl::cmdSelTodoI, QStringLiteral("Seleccionar Todo"), 3720, 240, 1455, 315,
          Comando::SeleccionarTodoIzquierda);
    boton(totales, ctl::cmdSelTodoD, QStringLiteral("Seleccionar Todo"), 7680, 240, 1455, 315,
          Comando::SeleccionarTodoDerecha);
    // Its value is read by the right list's check event.
    casilla(totales, ctl::chkMarcaIguales, QStringLiteral("Marcar Iguales"), 8760, 280, 1455, 195,
            std::nullopt);
    etiqueta(totales, QStringLiteral("lblTitConc2"), QStringLiteral("Total Conciliado:"), 7035, 150, 1650,
             255);
    etiqueta(totales, QStringLiteral("lblTitNConc2"), QStringLiteral("Total No Conciliado:"), 7035, 405, 1650,
             255);
    etiqueta(totales, etq::lblTotConc2, QString(), 8715, 150, 1545, 255)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiqueta(totales, etq::lblTotNConc2, QString(), 8715, 405, 1545, 255)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const char* n : {"lblTitConc2", "lblTitNConc2"})
        etiquetas_[QString::fromLatin1(n)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Lvw_ = new VistaLista(modelo_.Lvw, p);
    Lvw_->setObjectName(QStringLiteral("Lvw"));
    Lvw2_ = new VistaLista(modelo_.Lvw2, p);
    Lvw2_->setObjectName(QStringLiteral("Lvw2"));
    widgets_[QStringLiteral("Lvw")] = Lvw_;
    widgets_[QStringLiteral("Lvw2")] = Lvw2_;
    Lvw_->otra = Lvw2_;
    Lvw2_->otra = Lvw_;
    for (auto par : {std::pair{Lvw_, Lado::Izquierda}, std::pair{Lvw2_, Lado::Derecha}}) {
        VistaLista* vista = par.first;
        const Lado lado = par.second;
        vista->modelo = &modelo_;
        vista->receptor = &receptor_;
        connect(vista->header(), &QHeaderView::sectionClicked, this, [this, vista, lado](int columna) {
            // The model decides column and direction, so both are read back after the sort instead
            // of being worked out from the click; a sentidoOrden of 1 is descending, any other
            // value ascending. The arrow is switched on afterwards because a reset of the list
            // runs ajustarColumnas, which hides it.
            modelo_.OrdenarPorColumna(lado, columna);
            const auto& l = modelo_.lista(lado);
            vista->header()->setSortIndicatorShown(true);
            vista->header()->setSortIndicator(
                l.columnaOrden(), l.sentidoOrden() == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
        });
    }

    // The divider handles no mouse events itself: eventFilter turns a press into
    // PicNivel_MouseDown and the release into PicNivel_MouseUp.
    PicNivel_ = new QFrame(p);
    PicNivel_->setObjectName(QStringLiteral("PicNivel"));
    PicNivel_->setCursor(Qt::SizeHorCursor);
    PicNivel_->setAttribute(Qt::WA_StyledBackground);
    PicNivel_->installEventFilter(this);
    widgets_[QStringLiteral("PicNivel")] = PicNivel_;

    // The icon legend.
    auto* ayuda = new QFrame(p);
    ayuda->setObjectName(ctl::frmHelp);
    ayuda->setAttribute(Qt::WA_StyledBackground);
    ayuda->installEventFilter(this);
    widgets_[ctl::frmHelp] = ayuda;
    auto* texto =
        etiqueta(ayuda, QStringLiteral("lblTitulo(7)"),
                 QStringLiteral("Los Iconos que se muestran en las listas, son meramente Informativos y le "
                                "ayudan a identificar las Relaciones entre los comprobantes Conciliados "),
                 60, 60, 2370, 900);
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* picture1 = new QLabel(ayuda);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setPixmap(iconoLista(kIconoSinConciliar).pixmap(16, 16));
    colocar(picture1, 120, 1050, 240, 240);
    etiqueta(ayuda, QStringLiteral("lblTitulo(8)"), QStringLiteral("= No Conciliado"), 420, 1050, 1900, 240);
    etiqueta(ayuda, QStringLiteral("Label3"), QString(), 150, 1380, 180, 180);
    etiqueta(ayuda, QStringLiteral("lblTitulo(14)"), QStringLiteral("= Movimientos Nuevos"), 420, 1350, 1900,
             240);
    etiqueta(ayuda, QStringLiteral("Label4"), QString(), 150, 1680, 180, 180);
    etiqueta(ayuda, QStringLiteral("lblTitulo(15)"), QStringLiteral("= Movimientos Modificados"), 420, 1650,
             1900, 240);
    // Remembers the starting height of each legend row. aplicarGeometria adds its shift to these
    // values and not to the current positions, so repeated layouts do not push the rows further
    // down each time.
    for (QWidget* w : ayuda->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != texto) filaLeyenda_[w] = w->y();
}

// The check boxes, the tolerance and the script write into modelo_.configuracion as the user edits
// them, and refrescarConfiguracion copies the same fields back into the widgets. A new setting
// needs both directions.
void FrmTrelvada::construirConfiguracion(QWidget* p) {
    auto* cfg = marco(p, QStringLiteral("FrmCfg"), QString(), 45, 360, 10425, 6150);

    auto* comparar =
        marco(cfg, QStringLiteral("Frame3"), QStringLiteral("Campos a Comparar "), 120, 180, 4200, 1950);
    // Makes the sheet leave room above the border for the title; frames without a title do not set
    // it.
    comparar->setProperty("conTitulo", true);
    // The position in this array is also the index into chkCamposComp and chkCampos of the
    // settings, so reordering the captions alone would attach them to other fields' values.
    const char* campos[] = {"Fecha", "Vencimiento", "TC", "Comprobante", "Importe", "Concepto"};
    for (int i = 0; i < 6; ++i) {
        auto* c = new QCheckBox(QString::fromLatin1(campos[i]), comparar);
        c->setObjectName(QStringLiteral("chkCamposComp(%1)").arg(i));
        // Fills two columns row by row: i = 3 gives left 180 + 2000 = 2180 and top 330 + 330 =
        // 660, the second place of the second row.
        colocar(c, 180 + (i % 2) * 2000, 330 + (i / 2) * 330, 1900, 255);
        chkCamposComp_[i] = c;
        widgets_[c->objectName()] = c;
        connect(c, &QCheckBox::clicked, this,
                [this, i](bool v) { modelo_.configuracion.chkCamposComp[i] = v; });
    }
    etiqueta(comparar, QStringLiteral("lblTolerancia"), QStringLiteral("$ de Tolerancia"), 180, 1440, 1300,
             255);
    txtTolerancia_ = new QLineEdit(comparar);
    txtTolerancia_->setObjectName(QStringLiteral("txtTolerancia"));
    txtTolerancia_->setAlignment(Qt::AlignRight);
    colocar(txtTolerancia_, 1500, 1425, 1200, 285);
    widgets_[QStringLiteral("txtTolerancia")] = txtTolerancia_;
    // textEdited comes only from typing, so the setText in refrescarConfiguracion causes no write
    // back and needs no flag. The text is stored as typed, without any check here.
    connect(txtTolerancia_, &QLineEdit::textEdited, this,
            [this](const QString& t) { modelo_.configuracion.txtTolerancia = t; });

    etiqueta(cfg, ctl::lblTitCfg0, QStringLiteral("Configuración Interface Archivo Genérico"), 4560, 240,
             5600, 255)
        ->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f4e79;"));
    casilla(cfg, ctl::chkExcel, QStringLiteral("Utilizar un archivo generico. (Excel, texto, dbf, etc...)"),
            4620, 540, 5600, 255, Comando::ArchivoGenerico);
    etiqueta(cfg, ctl::lblTitCfg1, QStringLiteral("Configuración Interface Archivo DATANET"), 4560, 960, 5600,
             255)
        ->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f4e79;"));
    // The long caption wraps in a label beside the box; a click on it ticks the box.
    auto* datanet = casilla(cfg, ctl::ChkDatanet, QString(), 4620, 1260, 240, 255, Comando::ArchivoDatanet);
    auto* textoDatanet =
        etiqueta(cfg, QStringLiteral("ChkDatanetTexto"),
                 QStringLiteral("Utilizar archivo DATANET (Recuerde que la cuenta contable debe tener "
                                "configurado el codigo de banco y cuenta utilizado por datanet)"),
                 4890, 1245, 5400, 420);
    textoDatanet->setWordWrap(true);
    textoDatanet->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    textoDatanet->installEventFilter(this);
    connect(datanet, &QCheckBox::toggled, textoDatanet,
            [this, textoDatanet] { textoDatanet->setVisible(modelo_.visible(ctl::ChkDatanet)); });
    auto* grabar = boton(cfg, ctl::cmdGrabaCfg, QStringLiteral("&Guardar Configuración"), 4620, 1860, 2600,
                         375, Comando::GuardarConfiguracion);
    grabar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));

    // Frames the window keeps hidden; their values are still stored and restored.
    auto* importar = marco(cfg, ctl::Frame2, QStringLiteral("Campos a Importar "), 120, 2280, 4200, 1950);
    importar->setProperty("conTitulo", true);
    for (int i = 0; i < 6; ++i) {
        auto* c = new QCheckBox(QString::fromLatin1(campos[i]), importar);
        c->setObjectName(QStringLiteral("chkCampos(%1)").arg(i));
        colocar(c, 180 + (i % 2) * 2000, 330 + (i / 2) * 330, 1900, 255);
        chkCampos_[i] = c;
        widgets_[c->objectName()] = c;
        // Unlike the boxes to compare, these also send a command with their index, after the new
        // value is stored.
        connect(c, &QCheckBox::clicked, this, [this, i](bool v) {
            modelo_.configuracion.chkCampos[i] = v;
            receptor_.Ejecutar(Comando::CampoImportado, i);
        });
    }
    construirTipoArchivo(cfg);

    auto* anchos =
        marco(cfg, ctl::frmAncho,
              QStringLiteral("Ingrese la cantidad de caracteres por cada campo (Ancho de Campos ) "), 120,
              2280, 10125, 900);
    anchos->setProperty("conTitulo", true);
    // Pairs each caption with its TxtFields number, which does not follow the order on screen: TC
    // is 12 and Concepto 11. Each pair takes 1650 twips, so the third one (k = 2) has its caption
    // at 3420 and its box at 4440.
    const std::pair<int, const char*> cajasAncho[] = {
        {6, "Fecha"}, {7, "Vencimiento"}, {12, "TC"}, {8, "Comprobante"}, {9, "Importe"}, {11, "Concepto"}};
    for (int k = 0; k < 6; ++k) {
        etiqueta(anchos, QStringLiteral("lblAncho(%1)").arg(k), QString::fromLatin1(cajasAncho[k].second),
                 120 + k * 1650, 300, 1000, 255);
        cajas_->crear(cajasAncho[k].first, anchos);
        colocarCaja(cajasAncho[k].first, 1140 + k * 1650, 285, 420, 285);
    }

    auto* excel = marco(cfg, ctl::frmExcel, QString(), 120, 4440, 10125, 1410);
    etiqueta(
        cfg, ctl::lblTitCfg2,
        QStringLiteral("Configuración de Interface Avanzada - Se ingresa el código SQL para acceso a datos"),
        120, 4200, 9000, 255);
    txtScript_ = new QPlainTextEdit(excel);
    txtScript_->setObjectName(ctl::txtScript);
    widgets_[ctl::txtScript] = txtScript_;
    // textChanged also fires for text set by the program, so the flag is needed to keep
    // refrescarConfiguracion's setPlainText from being stored as if the user had typed it.
    connect(txtScript_, &QPlainTextEdit::textChanged, this, [this] {
        if (!refrescando_) modelo_.configuracion.txtScript = txtScript_->toPlainText();
    });
    // The script frame is never shown and no command runs its script.
    boton(excel, ctl::CmdEjecutaScript, QStringLiteral("&Ejecutar"), 6600, 240, 3360, 255, std::nullopt);
    TxtResultado_ = new QPlainTextEdit(excel);
    TxtResultado_->setObjectName(QStringLiteral("TxtResultado"));
    TxtResultado_->setReadOnly(true);
    widgets_[QStringLiteral("TxtResultado")] = TxtResultado_;
    auto* fgd = new QTableWidget(excel);
    fgd->setObjectName(QStringLiteral("fgd"));
    widgets_[QStringLiteral("fgd")] = fgd;
}

// The hidden frame of the file type: its separators, first-line names and text qualifier.
void FrmTrelvada::construirTipoArchivo(QWidget* cfg) {
    auto* tipo = marco(cfg, ctl::frmTipoArchivo, QStringLiteral("Tipo de Archivo"), 4560, 2280, 5700, 1950);
    tipo->setProperty("conTitulo", true);
    const char* tipos[] = {"&Delimitado :", "De &Ancho fijo"};
    for (int i = 0; i < 2; ++i) {
        OptTipoDatos_[i] = new QRadioButton(QString::fromUtf8(tipos[i]), tipo);
        OptTipoDatos_[i]->setObjectName(QStringLiteral("OptTipoDatos(%1)").arg(i));
        colocar(OptTipoDatos_[i], 180, 330 + i * 1200, 1500, 255);
        // These buttons store nothing themselves: they only send the command with their index.
        connect(OptTipoDatos_[i], &QRadioButton::clicked, this,
                [this, i] { receptor_.Ejecutar(Comando::TipoDatos, i); });
    }
    // Radio buttons exclude one another within the same parent. The separators have a frame of
    // their own so that picking one does not clear the file type chosen in the outer frame.
    auto* separadores = marco(tipo, ctl::FrmSeparadores, QString(), 1740, 240, 3840, 900);
    const char* seps[] = {"Tabuladores", "Punto y coma (;)", "Coma (,)"};
    for (int i = 0; i < 3; ++i) {
        OptSeparadores_[i] = new QRadioButton(QString::fromUtf8(seps[i]), separadores);
        OptSeparadores_[i]->setObjectName(QStringLiteral("OptSeparadores(%1)").arg(i));
        // The second button lands at 1920, 90 and the third at 120, 390, which leaves the place at
        // 1920, 390 for the box Otro.
        colocar(OptSeparadores_[i], 120 + (i % 2) * 1800, 90 + (i / 2) * 300, 1700, 255);
        connect(OptSeparadores_[i], &QRadioButton::clicked, this,
                [this, i] { receptor_.Ejecutar(Comando::Separador, i); });
    }
    ChkOtroSeparador_ = new QCheckBox(QStringLiteral("Otro"), separadores);
    ChkOtroSeparador_->setObjectName(QStringLiteral("ChkOtroSeparador"));
    colocar(ChkOtroSeparador_, 1920, 390, 800, 255);
    connect(ChkOtroSeparador_, &QCheckBox::clicked, this, [this](bool v) {
        modelo_.configuracion.ChkOtroSeparador = v;
        receptor_.Ejecutar(Comando::OtroSeparador);
    });
    cajas_->crear(10, separadores);
    colocarCaja(10, 2760, 375, 600, 285);
    chkNCol_ = new QCheckBox(QStringLiteral("Nombre de Columnas en la primera línea del archivo."), tipo);
    chkNCol_->setObjectName(QStringLiteral("chkNCol"));
    colocar(chkNCol_, 180, 1200, 5400, 255);
    connect(chkNCol_, &QCheckBox::clicked, this, [this](bool v) { modelo_.configuracion.chkNCol = v; });
    etiqueta(tipo, QStringLiteral("lblCalificador"), QStringLiteral("Calificador de Texto"), 1740, 1560, 1500,
             255);
    CmbCalificador_ = new QComboBox(tipo);
    CmbCalificador_->setObjectName(QStringLiteral("CmbCalificador"));
    colocar(CmbCalificador_, 3300, 1530, 900, 285);
    // activated comes only from a choice by the user. currentIndexChanged would also fire while
    // refrescarConfiguracion empties and refills the combo, and would overwrite the stored index
    // just before it is read.
    connect(CmbCalificador_, &QComboBox::activated, this,
            [this](int i) { modelo_.configuracion.CmbCalificador = i; });
}

// The strip is a child of the window and not of a page, so it is not hidden with a page when the
// tab changes.
void FrmTrelvada::construirContador() {
    auto* contador = new QFrame(this);
    contador->setObjectName(QStringLiteral("FrmContador"));
    contador->setAttribute(Qt::WA_StyledBackground);
    widgets_[QStringLiteral("FrmContador")] = contador;
    etiqueta(contador, QStringLiteral("lblIZQ"), QStringLiteral("IZQ."), 120, 60, 510, 270);
    etiqueta(contador, etq::lblIZQImp, QString(), 630, 60, 2190, 270)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiqueta(contador, QStringLiteral("lblDif"), QStringLiteral("DIF."), 4245, 60, 510, 270);
    etiqueta(contador, etq::lblDifImp, QString(), 4755, 60, 2190, 270)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiqueta(contador, QStringLiteral("lblDer"), QStringLiteral("DER."), 7875, 60, 510, 270);
    etiqueta(contador, etq::lblDerImp, QString(), 8385, 60, 2190, 270)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QTreeView* FrmTrelvada::vista(Lado lado) const {
    return lado == Lado::Izquierda ? Lvw_ : Lvw2_;
}

// Turns each column's anchoX, a number of letters X in the window's face, into pixels plus a
// margin of 8: ten letters of 7 pixels give 78. Zero hides the column. It runs after each reset of
// the list, so widths the user dragged are lost then, and the sort arrow stays hidden until the
// next click on a header. The amount column is checked last because it may need more than its base
// width.
void FrmTrelvada::ajustarColumnas(Lado lado) {
    VistaLista* v = lado == Lado::Izquierda ? Lvw_ : Lvw2_;
    const auto& columnas = modelo_.lista(lado).columnas();
    const QFontMetrics fm(font());
    for (int c = 0; c < static_cast<int>(columnas.size()); ++c) {
        const int ancho = columnas[c].anchoX;
        v->setColumnHidden(c, ancho == 0);
        if (ancho > 0) v->setColumnWidth(c, fm.horizontalAdvance(QString(ancho, QLatin1Char('X'))) + 8);
    }
    v->header()->setSortIndicatorShown(false);
    ajustarAnchoImporte(lado);
}

void FrmTrelvada::pedirAnchoImporte(Lado lado) {
    // Once for a run of changes: many single-row edits come one after another.
    bool& pedido = anchoImportePedido_[lado == Lado::Izquierda ? 0 : 1];
    if (pedido) return;
    pedido = true;
    QMetaObject::invokeMethod(
        this, [this, lado] { ajustarAnchoImporte(lado); }, Qt::QueuedConnection);
}

void FrmTrelvada::ajustarAnchoImporte(Lado lado) {
    // Lowered before measuring, so a change that arrives from here on can queue a new request.
    anchoImportePedido_[lado == Lado::Izquierda ? 0 : 1] = false;
    VistaLista* v = lado == Lado::Izquierda ? Lvw_ : Lvw2_;
    const ListaConciliacion& lista = modelo_.lista(lado);
    const int columna = lista.columnaImporte();
    // A list without an amount column, or with a hidden one, has nothing to widen, but both lists
    // are still measured below.
    if (columna < lista.cantidadColumnas() && !v->isColumnHidden(columna)) {
        // The widest text is the highest or the lowest amount's, each digit measured as the widest
        // digit of the face.
        const QFontMetrics fm(v->font());
        QChar ancha = QLatin1Char('0');
        for (char d = '1'; d <= '9'; ++d)
            if (fm.horizontalAdvance(QLatin1Char(d)) > fm.horizontalAdvance(ancha)) ancha = QLatin1Char(d);
        const auto [mayor, menor] = lista.importesExtremos();
        int necesario = 0;
        for (const auto& importe : {mayor, menor}) {
            // If 8 is the widest digit, a text such as -1.250,00 is measured as -8.888,88, so
            // other amounts with as many digits fit too. The lowest amount is measured as well
            // because its sign can make it the longer text.
            QString t = lista.textoImporte(importe);
            for (QChar& c : t)
                if (c.isDigit()) c = ancha;
            necesario = std::max(necesario, fm.horizontalAdvance(t) + 8);
        }
        // The column is only widened here; narrowing it would undo a width set by the user.
        if (v->columnWidth(columna) < necesario) v->setColumnWidth(columna, necesario);
    }
    medirListas();
}

void FrmTrelvada::medirListas() {
    // What each list needs to show whole its columns up to the amount, its frame and a vertical
    // scroll bar included (the rows may need one).
    auto necesario = [this](Lado lado) {
        VistaLista* v = lado == Lado::Izquierda ? Lvw_ : Lvw2_;
        const int importe = modelo_.lista(lado).columnaImporte();
        // With a frame of 1 pixel, a scroll bar of 16 and the 2 spare ones the base is 20; visible
        // columns of 80 and 100 bring it to 200 pixels, or 3000 twips at 96 dpi.
        int px = 2 * v->frameWidth() + v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v) + 2;
        for (int c = 0; c <= importe && c < v->model()->columnCount(); ++c)
            if (!v->isColumnHidden(c)) px += v->columnWidth(c);
        // Rounded up, so that the conversion back to pixels does not come out one short.
        return std::ceil(px * 1440.0f / logicalDpiX());
    };
    GeometriaTrelvada& g = modelo_.geometria;
    const float izquierda = necesario(Lado::Izquierda), derecha = necesario(Lado::Derecha);
    // Ends here when the needs are the same as last time, so changes that leave the widths alone
    // cost no new layout. Comparing floats for equality works because the same pixels give the
    // same result.
    if (izquierda == g.necesarioLvw && derecha == g.necesarioLvw2) return;
    g.necesarioLvw = izquierda;
    g.necesarioLvw2 = derecha;
    Disponer();
}

// Chooses the work by the name of the change: Geometria moves widgets, PicNivel restyles the
// divider, and other names refresh the whole state. The settings are reloaded only for an empty
// name, since that rewrites text fields and rebuilds the combo.
void FrmTrelvada::alCambiar(const QString& nombre) {
    if (nombre == QLatin1String("Geometria")) {
        aplicarGeometria();
        return;
    }
    if (nombre == etq::PicNivel) {
        PicNivel_->setProperty("presionado", modelo_.DivisorPresionado);
        PicNivel_->style()->unpolish(PicNivel_);
        PicNivel_->style()->polish(PicNivel_);
        PicNivel_->setToolTip(modelo_.etiqueta(etq::PicNivel));
        return;
    }
    if (nombre.isEmpty()) refrescarConfiguracion();
    refrescarEstado();
}

// Copies captions, enabled and visible flags, check marks, active tab and cursor from the model in
// one full pass. Widgets are matched by name, and those the model does not keep as controls are
// passed over.
void FrmTrelvada::refrescarEstado() {
    // A return added before the flag is lowered at the end would leave it set, and from then on
    // tab changes and script edits would no longer reach the model.
    refrescando_ = true;
    setWindowTitle(modelo_.etiqueta(etq::Caption));
    // The prefixes separate values from fixed captions: lblSaldoAnt and lblTotConc take the
    // model's text, while lblTitConc keeps the one given when it was built. A new label for a
    // value must therefore not begin with lblTit.
    for (auto it = etiquetas_.constBegin(); it != etiquetas_.constEnd(); ++it)
        if (it.key() != etq::PicNivel &&
            (it.key().startsWith(QLatin1String("lbl")) || it.key().startsWith(QLatin1String("Lbl"))) &&
            !it.key().startsWith(QLatin1String("lblTitulo(")) &&
            !it.key().startsWith(QLatin1String("lblTit"))) {
            // A caption the model never set keeps the form's; an emptied one is shown empty.
            if (!modelo_.tieneEtiqueta(it.key())) continue;
            it.value()->setText(modelo_.etiqueta(it.key()));
        }
    etiquetas_[etq::lblTitulo2]->setText(modelo_.etiqueta(etq::lblTitulo2));
    // The difference's background: red when negative, blue otherwise (the model decides).
    if (QLabel* dif = etiquetas_.value(etq::LblDif2);
        dif && dif->property("negativa").toBool() != modelo_.Dif2Negativa) {
        // Restyled only on a real change of sign, because a polish makes Qt match the sheet's
        // rules again and this method runs often.
        dif->setProperty("negativa", modelo_.Dif2Negativa);
        dif->style()->unpolish(dif);
        dif->style()->polish(dif);
    }
    for (auto it = widgets_.constBegin(); it != widgets_.constEnd(); ++it) {
        if (!modelo_.tieneControl(it.key())) continue;
        const auto& c = modelo_.control(it.key());
        it.value()->setEnabled(c.habilitado);
        it.value()->setVisible(c.visible);
        // These two boxes keep their state in the settings, where casilla stores it, and
        // refrescarConfiguracion restores it. Setting them from the control's value here would
        // overwrite the user's choice.
        const bool deConfiguracion = it.key() == ctl::chkExcel || it.key() == ctl::ChkDatanet;
        if (auto* chk = qobject_cast<QCheckBox*>(it.value()); chk && !deConfiguracion)
            chk->setChecked(c.valor);
    }
    // The caption is a label separate from its box, so it has to be shown and hidden along with
    // it.
    etiquetas_[QStringLiteral("ChkDatanetTexto")]->setVisible(modelo_.visible(ctl::ChkDatanet));
    pestanas_->setTabEnabled(1, modelo_.habilitado(ctl::TabConfiguracion));
    pestanas_->setCurrentIndex(modelo_.TabActiva);
    paginas_[0]->setVisible(modelo_.TabActiva == 0);
    paginas_[1]->setVisible(modelo_.TabActiva == 1);
    setCursor(modelo_.RelojDeArena ? Qt::WaitCursor : Qt::ArrowCursor);
    refrescando_ = false;
}

void FrmTrelvada::refrescarConfiguracion() {
    refrescando_ = true;
    const auto& c = modelo_.configuracion;
    for (int i = 0; i < 6; ++i) {
        chkCampos_[i]->setChecked(c.chkCampos[i]);
        chkCampos_[i]->setText(c.captionCampos[i]);
        chkCamposComp_[i]->setChecked(c.chkCamposComp[i]);
        chkCamposComp_[i]->setEnabled(c.chkCamposCompHabilitado[i]);
    }
    for (int i = 0; i < 2; ++i) OptTipoDatos_[i]->setChecked(c.OptTipoDatos == i);
    for (int i = 0; i < 3; ++i) {
        // Qt refuses to uncheck the checked button of an exclusive group. When the stored number
        // matches none of the three, the old choice would stay marked, so exclusivity is lifted
        // while each button is set.
        OptSeparadores_[i]->setAutoExclusive(false);
        OptSeparadores_[i]->setChecked(c.OptSeparadores == i);
        OptSeparadores_[i]->setAutoExclusive(true);
    }
    chkNCol_->setChecked(c.chkNCol);
    ChkOtroSeparador_->setChecked(c.ChkOtroSeparador);
    // The items come from the settings, so the combo is refilled before its index is set; an index
    // means nothing until its item exists.
    CmbCalificador_->clear();
    CmbCalificador_->addItems(c.itemsCalificador);
    CmbCalificador_->setCurrentIndex(c.CmbCalificador);
    // Written only when different, because setText moves the cursor to the end and would disturb
    // someone typing. The script below follows the same rule.
    if (txtTolerancia_->text() != c.txtTolerancia) txtTolerancia_->setText(c.txtTolerancia);
    if (txtScript_->toPlainText() != c.txtScript) txtScript_->setPlainText(c.txtScript);
    TxtResultado_->setPlainText(c.TxtResultado);
    qobject_cast<QCheckBox*>(widgets_[ctl::chkExcel])->setChecked(c.chkExcel);
    qobject_cast<QCheckBox*>(widgets_[ctl::ChkDatanet])->setChecked(c.ChkDatanet);
    refrescando_ = false;
}

// Applies the model's rectangles and corrects them where the real sizes of fonts and style count.
// The steps depend on one another: the second toolbar limits the first, the counters strip limits
// the tab, and the tab's height limits the pages, the lists and the settings frame.
void FrmTrelvada::aplicarGeometria() {
    const GeometriaTrelvada& g = modelo_.geometria;
    const int altoCliente = height();
    // The status bar sits on the bottom edge; the counters strip above it.
    const int altoEstado = std::max(pixeles(300), sbStatusBar_->sizeHint().height());
    // The bar is at least 300 twips high, 20 pixels at 96 dpi, and higher if its own contents ask
    // for more.
    sbStatusBar_->setGeometry(0, altoCliente - altoEstado, width(), altoEstado);

    // Both toolbars make one band above the row of sibling-program buttons: the first one up to the
    // second, the second one to the window's right edge, both as high as the band.
    colocar(barra2_, g.UtilVox2);
    // The second toolbar ends at the window's edge: its captions go under their icons when beside
    // them the buttons would not fit, and what still does not fit goes to its extension menu.
    const int anchoBarra2 = std::max(0, width() - barra2_->x());
    // The width with captions beside the icons can be measured only in that style, so the last
    // measurement is kept. Comparing the narrower width of the other style would switch the
    // toolbar back and forth. With 900 remembered, 800 free pixels put the captions under the
    // icons and 950 put them beside again.
    if (barra2_->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
        anchoBarra2AlLado_ = barra2_->sizeHint().width();
    const Qt::ToolButtonStyle estilo =
        anchoBarra2AlLado_ <= anchoBarra2 ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon;
    if (barra2_->toolButtonStyle() != estilo) barra2_->setToolButtonStyle(estilo);
    // Read after the style is settled, since captions under the icons make the toolbar higher. A
    // button row at 960 twips is at 64 pixels for 96 dpi; a toolbar of 50 leaves the band at 64,
    // one of 70 raises it to 70.
    const int altoBanda = std::max(pixeles(g.CmdModificar.top), barra2_->sizeHint().height());
    barra2_->setGeometry(barra2_->x(), 0, anchoBarra2, altoBanda);
    colocar(barra1_, g.UtilVox1);
    barra1_->setGeometry(0, 0, std::min(barra1_->width(), barra2_->x()), altoBanda);
    colocar(widgets_[ctl::PicImg], g.PicImg);
    colocar(widgets_[ctl::cmdFind], g.cmdFind);
    colocar(widgets_[ctl::CmdCargar], g.CmdCargar);
    colocar(widgets_[ctl::CmdBorrarManual], g.CmdBorrarManual);
    colocar(widgets_[ctl::CmdManual], g.CmdManual);
    colocar(widgets_[ctl::cmdComparar], g.cmdComparar);
    colocar(widgets_[ctl::cmdImportar], g.cmdImportar);
    colocar(widgets_[ctl::cmdFinalizar], g.cmdFinalizar);

    // Where the counters strip overlaps the tab's lowest part, the strip is drawn and the tab and its
    // lists end above it, so no row or scroll bar hides behind the strip.
    QWidget* contador = widgets_[QStringLiteral("FrmContador")];
    // Placed before the tab, whose height is limited by the strip's position read on the next
    // line.
    colocar(contador, g.FrmContador);
    const int topeContador = contador->y();
    colocar(SSTab1_, g.SSTab1);
    // With the strip at 600 and the tab at 64, the tab may be 600 - 64 - 2 = 534 pixels high: one
    // of 560 is cut to 534, one of 500 stays. In a very low window the limit stops at zero.
    const int altoTab = std::min(SSTab1_->height(), std::max(0, topeContador - SSTab1_->y() - 2));
    SSTab1_->resize(SSTab1_->width(), altoTab);
    const int altoPestanas = pestanas_->sizeHint().height();
    pestanas_->setGeometry(pixeles(60), 0, std::min(SSTab1_->width(), pestanas_->sizeHint().width()),
                           altoPestanas);
    // The frame begins one pixel above the lower edge of the tabs, so no gap shows between them,
    // and is one pixel higher to still end at the tab's bottom.
    SSTab1_->findChild<QWidget*>(QStringLiteral("SSTab1Marco"))
        ->setGeometry(0, altoPestanas - 1, SSTab1_->width(), std::max(0, altoTab - altoPestanas + 1));
    // The pages start at the upper edge of the tab control, strip included, so the places of their
    // children are counted from there.
    for (QWidget* pg : paginas_) pg->setGeometry(0, 0, SSTab1_->width(), altoTab);

    colocar(widgets_[QStringLiteral("Frame1")], g.Frame1);
    colocar(cajas_->caja(cajas_->controles().IndiceCampo(QStringLiteral("OBS"))), g.OBS);
    colocar(widgets_[QStringLiteral("FrmFiltros")], g.FrmFiltros);
    colocar(widgets_[QStringLiteral("PicHelp")], g.PicHelp);
    colocar(widgets_[QStringLiteral("Frame5")], g.Frame5);
    colocar(widgets_[QStringLiteral("Frame4")], g.Frame4);
    // Cuts the widget so that it ends 45 twips above the tab's bottom. With a tab of 534 pixels
    // and a list at 190, the limit at 96 dpi is 534 - 190 - 3 = 341. The divider goes through the
    // same limit as the lists.
    auto lista = [&](QWidget* w, const RectTw& r) {
        colocar(w, r);
        const int maximo = std::max(0, altoTab - w->y() - pixeles(45));
        if (w->height() > maximo) w->resize(w->width(), maximo);
    };
    lista(Lvw_, g.Lvw);
    lista(Lvw2_, g.Lvw2);
    lista(PicNivel_, g.PicNivel);
    // The legend's text takes the height it needs, the icon rows follow it, and the frame grows to
    // hold all (to the left, so its right edge stays by the help icon).
    QWidget* leyenda = widgets_[ctl::frmHelp];
    colocar(leyenda, g.frmHelp);
    auto* texto = qobject_cast<QLabel*>(widgets_[QStringLiteral("lblTitulo(7)")]);
    int ancho = leyenda->width();
    for (QWidget* w : leyenda->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != texto) ancho = std::max(ancho, w->x() + w->sizeHint().width() + pixeles(120));
    // Moves left by exactly what the width grew: at 500 with a width of 170 and 200 needed, it
    // goes to 470 and the right edge stays at 670.
    leyenda->setGeometry(leyenda->x() + leyenda->width() - ancho, leyenda->y(), ancho, leyenda->height());
    // The height is asked for only now that the width is final, because wrapped text needs fewer
    // lines when it is wider. Taking off twice the left offset leaves equal margins on both sides.
    texto->resize(ancho - 2 * texto->x(), texto->heightForWidth(ancho - 2 * texto->x()));
    // 1050 twips is the starting top of the first icon row in construirListas. If the text ends
    // well above it the rows stay; at 96 dpi a text ending at pixel 80 moves them by 80 + 4 - 70 =
    // 14.
    const int desplazamiento = std::max(0, texto->y() + texto->height() + pixeles(60) - pixeles(1050));
    int pie = 0;
    for (QWidget* w : leyenda->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != texto) {
            w->move(w->x(), filaLeyenda_.value(w) + desplazamiento);
            // Only the captions are stretched to the new width; the icon and the colour squares
            // are 240 and 180 twips wide and keep their size.
            if (qobject_cast<QLabel*>(w) && w->width() > pixeles(300))
                w->resize(ancho - w->x() - pixeles(60), w->height());
        }
        pie = std::max(pie, w->y() + w->height());
    }
    leyenda->resize(ancho, pie + pixeles(90));
    leyenda->raise();

    struct Par {
        const char* nombre;
        const RectTw* r;
    };
    // These take the model's rectangle unchanged, relative to each widget's own parent, except
    // that FrmCfg is shortened right after to stay within the tab. A name that is not registered
    // gives null and is passed over.
    const Par fijos[] = {{"lblCuenta", &g.lblCuenta},
                         {"lblSaldoAntTit", &g.lblSaldoAntTit},
                         {"lblSaldoAConcTit", &g.lblSaldoAConcTit},
                         {"lblSaldoConcTit", &g.lblSaldoConcTit},
                         {"lblSaldoActTit", &g.lblSaldoActTit},
                         {"lblSaldoAnt", &g.lblSaldoAnt},
                         {"lblSaldoAConc", &g.lblSaldoAConc},
                         {"lblSaldoConc", &g.lblSaldoConc},
                         {"lblSaldoAct", &g.lblSaldoAct},
                         {"lblTitConc", &g.lblTitConc},
                         {"lblTitNConc", &g.lblTitNConc},
                         {"lblTotConc", &g.lblTotConc},
                         {"lblTotNConc", &g.lblTotNConc},
                         {"CmdQuitarI", &g.CmdQuitarI},
                         {"CmdConciliar", &g.CmdConciliar},
                         {"CmdQuitarD", &g.CmdQuitarD},
                         {"CmdAsiento", &g.CmdAsiento},
                         {"cmdSelTodoI", &g.cmdSelTodoI},
                         {"cmdSelTodoD", &g.cmdSelTodoD},
                         {"chkMarcaIguales", &g.chkMarcaIguales},
                         {"lblTitConc2", &g.lblTitConc2},
                         {"lblTitNConc2", &g.lblTitNConc2},
                         {"lblTotConc2", &g.lblTotConc2},
                         {"lblTotNConc2", &g.lblTotNConc2},
                         {"FrmCfg", &g.FrmCfg},
                         {"frmExcel", &g.frmExcel},
                         {"txtScript", &g.txtScript},
                         {"CmdEjecutaScript", &g.CmdEjecutaScript},
                         {"TxtResultado", &g.TxtResultado},
                         {"fgd", &g.fgd},
                         {"lblDif", &g.lblDif},
                         {"lblDifImp", &g.lblDifImp},
                         {"lblDer", &g.lblDer},
                         {"lblDerImp", &g.lblDerImp}};
    for (const auto& f : fijos)
        if (QWidget* w = widgets_.value(QString::fromLatin1(f.nombre))) colocar(w, *f.r);
    // Balance values sit in the panel's own coordinates; the titles fill the rest.
    if (QWidget* cfg = widgets_.value(QStringLiteral("FrmCfg")))
        cfg->resize(cfg->width(), std::min(cfg->height(), std::max(0, altoTab - cfg->y() - pixeles(60))));
    PicNivel_->setToolTip(g.tooltipDivisor);
}

// Qt delivers a pending resize event before the window first appears, so the layout is also
// requested on the first showing and not only when the user changes the size.
void FrmTrelvada::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    modelo_.Form_Resize(anchoTwips(), altoTwips());
}

// Sees events of the whole application. Returning true ends an event here, while a break lets it
// go on to its target, so each case first makes sure that the object is one it handles.
bool FrmTrelvada::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
        case QEvent::KeyPress: {
            // Key preview: the window sees every key before the focused control.
            auto* w = qobject_cast<QWidget*>(objeto);
            // A dialog opened over this window is a window of its own, so its keys are left to it.
            if (!w || w->window() != this) break;
            // Qt offers an ignored key to the parents one after another, and each offer passes
            // through this filter. Accepting only the focused control, or the window itself when
            // nothing has the focus, makes TeclaVentana run once per key.
            if (QApplication::focusWidget() ? objeto != QApplication::focusWidget() : objeto != this) break;
            auto* k = static_cast<QKeyEvent*>(evento);
            int codigo = k->key();
            receptor_.TeclaVentana(codigo, static_cast<int>(k->modifiers()));
            // TeclaVentana sets the code to zero when it has used the key; the focused control
            // then does not get it.
            if (codigo == 0) return true;
            break;
        }
        case QEvent::MouseButtonPress: {
            if (objeto == PicNivel_) {
                modelo_.PicNivel_MouseDown();
                return true;
            }
            // Handled before the general rule below, so the same click on the help icon does not
            // also close the legend.
            if (objeto == widgets_.value(QStringLiteral("PicHelp"))) {
                modelo_.PicHelp_Click();
                return true;
            }
            const QString nombre = objeto->objectName();
            if (nombre == QLatin1String("ChkDatanetTexto")) {
                auto* chk = qobject_cast<QCheckBox*>(widgets_[ctl::ChkDatanet]);
                // click() and not setChecked, because it emits clicked and so stores the value and
                // runs the command just as a click on the box itself does.
                if (chk->isEnabled()) chk->click();
                return true;
            }
            // Any other click in the window closes the legend.
            if (auto* w = qobject_cast<QWidget*>(objeto);
                w && w->window() == this && modelo_.visible(ctl::frmHelp))
                modelo_.OcultarAyuda();
            // The click is not consumed, so the control under the pointer still does its usual
            // work.
            break;
        }
        case QEvent::MouseButtonRelease:
            if (objeto == PicNivel_) {
                auto* m = static_cast<QMouseEvent*>(evento);
                // Qt sends the release to the widget that took the press, wherever the pointer is
                // by then. The position counts from the divider's left edge and is negative after
                // a drag to the left: 30 pixels at 96 dpi give -450 twips.
                const float x = m->position().x() * 1440.0f / logicalDpiX();
                modelo_.PicNivel_MouseUp(x, anchoTwips());
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(objeto, evento);
}

// The receptor decides whether the window may close; ignoring the event is what makes Qt keep it
// open.
void FrmTrelvada::closeEvent(QCloseEvent* e) {
    if (receptor_.CerrarVentana())
        e->accept();
    else
        e->ignore();
}

}  // namespace trelvada::conciliacion
