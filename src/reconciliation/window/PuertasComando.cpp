#include "reconciliation/window/PuertasComando.h"

#include <vector>

#include "core/Fechas.h"
#include "platform/ClsUtilidades.h"
#include "platform/RespuestasError.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/AperturaConciliacion.h"
#include "reconciliation/window/CabeceraTrelvada.h"
#include "reconciliation/window/EntradaConciliacion.h"
#include "reconciliation/window/Mensajes.h"

namespace trelvada::conciliacion {

namespace {

// The period boxes in the order PeriodoCargado keeps them.
const QString* const kCajasPeriodo[4] = {&campo::FechaD, &campo::FechaH, &campo::FechaD2, &campo::FechaH2};

// A box's date as the save will store it (nothing for a box that holds none).
std::optional<QDate> fechaDeTexto(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const std::optional<QDateTime> f = core::LeerFecha(t);
    if (!f) return std::nullopt;
    return f->date();
}

std::optional<QDate> fechaDeCaja(const ModeloTrelvada& m, int i) {
    return fechaDeTexto(m.TxtFields.texto(*kCajasPeriodo[i]));
}

const std::optional<std::array<std::optional<QDate>, 4>>& periodoDeLasListas(const ModeloTrelvada& m) {
    static const std::optional<std::array<std::optional<QDate>, 4>> kNinguno;
    return m.Abierta ? m.Abierta->periodo : kNinguno;
}

}  // namespace

PuertasComando::PuertasComando(ModeloTrelvada& modelo, std::function<bool()> grabarAbierta,
                               std::function<void()> descartar, PuertasOmitidas omitidas)
    : m_(modelo),
      grabarAbierta_(std::move(grabarAbierta)),
      descartar_(std::move(descartar)),
      omitidas_(std::move(omitidas)) {}

bool PuertasComando::pasar(Puertas puertas, const std::function<void()>& cuerpo,
                           const std::function<bool()>& confirmar) {
    // The reads first: a command refused by one of them has written nothing, not even the lock. The
    // command's own question comes before the unsaved work's: a command the person declines leaves
    // the lists and their unsaved marks as they were.
    const bool pasa = (!puertas.testFlag(Puerta::Abierta) || abierta()) &&
                      (!puertas.testFlag(Puerta::Escritura) || escritura()) &&
                      (!puertas.testFlag(Puerta::Periodo) || periodo()) &&
                      (!puertas.testFlag(Puerta::Dueno) || dueno()) && (!confirmar || confirmar()) &&
                      (!puertas.testFlag(Puerta::SinGrabar) || sinGrabar());
    if (!pasa) {
        m_.HuboError = true;
        return false;
    }
    // The number the command began on, whatever the window holds later (a save resets it).
    if (puertas.testFlag(Puerta::Dueno))
        conGuardiaDelDueno(cuerpo, m_.NumeroDeLaVentana());
    else
        cuerpo();
    return true;
}

Puertas PuertasComando::puertasDe(Comando c) const {
    const Puertas p = conciliacion::puertasDe(c);
    return omitidas_ ? p & ~omitidas_(c) : p;
}

bool PuertasComando::abierta() {
    if (m_.Abierta) return true;
    m_.sesion.dialogos.mensaje(mensajes::kMensajeSinConciliacion, estilo::kSoloAceptar, kTituloPrograma);
    return false;
}

bool PuertasComando::escritura() {
    if (!m_.SoloLectura) return true;
    AvisarSoloLectura(m_);
    return false;
}

bool PuertasComando::dueno() {
    // A read-only view writes nothing (its writing commands are refused by the read-only gate):
    // whoever holds the number, it may be looked at.
    if (!avisoPrevioDelDueno || m_.SoloLectura) return true;
    // Only the number whose lists the window holds is taken here; any other (none open, or a new
    // number not loaded yet) is only tested, and its command's first transaction takes it.
    return NumeroPropio(m_, m_.Abierta && m_.Abierta->periodo);
}

bool PuertasComando::periodo() {
    return PeriodosEnOrden(m_);
}

bool PuertasComando::sinGrabar() {
    // A read-only reconciliation cannot be saved: its ticks were never going to be stored.
    if (m_.SoloLectura || (!m_.Lvw.hayPorGrabar() && !m_.Lvw2.hayPorGrabar())) return true;
    switch (m_.sesion.dialogos.mensaje(mensajes::grabarCambios(m_.NumeroDeLaVentana()),
                                       estilo::kSiNoCancelar | estilo::kPregunta, kTituloPrograma)) {
        case respuesta::kSi: {
            bool grabada = false;
            pasar(Comando::Grabar, [&] { grabada = grabarAbierta_(); });
            return grabada;
        }
        case respuesta::kNo:
            if (descartar_) descartar_();
            return true;
        default:  // "Cancelar", or the box closed
            return false;
    }
}

bool PuertasComando::dejarAbierta(const QString& numero) {
    if (!m_.Abierta) return true;
    if (!sinGrabar()) return false;
    // The person leaves it: the window is reset (its lock released, since no list holds it any
    // more), the number typed back in the box for its own validation.
    SoltarConciliacion(m_);
    m_.TxtFields.fijarTexto(campo::IdConciliacion, numero);
    return true;
}

void PuertasComando::conGuardiaDelDueno(const std::function<void()>& cuerpo, const QString& numero) {
    const QString caja = numero.isEmpty() ? m_.NumeroDeLaVentana() : numero;
    // A number the window took as new is refused once another workstation stored its header.
    GuardiaTransacciones guardia(m_.sesion.datos, GuardiaDelDueno(m_.sesion, caja, [this, caja] {
                                     return m_.Abierta && m_.Abierta->nueva && m_.Abierta->numero == caja;
                                 }));
    // Refused that way, the window lets the number go: no later command takes its lock.
    try {
        cuerpo();
    } catch (...) {
        SoltarSiTomada(m_, caja);
        throw;
    }
    SoltarSiTomada(m_, caja);
}

bool TomarNumero(ModeloTrelvada& m, QString& dueno) {
    auto& s = m.sesion;
    return ejecutarPaso([&] { dueno = TomarBloqueo(s, m.NumeroDeLaVentana()); },
                        [&s](const ErrorInfo& e) {
                            return s.util.DialogoError(e, mensajes::kRutinaBloqueo,
                                                       estilo::kReintentarCancelar | estilo::kCritico);
                        }) == Desenlace::Hecho;
}

bool NumeroPropio(ModeloTrelvada& m, bool tomar) {
    auto& s = m.sesion;
    QString dueno;
    if (BaseSoloLectura(s) || !tomar)
        dueno = BloqueoAjeno(s, m.NumeroDeLaVentana());
    else if (!TomarNumero(m, dueno))
        return false;
    if (dueno.isEmpty()) return true;
    s.dialogos.mensaje(mensajes::bloqueo(dueno), estilo::kSoloAceptar | estilo::kCritico, kTituloPrograma);
    return false;
}

bool PeriodosEnOrden(ModeloTrelvada& m) {
    struct Periodo {
        int desde;  // index in kCajasPeriodo; the end is the next one
        const char* nombre;
    };
    std::vector<Periodo> periodos{{0, "(izq)"}};
    const auto& cargado = periodoDeLasListas(m);
    if (!m.banco()) periodos.push_back({2, "(der)"});
    // Each box as its own validation takes it: a date, and not emptied (a box the reconciliation
    // was stored or loaded without a date in may stay so).
    for (const Periodo& p : periodos)
        for (const int i : {p.desde, p.desde + 1}) {
            const QString& caja = *kCajasPeriodo[i];
            const QString texto = m.TxtFields.texto(caja).trimmed();
            const bool vacia = texto.isEmpty();
            if (vacia ? cargado && !(*cargado)[i] : fechaDeTexto(texto).has_value()) continue;
            m.HuboError = true;
            // The text that is no date is named: the box may show it scrolled, or greyed.
            m.sesion.dialogos.mensaje(vacia ? mensajes::kFaltanFechas : mensajes::fechaIncorrectaDe(texto),
                                      estilo::kSoloAceptar | estilo::kCritico, mensajes::kAvisoOperador);
            m.enfocarCaja(m.TxtFields.IndiceCampo(caja));
            return false;
        }
    for (const Periodo& p : periodos) {
        const std::optional<QDate> desde = fechaDeCaja(m, p.desde);
        const std::optional<QDate> hasta = fechaDeCaja(m, p.desde + 1);
        const bool movioDesde = !cargado || (*cargado)[p.desde] != desde;
        const bool movioHasta = !cargado || (*cargado)[p.desde + 1] != hasta;
        if ((!movioDesde && !movioHasta) || !desde || !hasta || *desde <= *hasta) continue;
        const QString& cajaDesde = *kCajasPeriodo[p.desde];
        const QString& cajaHasta = *kCajasPeriodo[p.desde + 1];
        m.HuboError = true;
        m.sesion.dialogos.mensaje(
            mensajes::periodoIncorrecto(QString::fromLatin1(p.nombre), m.TxtFields.texto(cajaHasta).trimmed(),
                                        m.TxtFields.texto(cajaDesde).trimmed()),
            estilo::kSoloAceptar | estilo::kCritico, mensajes::kAvisoOperador);
        // The box to mend: the one that moved, while the person can type it.
        const bool aHasta =
            (movioHasta || !m.TxtFields.habilitada(cajaDesde)) && m.TxtFields.habilitada(cajaHasta);
        m.enfocarCaja(m.TxtFields.IndiceCampo(aHasta ? cajaHasta : cajaDesde));
        return false;
    }
    return true;
}

void RecordarCarga(ModeloTrelvada& m, const std::array<QString, 4>& textos) {
    if (!m.Abierta) return;
    std::array<std::optional<QDate>, 4> periodo;
    for (size_t i = 0; i < textos.size(); ++i) periodo[i] = fechaDeTexto(textos[i]);
    m.Abierta->periodo = periodo;
}

void RecordarCarga(ModeloTrelvada& m) {
    std::array<QString, 4> textos;
    for (size_t i = 0; i < textos.size(); ++i) textos[i] = m.TxtFields.texto(*kCajasPeriodo[i]);
    RecordarCarga(m, textos);
}

}  // namespace trelvada::conciliacion
