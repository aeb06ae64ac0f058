/*
 * Shows the state of a progress notice and passes the user's cancel back to it. The window keeps
 * no text of its own: actualizar() reads lines, button and frame from the Dll_Display, while a
 * timer advances the frame. The notice reaches the window through the view pointer set in the
 * constructor and cleared in the destructor, so it must outlive the window.
 */
#include "session/forms/Lbf_CtrlDisplay.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QtMath>

namespace trelvada::sesion {

namespace {
// Twips to pixels at the suite's 15 twips per pixel.
constexpr int px(int twips) {
    return twips / 15;
}

// Frame n (1..12) of the animation: a ring of twelve dots whose bright dot turns with n.
QPixmap cuadroAnimacion(int n, QSize tamano) {
    QPixmap p(tamano);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QPointF centro(tamano.width() / 2.0, tamano.height() / 2.0);
    // The margin of 8 leaves room for the dots' radius of 5 inside the image.
    const double radio = std::min(tamano.width(), tamano.height()) / 2.0 - 8;
    for (int i = 0; i < 12; ++i) {
        const double angulo = qDegreesToRadians(30.0 * i - 90.0);
        // Steps by which dot i trails the bright one; adding 12 keeps the value from going
        // negative. For n = 1, dot 0 gives 0 (grey 40), dot 11 gives 1 (grey 58), and dot 1 gives
        // 11, whose 238 is capped at 220.
        const int distancia = (n - 1 - i + 12) % 12;
        const int gris = std::min(220, 40 + distancia * 18);
        g.setBrush(QColor(gris, gris, gris));
        g.setPen(Qt::NoPen);
        g.drawEllipse(centro + QPointF(radio * std::cos(angulo), radio * std::sin(angulo)), 5, 5);
    }
    return p;
}
}  // namespace

Lbf_CtrlDisplay::Lbf_CtrlDisplay(Dll_Display& aviso, QWidget* padre)
    : QWidget(padre, Qt::FramelessWindowHint | Qt::Tool), aviso_(aviso) {
    setObjectName(QStringLiteral("Lbf_CtrlDisplay"));
    setWindowTitle(aviso.titulo());
    setFixedSize(px(7845), px(2790));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setWindowOpacity(200.0 / 255.0);

    QFont letra(QStringLiteral("MS Sans Serif"), 12, QFont::Bold);
    const int alturas[3] = {120, 480, 840};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("LblCtrol_%1").arg(i));
        l->setFont(letra);
        l->setAlignment(Qt::AlignCenter);
        // Each line is 19 + 4 = 23 pixels high and the tops are at 8, 32 and 56, so neighbours do
        // not overlap.
        l->setGeometry(0, px(alturas[i]), px(7815), px(290) + 4);
        lineas_[i] = l;
    }
    Image1_ = new QLabel(this);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setGeometry(px(3480), px(1320), px(1095), px(975));
    boton_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    boton_->setObjectName(QStringLiteral("CmdDisplayCancelar"));
    boton_->setGeometry(px(3120), px(2400), px(1695), px(375));
    // The notice handles the cancel first; the redraw then shows whatever state it left.
    connect(boton_, &QPushButton::clicked, this, [this] {
        aviso_.Cancelar();
        actualizar();
    });
    Timer1_.setInterval(100);
    // The timer also runs while the window is hidden, and it ticks only when events are processed.
    connect(&Timer1_, &QTimer::timeout, this, [this] {
        aviso_.AvanzarCuadro();
        pintarCuadro();
    });
    Timer1_.start();
    centrar();
    actualizar();
    // Registered last, once the controls that the view's methods use exist.
    aviso_.fijarVista(this);
}

Lbf_CtrlDisplay::~Lbf_CtrlDisplay() {
    aviso_.fijarVista(nullptr);
}

void Lbf_CtrlDisplay::centrar() {
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->availableGeometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
}

void Lbf_CtrlDisplay::pintarCuadro() {
    Image1_->setPixmap(cuadroAnimacion(aviso_.cuadro(), Image1_->size()));
}

void Lbf_CtrlDisplay::mostrar(bool botonCancelar) {
    setWindowTitle(aviso_.titulo());
    boton_->setVisible(botonCancelar);
    actualizar();
    // Centred only when it was hidden, so a visible window keeps its place.
    if (!isVisible()) centrar();
    show();
    raise();
}

void Lbf_CtrlDisplay::ocultar() {
    hide();
}

void Lbf_CtrlDisplay::actualizar() {
    for (int i = 0; i < 3; ++i) lineas_[i]->setText(aviso_.linea(i));
    boton_->setText(aviso_.textoBoton().isEmpty() ? QStringLiteral("&Cancelar") : aviso_.textoBoton());
    boton_->setVisible(aviso_.botonVisible());
    pintarCuadro();
    // repaint() draws at once, so new text appears even if the caller does not return to the event
    // loop.
    if (isVisible()) repaint();
}

void Lbf_CtrlDisplay::fijarSiempreVisible(bool valor) {
    // Changing a window flag hides the window in Qt, so its position and visibility are saved
    // first and restored afterwards.
    const QPoint lugar = pos();
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, valor);
    move(lugar);
    if (visible) show();
}

void Lbf_CtrlDisplay::ceder() {
    // Lets the cancel click and the timer run during long work; their handlers execute inside this
    // call.
    QCoreApplication::processEvents();
}

}  // namespace trelvada::sesion
