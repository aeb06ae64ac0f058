/*
 * Simulated clicks and keys on real button windows show that input is held off while an Ocupacion
 * is busy and comes back once it is free. A Guardia marks the work: building one begins it and
 * leaving its scope ends it, so the inner braces in these tests set how long input stays held. The
 * RetencionEntrada is tied to that same Ocupacion and exists before the first guard.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "platform/Ocupacion.h"
#include "platform/forms/RetencionEntrada.h"

namespace trelvada {
namespace {

struct Ventana {
    // Without a parent the button is a top-level window itself, so close() can be tried on it
    // directly.
    QPushButton boton{QStringLiteral("Aceptar")};
    int clics = 0;
    Ventana() {
        QObject::connect(&boton, &QPushButton::clicked, [this] { ++clics; });
        boton.show();
    }
};

TEST(RetencionEntrada, UnaVentanaOcupadaNoTomaClicsTeclasNiCierreHastaQueTermina) {
    Ocupacion ocupacion;
    RetencionEntrada retencion(ocupacion);
    Ventana v;
    {
        Ocupacion::Guardia guardia(ocupacion);
        QTest::mouseClick(&v.boton, Qt::LeftButton);
        QTest::keyClick(&v.boton, Qt::Key_Space);
        EXPECT_FALSE(v.boton.close());
        EXPECT_TRUE(v.boton.isVisible());
        EXPECT_EQ(v.clics, 0);
    }
    QTest::mouseClick(&v.boton, Qt::LeftButton);
    EXPECT_EQ(v.clics, 1);
}

TEST(RetencionEntrada, LasVentanasAbiertasDuranteElTrabajoYLasExceptuadasTomanEntrada) {
    Ocupacion ocupacion;
    RetencionEntrada retencion(ocupacion);
    Ventana principal, aviso;
    RetencionEntrada::exceptuar(aviso.boton);
    Ocupacion::Guardia guardia(ocupacion);
    Ventana dialogo;  // shown by the command while it runs
    QTest::mouseClick(&dialogo.boton, Qt::LeftButton);
    QTest::mouseClick(&aviso.boton, Qt::LeftButton);
    // Shown before the guard and not excepted, so it stays held while the other two take their
    // clicks.
    QTest::mouseClick(&principal.boton, Qt::LeftButton);
    EXPECT_EQ(dialogo.clics, 1);
    EXPECT_EQ(aviso.clics, 1);
    EXPECT_EQ(principal.clics, 0);
    {
        // The dialog's own command holds it off too, and its end frees it again.
        Ocupacion::Guardia delDialogo(ocupacion);
        QTest::mouseClick(&dialogo.boton, Qt::LeftButton);
        EXPECT_EQ(dialogo.clics, 1);
    }
    QTest::mouseClick(&dialogo.boton, Qt::LeftButton);
    EXPECT_EQ(dialogo.clics, 2);
}

TEST(Ocupacion, AvisaAlEmpezarYAlTerminarSoloEnLosBordes) {
    Ocupacion ocupacion;
    QList<bool> cambios;
    QObject::connect(&ocupacion, &Ocupacion::cambio, [&](bool b) { cambios << b; });
    {
        // Guards nest: the count goes 0, 1, 2, 1, 0, yet the signal comes just at 0 to 1 (true)
        // and 1 to 0 (false).
        Ocupacion::Guardia a(ocupacion);
        Ocupacion::Guardia b(ocupacion);
        EXPECT_EQ(ocupacion.retenciones(), 2);
    }
    EXPECT_FALSE(ocupacion.ocupado());
    EXPECT_EQ(cambios, (QList<bool>{true, false}));
}

}  // namespace
}  // namespace trelvada
