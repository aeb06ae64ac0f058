/*
 * Defines the benchmark's operations as a list of callbacks that drive the real commands without a
 * window. They share one Programa and must run in the listed order, because each builds on the
 * data and the window state left by those before it: load, import, compare, save, apply, reload,
 * refresh. The first creates the Programa and the last destroys it. A callback prepares the window
 * and the scripted answers, hands the command to the Medidor, and afterwards checks that the
 * command did its work, so that the time of a failed run is not reported.
 */
#include "Operaciones.h"

#include <QFileInfo>
#include <memory>
#include <stdexcept>

#include "core/Sesion.h"
#include "import/ComandosImportacion.h"
#include "import/OrigenArchivo.h"
#include "import/fuentes/ConexionOrigen.h"
#include "import/fuentes/LectorCsv.h"
#include "platform/Carpetas.h"
#include "platform/ClsUtilidades.h"
#include "platform/DialogosGuionados.h"
#include "platform/Entorno.h"
#include "reconciliation/loading/ComandosCarga.h"
#include "reconciliation/loading/RecargaConciliacion.h"
#include "reconciliation/loading/RefrescoBanco.h"
#include "reconciliation/matching/VentanaMatching.h"
#include "reconciliation/window/AperturaConciliacion.h"
#include "reconciliation/window/ModeloTrelvada.h"
#include "session/Dll_Display.h"

namespace trelvada::bench {

using namespace trelvada::conciliacion;

namespace {

// The header as a benchmark types it: always valid.
struct CabeceraValida : ValidacionCabecera {
    bool DatosValidos() override { return true; }
};

// One headless run of the program on one generated database: the session, the scripted person,
// a notice that is never cancelled, and the main window's model without a window.
struct Programa : importacion::VistaImportacion {
    // These three come before sesion because it is built with references to them; as members are
    // destroyed in reverse order, they also outlive it.
    DialogosGuionados dialogos;
    RelojFijo reloj{QDateTime(QDate(2024, 12, 31), QTime(10, 0, 0))};
    EscritorioRegistrado escritorio;
    core::Sesion sesion{dialogos, reloj, escritorio};
    sesion::Dll_Display aviso;
    importacion::ConexionOrigen conexionOrigen;
    CabeceraValida cabecera;
    // The person at the source window.
    std::function<void(importacion::ModeloArchivo&)> llenarOrigen = [](importacion::ModeloArchivo&) {};
    // Both callbacks look up their member when they are called, not here. So banco may still be
    // null at this point but must exist by the time an import asks for the account, and a new
    // llenarOrigen takes effect at once.
    importacion::OrigenArchivo origen{sesion, conexionOrigen,
                                      [this] { return banco->TxtFields.texto("CUENTA"); },
                                      [this](importacion::ModeloArchivo& a) { llenarOrigen(a); }};

    // importacion is built on banco and puertas, so it is declared after them and destroyed before
    // them.
    std::unique_ptr<ModeloTrelvada> banco;    // reconciliation 1, bank mode
    std::unique_ptr<PuertasComando> puertas;  // of the bank window, for its import
    std::unique_ptr<importacion::ComandosImportacion> importacion;
    std::unique_ptr<ModeloTrelvada> cuenta;  // reconciliation 2, account mode

    // The folders are set before the connection is opened, and the session's own server and
    // database names are filled in only once it has succeeded.
    explicit Programa(const DatosGenerados& d) {
        Carpetas::fijarDatos(QFileInfo(d.base).absolutePath());
        Carpetas::fijarDelPrograma(QFileInfo(d.base).absolutePath());
        sesion.datos.NombreServidor = QStringLiteral("sqlite");
        sesion.datos.NombreBase = d.base;
        if (!sesion.datos.Conectar()) throw std::runtime_error("no se pudo abrir la base generada");
        sesion.Servidor = sesion.datos.NombreServidor;
        sesion.BaseDatos = sesion.datos.NombreBase;
        sesion.UsuarioActual = QStringLiteral("BENCH");
        sesion.CantidadDecimales = QStringLiteral("2");
    }

    // A window model with the header typed in and the loading, reload and refresh routines wired.
    std::unique_ptr<ModeloTrelvada> ventana(const QString& modo, const QString& numero,
                                            const QString& cuentaCaja) {
        auto m = std::make_unique<ModeloTrelvada>(sesion);
        // Only CTA is passed on as written. BCO, like any other text, goes in as a null string,
        // which selects bank mode.
        m->FijarModo(modo == QLatin1String("CTA") ? QStringLiteral("CTA") : QString());
        m->Inicializa();
        // The bench company's "ToleranciaRedondeo": the cents the within-tolerance pairs leave over.
        m->ToleranciaRedondeo = Moneda::desdeTexto(QStringLiteral("1.00"), QLocale::c());
        auto& c = m->TxtFields;
        c.fijarTexto(QStringLiteral("IdConciliacion"), numero);
        c.fijarTexto(QStringLiteral("Fecha"), QStringLiteral("31/12/2024"));
        c.fijarTexto(QStringLiteral("CUENTA"), cuentaCaja);
        // The period covers all the dates that generar gives to ledger lines, which is why the row
        // checks can expect full counts. It must agree with the default desde and hasta of
        // TrabajoBase, since those are what the baseline receives.
        c.fijarTexto(QStringLiteral("FechaD"), QStringLiteral("01/01/2024"));
        c.fijarTexto(QStringLiteral("FechaH"), QStringLiteral("31/12/2024"));
        c.fijarTexto(QStringLiteral("FechaD2"), QStringLiteral("01/01/2024"));
        c.fijarTexto(QStringLiteral("FechaH2"), QStringLiteral("31/12/2024"));
        m->DetalleOn(true);
        return m;
    }

    // A command the window runs through the number owner's gate, as every command that writes the
    // reconciliation: the number's lock is taken first (the gate's first write, once per number,
    // before the timing, so that the baseline's copy holds it too), and each transaction the command
    // begins confirms first, inside it, that this user still holds it.
    std::function<void()> conDueno(const QString& numero, std::function<void()> cuerpo) {
        // An empty answer means that the lock was obtained. This runs while the arguments of
        // med.medir are being prepared, hence before the database is copied.
        if (!TomarBloqueo(sesion, numero).isEmpty())
            throw std::runtime_error("otro dueño tiene el número " + numero.toStdString());
        // The returned callable owns copies of the number and the body because it runs after this
        // function has ended. It still points to this Programa, which must outlive it. The guard
        // exists only while the body runs.
        return [this, numero, cuerpo = std::move(cuerpo)] {
            GuardiaTransacciones guardia(sesion.datos, GuardiaDelDueno(sesion, numero));
            cuerpo();
        };
    }

    void mostrarDatosManual(importacion::DatosManual&) override {}
    // Without lists on screen there is no selected row, whatever the side.
    qint64 filaSeleccionada(Lado) override { return -1; }

    // A lower bound, checked after the timing: more than n rows pass, and fewer stop the operation
    // with both counts in the message.
    void exigirFilas(const ListaConciliacion& l, std::int64_t n, const char* que) {
        if (l.cantidadMostradas() < n)
            throw std::runtime_error(std::string(que) + ": " + std::to_string(l.cantidadMostradas()) +
                                     " filas de " + std::to_string(n));
    }
};

// The period keeps the defaults of TrabajoBase, and documento and separador stay empty, so medir
// leaves out their options unless an import fills them in.
TrabajoBase trabajo(const char* operacion, const QString& cuenta, const QString& numero) {
    TrabajoBase t;
    t.operacion = operacion;
    t.cuenta = cuenta;
    t.numero = numero;
    return t;
}

Resultado resultado(const Medidor::Resultado& r) {
    Resultado x;
    x.r = r;
    return x;
}

// The run of the earlier operations of this size; an operation after a failed one cannot go on.
Programa& en(const std::shared_ptr<std::unique_ptr<Programa>>& p, bool conBanco = true) {
    // With conBanco false only the Programa is required. That serves the two operations that make
    // their own bank window, the first bank load and the reload.
    if (!*p || (conBanco && !(*p)->banco)) throw std::runtime_error("una operación anterior falló");
    return **p;
}

}  // namespace

std::vector<Operacion> operaciones() {
    // The callbacks hold copies of the outer pointer, so they all see the same slot: a Programa
    // put there by the first one is visible to the rest, and emptying it empties it for all.
    auto p = std::make_shared<std::unique_ptr<Programa>>();
    return {
        // First, on a fresh program, so that its peak is its own: 2N debit lines on the left and
        // 2N credit lines on the right.
        {"primera carga (cuenta, 2N + 2N)", Clase::LecturaEscritura,
         [p](const DatosGenerados& d, Medidor& med) {
             *p = std::make_unique<Programa>(d);
             Programa& g = **p;
             g.cuenta = g.ventana(QStringLiteral("CTA"), QStringLiteral("2"), d.cuentaCuenta);
             // The arguments are evaluated before medir starts, so the number is already locked
             // when the copy is made. Inside, only the click routine is timed; building the window
             // and counting the rows stay outside.
             const auto r = med.medir(
                 g.sesion.datos, trabajo("carga-cuenta", d.cuentaCuenta, QStringLiteral("2")),
                 g.conDueno(QStringLiteral("2"), [&] { CmdEjecutar_Click(*g.cuenta, g.cabecera, g.aviso); }));
             g.exigirFilas(g.cuenta->Lvw, 2 * d.lineas, "carga cuenta (debe)");
             g.exigirFilas(g.cuenta->Lvw2, 2 * d.lineas, "carga cuenta (haber)");
             // The window's 4n rows are released here, so that they do not add to the resident set
             // with which the next operation starts.
             g.cuenta.reset();
             Resultado x = resultado(r);
             // 2n debits plus 2n credits make 4 rows for each generated bank line. The other
             // operations leave this field at its default.
             x.filas = 4;
             return x;
         }},
        {"primera carga (banco)", Clase::LecturaEscritura,
         [p](const DatosGenerados& d, Medidor& med) {
             Programa& g = en(p, false);
             // Stays in the Programa after this operation, because importing, comparing, saving
             // and applying work on the same window.
             g.banco = g.ventana(QStringLiteral("BCO"), QStringLiteral("1"), d.cuentaBanco);
             const auto r = med.medir(
                 g.sesion.datos, trabajo("carga-banco", d.cuentaBanco, QStringLiteral("1")),
                 g.conDueno(QStringLiteral("1"), [&] { CmdEjecutar_Click(*g.banco, g.cabecera, g.aviso); }));
             g.exigirFilas(g.banco->Lvw, d.lineas, "carga banco");
             return resultado(r);
         }},
        {"importar DATANET", Clase::LecturaEscritura,
         [p](const DatosGenerados& d, Medidor& med) {
             Programa& g = en(p);
             ModeloTrelvada& m = *g.banco;
             g.puertas = std::make_unique<PuertasComando>(m, [] { return false; });
             g.importacion =
                 std::make_unique<importacion::ComandosImportacion>(m, g.aviso, g.origen, g, *g.puertas);
             // The two flags choose the kind of source. The CSV operation below sets them the
             // other way round.
             m.configuracion.ChkDatanet = true;
             m.configuracion.chkExcel = false;
             // Answers are queued beforehand, since nobody is there to reply while the command is
             // being timed.
             g.dialogos.responder(respuesta::kSi);
             g.dialogos.responderArchivo(d.datanet);
             TrabajoBase t = trabajo("importar", d.cuentaBanco, QStringLiteral("1"));
             // The baseline reads the same file. No separator is set, which tells it that the
             // fields have fixed widths.
             t.documento = d.datanet;
             const auto r =
                 med.medir(g.sesion.datos, t,
                           g.conDueno(QStringLiteral("1"), [&] { g.importacion->cmdImportar_Click(); }));
             g.exigirFilas(m.Lvw2, d.lineas, "DATANET");
             return resultado(r);
         }},
        {"importar CSV (origen externo)", Clase::LecturaEscritura,
         [p](const DatosGenerados& d, Medidor& med) {
             Programa& g = en(p);
             ModeloTrelvada& m = *g.banco;
             m.configuracion.ChkDatanet = false;
             m.configuracion.chkExcel = true;
             // The person fills the source window and accepts it.
             const QString tabla = importacion::LectorCsv::nombreTabla(d.csv);
             // Replaces the callback that did nothing until now. It refers to locals of this
             // operation, so it serves only the import started below.
             g.llenarOrigen = [&](importacion::ModeloArchivo& a) {
                 a.Tabla = d.csv;
                 a.cmbTabla.texto = tabla;
                 a.Sentencia =
                     QStringLiteral("SELECT Fecha, Vencimiento, tc, numero, concepto, debe, haber FROM ") +
                     importacion::nombreCitado(tabla);
                 a.CmdAceptar_Click();
             };
             g.dialogos.responder(respuesta::kSi);  // the right side is cleared for the new file
             TrabajoBase t = trabajo("importar", d.cuentaBanco, QStringLiteral("1"));
             t.documento = d.csv;
             // The same separator that generar writes between the CSV fields.
             t.separador = QStringLiteral(";");
             const auto r =
                 med.medir(g.sesion.datos, t,
                           g.conDueno(QStringLiteral("1"), [&] { g.importacion->cmdImportar_Click(); }));
             g.exigirFilas(m.Lvw2, d.lineas, "CSV");
             return resultado(r);
         }},
        {"comparar (fecha + importe, 0.05)", Clase::Comparacion,
         [p](const DatosGenerados&, Medidor& med) {
             Programa& g = en(p);
             ModeloTrelvada& m = *g.banco;
             // Only date and amount are left to decide. Exact movements and those 0.03 apart can
             // then pair, about 800 of 1000 with the default shares, while those moved by three
             // days stay free for the manual group.
             for (bool& c : m.configuracion.chkCamposComp) c = false;
             m.configuracion.chkCamposComp[campo::kFecha] = true;
             m.configuracion.chkCamposComp[campo::kImporte] = true;
             m.configuracion.txtTolerancia = QStringLiteral("0.05");
             ResultadoComparacion c;
             // The comparison marks rows in the window's lists and stores nothing, so there is no
             // work for a baseline to repeat.
             const auto r = med.medirSolo(g.sesion.datos, [&] { c = cmdComparar(m, g.aviso); });
             if (!c.realizada || c.pares == 0) throw std::runtime_error("la comparación no emparejó nada");
             return resultado(r);
         }},
        // The comparison's pairs saved ("GRABAR"): the rows it marked are the changed ones.
        {"grabar (ActualizarDatos)", Clase::LecturaEscritura,
         [p](const DatosGenerados& d, Medidor& med) {
             Programa& g = en(p);
             ModeloTrelvada& m = *g.banco;
             const auto r = med.medir(g.sesion.datos, trabajo("grabar", d.cuentaBanco, QStringLiteral("1")),
                                      g.conDueno(QStringLiteral("1"), [&] { ActualizarDatos(m); }));
             // A failed save is noticed through the model's flag, so it must be read before the
             // time is accepted.
             if (m.HuboError) throw std::runtime_error("la grabación falló");
             return resultado(r);
         }},
        {"conciliacion manual (grupo de 100)", Clase::Aplicar,
         [p](const DatosGenerados& d, Medidor& med) {
             Programa& g = en(p);
             ModeloTrelvada& m = *g.banco;
             // A group of 50 movements a side (100 rows) that the comparison left apart (same
             // amount, other date): the person ticks them on both lists and presses "Aplicar".
             QMultiHash<qint64, qint64> libresIzquierda;
             // Indexes the unticked rows on the left by amount in ten-thousandths. Several rows
             // may share an amount, hence the multiple hash; the value is the row's position.
             for (qint64 i = 0; i < m.Lvw.cantidadMostradas(); ++i)
                 if (!m.Lvw.fila(i).marcada) libresIzquierda.insert(m.Lvw.importe(i).diezmilesimos(), i);
             int elegidos = 0;
             for (qint64 j = 0; j < m.Lvw2.cantidadMostradas() && elegidos < 50; ++j) {
                 if (m.Lvw2.fila(j).marcada) continue;
                 // Only an equal amount will do, so every pair adds the same to both sides and the
                 // group balances: 50 pairs tick 100 rows. The left row is then erased from the
                 // index, otherwise a second movement of the same amount could take it again.
                 const auto it = libresIzquierda.find(m.Lvw2.importe(j).diezmilesimos());
                 if (it == libresIzquierda.end()) continue;
                 m.Lvw.fijarMarca(it.value(), true);
                 m.Lvw2.fijarMarca(j, true);
                 libresIzquierda.erase(it);
                 ++elegidos;
             }
             // The free pairs come mainly from the partial share. At the default 0.1, a size of
             // 1000 lines offers about 100 of them, while one of 200 lines offers about 20 and
             // normally stops here.
             if (elegidos < 50) throw std::runtime_error("no hay 50 pares libres para el grupo");
             ResultadoConciliar c;
             const auto r = med.medir(g.sesion.datos, trabajo("grabar", d.cuentaBanco, QStringLiteral("1")),
                                      g.conDueno(QStringLiteral("1"), [&] {
                                          // The totals are worked out again from the ticks set
                                          // above before the group is applied. Both calls count in
                                          // the measured time.
                                          CalcularTotales(m);
                                          c = CmdConciliar(m);
                                      }));
             if (!c.aplicada)
                 throw std::runtime_error(("Aplicar rechazado: izquierda " + m.etiqueta(etq::lblTotConc) +
                                           ", derecha " + m.etiqueta(etq::lblTotConc2))
                                              .toStdString());
             return resultado(r);
         }},
        {"recarga conciliacion guardada", Clase::LecturaEscritura,
         [p](const DatosGenerados& d, Medidor& med) {
             Programa& g = en(p, false);
             // The import commands refer to the bank model, so they are dropped before the next
             // line replaces it.
             g.importacion.reset();
             g.banco = g.ventana(QStringLiteral("BCO"), QStringLiteral("1"), d.cuentaBanco);
             ModeloTrelvada& m = *g.banco;
             m.ConciliacionCargada = true;
             m.fijarValor(ctl::ChkConciliados, true);  // every stored line, reconciled or not
             // Called without conDueno, unlike the commands that write the number, because the
             // reload is measured as reading only. It depends on what the earlier operations
             // stored under number 1.
             const auto r = med.medir(g.sesion.datos, trabajo("recarga", d.cuentaBanco, QStringLiteral("1")),
                                      [&] { CargarConciliacion(m, g.aviso, false); });
             g.exigirFilas(m.Lvw, d.lineas, "recarga");
             return resultado(r);
         }},
        {"refresco tras cambiar el mayor", Clase::LecturaEscritura,
         [p](const DatosGenerados& d, Medidor& med) {
             Programa& g = en(p);
             ModeloTrelvada& m = *g.banco;
             // Done before medir, so the copy holds the changed ledger too and the baseline finds
             // the same differences. It writes through a connection of its own, so the program's
             // connection must have no write transaction open at this point.
             cambiarMayor(d);
             const auto r = med.medir(
                 g.sesion.datos, trabajo("refresco", d.cuentaBanco, QStringLiteral("1")),
                 g.conDueno(QStringLiteral("1"), [&] { RefrescarMovimientosBco(m, g.aviso, true); }));
             // The refresh reports its result in a dialog, so the last recorded text shows whether
             // it found changes.
             const QStringList textos = g.dialogos.textos();
             if (textos.isEmpty() || !textos.last().contains(QLatin1String("Movimientos Nuevos")))
                 throw std::runtime_error("el refresco no informó cambios");
             // Destroys the Programa and its session. From here on g and m refer to nothing; r can
             // still be returned because it is a separate value.
             p->reset();
             return resultado(r);
         }},
    };
}

}  // namespace trelvada::bench
