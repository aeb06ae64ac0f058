/*
 * Guards a reconciliation number with its lock and opens the stored reconciliation into the
 * window. The lock functions pass the number box text to the store; GuardiaDelDueno wraps the
 * ownership test as a function to be run later, which refuses by throwing. AbrirConciliacion runs
 * a list of steps in order: header, read-only state, boxes, account validation, lists. The steps
 * share local variables and the window model, so a later step depends on what an earlier one left
 * there.
 */
#include "reconciliation/window/AperturaConciliacion.h"

#include "platform/FallaBase.h"
#include "platform/RespuestasError.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/CabeceraTrelvada.h"
#include "reconciliation/window/Mensajes.h"
#include "reconciliation/window/PuertasComando.h"

namespace trelvada::conciliacion {

QString BloqueoAjeno(core::Sesion& sesion, const QString& textoCaja) {
    return AlmacenConciliacion(sesion).bloqueoAjeno(textoCaja);
}

QString TomarBloqueo(core::Sesion& sesion, const QString& textoCaja) {
    return AlmacenConciliacion(sesion).tomarBloqueo(textoCaja);
}

void ForzarBloqueo(core::Sesion& sesion, const QString& textoCaja) {
    AlmacenConciliacion(sesion).forzarBloqueo(textoCaja);
}

ClsAccesoDatos::Guardia GuardiaDelDueno(core::Sesion& sesion, const QString& textoCaja,
                                        std::function<bool()> nueva) {
    // The session is held by reference and must outlive the returned guard; the text and nueva are
    // kept as copies.
    return [&sesion, textoCaja, nueva = std::move(nueva)] {
        AlmacenConciliacion almacen(sesion);
        if (almacen.confirmarBloqueo(textoCaja)) {
            // The header is looked up only after the lock is confirmed, and nueva is asked at each
            // run, not when the guard is built. An empty nueva skips the test.
            if (nueva && nueva()) NumeroTomado(sesion, textoCaja);
            return;
        }
        // The owner is read by a separate call after the refusal, so it can come back empty; the
        // message then says that the lock was not confirmed instead of naming someone.
        const QString dueno = almacen.bloqueoAjeno(textoCaja);
        throw ErrorTrelvada(
            errores::kNumeroDeOtro,
            dueno.isEmpty() ? mensajes::bloqueoNoConfirmado(textoCaja.trimmed()) : mensajes::bloqueo(dueno),
            QStringLiteral("Trelvada"));
    };
}

void NumeroTomado(core::Sesion& sesion, const QString& textoCaja) {
    // The box text is brought to its stored form for the lookup. No header means that the number
    // is still free, and the function returns quietly.
    const auto cab = AlmacenConciliacion(sesion).leerCabecera(numeroAlmacenado(textoCaja));
    if (!cab) return;
    throw ErrorTrelvada(errores::kNumeroDeOtro,
                        mensajes::numeroTomado(textoCaja.trimmed(), cab->cuenta.trimmed()),
                        QStringLiteral("Trelvada"));
}

void LiberarBloqueo(core::Sesion& sesion, const QString& textoCaja) {
    // Nothing was taken on a database that takes no writes, and its delete would fail.
    if (BaseSoloLectura(sesion)) return;
    // Leaves the loop when the release succeeds or when the notice returns false; otherwise the
    // release is tried again.
    for (;;) {
        ErrorBase motor;
        try {
            AlmacenConciliacion(sesion).liberarBloqueo(textoCaja);
            return;
        } catch (const ErrorTrelvada& e) {
            // Kept outside the try block, so that the notice is shown after the exception has been
            // dealt with.
            motor = ErrorDelMotor(e.info());
        }
        // A release never stops a command, but a row left behind keeps other workstations out of
        // the number: said, with a retry while the database as a whole refuses.
        const QString texto = ConTextoDelMotor(
            mensajes::bloqueoNoLiberado(textoCaja.trimmed(), FallaDeLaBase(motor).value_or(QStringLiteral(
                                                                 "la base de datos la rechazó"))),
            motor.descripcion);
        // Returning here can leave the lock row in place, and the caller gets no sign of it.
        if (!avisarFallaDeLaBase(sesion.dialogos, texto, motor)) return;
    }
}

bool BaseSoloLectura(const core::Sesion& sesion) {
    return sesion.datos.BaseSoloLectura();
}

void AvisarSoloLectura(ModeloTrelvada& m) {
    auto& s = m.sesion;
    // The database is tested first, so a finalized reconciliation on a read-only database is
    // explained by the database.
    if (BaseSoloLectura(s))
        s.dialogos.mensaje(mensajes::baseSoloLectura(s.datos.NombreBase),
                           estilo::kSoloAceptar | estilo::kExclamacion, kTituloPrograma);
    else
        s.dialogos.mensaje(mensajes::kMensajeFinalizada, estilo::kSoloAceptar, kTituloPrograma);
}

bool DetalleActivo(const ModeloTrelvada& m) {
    return !m.TxtFields.habilitada(campo::IdConciliacion);
}

void AbrirConciliacion(ModeloTrelvada& m, CabeceraTrelvada& cabecera, ServiciosTrelvada& servicios) {
    auto& s = m.sesion;
    // The flag keeps a call that arrives during an opening from starting a second load: such a
    // call only sorts the lists and sets the focus.
    if (!m.AbriendoConciliacion) {
        m.AbriendoConciliacion = true;
        // The header is read whole first: the account's follow-ups and the reload below run their
        // own statements on the connection.
        std::optional<AlmacenConciliacion::CabeceraGuardada> cab;
        // A step sets fin when there is nothing to go on with: no header, or a refused account.
        // Later steps use cab without testing it, so they rely on the run ending there.
        bool fin = false;
        // The steps capture locals by reference, so they must finish before this function returns.
        const std::vector<std::function<void()>> pasos = {
            [&] {
                cab = AlmacenConciliacion(s).leerCabecera(m.NumeroAlmacenado());
                fin = !cab;
            },
            [&] {
                // Reset first, so that the state of a reconciliation opened before does not carry
                // over. A finalized one is told as such even on a read-only database, so only one
                // message appears.
                m.SoloLectura = false;
                if (cab->finalizada) {
                    s.dialogos.mensaje(mensajes::kIngresadaFinalizada,
                                       estilo::kSoloAceptar | estilo::kInformacion, mensajes::kAvisoUsuario);
                    m.SoloLectura = true;
                } else if (BaseSoloLectura(s)) {
                    s.dialogos.mensaje(
                        mensajes::abiertaSoloConsulta(s.datos.NombreBase, m.NumeroDeLaVentana()),
                        estilo::kSoloAceptar | estilo::kInformacion, mensajes::kAvisoUsuario);
                    m.SoloLectura = true;
                }
            },
            [&] { m.TxtFields.fijarTexto(campo::Cuenta, cab->cuenta); },
            [&] {
                for (const QString* c : {&campo::Cuenta, &campo::FechaH, &campo::FechaD2, &campo::FechaH2})
                    m.TxtFields.habilitar(*c, false);
            },
            [&] {
                // A start date already in the box is kept, and only an empty box gets the stored
                // one. The end date further down is overwritten in any case.
                if (m.TxtFields.texto(campo::FechaD).trimmed().isEmpty())
                    m.TxtFields.fijarTexto(campo::FechaD, fechaCaja(cab->fechaDesde));
            },
            [&] {
                // Passes a Return key on the account box to the header, which starts the account's
                // validation. The account text must be in the box by then, hence the earlier step.
                int enter = Qt::Key_Return;
                cabecera.TxtFields_KeyDown(m.TxtFields.IndiceCampo(campo::Cuenta), enter, 0);
                // An account the validation refuses opens nothing (the door lets the number go).
                fin = !DetalleActivo(m);
            },
            [&] { m.TxtFields.fijarTexto(campo::Obs, cab->observaciones.trimmed()); },
            [&] { m.TxtFields.fijarTexto(campo::FechaH, fechaCaja(cab->fechaHasta)); },
            [&] {
                // A header without a second period shows the first one instead: with a first start
                // of 1 March and no second start, FechaD2 gets 1 March. The end date follows the
                // same rule.
                const QString desde2 = fechaCaja(cab->fechaDesde2);
                m.TxtFields.fijarTexto(campo::FechaD2,
                                       desde2.isEmpty() ? fechaCaja(cab->fechaDesde) : desde2);
            },
            [&] {
                const QString hasta2 = fechaCaja(cab->fechaHasta2);
                m.TxtFields.fijarTexto(campo::FechaH2,
                                       hasta2.isEmpty() ? fechaCaja(cab->fechaHasta) : hasta2);
            },
            [&] {
                // The period as stored: the gate lets a stored period pass as it stands.
                RecordarCarga(m, {fechaCaja(cab->fechaDesde), fechaCaja(cab->fechaHasta),
                                  m.TxtFields.texto(campo::FechaD2), m.TxtFields.texto(campo::FechaH2)});
                // Comes after the dates have been filled in and remembered. The second period was
                // remembered from the boxes, not from cab, because the boxes already hold the
                // fallback dates.
                servicios.CargarConciliacion(false);
                servicios.RefrescarIconos();
            },
            [&] {
                // SoloLectura covers both a finalized reconciliation and a read-only database,
                // whereas the switch-off of delete below is for the database alone.
                m.TxtFields.habilitar(campo::FechaD, !m.SoloLectura);
                GrisarSoloLectura(m, m.SoloLectura);
                // Nor can a database that takes no writes delete it.
                if (BaseSoloLectura(s)) m.UtilVox1.setBorrarenabled(false);
            },
        };
        // An error in a step goes to the dialog of this handler, whose answer is handed back to
        // the runner.
        const bool completa = ejecutarHastaFin(
            pasos, fin, [&s](const ErrorInfo& e) { return s.util.DialogoError(e, QString()); });
        if (!completa) {
            // Cleared on this way out too; a flag left set would make later calls skip the load.
            m.AbriendoConciliacion = false;
            return;
        }
        m.AbriendoConciliacion = false;
        servicios.MostrarSaldos();
    }
    m.OrdenarListas();
    m.enfocarLista(Lado::Derecha);
}

}  // namespace trelvada::conciliacion
