#include "reconciliation/matching/GrabarConciliacion.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "core/Fechas.h"
#include "core/Sentencias.h"
#include "platform/FallaBase.h"
#include "platform/RespuestasError.h"
#include "reconciliation/matching/Mensajes.h"
#include "reconciliation/matching/TextoVinculo.h"
#include "reconciliation/window/CabeceraTrelvada.h"
#include "reconciliation/window/Mensajes.h"

namespace trelvada::conciliacion {

namespace {

void lanzarPrimerError(const ClsAccesoDatos& datos) {
    throw ErrorTrelvada(PrimerErrorDeLaBase(datos, QStringLiteral("ActualizarDatos")));
}

// A date box as the date to store: invalid (Null) when blank; a text that is not a date is an error.
QDate valorFecha(const QString& caja) {
    const QString t = caja.trimmed();
    if (t.isEmpty()) return QDate();
    const auto f = core::LeerFecha(t);
    if (!f)
        throw ErrorTrelvada(errores::kGeneral, mensajes::fechaGrabarNoValida(t),
                            QStringLiteral("ActualizarDatos"));
    return f->date();
}

// The rows of a list whose stored check or link may differ, in ID order, and where they stand.
struct FilasAGrabar {
    std::vector<AlmacenConciliacion::MarcaFila> filas;
    std::vector<qint64> indices;
};

// Where each row stands in `orden`, by its place in storage: the order read the other way.
std::vector<qint64> lugaresEnOrden(const std::vector<qint64>& orden) {
    std::vector<qint64> lugares(orden.size());
    for (size_t k = 0; k < orden.size(); ++k) lugares[static_cast<size_t>(orden[k])] = static_cast<qint64>(k);
    return lugares;
}

FilasAGrabar aGrabar(const ListaConciliacion& lista, const std::vector<qint64>& orden) {
    const std::vector<qint64> lugares = lugaresEnOrden(orden);
    std::vector<std::pair<qint64, qint64>> cambiadas;  // (ID, place in the list's order)
    for (qint64 i = 0; i < lista.filas(); ++i) {
        const FilaLista& f = lista.fila(i);
        if (!porGrabar(lista.lado(), f)) continue;
        cambiadas.emplace_back(f.id, lugares.empty() ? i : lugares[static_cast<size_t>(i)]);
    }
    std::sort(cambiadas.begin(), cambiadas.end());
    FilasAGrabar r;
    r.filas.reserve(cambiadas.size());
    r.indices.reserve(cambiadas.size());
    for (size_t k = 0; k < cambiadas.size(); ++k) {
        // Two rows of one ID: the later one in the list is what stays, as when each was written.
        if (k + 1 < cambiadas.size() && cambiadas[k + 1].first == cambiadas[k].first) continue;
        const qint64 lugar = cambiadas[k].second;
        const qint64 i = orden.empty() ? lugar : orden[static_cast<size_t>(lugar)];
        const FilaLista::MarcaGuardada m = marcaAlmacenada(lista.lado(), lista.fila(i));
        r.filas.push_back({cambiadas[k].first, m.marcada, m.vinculo});
        r.indices.push_back(i);
    }
    return r;
}

// After the rows were written: each remembers what its stored row holds, or (when the outcome is
// decided by a caller's transaction) that it is not known.
void recordar(ListaConciliacion& lista, const std::vector<qint64>& indices, bool conocido) {
    // Row by row: only the written rows are touched, and the list keeps its sums.
    for (const qint64 i : indices) {
        if (conocido)
            lista.fijarGuardada(i, marcaAlmacenada(lista.lado(), lista.fila(i)));
        else
            lista.fijarGuardada(i, std::nullopt);
    }
}

}  // namespace

namespace {

// One attempt of the save; true when a failure of the whole database stopped it and the person
// asked to try it again (only for a save in its own transaction).
bool grabarUnaVez(core::Sesion& sesion, ListaConciliacion& izquierda, ListaConciliacion& derecha,
                  const CabeceraConciliacion& cabecera, bool& huboError, const CambiosVinculos& vinculos,
                  const OrdenDeFilas& orden) {
    ClsAccesoDatos& datos = sesion.datos;
    AlmacenConciliacion almacen(sesion);
    const PreguntaError preguntar = [&](const ErrorInfo& e) {
        return sesion.util.DialogoError(e, mensajes::kRutinaActualizarDatos);
    };
    auto abandonar = [&] { huboError = true; };
    auto informar = [&](const QString& texto) {
        sesion.dialogos.mensaje(texto, estilo::kSoloAceptar, kTituloPrograma);
    };
    auto primerError = [&] { return datos.Errores().isEmpty() ? ErrorBase{} : datos.Errores().first(); };

    // The whole save is one transaction: the owner's test, the link rows, the rows, the header.
    // Whatever stops it rolls it all back, so the window never shows as saved what is not stored.
    // Inside a caller's transaction (the balancing entry) it joins that one, whose outcome is
    // known only there: the rows written are then left as unknown, so the next save writes them.
    const bool propia = !datos.enTransaccion();

    // What was not saved, and why in the program's words when the database as a whole refused;
    // the engine's own text follows. A save of its own may then be tried again: true when the
    // person asks for it.
    auto noSeGrabo = [&](const ErrorBase& motor) {
        const auto falla = FallaDeLaBase(motor);
        const QString texto =
            ConTextoDelMotor(mensajes::noSePudoGrabar(cabecera.numero.trimmed(), falla), motor.descripcion);
        if (propia) return avisarFallaDeLaBase(sesion.dialogos, texto, motor);
        sesion.dialogos.mensaje(texto, estilo::kSoloAceptar | estilo::kCritico, kTituloPrograma);
        return false;
    };

    // The transaction's guard tests the number's owner first: another owner (also after a
    // take-over) refuses the save, named; a database that refuses the test says why it refused.
    std::optional<Transaccion> transaccion;
    try {
        // The engine's write lock at once: a database busy with another workstation is told
        // before anything is written, with a retry.
        transaccion.emplace(datos, Transaccion::Inicio::Escritura);
    } catch (const ErrorTrelvada& e) {
        abandonar();
        if (e.info().numero != errores::kNumeroDeOtro) return noSeGrabo(ErrorDelMotor(e.info()));
        informar(e.info().descripcion);
        return false;
    }
    auto deshacer = [&] {
        transaccion->anular();
        abandonar();
    };

    // The link rows' outcome is not examined: a link row that cannot be written leaves the rows
    // and the header to be saved as they are, and each write runs whatever the one before did.
    // The refusal stays in the connection's error list.
    try {
        almacen.borrarVinculos(Lado::Izquierda, vinculos.borrarIzquierda);
    } catch (const ErrorTrelvada&) {
        // Not examined (above).
    }
    try {
        almacen.borrarVinculos(Lado::Derecha, vinculos.borrarDerecha);
    } catch (const ErrorTrelvada&) {
        // Not examined (above).
    }
    try {
        almacen.insertarVinculos(vinculos.agregar);
    } catch (const ErrorTrelvada&) {
        // Not examined (above).
    }

    // Only the rows whose stored state differs, one statement per side; an ignored failure leaves
    // that side's rows as not written.
    const FilasAGrabar filasIzquierda = aGrabar(izquierda, orden.izquierda);
    const FilasAGrabar filasDerecha = aGrabar(derecha, orden.derecha);
    auto grabarLado = [&](Lado lado, const FilasAGrabar& filas, bool& grabadas) {
        const Desenlace d = ejecutarPaso(
            [&] {
                try {
                    almacen.grabarMarcas(lado, filas.filas);
                } catch (const ErrorTrelvada&) {
                    lanzarPrimerError(datos);  // told as the save's own error
                }
            },
            preguntar);
        grabadas = d == Desenlace::Hecho;
        return d != Desenlace::Abandonado;
    };
    bool izquierdaGrabada = false, derechaGrabada = false;
    if (!grabarLado(Lado::Izquierda, filasIzquierda, izquierdaGrabada) ||
        !grabarLado(Lado::Derecha, filasDerecha, derechaGrabada)) {
        deshacer();
        return false;
    }

    // Header: its values (a date the person skipped stays out), then insert or update by the
    // 15-wide number.
    AlmacenConciliacion::CabeceraNueva nueva;
    nueva.numero = numeroAlmacenado(cabecera.numero);
    nueva.tipo = cabecera.modo;
    nueva.cuenta = cabecera.cuenta;
    nueva.observaciones = cabecera.observaciones.trimmed();
    const std::pair<std::optional<QDate>*, const QString*> fechas[] = {
        {&nueva.fecha, &cabecera.fecha},
        {&nueva.fechaDesde, &cabecera.fechaDesde},
        {&nueva.fechaHasta, &cabecera.fechaHasta},
        {&nueva.fechaDesde2, &cabecera.fechaDesde2},
        {&nueva.fechaHasta2, &cabecera.fechaHasta2}};
    for (const auto& fecha : fechas)
        if (ejecutarPaso([&] { *fecha.first = valorFecha(*fecha.second); }, preguntar) ==
            Desenlace::Abandonado) {
            deshacer();
            return false;
        }

    bool existe = false;
    if (ejecutarPaso([&] { existe = almacen.existeCabecera(nueva.numero); }, preguntar) ==
        Desenlace::Abandonado) {
        deshacer();
        return false;
    }

    try {
        almacen.grabarCabecera(nueva, existe);
    } catch (const ErrorTrelvada&) {
        // The header was not stored: the window must keep the reconciliation and its lock.
        const ErrorBase motor = primerError();
        deshacer();
        return noSeGrabo(motor);
    }
    if (!transaccion->confirmar()) {
        abandonar();
        return noSeGrabo(primerError());
    }
    if (izquierdaGrabada) recordar(izquierda, filasIzquierda.indices, propia);
    if (derechaGrabada) recordar(derecha, filasDerecha.indices, propia);
    return false;
}

}  // namespace

void ActualizarDatos(core::Sesion& sesion, ListaConciliacion& izquierda, ListaConciliacion& derecha,
                     const CabeceraConciliacion& cabecera, bool& huboError, const CambiosVinculos& vinculos,
                     const OrdenDeFilas& orden) {
    const bool antes = huboError;
    while (grabarUnaVez(sesion, izquierda, derecha, cabecera, huboError, vinculos, orden)) huboError = antes;
}

}  // namespace trelvada::conciliacion
