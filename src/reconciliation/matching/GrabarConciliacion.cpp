#include "reconciliation/matching/GrabarConciliacion.h"

#include <QHash>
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

// Where each of `filas` stands in `orden` (an order of the whole list, read the other way).
std::vector<qint64> lugaresEnOrden(const std::vector<qint64>& orden, const std::vector<qint64>& filas) {
    if (orden.empty() || filas.empty()) return filas;
    QHash<qint64, size_t> buscadas;  // row -> its place in `filas`
    buscadas.reserve(static_cast<qsizetype>(filas.size()));
    for (size_t k = 0; k < filas.size(); ++k) buscadas.insert(filas[k], k);
    std::vector<qint64> lugares = filas;
    // Only the stretch the order moves is searched: outside it a row stands where it is.
    const TramoMovido tramo = tramoMovido(orden);
    for (size_t lugar = tramo.desde; lugar < tramo.hasta; ++lugar)
        if (const auto it = buscadas.constFind(orden[lugar]); it != buscadas.cend())
            lugares[*it] = static_cast<qint64>(lugar);
    return lugares;
}

FilasAGrabar aGrabar(const ListaConciliacion& lista, const std::vector<qint64>& orden) {
    // A release unchecks the rows whose link it takes, which brings them into view, so a hidden
    // row holds what is stored and there is nothing of it to store (filasPorGrabar).
    std::vector<std::pair<qint64, qint64>> cambiadas;  // (ID, place in the collection)
    for (const qint64 i : lista.filasPorGrabar()) cambiadas.emplace_back(lista.fila(i).id, i);
    std::sort(cambiadas.begin(), cambiadas.end());
    // Two rows of one ID: the later one in the list's order is what stays, as when each was
    // written. Only such rows are looked for in the order.
    std::vector<qint64> repetidas;
    for (size_t k = 0; k < cambiadas.size(); ++k)
        if ((k > 0 && cambiadas[k - 1].first == cambiadas[k].first) ||
            (k + 1 < cambiadas.size() && cambiadas[k + 1].first == cambiadas[k].first))
            repetidas.push_back(cambiadas[k].second);
    const std::vector<qint64> lugares = lugaresEnOrden(orden, repetidas);
    QHash<qint64, qint64> lugarDe;
    for (size_t k = 0; k < repetidas.size(); ++k) lugarDe.insert(repetidas[k], lugares[k]);
    FilasAGrabar r;
    r.filas.reserve(cambiadas.size());
    r.indices.reserve(cambiadas.size());
    for (size_t k = 0; k < cambiadas.size();) {
        size_t fin = k + 1;
        while (fin < cambiadas.size() && cambiadas[fin].first == cambiadas[k].first) ++fin;
        qint64 i = cambiadas[k].second;
        for (size_t d = k + 1; d < fin; ++d)
            if (lugarDe.value(cambiadas[d].second) > lugarDe.value(i)) i = cambiadas[d].second;
        const FilaLista::MarcaGuardada m = marcaAlmacenada(lista.lado(), lista.fila(i));
        r.filas.push_back({cambiadas[k].first, m.marcada, m.vinculo});
        r.indices.push_back(i);
        k = fin;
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

// One attempt of the save. The whole save is one transaction: the owner's test (the guard the
// transaction runs first), the link rows, the rows, the header. Whatever stops it rolls it all back,
// so the window never shows as saved what is not stored. Inside a caller's transaction (the
// balancing entry) it joins that one, whose outcome is known only there: the rows written are then
// left as unknown, so the next save writes them.
class IntentoDeGrabar {
  public:
    IntentoDeGrabar(core::Sesion& sesion, ListaConciliacion& izquierda, ListaConciliacion& derecha,
                    const CabeceraConciliacion& cabecera, bool& huboError)
        : s_(sesion),
          datos_(sesion.datos),
          almacen_(sesion),
          izquierda_(izquierda),
          derecha_(derecha),
          cabecera_(cabecera),
          huboError_(huboError),
          propia_(!sesion.datos.enTransaccion()),
          preguntar_([&sesion](const ErrorInfo& e) {
              return sesion.util.DialogoError(e, mensajes::kRutinaActualizarDatos);
          }) {}

    // True when a failure of the whole database stopped it and the person asked to try it again
    // (only for a save in its own transaction).
    bool grabar(const CambiosVinculos& vinculos, const OrdenDeFilas& orden);
    // True when it committed in its own transaction with every delete of the link rows done.
    bool vinculosBorrados() const { return vinculosBorrados_; }

  private:
    ErrorBase primerError() const {
        return datos_.Errores().isEmpty() ? ErrorBase{} : datos_.Errores().first();
    }
    // What was not saved, and why in the program's words when the database as a whole refused; the
    // engine's own text follows. A save of its own may then be tried again: true when the person
    // asks for it.
    bool noSeGrabo(const ErrorBase& motor);
    void deshacer() {
        transaccion_->anular();
        huboError_ = true;
    }
    // True when both deletes were done (the inserts' outcome is not examined either way).
    bool escribirVinculos(const CambiosVinculos& vinculos);
    // One side's rows in one statement: false when the person left the save; `grabadas` tells
    // whether they were written (an ignored failure leaves them as not written).
    bool grabarLado(Lado lado, const FilasAGrabar& filas, bool& grabadas);
    // The header as stored: its values (a date the person skipped stays out); nothing when the
    // person left the save.
    std::optional<AlmacenConciliacion::CabeceraNueva> cabeceraNueva();

    core::Sesion& s_;
    ClsAccesoDatos& datos_;
    AlmacenConciliacion almacen_;
    ListaConciliacion& izquierda_;
    ListaConciliacion& derecha_;
    const CabeceraConciliacion& cabecera_;
    bool& huboError_;
    const bool propia_;
    const PreguntaError preguntar_;
    std::optional<Transaccion> transaccion_;
    bool vinculosBorrados_ = false;
};

bool IntentoDeGrabar::noSeGrabo(const ErrorBase& motor) {
    const auto falla = FallaDeLaBase(motor);
    const QString texto =
        ConTextoDelMotor(mensajes::noSePudoGrabar(cabecera_.numero.trimmed(), falla), motor.descripcion);
    if (propia_) return avisarFallaDeLaBase(s_.dialogos, texto, motor);
    s_.dialogos.mensaje(texto, estilo::kSoloAceptar | estilo::kCritico, kTituloPrograma);
    return false;
}

bool IntentoDeGrabar::escribirVinculos(const CambiosVinculos& vinculos) {
    // The link rows' outcome does not stop the save: a link row that cannot be written leaves the
    // rows and the header to be saved as they are, and each write runs whatever the one before did.
    // The refusal stays in the connection's error list. Whether the deletes were done is kept: a
    // delete not done is asked for again by the next "Aplicar".
    const auto hecha = [](const std::function<void()>& escritura) {
        try {
            escritura();
            return true;
        } catch (const ErrorTrelvada&) {
            return false;
        }
    };
    const bool izquierda = hecha([&] { almacen_.borrarVinculos(Lado::Izquierda, vinculos.borrarIzquierda); });
    const bool derecha = hecha([&] { almacen_.borrarVinculos(Lado::Derecha, vinculos.borrarDerecha); });
    hecha([&] { almacen_.insertarVinculos(vinculos.agregar); });
    return izquierda && derecha;
}

bool IntentoDeGrabar::grabarLado(Lado lado, const FilasAGrabar& filas, bool& grabadas) {
    const Desenlace d = ejecutarPaso(
        [&] {
            try {
                almacen_.grabarMarcas(lado, filas.filas);
            } catch (const ErrorTrelvada&) {
                lanzarPrimerError(datos_);  // told as the save's own error
            }
        },
        preguntar_);
    grabadas = d == Desenlace::Hecho;
    return d != Desenlace::Abandonado;
}

std::optional<AlmacenConciliacion::CabeceraNueva> IntentoDeGrabar::cabeceraNueva() {
    AlmacenConciliacion::CabeceraNueva nueva;
    nueva.numero = numeroAlmacenado(cabecera_.numero);
    nueva.tipo = cabecera_.modo;
    nueva.cuenta = cabecera_.cuenta;
    nueva.observaciones = cabecera_.observaciones.trimmed();
    const std::pair<std::optional<QDate>*, const QString*> fechas[] = {
        {&nueva.fecha, &cabecera_.fecha},
        {&nueva.fechaDesde, &cabecera_.fechaDesde},
        {&nueva.fechaHasta, &cabecera_.fechaHasta},
        {&nueva.fechaDesde2, &cabecera_.fechaDesde2},
        {&nueva.fechaHasta2, &cabecera_.fechaHasta2}};
    // A date that no calendar has is what the person typed, not a failure of the program: the box
    // says the date alone, with the save's answers (skipping it stores the header without it).
    const PreguntaError preguntarFecha = [this](const ErrorInfo& e) {
        return s_.dialogos.mensaje(
            e.descripcion, estilo::kAnularReintentarIgnorar | estilo::kCritico,
            kTituloPrograma + QStringLiteral(" - ") + mensajes::kRutinaActualizarDatos);
    };
    for (const auto& fecha : fechas)
        if (ejecutarPaso([&] { *fecha.first = valorFecha(*fecha.second); }, preguntarFecha) ==
            Desenlace::Abandonado)
            return std::nullopt;
    return nueva;
}

bool IntentoDeGrabar::grabar(const CambiosVinculos& vinculos, const OrdenDeFilas& orden) {
    try {
        // The engine's write lock at once: a database busy with another workstation is told before
        // anything is written, with a retry. Another owner of the number (also after a take-over)
        // refuses the save at its guard, named.
        transaccion_.emplace(datos_, Transaccion::Inicio::Escritura);
    } catch (const ErrorTrelvada& e) {
        huboError_ = true;
        if (avisarNumeroDeOtro(s_.dialogos, e.info())) return false;
        return noSeGrabo(ErrorDelMotor(e.info()));
    }
    const bool borrados = escribirVinculos(vinculos);

    // Only the rows whose stored state differs, one statement per side.
    const FilasAGrabar filasIzquierda = aGrabar(izquierda_, orden.izquierda);
    const FilasAGrabar filasDerecha = aGrabar(derecha_, orden.derecha);
    bool izquierdaGrabada = false, derechaGrabada = false;
    if (!grabarLado(Lado::Izquierda, filasIzquierda, izquierdaGrabada) ||
        !grabarLado(Lado::Derecha, filasDerecha, derechaGrabada)) {
        deshacer();
        return false;
    }

    // The header, inserted or updated by the 15-wide number.
    const std::optional<AlmacenConciliacion::CabeceraNueva> nueva = cabeceraNueva();
    bool existe = false;
    if (!nueva || ejecutarPaso([&] { existe = almacen_.existeCabecera(nueva->numero); }, preguntar_) ==
                      Desenlace::Abandonado) {
        deshacer();
        return false;
    }
    try {
        almacen_.grabarCabecera(*nueva, existe);
    } catch (const ErrorTrelvada&) {
        // The header was not stored: the window must keep the reconciliation and its lock.
        const ErrorBase motor = primerError();
        deshacer();
        return noSeGrabo(motor);
    }
    if (!transaccion_->confirmar()) {
        huboError_ = true;
        return noSeGrabo(primerError());
    }
    if (izquierdaGrabada) recordar(izquierda_, filasIzquierda.indices, propia_);
    if (derechaGrabada) recordar(derecha_, filasDerecha.indices, propia_);
    vinculosBorrados_ = propia_ && borrados;
    return false;
}

}  // namespace

bool ActualizarDatos(core::Sesion& sesion, ListaConciliacion& izquierda, ListaConciliacion& derecha,
                     const CabeceraConciliacion& cabecera, bool& huboError, const CambiosVinculos& vinculos,
                     const OrdenDeFilas& orden) {
    const bool antes = huboError;
    for (;;) {
        IntentoDeGrabar intento(sesion, izquierda, derecha, cabecera, huboError);
        if (!intento.grabar(vinculos, orden)) return intento.vinculosBorrados();
        huboError = antes;
    }
}

}  // namespace trelvada::conciliacion
