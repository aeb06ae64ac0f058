#include "reconciliation/loading/MotorCarga.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <iterator>
#include <vector>

#include "core/Formatos.h"
#include "core/Sentencias.h"
#include "core/TextosRepetidos.h"
#include "ledger/LibroMayor.h"
#include "platform/ClsUtilidades.h"
#include "platform/Comunes.h"
#include "platform/FallaBase.h"
#include "platform/RespuestasError.h"
#include "reconciliation/loading/Mensajes.h"
#include "reconciliation/matching/TextoVinculo.h"
#include "reconciliation/matching/VentanaMatching.h"
#include "reconciliation/window/AperturaConciliacion.h"
#include "reconciliation/window/FilaDeLinea.h"
#include "reconciliation/window/Mensajes.h"

namespace trelvada::conciliacion {

namespace {

const QString kTituloCarga = QStringLiteral("Cargando Datos");
const QChar kSeparadorClave = QChar(0x1F);
// The empty text, bound as text (a null QString binds as NULL).
const QString kTextoVacio = QStringLiteral("");
// Lines a pass takes from which the memory it frees is worth giving back to the system.
constexpr qint64 kLineasPasoGrande = 50000;

QString cajaTexto(const ModeloTrelvada& m, const char* campo) {
    return m.TxtFields.texto(QString::fromLatin1(campo));
}

// The server's comparison of key texts: no case, no trailing blanks.
QString normalizar(const QString& t) {
    return ClsUtilidades::RecortarTexto(t).toUpper();
}

// Column 0 becomes the sort key, the order stays as it was.
void ordenarPorPrimeraColumna(ListaConciliacion& lista) {
    const bool ascendente = lista.sentidoOrden() == 0;
    lista.ordenarPredeterminado();
    if (ascendente) lista.ordenarPorColumna(0);
}

// Released rows: unchecked, without link text (one notification). Each remembers what its stored
// row now holds; when the release was not stored, that it is not known (the next save writes it).
// `antes` sees each row before its change.
void aplicarLiberadas(ListaConciliacion& lista, const std::vector<qint64>& filas, bool escritas,
                      const std::function<void(const FilaLista&)>& antes) {
    if (filas.empty()) return;
    QSet<qint64> s(filas.begin(), filas.end());
    lista.modificarColeccion([&](qint64 i, FilaLista& f) {
        if (!s.contains(i)) return;
        antes(f);
        f.marcada = false;
        f.vinculo = QString();
        if (escritas)
            f.fijarGuardada(FilaLista::MarcaGuardada{false, QString()});
        else
            f.fijarGuardada(std::nullopt);
    });
}

}  // namespace

// --- Keys

QString textoClave(const QVariant& valor) {
    return ClsUtilidades::ValorNulo(valor);
}

namespace {

// Appends a key part as normalizar(textoClave(v)) gives it, then the separator. Whole numbers and
// texts that need no change are written straight into the key, without a text of their own.
void agregarParte(QString& clave, const QVariant& v) {
    const int tipo = v.isValid() && !v.isNull() ? v.typeId() : QMetaType::UnknownType;
    if (tipo == QMetaType::LongLong || tipo == QMetaType::Int) {
        char cifras[24];
        const auto fin = std::to_chars(std::begin(cifras), std::end(cifras), v.toLongLong()).ptr;
        clave += QLatin1StringView(cifras, fin - cifras);
    } else if (tipo == QMetaType::QString) {
        const QStringView t = ClsUtilidades::SinBlancosFinales(*static_cast<const QString*>(v.constData()));
        const bool sinMinusculas =
            std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 0x80 && !c.isLower(); });
        if (sinMinusculas)
            clave += t;
        else
            clave += t.toString().toUpper();
    } else {
        clave += normalizar(textoClave(v));
    }
    clave += kSeparadorClave;
}

}  // namespace

QString claveRetencion(const QVariantList& campos) {
    QString r;
    for (const QVariant& v : campos) agregarParte(r, v);
    return r;
}

QString claveRetencion(const LineaAsiento& l, bool ocho) {
    QString r;
    r.reserve(ocho ? 96 : 64);
    for (const QVariant* v :
         {&l.cuenta, &l.secuencia, &l.mesOperativo, &l.numeroAsiento, &l.periodo, &l.tipoReg})
        agregarParte(r, *v);
    if (ocho) {
        agregarParte(r, l.tc);
        agregarParte(r, l.idComprobante());
    }
    return r;
}

QString textoFechaLista(const QVariant& valor) {
    const QDate d = fechaDeVariant(valor);
    return d.isValid() ? d.toString(comun::kFormatoFecha) : ClsUtilidades::ValorNulo(valor);
}

// --- Filter and sides

std::pair<QDate, QDate> fechasDelLado(const ModeloTrelvada& m, const LadoPaso& lado) {
    if (m.Abierta && m.Abierta->periodo) {
        const auto& p = *m.Abierta->periodo;
        const size_t i = static_cast<size_t>(lado.indicePeriodo);
        return {p[i].value_or(QDate()), p[i + 1].value_or(QDate())};
    }
    auto fecha = [&m](const QString& caja) {
        const QString texto = m.TxtFields.texto(caja);
        if (texto.isEmpty()) return QDate();
        const auto d = ClsUtilidades::FechaSQL(texto);
        if (!d)
            throw ErrorTrelvada(errores::kGeneral, mensajes::fechaNoValida(texto),
                                QStringLiteral("FiltroMayor"));
        return *d;
    };
    return {fecha(lado.cajaDesde), fecha(lado.cajaHasta)};
}

FiltroAsiento FiltroMayor(const ModeloTrelvada& m, const LadoPaso& lado) {
    FiltroAsiento f;
    const auto [desde, hasta] = fechasDelLado(m, lado);
    QStringList partes;
    if (desde.isValid()) {
        partes << QStringLiteral("FECHA >= ?");
        f.valores << desde;
    }
    if (hasta.isValid()) {
        // Before the next day, so that a stored time of day on the last day still counts.
        partes << QStringLiteral("FECHA < ?");
        f.valores << hasta.addDays(1);
    }
    partes << mayor::LibroMayor::condicionCuenta();
    f.valores << m.CuentaDeLaVentana();
    f.condicion = partes.join(QStringLiteral(" AND "));
    return f;
}

AlmacenConciliacion::PeriodoMayor periodoMayor(const ModeloTrelvada& m, const LadoPaso& lado) {
    AlmacenConciliacion::PeriodoMayor p;
    std::tie(p.desde, p.hasta) = fechasDelLado(m, lado);
    p.cuenta = m.CuentaDeLaVentana();
    p.debeHaber = lado.debeHaber;
    return p;
}

LadoPaso ladoPaso(Lado lado, Procedimiento p) {
    LadoPaso l;
    l.lado = lado;
    const bool banco = esBanco(p);
    if (lado == Lado::Izquierda) {
        l.cajaDesde = QStringLiteral("FechaD");
        l.cajaHasta = QStringLiteral("FechaH");
        l.debeHaber = banco ? QString() : QStringLiteral("D");
    } else {
        l.cajaDesde = QStringLiteral("FechaD2");
        l.cajaHasta = QStringLiteral("FechaH2");
        l.indicePeriodo = 2;
        l.debeHaber = QStringLiteral("H");
    }
    return l;
}

// --- Engine

struct MotorCarga::Impl {
    explicit Impl(core::Sesion& s) : almacen(s) {}
    AlmacenConciliacion almacen;
    LadoPaso lado;
    QHash<QString, FilaGuardada> retenidas;
    bool ocho = false;
    QSet<QString> seisTomadas;  // bank refreshes: the six-field keys of the lines taken
    std::vector<FilaLista> pendientes;
    // The keys of the lines the pass took, one after another, and whether it took every line
    // nobody held: then the set insert needs no list of keys. A key is `partesClave()` values (the
    // five line fields, and TC and IDCOMPROBANTE in bank refreshes), kept in one sequence (in
    // blocks: a pass of many lines never moves the keys it took).
    std::deque<QVariant> tomadas;
    core::TextosRepetidos repetidos;  // the keys' texts that repeat (TIPO_REG, TC)
    bool todas = true;
    size_t partesClave() const { return ocho ? 7 : 5; }
    // The line the pass's walk is at and its held key, worked out once for the line.
    const LineaAsiento* actual = nullptr;
    QString claveActual;
    QString clave(const LineaAsiento& l) const {
        return &l == actual ? claveActual : claveRetencion(l, ocho);
    }
    // While a refresh runs, what it changed in each list (0 left, 1 right), to undo when its
    // transaction is rolled back: the IDs of the rows it added, the rows it took out, and each row
    // it changed as it was before (by ID, the first change). Only the rows touched are kept.
    struct Deshacer {
        QSet<qint64> agregadas[2];
        std::vector<FilaLista> quitadas[2];
        QHash<qint64, FilaLista> antes[2];
    };
    std::optional<Deshacer> deshacer;
};

namespace {
int indiceLado(Lado lado) {
    return lado == Lado::Izquierda ? 0 : 1;
}
}  // namespace

MotorCarga::MotorCarga(ModeloTrelvada& m, sesion::Dll_Display& aviso, Procedimiento p)
    : m_(m), aviso_(aviso), p_(p), d_(std::make_unique<Impl>(m.sesion)) {
    d_->ocho = p == Procedimiento::RefrescoBco;
}

MotorCarga::~MotorCarga() = default;

AlmacenConciliacion& MotorCarga::almacen() {
    return d_->almacen;
}

const FilaGuardada* MotorCarga::retenida(const LineaAsiento& l) const {
    auto it = d_->retenidas.constFind(d_->clave(l));
    return it == d_->retenidas.constEnd() ? nullptr : &it.value();
}

bool MotorCarga::tomadaEnPaso(const LineaAsiento& l) const {
    return d_->retenidas.contains(d_->clave(l)) ||
           (d_->ocho && d_->seisTomadas.contains(claveRetencion(l, false)));
}

void MotorCarga::iniciarPaso(Lado lado, bool todas) {
    Impl& d = *d_;
    volcar();
    d.lado = ladoPaso(lado, p_);
    d.retenidas.clear();
    d.seisTomadas.clear();
    d.tomadas = {};
    d.repetidos = {};
    d.todas = todas;
    d.actual = nullptr;
}

bool MotorCarga::caminar(const std::function<const LineaAsiento*()>& siguiente,
                         const std::function<void(const LineaAsiento&)>& trabajo) {
    const bool refresco = esRefresco(p_);
    // The notice's own pace (Actualizar's): it shows and yields at most every intervaloMs; a press
    // of its button is only seen at a yield, so between yields there is nothing to ask. A line's
    // texts are made only when the notice shows them; the walk's first line always shows.
    bool primera = true;
    auto mostrar = [&](const LineaAsiento& l, bool siempre) {
        if (!siempre && !primera && !aviso_.Actualizaria()) return false;
        primera = false;
        const QString fecha = textoFechaLista(l.fecha);
        const QString detalle = ClsUtilidades::ValorNulo(l.detalle);
        return refresco ? aviso_.CartelMostrar(fecha, detalle)
                        : aviso_.CartelMostrar(fecha, detalle, QString::number(agregadas_));
    };
    Dialogos& dlg = m_.sesion.dialogos;
    while (const LineaAsiento* siguienteLinea = siguiente()) {
        const LineaAsiento& l = *siguienteLinea;
        if (mostrar(l, false)) {
            aviso_.Siempre_Visible(false);
            if (dlg.mensaje(mensajes::kAbortarProceso, estilo::kSiNo | estilo::kPregunta,
                            mensajes::kTituloAbortar) == respuesta::kSi) {
                dlg.mensaje(mensajes::kDatosHastaElMomento, estilo::kSoloAceptar | estilo::kExclamacion,
                            mensajes::kTituloAbortado);
                aviso_.CartelCerrar();
                return true;
            }
            aviso_.CartelCerrar();
            aviso_.CartelInicio(kTituloCarga, true);
            mostrar(l, true);
            aviso_.Siempre_Visible(true);
        }
        trabajo(l);
    }
    return false;
}

ResultadoPaso MotorCarga::recorrerDiferencias(
    Lado lado, const std::function<void(const AlmacenConciliacion::DiferenciaMayor&)>& trabajo) {
    ResultadoPaso r;
    Impl& d = *d_;
    iniciarPaso(lado, false);  // the insert takes the keys named: the lines walked are only some
    aviso_.CartelInicio(kTituloCarga, true);
    std::vector<AlmacenConciliacion::DiferenciaMayor> diferencias;
    AlmacenConciliacion::PeriodoMayor periodo;
    bool leido = false;
    ejecutarPasoOSalir<Abandono>(
        [&] {
            periodo = periodoMayor(m_, d.lado);
            diferencias = d.almacen.diferenciasDelMayor(lado, periodo, esBanco(p_));
            leido = true;
        },
        dialogoDeError(m_.sesion.util));
    std::size_t k = 0;
    r.abortado = caminar(
        [&]() -> const LineaAsiento* { return k < diferencias.size() ? &diferencias[k].linea : nullptr; },
        [&](const LineaAsiento&) { trabajo(diferencias[k++]); });
    grabarTomadas();
    // The vanished test reads the whole period, whatever the walk saw.
    if (leido)
        ejecutarPasoOSalir<Abandono>(
            [&] { r.desaparecidas = d.almacen.lineasDesaparecidas(lado, m_.NumeroAlmacenado(), periodo); },
            dialogoDeError(m_.sesion.util));
    volcar();
    ordenarPorPrimeraColumna(m_.lista(lado));
    return r;
}

ResultadoPaso MotorCarga::recorrer(Lado lado, const std::function<void(const LineaAsiento&)>& trabajo) {
    ResultadoPaso r;
    Impl& d = *d_;
    iniciarPaso(lado, true);
    ClsAccesoDatos& datos = m_.sesion.datos;
    const bool refresco = esRefresco(p_);

    if (refresco) aviso_.CartelInicio(kTituloCarga, true);
    // The side table's stored keys, read once for the pass and before the ledger's lines: these
    // are then walked as they are read, with no other statement while their result is open (the
    // suite's server runs none on a connection with an open result) and without holding them all.
    ejecutarPasoOSalir<Abandono>(
        [&] {
            d.retenidas.clear();
            for (auto& g : d.almacen.lineasRetenidas(lado, m_.CuentaDeLaVentana(), d.ocho)) {
                const QString c = claveRetencion(g.clave);
                if (!d.retenidas.contains(c)) d.retenidas.insert(c, FilaGuardada{g.id, g.importe});
            }
        },
        dialogoDeError(m_.sesion.util));
    Recordset rs;
    ejecutarPasoOSalir<Abandono>(
        [&] {
            const FiltroAsiento f = FiltroMayor(m_, d.lado);
            rs = mayor::LibroMayor(datos).lineasDelPeriodo(f.condicion, f.valores, d.ocho, d.lado.debeHaber);
        },
        dialogoDeError(m_.sesion.util));
    if (!refresco) aviso_.CartelInicio(kTituloCarga, true);

    if (rs.abierto() && !rs.Eof()) {
        if (p_ == Procedimiento::CargaCta || p_ == Procedimiento::CargaBco) {
            QStringList cajas{QStringLiteral("FechaH"), QStringLiteral("CUENTA")};
            if (p_ == Procedimiento::CargaCta && lado == Lado::Izquierda)
                cajas << QStringLiteral("FechaD2") << QStringLiteral("FechaH2");
            for (const QString& c : cajas) m_.TxtFields.habilitar(c, false);
        }
        // The walk's line is forgotten however the walk ends.
        struct Olvido {
            Impl& d;
            ~Olvido() { d.actual = nullptr; }
        } olvido{d};
        const LectorAsiento lector(rs);
        LineaAsiento l;
        r.abortado = caminar(
            [&]() -> const LineaAsiento* {
                if (rs.Eof()) return nullptr;
                l = lector.leer(rs);
                rs.MoveNext();
                return &l;
            },
            [&](const LineaAsiento&) {
                d.actual = nullptr;
                d.claveActual = claveRetencion(l, d.ocho);
                d.actual = &l;
                const qint64 antes = agregadas_;
                trabajo(l);
                // A line nobody holds that the procedure did not take: the insert takes only the
                // lines named. A line just taken is held.
                if (d.todas && agregadas_ == antes && !retenida(l)) d.todas = false;
            });
        ClsAccesoDatos::CerrarRecordset(rs);
        if (r.abortado) d.todas = false;
        grabarTomadas();
    }
    if (!refresco) aviso_.CartelCerrar();
    ClsAccesoDatos::CerrarRecordset(rs);
    volcar();
    ordenarPorPrimeraColumna(m_.lista(lado));
    return r;
}

qint64 MotorCarga::agregarLinea(const LineaAsiento& l) {
    Impl& d = *d_;
    ++agregadas_;
    auto parte = [&d](const QVariant& v) {
        return v.isNull() || !v.isValid() ? QVariant(kTextoVacio) : d.repetidos.compartido(v);
    };
    for (const QVariant* v : {&l.secuencia, &l.mesOperativo, &l.numeroAsiento, &l.periodo, &l.tipoReg})
        d.tomadas.push_back(parte(*v));
    if (d.ocho) {
        d.tomadas.push_back(d.repetidos.compartido(ClsUtilidades::ValorNulo(l.tc)));
        d.tomadas.push_back(l.idComprobante());
    }
    // Held from now on: a second line with the key in this pass is not taken again.
    if (d.ocho) d.seisTomadas.insert(claveRetencion(l, false));
    const QString c = d.clave(l);
    if (!d.retenidas.contains(c))
        d.retenidas.insert(c, FilaGuardada{0, esBanco(p_) ? l.importeFirmado() : l.importeExacto()});
    return 0;
}

void MotorCarga::grabarTomadas() {
    Impl& d = *d_;
    // The walk is over: its held keys are not asked again, and their memory goes before the rows
    // come.
    d.retenidas.clear();
    d.seisTomadas.clear();
    if (d.tomadas.empty()) return;
    const size_t partes = d.partesClave();
    const qint64 tomadas = static_cast<qint64>(d.tomadas.size() / partes);
    // A large pass gives the walk's and the insert's memory back before its rows come (once, after
    // the insert); a small one would only pay the faults of the pages given back.
    const bool grande = tomadas >= kLineasPasoGrande;
    const Lado lado = d.lado.lado;
    const bool izquierda = lado == Lado::Izquierda;
    const bool banco = esBanco(p_);
    AlmacenConciliacion::AltaLineas a;
    a.lado = lado;
    a.numero = m_.NumeroAlmacenado();
    a.cuentaCaja = m_.CuentaDeLaVentana();
    a.banco = banco;
    a.conComprobante = d.ocho;
    a.conIdConcAux = izquierda && p_ != Procedimiento::RefrescoCta;
    a.conConciliado = izquierda || p_ == Procedimiento::RefrescoCta;
    a.devolverMemoria = grande;
    if (!d.todas) {
        std::vector<QVariantList> claves;
        claves.reserve(static_cast<size_t>(tomadas));
        for (auto k = d.tomadas.begin(); k != d.tomadas.end(); k += static_cast<std::ptrdiff_t>(partes))
            claves.emplace_back(std::make_move_iterator(k),
                                std::make_move_iterator(k + static_cast<std::ptrdiff_t>(partes)));
        a.soloClaves = std::move(claves);
    }
    d.tomadas = {};

    // The rows as the list shows them, made as the insert's rows are read.
    const bool refresco = esRefresco(p_);
    std::vector<FilaLista> agregadas;
    const ComoFila como{lado, banco, false, refresco ? ColorFila::Azul : ColorFila::Normal};
    auto fila = [&](AlmacenConciliacion::LineaGuardada&& g) {
        agregadas.push_back(FilaDeLinea(std::move(g), como));
    };
    bool grabadas = false, fallida = false;
    QString motivo;
    ejecutarPasoOSalir<Abandono>(
        [&] {
            a.periodo = periodoMayor(m_, d.lado);
            ClsAccesoDatos& datos = m_.sesion.datos;
            Transaccion t(datos);
            agregadas.clear();
            agregadas.reserve(static_cast<size_t>(tomadas));  // at most the lines taken
            if (conPrimeras_) conPrimeras_();
            d.almacen.agregarLineasDelMayor(a, fila);
            grabadas = t.confirmar();
            if (grabadas) conPrimeras_ = nullptr;
            fallida = !grabadas;
            if (fallida) motivo = PrimerTextoDeLaBase(datos);
        },
        dialogoDeError(m_.sesion.util));
    // A commit the database refused is told; the list shows none of the rows it took back.
    if (fallida) {
        m_.sesion.dialogos.mensaje(
            mensajes::noSePudieronGrabarLineas(static_cast<qint64>(agregadas.size()), motivo),
            estilo::kSoloAceptar | estilo::kCritico, mensajes::kAvisoUsuario);
        agregadas_ -= tomadas;
        throw Abandono{};
    }
    if (!grabadas) {
        agregadas.clear();
        sinGrabar_ = true;
    }
    // Lines another workstation stored meanwhile are neither stored nor listed here.
    agregadas_ -= tomadas - static_cast<qint64>(agregadas.size());
    if (d.pendientes.empty()) {
        d.pendientes = std::move(agregadas);
    } else {
        d.pendientes.reserve(d.pendientes.size() + agregadas.size());
        std::move(agregadas.begin(), agregadas.end(), std::back_inserter(d.pendientes));
    }
}

void MotorCarga::volcar() {
    Impl& d = *d_;
    if (d.pendientes.empty()) return;
    ListaConciliacion& lista = m_.lista(d.lado.lado);
    if (d.deshacer)
        for (const FilaLista& f : d.pendientes)
            if (f.id != 0) d.deshacer->agregadas[indiceLado(d.lado.lado)].insert(f.id);
    lista.agregar(std::move(d.pendientes));
    d.pendientes.clear();
    m_.ItemActual = ReferenciaFila{&lista, lista.cantidadMostradas() - 1};
}

QMultiHash<qint64, qint64> MotorCarga::filasPorId(const ListaConciliacion& lista) {
    QMultiHash<qint64, qint64> r;
    r.reserve(lista.cantidadMostradas());
    for (qint64 i = 0; i < lista.cantidadMostradas(); ++i) r.insert(lista.fila(i).id, i);
    return r;
}

void MotorCarga::QuitarLineasDesaparecidas(Lado lado, const ResultadoPaso& r, ContadoresCambio& c) {
    if (r.desaparecidas.empty()) return;
    volcar();
    const QSet<qint64> desaparecidas(r.desaparecidas.begin(), r.desaparecidas.end());
    ListaConciliacion& lista = m_.lista(lado);
    std::vector<qint64> quitar, ids;
    // The whole side: the reconciled rows the list hides are the reconciliation's too.
    for (qint64 f = 0; f < lista.enColeccion(); ++f) {
        const qint64 id = lista.fila(f).id;
        if (id == 0 || !desaparecidas.contains(id)) continue;
        ids.push_back(id);
        quitar.push_back(f);
    }
    if (ids.empty()) return;
    ejecutarPasoOSalir<Abandono>([&] { d_->almacen.borrarLineas(lado, ids); },
                                 dialogoDeError(m_.sesion.util));
    c.eliminados += static_cast<qint32>(ids.size());
    if (d_->deshacer)
        for (const qint64 f : quitar) d_->deshacer->quitadas[indiceLado(lado)].push_back(lista.fila(f));
    lista.quitar(quitar);
}

void MotorCarga::LiberarVinculosHuerfanos() {
    volcar();
    // A partner the list does not show is one all the same: with "Ver Movimientos Conciliados"
    // unticked the list hides the reconciled rows, and a reload of one side (after its release,
    // after an import) hides that side's while the other side still lists its partners of them.
    auto idsMarcados = [](const ListaConciliacion& l) {
        QSet<qint64> r;
        for (const FilaLista& f : l.coleccion())
            if (f.marcada && f.id != 0) r.insert(f.id);
        return r;
    };
    auto tieneSocio = [](const QString& vinculo, const QSet<qint64>& socios) {
        return algunIdDeVinculo(vinculo, [&socios](qint64 id) { return socios.contains(id); });
    };
    auto liberar = [&](ListaConciliacion& lista, const QSet<qint64>& socios) {
        std::vector<qint64> sueltas, ids;
        for (qint64 f = 0; f < lista.enColeccion(); ++f) {
            const FilaLista& fila = lista.fila(f);
            if (!fila.marcada || tieneSocio(fila.vinculo, socios)) continue;
            sueltas.push_back(f);
            if (fila.id != 0) ids.push_back(fila.id);
        }
        if (sueltas.empty()) return;
        const bool escritas = ejecutarPasoOSalir<Abandono>(
            [&] { d_->almacen.liberarLineas(lista.lado(), ids); }, dialogoDeError(m_.sesion.util));
        // A released row the list hid is not reconciled any more: the list shows it, released.
        aplicarLiberadas(lista, sueltas, escritas, [&](const FilaLista& f) { anotarAntes(lista.lado(), f); });
    };
    liberar(m_.Lvw2, idsMarcados(m_.Lvw));
    liberar(m_.Lvw, idsMarcados(m_.Lvw2));
}

void MotorCarga::CierreRefresco(const ContadoresCambio& c) {
    aviso_.CartelCerrar();
    volcar();
    ordenarPorPrimeraColumna(m_.Lvw);
    m_.habilitar(ctl::TabConfiguracion, true);
    m_.enfocarLista(Lado::Izquierda);
    m_.fijarRelojDeArena(false);
    CalcularTotales(m_);
    if (c.total() != 0)
        m_.sesion.dialogos.mensaje(mensajes::resumenCambios(c.nuevos, c.modificados, c.eliminados),
                                   estilo::kSoloAceptar | estilo::kInformacion, mensajes::kAvisoUsuario);
}

void MotorCarga::limpiar() {
    aviso_.CartelCerrar();
    volcar();
}

void MotorCarga::anotarAntes(Lado lado, const FilaLista& fila) {
    if (!d_->deshacer || fila.id == 0) return;
    auto& antes = d_->deshacer->antes[indiceLado(lado)];
    if (!antes.contains(fila.id)) antes.insert(fila.id, fila);
}

void MotorCarga::deshacerCambios() {
    Impl::Deshacer& x = *d_->deshacer;
    for (const Lado lado : {Lado::Izquierda, Lado::Derecha}) {
        ListaConciliacion& lista = m_.lista(lado);
        const int k = indiceLado(lado);
        // Rows it showed from among the hidden ones are hidden again, as they were.
        if (!x.antes[k].isEmpty())
            lista.modificarColeccion([&](qint64, FilaLista& f) {
                if (f.id == 0) return;
                const auto it = x.antes[k].constFind(f.id);
                if (it != x.antes[k].constEnd()) f = *it;
            });
        if (!x.agregadas[k].isEmpty()) {
            std::vector<qint64> agregadas;
            for (qint64 i = 0; i < lista.cantidadMostradas(); ++i)
                if (x.agregadas[k].contains(lista.id(i))) agregadas.push_back(i);
            lista.quitar(agregadas);
        }
        if (!x.quitadas[k].empty()) lista.agregar(std::move(x.quitadas[k]));
        // The rows it brought into view are hidden again: none came into view.
        (void)lista.tomarMostradas();
    }
}

void MotorCarga::refrescar(const std::function<void(ContadoresCambio&)>& pasos) {
    ClsAccesoDatos& datos = m_.sesion.datos;
    std::optional<Transaccion> transaccion;
    if (ejecutarPaso([&] { transaccion.emplace(datos, Transaccion::Inicio::Escritura); },
                     dialogoDeError(m_.sesion.util)) != Desenlace::Hecho)
        return;
    const ReferenciaFila item = m_.ItemActual;
    d_->deshacer.emplace();
    // Not committed: the rows the refresh touched go back to what they were, as the database is.
    const auto volver = [&] {
        limpiar();
        deshacerCambios();
        d_->deshacer.reset();
        m_.ItemActual = item;
        if (item.lista && item.fila >= item.lista->cantidadMostradas())
            m_.ItemActual.fila = item.lista->cantidadMostradas() - 1;
    };
    ContadoresCambio c;
    bool grabado = false, abandonado = false;
    try {
        pasos(c);
        grabado = transaccion->confirmar();
    } catch (const Abandono&) {
        abandonado = true;
    } catch (...) {
        transaccion->anular();
        volver();
        throw;
    }
    if (grabado) {
        d_->deshacer.reset();
        CierreRefresco(c);
        return;
    }
    QString motivo;
    if (abandonado)
        transaccion->anular();
    else
        motivo = PrimerTextoDeLaBase(datos, trelvada::mensajes::kBaseRechazoOperacion);
    volver();
    CierreRefresco({});
    if (!abandonado)
        m_.sesion.dialogos.mensaje(mensajes::noSeGraboElRefresco(motivo),
                                   estilo::kSoloAceptar | estilo::kCritico, mensajes::kAvisoUsuario);
}

// --- Header

void GrabarCabeceraSiFalta(ModeloTrelvada& m) {
    AlmacenConciliacion almacen(m.sesion);
    const QString numero = m.NumeroAlmacenado();
    if (almacen.existeCabecera(numero)) {
        // A number the window took as new: the header found is another workstation's.
        if (m.Abierta && m.Abierta->nueva) NumeroTomado(m.sesion, m.Abierta->numero);
        return;
    }
    auto fecha = [&](const char* caja) -> QDate {
        const QString t = cajaTexto(m, caja);
        if (t.trimmed().isEmpty()) return QDate();
        const auto d = ClsUtilidades::FechaSQL(t);
        if (!d)
            throw ErrorTrelvada(errores::kGeneral, mensajes::fechaNoValida(t),
                                QStringLiteral("GrabarCabecera"));
        return *d;
    };
    AlmacenConciliacion::CabeceraNueva c;
    c.numero = numero;
    c.tipo = m.ModoConciliacion;
    c.cuenta = m.CuentaDeLaVentana();
    c.observaciones = cajaTexto(m, "OBS").trimmed();
    c.fecha = fecha("Fecha");
    // The period the lists are read by, once known.
    if (m.Abierta && m.Abierta->periodo) {
        const auto& p = *m.Abierta->periodo;
        c.fechaDesde = p[0].value_or(QDate());
        c.fechaHasta = p[1].value_or(QDate());
        c.fechaDesde2 = p[2].value_or(QDate());
        c.fechaHasta2 = p[3].value_or(QDate());
    } else {
        c.fechaDesde = fecha("FechaD");
        c.fechaHasta = fecha("FechaH");
        c.fechaDesde2 = fecha("FechaD2");
        c.fechaHasta2 = fecha("FechaH2");
    }
    almacen.grabarCabecera(c, false);
    if (m.Abierta) m.Abierta->nueva = false;
}

}  // namespace trelvada::conciliacion
