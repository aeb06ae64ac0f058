/*
 * Shows the program's modal dialogs with Qt widgets: messages, text input, file choice, date
 * choice and list choice. Each call blocks until the person answers and gives back a plain value,
 * with nullopt for a cancelled choice and an answer code for a message. Message boxes are moved
 * off the zone they speak of by lugarApartado, which does the geometry alone. The file dialogs
 * share the last folder used, and a list whose query fails is reported through the same message
 * path.
 */
#include "platform/forms/DialogosQt.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Carpetas.h"
#include "platform/ClsAccesoDatos.h"
#include "platform/FallaBase.h"
#include "platform/Mensajes.h"
#include "platform/forms/DialogoArchivoQt.h"
#include "platform/forms/VentanaLista.h"

namespace trelvada {

namespace {

// Pairs a Qt button with the answer code the caller expects. The position in the list matters too:
// the default-button flags of the style count along it.
struct Boton {
    QMessageBox::StandardButton qt;
    int codigo;
};

QList<Boton> botones(int estiloMsg) {
    // The low three bits of the style choose the button set; a value without a case gets a single
    // accept button.
    switch (estiloMsg & 7) {
        case estilo::kAceptarCancelar:
            return {{QMessageBox::Ok, respuesta::kAceptar}, {QMessageBox::Cancel, respuesta::kCancelar}};
        case estilo::kAnularReintentarIgnorar:
            return {{QMessageBox::Abort, respuesta::kAnular},
                    {QMessageBox::Retry, respuesta::kReintentar},
                    {QMessageBox::Ignore, respuesta::kIgnorar}};
        case estilo::kSiNoCancelar:
            return {{QMessageBox::Yes, respuesta::kSi},
                    {QMessageBox::No, respuesta::kNo},
                    {QMessageBox::Cancel, respuesta::kCancelar}};
        case estilo::kSiNo:
            return {{QMessageBox::Yes, respuesta::kSi}, {QMessageBox::No, respuesta::kNo}};
        case estilo::kReintentarCancelar:
            return {{QMessageBox::Retry, respuesta::kReintentar},
                    {QMessageBox::Cancel, respuesta::kCancelar}};
        default:
            return {{QMessageBox::Ok, respuesta::kAceptar}};
    }
}

// A style with no known icon gives a box without one.
QMessageBox::Icon icono(int estiloMsg) {
    switch (IconoMensaje(estiloMsg)) {
        case estilo::kCritico:
            return QMessageBox::Critical;
        case estilo::kPregunta:
            return QMessageBox::Question;
        case estilo::kExclamacion:
            return QMessageBox::Warning;
        case estilo::kInformacion:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

QString textoBoton(QMessageBox::StandardButton b) {
    switch (b) {
        case QMessageBox::Ok:
            return QStringLiteral("Aceptar");
        case QMessageBox::Cancel:
            return QStringLiteral("Cancelar");
        case QMessageBox::Abort:
            return QStringLiteral("Anular");
        case QMessageBox::Retry:
            return QStringLiteral("Reintentar");
        case QMessageBox::Ignore:
            return QStringLiteral("Omitir");
        case QMessageBox::Yes:
            return QStringLiteral("Sí");
        case QMessageBox::No:
            return QStringLiteral("No");
        default:
            return QString();
    }
}

// The frame the window manager draws around a top-level box: its own once the manager told it,
// else that of its window (the same manager frames both), else a title bar of the style's height.
// Before the screen shows the box Qt knows no frame of it, and placing it by its frame would put
// the box itself there and its title bar above, over what it was to keep clear of.
QMargins marcoDe(const QWidget& caja) {
    // Both rectangles use inclusive edges, so the differences are exact widths: a frame at (100,
    // 100) around contents at (104, 130) gives a left margin of 4 and a top margin of 30.
    const auto margenes = [](const QWidget& w) {
        const QRect f = w.frameGeometry(), g = w.geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                        f.bottom() - g.bottom());
    };
    if (const QMargins propio = margenes(caja); !propio.isNull()) return propio;
    if (const QWidget* padre = caja.parentWidget())
        if (const QMargins ventana = margenes(*padre->window()); !ventana.isNull()) return ventana;
    return {0, caja.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &caja), 0, 0};
}

// A message box that keeps clear of the row it speaks of: placed once it has its size, before the
// screen shows it.
class CajaMensaje : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;
    // Area to keep uncovered, in screen coordinates; when empty, the box stays where Qt placed it.
    // It must be set before the box is shown.
    QRect zonaLibre;

  protected:
    // The box has its size and its place over the window once its own show has run.
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        apartar();
    }

  private:
    void apartar() {
        if (zonaLibre.isEmpty()) return;
        // The parent window's frame widens the allowed area, so a window that reaches past this
        // screen can still have its box beside the row.
        QRect area = screen() ? screen()->availableGeometry() : QRect();
        if (QWidget* ventana = parentWidget() ? parentWidget()->window() : nullptr)
            area = area.united(ventana->frameGeometry());
        // The box's own rectangle, not its frame's: that is the one Qt places while the frame is
        // unknown.
        setGeometry(QRect(lugarApartado(geometry(), marcoDe(*this), zonaLibre, area), size()));
    }
};

}  // namespace

// Works on the box with its frame and returns the top left corner of the contents. Take a 300x100
// box at (200, 200) with margins 4, 30, 4, 4 and a zone 400x20 at (150, 250): the frame is 308x134
// at (196, 170) and overlaps. In an area 1000x600 from the origin, debajo is 278 and 278 + 134
// fits in 600, so the result is (200, 308). If the area were 400 high, encima, 108, would be used
// and give (200, 138).
QPoint lugarApartado(const QRect& caja, const QMargins& marco, const QRect& zona, const QRect& area) {
    constexpr int kMargen = 8;
    const QRect enMarco = caja.marginsAdded(marco);
    if (!enMarco.intersects(zona)) return caja.topLeft();
    const int debajo = zona.bottom() + 1 + kMargen;
    const int encima = zona.top() - kMargen - enMarco.height();
    // Below is preferred, then above. When neither has room, the box goes against the area's edge
    // on the side with more space, the top on a tie, and may still cover part of the zone.
    int y;
    if (debajo + enMarco.height() <= area.bottom() + 1)
        y = debajo;
    else if (encima >= area.top())
        y = encima;
    else
        y = area.bottom() - zona.bottom() > zona.top() - area.top() ? area.bottom() + 1 - enMarco.height()
                                                                    : area.top();
    // The inner max keeps the upper bound from falling under the lower one, which std::clamp
    // requires; a frame wider than the area starts at its left edge.
    const int x =
        std::clamp(enMarco.x(), area.left(), std::max(area.left(), area.right() + 1 - enMarco.width()));
    return QPoint(x, y) + QPoint(marco.left(), marco.top());
}

int DialogosQt::mensaje(const QString& texto, int estiloMsg, const QString& titulo) {
    CajaMensaje caja(icono(estiloMsg), TituloMensaje(titulo), texto, QMessageBox::NoButton,
                     padreVentana() ? padreVentana() : QApplication::activeWindow());
    caja.zonaLibre = zonaLibre();
    const auto lista = botones(estiloMsg);
    QMessageBox::StandardButtons todos;
    for (const auto& b : lista) todos |= b.qt;
    caja.setStandardButtons(todos);
    // The buttons exist only after setStandardButtons, so their captions are set here.
    for (const auto& b : lista) caja.button(b.qt)->setText(textoBoton(b.qt));
    // The default is an index into the list, and the third-button flag wins if both are set. An
    // index past the end, such as the third of two buttons, sets no default and leaves the choice
    // to Qt.
    int defecto = 0;
    if (estiloMsg & estilo::kSegundoBoton) defecto = 1;
    if (estiloMsg & estilo::kTercerBoton) defecto = 2;
    if (defecto < lista.size()) caja.setDefaultButton(lista[defecto].qt);
    const auto elegido = static_cast<QMessageBox::StandardButton>(caja.exec());
    for (const auto& b : lista)
        if (b.qt == elegido) return b.codigo;
    // Closed with Esc or the window's close box: the cancel-like answer.
    return lista.size() == 1                  ? respuesta::kAceptar
           : (estiloMsg & 7) == estilo::kSiNo ? respuesta::kNo
                                              : respuesta::kCancelar;
}

// Accepting an empty text returns an empty string, which callers can tell from the nullopt of a
// cancel.
std::optional<QString> DialogosQt::entrada(const QString& texto, const QString& titulo,
                                           const QString& porDefecto) {
    bool ok = false;
    const QString r =
        QInputDialog::getText(padreVentana(), titulo, texto, QLineEdit::Normal, porDefecto, &ok);
    if (!ok) return std::nullopt;
    return r;
}

QString DialogosQt::carpetaInicial(const PedidoArchivo& p) const {
    if (!p.carpeta.isEmpty()) return p.carpeta;
    if (!ultimaCarpeta_.isEmpty()) return ultimaCarpeta_;
    // Never the embedded database's folder: files are looked for elsewhere.
    return Carpetas::datos();
}

// Called only after an accepted choice, so a cancelled dialog does not move the starting folder.
// Opening and saving share it.
void DialogosQt::recordar(const QString& archivo) {
    ultimaCarpeta_ = QFileInfo(archivo).absolutePath();
}

namespace {

// An accepted dialog without a file name counts as cancelled, so a returned path is not empty.
std::optional<QString> elegido(QFileDialog& d) {
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList r = d.selectedFiles();
    if (r.isEmpty() || r.first().isEmpty()) return std::nullopt;
    return r.first();
}

}  // namespace

std::optional<QString> DialogosQt::abrirArchivo(const PedidoArchivo& p) {
    const auto d =
        crearDialogoArchivo(padreVentana(), p.titulo, carpetaInicial(p), p.filtro, QFileDialog::AcceptOpen);
    const auto r = elegido(*d);
    if (r) recordar(*r);
    return r;
}

std::optional<QString> DialogosQt::guardarArchivo(const PedidoArchivo& p) {
    const auto d =
        crearDialogoArchivo(padreVentana(), p.titulo, carpetaInicial(p), p.filtro, QFileDialog::AcceptSave);
    // The suggested name is joined to the same starting folder the dialog opened in, so selecting
    // it does not lead elsewhere.
    if (!p.nombreInicial.isEmpty()) d->selectFile(QDir(carpetaInicial(p)).filePath(p.nombreInicial));
    const auto r = elegido(*d);
    if (r) recordar(*r);
    return r;
}

std::optional<QDate> DialogosQt::elegirFecha(const QDate& inicial) {
    QDialog d(padreVentana());
    d.setWindowTitle(QStringLiteral("Fecha"));
    auto* calendario = new QCalendarWidget(&d);
    // An invalid starting date falls back to today.
    calendario->setSelectedDate(inicial.isValid() ? inicial : QDate::currentDate());
    calendario->setGridVisible(true);
    auto* botonesDlg = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    auto* capa = new QVBoxLayout(&d);
    capa->addWidget(calendario);
    capa->addWidget(botonesDlg);
    QObject::connect(botonesDlg, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(botonesDlg, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    // Activating a day, by double click or Enter, accepts the dialog just as the Ok button does.
    QObject::connect(calendario, &QCalendarWidget::activated, &d, &QDialog::accept);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return calendario->selectedDate();
}

std::optional<EleccionLista> DialogosQt::elegirDeLista(const PedidoLista& pedido) {
    // Cleared first on every call, so that after a nullopt the flag tells a refused query from a
    // cancel or a missing data source.
    anotarListaRechazada(false);
    if (!datos_) return std::nullopt;
    VentanaLista ventana(*datos_, pedido, padreVentana());
    // The failure is checked before exec, so the list window is not shown for a refused query.
    if (const auto& falla = ventana.falla()) {
        anotarListaRechazada(true);
        // A statement the database refused is said, never shown as an empty list.
        const QString causa = FallaDeLaBase(*falla).value_or(mensajes::kConsultaRechazada);
        mensaje(ConTextoDelMotor(mensajes::listaRechazada(causa), falla->descripcion),
                estilo::kSoloAceptar | estilo::kCritico, QString());
        return std::nullopt;
    }
    if (ventana.exec() != QDialog::Accepted) return std::nullopt;
    return ventana.eleccion();
}

}  // namespace trelvada
