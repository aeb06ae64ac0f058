// The child the integrity test starts and kills: runs one of the program's writing routines on a
// database file the test prepared: the first load of reconciliation 7, or (once it is loaded) the
// save of every row checked, or a balancing entry for its first statement row with its match.
//
//   trelvada_hijo_integridad <carga|grabar|asiento> <file>
//
// It prints "LISTO" on its own line just before the routine whose middle the test interrupts,
// and "FIN" once it is done.
#include <QCoreApplication>
#include <cstdio>

#include "core/Sesion.h"
#include "entries/AsientoDiferencia.h"
#include "platform/DialogosGuionados.h"
#include "platform/Entorno.h"
#include "reconciliation/loading/ComandosCarga.h"
#include "reconciliation/loading/RecargaConciliacion.h"
#include "reconciliation/matching/VentanaMatching.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "session/Dll_Display.h"

using namespace trelvada;

namespace {

void decir(const char* texto) {
    std::printf("%s\n", texto);
    std::fflush(stdout);
}

struct SinValidacion : conciliacion::ValidacionCabecera {
    bool DatosValidos() override { return true; }
};

// The balancing-entry window: the contra account, then GRABAR.
struct VentanaGrabar : asientos::VistaAsiento {
    void mostrarVentana(asientos::ModeloFrmConciliacion& v) override {
        v.TxtFields.fijarTexto(asientos::ModeloFrmConciliacion::kCuentaContra, QStringLiteral("4101"));
        decir("LISTO");
        v.EjecutarAccion(QStringLiteral("GRABAR"));
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) return 2;
    const QString modo = args.at(1);

    DialogosGuionados dialogos;
    RelojFijo reloj{QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0))};
    EscritorioRegistrado escritorio;
    core::Sesion sesion(dialogos, reloj, escritorio);
    sesion.UsuarioActual = QStringLiteral("ana");
    sesion.CajaActual = QStringLiteral("1");
    sesion.CantidadDecimales = QStringLiteral("2");
    sesion.datos.NombreServidor = QStringLiteral("sqlite");
    sesion.datos.NombreBase = args.at(2);
    sesion.datos.CrearSiFalta = false;
    if (!sesion.datos.Conectar()) return 3;

    conciliacion::ModeloTrelvada m(sesion);
    for (const auto& [campo, texto] :
         {std::pair{"IdConciliacion", "7"}, std::pair{"Fecha", "15/03/2024"}, std::pair{"CUENTA", "1110"},
          std::pair{"FechaD", "01/01/2024"}, std::pair{"FechaH", "31/01/2024"},
          std::pair{"FechaD2", "01/02/2024"}, std::pair{"FechaH2", "29/02/2024"}})
        m.TxtFields.fijarTexto(QLatin1String(campo), QLatin1String(texto));
    SinValidacion cabecera;
    sesion::Dll_Display aviso;
    aviso.intervaloMs = 0;

    if (modo == QLatin1String("carga")) {
        decir("LISTO");
        if (conciliacion::CargarMovimientosBco(m, cabecera, aviso) != conciliacion::FinCarga::Completa)
            return 4;
    } else {
        // A loaded reconciliation, opened again.
        conciliacion::CargarConciliacion(m, aviso, false);
        if (m.Lvw.filas() == 0) return 4;
        if (modo == QLatin1String("grabar")) {
            // Every row of both sides checked, and the header's remark: all of it or none is stored.
            const auto marcar = [](qint64, conciliacion::FilaLista& f) { f.marcada = true; };
            m.Lvw.modificarTodas(marcar);
            m.Lvw2.modificarTodas(marcar);
            m.TxtFields.fijarTexto(QStringLiteral("OBS"), QStringLiteral("grabada"));
            decir("LISTO");
            conciliacion::ActualizarDatos(m);
            if (m.HuboError) return 5;
        } else if (modo == QLatin1String("asiento")) {
            if (m.Lvw2.filas() == 0) return 6;
            m.Lvw2.fijarMarca(0, true);
            conciliacion::CalcularTotales(m);
            asientos::Numeracion numeracion(sesion);
            VentanaGrabar ventana;
            if (!asientos::CargarAsientoDiferencia(m, numeracion, ventana)) {
                for (const QString& texto : dialogos.textos())
                    std::fprintf(stderr, "%s\n", qPrintable(texto));
                return 7;
            }
        } else {
            return 2;
        }
    }
    decir("FIN");
    return 0;
}
