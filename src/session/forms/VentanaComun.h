#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include "session/VentanaComun.h"

class QLabel;
class QStatusBar;
class QWidget;

namespace trelvada::sesion {

// Icon, preparation and toolbar style of a data window: the program's icon (the "ICONMORVANE"
// resource, else "morvane.ico" in the current folder); unless the window's type is "FRMMDI", the
// toolbars named "UtilVox1", "TBarRep1" and "Util0011" get `estiloBarras` in their "StyleBar"
// property. Pending events run once at the end.
void InicializaFormulario(QWidget& ventana, double estiloBarras);

// The skin of the workstation and database ("Styles" of the INI) as the window's style sheet.
void AplicarSkin(QWidget& ventana, core::Sesion& sesion);

// Fills the bar's seven panels (created on the first call). Later calls only change the message.
void InicializaBarraEstado(QStatusBar& barra, core::Sesion& sesion, const QString& mensaje);
// The panels' model of a bar that InicializaBarraEstado filled; nothing before.
const BarraEstadoModelo* ModeloBarraEstado(const QStatusBar& barra);

// A percentage bar: the caption and percentage centred, the bar drawn over it from the left in the
// fill colour so that the text under the bar shows inverted.
QImage ImagenProgreso(const QSize& tamano, double porcentaje, const QColor& relleno, const QString& titulo,
                      const QFont& fuente);
void DibujarProgreso(QLabel& caja, double porcentaje, const QColor& relleno, const QString& titulo);

}  // namespace trelvada::sesion
