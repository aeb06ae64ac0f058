/*
 * Checks the popup menus at two levels: FrmMenus as plain data, where Clic takes an item name and
 * leaves the answer in PRespuesta, and the QMenu that ArmarMenu builds from that data. A caller
 * adjusts items through item() first, builds the menu next, and reads PRespuesta once an action
 * has been triggered. The parameterised cases fix the answer of single items; the other tests
 * cover item arrays, hidden items and unknown menu names.
 */
#include <gtest/gtest.h>

#include <QAction>

#include "session/FrmMenus.h"
#include "session/forms/FrmMenusQt.h"

namespace trelvada::sesion {
namespace {

// findChild returns null when the menu holds no action with that object name, so the same helper
// also proves that an item was left out.
QAction* accion(QMenu& menu, const QString& nombre) {
    return menu.findChild<QAction*>(nombre);
}

TEST(Menus, SonTreintaYSieteConNombresUnicos) {
    FrmMenus m;
    EXPECT_EQ(m.menus().size(), 37u);
    QStringList nombres;
    // Lower-casing first makes two names that differ only in case count as duplicates.
    for (const auto& menu : m.menus()) nombres << menu.nombre.toLower();
    nombres.removeDuplicates();
    EXPECT_EQ(nombres.size(), 37);
}

struct CasoClic {
    const char* item;
    const char* antes;
    const char* despues;
};

class Respuestas : public ::testing::TestWithParam<CasoClic> {};

TEST_P(Respuestas, CadaItemRespondeLoSuyo) {
    FrmMenus m;
    // Seeding the answer tells an item that clears it ("Exportar" becomes "") from one that leaves
    // it alone ("previo" stays "previo").
    m.PRespuesta = QString::fromUtf8(GetParam().antes);
    m.Clic(QString::fromUtf8(GetParam().item));
    EXPECT_EQ(m.PRespuesta, QString::fromUtf8(GetParam().despues));
}

// The answer cannot be derived from the item's name: three of the Cancelar items give "Cancelar",
// "NP_Cancelar" and no change at all.
INSTANTIATE_TEST_SUITE_P(Casos, Respuestas,
                         ::testing::Values(CasoClic{"mnuConcCargarAsiento", "", "Cargar"},
                                           CasoClic{"mnuConcEliminar", "", "Eliminar"},
                                           CasoClic{"mnu_ConcCancelar", "Exportar", ""},
                                           CasoClic{"MNU_Emergente_XV_VerDetalle", "", "VerDetalle"},
                                           CasoClic{"MNU_EmergenteXXVI_Cancelar", "", "Cancelar"},
                                           CasoClic{"mnu_emergenteXXXII_Cancelar", "", "NP_Cancelar"},
                                           CasoClic{"mnuVormakI_Cancelar", "", "Cancelar"},
                                           CasoClic{"MNU_EmergenteIV_Cancelar", "previo", "previo"},
                                           CasoClic{"mnu_EmergenteXXXI_Rechazar", "previo", "previo"},
                                           CasoClic{"MNU_EmergenteXXVIII_CambiarImporte", "",
                                                    "CambiarImporte"}));

TEST(Menus, LosArreglosRespondenPorTagOPorTitulo) {
    FrmMenus m;
    ItemMenu* campos = m.item(QStringLiteral("Mnu_Campo"));
    ASSERT_NE(campos, nullptr);
    // This array answers with the second field even when it is empty: index 0 gives "FECHA", index
    // 1 gives "" and not its title "Importe".
    campos->elementos = {{QStringLiteral("Fecha"), QStringLiteral("FECHA")},
                         {QStringLiteral("Importe"), QString()}};
    m.Clic(QStringLiteral("Mnu_Campo"), 0);
    EXPECT_EQ(m.PRespuesta, QStringLiteral("FECHA"));
    m.Clic(QStringLiteral("Mnu_Campo"), 1);
    EXPECT_EQ(m.PRespuesta, QString());

    m.visible = true;
    // The added element is reached at index 1, after the one the array already holds. With no tag
    // of its own it answers with its title, trimmed of the outer blanks.
    m.item(QStringLiteral("MNU_EmergenteIII_Tecnicos"))
        ->elementos.push_back({QStringLiteral("  Juan Pérez  "), {}});
    m.Clic(QStringLiteral("MNU_EmergenteIII_Tecnicos"), 1);
    EXPECT_EQ(m.PRespuesta, QStringLiteral("Juan Pérez"));
    EXPECT_FALSE(m.visible);
}

TEST(Menus, CancelarDeEmergenteIIOcultaYNoResponde) {
    FrmMenus m;
    m.visible = true;
    m.PRespuesta.clear();
    m.Clic(QStringLiteral("MNU_EmergenteII_Cancelar"));
    EXPECT_FALSE(m.visible);
    EXPECT_EQ(m.PRespuesta, QString());
}

TEST(MenuQt, RespetaLosCambiosDelLlamadorYRespondeAlElegir) {
    FrmMenus m;
    // Changes to the items must come before ArmarMenu, which reads them while building: the hidden
    // item gets no action.
    m.item(QStringLiteral("mnuConcCargarAsiento"))->visible = false;
    m.item(QStringLiteral("mnuConcVerAsiento"))->habilitado = true;
    auto menu = ArmarMenu(m, QStringLiteral("mnuEmergenteTrelvada"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), QStringLiteral("EmergenteTrelvada"));
    EXPECT_EQ(accion(*menu, QStringLiteral("mnuConcCargarAsiento")), nullptr);
    QAction* exportar = accion(*menu, QStringLiteral("mnuConcExportar"));
    ASSERT_NE(exportar, nullptr);
    EXPECT_EQ(exportar->text(), QStringLiteral("&Exportar Grilla"));
    // Triggering the action writes into m, so m has to outlive the menu built from it.
    exportar->trigger();
    EXPECT_EQ(m.PRespuesta, QStringLiteral("Exportar"));

    m.item(QStringLiteral("MNU_VentanaPersonalizada"))
        ->elementos.push_back({QStringLiteral("Mi vista"), QStringLiteral("V7")});
    auto xvi = ArmarMenu(m, QStringLiteral("MNU_Emergente_XVI"));
    // Actions for array elements are named after the item plus "_" and the index, here 1 for the
    // element just added.
    QAction* elemento = accion(*xvi, QStringLiteral("MNU_VentanaPersonalizada_1"));
    ASSERT_NE(elemento, nullptr);
    elemento->trigger();
    EXPECT_EQ(m.PRespuesta, QStringLiteral("V7"));
}

TEST(MenuQt, LosOcultosDeDisenioNoAparecen) {
    FrmMenus m;
    auto menu = ArmarMenu(m, QStringLiteral("MNU_Emergente_XV"));
    ASSERT_TRUE(menu);
    // The test has not touched this item, so it is hidden by the form's own initial state, while
    // its sibling still appears.
    EXPECT_EQ(accion(*menu, QStringLiteral("MNU_Emergente_XV_VerAsiento")), nullptr);
    EXPECT_NE(accion(*menu, QStringLiteral("MNU_Emergente_XV_VerDetalle")), nullptr);
    EXPECT_FALSE(ArmarMenu(m, QStringLiteral("NoExiste")));
}

}  // namespace
}  // namespace trelvada::sesion
