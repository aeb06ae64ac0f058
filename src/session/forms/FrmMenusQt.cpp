/*
 * Turns the holder's menu descriptions into Qt menus and sends each choice back to the holder.
 * ArmarMenu looks the menu up and fills it recursively; MostrarMenu runs it and reads the answer
 * from PRespuesta. The actions keep a reference to the holder, so it must outlive the menu.
 */
#include "session/forms/FrmMenusQt.h"

namespace trelvada::sesion {

namespace {
void agregarItems(FrmMenus& menus, QMenu* destino, const std::vector<ItemMenu>& items) {
    for (const ItemMenu& i : items) {
        if (!i.visible) continue;
        if (i.esSeparador()) {
            destino->addSeparator();
            continue;
        }
        if (!i.hijos.empty()) {
            QMenu* sub = destino->addMenu(i.titulo);
            // Object names carry the item's name, so a built entry can be found with findChild.
            sub->setObjectName(i.nombre);
            sub->setEnabled(i.habilitado);
            agregarItems(menus, sub, i.hijos);
            continue;
        }
        if (i.esArreglo()) {
            for (size_t k = 0; k < i.elementos.size(); ++k) {
                QAction* a = destino->addAction(i.elementos[k].titulo);
                // Elements count from 0: the third one of "X" is named "X_2" and clicks with index
                // 2.
                a->setObjectName(QStringLiteral("%1_%2").arg(i.nombre).arg(k));
                a->setEnabled(i.habilitado);
                const QString nombre = i.nombre;
                const int indice = static_cast<int>(k);
                QObject::connect(a, &QAction::triggered, destino,
                                 [&menus, nombre, indice] { menus.Clic(nombre, indice); });
            }
            continue;
        }
        QAction* a = destino->addAction(i.titulo);
        a->setObjectName(i.nombre);
        a->setEnabled(i.habilitado);
        // Checkable comes first because Qt ignores setChecked(true) on an action that is not
        // checkable.
        a->setCheckable(i.marcado || i.marcaPropia);
        a->setChecked(i.marcado);
        const QString nombre = i.nombre;
        QObject::connect(a, &QAction::triggered, destino, [&menus, nombre] { menus.Clic(nombre); });
    }
}
}  // namespace

std::unique_ptr<QMenu> ArmarMenu(FrmMenus& menus, const QString& nombreMenu, QWidget* padre) {
    const MenuEmergente* m = menus.menu(nombreMenu);
    if (!m) return nullptr;
    auto menu = std::make_unique<QMenu>(m->titulo, padre);
    menu->setObjectName(m->nombre);
    agregarItems(menus, menu.get(), m->items);
    return menu;
}

QString MostrarMenu(FrmMenus& menus, const QString& nombreMenu, QWidget* padre, const QPoint& posicion) {
    auto menu = ArmarMenu(menus, nombreMenu, padre);
    // exec() blocks until the menu closes, so a click has already run when PRespuesta is read.
    if (menu) menu->exec(posicion);
    return menus.PRespuesta;
}

}  // namespace trelvada::sesion
