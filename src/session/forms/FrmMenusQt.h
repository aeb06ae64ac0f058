#pragma once

#include <QMenu>
#include <QPoint>
#include <memory>

#include "session/FrmMenus.h"

namespace trelvada::sesion {

// The Qt menu of one of the holder's menus, as the items stand now; each action runs the item's
// click on the holder. Nothing when the holder has no such menu.
std::unique_ptr<QMenu> ArmarMenu(FrmMenus& menus, const QString& nombreMenu, QWidget* padre = nullptr);

// Pops a menu at a screen position and returns PRespuesta once it closes. The caller clears
// PRespuesta first (a menu closed without a choice leaves it as it was).
QString MostrarMenu(FrmMenus& menus, const QString& nombreMenu, QWidget* padre, const QPoint& posicion);

}  // namespace trelvada::sesion
