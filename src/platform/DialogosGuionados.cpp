/*
 * Answers dialogs at once from queues filled beforehand, and logs each question before looking for
 * its answer, so the unanswered ones are in the log too. Opening and saving a file share one
 * queue; the other kinds of dialog have their own. Answers must be queued in the order the
 * questions will come, since each call takes the front one.
 */
#include "platform/DialogosGuionados.h"

#include "platform/Mensajes.h"

namespace trelvada {

namespace {
// An empty queue and a queued cancel both return nothing, but only the empty queue adds to the
// count. That is how a test tells a cancel it scripted from a question it forgot.
template <typename T>
std::optional<T> sacar(std::deque<std::optional<T>>& cola, int& sinGuion) {
    if (cola.empty()) {
        ++sinGuion;
        return std::nullopt;
    }
    std::optional<T> v;
    if (cola.front()) v.emplace(std::move(*cola.front()));
    cola.pop_front();
    return v;
}
}  // namespace

// The low three bits hold the buttons; icon and default-button bits are masked off. Yes/No with
// the question icon and the second button as default is 4 + 32 + 256 = 292, and 292 & 7 = 4, so
// the answer is Yes.
int DialogosGuionados::respuestaPorDefecto(int estilo) {
    switch (estilo & 7) {
        case estilo::kAceptarCancelar:
            return respuesta::kAceptar;
        case estilo::kAnularReintentarIgnorar:
            return respuesta::kAnular;
        case estilo::kSiNoCancelar:
        case estilo::kSiNo:
            return respuesta::kSi;
        case estilo::kReintentarCancelar:
            // Retry would repeat a failure that lasts for ever.
            return respuesta::kCancelar;
        default:
            return respuesta::kAceptar;
    }
}

QList<DialogosGuionados::Registro> DialogosGuionados::mensajes() const {
    QList<Registro> r;
    for (const auto& x : registros_)
        if (x.tipo == QLatin1String("mensaje")) r.append(x);
    return r;
}

QStringList DialogosGuionados::textos() const {
    QStringList r;
    for (const auto& x : registros_)
        if (x.tipo == QLatin1String("mensaje")) r.append(x.texto);
    return r;
}

bool DialogosGuionados::quedanRespuestas() const {
    return !mensajes_.empty() || !entradas_.empty() || !archivos_.empty() || !fechas_.empty() ||
           !listas_.empty();
}

// Answers still queued stay; only the log and the count start again.
void DialogosGuionados::limpiar() {
    registros_.clear();
    sinGuion_ = 0;
}

int DialogosGuionados::mensaje(const QString& texto, int estiloMsg, const QString& titulo) {
    // The title as the box shows it.
    registros_.append(
        {QStringLiteral("mensaje"), TituloMensaje(titulo), texto, estiloMsg, padre(), zonaLibre()});
    // An answer from here leaves the queue untouched.
    if (porTexto)
        if (const std::optional<int> r = porTexto(texto, estiloMsg)) return *r;
    if (mensajes_.empty()) {
        // A plain OK box needs no script; anything that asks a question does.
        if ((estiloMsg & 7) != estilo::kSoloAceptar) ++sinGuion_;
        return respuestaPorDefecto(estiloMsg);
    }
    const int r = mensajes_.front();
    mensajes_.pop_front();
    return r;
}

std::optional<QString> DialogosGuionados::entrada(const QString& texto, const QString& titulo,
                                                  const QString&) {
    registros_.append({QStringLiteral("entrada"), titulo, texto, 0, padre(), {}});
    return sacar(entradas_, sinGuion_);
}

std::optional<QString> DialogosGuionados::abrirArchivo(const PedidoArchivo& p) {
    registros_.append({QStringLiteral("abrir"), p.titulo, p.filtro, 0, padre(), {}});
    return sacar(archivos_, sinGuion_);
}

std::optional<QString> DialogosGuionados::guardarArchivo(const PedidoArchivo& p) {
    registros_.append({QStringLiteral("guardar"), p.titulo, p.filtro, 0, padre(), {}});
    return sacar(archivos_, sinGuion_);
}

std::optional<QDate> DialogosGuionados::elegirFecha(const QDate&) {
    registros_.append({QStringLiteral("fecha"), QString(), QString(), 0, padre(), {}});
    return sacar(fechas_, sinGuion_);
}

std::optional<EleccionLista> DialogosGuionados::elegirDeLista(const PedidoLista& p) {
    registros_.append({QStringLiteral("lista"), p.titulo, p.sentencia, 0, padre(), {}});
    // Cleared on each call, so a refusal of an earlier list is not read as one of this list.
    anotarListaRechazada(false);
    if (listas_.empty()) {
        ++sinGuion_;
        return std::nullopt;
    }
    RespuestaLista r = std::move(listas_.front());
    listas_.pop_front();
    if (r.rechazada) {
        anotarListaRechazada(true);
        // This box goes through the same road as any other: it is logged after the list's own
        // entry and takes the front message answer if porTexto gives none and one is queued.
        mensaje(mensajes::listaRechazada(mensajes::kConsultaRechazada),
                estilo::kSoloAceptar | estilo::kCritico, QString());
    }
    return std::move(r.eleccion);
}

}  // namespace trelvada
