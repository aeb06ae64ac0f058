/*
 * Gives data windows their icon, toolbar style, skin, status bar and progress image. The status
 * bar keeps its model and labels in a child object that is found again by name: each call updates
 * the model through the session's overload and then copies it to the labels. Progress is painted
 * into an image first and then placed in a label.
 */
#include "session/forms/VentanaComun.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QWidget>
#include <cmath>

#include "core/Sesion.h"
#include "session/EstiloVentana.h"

namespace trelvada::sesion {

namespace {

// PanelesBarra has no Q_OBJECT macro, so a search by type cannot tell it from other QObjects; this
// name must stay unique among the bar's direct children.
const QString kNombrePaneles = QStringLiteral("PanelesBarraEstado");

// The panels of one status bar, kept as a child of the bar.
class PanelesBarra : public QObject {
  public:
    // The bar is the parent, so model and labels live exactly as long as it does. Label i belongs
    // to panel i, which means the model's list must keep its size and order afterwards.
    explicit PanelesBarra(QStatusBar& barra) : QObject(&barra) {
        setObjectName(kNombrePaneles);
        for (const auto& p : modelo.paneles) {
            auto* l = new QLabel(&barra);
            l->setObjectName(p.clave.isEmpty() ? QStringLiteral("FECHA") : p.clave);
            l->setMinimumWidth(1);
            // The share becomes an integer stretch factor, 0.25 giving 25; the minimum width of 1
            // lets long texts shrink instead of forcing the bar wider.
            barra.addWidget(l, static_cast<int>(std::lround(p.fraccion * 100)));
            etiquetas.append(l);
        }
    }
    void mostrar() {
        for (qsizetype i = 0; i < etiquetas.size(); ++i) {
            etiquetas[i]->setText(modelo.paneles[i].texto);
            etiquetas[i]->setToolTip(modelo.paneles[i].tooltip);
        }
    }
    BarraEstadoModelo modelo;
    QList<QLabel*> etiquetas;
};

}  // namespace

void InicializaFormulario(QWidget& ventana, double estiloBarras) {
    ventana.setWindowIcon(QIcon(QStringLiteral(":/ICONMORVANE")));
    if (ventana.windowIcon().isNull()) {
        const QString archivo = QDir::current().filePath(QStringLiteral("morvane.ico"));
        if (QFileInfo::exists(archivo)) ventana.setWindowIcon(QIcon(archivo));
    }
    QString tipo = QString::fromLatin1(ventana.metaObject()->className());
    // Keeps the last part of a qualified name: "a::b::FrmX" gives "FrmX". A window class without
    // Q_OBJECT reports the name of its nearest base that has it.
    tipo = tipo.section(QStringLiteral("::"), -1);
    // This return also skips the event processing at the end.
    if (tipo.compare(QLatin1String("FRMMDI"), Qt::CaseInsensitive) == 0) return;
    for (const QString& nombre :
         {QStringLiteral("UtilVox1"), QStringLiteral("TBarRep1"), QStringLiteral("Util0011")})
        if (QObject* barra = ventana.findChild<QObject*>(nombre))
            barra->setProperty("StyleBar", estiloBarras);
    QApplication::processEvents();
}

void AplicarSkin(QWidget& ventana, core::Sesion& sesion) {
    // Replaces the window's whole style sheet, including rules set on it earlier.
    ventana.setStyleSheet(EstiloVentana::Skin(EstiloVentana::NumeroEstilo(sesion)).hojaEstilo);
}

void InicializaBarraEstado(QStatusBar& barra, core::Sesion& sesion, const QString& mensaje) {
    auto* paneles = barra.findChild<PanelesBarra*>(kNombrePaneles, Qt::FindDirectChildrenOnly);
    if (!paneles) paneles = new PanelesBarra(barra);
    InicializaBarraEstado(sesion, paneles->modelo, mensaje);
    paneles->mostrar();
}

const BarraEstadoModelo* ModeloBarraEstado(const QStatusBar& barra) {
    const auto* paneles = barra.findChild<PanelesBarra*>(kNombrePaneles, Qt::FindDirectChildrenOnly);
    // The pointer belongs to the bar and must not be kept after the bar is destroyed.
    return paneles ? &paneles->modelo : nullptr;
}

QImage ImagenProgreso(const QSize& tamano, double porcentaje, const QColor& relleno, const QString& titulo,
                      const QFont& fuente) {
    QImage imagen(tamano, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.setFont(fuente);
    p.setPen(Qt::black);
    // The text has to be drawn before the fill, which combines with the pixels already there.
    p.drawText(imagen.rect(), Qt::AlignCenter, TextoProgreso(titulo, porcentaje));
    // Not-XOR: white under the bar takes the fill colour, the text under it the inverse.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // Only the bar is limited to 0..100, while the text receives the raw percentage. At a width of
    // 200, 37.5 gives 75 pixels and 150 gives 200.
    const int ancho =
        static_cast<int>(std::lround(tamano.width() * std::clamp(porcentaje, 0.0, 100.0) / 100.0));
    // With a fill of (0, 0, 255), white pixels become (0, 0, 255) and black ones (255, 255, 0).
    p.fillRect(QRect(0, 0, ancho, tamano.height()), relleno);
    return imagen;
}

void DibujarProgreso(QLabel& caja, double porcentaje, const QColor& relleno, const QString& titulo) {
    // The image takes the label's current size, so the label needs its final geometry first.
    caja.setPixmap(QPixmap::fromImage(ImagenProgreso(caja.size(), porcentaje, relleno, titulo, caja.font())));
    caja.repaint();
}

}  // namespace trelvada::sesion
