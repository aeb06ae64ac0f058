/*
 * Builds FrmMvVentas without showing it, checks its title and toolbar, then calls its operations
 * and confirms that both grids stay empty and the window stays hidden.
 */
#include <gtest/gtest.h>

#include <QTableWidget>
#include <QToolBar>

#include "session/forms/FrmMvVentas.h"

namespace trelvada::sesion {
namespace {

TEST(FrmMvVentas, SusOperacionesNoCambianNada) {
    FrmMvVentas f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Form1"));
    const auto* barra = f.findChild<QToolBar*>(QStringLiteral("TbarImp"));
    // An ASSERT, because the test must stop before the next line dereferences a null toolbar.
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->actions().size(), 5);
    f.AgregoRegargo(10);
    f.AnulacionCompleta(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000001"),
                        QStringLiteral("A"));
    f.ObtieneBorrador();
    f.MSComm1_OnComm();
    EXPECT_EQ(f.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"))->rowCount(), 0);
    EXPECT_EQ(f.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid3"))->rowCount(), 0);
    EXPECT_FALSE(f.isVisible());
}

}  // namespace
}  // namespace trelvada::sesion
