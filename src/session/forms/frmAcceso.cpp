/*
 * Binds the controls of the connection dialog to AccesoModelo, which holds the values and takes
 * the decisions. User actions call the model; its cambiado signal brings refrescar() to copy
 * texts, colours, platform and list back into the controls. Closing goes the same way: the buttons
 * and Esc only ask the model, and its ocultar signal ends the dialog with the result in Aceptar.
 * RegistroConexionVentana keeps one such window, fills it with starting values, runs it and
 * returns the chosen connection.
 */
#include "session/forms/frmAcceso.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "core/Sesion.h"

namespace trelvada::sesion {

namespace {

using C = ControlAcceso;

// The window is laid out in twips: 15 to a pixel at 96 dots per inch.
QRect tw(int x, int y, int ancho, int alto) {
    // Integer division truncates each value: (2527, 4200, 1590, 375) becomes (168, 280, 106, 25).
    return QRect(x / 15, y / 15, ancho / 15, alto / 15);
}

// The lowest byte is red and the third is blue, the reverse of Qt's usual 0xRRGGBB: 0xFF8000 gives
// red 0, green 128, blue 255.
QColor colorSuite(quint32 c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

frmAcceso::frmAcceso(core::Sesion& sesion, RegistroBases registro, OpcionesAcceso opciones, QWidget* padre)
    : QDialog(padre, Qt::Tool | Qt::FramelessWindowHint),
      modelo_(std::make_unique<AccesoModelo>(sesion, std::move(registro), std::move(opciones))) {
    setObjectName(QStringLiteral("frmAcceso"));
    setWindowTitle(QStringLiteral("Control de Acceso"));
    setModal(true);
    // The controls must exist before the signals are connected and the model is loaded, because
    // the handlers use them without a null check. construir() in turn reads the model's options,
    // so the model is created in the initializer list.
    construir();

    connect(modelo_.get(), &AccesoModelo::cambiado, this, &frmAcceso::refrescar);
    connect(modelo_.get(), &AccesoModelo::seleccionarTodo, this, [this](ControlAcceso c) {
        // Selected from the end back to the start, so a long hint shows its beginning.
        if (QLineEdit* e = caja(c)) e->setSelection(e->text().size(), -e->text().size());
    });
    // The only place that ends the dialog; done() hides it without deleting it, so it can be run
    // again.
    connect(modelo_.get(), &AccesoModelo::ocultar, this,
            [this] { done(modelo_->Aceptar ? QDialog::Accepted : QDialog::Rejected); });

    Centrar();
    modelo_->Cargar();
    // Brings the controls in line even if loading announced no change.
    refrescar();
}

frmAcceso::~frmAcceso() = default;

void frmAcceso::construir() {
    setFixedSize(8685 / 15, 4695 / 15);
    QFont fuente = font();
    fuente.setPointSize(8);
    setFont(fuente);
    QFont negrita = fuente;
    negrita.setBold(true);

    auto etiqueta = [this](const QString& texto, const QRect& r) {
        auto* l = new QLabel(texto, this);
        l->setGeometry(r);
        return l;
    };
    // A bold, centred white caption on a coloured band, used for the title and the two section
    // headings.
    auto encabezado = [&](const QString& texto, const QRect& r, const QString& fondo) {
        QLabel* l = etiqueta(texto, r);
        l->setFont(negrita);
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("color: white; background: %1;").arg(fondo));
        return l;
    };

    lblTitulo = encabezado(QStringLiteral("Control de Acceso"), tw(0, 0, 8775, 375), QStringLiteral("black"));
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));

    lblBanner = etiqueta(QStringLiteral("Velkor"), tw(0, 360, 8775, 735));
    lblBanner->setObjectName(QStringLiteral("lblBanner"));
    QFont banner(QStringLiteral("Tahoma"), 24);
    banner.setBold(true);
    lblBanner->setFont(banner);
    lblBanner->setAlignment(Qt::AlignCenter);

    // This label covers y 60 to 77 and the banner y 24 to 73. It is created later, so it lies on
    // top and receives the clicks in the shared strip.
    lblWeb = etiqueta(modelo_->opciones().direccionWeb, tw(0, 900, 8775, 255));
    lblWeb->setObjectName(QStringLiteral("lblWeb"));
    QFont subrayada = fuente;
    subrayada.setUnderline(true);
    lblWeb->setFont(subrayada);
    lblWeb->setAlignment(Qt::AlignCenter);
    lblWeb->setStyleSheet(QStringLiteral("color: blue;"));
    lblWeb->setCursor(Qt::UpArrowCursor);
    // QLabel has no clicked signal, so eventFilter() watches for the mouse release.
    lblWeb->installEventFilter(this);

    encabezado(QStringLiteral("AUTENTICACION"), tw(240, 1200, 4575, 255), QStringLiteral("#1f45a8"));
    encabezado(QStringLiteral("Conexiones registradas"), tw(5040, 1200, 3375, 255),
               QStringLiteral("#1f45a8"));

    // Creates one row, a caption and its box at the same height, and returns the box. The filter
    // is installed on every box, but eventFilter() acts only on the user box's focus.
    auto entrada = [&](const char* nombre, const QString& rotulo, const QString& ayuda, int y) {
        etiqueta(rotulo, tw(360, y, 1200, 285))->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setGeometry(tw(1560, y, 3135, 285));
        e->setToolTip(ayuda);
        e->installEventFilter(this);
        return e;
    };
    TxtUserId =
        entrada("TxtUserId", QStringLiteral("Usuario"), QStringLiteral("Ingrese el nombre de usuario"), 1680);
    TxtUserPassword = entrada("TxtUserPassword", QStringLiteral("Contraseña"),
                              QStringLiteral("Ingrese la contraseña"), 2040);
    TxtUserPassword->setEchoMode(QLineEdit::Password);
    TxtDbName = entrada("TxtDbName", QStringLiteral("Base de datos"),
                        QStringLiteral("ingrese el nombre de la base de datos"), 2400);
    TxtServidor = entrada("TxtServidor", QStringLiteral("Servidor"),
                          QStringLiteral("ingrese el nombre del servidor e instancia"), 2760);

    etiqueta(QStringLiteral("Plataforma"), tw(360, 3330, 1200, 315))
        ->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    CboPlataformaDB = new QComboBox(this);
    CboPlataformaDB->setObjectName(QStringLiteral("CboPlataformaDB"));
    CboPlataformaDB->setGeometry(tw(1545, 3330, 2190, 315));
    CboPlataformaDB->addItems(AccesoModelo::Plataformas());
    // Connected after the items are added, because filling an empty combo box selects its first
    // entry and would overwrite the model's platform. The flag ignores index changes that
    // refrescar() itself makes.
    connect(CboPlataformaDB, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!refrescando_) modelo_->fijarPlataforma(i);
    });

    TxtPuerto = new QLineEdit(this);
    TxtPuerto->setObjectName(QStringLiteral("TxtPuerto"));
    TxtPuerto->setGeometry(tw(3960, 3360, 735, 285));
    TxtPuerto->setToolTip(QStringLiteral("Ingrese el Puerto "));

    lstBases = new QListWidget(this);
    lstBases->setObjectName(QStringLiteral("lstBases"));
    lstBases->setGeometry(tw(5040, 1440, 3375, 1980));
    lstBases->installEventFilter(this);
    // Covers the mouse only; selection by keyboard arrives through the key release in
    // eventFilter().
    connect(lstBases, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { modelo_->Seleccionar(lstBases->row(i)); });
    connect(lstBases, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { modelo_->DobleClic(lstBases->row(i)); });

    auto boton = [&](const char* nombre, const QString& texto, const QRect& r, bool enNegrita) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setGeometry(r);
        // Buttons in a QDialog are auto-default, so Enter in a text box could press one of them.
        // Turning this off leaves Enter to keyPressEvent().
        b->setAutoDefault(false);
        if (enNegrita) b->setFont(negrita);
        return b;
    };
    CmdRegistrar = boton("CmdRegistrar", QStringLiteral("Registrar"), tw(5040, 3480, 1095, 255), false);
    CmdLineaComando =
        boton("CmdLineaComando", QStringLiteral("Crear Acceso Directo"), tw(6360, 3480, 1950, 255), false);
    bcAceptar = boton("bcAceptar", QStringLiteral("Conectar"), tw(2527, 4200, 1590, 375), true);
    bcCancelar = boton("bcCancelar", QStringLiteral("Cancelar"), tw(4567, 4200, 1590, 372), true);
    connect(CmdRegistrar, &QPushButton::clicked, this, [this] { modelo_->Registrar(); });
    connect(CmdLineaComando, &QPushButton::clicked, this, [this] { modelo_->CrearAccesoDirecto(); });
    connect(bcAceptar, &QPushButton::clicked, this, [this] { modelo_->Conectar(); });
    // Goes to the overridden reject(), so the button and Esc take the same path through the model.
    connect(bcCancelar, &QPushButton::clicked, this, &frmAcceso::reject);

    for (QLineEdit* e : {TxtUserId, TxtUserPassword, TxtDbName, TxtServidor, TxtPuerto}) {
        e->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
        // textEdited fires for typing but not for setText(), so the texts written by refrescar()
        // do not come back to the model as edits.
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& t) {
            for (C c : {C::TxtUserId, C::TxtUserPassword, C::TxtDbName, C::TxtServidor, C::TxtPuerto})
                if (caja(c) == e) modelo_->fijarTexto(c, t);
        });
    }
    // Each call places its second control right after its first, so the calls must follow the
    // chain from the user box to the shortcut button.
    setTabOrder(TxtUserId, TxtUserPassword);
    setTabOrder(TxtUserPassword, TxtDbName);
    setTabOrder(TxtDbName, TxtServidor);
    setTabOrder(TxtServidor, CboPlataformaDB);
    setTabOrder(CboPlataformaDB, TxtPuerto);
    setTabOrder(TxtPuerto, bcAceptar);
    setTabOrder(bcAceptar, bcCancelar);
    setTabOrder(bcCancelar, lstBases);
    setTabOrder(lstBases, CmdRegistrar);
    setTabOrder(CmdRegistrar, CmdLineaComando);
}

// Maps a model control to its text box. Controls that are not text boxes, such as bcAceptar, give
// nullptr, which callers must expect.
QLineEdit* frmAcceso::caja(ControlAcceso c) const {
    switch (c) {
        case C::TxtUserId:
            return TxtUserId;
        case C::TxtUserPassword:
            return TxtUserPassword;
        case C::TxtDbName:
            return TxtDbName;
        case C::TxtServidor:
            return TxtServidor;
        case C::TxtPuerto:
            return TxtPuerto;
        default:
            return nullptr;
    }
}

void frmAcceso::refrescar() {
    // Writing to the controls can raise signals that lead back here; the flag cuts that recursion.
    // It must be cleared on every way out, or later refreshes would do nothing.
    if (refrescando_) return;
    refrescando_ = true;
    for (C c : {C::TxtUserId, C::TxtUserPassword, C::TxtDbName, C::TxtServidor, C::TxtPuerto}) {
        QLineEdit* e = caja(c);
        // setText() moves the cursor to the end, so an equal text is left alone and typing in the
        // middle of a box is not disturbed.
        if (e->text() != modelo_->texto(c)) e->setText(modelo_->texto(c));
        e->setPlaceholderText(AccesoModelo::Sugerencia(c));
        QPalette p = e->palette();
        p.setColor(QPalette::Text, colorSuite(modelo_->colorTexto(c)));
        e->setPalette(p);
    }
    if (CboPlataformaDB->currentIndex() != modelo_->plataforma())
        CboPlataformaDB->setCurrentIndex(modelo_->plataforma());
    // The list is rebuilt only when its rows differ, since clearing it would drop the current row
    // and the scroll position on each refresh.
    QStringList actuales;
    for (int i = 0; i < lstBases->count(); ++i) actuales.append(lstBases->item(i)->text());
    if (actuales != modelo_->lista()) {
        lstBases->clear();
        lstBases->addItems(modelo_->lista());
    }
    // Comes after the rebuild, because the row number refers to the new list; Qt uses -1 for no
    // row.
    if (lstBases->currentRow() != modelo_->seleccion()) lstBases->setCurrentRow(modelo_->seleccion());
    refrescando_ = false;
}

void frmAcceso::Centrar() {
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(pantalla->availableGeometry().center());
        move(r.topLeft());
    }
}

void frmAcceso::reject() {
    // Does not close the dialog itself: it stays open until the model emits ocultar. The base
    // reject() is not called, so the model learns of each cancel.
    modelo_->Cancelar();
}

bool frmAcceso::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lblWeb && evento->type() == QEvent::MouseButtonRelease) {
        modelo_->AbrirWeb();
        // The release is consumed here; the other cases below only observe the event and let it
        // continue.
        return true;
    }
    if (objeto == TxtUserId && evento->type() == QEvent::FocusIn) modelo_->FocoRecibido(C::TxtUserId);
    // By the time of the release the list has already moved its current row, so arrow keys select
    // the new row.
    if (objeto == lstBases && evento->type() == QEvent::KeyRelease)
        modelo_->Seleccionar(lstBases->currentRow());
    return QDialog::eventFilter(objeto, evento);
}

void frmAcceso::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() != Qt::Key_Return && evento->key() != Qt::Key_Enter) {
        // The base class still handles the other keys, including Esc, which calls reject().
        QDialog::keyPressEvent(evento);
        return;
    }
    // Enter moves on from box to box; on a button it presses that button; elsewhere nothing.
    QWidget* foco = focusWidget();
    // The port box is not part of this chain, so Enter does nothing there.
    for (C c : {C::TxtUserId, C::TxtUserPassword, C::TxtDbName, C::TxtServidor}) {
        if (caja(c) != foco) continue;
        // An empty result keeps the focus where it is. A result must be a text box or bcAceptar,
        // since caja() returns nullptr for the rest and is dereferenced here.
        if (const auto siguiente = modelo_->Enter(c)) {
            if (*siguiente == C::bcAceptar)
                bcAceptar->setFocus(Qt::TabFocusReason);
            else
                caja(*siguiente)->setFocus(Qt::TabFocusReason);
        }
        return;
    }
    // The cast gives nullptr for another kind of control and also when nothing has the focus.
    if (auto* b = qobject_cast<QPushButton*>(foco)) b->click();
}

void frmAcceso::paintEvent(QPaintEvent* evento) {
    QDialog::paintEvent(evento);
    QPainter p(this);
    p.setPen(QColor(128, 128, 128));
    // The separator runs from x 16 to 560 at y 264, between the lists and the two main buttons.
    p.drawLine(240 / 15, 3960 / 15, 8400 / 15, 3960 / 15);
    p.setPen(Qt::black);
    // A one-pixel outline is drawn one pixel beyond a rectangle's width and height, so the size is
    // reduced by 1 to keep the right and bottom edges inside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

RegistroConexionVentana::RegistroConexionVentana() = default;
RegistroConexionVentana::~RegistroConexionVentana() = default;

std::optional<DatosConexion> RegistroConexionVentana::Mostrar(core::Sesion& sesion,
                                                              const DatosConexion& inicial) {
    // Only the first call builds the window and binds it to a session; later calls reuse both,
    // whatever session they pass.
    if (!ventana_) ventana_ = std::make_unique<frmAcceso>(sesion);
    AccesoModelo& m = ventana_->modelo();
    // The starting values go through the model, replacing what loading or an earlier attempt left
    // in these four boxes.
    m.fijarTexto(C::TxtDbName, inicial.base);
    m.fijarTexto(C::TxtServidor, inicial.servidor);
    m.fijarTexto(C::TxtUserId, inicial.usuario);
    m.fijarTexto(C::TxtUserPassword, inicial.clave);
    // Index 0 is the first entry of AccesoModelo::Plataformas().
    m.fijarPlataforma(0);
    ventana_->TxtUserId->setFocus();
    // Blocks until the model's ocultar signal ends the dialog; only then does Aceptar hold this
    // attempt's answer.
    ventana_->exec();
    // A cancelled attempt returns no value, which the caller must tell apart from a connection
    // with empty fields.
    if (!m.Aceptar) return std::nullopt;
    return m.conexionElegida();
}

}  // namespace trelvada::sesion
