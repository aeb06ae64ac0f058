#include "reconciliation/window/CabeceraTrelvada.h"

#include <QLocale>

#include "core/Busquedas.h"
#include "platform/ClsUtilidades.h"
#include "platform/Comunes.h"
#include "platform/Recordset.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/AperturaConciliacion.h"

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
    : m_(modelo), servicios_(servicios) {}

bool CabeceraTrelvada::DatosValidos() {
    m_.HuboError = false;
    for (int i : m_.TxtFields.indices()) {
        CampoValida(i);
        if (m_.HuboError) return false;
    }
    return periodosEnOrden();
}

bool CabeceraTrelvada::periodosEnOrden() {
    struct Periodo {
        const QString& desde;
        const QString& hasta;
        const char* nombre;
    };
    std::vector<Periodo> periodos{{campo::FechaD, campo::FechaH, "(izq)"}};
    if (!m_.banco()) periodos.push_back({campo::FechaD2, campo::FechaH2, "(der)"});
    for (const Periodo& p : periodos) {
        const QString desde = m_.TxtFields.texto(p.desde).trimmed();
        const QString hasta = m_.TxtFields.texto(p.hasta).trimmed();
        const auto d = ClsUtilidades::FechaSQL(desde);
        const auto h = ClsUtilidades::FechaSQL(hasta);
        if (!d || !h || *d <= *h) continue;
        m_.HuboError = true;
        m_.sesion.dialogos.mensaje(
            QStringLiteral("El período %1 es incorrecto: la fecha Hasta %2 es anterior "
                           "a la fecha Desde %3.")
                .arg(QLatin1String(p.nombre), hasta, desde),
            estilo::kSoloAceptar | estilo::kCritico, kAvisoOperador);
        if (m_.TxtFields.habilitada(p.hasta)) m_.enfocarCaja(m_.TxtFields.IndiceCampo(p.hasta));
        return false;
    }
    return true;
}

QString CabeceraTrelvada::otroModo() const {
    return m_.banco() ? QStringLiteral("CTA") : QStringLiteral("BCO");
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

    bool fin = false;
    std::vector<std::function<void()>> pasos;
    auto& s = m_.sesion;
    struct {
        QString codigo, tipoVista, descripcion;
    } cuenta;
    std::optional<qint64> numero;

    if (igual(dataField, campo::IdConciliacion)) {
        pasos = {
            [&] {
                if (texto.isEmpty()) {
                    rechazar(QStringLiteral("Debe Ingresar un número de Conciliación!!!"));
                    fin = true;
                }
            },
            [&] {
                bool esNumero = false;
                const double valor = QLocale::c().toDouble(
                    QString(texto).replace(QLatin1Char(','), QLatin1Char('.')), &esNumero);
                numero = numeroConciliacion(texto);
                if (esNumero && valor < 0) {
                    rechazar(QStringLiteral("Debe Ingresar un número positivo!!!"));
                    fin = true;
                } else if (!numero) {
                    rechazar(QStringLiteral("Debe Ingresar un número!!!"));
                    fin = true;
                }
            },
            [&] {
                // One number, one text: "007" and "7" are the same reconciliation.
                const QString normal = QString::number(*numero);
                if (m_.TxtFields.texto(indice) != normal) m_.TxtFields.fijarTexto(indice, normal);
            },
            [&] {
                // The lock: a stored number is taken here, before anything is loaded; a new number is
                // only tested (its first load or save takes it), and so is the number of a save.
                const QString caja = QString::number(*numero);
                const auto guardadaCab = AlmacenConciliacion(s).leerCabecera(numeroAlmacenado(caja));
                // A header of the other mode is refused below, with no lock taken.
                const bool guardada = guardadaCab && !igual(guardadaCab->tipo, otroModo());
                // A database that takes no writes: a stored reconciliation opens for viewing only
                // (no lock, nothing written); a new one cannot be made.
                if (BaseSoloLectura(s)) {
                    if (!guardadaCab && !m_.GuardandoDatos) {
                        rechazar(MensajeBaseSoloLectura(s) + kSalto +
                                 QStringLiteral("No se puede crear la conciliación Nro: ") + caja +
                                 QStringLiteral("."));
                        fin = true;
                    }
                    return;
                }
                const QString dueno =
                    guardada && !m_.GuardandoDatos ? TomarBloqueo(s, caja) : BloqueoAjeno(s, caja);
                if (dueno.isEmpty()) return;
                const QString aviso = QStringLiteral("El usuario: ") + dueno +
                                      QStringLiteral(", esta modificando este comprobante!") + kSalto;
                const QVariant admin =
                    s.datos.ValorCampo(QStringLiteral("TA_USUARIOS"), s.UsuarioActual,
                                       QStringLiteral("Administrador"), QStringLiteral("NOMBRE"));
                if (admin.toInt() == 1) {
                    const int r = s.dialogos.mensaje(aviso + QStringLiteral("Desea modificarlo?"),
                                                     estilo::kSiNo | estilo::kSegundoBoton | estilo::kCritico,
                                                     kTituloPrograma);
                    if (r == respuesta::kSi) {
                        ForzarBloqueo(s, caja);
                        return;
                    }
                } else {
                    s.dialogos.mensaje(aviso + QStringLiteral("No puede modificarlo!"),
                                       estilo::kSoloAceptar | estilo::kCritico, kTituloPrograma);
                    // The next number is proposed only while a number is being typed; an open
                    // reconciliation keeps its number.
                    if (!m_.GuardandoDatos && m_.TxtFields.habilitada(campo::IdConciliacion))
                        m_.TxtFields.fijarTexto(indice, QString::number(*numero + 1));
                }
                m_.HuboError = true;
                fin = true;
            },
            [&] {
                // A save, and a first load of the reconciliation already open (its unsaved ticks
                // and links stay), do not open the number again.
                if (m_.GuardandoDatos || (m_.ValidandoCarga && m_.ConciliacionCargada)) fin = true;
            },
            [&] { m_.ConciliacionCargada = false; },
            [&] {
                const auto guardadaCab = AlmacenConciliacion(s).leerCabecera(numeroAlmacenado(texto));
                if (!guardadaCab) {
                    fin = true;  // a new reconciliation
                    return;
                }
                if (igual(guardadaCab->tipo, otroModo())) {
                    rechazar(
                        m_.banco()
                            ? QStringLiteral(
                                  "La Conciliación informada fue realizada desde Conciliaciones de "
                                  "Cuentas, para su modificación dirigirse a dicho menú")
                            : QStringLiteral("La Conciliación informada fue realizada desde Trelvada, para "
                                             "su modificación dirigirse a dicho menú"));
                    fin = true;
                }
            },
            [&] {
                m_.ConciliacionCargada = true;
                AbrirConciliacion(m_, *this, servicios_);
            },
        };
    } else if (igual(dataField, campo::Fecha)) {
        pasos = {[&] {
            if (!texto.isEmpty()) {
                if (!ClsUtilidades::FechaSQL(texto))
                    rechazar(QStringLiteral("La Fecha Ingresada no es válida!!!"));
                return;
            }
            m_.TxtFields.fijarTexto(indice, s.reloj.hoy().toString(comun::kFormatoFecha));
            rechazar(QStringLiteral("Debe informar la fecha del Asiento Contable!!!"));
        }};
    } else if (igual(dataField, campo::Cuenta)) {
        pasos = {
            [&] {
                if (!texto.isEmpty()) return;
                m_.fijarEtiqueta(etq::LblDescCuenta, QStringLiteral("..."));
                rechazar(QStringLiteral("Debe informar una Cuenta"));
                fin = true;
            },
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
                    rechazar(QStringLiteral("Cuenta Inexistente..."));
                    fin = true;
                }
            },
            [&] { servicios_.MostrarSaldos(); },
            [&] { m_.TxtFields.fijarTexto(indice, cuenta.codigo); },
            [&] {
                if (m_.banco() && !igual(cuenta.tipoVista.trimmed(), QStringLiteral("BC"))) {
                    rechazar(QStringLiteral("El Banco Informado no es correcto!!"));
                    fin = true;
                }
            },
            [&] {
                if (m_.GuardandoDatos) fin = true;
            },
            [&] { m_.fijarEtiqueta(etq::LblDescCuenta, cuenta.descripcion); },
            [&] {
                if (!m_.ValidandoCarga) m_.DetalleOn(true);
            },
            [&] {
                if (!m_.ValidandoCarga) servicios_.LeerConfigImportacion();
            },
            [&] {
                if (!BaseSoloLectura(s)) servicios_.RecuperarNoConciliados();
            },
            [&] { servicios_.PeriodoPorDefecto(); },
            [&] {
                const QDate hoy = s.reloj.hoy();
                const QString mesAnio = QLatin1Char('/') + dosDigitos(hoy.month()) + QLatin1Char('/') +
                                        QString::number(hoy.year());
                const QString desde = QStringLiteral("01") + mesAnio;
                const QString hasta = dosDigitos(ClsUtilidades::UltimoDia(hoy.month(), hoy.year())) + mesAnio;
                for (const auto& [c, valor] :
                     {std::pair{campo::FechaD, desde}, std::pair{campo::FechaH, hasta},
                      std::pair{campo::FechaD2, desde}, std::pair{campo::FechaH2, hasta}})
                    if (m_.TxtFields.texto(c).trimmed().isEmpty()) m_.TxtFields.fijarTexto(c, valor);
            },
            [&] { periodosDeCabecera(); },
        };
    } else if (igual(dataField, campo::FechaD) || igual(dataField, campo::FechaH) ||
               igual(dataField, campo::FechaD2) || igual(dataField, campo::FechaH2)) {
        pasos = {[&] {
            if (m_.GuardandoDatos) return;
            if (texto.isEmpty())
                rechazar(QStringLiteral("Debe informar las Fecha Desde-Hasta"));
            else if (!ClsUtilidades::FechaSQL(texto))
                rechazar(QStringLiteral("Fecha incorrecta..."));
        }};
    }

    const bool completa = ejecutarHastaFin(pasos, fin, [this](const ErrorInfo& e) {
        return m_.sesion.util.DialogoError(e, QStringLiteral("CAMPO_VALIDA"));
    });
    // A validation left from the error dialog did not pass: the box keeps the focus and a save stops.
    if (!completa) m_.HuboError = true;
    if (m_.HuboError && !m_.MensajePendiente.isEmpty())
        s.dialogos.mensaje(m_.MensajePendiente, estilo::kSoloAceptar | estilo::kCritico, kAvisoOperador);
    m_.MensajePendiente.clear();
}

void CabeceraTrelvada::periodosDeCabecera() {
    const auto cab = AlmacenConciliacion(m_.sesion).leerCabecera(
        numeroAlmacenado(m_.TxtFields.texto(campo::IdConciliacion)));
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
    ejecutarPaso([this] { cmdConsultar(); },
                 [this](const ErrorInfo& e) {
                     return m_.sesion.util.DialogoError(e, QStringLiteral("cmdConsultar"));
                 });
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
    for (qint64 i = 0; i < m_.Lvw.filas(); ++i)
        if (m_.Lvw.texto(i, columna).trimmed().startsWith(buscado, Qt::CaseInsensitive)) return i + 1;
    return 0;
}

}  // namespace trelvada::conciliacion
