#include "core/Sesion.h"
#include "platform/forms/DialogosQt.h"
#include "session/Dll_Display.h"
#include "session/IniciarAplicacion.h"
#include "session/forms/EscritorioSistema.h"
#include "session/forms/Lbf_CtrlDisplay.h"
#include "session/forms/frmAcceso.h"
#include "tools/ConsultasKxd.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    using namespace trelvada;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trelvada"));
    QApplication::setOrganizationName(QStringLiteral("Trelvada"));

    DialogosQt dialogos;
    RelojSistema reloj;
    sesion::EscritorioSistema escritorio;
    core::Sesion sesion(dialogos, reloj, escritorio);
    dialogos.fijarDatos(&sesion.datos);

    sesion::Lbf_CtrlDisplay ventanaAviso(sesion::gDisplay());
    sesion::RegistroConexionVentana registro;

    sesion::OpcionesInicio opciones;
    opciones.argumentos = QApplication::arguments().mid(1);
    opciones.crearDefinicionesConsulta = herramientas::CrearDefinicionesConsulta;
    if (!sesion::IniciarAplicacion(sesion, registro, sesion::gDisplay(), opciones)) return 1;

    // Stands in for the main window until it takes over the start.
    QLabel ventana(QStringLiteral("Conectado a %1 como %2").arg(sesion.datos.NombreBase, sesion.UsuarioActual));
    ventana.setWindowTitle(QStringLiteral("Trelvada"));
    ventana.setMargin(24);
    ventana.show();
    return app.exec();
}
