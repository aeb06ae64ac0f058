// The child the integrity test starts and kills: runs one of the program's writing routines on a
// database file the test prepared: the first load of reconciliation 7, or (once it is loaded) the
// save of every row checked, or a balancing entry for its first statement row with its match.
// As one of several workstations at once, it posts a number of balancing entries in a row.
//
// Or the refresh that follows a correction of the journal: a ledger line of the open reconciliation
// changes its amount, then "Actualizar" runs; the child kills itself at its own n-th commit.
//
//   trelvada_hijo_integridad <carga|grabar|asiento> <file>
//   trelvada_hijo_integridad asientos <file> <count>
//   trelvada_hijo_integridad refresco <file> <n>
//
// It prints "LISTO" on its own line just before the routine whose middle the test interrupts (for
// "asientos": then waits for a line on its input, so that every workstation starts together),
// and "FIN" once it is done.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QSqlDriver>
#include <csignal>
#include <cstdio>

#include "core/Sesion.h"
#include "entries/AsientoDiferencia.h"
#include "entries/Mensajes.h"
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

// A workstation's own lists for one entry after another: each entry balances one statement
// movement of its own; the match stands for the main window's and links the new line to it.
struct Estacion : asientos::AccionesAsiento {
    explicit Estacion(core::Sesion& s) : sesion(s) {}
    core::Sesion& sesion;
    conciliacion::ListaConciliacion izquierda{conciliacion::Lado::Izquierda};
    conciliacion::ListaConciliacion derecha{conciliacion::Lado::Derecha};
    void mostrarVentana(asientos::ModeloFrmConciliacion& v) override {
        v.TxtFields.fijarTexto(asientos::ModeloFrmConciliacion::kCuentaContra, QStringLiteral("4101"));
        v.EjecutarAccion(QStringLiteral("GRABAR"));
    }
    void calcularTotales() override {}
    bool conciliar(QString&) override {
        Transaccion t(sesion.datos);
        return sesion.datos.EjecutarSQL(
                   QStringLiteral("INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (?, ?)"),
                   {izquierda.id(izquierda.cantidadMostradas() - 1), derecha.id(0)}) &&
               t.confirmar();
    }
};

// Posts `cantidad` entries into the workstation's own reconciliation (a number has one owner at a
// time: this process's); the number refused.
int asentarVarios(core::Sesion& sesion, int cantidad) {
    Estacion estacion(sesion);
    const QString numero = QString::number(QCoreApplication::applicationPid());
    estacion.izquierda.reiniciar(conciliacion::columnasIzquierda(QStringLiteral("BCO")));
    asientos::Numeracion numeracion(sesion);
    int rechazados = 0;
    for (int k = 0; k < cantidad; ++k) {
        estacion.izquierda.vaciar();
        estacion.derecha.vaciar();
        conciliacion::FilaLista movimiento;
        movimiento.id = k + 1;
        movimiento.marcada = true;
        movimiento.importe = Moneda::desdeEntero(100 + k);
        estacion.derecha.agregar(movimiento);
        const Moneda d = *movimiento.importe;
        const asientos::PrincipalAsiento p{estacion.izquierda,
                                           estacion.derecha,
                                           d,
                                           Moneda(),
                                           -d,
                                           numero,
                                           QStringLiteral("1110"),
                                           QStringLiteral("15/03/2024"),
                                           QStringLiteral("14/03/2024")};
        if (!asientos::CargarAsientoDiferencia(sesion, numeracion, p, estacion)) ++rechazados;
    }
    return rechazados;
}

// The commit at which the child dies (SIGKILL, as the test's kill), counted from its install.
int commitsHastaMorir = 0;
int alConfirmar(void*) {
    if (--commitsHastaMorir == 0) std::raise(SIGKILL);
    return 0;
}

void morirEnElCommit(ClsAccesoDatos& datos, int n) {
    const QVariant h = datos.base().driver()->handle();
    commitsHastaMorir = n;
    sqlite3_commit_hook(*static_cast<sqlite3* const*>(h.data()), alConfirmar, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) return 2;
    const QString modo = args.at(1);
    const bool conNumero = modo == QLatin1String("asientos") || modo == QLatin1String("refresco");
    if (conNumero != (args.size() == 4)) return 2;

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

    if (modo == QLatin1String("asientos")) {
        decir("LISTO");
        char linea[8];
        if (!std::fgets(linea, sizeof linea, stdin)) return 2;
        const int rechazados = asentarVarios(sesion, args.at(3).toInt());
        // A renumbered voucher is said so; anything else shown is a fault of its own.
        bool otros = false;
        for (const QString& texto : dialogos.textos())
            if (!texto.startsWith(trelvada::asientos::mensajes::numeroAsignado({}))) {
                std::fprintf(stderr, "%s\n", qPrintable(texto));
                otros = true;
            }
        if (rechazados > 0) return 8;
        if (otros) return 9;
    } else if (modo == QLatin1String("carga")) {
        decir("LISTO");
        if (conciliacion::CargarMovimientosBco(m, cabecera, aviso) != conciliacion::FinCarga::Completa)
            return 4;
    } else if (modo == QLatin1String("refresco")) {
        // A loaded reconciliation with its reconciled rows shown, opened again; the correction window
        // then writes a new amount into the ledger line of its first left row.
        m.fijarValor(conciliacion::ctl::ChkConciliados, true);
        conciliacion::CargarConciliacion(m, aviso, false);
        if (m.Lvw.cantidadMostradas() == 0) return 4;
        if (!sesion.datos.EjecutarSQL(
                QStringLiteral(
                    "UPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + ? WHERE [NUMERO ASIENTO] = (SELECT "
                    "[NUMERO ASIENTO] FROM MV_CONCILIACION WHERE ID = (SELECT MIN(ID) FROM "
                    "MV_CONCILIACION))"),
                {Moneda::desdeEntero(1).aVariant()}))
            return 5;
        morirEnElCommit(sesion.datos, args.at(3).toInt());
        decir("LISTO");
        conciliacion::CmdCargar_Click(m, aviso);
    } else {
        // A loaded reconciliation, opened again.
        conciliacion::CargarConciliacion(m, aviso, false);
        if (m.Lvw.cantidadMostradas() == 0) return 4;
        if (modo == QLatin1String("grabar")) {
            // Every row of both sides checked, and the header's remark: all of it or none is stored.
            const auto marcar = [](qint64, conciliacion::FilaLista& f) { f.marcada = true; };
            m.Lvw.modificarMostradas(marcar);
            m.Lvw2.modificarMostradas(marcar);
            m.TxtFields.fijarTexto(QStringLiteral("OBS"), QStringLiteral("grabada"));
            decir("LISTO");
            conciliacion::ActualizarDatos(m);
            if (m.HuboError) return 5;
        } else if (modo == QLatin1String("asiento")) {
            if (m.Lvw2.cantidadMostradas() == 0) return 6;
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
