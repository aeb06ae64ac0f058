// The save of the balancing-entry window: two journal lines and the voucher statements in one
// transaction, renumbered when another workstation took the number first.
#include "core/Fechas.h"
#include "core/Sentencias.h"
#include "entries/ModeloFrmConciliacion.h"
#include "entries/Talonario.h"
#include "platform/RespuestasError.h"

namespace trelvada::asientos {

namespace {
constexpr int kIntentos = 5;
QString kTituloCaja() {
    return QStringLiteral("KX - Aviso al Usuario");
}
}  // namespace

bool ModeloFrmConciliacion::paso(const std::function<void()>& accion) {
    const Desenlace desenlace = ejecutarPaso(accion, [&](const ErrorInfo& e) {
        return sesion_.util.DialogoError(e, QStringLiteral("GrabarAsiento"));
    });
    if (desenlace != Desenlace::Abandonado) return true;
    // Leaving the attempt from the error dialog never leaves a transaction open nor reports a save.
    if (transaccionAbierta_) {
        sesion_.datos.EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION"));
        transaccionAbierta_ = false;
    }
    error_ = true;
    return false;
}

void ModeloFrmConciliacion::Grabar() {
    Aceptar = false;
    for (int intentos = 0;; ++intentos) {
        if (intentos >= kIntentos) {
            avisar(QStringLiteral(
                       "Se ha detectado la numeracion duplicada!\r\nCambie la misma y vuelva a intentarlo!"),
                   estilo::kInformacion, QStringLiteral("Atención"));
            return;
        }
        GrabarAsiento();
        if (!duplicado_) break;
        error_ = false;
        duplicado_ = false;
        ProponerNumero();
        numeroRenumerado_ = TxtFields.texto(QStringLiteral("SUCURSAL")) + QLatin1Char(' ') +
                            TxtFields.texto(QStringLiteral("NUMERO")) +
                            TxtFields.texto(QStringLiteral("LETRA"));
    }
    if (error_) return;
    if (!numeroRenumerado_.isEmpty()) {
        avisar(QStringLiteral("El numero asignado es: ") + numeroRenumerado_, estilo::kInformacion,
               QStringLiteral("Aviso al Operador"));
        numeroRenumerado_.clear();
    }
    Aceptar = true;
    visible = false;
    emit ocultar();
}

bool ModeloFrmConciliacion::ArmarLinea(QList<SentenciaSql>& sentencias, const QString& cuenta, int secuencia,
                                       const QString& debeHaber) {
    if (cuenta.trimmed().isEmpty()) {
        avisar(QStringLiteral("Faltan configurar las cuentas.\r\nImposible realizar el asiento."),
               estilo::kCritico, QStringLiteral("Atención"));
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
    core::ArmaSentenciaScript(s.CamposSQL, sentencias, QStringLiteral("MV_ASIENTOS"));
    return true;
}

void ModeloFrmConciliacion::GrabarAsiento() {
    QList<SentenciaSql> sentencias;
    if (!DatosValidos()) return;

    valores_ = Valores{};
    const QString tc = TxtFields.texto(QStringLiteral("TC"));
    const QString unidad = cboUNegocio.value(unidadElegida).left(4);
    if (!paso([&] {
            valores_.fecha =
                ClsUtilidades::FechaSQL(TxtFields.texto(QStringLiteral("Fecha"))).value_or(QDate());
            valores_.importe = ClsUtilidades::ValorMoneda(TxtFields.texto(QStringLiteral("Importe")));
            valores_.unidad = ClsUtilidades::CodigoAncho(unidad, 4);
        }))
        return;
    if (!paso([&] { valores_.periodo = core::PeriodoDeFecha(sesion_, valores_.fecha); })) return;
    if (!paso([&] { valores_.tipoReg = numeracion_.ObtieneTipoRegCont(tc); })) return;
    if (!paso([&] {
            valores_.nroAsiento = numeracion_.ObtieneProximoNroAsiento(valores_.fecha.month(),
                                                                       valores_.periodo, valores_.tipoReg);
        }))
        return;
    if (valores_.nroAsiento <= 0) {
        avisar(QStringLiteral("No se pudo obtener el número de asiento.\r\nImposible realizar el asiento."),
               estilo::kCritico, QStringLiteral("Atención"));
        error_ = true;
        return;
    }

    // A positive amount debits the bank account; zero or a negative one credits it.
    const QString lado = valores_.importe > Moneda() ? QStringLiteral("D") : QStringLiteral("H");
    const QString contrario = lado == QLatin1String("H") ? QStringLiteral("D") : QStringLiteral("H");
    bool armadas = false;
    if (!paso([&] {
            armadas = ArmarLinea(sentencias, TxtFields.texto(QStringLiteral("Cuenta")), 1, lado) &&
                      ArmarLinea(sentencias, TxtFields.texto(QStringLiteral("CuentaContra")), 2, contrario);
        }))
        return;
    if (!armadas) return;

    VeredictoNumeracion veredicto;
    if (!paso([&] {
            const QString sistema = ClsUtilidades::ValorNulo(
                sesion_.datos.ValorCampo(QStringLiteral("VT_TA_CPTE"), tc.trimmed(),
                                         QStringLiteral("SISTEMA"), QStringLiteral("CODIGO")));
            QString letra = TxtFields.texto(QStringLiteral("LETRA"));
            const QString contador =
                QString::number(ClsUtilidades::ValorEntero(TxtFields.texto(QStringLiteral("NUMERO"))) + 1);
            QList<SentenciaSql> delComprobante;
            veredicto =
                numeracion_.ConsultaComprobante(tc, sistema, TxtFields.texto(QStringLiteral("SUCURSAL")),
                                                contador, letra, true, delComprobante, true, false);
            sentencias += delComprobante;
        }))
        return;
    if (!veredicto.valido && !veredicto.externo) {
        // A commit left from its error dialog has said why already.
        if (!veredicto.mensaje.isEmpty()) avisar(veredicto.mensaje, estilo::kCritico, kTituloCaja());
        error_ = true;
        return;
    }

    QList<SentenciaSql> lote{{QStringLiteral("BEGIN TRANSACTION"), {}}};
    for (const SentenciaSql& s : sentencias)
        if (!s.sql.trimmed().isEmpty()) lote.append(s);
    if (!paso([&] {
            transaccionAbierta_ = true;
            sesion_.datos.EjecutarLote(lote);
        }))
        return;

    paso([&] {
        const QList<ErrorBase> errores = sesion_.datos.Errores();
        if (!errores.isEmpty()) {
            sesion_.datos.EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION"));
            transaccionAbierta_ = false;
            if (errores.first().numeroNativo == nativo::kClaveDuplicada) {
                duplicado_ = true;
            } else {
                avisar(errores.first().descripcion, estilo::kCritico, kTituloCaja());
                error_ = true;
            }
            return;
        }
        if (!sesion_.datos.EjecutarSQL(QStringLiteral("COMMIT TRANSACTION"))) {
            // A commit the database refused is no save.
            const QString motivo =
                sesion_.datos.Errores().isEmpty() ? QString() : sesion_.datos.Errores().first().descripcion;
            sesion_.datos.EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION"));
            transaccionAbierta_ = false;
            avisar(motivo, estilo::kCritico, kTituloCaja());
            error_ = true;
            return;
        }
        transaccionAbierta_ = false;
    });
    // Every way out of an attempt closes what it opened.
    if (transaccionAbierta_) {
        sesion_.datos.EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION"));
        transaccionAbierta_ = false;
        error_ = true;
    }
}

}  // namespace trelvada::asientos
