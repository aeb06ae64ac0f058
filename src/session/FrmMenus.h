#pragma once

#include <QString>
#include <vector>

namespace trelvada::sesion {

// How a clicked item answers.
enum class ModoRespuesta {
    Fija,     // its keyword
    Tag,      // the Tag of the clicked array element
    Titulo,   // the caption of the clicked array element, trimmed
    Ninguna,  // nothing changes (separators, submenu titles, items without a handler)
};

struct ElementoMenu {
    QString titulo;
    QString tag;
};

struct ItemMenu {
    QString nombre;
    QString titulo;
    ModoRespuesta modo = ModoRespuesta::Ninguna;
    QString respuesta;
    bool ocultaFormulario = false;  // the item also calls Salir
    bool marcaPropia = false;       // the item sets its own check mark
    bool visible = true;
    bool habilitado = true;
    bool marcado = false;
    std::vector<ItemMenu> hijos;          // a submenu
    std::vector<ElementoMenu> elementos;  // an item array: element 0 is the design element

    bool esSeparador() const { return titulo == QLatin1String("-"); }
    bool esArreglo() const { return modo == ModoRespuesta::Tag || modo == ModoRespuesta::Titulo; }
};

struct MenuEmergente {
    QString nombre;
    QString titulo;
    std::vector<ItemMenu> items;
};

// The holder of the suite's popup menus, as data. A window clears PRespuesta, adjusts items, pops a
// menu (forms/FrmMenus) and reads PRespuesta: empty means nothing was chosen. Item changes stay for
// the next popup of any window.
class FrmMenus {
  public:
    FrmMenus();

    QString PRespuesta;
    bool visible = false;
    void Salir() { visible = false; }

    const std::vector<MenuEmergente>& menus() const { return menus_; }
    MenuEmergente* menu(const QString& nombre);
    // An item of any menu, submenus included, by name (case-insensitive).
    ItemMenu* item(const QString& nombre);

    // The click of an item (an array item: of its element `indice`). Unknown names do nothing.
    void Clic(const QString& nombreItem, int indice = 0);

  private:
    std::vector<MenuEmergente> menus_;
};

// The program's one holder, loaded on first use and never unloaded.
FrmMenus& frmMenus();

}  // namespace trelvada::sesion
