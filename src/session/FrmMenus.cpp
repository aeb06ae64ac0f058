/*
 * Builds the popup menus as a tree of plain data and turns a click on an item into an answer in
 * PRespuesta. The small builders make single items, construir assembles them into menus, and the
 * FrmMenus constructor keeps the result in menus_. Lookups by name hand out pointers into that
 * tree, so a caller's change to an item stays in force for later lookups. Clic finds its item the
 * same way, writes the answer its mode calls for, then applies the check mark and Salir.
 * PRespuesta keeps its old value when an item answers nothing, so it has to be cleared before a
 * menu is shown.
 */
#include "session/FrmMenus.h"

#include <initializer_list>

namespace trelvada::sesion {

namespace {

// An empty `respuesta` is still an answer: the click overwrites PRespuesta with empty text. An
// item from sinRespuesta leaves the previous value standing instead.
ItemMenu fijo(const QString& nombre, const QString& titulo, const QString& respuesta) {
    ItemMenu i;
    i.nombre = nombre;
    i.titulo = titulo;
    i.modo = ModoRespuesta::Fija;
    i.respuesta = respuesta;
    return i;
}

// The mode stays at its default, Ninguna, so Clic does not touch PRespuesta. Separators and
// submenu titles are built on this.
ItemMenu sinRespuesta(const QString& nombre, const QString& titulo) {
    ItemMenu i;
    i.nombre = nombre;
    i.titulo = titulo;
    return i;
}

// The caption "-" is what ItemMenu::esSeparador tests, so it must stay exactly that text.
ItemMenu separador(const QString& nombre) {
    return sinRespuesta(nombre, QStringLiteral("-"));
}

// Element 0 gets the item's own caption and an empty tag. Until the elements are changed, a click
// on index 0 answers empty text in Tag mode and the trimmed caption in Titulo mode; any other
// index is refused.
ItemMenu arreglo(const QString& nombre, const QString& titulo, ModoRespuesta modo) {
    ItemMenu i;
    i.nombre = nombre;
    i.titulo = titulo;
    i.modo = modo;
    i.elementos.push_back({titulo, QString()});
    return i;
}

// An item with children is only a title: Clic returns before looking at its mode. If `hijos` is
// empty, the item behaves like one from sinRespuesta.
ItemMenu submenu(const QString& nombre, const QString& titulo, std::vector<ItemMenu> hijos) {
    ItemMenu i = sinRespuesta(nombre, titulo);
    i.hijos = std::move(hijos);
    return i;
}

// Takes and returns the item by value so that it can wrap another builder inside a braced list.
ItemMenu ocultando(ItemMenu i) {
    i.ocultaFormulario = true;
    return i;
}

// How a menu's closing "Cancelar" item answers.
enum class Cierre { Vacio, Nada, Texto };

// A menu whose items answer their keyword, named after the menu and the keyword, closed by a
// "Cancelar" item that answers the empty text, nothing, or `textoCierre`.
MenuEmergente simple(const QString& nombre, const QString& titulo,
                     std::initializer_list<const char*> respuestas, Cierre cierre,
                     const QString& textoCierre = {}) {
    MenuEmergente m{nombre, titulo, {}};
    // Each keyword is name suffix, caption and answer at once: "Ejecutar" in the menu
    // "mnu_Emergente" gives the item "mnu_Emergente_Ejecutar", captioned "Ejecutar" and answering
    // "Ejecutar". Changing a keyword therefore changes the name that lookups use as well.
    for (const char* r : respuestas) {
        // Decoded as UTF-8 because a keyword may hold letters outside ASCII, as "IconosPequeños"
        // does.
        const QString k = QString::fromUtf8(r);
        m.items.push_back(fijo(nombre + QLatin1Char('_') + k, k, k));
    }
    const QString cancelar = nombre + QStringLiteral("_Cancelar");
    // Vacio erases whatever PRespuesta held, while Nada keeps it, so a Nada menu reads as
    // cancelled only if PRespuesta was empty beforehand. With Texto the reader gets a non-empty
    // answer and has to tell it from a real choice.
    switch (cierre) {
        case Cierre::Vacio:
            m.items.push_back(fijo(cancelar, QStringLiteral("Cancelar"), QString()));
            break;
        case Cierre::Nada:
            m.items.push_back(sinRespuesta(cancelar, QStringLiteral("Cancelar")));
            break;
        case Cierre::Texto:
            m.items.push_back(fijo(cancelar, QStringLiteral("Cancelar"), textoCierre));
            break;
    }
    return m;
}

// Every branch in simple adds a "Cancelar" item last, so removing the last item leaves just the
// keywords. The Cierre value passed here has no effect on the result.
MenuEmergente sinCierre(const QString& nombre, const QString& titulo,
                        std::initializer_list<const char*> respuestas) {
    MenuEmergente m = simple(nombre, titulo, respuestas, Cierre::Nada);
    m.items.pop_back();
    return m;
}

// The order of the menus matters to FrmMenus::item, which returns the first match it meets across
// them. Later steps that reach items by index depend on the order of the keywords in the same
// block.
std::vector<MenuEmergente> construir() {
    std::vector<MenuEmergente> r;
    const auto S = [](const char* t) { return QString::fromUtf8(t); };

    // Spelled out item by item because names, captions and answers differ here:
    // "mnuConcVerAsiento" shows "&Ver Asiento" and answers "VerAsiento", which simple cannot
    // produce.
    r.push_back({S("mnuEmergenteTrelvada"),
                 S("EmergenteTrelvada"),
                 {fijo(S("mnuConcCargarAsiento"), S("&Cargar Asiento"), S("Cargar")),
                  fijo(S("mnuConcVerAsiento"), S("&Ver Asiento"), S("VerAsiento")),
                  fijo(S("mnuConcExportar"), S("&Exportar Grilla"), S("Exportar")),
                  fijo(S("mnuConcEliminar"), S("Eliminar de Conciliación"), S("Eliminar")),
                  fijo(S("mnu_ConcCancelar"), S("Cancelar"), QString())}});
    {
        MenuEmergente m{S("MNU_Emergente_XV"),
                        S("Emergente_XV"),
                        {fijo(S("MNU_Emergente_XV_VerDetalle"), S("Ver Detalle"), S("VerDetalle")),
                         separador(S("MNU_Emergente_XV_acasad")),
                         fijo(S("MNU_Emergente_XV_VerAsiento"), S("Ver Asiento"), S("VerAsiento")),
                         separador(S("MNU_Emergente_XV_VerDetalleacasad")),
                         fijo(S("MNU_Emergente_XV_Cancelar"), S("Cancelar"), QString())}};
        // Items 1 and 2 are the first separator and "Ver Asiento". They start hidden together,
        // leaving "Ver Detalle", the second separator and "Cancelar". An item inserted above them
        // would shift these indexes.
        m.items[1].visible = false;
        m.items[2].visible = false;
        r.push_back(std::move(m));
    }
    {
        MenuEmergente m = simple(S("mnu_Emergente"), S("Emergente"), {"Eliminar", "Ejecutar"}, Cierre::Vacio);
        // Covers "Cancelar" too, so each click on this menu also calls Salir.
        for (auto& i : m.items) i.ocultaFormulario = true;
        r.push_back(std::move(m));
    }
    {
        MenuEmergente m =
            simple(S("MNU_EmergenteII"), S("EmergenteII"), {"Consultar", "Reimprimir"}, Cierre::Nada);
        // "Cancelar" answers nothing here but still calls Salir, because Clic applies
        // ocultaFormulario after the mode is handled.
        for (auto& i : m.items) i.ocultaFormulario = true;
        r.push_back(std::move(m));
    }
    // The array item answers the caption of the chosen element, so the unchanged design element
    // would answer "(Tecnico)".
    r.push_back({S("MNU_EmergenteIII"),
                 S("EmergenteIII"),
                 {ocultando(arreglo(S("MNU_EmergenteIII_Tecnicos"), S("(Tecnico)"), ModoRespuesta::Titulo)),
                  ocultando(fijo(S("MNU_EmergenteIII_Cancelar"), S("Cancelar"), QString()))}});
    r.push_back(simple(S("MNU_EmergenteIV"), S("EmergenteIV"), {"EditarSolicitud"}, Cierre::Nada));
    r.push_back(simple(S("MNU_EmergenteV"), S("EmergenteV"),
                       {"Citar", "seleccionar_todas", "deseleccionar_todas", "Editar_Postulante",
                        "EliminarResultadoBusqueda"},
                       Cierre::Vacio));
    {
        MenuEmergente m = simple(
            S("MNU_EmergenteVI"), S("EmergenteVI"),
            {"Aprobar", "CitarEvaluar", "AnularActual", "AnularTodas", "EditaFichaPostulante"}, Cierre::Nada);
        // Replaces the generated "MNU_EmergenteVI_Aprobar" with a name that has no second
        // underscore. Lookups must use this form; the caption and the answer are still "Aprobar".
        m.items[0].nombre = S("MNU_EmergenteVIAprobar");
        // The item starts checked, and marcaPropia makes Clic set the mark again. Clic never
        // removes a mark, so unchecking is up to whoever holds the item.
        m.items[0].marcado = true;
        m.items[0].marcaPropia = true;
        r.push_back(std::move(m));
    }
    {
        MenuEmergente m = simple(S("MNU_EmergenteVII"), S("EmergenteVII"),
                                 {"PresentarAlCliente", "Contratar", "AnularActual", "AnularTodas",
                                  "VerEntrevistas", "VerEvaluaciones", "VerEntrevistasEvaluaciones"},
                                 Cierre::Nada);
        m.items[1].nombre = S("MNU_EmergenteVII_Contratar");
        // Index 1 is "Contratar", the second keyword, and it must stay second for the mark to land
        // on it.
        m.items[1].marcado = true;
        m.items[1].marcaPropia = true;
        r.push_back(std::move(m));
    }
    r.push_back(simple(S("MNU_EmergenteVIII"), S("EmergenteVIII"), {"Buscar", "Abrir"}, Cierre::Vacio));
    r.push_back(simple(S("MNU_EmergenteIX"), S("EmergenteIX"), {"EliminarEntrevista", "EliminarEvaluacion"},
                       Cierre::Vacio));
    r.push_back(simple(S("mnu_EmergenteX"), S("EmergenteX"), {"Eliminar"}, Cierre::Nada));
    {
        MenuEmergente m = simple(S("MNU_EmergenteXI"), S("EmergenteXI"), {"EliminarTodos"}, Cierre::Vacio);
        // Placed in front of the generated items, giving the order "Eliminar Menu",
        // "EliminarTodos", "Cancelar".
        m.items.insert(m.items.begin(),
                       submenu(S("MNU_EmergenteXI_EliminarMenu"), S("Eliminar Menu"),
                               {arreglo(S("MNU_EmergenteXIMenu"), S("(Menu)"), ModoRespuesta::Tag)}));
        r.push_back(std::move(m));
    }
    r.push_back(simple(S("MNU_EmergenteXII"), S("EmergenteXII"),
                       {"EditarOrden", "FinalizarOrden", "NuevaOrden", "CargarTareasDiarias", "CambiarFechas",
                        "CambiarCronograma", "CambiarOrigen", "CambiarEstado", "HistorialEstados",
                        "EliminarOrdenes", "SeleccionarTodas"},
                       Cierre::Vacio));
    // Clicks in the submenus are addressed to the inner array item plus an index, such as
    // "Mnu_Campo" and 2. The submenu name "MNU_EmergenteXIII_Campos" answers nothing.
    r.push_back({S("MNU_EmergenteXIII"),
                 S("EmergenteXIII"),
                 {submenu(S("MNU_EmergenteXIII_Campos"), S("Campos"),
                          {arreglo(S("Mnu_Campo"), S("..."), ModoRespuesta::Tag)}),
                  submenu(S("MNU_EmergenteXIII_Operadores"), S("Operadores"),
                          {arreglo(S("MNU_Operador"), S("..."), ModoRespuesta::Tag)}),
                  submenu(S("MNU_EmergenteXIII_OperadoresLogicos"), S("Operadores Lógicos"),
                          {arreglo(S("MNU_OperadorLogico"), S("..."), ModoRespuesta::Tag)}),
                  fijo(S("MNU_EmergenteXIII_Cancelar"), S("Cancelar"), QString())}});
    r.push_back(simple(S("MNU_EmergenteXIV"), S("EmergenteXIV"),
                       {"Agenda", "Sistema", "Red", "MorvaneUpdate", "Apagar"}, Cierre::Nada));
    {
        // A temporary menu used only for its items, so that their names carry the submenu's
        // prefix, as in "MNU_EmergenteXV_Vistas_Iconos". The items are then moved into the
        // submenu.
        MenuEmergente m = sinCierre(S("MNU_EmergenteXV_Vistas"), S("Vistas"),
                                    {"Iconos", "IconosPequeños", "Lista", "Reporte"});
        r.push_back({S("MNU_EmergenteXV"),
                     S("EmergenteXV"),
                     {submenu(S("MNU_EmergenteXV_Vistas"), S("Vistas"), std::move(m.items))}});
    }
    r.push_back({S("MNU_Emergente_XVI"),
                 S("Emergente_XVI"),
                 {fijo(S("MNU_Emergente_XVI_Insertar"), S("Insertar"), S("Insertar")),
                  submenu(S("MNU_Emergente_XVI_Eliminar"), S("Eliminar Ventana Personalizada"),
                          {arreglo(S("MNU_VentanaPersonalizada"), S("(Vacio...)"), ModoRespuesta::Tag)}),
                  fijo(S("MNU_Emergente_XVI_Cancelar"), S("Cancelar"), QString())}});
    r.push_back(simple(S("MNU_EmergenteXViIIi"), S("EmergenteXVIII"), {"EstablecerDefault"}, Cierre::Nada));
    r.push_back(simple(S("MNU_EmergenteXXV"), S("EmergenteXXV"), {"Depositar"}, Cierre::Vacio));
    r.push_back(simple(S("MNU_EmergenteXXVI"), S("EmergenteXXVI"), {"Editar"}, Cierre::Texto, S("Cancelar")));
    {
        MenuEmergente m =
            simple(S("MNU_EmergenteXXVIII"), S("EmergenteXXVIII"), {"CambiarImporte"}, Cierre::Vacio);
        // Only the caption changes: the item is still named "MNU_EmergenteXXVIII_CambiarImporte"
        // and still answers "CambiarImporte".
        m.items[0].titulo = S("Aplicar");
        r.push_back(std::move(m));
    }
    r.push_back(
        simple(S("MNU_EmergenteXXIX"), S("EmergenteXXIX"), {"Reimprimir", "EditarParte"}, Cierre::Vacio));
    r.push_back({S("mnu_EmergenteXXXI"),
                 S("EmergenteXXXI"),
                 {sinRespuesta(S("mnu_EmergenteXXXI_VerAsiento"), S("&Ver Asiento")),
                  sinRespuesta(S("mnu_EmergenteXXXI_Rechazar"), S("&Rechazar")),
                  sinRespuesta(S("mnu_EmergenteXXXI_Cancelar"), S("&Cancelar"))}});
    r.push_back(simple(S("mnu_EmergenteXXX"), S("EmergenteXXX"), {"cambiar"}, Cierre::Nada));
    r.push_back(simple(S("mnu_emergenteXXXII"), S("EmergenteXXXII"), {"NP_Finalizar", "NP_Nueva"},
                       Cierre::Texto, S("NP_Cancelar")));
    r.push_back(simple(S("mnu_emergenteXXXIII"), S("EmergenteXXXIII"),
                       {"FinalizarTarea", "Insertar", "Editar", "CambiaTecnico", "Imprimir",
                        "CargarTareasDiarias", "CambiarEstado", "HistorialEstados"},
                       Cierre::Nada));
    r.push_back(simple(S("mnu_EmergenteXXXIV"), S("EmergenteXXXIV"), {"ArtSustituto"}, Cierre::Vacio));
    r.push_back(simple(S("mnu_EmergenteXXXIIV"), S("EmergenteXXXIIV"), {"Nuevo", "Edit", "ConvertirTarea"},
                       Cierre::Vacio));
    r.push_back(simple(S("mnu_EmergenteZ1"), S("EmergenteZ1"), {"MarCarSel", "QuitarSel", "VerComprobante"},
                       Cierre::Texto, S("Cancelar")));
    r.push_back(simple(S("mnuVormakI"), S("EmergenteVormakI"), {"CopiarA"}, Cierre::Texto, S("Cancelar")));
    r.push_back(
        simple(S("mnu_Reparto"), S("EmergenteReparto"), {"Modificar", "Anular", "GenerarRM"}, Cierre::Vacio));
    r.push_back(simple(S("MNU_CRM"), S("MNU_CRM"), {"Reimpresion"}, Cierre::Vacio));
    // Some keywords already begin like the menu's name, and simple adds the prefix regardless. One
    // item is thus "MENU_EMERGENTE_CONSULTA_SALDOS_MENU_EMERGENTE_CONSULTA_CTACTE", while its
    // answer is the keyword alone.
    r.push_back(simple(
        S("MENU_EMERGENTE_CONSULTA_SALDOS"), S("EMERGENTE_CONSULTA_SALDOS"),
        {"ACCESO_A_COMPROBANTES", "MENU_EMERGENTE_CONSULTA_CTACTE", "MENU_EMERGENTE_CONSULTA_CTACTERES",
         "ACCESO_A_CHEQUES_EN_CARTERA", "ACCESO_A_PAGOS_COBRANZAS", "ACCESO_A_CUENTA", "ACCESO_A_CRM",
         "MENU_EMERGENTE_CONSULTA_SALDOS_EMAIL"},
        Cierre::Vacio));
    r.push_back(simple(S("MNU_EMERGENTE_COBRANZAS_GLOBALES"), S("EMERGENTE_COBRANZAS_GLOBALES"),
                       {"INCREMENTAR_CUOTAS", "CobGlobales_Anular", "CobGlobales_AplicaAnteriores",
                        "CobGlobales_AplicaAnterioresCBFP", "CobGlobales_ConsultaCliente",
                        "CONSULTA_PLAN_DE_PAGOS", "CONSULTA_CANCELACION"},
                       Cierre::Nada));
    r.push_back(sinCierre(S("MNU_EMERGENTE_COMANDA_RESERVAS"), S("EMERGENTE_COMANDA_RESERVAS"),
                          {"Confirmada", "Cancelada", "AsignarMesa"}));
    r.push_back(simple(S("MNU_EMERGENTE_MESAS"), S("EMERGENTE_MESAS"),
                       {"ImprimirComanda", "CerrarMesa", "CobrarMesa", "ReservarMesa", "CancelarReserva",
                        "UnirMesas", "CambiarMesa"},
                       Cierre::Vacio));
    return r;
}

// Depth-first search: an item is compared before its children, and its children before its next
// sibling. The pointer refers to an element of a vector, so adding or removing items in that
// vector can invalidate it.
ItemMenu* buscar(std::vector<ItemMenu>& items, const QString& nombre) {
    for (auto& i : items) {
        if (i.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &i;
        if (ItemMenu* h = buscar(i.hijos, nombre)) return h;
    }
    return nullptr;
}

}  // namespace

FrmMenus::FrmMenus() : menus_(construir()) {}

// Case is ignored, so "MNU_EMERGENTE" finds "mnu_Emergente". Returns null when no menu has the
// name.
MenuEmergente* FrmMenus::menu(const QString& nombre) {
    for (auto& m : menus_)
        if (m.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}

// Item names share one space across the menus: if two menus held the same name, only the one built
// earlier could be reached.
ItemMenu* FrmMenus::item(const QString& nombre) {
    for (auto& m : menus_)
        if (ItemMenu* i = buscar(m.items, nombre)) return i;
    return nullptr;
}

void FrmMenus::Clic(const QString& nombreItem, int indice) {
    ItemMenu* i = item(nombreItem);
    // An unknown name and a submenu title both end here, before any answer, check mark or Salir.
    if (!i || !i->hijos.empty()) return;
    switch (i->modo) {
        case ModoRespuesta::Fija:
            PRespuesta = i->respuesta;
            break;
        case ModoRespuesta::Tag:
            // A bad index leaves PRespuesta, the check mark and `visible` as they were. Testing
            // for negatives first matters, since the cast to size_t would turn -1 into a huge
            // index.
            if (indice < 0 || indice >= static_cast<int>(i->elementos.size())) return;
            PRespuesta = i->elementos[static_cast<size_t>(indice)].tag;
            break;
        case ModoRespuesta::Titulo:
            if (indice < 0 || indice >= static_cast<int>(i->elementos.size())) return;
            PRespuesta = i->elementos[static_cast<size_t>(indice)].titulo.trimmed();
            break;
        // Breaks instead of returning, so the check mark and Salir below still apply to items
        // without an answer.
        case ModoRespuesta::Ninguna:
            break;
    }
    if (i->marcaPropia) i->marcado = true;
    if (i->ocultaFormulario) Salir();
}

FrmMenus& frmMenus() {
    // The language guarantees one construction, at the first call. Callers share this object,
    // including PRespuesta and the item states.
    static FrmMenus menus;
    return menus;
}

}  // namespace trelvada::sesion
