#include <QApplication>

#include "Composicion.h"
#include "core/Sesion.h"
#include "import/forms/VentanasImportacion.h"
#include "platform/forms/DialogosQt.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "reconciliation/window/forms/CabeceraTrelvadaQt.h"
#include "reconciliation/window/forms/FrmTrelvada.h"
#include "reconciliation/window/forms/ListasTrelvadaQt.h"
#include "session/Dll_Display.h"
#include "session/IniciarAplicacion.h"
#include "session/forms/EscritorioSistema.h"
#include "session/forms/Lbf_CtrlDisplay.h"
#include "session/forms/frmAcceso.h"
#include "tools/ConsultasKxd.h"

int main(int argc, char* argv[]) {
    using namespace trelvada;
    // Without TZ the C library reads the zone file at every local-time conversion; naming the
    // same file once keeps the zone and saves that work on every date of a load.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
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

    // The main window's Load event runs the start-up first; a failed start ends the program
    // through terminarPrograma.
    conciliacion::ModeloTrelvada modelo(sesion);
    bool iniciada = false;
    modelo.acciones.IniciarAplicacion = [&] {
        iniciada = sesion::IniciarAplicacion(sesion, registro, sesion::gDisplay(), opciones);
    };
    Composicion composicion(modelo, sesion::gDisplay());

    conciliacion::FrmTrelvada ventana(modelo);
    dialogos.fijarPadre(&ventana);
    conciliacion::ConectarCabecera(ventana, composicion.cabecera);
    conciliacion::ConectarListas(ventana, composicion.listas, composicion.numeracion);
    importacion::VentanasImportacion ventanasImportacion(composicion.importacion, composicion.origen,
                                                         &ventana);

    ventana.Cargar();
    if (!iniciada) return 1;
    ventana.showMaximized();
    return app.exec();
}
