// The pick list on the screen: a statement the database refuses is said, never shown as an empty
// list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/Mensajes.h"
#include "platform/forms/DialogosQt.h"
#include "support/Entorno.h"

namespace trelvada {
namespace {

// Closes every modal window as it opens, recording a box's text or "lista" for any other dialog.
struct Vigia {
    Vigia() {
        reloj.setInterval(10);
        QObject::connect(&reloj, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            if (auto* caja = qobject_cast<QMessageBox*>(w)) {
                vistos << caja->text();
                caja->done(QMessageBox::Ok);
            } else if (auto* d = qobject_cast<QDialog*>(w)) {
                vistos << QStringLiteral("lista");
                d->reject();
            }
        });
        reloj.start();
    }
    QTimer reloj;
    QStringList vistos;
};

TEST(ListaQt, UnaConsultaRechazadaSeDiceConLaLineaDelMotor) {
    prueba::EntornoPrueba e;
    DialogosQt dialogos(&e.datos());
    Vigia vigia;
    PedidoLista pedido;
    pedido.sentencia = QStringLiteral("SELECT Codigo FROM MA_CUENTAS with(nolock) WHERE NoExiste = 1");
    pedido.columnaClave = QStringLiteral("Codigo");
    EXPECT_FALSE(dialogos.elegirDeLista(pedido).has_value());
    EXPECT_TRUE(dialogos.listaRechazada());
    ASSERT_EQ(vigia.vistos.size(), 1) << vigia.vistos.join(QLatin1Char('|')).toStdString();
    const QStringList lineas = vigia.vistos.first().split(QLatin1Char('\n'));
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(lineas[0], mensajes::listaRechazada(mensajes::kConsultaRechazada));
    EXPECT_TRUE(lineas[1].contains(QLatin1String("NoExiste"))) << lineas[1].toStdString();

    // A statement the engine takes still shows its list.
    vigia.vistos.clear();
    pedido.sentencia = QStringLiteral("SELECT Codigo FROM MA_CUENTAS with(nolock)");
    EXPECT_FALSE(dialogos.elegirDeLista(pedido).has_value());
    EXPECT_FALSE(dialogos.listaRechazada());
    EXPECT_EQ(vigia.vistos, QStringList{QStringLiteral("lista")});
}

}  // namespace
}  // namespace trelvada
