#include "core/Sesion.h"
#include "platform/forms/DialogosQt.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trelvada"));
    QApplication::setOrganizationName(QStringLiteral("Trelvada"));

    trelvada::DialogosQt dialogos;
    trelvada::RelojSistema reloj;
    trelvada::EscritorioRegistrado escritorio;
    trelvada::core::Sesion sesion(dialogos, reloj, escritorio);

    QLabel ventana(QStringLiteral("Trelvada"));
    ventana.show();
    return app.exec();
}
