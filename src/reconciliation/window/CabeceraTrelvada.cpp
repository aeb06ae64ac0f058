#include "reconciliation/window/CabeceraTrelvada.h"

#include <QLocale>

#include "core/Busquedas.h"
#include "platform/ClsUtilidades.h"
#include "platform/Comunes.h"
#include "platform/Recordset.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/AperturaConciliacion.h"
#include "reconciliation/window/Mensajes.h"
#include "reconciliation/window/PuertasComando.h"

namespace trelvada::conciliacion {

namespace {

using comun::dosDigitos;
using comun::igual;

}  // namespace

QString fechaCaja(const QVariant& valor) {
    const QString texto = textoDeVariant(valor).trimmed();
    if (texto.isEmpty()) return {};
    const QDate f = fechaDeVariant(valor);
    return f.isValid() ? f.toString(comun::kFormatoFecha) : texto;
}

bool ejecutarHastaFin(const std::vector<std::function<void()>>& pasos, const bool& fin,
                      const PreguntaError& preguntar) {
    for (const auto& paso : pasos) {
        if (fin) return true;
        if (ejecutarPaso(paso, preguntar) == Desenlace::Abandonado) return false;
    }
    return true;
}

CabeceraTrelvada::CabeceraTrelvada(ModeloTrelvada& modelo, ServiciosTrelvada& servicios)
    : m_(modelo), servicios_(servicios), entrada_(modelo, *this, servicios) {}

bool CabeceraTrelvada::DatosValidos() {
    m_.HuboError = false;
    for (int i : m_.TxtFields.indices()) {
        CampoValida(i);
        if (m_.HuboError) return false;
    }
    // A first load's validation may have filled a period box (an empty one, the account's
    // proposal): what it will store is checked now. A save's validation fills none, and its
    // command's period gate has checked it.
    return m_.GuardandoDatos || PeriodosEnOrden(m_);
}

void CabeceraTrelvada::rechazar(const QString& mensaje) {
    m_.HuboError = true;
    m_.MensajePendiente = mensaje;
}

void CabeceraTrelvada::CampoValida(int indice) {
    m_.HuboError = false;
    m_.MensajePendiente.clear();
    const CajaTexto& caja = m_.TxtFields.caja(indice);
    const QString texto = caja.texto.trimmed();
    const QString dataField = caja.DataField.trimmed();
    const PreguntaError preguntar = dialogoDeError(m_.sesion.util, mensajes::kRutinaCampoValida);
    try {
        if (igual(dataField, campo::IdConciliacion)) {
            validarNumero(indice, texto, preguntar);
        } else if (igual(dataField, campo::Fecha)) {
            ejecutarPasoOSalir<ValidacionAbandonada>([&] { validarFechaAsiento(indice, texto); }, preguntar);
        } else if (igual(dataField, campo::Cuenta)) {
            validarCuenta(indice, texto, preguntar);
        } else if (igual(dataField, campo::FechaD) || igual(dataField, campo::FechaH) ||
                   igual(dataField, campo::FechaD2) || igual(dataField, campo::FechaH2)) {
            if (m_.GuardandoDatos) {
            } else if (texto.isEmpty()) {
                rechazar(mensajes::kFaltanFechas);
            } else if (!ClsUtilidades::FechaSQL(texto)) {
                rechazar(mensajes::kFechaIncorrecta);
            }
        }
    } catch (const ValidacionAbandonada&) {
        // A validation left from the error dialog did not pass: the box keeps the focus and a save
        // stops.
        m_.HuboError = true;
    }
    if (m_.HuboError && !m_.MensajePendiente.isEmpty())
        m_.sesion.dialogos.mensaje(m_.MensajePendiente, estilo::kSoloAceptar | estilo::kCritico,
                                   mensajes::kAvisoOperador);
    m_.MensajePendiente.clear();
}

void CabeceraTrelvada::validarNumero(int indice, const QString& texto, const PreguntaError& preguntar) {
    // A save and a first load work on the reconciliation the window holds: its number is what
    // they store, whatever the box was given meanwhile.
    if (m_.Abierta && (m_.GuardandoDatos || m_.ValidandoCarga)) {
        if (m_.TxtFields.texto(indice) != m_.Abierta->numero)
            m_.TxtFields.fijarTexto(indice, m_.Abierta->numero);
        return validarNumeroAbierto(preguntar);
    }
    if (texto.isEmpty()) return rechazarOtroNumero(mensajes::kFaltaNumero);
    bool esNumero = false;
    const double valor =
        QLocale::c().toDouble(QString(texto).replace(QLatin1Char(','), QLatin1Char('.')), &esNumero);
    const std::optional<qint64> numero = numeroConciliacion(texto);
    if (esNumero && valor < 0) return rechazarOtroNumero(mensajes::kNumeroNegativo);
    if (!numero) return rechazarOtroNumero(mensajes::kNoEsNumero);
    ejecutarPasoOSalir<ValidacionAbandonada>(
        [&] {
            // One number, one text: "007" and "7" are the same reconciliation.
            const QString normal = QString::number(*numero);
            if (m_.TxtFields.texto(indice) != normal) m_.TxtFields.fijarTexto(indice, normal);
        },
        preguntar);
    if (m_.GuardandoDatos) return;
    if (m_.Abierta) {
        // The number the window holds: nothing to settle.
        if (m_.Abierta->numero == QString::number(*numero)) return;
        // Another number while the window works on one: it is checked first, then the window leaves
        // the one it holds (its unsaved work asked about), and the number typed comes in through the
        // door as in a window that held none. Refused, the box shows the open number again and
        // nothing changed.
        bool fin = false;
        ejecutarPasoOSalir<ValidacionAbandonada>([&] { fin = !entrada_.otroDisponible(*numero); }, preguntar);
        if (fin || !servicios_.DejarAbierta(QString::number(*numero))) {
            entrada_.olvidarToma();
            m_.HuboError = true;
            return volverAlAbierto();
        }
    }
    entrada_.entrar(indice, *numero, preguntar);
}

void CabeceraTrelvada::validarNumeroAbierto(const PreguntaError& preguntar) {
    // The opened reconciliation's first load keeps its lists; a new one loads when no other
    // workstation stored its number meanwhile; one whose header an earlier load of this window
    // stored opens from what is stored.
    if (m_.GuardandoDatos || m_.ConciliacionCargada) return;
    if (m_.Abierta->nueva) {
        ejecutarPasoOSalir<ValidacionAbandonada>([&] { entrada_.sigueLibre(); }, preguntar);
        return;
    }
    entrada_.reabrir(preguntar);
}

bool CabeceraTrelvada::EntrarPorLaCaja() {
    const int indice = m_.TxtFields.IndiceCampo(campo::IdConciliacion);
    CampoValida(indice);
    if (!m_.HuboError) return true;
    m_.enfocarCaja(indice);
    return false;
}

void CabeceraTrelvada::volverAlAbierto() {
    if (m_.Abierta) m_.TxtFields.fijarTexto(campo::IdConciliacion, m_.Abierta->numero);
}

void CabeceraTrelvada::rechazarOtroNumero(const QString& mensaje) {
    rechazar(mensaje);
    volverAlAbierto();
}

void CabeceraTrelvada::validarFechaAsiento(int indice, const QString& texto) {
    if (!texto.isEmpty()) {
        if (!ClsUtilidades::FechaSQL(texto)) rechazar(mensajes::kFechaAsientoInvalida);
        return;
    }
    m_.TxtFields.fijarTexto(indice, m_.sesion.reloj.hoy().toString(comun::kFormatoFecha));
    rechazar(mensajes::kFaltaFechaAsiento);
}

bool CabeceraTrelvada::cuentaDeLaAbierta(int indice, QString& texto, bool fija) {
    // Nothing of it stored: another account may come in, typed with Enter or read by a load.
    if (!fija && !m_.GuardandoDatos) return true;
    const QString propia = m_.Abierta->cuenta;
    m_.TxtFields.fijarTexto(indice, propia);
    // A save or a load works on the account the reconciliation holds.
    if (m_.GuardandoDatos || m_.ValidandoCarga) {
        texto = propia;
        return true;
    }
    rechazar(mensajes::cuentaFija(m_.Abierta->numero, propia));
    return false;
}

QString CabeceraTrelvada::otroModo() const {
    return m_.banco() ? QStringLiteral("CTA") : QStringLiteral("BCO");
}

void CabeceraTrelvada::validarCuenta(int indice, const QString& tecleado, const PreguntaError& preguntar) {
    auto& s = m_.sesion;
    // An open reconciliation with anything stored keeps its account.
    QString texto = tecleado;
    const bool abierta = m_.Abierta.has_value() && !m_.AbriendoConciliacion;
    bool fija = false;
    if (abierta) {
        ejecutarPasoOSalir<ValidacionAbandonada>([&] { fija = entrada_.cuentaFija(); }, preguntar);
        if (texto != m_.Abierta->cuenta && !cuentaDeLaAbierta(indice, texto, fija)) return;
    }
    if (texto.isEmpty()) {
        m_.fijarEtiqueta(etq::LblDescCuenta, QStringLiteral("..."));
        return rechazar(mensajes::kFaltaCuenta);
    }
    struct {
        QString codigo, tipoVista, descripcion;
    } cuenta;
    bool fin = false;
    ejecutarPasoOSalir<ValidacionAbandonada>(
        [&] {
            QString codigo = texto;
            bool porOpcional = false;
            Recordset rs;
            const bool existe = core::ExisteCuenta(s, codigo, &rs, true, &porOpcional);
            // Read whole: the follow-ups below run their own statements on the connection.
            if (existe) {
                cuenta.codigo = rs.Texto(QStringLiteral("Codigo"));
                cuenta.tipoVista = rs.Texto(QStringLiteral("TipoVista"));
                cuenta.descripcion = rs.Texto(QStringLiteral("Descripcion"));
            }
            ClsAccesoDatos::CerrarRecordset(rs);
            if (!existe) {
                rechazar(mensajes::kCuentaInexistente);
                fin = true;
            }
        },
        preguntar);
    if (fin) return;
    ejecutarPasoOSalir<ValidacionAbandonada>([&] { servicios_.MostrarSaldos(); }, preguntar);
    ejecutarPasoOSalir<ValidacionAbandonada>([&] { m_.TxtFields.fijarTexto(indice, cuenta.codigo); },
                                             preguntar);
    if (m_.banco() && !igual(cuenta.tipoVista.trimmed(), QStringLiteral("BC")))
        return rechazar(mensajes::kBancoIncorrecto);
    if (m_.GuardandoDatos) return;
    // Nothing open: the window settles on the number box's number first, as its own Enter does. A
    // stored one opens, and its opening validated this box itself; a refused one stops here.
    if (!m_.Abierta) {
        if (!EntrarPorLaCaja() || m_.Abierta) return;
    }
    const QString codigo = cuenta.codigo.trimmed();
    // The detail goes on for a reconciliation being opened, a new number, or another account of
    // an open one with nothing stored; an open one that keeps its account keeps its lists.
    const bool otraCuenta = abierta && codigo != m_.Abierta->cuenta;
    const bool detalle = !abierta || (!fija && (otraCuenta || !m_.ValidandoCarga));
    // Switching the detail on again empties both lists: their unsaved work is asked about first.
    if (detalle && abierta && !m_.ValidandoCarga && !servicios_.PuertaSinGrabar()) {
        m_.HuboError = true;
        return;
    }
    m_.fijarEtiqueta(etq::LblDescCuenta, cuenta.descripcion);
    ejecutarPasoOSalir<ValidacionAbandonada>(
        [&] {
            if (!detalle) return;
            if (!m_.Abierta)
                entrada_.abrirNueva(codigo);
            else if (otraCuenta)
                entrada_.cambiarCuenta(codigo);
            m_.DetalleOn(true);
        },
        preguntar);
    ejecutarPasoOSalir<ValidacionAbandonada>(
        [&] {
            if (!detalle) return;
            servicios_.LeerConfigImportacion();
            // The panel shows the account the window works on now.
            if (otraCuenta) servicios_.MostrarSaldos();
        },
        preguntar);
    ejecutarPasoOSalir<ValidacionAbandonada>(
        [&] {
            // A load runs it itself once its header is valid; a save needs none of it.
            if (!BaseSoloLectura(s) && !m_.ValidandoCarga && !m_.GuardandoDatos)
                servicios_.RecuperarNoConciliados();
        },
        preguntar);
    ejecutarPasoOSalir<ValidacionAbandonada>([&] { servicios_.PeriodoPorDefecto(); }, preguntar);
    ejecutarPasoOSalir<ValidacionAbandonada>(
        [&] {
            const QDate hoy = s.reloj.hoy();
            const QString mesAnio =
                QLatin1Char('/') + dosDigitos(hoy.month()) + QLatin1Char('/') + QString::number(hoy.year());
            const QString desde = QStringLiteral("01") + mesAnio;
            const QString hasta = dosDigitos(ClsUtilidades::UltimoDia(hoy.month(), hoy.year())) + mesAnio;
            for (const auto& [c, valor] :
                 {std::pair{campo::FechaD, desde}, std::pair{campo::FechaH, hasta},
                  std::pair{campo::FechaD2, desde}, std::pair{campo::FechaH2, hasta}})
                if (m_.TxtFields.texto(c).trimmed().isEmpty()) m_.TxtFields.fijarTexto(c, valor);
        },
        preguntar);
    ejecutarPasoOSalir<ValidacionAbandonada>([&] { periodosDeCabecera(); }, preguntar);
}

void CabeceraTrelvada::periodosDeCabecera() {
    const auto cab = AlmacenConciliacion(m_.sesion).leerCabecera(m_.NumeroAlmacenado());
    if (!cab || igual(cab->tipo, otroModo())) return;
    const QString desde = fechaCaja(cab->fechaDesde);
    const QString hasta = fechaCaja(cab->fechaHasta);
    const QString desde2 = fechaCaja(cab->fechaDesde2);
    const QString hasta2 = fechaCaja(cab->fechaHasta2);
    m_.TxtFields.fijarTexto(campo::FechaH, hasta);
    m_.TxtFields.fijarTexto(campo::FechaD2, desde2.isEmpty() ? desde : desde2);
    m_.TxtFields.fijarTexto(campo::FechaH2, hasta2.isEmpty() ? hasta : hasta2);
}

void CabeceraTrelvada::cmdConsultar() {
    if (m_.CampoActivo < 0 || !m_.TxtFields.existe(m_.CampoActivo)) return;
    const int indice = m_.CampoActivo;
    // The lookup types into the box: one the person cannot type (a locked one) is left alone.
    if (!m_.TxtFields.caja(indice).habilitada) return;
    QString tag = m_.TxtFields.caja(indice).Tag.trimmed();
    if (!m_.banco() && igual(tag, QStringLiteral("MA_CUENTASCTE"))) tag = QStringLiteral("MA_CUENTAS1");
    if (tag.isEmpty()) return;

    auto& s = m_.sesion;
    QString valor;
    if (igual(tag, QStringLiteral("fecha"))) {
        const QString actual = m_.TxtFields.texto(indice);
        const auto elegida =
            s.util.ElegirFecha(ClsUtilidades::FechaSQL(actual.trimmed()).value_or(s.reloj.hoy()));
        valor = elegida ? *elegida : actual;
    } else {
        PedidoLista pedido;
        if (igual(tag, QStringLiteral("MA_CUENTASCTE"))) {
            pedido.titulo = QStringLiteral("Cuentas");
            pedido.sentencia = QStringLiteral(
                "SELECT CODIGO, CodigoOpcional, DESCRIPCION, TipoVista FROM MA_CUENTAS "
                "WHERE MedioDePago = 'DB'");
            pedido.columnaClave = QStringLiteral("CODIGO");
            pedido.columnasExtra = {QStringLiteral("DESCRIPCION")};
        } else if (igual(tag, QStringLiteral("MA_CUENTAS1"))) {
            pedido.titulo = QStringLiteral("Cuentas");
            pedido.sentencia = QStringLiteral(
                "SELECT CODIGO, CodigoOpcional, DESCRIPCION, TipoVista From MA_CUENTAS WHERE TITULO = 0");
            pedido.columnaClave = QStringLiteral("CODIGO");
            pedido.columnasExtra = {QStringLiteral("DESCRIPCION")};
        } else if (igual(tag, QStringLiteral("TA_COMPROBANTES"))) {
            pedido = AlmacenConciliacion(s).pedidoConciliaciones(m_.ModoConciliacion);
        } else {
            return;
        }
        const auto eleccion = s.dialogos.elegirDeLista(pedido);
        // A list the database refused said so: the box keeps what it had, and nothing is validated.
        if (s.dialogos.listaRechazada()) return;
        valor = eleccion ? eleccion->clave.trimmed() : QString();
    }
    m_.TxtFields.fijarTexto(indice, valor);
    int enter = Qt::Key_Return;
    TxtFields_KeyDown(indice, enter, 0);
}

void CabeceraTrelvada::TxtFields_GotFocus(int indice) {
    m_.CampoActivo = indice;
}

void CabeceraTrelvada::TxtFields_KeyDown(int indice, int& codigoTecla, int modificadores) {
    (void)modificadores;
    if (!ClsControles::EsTeclaAceptar(codigoTecla)) return;
    CampoValida(indice);
    if (m_.HuboError) return;
    const int siguiente = m_.TxtFields.PasarSiguienteCampo(indice);
    if (siguiente >= 0) m_.enfocarCaja(siguiente);
}

void CabeceraTrelvada::TxtFields_MouseDown(int indice, int boton) {
    m_.CampoActivo = indice;
    if (boton != Qt::RightButton) return;
    ejecutarPaso(
        [this] { cmdConsultar(); },
        [this](const ErrorInfo& e) { return m_.sesion.util.DialogoError(e, mensajes::kRutinaConsultar); });
}

QString CabeceraTrelvada::DescripcionCuenta(const QString& codigo) {
    const QString d = textoDeVariant(
        m_.sesion.datos.ValorCampo(QStringLiteral("MA_CUENTAS"), codigo, QStringLiteral("DESCRIPCION"),
                                   QStringLiteral("CODIGO"), QStringLiteral("TITULO = 0")));
    return d.trimmed().isEmpty() ? QStringLiteral("...") : d;
}

qint64 CabeceraTrelvada::Busqueda(int clave, const QString& valor) {
    const QString buscado = valor.trimmed();
    const int columna = clave <= 0 ? 0 : clave;
    if (columna >= m_.Lvw.cantidadColumnas()) return 0;
    for (qint64 i = 0; i < m_.Lvw.cantidadMostradas(); ++i)
        if (m_.Lvw.texto(i, columna).trimmed().startsWith(buscado, Qt::CaseInsensitive)) return i + 1;
    return 0;
}

}  // namespace trelvada::conciliacion
