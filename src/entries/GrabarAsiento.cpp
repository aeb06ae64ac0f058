// The save of the balancing-entry window: two journal lines and the voucher statements in one
// transaction, renumbered when another workstation took the number first.
#include "core/Fechas.h"
#include "core/Sentencias.h"
#include "entries/Mensajes.h"
#include "entries/ModeloFrmConciliacion.h"
#include "entries/Talonario.h"
#include "ledger/LibroMayor.h"
#include "platform/FallaBase.h"
#include "platform/Mensajes.h"
#include "platform/RespuestasError.h"

namespace trelvada::asientos {

namespace {
constexpr int kIntentos = 5;
// Thrown when the person leaves a step of the attempt from its error dialog.
struct AsientoAbandonado {};
}  // namespace

void ModeloFrmConciliacion::Grabar() {
    Aceptar = false;
    for (int intentos = 0;; ++intentos) {
        if (intentos >= kIntentos) {
            avisar(mensajes::kNumeracionDuplicada, estilo::kInformacion, trelvada::mensajes::kTituloAtencion);
            return;
        }
        try {
            GrabarAsiento();
        } catch (const AsientoAbandonado&) {
            // Leaving the attempt from the error dialog reports no save; its transaction rolled back.
            error_ = true;
        }
        if (!duplicado_) break;
        error_ = false;
        duplicado_ = false;
        ProponerNumero();
        recordarRenumerado();
        // The next attempt proposes again under its write lock, where no other workstation can
        // take the number before it is claimed.
        renumerar_ = true;
    }
    if (error_) return;
    if (!numeroRenumerado_.isEmpty()) {
        avisar(mensajes::numeroAsignado(numeroRenumerado_), estilo::kInformacion,
               trelvada::mensajes::kTituloAvisoOperador);
        numeroRenumerado_.clear();
    }
    Aceptar = true;
    visible = false;
    emit ocultar();
}

void ModeloFrmConciliacion::recordarRenumerado() {
    numeroRenumerado_ = TxtFields.texto(QStringLiteral("SUCURSAL")) + QLatin1Char(' ') +
                        TxtFields.texto(QStringLiteral("NUMERO")) + TxtFields.texto(QStringLiteral("LETRA"));
}

bool ModeloFrmConciliacion::ArmarLinea(QList<SentenciaSql>& sentencias, const QString& cuenta, int secuencia,
                                       const QString& debeHaber) {
    if (cuenta.trimmed().isEmpty()) {
        avisar(mensajes::kFaltanCuentas, estilo::kCritico, trelvada::mensajes::kTituloAtencion);
        error_ = true;
        return false;
    }
    using core::AgregaCampo;
    namespace t = core::tipo;
    auto& s = sesion_;
    const auto& v = valores_;
    AgregaCampo(s, QStringLiteral("Fecha"), v.fecha, t::kTexto, true);
    AgregaCampo(s, QStringLiteral("MES_OPERATIVO"), v.fecha.month(), t::kTexto);
    AgregaCampo(s, QStringLiteral("[NUMERO ASIENTO]"), v.nroAsiento, t::kNumero);
    AgregaCampo(s, QStringLiteral("CUENTA"), cuenta.trimmed(), t::kTexto);
    AgregaCampo(s, QStringLiteral("Secuencia"), secuencia, t::kNumero);
    AgregaCampo(s, QStringLiteral("CabImporte"), v.importe.aVariant(), t::kNumero);
    AgregaCampo(s, QStringLiteral("FechaSubdiario"), v.fecha, t::kTexto);
    AgregaCampo(s, QStringLiteral("[DEBE-HABER]"), debeHaber, t::kTexto);
    AgregaCampo(s, QStringLiteral("Importe"), v.importe.abs().aVariant(), t::kNumero);
    AgregaCampo(s, QStringLiteral("Periodo"), v.periodo, t::kTexto);
    AgregaCampo(s, QStringLiteral("TC"), TxtFields.texto(QStringLiteral("TC")), t::kTexto);
    AgregaCampo(s, QStringLiteral("Sucursal"), TxtFields.texto(QStringLiteral("SUCURSAL")), t::kTexto);
    AgregaCampo(s, QStringLiteral("Numero"), TxtFields.texto(QStringLiteral("NUMERO")), t::kTexto);
    AgregaCampo(s, QStringLiteral("Letra"), TxtFields.texto(QStringLiteral("LETRA")), t::kTexto);
    AgregaCampo(s, QStringLiteral("Tipo_Reg"), v.tipoReg, t::kTexto);
    AgregaCampo(s, QStringLiteral("Detalle"), TxtFields.texto(QStringLiteral("Observaciones")), t::kTexto);
    AgregaCampo(s, QStringLiteral("Moneda"), QStringLiteral("   1"), t::kTexto);
    AgregaCampo(s, QStringLiteral("IdCajas"), ClsUtilidades::CodigoAncho(s.CajaActual, 4), t::kTexto);
    AgregaCampo(s, QStringLiteral("UNegocio"), v.unidad, t::kTexto);
    AgregaCampo(s, QStringLiteral("USUARIO_LOGEADO"), s.UsuarioActual, t::kTexto);
    AgregaCampo(s, QStringLiteral("Fechahora_Grabacion"), s.reloj.ahora(), t::kTexto);
    core::ArmaSentenciaScript(s.CamposSQL, sentencias, mayor::LibroMayor::tabla());
    return true;
}

// A failed batch of the attempt: a duplicate key (the number or the entry was taken meanwhile)
// asks for the next number; any other failure leaves its description in `motivo`, shown once the
// transaction is rolled back.
bool ModeloFrmConciliacion::fallaLote(const QList<SentenciaSql>& lote, QString& motivo) {
    QList<SentenciaSql> sentencias;
    for (const SentenciaSql& s : lote)
        if (!s.sql.trimmed().isEmpty()) sentencias.append(s);
    if (sentencias.isEmpty()) return false;
    const PreguntaError preguntar = dialogoDeError(sesion_.util, QStringLiteral("GrabarAsiento"));
    bool ejecutado = false;
    ejecutarPasoOSalir<AsientoAbandonado>([&] { ejecutado = sesion_.datos.EjecutarLote(sentencias); },
                                          preguntar);
    if (ejecutado) return false;
    const ErrorBase e = sesion_.datos.Errores().isEmpty() ? ErrorBase{} : sesion_.datos.Errores().first();
    if (e.numeroNativo == nativo::kClaveDuplicada || e.numeroNativo == nativo::kIndiceUnicoDuplicado) {
        duplicado_ = true;
    } else {
        motivo = TextoDeLaBase(e);
        error_ = true;
    }
    return true;
}

void ModeloFrmConciliacion::GrabarAsiento() {
    if (!DatosValidos()) return;

    valores_ = Valores{};
    const PreguntaError preguntar = dialogoDeError(sesion_.util, QStringLiteral("GrabarAsiento"));
    const QString tc = TxtFields.texto(QStringLiteral("TC"));
    const QString unidad = cboUNegocio.value(unidadElegida).left(4);
    ejecutarPasoOSalir<AsientoAbandonado>(
        [&] {
            valores_.fecha =
                ClsUtilidades::FechaSQL(TxtFields.texto(QStringLiteral("Fecha"))).value_or(QDate());
            valores_.importe = ClsUtilidades::ValorMoneda(TxtFields.texto(QStringLiteral("Importe")));
            valores_.unidad = ClsUtilidades::CodigoAncho(unidad, 4);
        },
        preguntar);
    ejecutarPasoOSalir<AsientoAbandonado>(
        [&] { valores_.periodo = core::PeriodoDeFecha(sesion_, valores_.fecha); }, preguntar);
    ejecutarPasoOSalir<AsientoAbandonado>([&] { valores_.tipoReg = numeracion_.ObtieneTipoRegCont(tc); },
                                          preguntar);

    const QString cuenta = TxtFields.texto(QStringLiteral("Cuenta"));
    const QString cuentaContra = TxtFields.texto(QStringLiteral("CuentaContra"));
    if (cuenta.trimmed().isEmpty() || cuentaContra.trimmed().isEmpty()) {
        avisar(mensajes::kFaltanCuentas, estilo::kCritico, trelvada::mensajes::kTituloAtencion);
        error_ = true;
        return;
    }

    // One transaction: the voucher number, the entry's lines and what the caller adds to them. It
    // begins holding the embedded engine's write lock, so the number proposed and claimed in it and
    // the entry number read in it stay free until the commit.
    std::optional<Transaccion> transaccion;
    ejecutarPasoOSalir<AsientoAbandonado>(
        [&] { transaccion.emplace(sesion_.datos, Transaccion::Inicio::Escritura); }, preguntar);
    // Whatever leaves the attempt unconfirmed takes back what the caller showed; a message waits
    // for the rollback, so that no other workstation waits on a person.
    bool seguido = false, confirmado = false;
    const auto deshacer = [&] {
        if (confirmado || !transaccion) return;
        transaccion.reset();
        if (seguido) tras_.asientoAnulado();
    };
    struct AlSalir {
        std::function<void()> f;
        ~AlSalir() { f(); }
    } alSalir{deshacer};
    const auto fallar = [&](const QString& mensaje, int icono, const QString& titulo) {
        deshacer();
        if (!mensaje.isEmpty()) avisar(mensaje, icono, titulo);
        error_ = true;
    };

    if (renumerar_) {
        renumerar_ = false;
        ejecutarPasoOSalir<AsientoAbandonado>([&] { ProponerNumero(); }, preguntar);
        recordarRenumerado();
    }

    VeredictoNumeracion veredicto;
    QList<SentenciaSql> delComprobante;
    ejecutarPasoOSalir<AsientoAbandonado>(
        [&] {
            const QString sistema = ClsUtilidades::ValorNulo(
                sesion_.datos.ValorCampo(QStringLiteral("VT_TA_CPTE"), tc.trimmed(),
                                         QStringLiteral("SISTEMA"), QStringLiteral("CODIGO")));
            QString letra = TxtFields.texto(QStringLiteral("LETRA"));
            const QString contador =
                QString::number(ClsUtilidades::ValorEntero(TxtFields.texto(QStringLiteral("NUMERO"))) + 1);
            veredicto =
                numeracion_.ConsultaComprobante(tc, sistema, TxtFields.texto(QStringLiteral("SUCURSAL")),
                                                contador, letra, true, delComprobante, true, false);
        },
        preguntar);
    if (!veredicto.valido && !veredicto.externo) {
        // A commit left from its error dialog has said why already.
        return fallar(veredicto.mensaje, estilo::kCritico, trelvada::mensajes::kTituloKxAvisoUsuario);
    }

    // The number is claimed first: the control row's unique key refuses a number another workstation
    // holds.
    QString motivo;
    if (fallaLote(delComprobante, motivo))
        return fallar(motivo, estilo::kCritico, trelvada::mensajes::kTituloKxAvisoUsuario);

    // The entry number is read inside the transaction, after the claim, so that two entries of one
    // month never share it.
    ejecutarPasoOSalir<AsientoAbandonado>(
        [&] {
            valores_.nroAsiento = numeracion_.ObtieneProximoNroAsiento(valores_.fecha.month(),
                                                                       valores_.periodo, valores_.tipoReg);
        },
        preguntar);
    if (valores_.nroAsiento <= 0)
        return fallar(mensajes::kSinNumeroDeAsiento, estilo::kCritico, trelvada::mensajes::kTituloAtencion);

    // A positive amount debits the bank account; zero or a negative one credits it.
    const QString lado = valores_.importe > Moneda() ? QStringLiteral("D") : QStringLiteral("H");
    const QString contrario = lado == QLatin1String("H") ? QStringLiteral("D") : QStringLiteral("H");
    QList<SentenciaSql> lineas;
    bool armadas = false;
    ejecutarPasoOSalir<AsientoAbandonado>(
        [&] {
            armadas = ArmarLinea(lineas, cuenta, 1, lado) && ArmarLinea(lineas, cuentaContra, 2, contrario);
        },
        preguntar);
    if (!armadas) return;
    if (fallaLote(lineas, motivo))
        return fallar(motivo, estilo::kCritico, trelvada::mensajes::kTituloKxAvisoUsuario);

    bool seguir = false;
    seguido = true;
    ejecutarPasoOSalir<AsientoAbandonado>(
        [&] {
            seguir = tras_.asientoGrabado(tc, TxtFields.texto(QStringLiteral("SUCURSAL")),
                                          TxtFields.texto(QStringLiteral("NUMERO")),
                                          TxtFields.texto(QStringLiteral("LETRA")));
        },
        preguntar);
    if (!seguir)
        return fallar(mensajes::kAsientoNoGrabado, estilo::kCritico,
                      trelvada::mensajes::kTituloKxAvisoUsuario);

    if (!transaccion->confirmar()) {
        // A commit the database refused is no save.
        const QString motivoConfirmacion = PrimerTextoDeLaBase(sesion_.datos, mensajes::kAsientoNoGrabado);
        return fallar(motivoConfirmacion, estilo::kCritico, trelvada::mensajes::kTituloKxAvisoUsuario);
    }
    confirmado = true;
}

}  // namespace trelvada::asientos
