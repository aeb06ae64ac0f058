#include "reconciliation/loading/RecargaConciliacion.h"

#include <QHash>
#include <vector>

#include "platform/ClsUtilidades.h"
#include "platform/RespuestasError.h"
#include "reconciliation/loading/MotorCarga.h"
#include "reconciliation/loading/RefrescoBanco.h"
#include "reconciliation/loading/RefrescoCuenta.h"
#include "reconciliation/matching/TextoVinculo.h"
#include "reconciliation/matching/VentanaMatching.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/FilaDeLinea.h"
#include "reconciliation/window/Mensajes.h"

namespace trelvada::conciliacion {

namespace {

const QString kTitulo = QStringLiteral("Cargando Datos");

// The balancing entries the right list's movements remember, by the stored row's ID: they live only
// in the list, and a reload rebuilds it.
using Recordados = QHash<qint64, AsientoRecordado>;

Recordados asientosRecordados(const ListaConciliacion& derecha) {
    Recordados r;
    for (const FilaLista& f : derecha.mostradas())
        if (f.asientoCargado && f.id != 0) r.insert(f.id, f.asientoCargado);
    return r;
}

// A stored line as a reload lists it, and whether it is reconciled; nothing for a left line that
// is neither reconciled nor pending (CONCILIADO Null), which no list shows.
std::optional<FilaLista> filaGuardada(Lado lado, bool banco, AlmacenConciliacion::LineaGuardada&& g,
                                      bool& conciliada) {
    if (lado == Lado::Izquierda) {
        if (g.conciliado.isNull() || !g.conciliado.isValid()) return std::nullopt;
        conciliada = MarcaDeConciliado(g.conciliado);
    } else {
        // The right side is reconciled exactly when it names a partner.
        conciliada = !vinculoVacio(g.vinculo);
    }
    // On the right the stored check may differ from the one shown (a row saved ticked without a
    // partner): the row knows it, and the next save writes it.
    return FilaDeLinea(std::move(g), {lado, banco, conciliada});
}

// One side's stored lines into its list (one bulk insert). A movement still stored unmatched keeps
// the balancing entry it remembered.
void cargarLado(ModeloTrelvada& m, sesion::Dll_Display& aviso, Lado lado, const QString& numero,
                const Recordados& recordados = {}) {
    core::Sesion& s = m.sesion;
    const bool izquierda = lado == Lado::Izquierda;
    ListaConciliacion& lista = m.lista(lado);
    const bool verConciliados = m.valor(ctl::ChkConciliados);
    const QString linea2 =
        izquierda ? QStringLiteral("Por Favor Espere") : QStringLiteral("Espere Por Favor");

    const bool banco = m.banco();
    // The side's rows in the order they are read; the list hides the reconciled ones as it takes them.
    std::vector<FilaLista> filas;
    bool hayMostradas = false;
    // Each stored line becomes its row as it is read.
    AlmacenConciliacion(s).lineasDeConciliacion(lado, numero, [&](AlmacenConciliacion::LineaGuardada&& g) {
        bool conciliada;
        std::optional<FilaLista> leida = filaGuardada(lado, banco, std::move(g), conciliada);
        if (!leida) return;
        FilaLista& f = *leida;
        if (conciliada && !verConciliados) {
            f.conciliadaAlCargar = true;
            filas.push_back(std::move(f));
            return;
        }
        if (!conciliada && !recordados.isEmpty()) f.asientoCargado = recordados.value(f.id);
        if (aviso.Actualizaria()) aviso.Actualizar(kTitulo, linea2, textoFechaFila(f.fecha));
        hayMostradas = true;
        filas.push_back(std::move(f));
    });

    lista.agregar(std::move(filas));
    if (hayMostradas) m.ItemActual = ReferenciaFila{&lista, lista.cantidadMostradas() - 1};
}

}  // namespace

void CargarConciliacion(ModeloTrelvada& m, sesion::Dll_Display& aviso, bool soloLadoDerecho) {
    core::Sesion& s = m.sesion;
    // Leaving a step from its error dialog leaves the load.
    const PreguntaError preguntar = dialogoDeError(s.util);
    const QString numero = m.NumeroAlmacenado();
    bool refrescada = false;
    const Recordados recordados = asientosRecordados(m.Lvw2);
    try {
        // A read-only reconciliation is shown as stored: no header, no refresh, nothing written.
        if (!m.SoloLectura) ejecutarPasoOSalir<Abandono>([&] { GrabarCabeceraSiFalta(m); }, preguntar);
        ejecutarPasoOSalir<Abandono>(
            [&] {
                m.InicializaListas(!soloLadoDerecho, true);
                aviso.CartelInicio(kTitulo, false);
            },
            preguntar);
        if (!soloLadoDerecho)
            ejecutarPasoOSalir<Abandono>(
                [&] {
                    m.InicializaListas(true, false);  // a repeated step starts from an empty list
                    cargarLado(m, aviso, Lado::Izquierda, numero);
                },
                preguntar);
        ejecutarPasoOSalir<Abandono>(
            [&] {
                m.InicializaListas(false, true);
                cargarLado(m, aviso, Lado::Derecha, numero, recordados);
            },
            preguntar);
        ejecutarPasoOSalir<Abandono>([&] { aviso.CartelCerrar(); }, preguntar);
        ejecutarPasoOSalir<Abandono>([&] { m.OrdenarListas(); }, preguntar);
        // The refreshes answer their own errors and compute the totals however they end.
        refrescada = !m.SoloLectura;
        if (m.SoloLectura) {
        } else if (m.banco())
            RefrescarMovimientosBco(m, aviso, false);
        else
            RefrescarMovimientosCta(m, aviso, false);
        ejecutarPasoOSalir<Abandono>(
            [&] {
                // Rows the refresh released from among the hidden ones (or, with the right side
                // alone read again, a release before it) stand where the load reads them, as the
                // next load puts them.
                const bool izquierda = m.Lvw.tomarMostradas();
                if (m.Lvw2.tomarMostradas() || izquierda) {
                    m.Lvw.reordenar(ordenPorId(m.Lvw));
                    m.Lvw2.reordenar(ordenPorId(m.Lvw2));
                }
                RefrescarIconos(m);
            },
            preguntar);
    } catch (const Abandono&) {
        aviso.CartelCerrar();
    }
    // Without a refresh (a read-only reconciliation is shown as stored, or the reload was left
    // before it) the totals still come from the rows listed.
    if (!refrescada) CalcularTotales(m);
}

void DescartarSinGrabar(ModeloTrelvada& m) {
    const QString numero = m.NumeroAlmacenado();
    const bool banco = m.banco();
    for (const Lado lado : {Lado::Izquierda, Lado::Derecha}) {
        ListaConciliacion& lista = m.lista(lado);
        QSet<qint64> sinGrabar;
        for (const FilaLista& f : lista.mostradas())
            if (porGrabar(lado, f)) sinGrabar.insert(f.id);
        if (sinGrabar.isEmpty()) continue;
        QHash<qint64, FilaLista> guardadas;
        AlmacenConciliacion(m.sesion).lineasDeConciliacion(
            lado, numero, [&](AlmacenConciliacion::LineaGuardada&& g) {
                if (!sinGrabar.contains(g.id)) return;
                bool conciliada;
                if (auto f = filaGuardada(lado, banco, std::move(g), conciliada)) guardadas.insert(f->id, *f);
            });
        lista.modificarMostradas([&](qint64, FilaLista& f) {
            const auto it = guardadas.constFind(f.id);
            if (f.id == 0 || it == guardadas.constEnd()) return;
            f.marcada = it->marcada;
            f.vinculo = it->vinculo;
            f.fijarGuardada(it->guardada());
        });
    }
    RefrescarIconos(m);
    CalcularTotales(m);
}

}  // namespace trelvada::conciliacion
