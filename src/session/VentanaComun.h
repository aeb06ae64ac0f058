#pragma once

#include <QList>
#include <QString>

class QAbstractItemModel;

namespace trelvada::core {
class Sesion;
}

namespace trelvada::sesion {

// One panel of a window's status bar.
struct PanelBarra {
    QString clave;  // "" for the date panel
    QString texto;
    QString tooltip;
    double fraccion = 0;  // share of the bar's width
};

// The seven panels of the status bar of the main and correction windows: messages, server,
// database, user, cash box, date and version.
class BarraEstadoModelo {
  public:
    BarraEstadoModelo();
    QList<PanelBarra> paneles;
    PanelBarra* panel(const QString& clave);
    const PanelBarra* panel(const QString& clave) const;
};

// Fills the bar: the message panel every time; the other panels only on the first call for the bar
// (while "SERVER" is empty). The cash box becomes "1" when it is empty, and its row in the admin
// cash-box table is created when it has none. Every failing step is skipped.
void InicializaBarraEstado(core::Sesion& sesion, BarraEstadoModelo& barra, const QString& mensaje);

// The description of the session's cash box in a cash-box table; its row is keyed by the number
// right-justified in 4 characters.
QString DescripcionCaja(core::Sesion& sesion, const QString& tabla);

// "V." and the program's version as major.minor.revision.
QString TextoVersion();

// The text that the progress bar prints: the caption, a blank, the percentage as a whole number
// without leading zeros (nothing for 0) and "%".
QString TextoProgreso(const QString& titulo, double porcentaje);

// Blanks the cells of one grid row from `primeraColumna` to the last column.
void LimpiarFilaGrilla(QAbstractItemModel& grilla, int fila, int primeraColumna);

}  // namespace trelvada::sesion
