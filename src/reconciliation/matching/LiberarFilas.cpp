#include "reconciliation/matching/LiberarFilas.h"

#include <QElapsedTimer>
#include <QSet>

#include "platform/ClsUtilidades.h"
#include "platform/FallaBase.h"
#include "platform/RespuestasError.h"
#include "reconciliation/matching/EventosListas.h"
#include "reconciliation/matching/GrabarConciliacion.h"
#include "reconciliation/matching/Mensajes.h"
#include "reconciliation/matching/TextoVinculo.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/AperturaConciliacion.h"
#include "reconciliation/window/Mensajes.h"

namespace trelvada::conciliacion {

namespace {

constexpr qint64 kRitmoMs = 50;

Lado otroLado(Lado lado) {
    return lado == Lado::Izquierda ? Lado::Derecha : Lado::Izquierda;
}

qint64 idDe(const ListaConciliacion& lista, qint64 fila) {
    return lista.fila(fila).id;
}

// The list rows whose stored row was written outside a save (by place, or by the stored rows' IDs):
// what it holds is no longer known to them, so the next save writes them as the list shows them.
void olvidarGuardadas(ListaConciliacion& lista, const QSet<qint64>& filas, const std::vector<qint64>& ids) {
    if (filas.isEmpty() && ids.empty()) return;
    const QSet<qint64> escritas(ids.begin(), ids.end());
    lista.modificarMostradas([&](qint64 i, FilaLista& f) {
        if (filas.contains(i) || (f.id != 0 && escritas.contains(f.id))) f.fijarGuardada(std::nullopt);
    });
}

}  // namespace

void SoltarVinculosDeBorradas(ModeloTrelvada& m, Lado lado, const std::vector<qint64>& filas) {
    ListaConciliacion& propia = m.lista(lado);
    ListaConciliacion& otra = m.lista(otroLado(lado));
    AlmacenConciliacion almacen(m.sesion);

    QSet<qint64> borradas;
    for (qint64 f : filas)
        if (f >= 0 && f < propia.cantidadMostradas() && idDe(propia, f) != 0)
            borradas.insert(idDe(propia, f));
    if (borradas.isEmpty()) return;

    // The IDs the other side's link texts name, shown or hidden, to skip the rows nobody points at.
    QSet<qint64> nombradas;
    for (const FilaLista& o : otra.coleccion())
        for (qint64 id : idsNumericosDeVinculo(o.vinculo)) nombradas.insert(id);

    // The rows to store unchecked and unlinked, once each, and the list rows they come from.
    std::vector<qint64> idsPropia, idsOtra;
    QSet<qint64> vistasPropia, vistasOtra, filasPropia, filasOtra;
    auto anotar = [](qint64 id, std::vector<qint64>& ids, QSet<qint64>& vistas) {
        if (id == 0 || vistas.contains(id)) return;
        vistas.insert(id);
        ids.push_back(id);
    };
    for (qint64 f : filas) {
        if (f < 0 || f >= propia.cantidadMostradas()) continue;
        const qint64 id = idDe(propia, f);
        if (propia.fila(f).vinculo.isEmpty() && !nombradas.contains(id)) continue;
        const FilasDesvinculadas r = DesvincularFila(propia, otra, f);
        for (qint64 i : r.propia)
            if (!borradas.contains(idDe(propia, i))) {
                anotar(idDe(propia, i), idsPropia, vistasPropia);
                filasPropia.insert(i);
            }
        for (qint64 i : r.otra) {
            anotar(idDe(otra, i), idsOtra, vistasOtra);
            filasOtra.insert(i);
        }
    }

    // Stored rows of the other side that the lists do not show (reconciled rows are hidden
    // unless asked for) may name the deleted rows too.
    const QString numero = m.NumeroAlmacenado();
    try {
        for (const AlmacenConciliacion::VinculoGuardado& v : almacen.filasVinculadas(otroLado(lado), numero))
            for (qint64 id : idsNumericosDeVinculo(v.vinculo))
                if (borradas.contains(id)) {
                    anotar(v.id, idsOtra, vistasOtra);
                    break;
                }
    } catch (const ErrorTrelvada&) {
        // The lists' own partners are still stored unlinked; nothing more can be done here.
    }

    // Each write runs whatever the one before did, and a refusal is not told: the lists forget what
    // they knew of these rows below, so the next save writes them again. The refusal stays in the
    // connection's error list.
    try {
        almacen.desvincularFilas(lado, idsPropia);
    } catch (const ErrorTrelvada&) {
        // Not told (above).
    }
    try {
        almacen.desvincularFilas(otroLado(lado), idsOtra);
    } catch (const ErrorTrelvada&) {
        // Not told (above).
    }
    try {
        almacen.borrarVinculos(lado, std::vector<qint64>(borradas.begin(), borradas.end()));
    } catch (const ErrorTrelvada&) {
        // Not told (above).
    }
    olvidarGuardadas(propia, filasPropia, idsPropia);
    olvidarGuardadas(otra, filasOtra, idsOtra);
}

namespace {

// The rows released from one side, with the links that name them, in one transaction; what kept it
// from completing (nothing released then).
std::optional<ErrorInfo> borrarSueltas(ModeloTrelvada& m, Lado lado, const std::vector<qint64>& filas,
                                       const std::vector<qint64>& ids) {
    ClsAccesoDatos& datos = m.sesion.datos;
    try {
        Transaccion transaccion(datos);
        SoltarVinculosDeBorradas(m, lado, filas);
        try {
            AlmacenConciliacion(m.sesion).borrarFilas(lado, ids);
        } catch (const ErrorTrelvada& e) {
            // A refused deletion of some rows is not told: the reload shows them still stored. A
            // database that refuses every write is told, and nothing is released.
            if (e.info().numero == errores::kFallaBase) throw;
        }
        if (transaccion.confirmar()) return std::nullopt;
        return PrimerErrorDeLaBase(datos, QStringLiteral("Quitar"));
    } catch (const ErrorTrelvada& e) {
        return e.info();
    }
}

}  // namespace

bool ConfirmarQuitar(ModeloTrelvada& m, Lado lado) {
    return m.sesion.dialogos.mensaje(mensajes::confirmarQuitar(lado == Lado::Izquierda),
                                     estilo::kSiNo | estilo::kPregunta | estilo::kSegundoBoton,
                                     mensajes::kAtencion) == respuesta::kSi;
}

bool CmdQuitar_Click(ModeloTrelvada& m, Lado lado, ProgresoQuitar& progreso) {
    return ConfirmarQuitar(m, lado) && Quitar(m, lado == Lado::Izquierda, -1, progreso);
}

bool Quitar(ModeloTrelvada& m, bool izquierda, qint64 soloFila, ProgresoQuitar& progreso) {
    const Lado lado = izquierda ? Lado::Izquierda : Lado::Derecha;
    ListaConciliacion& lista = m.lista(lado);
    m.mostrar(ctl::PicImg, true);

    // The rows are chosen by the check states as they stand when the release starts, and deleted
    // by ID, all at once, before anything yields. The bar then advances at every unchecked row, by
    // its place in the list at the start.
    const double total = static_cast<double>(lista.cantidadMostradas());
    std::vector<double> pasos;
    std::vector<qint64> borrar, ids;
    for (qint64 i = 0; i < lista.cantidadMostradas(); ++i) {
        if (lista.fila(i).marcada) continue;
        pasos.push_back(static_cast<double>(i + 1) * 100.0 / total);
        if (soloFila >= 0 && i != soloFila) continue;
        borrar.push_back(i);
        if (idDe(lista, i) != 0) ids.push_back(idDe(lista, i));
    }

    // A database that refuses as a whole (busy with another workstation, a full disk) is told with a
    // retry, which runs the deletion again from its start.
    while (!borrar.empty()) {
        const std::optional<ErrorInfo> fallo = borrarSueltas(m, lado, borrar, ids);
        if (!fallo) break;
        // Another owner of the number: nothing was released, and the owner's sentence says why.
        if (avisarNumeroDeOtro(m.sesion.dialogos, *fallo)) {
            m.mostrar(ctl::PicImg, false);
            return false;
        }
        const QString texto = mensajes::noSePudieronLiberar(ComoErrorParaMostrar(*fallo).descripcion);
        if (!avisarFallaDeLaBase(m.sesion.dialogos, texto, ErrorDelMotor(*fallo))) break;
    }

    QElapsedTimer ritmo;
    for (const double porcentaje : pasos) {
        progreso.avance(porcentaje);
        if (!ritmo.isValid() || ritmo.elapsed() >= kRitmoMs) {
            progreso.ceder();
            ritmo.start();
        }
    }
    if (!pasos.empty()) progreso.ceder();
    m.mostrar(ctl::PicImg, false);
    return true;
}

}  // namespace trelvada::conciliacion
