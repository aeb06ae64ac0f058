#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "VentanaTrelvada.h"
#include "core/Sesion.h"
#include "platform/forms/DialogosQt.h"
#include "session/Dll_Display.h"
#include "session/IniciarAplicacion.h"
#include "session/forms/EscritorioSistema.h"
#include "session/forms/Lbf_CtrlDisplay.h"
#include "session/forms/frmAcceso.h"
#include "tools/ConsultasKxd.h"

namespace {

using namespace trelvada;

// The program's reconciliation window: its Load event runs the start-up from the command line.
class VentanaPrograma : public VentanaTrelvada {
  public:
    VentanaPrograma(core::Sesion& sesion, sesion::OpcionesInicio opciones)
        : VentanaTrelvada(sesion, sesion::gDisplay()), sesion_(sesion), opciones_(std::move(opciones)) {}

    bool IniciarAplicacion() override {
        return sesion::IniciarAplicacion(sesion_, registro_, sesion::gDisplay(), opciones_);
    }

  private:
    core::Sesion& sesion_;
    sesion::OpcionesInicio opciones_;
    sesion::RegistroConexionVentana registro_;
};

}  // namespace

int main(int argc, char* argv[]) {
    // Without TZ the C library reads the zone file at every local-time conversion; naming the
    // same file once keeps the zone and saves that work on every date of a load.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trelvada"));
    QApplication::setOrganizationName(QStringLiteral("Trelvada"));
    // Qt's own dialogs (file dialog, message box buttons) speak Spanish.
    QTranslator qtEspanol;
    if (qtEspanol.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtEspanol);

    DialogosQt dialogos;
    RelojSistema reloj;
    sesion::EscritorioSistema escritorio;
    core::Sesion sesion(dialogos, reloj, escritorio);
    dialogos.fijarDatos(&sesion.datos);

    sesion::Lbf_CtrlDisplay ventanaAviso(sesion::gDisplay());
    RetencionEntrada::exceptuar(ventanaAviso);
    sesion::OpcionesInicio opciones;
    opciones.argumentos = QApplication::arguments().mid(1);
    opciones.crearDefinicionesConsulta = herramientas::CrearDefinicionesConsulta;

    VentanaPrograma principal(sesion, opciones);
    dialogos.fijarPadre(&principal.ventana);
    if (!principal.Cargar()) return 1;
    principal.ventana.showMaximized();
    return app.exec();
}
