#include "import/ImportacionExtracto.h"

#include <QBuffer>
#include <QSet>
#include <chrono>

#include "core/Configuracion.h"
#include "core/Fechas.h"
#include "core/Formatos.h"
#include "import/DataNet.h"
#include "import/FechaOrigen.h"
#include "import/Mensajes.h"
#include "import/fuentes/ArchivoLeido.h"
#include "import/fuentes/ImporteOrigen.h"
#include "import/fuentes/LimitesImportacion.h"
#include "import/fuentes/ModeloArchivo.h"
#include "import/fuentes/NotacionImporte.h"
#include "import/fuentes/Texto1252.h"
#include "platform/BasesAbiertas.h"
#include "platform/ClsUtilidades.h"
#include "platform/Comunes.h"
#include "platform/FallaBase.h"
#include "platform/Memoria.h"
#include "reconciliation/matching/IconosVinculo.h"
#include "reconciliation/matching/TextoVinculo.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/FilaDeLinea.h"

namespace trelvada::importacion {

using conciliacion::FilaDerecha;
using conciliacion::FilaLista;
namespace der = conciliacion::der;
namespace izq = conciliacion::izq;

namespace {

using comun::kFormatoFecha;
using mensajes::kTituloAviso;

// An import that read at least this many movements gives the heap's free pages back when it ends.
// Giving back walks the whole heap, the earlier commands' free pages too, and every page given back
// costs a fault when it is used again: after a smaller import the next commands reuse what it freed
// (a reload of its rows faulted them all back), and it paid for nothing.
constexpr qint64 kMovimientosImportacionGrande = 200000;

// The capitals of a key: its texts are nearly always plain ASCII, raised here in place; any other
// letter goes through the full case mapping.
QString enMayusculas(QString texto) {
    for (const QChar c : std::as_const(texto))
        if (c.unicode() >= 0x80) return std::move(texto).toUpper();
    for (QChar& c : texto)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - ('a' - 'A'));
    return texto;
}

// The duplicate key of a stored movement: the date by its day, text compared as the server does
// (any case, trailing blanks ignored), the amount exactly.
QString claveMovimiento(const QString& fecha, const QString& tc, const QString& comprobante, Moneda importe,
                        const QString& concepto) {
    const QChar s(0x1F);
    // The texts are built once and raised to capitals whole: the separators and the amount's
    // digits have no case.
    QString textos;
    textos.reserve(fecha.size() + tc.size() + comprobante.size() + concepto.size() + 28);
    textos += fecha;
    textos += s;
    textos += ClsUtilidades::SinBlancosFinales(tc);
    textos += s;
    textos += ClsUtilidades::SinBlancosFinales(comprobante);
    textos += s;
    textos += QString::number(importe.diezmilesimos());
    textos += s;
    textos += ClsUtilidades::SinBlancosFinales(concepto);
    return enMayusculas(std::move(textos));
}

// The date part of a key: a date by its day number.
QString textoFechaClave(const QDate& d) {
    return QString::number(d.toJulianDay());
}

// A stored date likewise; a stored text that reads as no date, as itself behind a mark no number
// has.
QString textoFechaClave(const QVariant& v) {
    QDate d = fechaDeVariant(v);
    if (!d.isValid()) d = ClsUtilidades::FechaSQL(textoDeVariant(v)).value_or(QDate());
    if (d.isValid()) return textoFechaClave(d);
    return QLatin1Char('?') + textoDeVariant(v).trimmed();
}

// A text of digits only, of the bank forms' lengths (yyyymmdd, ddmmyyyy, ddmmyy).
bool formaDeBanco(QStringView t) {
    if (t.size() != 8 && t.size() != 6) return false;
    return std::all_of(t.begin(), t.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// A date of an outside source: a native date, ISO text, a box date or the bank forms. `sinForma`
// is set when a text that is no date is in none of the read forms either (one in a read form, such
// as "31/02/2024", is no date for another reason).
std::optional<QDate> fechaDeOrigen(const QVariant& v, bool* sinForma = nullptr) {
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
        const QDate d = fechaDeVariant(v);
        if (d.isValid()) return d;
        return std::nullopt;
    }
    const QString t = textoDeVariant(v).trimmed();
    // The usual forms first: the general parsers below cost several attempts per value.
    if (const LecturaFecha l = LeerFechaOrigen(t); l.reconocida) return l.fecha;
    if (const QDate d = fechaDeVariant(t); d.isValid()) return d;
    if (auto d = core::LeerFecha(t)) return d->date();
    auto d = LeerFechaDatanet(t);
    if (!d && sinForma && !formaDeBanco(t)) *sinForma = true;
    return d;
}

// The sign of a DEBE or HABER text: nothing for Null or blanks, 0 for zero; `problema` names a
// text that reads as no amount.
std::optional<int> signo(const QVariant& v, QString* problema) {
    problema->clear();
    if (v.isNull() || !v.isValid()) return std::nullopt;
    const QString t = textoDeVariant(v).trimmed();
    if (t.isEmpty()) return std::nullopt;
    const auto m = ImporteDeTexto(t, problema);
    if (!m) return std::nullopt;
    return m->esCero() ? 0 : (m->esNegativo() ? -1 : 1);
}

// The amount of a record while its columns are visited: the last column that sets it wins.
struct ImporteRegistro {
    enum class Forma { Ninguna, Numero, Texto, Ilegible } forma = Forma::Ninguna;
    Moneda numero;
    QString texto;                     // the text, or why it cannot be read
    QString columna = {}, celda = {};  // of a text: its column and the value as the source gives it
};

QString listaOmitidos(const QStringList& omitidos) {
    QStringList muestra = omitidos.mid(0, 20);
    if (omitidos.size() > muestra.size()) muestra << mensajes::kOmitidosQueSiguen;
    return muestra.join(QLatin1Char('\n'));
}

using Almacen = conciliacion::AlmacenConciliacion;

// Begins the import's transaction with a write that touches no row, so a database that refuses
// writes is known before anything is cleared or stored. The refusal, when there is one.
std::optional<ErrorInfo> iniciarTransaccion(Almacen& almacen, std::optional<Transaccion>& t) {
    try {
        t.emplace(almacen.sesion().datos);
        almacen.probarEscrituraMovimientos();
    } catch (const ErrorTrelvada& e) {
        t.reset();
        return e.info();
    }
    return std::nullopt;
}

// Ends the transaction; the reason when the commit failed (it was rolled back).
std::optional<ErrorBase> confirmar(ClsAccesoDatos& datos, std::optional<Transaccion>& t) {
    const bool ok = t->confirmar();
    t.reset();
    if (ok) return std::nullopt;
    return PrimerError(datos);
}

}  // namespace

namespace {

using Rol = RolColumna;

std::vector<Rol> rolesDe(const QStringList& columnas) {
    std::vector<Rol> r;
    r.reserve(static_cast<size_t>(columnas.size()));
    for (const QString& c : columnas) {
        const QString n = c.trimmed().toUpper();
        r.push_back(n == QLatin1String("FECHA")         ? Rol::Fecha
                    : n == QLatin1String("VENCIMIENTO") ? Rol::Vencimiento
                    : n == QLatin1String("CONCEPTO")    ? Rol::Concepto
                    : n == QLatin1String("TC")          ? Rol::Tc
                    : n == QLatin1String("NUMERO")      ? Rol::Numero
                    : n == QLatin1String("IMPORTE")     ? Rol::Importe
                    : n == QLatin1String("DEBE")        ? Rol::Debe
                    : n == QLatin1String("HABER")       ? Rol::Haber
                                                        : Rol::Otra);
    }
    return r;
}

// A value a reader kept as its bytes: one its field's header says is damaged (a dBase number or
// date), never read as a number or a date.
bool sonBytes(const QVariant& v) {
    return v.typeId() == QMetaType::QByteArray;
}

QString textoDe(const QVariant& v) {
    if (!sonBytes(v)) return ClsUtilidades::ValorNulo(v);
    const QByteArray b = v.toByteArray();
    return desde1252(b.constData(), b.size());
}

// A record turned into a movement (LeerRegistroOrigen); `sinForma` is set when its date is a text
// that none of the read forms takes.
LecturaRegistro leerRegistro(const std::vector<Rol>& roles, const QStringList& columnas,
                             const QVariantList& fila, bool* sinForma) {
    using Forma = ImporteRegistro::Forma;
    LecturaRegistro r;
    QVariant fecha, vencimiento;
    QString textoFecha, textoVencimiento, concepto, tc, numero;
    ImporteRegistro importe;
    const qsizetype n = std::min({columnas.size(), fila.size(), static_cast<qsizetype>(roles.size())});
    for (qsizetype i = 0; i < n; ++i) {
        const QVariant& v = fila[i];
        switch (roles[static_cast<size_t>(i)]) {
            case Rol::Otra:
                break;
            case Rol::Fecha:
                fecha = v;
                textoFecha = textoDe(v);
                break;
            case Rol::Vencimiento:
                vencimiento = v;
                textoVencimiento = textoDe(v);
                break;
            case Rol::Concepto:
                concepto = textoDe(v);
                break;
            case Rol::Tc:
                tc = textoDe(v);
                break;
            case Rol::Numero:
                numero = textoDe(v);
                break;
            case Rol::Importe:
                if (sonBytes(v)) {
                    importe = {Forma::Ilegible, {}, mensajes::importeIlegible(textoDe(v).trimmed())};
                } else if (EsNumero(v)) {
                    QString problema;
                    const auto m = ImporteDeNumero(v, &problema);
                    importe = m ? ImporteRegistro{Forma::Numero, *m, {}}
                                : ImporteRegistro{Forma::Ilegible, {}, problema};
                } else {
                    const QString texto = textoDe(v);
                    importe = {Forma::Texto, {}, texto, columnas[i], texto};
                }
                break;
            case Rol::Debe:
            case Rol::Haber: {
                const bool debe = roles[static_cast<size_t>(i)] == Rol::Debe;
                if (sonBytes(v)) {
                    importe = {Forma::Ilegible, {}, mensajes::importeIlegible(textoDe(v).trimmed())};
                    break;
                }
                // A number keeps its value: a debit goes negative, a credit positive.
                if (EsNumero(v)) {
                    QString problema;
                    const auto m = ImporteDeNumero(v, &problema);
                    if (!m)
                        importe = {Forma::Ilegible, {}, problema};
                    else if (!m->esCero())
                        importe = {Forma::Numero, debe ? -m->abs() : m->abs(), {}};
                    break;
                }
                QString problema;
                const auto s = signo(v, &problema);
                if (!problema.isEmpty()) {
                    importe = {Forma::Ilegible, {}, problema};
                    break;
                }
                if (!s || *s == 0) break;
                const QString texto = textoDe(v);
                const QString t = texto.trimmed();
                // The text's own sign ("-150", "+150") gives way to the column's.
                const QString sinSigno =
                    t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) ? t.mid(1).trimmed() : t;
                const QString conSigno = debe ? QStringLiteral("-") + sinSigno : sinSigno;
                importe = {Forma::Texto, {}, conSigno, columnas[i], texto};
                break;
            }
        }
    }
    if (textoFecha.trimmed().isEmpty()) return r;

    MovimientoExtracto m;
    const auto f = sonBytes(fecha) ? std::nullopt : fechaDeOrigen(fecha, sinForma);
    if (!f) {
        r.problema = mensajes::fechaIlegible(textoFecha);
        return r;
    }
    m.fecha = *f;
    if (!textoVencimiento.trimmed().isEmpty()) {
        if (!sonBytes(vencimiento)) m.vencimiento = fechaDeOrigen(textoVencimiento, sinForma);
        if (!m.vencimiento) {
            r.problema = mensajes::vencimientoIlegible(textoVencimiento);
            return r;
        }
    }
    switch (importe.forma) {
        case Forma::Ninguna:
            break;
        case Forma::Ilegible:
            r.problema = importe.texto;
            return r;
        case Forma::Numero:
            m.importe = importe.numero;
            break;
        case Forma::Texto: {
            // Read alike on every workstation: the file's marks decide, not the system's.
            if (importe.texto.trimmed().isEmpty()) break;
            m.importe = ImporteDeTexto(importe.texto);
            if (!m.importe) {
                // Named as the file holds it, not as the column's sign made it.
                if (ImporteDeTexto(importe.celda, &r.problema) || r.problema.isEmpty())
                    r.problema = mensajes::importeIlegible(importe.celda.trimmed());
                return r;
            }
            r.columnaImporte = importe.columna;
            r.textoImporte = importe.texto;
            r.celdaImporte = importe.celda;
            break;
        }
    }
    m.tc = tc;
    m.comprobante = numero;
    m.concepto = concepto;
    r.movimiento = std::move(m);
    return r;
}

}  // namespace

LecturaRegistro LeerRegistroOrigen(const QStringList& columnas, const QVariantList& fila) {
    return leerRegistro(rolesDe(columnas), columnas, fila, nullptr);
}

ExtractoEnLectura::ExtractoEnLectura(const QStringList& columnas)
    : columnas_(columnas), roles_(rolesDe(columnas)) {}

void ExtractoEnLectura::agregar(const QVariantList& fila) {
    const qint64 registro = ++registros_;
    LecturaRegistro l = leerRegistro(roles_, columnas_, fila, &x_.fechaSinForma);
    if (l.movimiento) {
        if (!l.columnaImporte.isEmpty())
            textos_.agregar(l.columnaImporte, l.textoImporte, registro,
                            static_cast<qsizetype>(x_.movimientos.size()), l.celdaImporte);
        x_.movimientos.push_back(std::move(*l.movimiento));
        x_.registros.push_back(registro);
    } else if (!l.problema.isEmpty()) {
        x_.omitidos << mensajes::registroOmitido(registro, l.problema);
    }
}

ExtractoOrigen ExtractoEnLectura::terminar(const QString& archivo) {
    ExtractoOrigen x = std::move(x_);
    x_ = ExtractoOrigen{};
    // Every value of every column is in: a column's notation decides its doubtful amounts.
    if (const auto c = textos_.contradiccion()) {
        x.rechazo = mensajes::importesDeDosManeras(archivo, c->columna, c->primera.registro, c->primera.texto,
                                                   c->segunda.registro, c->segunda.texto);
        return x;
    }
    for (const auto& r : textos_.releidos()) x.movimientos[static_cast<size_t>(r.indice)].importe = r.importe;
    for (const auto& m : textos_.enMiles())
        x.notas << mensajes::leidoConMiles(archivo, m.columna, m.ejemplo.texto, m.importe.textoPlano(2));
    return x;
}

ImportacionExtracto::ImportacionExtracto(core::Sesion& sesion, sesion::Dll_Display& display,
                                         conciliacion::ListaConciliacion& izquierda,
                                         conciliacion::ListaConciliacion& derecha, OrigenExterno& origen,
                                         SeguimientoImportacion& seguimiento)
    : sesion_(sesion),
      display_(display),
      izquierda_(izquierda),
      derecha_(derecha),
      origen_(origen),
      seguimiento_(seguimiento) {}

QString ImportacionExtracto::textoError(const ErrorInfo& error) const {
    const ErrorBase base{error.numero, error.descripcion};
    if (const auto causa = FallaDeLaBase(base))
        return ConTextoDelMotor(mensajes::noSePudoImportar(conciliacion_, *causa), error.descripcion);
    return ConTextoDelMotor(mensajes::noSePudoImportar(conciliacion_), error.descripcion);
}

int ImportacionExtracto::preguntarError(const ErrorInfo& error) {
    return preguntar(textoError(error));
}

int ImportacionExtracto::preguntar(const QString& texto) {
    const int r = sesion_.dialogos.mensaje(texto, estilo::kAnularReintentarIgnorar | estilo::kCritico,
                                           TituloAplicacion());
    if (r != respuesta::kReintentar && r != respuesta::kIgnorar) display_.CartelCerrar();
    return r;
}

void ImportacionExtracto::informarError(const ErrorInfo& error) {
    display_.CartelCerrar();
    sesion_.dialogos.mensaje(textoError(error), estilo::kSoloAceptar | estilo::kCritico, TituloAplicacion());
}

void ImportacionExtracto::avisarOmitidos(const QString& archivo, const QStringList& omitidos,
                                         const QString& pie) {
    if (omitidos.isEmpty()) return;
    sesion_.dialogos.mensaje(
        mensajes::noSeImportaron(omitidos.size(), archivo, listaOmitidos(omitidos)) + pie,
        estilo::kExclamacion, kTituloAviso);
}

void ImportacionExtracto::avisarSinMovimientos(const QString& archivo, const QStringList& omitidos,
                                               const std::optional<QString>& codigo, const QString& cuenta,
                                               const QString& pie) {
    display_.CartelCerrar();
    QString texto = mensajes::sinMovimientos(archivo);
    // Movement lines all of other accounts: say so, and why when the account has no code.
    if (codigo && omitidos.isEmpty())
        texto = codigo->trimmed().isEmpty() ? mensajes::cuentaSinCodigoDatanet(archivo, cuenta)
                                            : mensajes::sinMovimientosDeLaCuenta(archivo, cuenta, *codigo);
    if (!omitidos.isEmpty()) texto += mensajes::kMovimientosIlegibles + listaOmitidos(omitidos) + pie;
    sesion_.dialogos.mensaje(texto, estilo::kExclamacion, kTituloAviso);
}

void ImportacionExtracto::avisarEscrituraRechazada(const QString& archivo, const ErrorInfo& error) {
    display_.CartelCerrar();
    // Another owner of the number refused the import's transaction: the owner's sentence alone.
    if (avisarNumeroDeOtro(sesion_.dialogos, error)) return;
    avisarEscrituraRechazada(archivo, ErrorDelMotor(error));
}

void ImportacionExtracto::avisarEscrituraRechazada(const QString& archivo, const ErrorBase& error) {
    display_.CartelCerrar();
    const QString causa = FallaDeLaBase(error).value_or(mensajes::kBaseNoAceptaLaEscritura);
    sesion_.dialogos.mensaje(
        ConTextoDelMotor(mensajes::noSeImportoElArchivo(archivo, causa), error.descripcion),
        estilo::kSoloAceptar | estilo::kCritico, TituloAplicacion());
}

void ImportacionExtracto::avisarDetenida(const QString& archivo, const ErrorBase& error,
                                         const QString& donde) {
    display_.CartelCerrar();
    const QString causa = FallaDeLaBase(error).value_or(mensajes::kBaseNoAceptaLaEscritura);
    sesion_.dialogos.mensaje(
        ConTextoDelMotor(mensajes::importacionDetenida(archivo, donde, causa), error.descripcion),
        estilo::kSoloAceptar | estilo::kCritico, TituloAplicacion());
}

void ImportacionExtracto::cmdImportar(const ConciliacionAbierta& conciliacion,
                                      const OpcionesImportacion& opciones) {
    // A fresh statement file is waited for under the progress notice (TomarArchivo).
    const EsperarArchivoCon espera(
        [this](const QString& ruta, std::chrono::milliseconds tiempo) { esperarArchivo(ruta, tiempo); });
    // Whatever escapes the paths' own error answers is reported here with its text; the open
    // transaction has already been rolled back on the way out.
    // The file's bytes, its records and the statement's rows built for the insert are freed by now:
    // after a large import their pages go back to the system, not kept by the heap after the command.
    movimientosLeidos_ = 0;
    struct DevolverAlTerminar {
        const qint64& leidos;
        ~DevolverAlTerminar() {
            if (leidos >= kMovimientosImportacionGrande) devolverMemoriaLibre();
        }
    } devolver{movimientosLeidos_};
    try {
        importar(conciliacion, opciones);
        return;
    } catch (const ErrorTrelvada& e) {
        informarError(e.info());
    } catch (const std::bad_alloc&) {
        informarError({kErrorSinMemoria, mensajes::kSinMemoriaParaImportar, QStringLiteral("Importar")});
    } catch (const std::exception& e) {
        informarError({errores::kInesperado, QString::fromLocal8Bit(e.what()), QStringLiteral("Importar")});
    }
    origen_.Descargar();
}

void ImportacionExtracto::esperarArchivo(const QString& ruta, std::chrono::milliseconds tiempo) {
    const bool abierto = display_.estado() == sesion::Dll_Display::Estado::Abierto;
    if (!abierto) display_.CartelInicio(QStringLiteral("Procesando Datos"), false);
    DejarPasar(tiempo, std::chrono::milliseconds(50),
               [&] { display_.CartelMostrar(mensajes::kEsperandoArchivo, ruta); });
    if (!abierto) display_.CartelCerrar();
}

void ImportacionExtracto::importar(const ConciliacionAbierta& conciliacion,
                                   const OpcionesImportacion& opciones) {
    itemActual_ = -1;
    conciliacion_ = conciliacion.idConciliacion.trimmed();
    banco_ = conciliacion.modo.compare(QLatin1String("CTA"), Qt::CaseInsensitive) != 0;
    if (opciones.chkExcel) {
        if (origen_.MostrarVentana()) ImportarOrigenGenerico(conciliacion);
        origen_.Descargar();
        return;
    }
    if (opciones.ChkDatanet) {
        if (sesion_.dialogos.mensaje(mensajes::kPreguntaDatanet, estilo::kSiNo | estilo::kPregunta,
                                     mensajes::kTituloConfirmarDatanet) == respuesta::kSi)
            ImportarDatanet(conciliacion);
        return;
    }
    const bool aceptado = origen_.MostrarVentana();
    origen_.Descargar();
    if (aceptado) ImportarOrigenGenerico(conciliacion);
    origen_.Descargar();
}

// The file is read whole first; its movements then go in a few statements.
struct ImportacionExtracto::LineaDatanet {
    MovimientoExtracto movimiento;
    QString clave;
    qint64 numero;
};

struct ImportacionExtracto::ArchivoDatanet {
    std::vector<LineaDatanet> lineas;  // the movements of the account
    QStringList omitidos;
    qint64 movimientosDelArchivo = 0;  // movement lines of any account
};

void ImportacionExtracto::ImportarDatanet(const ConciliacionAbierta& conciliacion) {
    PedidoArchivo pedido;
    pedido.filtro = QStringLiteral("Archivos de Texto (*.DAT)");
    const auto ruta = sesion_.dialogos.abrirArchivo(pedido);
    if (!ruta || ruta->isEmpty()) return;
    // Not even opened: closing it would drop the open database's locks.
    if (const auto base = BasesAbiertas::BaseDe(*ruta)) {
        sesion_.dialogos.mensaje(mensajes::archivoDeLaBaseAbierta(*ruta, *base),
                                 estilo::kSoloAceptar | estilo::kCritico, TituloAplicacion());
        return;
    }
    if (const auto grande = ArchivoDemasiadoGrande(*ruta, LimitesImportacion::Leer())) {
        sesion_.dialogos.mensaje(*grande, estilo::kExclamacion, kTituloAviso);
        return;
    }

    auto& datos = sesion_.datos;
    const PreguntaError pregunta = [this](const ErrorInfo& e) { return preguntarError(e); };
    const QString numero = conciliacion.numero();

    QString codigo;
    if (ejecutarPaso(
            [&] {
                codigo = textoDeVariant(datos.ValorCampo(
                    QStringLiteral("MA_CUENTAS"), ClsUtilidades::RecortarTexto(conciliacion.cuenta),
                    QStringLiteral("CodTarjeta_ConcAuto"), QStringLiteral("Codigo")));
            },
            pregunta) == Desenlace::Abandonado)
        return;

    display_.CartelInicio(QStringLiteral("Procesando Datos"), false);

    std::optional<ArchivoDatanet> leido = leerDatanet(*ruta, codigo, pregunta);
    if (!leido) return;
    movimientosLeidos_ = static_cast<qint64>(leido->lineas.size());

    if (leido->lineas.empty()) {
        avisarSinMovimientos(*ruta, leido->omitidos,
                             leido->movimientosDelArchivo > 0 ? codigo : std::optional<QString>(),
                             conciliacion.cuenta);
        return;
    }

    std::optional<std::vector<FilaDerecha>> nuevas = guardarDatanet(*ruta, numero, *leido, pregunta);
    if (!nuevas) return;
    mostrarDatanet(*ruta, std::move(*nuevas), leido->omitidos);
}

std::optional<ImportacionExtracto::ArchivoDatanet> ImportacionExtracto::leerDatanet(
    const QString& ruta, const QString& codigo, const PreguntaError& pregunta) {
    // The file is read once, whole; one that changes meanwhile is refused (a retry reads it again).
    QByteArray contenido;
    if (ejecutarPaso(
            [&] {
                try {
                    contenido = LeerArchivoEntero(ruta, LimitesImportacion::Leer());
                } catch (const ErrorTrelvada& e) {
                    throw ErrorTrelvada(e.info().numero, e.info().descripcion,
                                        QStringLiteral("ImportarDatanet"));
                }
            },
            pregunta) != Desenlace::Hecho)
        return std::nullopt;
    QBuffer archivo(&contenido);
    archivo.open(QIODevice::ReadOnly);

    ArchivoDatanet leido;
    auto& lineas = leido.lineas;
    auto& omitidos = leido.omitidos;
    qint64& movimientosDelArchivo = leido.movimientosDelArchivo;
    {
        LectorLineas lector(archivo);
        QByteArrayView bytes;
        while (lector.siguiente(bytes)) {
            const QString linea = DecodificarWindows1252(bytes);
            if (EsLineaMovimiento(linea)) {
                ++movimientosDelArchivo;
                const RegistroDatanet registro = CortarRegistroDatanet(linea);
                if (registro.codigo().compare(codigo, Qt::CaseInsensitive) == 0) {
                    // A movement line of the account that ends before its amount was cut: the file
                    // is not whole.
                    if (linea.size() < kFinImporteDatanet) {
                        archivo.close();
                        display_.CartelCerrar();
                        sesion_.dialogos.mensaje(
                            mensajes::archivoDatanetIncompleto(ruta, lector.numeroLinea(), linea.size(),
                                                               kFinImporteDatanet),
                            estilo::kSoloAceptar | estilo::kCritico, TituloAplicacion());
                        return std::nullopt;
                    }
                    const LecturaDatanet l = LeerMovimientoDatanet(registro);
                    if (!l.movimiento) {
                        omitidos << mensajes::lineaOmitida(lector.numeroLinea(), l.problema);
                    } else {
                        const MovimientoDatanet& m = *l.movimiento;
                        lineas.push_back(
                            {{m.fechaMov, m.vencimiento, m.tc, m.comprobante, m.importe, m.concepto},
                             claveMovimiento(textoFechaClave(m.fechaMov), m.tc, m.comprobante, m.importe,
                                             m.concepto),
                             lector.numeroLinea()});
                    }
                }
            }
            if (display_.Actualizaria())
                display_.Actualizar(QStringLiteral("Importando Datos"), QStringLiteral("Por Favor Espere"),
                                    linea);
        }
    }
    archivo.close();

    return leido;
}

std::optional<std::vector<FilaDerecha>> ImportacionExtracto::guardarDatanet(const QString& ruta,
                                                                            const QString& numero,
                                                                            ArchivoDatanet& leido,
                                                                            const PreguntaError& pregunta) {
    auto& datos = sesion_.datos;
    Almacen almacen(sesion_);
    std::optional<Transaccion> transaccion;
    if (const auto e = iniciarTransaccion(almacen, transaccion)) {
        avisarEscrituraRechazada(ruta, *e);
        return std::nullopt;
    }
    // Movements already stored in the reconciliation, read once for the duplicate test, inside the
    // transaction that writes.
    QSet<QString> guardados;
    if (ejecutarPaso(
            [&] {
                guardados.clear();
                for (const auto& g : almacen.movimientosGuardados(numero))
                    guardados.insert(claveMovimiento(textoFechaClave(g.fechaMov), g.tc, g.comprobante,
                                                     g.importe, g.concepto));
            },
            pregunta) == Desenlace::Abandonado)
        return std::nullopt;
    qint64 ultimoId = 0;
    if (ejecutarPaso([&] { ultimoId = almacen.ultimoIdMovimiento(numero); }, pregunta) != Desenlace::Hecho)
        return std::nullopt;

    auto& lineas = leido.lineas;
    qint64 rechazadas = 0;
    std::vector<MovimientoExtracto> nuevos;
    qint64 escritos = 0;  // movements stored
    {
        QSet<QString> vistos = guardados;
        vistos.reserve(guardados.size() + static_cast<qsizetype>(lineas.size()));
        for (const auto& l : lineas) {
            if (vistos.contains(l.clave)) continue;
            vistos.insert(l.clave);
            nuevos.push_back(l.movimiento);
        }
    }
    try {
        almacen.insertarMovimientos(numero, nuevos);
        escritos = static_cast<qint64>(nuevos.size());
    } catch (const ErrorTrelvada&) {
        // The database refused a movement: line by line, to name it. A line refused for its own
        // values is told and the others go on; a database that takes no write ends the import.
        for (const auto& l : lineas) {
            if (guardados.contains(l.clave)) continue;
            ErrorBase error;
            try {
                almacen.insertarMovimiento(numero, l.movimiento);
                guardados.insert(l.clave);
                ++escritos;
                continue;
            } catch (const ErrorTrelvada&) {
                error = PrimerError(datos);
            }
            if (FallaDeLaBase(error)) {
                avisarDetenida(ruta, error, mensajes::enLaLinea(l.numero));
                return std::nullopt;
            }
            ++rechazadas;
            sesion_.dialogos.mensaje(
                ConTextoDelMotor(mensajes::lineaRechazada(l.numero, ruta), error.descripcion),
                estilo::kSoloAceptar | estilo::kExclamacion, TituloAplicacion());
        }
    }

    // The list rows are read back from what was stored: the file's lines and their keys go first.
    std::vector<MovimientoExtracto>().swap(nuevos);
    std::vector<LineaDatanet>().swap(lineas);
    guardados = QSet<QString>();
    if (escritos == 0) {
        transaccion.reset();
        display_.CartelCerrar();
        avisarOmitidos(ruta, leido.omitidos);
        if (rechazadas > 0)
            sesion_.dialogos.mensaje(mensajes::ningunoAceptado(ruta), estilo::kExclamacion, kTituloAviso);
        else
            sesion_.dialogos.mensaje(mensajes::sinMovimientosNuevos(ruta), estilo::kInformacion,
                                     kTituloAviso);
        return std::nullopt;
    }
    std::vector<FilaDerecha> filas;
    if (ejecutarPaso([&] { filas = filasGuardadas(numero, ultimoId, escritos); }, pregunta) !=
        Desenlace::Hecho)
        return std::nullopt;
    if (const auto e = confirmar(datos, transaccion)) {
        avisarEscrituraRechazada(ruta, *e);
        return std::nullopt;
    }
    return filas;
}

void ImportacionExtracto::mostrarDatanet(const QString& ruta, std::vector<FilaDerecha> nuevas,
                                         const QStringList& omitidos) {
    // The stored movements join the list's rows (what the person ticked or linked stays), both
    // lists in the order and with the icons the number opened again gives them.
    const qint64 ultimo = nuevas.empty() ? 0 : nuevas.back().id;
    derecha_.agregar(std::move(nuevas));
    mostrarIconos(ultimo, true);
    display_.CartelCerrar();
    avisarOmitidos(ruta, omitidos);
    sesion_.dialogos.mensaje(mensajes::kImportacionFinalizada, estilo::kInformacion, kTituloAviso);
}

// What the read of an outside source yields: its file and its statement.
struct ImportacionExtracto::OrigenLeido {
    QString archivo;
    ExtractoOrigen extracto;
};

void ImportacionExtracto::ImportarOrigenGenerico(const ConciliacionAbierta& conciliacion) {
    Almacen almacen(sesion_);
    const PreguntaError pregunta = [this](const ErrorInfo& e) { return preguntarError(e); };
    const QString numero = conciliacion.numero();
    seguimiento_.MostrarListas();

    bool hayMovimientos = false;
    if (ejecutarPaso([&] { hayMovimientos = almacen.hayMovimientos(numero); }, pregunta) ==
        Desenlace::Abandonado)
        return;
    bool borrar = true;
    if (hayMovimientos)
        borrar = sesion_.dialogos.mensaje(mensajes::kPreguntaBorrarRegistros, estilo::kSiNo,
                                          mensajes::kTituloAtencion) == respuesta::kSi;
    // Clearing the statement drops the ticks and links of both lists: unsaved ones are asked about.
    if (borrar && !seguimiento_.PuertaSinGrabar()) return;

    if (!origen_.ConectarProveedor()) return;
    std::optional<OrigenLeido> leido = leerOrigenGenerico(conciliacion, pregunta);
    if (!leido) return;
    movimientosLeidos_ = static_cast<qint64>(leido->extracto.movimientos.size());
    const QString pie = leido->extracto.fechaSinForma ? mensajes::kFormasDeFecha : QString();
    if (leido->extracto.movimientos.empty()) {
        avisarSinMovimientos(leido->archivo, leido->extracto.omitidos, std::nullopt, {}, pie);
        return;
    }

    std::optional<std::vector<FilaDerecha>> nuevas = guardarOrigenGenerico(numero, borrar, *leido, pregunta);
    if (!nuevas) return;
    mostrarOrigenGenerico(borrar, std::move(*nuevas), leido->archivo, leido->extracto.omitidos, pie);
    if (!leido->extracto.notas.isEmpty())
        sesion_.dialogos.mensaje(leido->extracto.notas.join(QStringLiteral("\n\n")), estilo::kInformacion,
                                 kTituloAviso);
}

std::optional<ImportacionExtracto::OrigenLeido> ImportacionExtracto::leerOrigenGenerico(
    const ConciliacionAbierta& conciliacion, const PreguntaError& pregunta) {
    std::unique_ptr<LecturaOrigen> lectura;
    if (ejecutarPaso(
            [&] {
                const auto aceptada = origen_.SentenciaAceptada();
                const QString select = aceptada ? *aceptada : SentenciaDeCuenta(sesion_, conciliacion.cuenta);
                if (select.trimmed().isEmpty())
                    throw ErrorTrelvada(errores::kConsulta, mensajes::kCuentaSinSentencia,
                                        QStringLiteral("ImportarOrigenGenerico"));
                try {
                    lectura = origen_.Leer(select);
                } catch (const ErrorTrelvada& e) {
                    // The reader's text follows a line that names the file.
                    throw ErrorTrelvada(
                        e.info().numero,
                        ConTextoDelMotor(
                            mensajes::noSePudoLeerConLaSentencia(
                                core::Cfg(sesion_, claveOrigen(conciliacion.cuenta, sufijo::kArchivo))
                                    .trimmed(),
                                conciliacion.cuenta.trimmed()),
                            e.info().descripcion),
                        QStringLiteral("ImportarOrigenGenerico"));
                }
            },
            pregunta) != Desenlace::Hecho)
        return std::nullopt;

    // Each record is converted as it is read; nothing is written before the last one is in. A source
    // that fails part way (a cut file, a limit passed, a file that changed while read) was not read
    // whole: whatever the answer, the import ends and nothing changes.
    ExtractoEnLectura extracto(lectura->columnas());
    for (QVariantList fila; lectura->siguiente(fila);) extracto.agregar(fila);
    OrigenLeido leido;
    leido.archivo = lectura->archivo();
    const QStringList notasDelLector = lectura->notas();
    lectura.reset();
    leido.extracto = extracto.terminar(leido.archivo);
    leido.extracto.notas = notasDelLector + leido.extracto.notas;
    if (!leido.extracto.rechazo.isEmpty()) {
        sesion_.dialogos.mensaje(leido.extracto.rechazo, estilo::kSoloAceptar | estilo::kCritico,
                                 TituloAplicacion());
        return std::nullopt;
    }
    return leido;
}

std::optional<std::vector<FilaDerecha>> ImportacionExtracto::guardarOrigenGenerico(
    const QString& numero, bool borrar, OrigenLeido& leido, const PreguntaError& pregunta) {
    auto& datos = sesion_.datos;
    Almacen almacen(sesion_);
    const QString& archivo = leido.archivo;
    const auto& registros = leido.extracto.registros;
    std::optional<Transaccion> transaccion;
    if (const auto e = iniciarTransaccion(almacen, transaccion)) {
        avisarEscrituraRechazada(archivo, *e);
        return std::nullopt;
    }
    if (borrar && ejecutarPaso(
                      [&] {
                          try {
                              almacen.limpiarLadoExtracto(numero);
                          } catch (const ErrorTrelvada& e) {
                              ErrorInfo i = e.info();
                              i.origen = QStringLiteral("ImportarOrigenGenerico");
                              throw ErrorTrelvada(i);
                          }
                      },
                      pregunta) == Desenlace::Abandonado)
        return std::nullopt;

    qint64 ultimoId = 0;
    if (ejecutarPaso([&] { ultimoId = almacen.ultimoIdMovimiento(numero); }, pregunta) != Desenlace::Hecho)
        return std::nullopt;
    // Stored with the voucher type right-justified in its width. The movements are taken, not
    // copied: a statement of a million is not held twice.
    std::vector<MovimientoExtracto> filas = std::move(leido.extracto.movimientos);
    for (auto& m : filas) m.tc = ClsUtilidades::CodigoAncho(m.tc, 4);

    qint64 guardados = 0;  // movements stored
    try {
        almacen.insertarMovimientos(numero, filas);
        guardados = static_cast<qint64>(filas.size());
    } catch (const ErrorTrelvada&) {
        // The database refused a movement: one at a time, to ask about each refusal. A database
        // that takes no write at all ends the import without asking for every movement.
        for (std::size_t i = 0; i < filas.size(); ++i) {
            for (;;) {
                ErrorBase error;
                try {
                    almacen.insertarMovimiento(numero, filas[i]);
                    ++guardados;
                    break;
                } catch (const ErrorTrelvada&) {
                    error = PrimerError(datos);
                }
                if (FallaDeLaBase(error)) {
                    avisarDetenida(archivo, error, mensajes::enElRegistro(registros[i]));
                    return std::nullopt;
                }
                const int r = preguntar(
                    ConTextoDelMotor(mensajes::registroRechazado(registros[i], archivo), error.descripcion));
                if (r == respuesta::kReintentar) continue;
                if (r != respuesta::kIgnorar) return std::nullopt;
                break;
            }
        }
    }
    // The list rows are read back from what was stored: the movements go first.
    std::vector<MovimientoExtracto>().swap(filas);
    std::vector<FilaDerecha> nuevas;
    if (ejecutarPaso([&] { nuevas = filasGuardadas(numero, ultimoId, guardados); }, pregunta) !=
        Desenlace::Hecho)
        return std::nullopt;
    if (const auto e = confirmar(datos, transaccion)) {
        avisarEscrituraRechazada(archivo, *e);
        return std::nullopt;
    }
    return nuevas;
}

std::vector<FilaDerecha> ImportacionExtracto::filasGuardadas(const QString& numero, qint64 desdeId,
                                                             qint64 guardados) {
    // Read back inside the import's transaction: no other workstation's row is among them. Each row
    // is the one a reload of the stored row gives, built as it is read.
    std::vector<FilaDerecha> filas;
    filas.reserve(static_cast<std::size_t>(guardados));
    Almacen(sesion_).movimientosDesde(numero, desdeId, [&](Almacen::LineaGuardada&& l) {
        const bool conciliada = !conciliacion::vinculoVacio(l.vinculo);
        filas.push_back(
            conciliacion::FilaDeLinea(std::move(l), {conciliacion::Lado::Derecha, banco_, conciliada}));
    });
    if (static_cast<qint64>(filas.size()) != guardados)
        throw ErrorTrelvada(errores::kConsulta, mensajes::seGuardaronYSeLeyeron(guardados, filas.size()),
                            QStringLiteral("ImportarOrigenGenerico"));
    return filas;
}

void ImportacionExtracto::mostrarOrigenGenerico(bool borrar, std::vector<FilaDerecha> nuevas,
                                                const QString& archivo, const QStringList& omitidos,
                                                const QString& pie) {
    if (borrar) mostrarLimpieza();
    const qint64 ultimo = nuevas.empty() ? 0 : nuevas.back().id;
    if (!nuevas.empty()) derecha_.agregar(std::move(nuevas));
    mostrarIconos(ultimo);
    avisarOmitidos(archivo, omitidos, pie);
}

void ImportacionExtracto::mostrarLimpieza() {
    // The clearing freed every ledger line of the reconciliation, those the list hid as reconciled
    // too: each is now a row not reconciled, which the list shows, in the order a reload reads them.
    derecha_.reiniciar(conciliacion::columnasDerecha());
    izquierda_.modificarColeccion([](qint64, FilaLista& f) {
        f.marcada = false;
        f.icono = 0;
        f.grupo = 0;
        f.vinculo.clear();
        f.fijarGuardada(FilaLista::MarcaGuardada{});  // what the clearing stored
    });
    izquierda_.reordenar(conciliacion::ordenPorId(izquierda_));
    (void)izquierda_.tomarMostradas();  // every row stands where a reload reads it
}

void ImportacionExtracto::mostrarIconos(qint64 ultimoId, bool comoUnaRecarga) {
    // Each row's icon and the first column's sort key: in the lists' order, or as the number opened
    // again gives them.
    if (comoUnaRecarga)
        conciliacion::IconosComoUnaRecarga(izquierda_, derecha_);
    else
        conciliacion::RefrescarIconos(izquierda_, derecha_);
    if (ultimoId == 0) return;
    for (qint64 i = derecha_.cantidadMostradas() - 1; i >= 0; --i)
        if (derecha_.id(i) == ultimoId) {
            itemActual_ = i;
            return;
        }
}

}  // namespace trelvada::importacion
