#include "reconciliation/loading/ComandosCarga.h"

#include "core/Fechas.h"
#include "core/Formatos.h"
#include "ledger/LibroMayor.h"
#include "platform/ClsUtilidades.h"
#include "platform/Comunes.h"
#include "platform/FallaBase.h"
#include "platform/RespuestasError.h"
#include "reconciliation/loading/MotorCarga.h"
#include "reconciliation/loading/RecargaConciliacion.h"
#include "reconciliation/loading/RefrescoBanco.h"
#include "reconciliation/loading/RefrescoCuenta.h"
#include "reconciliation/matching/VentanaMatching.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/AperturaConciliacion.h"
#include "reconciliation/window/Mensajes.h"
#include "reconciliation/window/PuertasComando.h"

namespace trelvada::conciliacion {

namespace {

using comun::dosDigitos;
QString textoFecha(const QDate& d) {
    return d.toString(comun::kFormatoFecha);
}

// The validation every first load starts with; false (button enabled again) when a box refused.
bool validar(ModeloTrelvada& m, ValidacionCabecera& cabecera) {
    m.fijarRelojDeArena(true);
    m.ValidandoCarga = true;
    m.GuardandoDatos = false;
    const bool ok = cabecera.DatosValidos();
    m.ValidandoCarga = false;
    if (!ok) {
        m.habilitar(ctl::CmdEjecutar, true);
        m.fijarRelojDeArena(false);
    }
    return ok;
}

void cierreCarga(ModeloTrelvada& m) {
    // Its header stored, the reconciliation keeps its account.
    if (m.Abierta && !m.Abierta->nueva) m.TxtFields.habilitar(QStringLiteral("CUENTA"), false);
    m.habilitar(ctl::TabConfiguracion, true);
    m.enfocarLista(Lado::Izquierda);
    m.fijarRelojDeArena(false);
    CalcularTotales(m);
}

// The header is stored in the transaction of the first lines: a load that fails or is killed
// before they are stored leaves no header without its lines, and a load that finds no line at all
// writes it at its end.
void cabeceraConLasLineas(ModeloTrelvada& m, MotorCarga& motor) {
    motor.conLasPrimerasLineas([&m] { GrabarCabeceraSiFalta(m); });
}

FinCarga salidaPorError(ModeloTrelvada& m, MotorCarga& motor) {
    motor.limpiar();
    m.habilitar(ctl::CmdEjecutar, true);
    m.fijarRelojDeArena(false);
    return FinCarga::Error;
}

// The first load of either mode. A new number starts from empty lists (in bank mode the left one:
// its right list is the statement, reloaded at the end). An open reconciliation keeps both lists
// as the person left them, ticks and links not saved yet, and gets the lines no reconciliation
// holds appended after its rows.
FinCarga primeraCarga(ModeloTrelvada& m, ValidacionCabecera& cabecera, sesion::Dll_Display& aviso,
                      Procedimiento p) {
    if (!validar(m, cabecera)) return FinCarga::Invalida;
    const bool banco = esBanco(p);
    // The lists are read by the period just validated from now on (a reload too).
    RecordarCarga(m);
    // Only a load the header lets through writes (a refused one takes no lock either); its first
    // write takes the number. Another owner is refused by the owner's gate and by the guard of each
    // transaction.
    QString dueno;
    if (!TomarNumero(m, dueno)) {
        m.HuboError = true;
        return FinCarga::Invalida;
    }
    // A new number whose load stored nothing (refused, or stored meanwhile by another workstation)
    // is not the window's: its lock goes.
    const struct SinCabecera {
        ModeloTrelvada& m;
        ~SinCabecera() {
            if (m.Abierta && m.Abierta->nueva) LiberarBloqueo(m.sesion, m.Abierta->numero);
        }
    } sinCabecera{m};
    RecuperarNoConciliados(m);
    const bool abierta = m.ConciliacionCargada;
    const PreguntaError preguntar = dialogoDeError(m.sesion.util);
    MotorCarga motor(m, aviso, p);
    try {
        cabeceraConLasLineas(m, motor);
        if (!abierta) m.InicializaListas(true, !banco);
        const auto trabajo = [&](const LineaAsiento& l) {
            if (!motor.retenida(l)) motor.agregarLinea(l);
        };
        // Lines the database refused and the person passed over end the load as a failure: the
        // window is left to load again (not as loaded, where a save would store a header without
        // its lines), the lists showing only what was stored.
        const auto pasada = [&](Lado lado) {
            motor.recorrer(lado, trabajo);
            if (motor.hayLineasSinGrabar()) throw Abandono{};
        };
        pasada(Lado::Izquierda);
        if (!banco) pasada(Lado::Derecha);
        // A load that stored no line because it found none writes the header now.
        ejecutarPasoOSalir<Abandono>([&] { GrabarCabeceraSiFalta(m); }, preguntar);
        if (abierta) {
            ejecutarPasoOSalir<Abandono>(
                [&] {
                    m.OrdenarListas();
                    if (!MostrarLiberadas(m)) RefrescarIconos(m);
                },
                preguntar);
        } else if (banco) {
            ejecutarPasoOSalir<Abandono>([&] { CargarConciliacion(m, aviso, true); }, preguntar);
        }
        ejecutarPasoOSalir<Abandono>(
            [&] {
                aviso.CartelCerrar();
                if (banco) m.Lvw.ordenarPredeterminado();
                cierreCarga(m);
            },
            preguntar);
    } catch (const Abandono&) {
        return salidaPorError(m, motor);
    }
    return FinCarga::Completa;
}

}  // namespace

FinCarga CargarMovimientosCta(ModeloTrelvada& m, ValidacionCabecera& cabecera, sesion::Dll_Display& aviso) {
    return primeraCarga(m, cabecera, aviso, Procedimiento::CargaCta);
}

FinCarga CargarMovimientosBco(ModeloTrelvada& m, ValidacionCabecera& cabecera, sesion::Dll_Display& aviso) {
    return primeraCarga(m, cabecera, aviso, Procedimiento::CargaBco);
}

void CmdEjecutar_Click(ModeloTrelvada& m, ValidacionCabecera& cabecera, sesion::Dll_Display& aviso) {
    FinCarga fin;
    if (m.banco()) {
        fin = CargarMovimientosBco(m, cabecera, aviso);
    } else {
        fin = CargarMovimientosCta(m, cabecera, aviso);
    }
    if (fin == FinCarga::Completa) m.habilitar(ctl::CmdEjecutar, false);
}

void CmdCargar_Click(ModeloTrelvada& m, sesion::Dll_Display& aviso) {
    // It adds the period's lines: the lists are read by the period the boxes hold (its command's
    // gate checked them) from now on.
    RecordarCarga(m);
    if (m.banco()) {
        RecuperarNoConciliados(m);
        RefrescarMovimientosBco(m, aviso, true);
    } else {
        RefrescarMovimientosCta(m, aviso, true);
    }
    if (!MostrarLiberadas(m)) RefrescarIconos(m);
    // The refresh follows the ledger's changes (a corrected entry, another workstation's lines): the
    // account's balances move with them, not only the totals "SALDO A CONCILIAR" mirrors.
    MostrarSaldos(m);
}

void ChkConciliados_Click(ModeloTrelvada& m, sesion::Dll_Display& aviso) {
    CargarConciliacion(m, aviso, false);
    RefrescarIconos(m);
}

void RecuperarNoConciliados(ModeloTrelvada& m) {
    core::Sesion& s = m.sesion;
    ejecutarPaso(
        [&] {
            try {
                AlmacenConciliacion(s).liberarSinVinculoDeFinalizadas();
            } catch (const ErrorTrelvada&) {
                // Told as a notice, not as an error to retry.
                if (!s.datos.Errores().isEmpty())
                    s.dialogos.mensaje(PrimerTextoDeLaBase(s.datos), estilo::kSoloAceptar, QString());
            }
        },
        [&s](const ErrorInfo& e) { return s.util.DialogoError(e); });
}

QString FechaHastaPropuesta(const QDate& encontrada) {
    const QDate sig = encontrada.addDays(1);
    return dosDigitos(ClsUtilidades::UltimoDia(sig.month(), sig.year())) + QLatin1Char('/') +
           dosDigitos(sig.month()) + QLatin1Char('/') + QString::number(sig.year());
}

void PeriodoPorDefecto(ModeloTrelvada& m) {
    core::Sesion& s = m.sesion;
    ClsControles& cajas = m.TxtFields;
    const QString cuenta = cajas.texto(QStringLiteral("CUENTA"));
    if (cajas.texto(QStringLiteral("FechaD")).isEmpty()) {
        Recordset rs = mayor::LibroMayor(s.datos).primeraFechaPendiente(cuenta);
        if (!rs.Eof()) {
            const QDate d = rs.Fecha(QStringLiteral("FECHA"));
            cajas.fijarTexto(QStringLiteral("FechaD"),
                             d.isValid() ? textoFecha(d) : rs.Texto(QStringLiteral("FECHA")));
            cajas.habilitar(QStringLiteral("FechaD"), true);
            if (cajas.texto(QStringLiteral("FechaH")).trimmed().isEmpty() && d.isValid())
                cajas.fijarTexto(QStringLiteral("FechaH"), FechaHastaPropuesta(d));
        }
        ClsAccesoDatos::CerrarRecordset(rs);
    }
    const QVariant ultima = AlmacenConciliacion(s).ultimaFechaHasta2(cuenta);
    if (ClsUtilidades::ValorNulo(ultima).isEmpty()) {
        // No reconciliation of the account fixes the second period's start: a new one's box is the
        // person's to type, whatever another account given before greyed it.
        if (!m.Abierta || m.Abierta->nueva) cajas.habilitar(QStringLiteral("FechaD2"), true);
    } else {
        const QDate hasta2 = fechaDeVariant(ultima);
        if (hasta2.isValid()) {
            const QDate d2 = hasta2.addDays(1);
            cajas.fijarTexto(QStringLiteral("FechaD2"), textoFecha(d2));
            cajas.habilitar(QStringLiteral("FechaD2"), false);
            if (cajas.texto(QStringLiteral("FechaH2")).trimmed().isEmpty())
                cajas.fijarTexto(QStringLiteral("FechaH2"),
                                 dosDigitos(core::DiasDelMes(d2.month(), d2.year())) + QLatin1Char('/') +
                                     dosDigitos(d2.month()) + QLatin1Char('/') + QString::number(d2.year()));
        }
    }
}

}  // namespace trelvada::conciliacion
