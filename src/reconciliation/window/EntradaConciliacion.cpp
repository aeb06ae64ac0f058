#include "reconciliation/window/EntradaConciliacion.h"

#include "platform/Comunes.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/AperturaConciliacion.h"
#include "reconciliation/window/CabeceraTrelvada.h"
#include "reconciliation/window/Mensajes.h"

namespace trelvada::conciliacion {

using comun::igual;

EntradaConciliacion::EntradaConciliacion(ModeloTrelvada& modelo, CabeceraTrelvada& cabecera,
                                         ServiciosTrelvada& servicios)
    : m_(modelo), cabecera_(cabecera), servicios_(servicios) {}

QString EntradaConciliacion::otroModo() const {
    return m_.banco() ? QStringLiteral("CTA") : QStringLiteral("BCO");
}

void EntradaConciliacion::rechazar(const QString& mensaje) {
    m_.HuboError = true;
    m_.MensajePendiente = mensaje;
}

void EntradaConciliacion::entrar(int indice, qint64 numero, const PreguntaError& preguntar) {
    const QString texto = QString::number(numero);
    bool fin = false;
    if (texto == m_.NumeroNuevo) {
        ejecutarPasoOSalir<ValidacionAbandonada>([&] { fin = tomadaEntretanto(texto); }, preguntar);
        if (fin) return;
    }
    ejecutarPasoOSalir<ValidacionAbandonada>([&] { fin = numeroOcupado(indice, numero); }, preguntar);
    tomaAceptada_.clear();
    if (fin) return;
    m_.ConciliacionCargada = false;
    std::optional<AlmacenConciliacion::CabeceraGuardada> cab;
    ejecutarPasoOSalir<ValidacionAbandonada>(
        [&] { cab = AlmacenConciliacion(m_.sesion).leerCabecera(numeroAlmacenado(texto)); }, preguntar);
    if (!cab) {
        m_.NumeroNuevo = texto;  // free: the window's once its account is accepted
        return;
    }
    if (igual(cab->tipo, otroModo()))
        return rechazar(m_.banco() ? mensajes::kHechaEnCuentas : mensajes::kHechaEnBancos);
    abrirGuardada(texto, cab->cuenta.trimmed(), preguntar);
}

bool EntradaConciliacion::tomadaEntretanto(const QString& numero) {
    const auto cab = AlmacenConciliacion(m_.sesion).leerCabecera(numeroAlmacenado(numero));
    if (!cab) return false;
    // Shown at once: letting the number go proposes another in the box.
    m_.HuboError = true;
    m_.sesion.dialogos.mensaje(mensajes::numeroTomado(numero, cab->cuenta.trimmed()),
                               estilo::kSoloAceptar | estilo::kCritico, mensajes::kAvisoOperador);
    SoltarTomada(m_);
    return true;
}

void EntradaConciliacion::abrirGuardada(const QString& numero, const QString& cuenta,
                                        const PreguntaError& preguntar) {
    // The window holds it from here: the opening's own validation of its account switches the
    // detail on for it.
    m_.Abierta = ConciliacionEnVentana{.numero = numero, .cuenta = cuenta};
    m_.ConciliacionCargada = true;
    const Desenlace d = ejecutarPaso([&] { AbrirConciliacion(m_, cabecera_, servicios_); }, preguntar);
    // An account refused, or an opening left before its account was accepted, shows nothing of
    // it: the window holds none, nor its lock.
    if (!DetalleActivo(m_)) {
        SoltarConciliacion(m_);
        m_.TxtFields.fijarTexto(campo::IdConciliacion, numero);
        m_.HuboError = true;
    }
    if (d == Desenlace::Abandonado) throw ValidacionAbandonada{};
}

void EntradaConciliacion::reabrir(const PreguntaError& preguntar) {
    const QString numero = m_.Abierta->numero;
    std::optional<AlmacenConciliacion::CabeceraGuardada> cab;
    ejecutarPasoOSalir<ValidacionAbandonada>(
        [&] { cab = AlmacenConciliacion(m_.sesion).leerCabecera(numeroAlmacenado(numero)); }, preguntar);
    if (cab) abrirGuardada(numero, cab->cuenta.trimmed(), preguntar);
}

bool EntradaConciliacion::numeroOcupado(int indice, qint64 numero) {
    // The lock: a stored number is taken here, before anything is loaded; a new number is only
    // tested (its first write takes it).
    auto& s = m_.sesion;
    const QString caja = QString::number(numero);
    const auto guardadaCab = AlmacenConciliacion(s).leerCabecera(numeroAlmacenado(caja));
    // A header of the other mode is refused later, with no lock taken.
    const bool guardada = guardadaCab && !igual(guardadaCab->tipo, otroModo());
    // A database that takes no writes: a stored reconciliation opens for viewing only (no lock,
    // nothing written); a new one cannot be made.
    if (BaseSoloLectura(s)) {
        if (guardadaCab) return false;
        rechazar(mensajes::noSePuedeCrear(s.datos.NombreBase, caja));
        return true;
    }
    const QString dueno = guardada ? TomarBloqueo(s, caja) : BloqueoAjeno(s, caja);
    if (dueno.isEmpty()) return false;
    // A take-over the administrator already agreed to (another number typed while one was open).
    if (tomaAceptada_ == caja || preguntarToma(dueno)) {
        ForzarBloqueo(s, caja);
        return false;
    }
    // The next number is proposed only while a number is being typed.
    if (!esAdministrador() && m_.TxtFields.habilitada(campo::IdConciliacion))
        m_.TxtFields.fijarTexto(indice, QString::number(numero + 1));
    m_.HuboError = true;
    return true;
}

bool EntradaConciliacion::otroDisponible(qint64 numero) {
    auto& s = m_.sesion;
    tomaAceptada_.clear();
    const QString texto = QString::number(numero);
    const auto cab = AlmacenConciliacion(s).leerCabecera(numeroAlmacenado(texto));
    if (cab && igual(cab->tipo, otroModo())) {
        rechazar(m_.banco() ? mensajes::kHechaEnCuentas : mensajes::kHechaEnBancos);
        return false;
    }
    if (BaseSoloLectura(s)) return true;
    const QString dueno = BloqueoAjeno(s, texto);
    if (dueno.isEmpty()) return true;
    if (!preguntarToma(dueno)) return false;
    tomaAceptada_ = texto;
    return true;
}

bool EntradaConciliacion::preguntarToma(const QString& dueno) {
    auto& s = m_.sesion;
    if (esAdministrador())
        return s.dialogos.mensaje(mensajes::bloqueoForzable(dueno),
                                  estilo::kSiNo | estilo::kSegundoBoton | estilo::kCritico,
                                  kTituloPrograma) == respuesta::kSi;
    s.dialogos.mensaje(mensajes::bloqueo(dueno), estilo::kSoloAceptar | estilo::kCritico, kTituloPrograma);
    return false;
}

bool EntradaConciliacion::esAdministrador() {
    auto& s = m_.sesion;
    return s.datos
               .ValorCampo(QStringLiteral("TA_USUARIOS"), s.UsuarioActual, QStringLiteral("Administrador"),
                           QStringLiteral("NOMBRE"))
               .toInt() == 1;
}

void EntradaConciliacion::abrirNueva(const QString& cuenta) {
    const QString numero = m_.TxtFields.texto(campo::IdConciliacion).trimmed();
    m_.Abierta = ConciliacionEnVentana{.numero = numero, .cuenta = cuenta, .nueva = true};
}

void EntradaConciliacion::cambiarCuenta(const QString& cuenta) {
    if (m_.Abierta) m_.Abierta->cuenta = cuenta;
}

bool EntradaConciliacion::cuentaFija() {
    return m_.Abierta && AlmacenConciliacion(m_.sesion).tieneDatos(m_.NumeroAlmacenado());
}

void EntradaConciliacion::sigueLibre() {
    if (!m_.Abierta || !m_.Abierta->nueva) return;
    tomadaEntretanto(m_.Abierta->numero);
}

void SoltarConciliacion(ModeloTrelvada& m) {
    LiberarBloqueo(m.sesion, m.NumeroDeLaVentana());
    m.Inicializa();
}

void SoltarTomada(ModeloTrelvada& m) {
    LiberarBloqueo(m.sesion, m.NumeroDeLaVentana());
    m.Abierta.reset();
    m.ConciliacionCargada = false;
    m.DetalleOn(false);
    m.habilitar(ctl::CmdEjecutar, true);
    m.ProximoNumero();
    m.enfocarCaja(m.TxtFields.IndiceCampo(campo::IdConciliacion));
}

void SoltarSiTomada(ModeloTrelvada& m, const QString& numero) {
    if (!m.Abierta || !m.Abierta->nueva || m.Abierta->numero != numero) return;
    bool tomada = false;
    try {
        tomada = AlmacenConciliacion(m.sesion).existeCabecera(numeroAlmacenado(numero));
    } catch (const ErrorTrelvada&) {
        // Unread: the next command's guard asks again.
        m.sesion.datos.LimpiarErrores();
    }
    if (tomada) SoltarTomada(m);
}

}  // namespace trelvada::conciliacion
