#include "reconciliation/window/ListaConciliacion.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/Formatos.h"
#include "core/Sesion.h"
#include "platform/Comunes.h"

namespace trelvada::conciliacion {

std::vector<ColumnaLista> columnasIzquierda(const QString& modo) {
    const bool banco = modo.compare(QLatin1String("BCO"), Qt::CaseInsensitive) == 0;
    return {
        {QString(), 7, false, QStringLiteral("STRING")},
        {QStringLiteral("Fecha"), 10, false, QStringLiteral("DATE")},
        {QStringLiteral("Vencimiento"), 10, false, QStringLiteral("DATE")},
        {QStringLiteral("TC"), 5, false, QStringLiteral("STRING")},
        {QStringLiteral("Comprobante"), 13, false, QStringLiteral("STRING")},
        {QStringLiteral("Cheque"), banco ? 11 : 0, false, QStringLiteral("STRING")},
        {QStringLiteral("Importe"), 12, true, QStringLiteral("NUMBER")},
        {QStringLiteral("Concepto"), 31, false, QStringLiteral("STRING")},
        {QStringLiteral("ID"), 0, false, QString()},
        {QStringLiteral("Secuencia"), 0, false, QString()},
        {QStringLiteral("MesOperativo"), 0, false, QString()},
        {QStringLiteral("NroAsiento"), 0, false, QString()},
        {QStringLiteral("Periodo"), 0, false, QString()},
        {QStringLiteral("Tipo_Reg"), 0, false, QString()},
        {QStringLiteral("Conciliado con"), 0, false, QString()},
    };
}

std::vector<ColumnaLista> columnasDerecha() {
    return {
        {QString(), 7, false, QStringLiteral("STRING")},
        {QStringLiteral("Fecha"), 10, false, QStringLiteral("DATE")},
        {QStringLiteral("Vencimiento"), 10, false, QStringLiteral("DATE")},
        {QStringLiteral("TC"), 5, false, QStringLiteral("STRING")},
        {QStringLiteral("Comprobante"), 13, false, QStringLiteral("STRING")},
        {QStringLiteral("Importe"), 12, true, QStringLiteral("NUMBER")},
        {QStringLiteral("Concepto"), 31, false, QStringLiteral("STRING")},
        {QStringLiteral("ID"), 0, false, QStringLiteral("NUMBER")},
        {QStringLiteral("Concilia"), 0, false, QStringLiteral("NUMBER")},
        {QStringLiteral("Secuencia"), 0, false, QStringLiteral("NUMBER")},
        {QStringLiteral("MesOperativo"), 0, false, QStringLiteral("NUMBER")},
        {QStringLiteral("NroAsiento"), 0, false, QStringLiteral("STRING")},
        {QStringLiteral("Periodo"), 0, false, QStringLiteral("STRING")},
        {QStringLiteral("Tipo_Reg"), 0, false, QStringLiteral("STRING")},
    };
}

CampoFila campoDeColumna(Lado lado, int columna) {
    static constexpr CampoFila kIzquierda[izq::kColumnas] = {
        CampoFila::Orden,       CampoFila::Fecha,     CampoFila::Vencimiento,  CampoFila::TC,
        CampoFila::Comprobante, CampoFila::Cheque,    CampoFila::Importe,      CampoFila::Concepto,
        CampoFila::Id,          CampoFila::Secuencia, CampoFila::MesOperativo, CampoFila::NroAsiento,
        CampoFila::Periodo,     CampoFila::TipoReg,   CampoFila::Vinculo};
    static constexpr CampoFila kDerecha[der::kColumnas] = {
        CampoFila::Orden,       CampoFila::Fecha,     CampoFila::Vencimiento,  CampoFila::TC,
        CampoFila::Comprobante, CampoFila::Importe,   CampoFila::Concepto,     CampoFila::Id,
        CampoFila::Vinculo,     CampoFila::Secuencia, CampoFila::MesOperativo, CampoFila::NroAsiento,
        CampoFila::Periodo,     CampoFila::TipoReg};
    if (lado == Lado::Izquierda)
        return columna >= 0 && columna < izq::kColumnas ? kIzquierda[columna] : CampoFila::Orden;
    return columna >= 0 && columna < der::kColumnas ? kDerecha[columna] : CampoFila::Orden;
}

namespace {

// How many steps ahead on a cycle a reorder fetches its rows.
constexpr int kAdelanto = 8;

// Asks the processor for the row's memory before it is moved.
void anticipar(const FilaLista& f) {
#if defined(__GNUC__)
    const char* p = reinterpret_cast<const char*>(&f);
    for (size_t b = 0; b < sizeof(FilaLista); b += 64) __builtin_prefetch(p + b, 1);
#else
    (void)f;
#endif
}

}  // namespace

int DecimalesMostrados(const core::Sesion* sesion, int decimales, const QLocale& locale) {
    if (decimales == core::decimales::kSinConvertir) return 4;
    int n = decimales;
    if (n == core::decimales::kConfigurados)
        n = sesion ? static_cast<int>(std::nearbyint(core::NumeroInicial(sesion->CantidadDecimales))) : 2;
    if (n == core::decimales::kDelSistema) n = core::DigitosMoneda(locale);
    if (n == core::decimales::kSinDecimales) n = 0;
    // A count FmtMoneda refuses: the list still shows its amounts, with two decimals.
    return n < 0 ? 2 : n;
}

QSet<qint64> idsDe(std::span<const FilaLista> filas) {
    QSet<qint64> r;
    r.reserve(static_cast<qsizetype>(filas.size()));
    for (const FilaLista& f : filas) r.insert(f.id);
    return r;
}

std::vector<qint64> ordenPorId(const ListaConciliacion& lista) {
    std::vector<qint64> orden(static_cast<size_t>(lista.cantidadMostradas()));
    for (size_t i = 0; i < orden.size(); ++i) orden[i] = static_cast<qint64>(i);
    const auto clave = [&lista](qint64 i) {
        const qint64 id = lista.id(i);
        return id == 0 ? std::numeric_limits<qint64>::max() : id;
    };
    std::stable_sort(orden.begin(), orden.end(), [&](qint64 a, qint64 b) { return clave(a) < clave(b); });
    return orden;
}

QString textoFechaFila(const QDate& fecha) {
    return fecha.isValid() ? fecha.toString(comun::kFormatoFecha) : QString();
}

ListaConciliacion::ListaConciliacion(Lado lado, QObject* padre) : QAbstractTableModel(padre), lado_(lado) {
    columnas_ = lado == Lado::Izquierda ? columnasIzquierda(QStringLiteral("BCO")) : columnasDerecha();
}

void ListaConciliacion::reiniciar(std::vector<ColumnaLista> columnas) {
    beginResetModel();
    olvidarSumas();
    soltarFilas();
    columnas_ = std::move(columnas);
    endResetModel();
}

bool ListaConciliacion::oculta(const FilaLista& f) const {
    if (!f.conciliadaAlCargar || !f.marcada) return false;
    // On the right a row is reconciled while it names a partner.
    return lado_ == Lado::Izquierda ||
           std::any_of(f.vinculo.cbegin(), f.vinculo.cend(), [](QChar c) { return !c.isSpace(); });
}

void ListaConciliacion::agregar(std::vector<FilaLista> nuevas) {
    if (nuevas.empty()) return;
    olvidarSumas();
    const qint64 antes = enColeccion();
    // Into an empty list the rows' array itself moves: no second array of them is made.
    if (filas_.empty())
        filas_ = std::move(nuevas);
    else
        filas_.insert(filas_.end(), std::make_move_iterator(nuevas.begin()),
                      std::make_move_iterator(nuevas.end()));
    // The new rows the filter shows go after the shown ones, those it hides after the hidden ones,
    // each in their order; moved in place.
    const qint64 total = enColeccion();
    std::vector<qint64> orden;
    const auto tomar = [&](qint64 desde, qint64 hasta, bool ocultas) {
        for (qint64 i = desde; i < hasta; ++i)
            if (oculta(fila(i)) == ocultas) orden.push_back(i);
    };
    qint64 mostradas = mostradas_;
    for (qint64 i = antes; i < total; ++i) {
        const bool seOculta = oculta(fila(i));
        mostradas += seOculta ? 0 : 1;
        mostradasConciliadasAlCargar_ =
            mostradasConciliadasAlCargar_ || (!seOculta && fila(i).conciliadaAlCargar);
    }
    const bool enSuLugar = mostradas == total || (antes == mostradas_ && mostradas == mostradas_);
    if (mostradas > mostradas_)
        beginInsertRows(QModelIndex(), static_cast<int>(mostradas_), static_cast<int>(mostradas) - 1);
    // The new unchecked rows may have link rows stored (a row of a reused ID).
    for (qint64 i = antes; i < total; ++i) anotarDesmarcada(i, true);
    if (enSuLugar) {
        for (qint64 i = antes; i < total; ++i) anotarPorGrabar(i);
    } else {
        posiblesPorGrabar_.dejarDeSeguir();
        orden.reserve(static_cast<size_t>(total));
        for (qint64 i = 0; i < mostradas_; ++i) orden.push_back(i);
        tomar(antes, total, false);
        for (qint64 i = mostradas_; i < antes; ++i) orden.push_back(i);
        tomar(antes, total, true);
        std::vector<bool> porPoner(orden.size(), true);
        permutar(orden, porPoner);
        porDesvincular_.mover(orden, {0, orden.size()});
    }
    const qint64 previas = mostradas_;
    mostradas_ = mostradas;
    if (mostradas > previas) endInsertRows();
}

void ListaConciliacion::agregar(FilaLista nueva) {
    std::vector<FilaLista> v;
    v.push_back(std::move(nueva));
    agregar(std::move(v));
}

void ListaConciliacion::quitar(const std::vector<qint64>& indices) {
    if (indices.empty()) return;
    std::vector<char> borrar(filas_.size(), 0);
    for (qint64 i : indices)
        if (i >= 0 && i < enColeccion()) borrar[static_cast<size_t>(i)] = 1;
    beginResetModel();
    olvidarSumas();
    posiblesPorGrabar_.dejarDeSeguir();
    porDesvincular_.quitar(borrar);
    size_t destino = 0;
    qint64 mostradas = 0;
    for (size_t i = 0; i < filas_.size(); ++i) {
        if (borrar[i]) continue;
        if (static_cast<qint64>(i) < mostradas_) ++mostradas;
        if (destino != i) filas_[destino] = std::move(filas_[i]);
        ++destino;
    }
    filas_.resize(destino);
    mostradas_ = mostradas;
    endResetModel();
}

void ListaConciliacion::vaciar() {
    beginResetModel();
    olvidarSumas();
    soltarFilas();
    endResetModel();
}

void ListaConciliacion::reordenar(const std::vector<qint64>& orden) {
    // Every row once: anything else would lose rows or, moved in place, never end. Rows the order
    // leaves in place bound the stretch that moves: only that stretch is checked and moved.
    if (orden.size() != static_cast<size_t>(mostradas_))
        throw std::invalid_argument("reordenar: el orden no nombra cada fila una vez");
    const TramoMovido tramo = tramoMovido(orden);
    // Rows already in this order stay where they are: no move, no new layout.
    if (tramo.desde == tramo.hasta) return;
    std::vector<bool> porPoner(orden.size(), false);
    for (size_t i = tramo.desde; i < tramo.hasta; ++i) {
        const qint64 f = orden[i];
        if (f < static_cast<qint64>(tramo.desde) || f >= static_cast<qint64>(tramo.hasta) ||
            porPoner[static_cast<size_t>(f)])
            throw std::invalid_argument("reordenar: el orden no nombra cada fila una vez");
        porPoner[static_cast<size_t>(f)] = true;
    }
    emit layoutAboutToBeChanged();
    permutar(orden, porPoner, tramo);
    moverSeguidas(orden, tramo);
    emit layoutChanged();
}

void ListaConciliacion::permutar(const std::vector<qint64>& orden, std::vector<bool>& porPoner,
                                 TramoMovido tramo) {
    // In place, one cycle of the permutation at a time: each row is moved once and no second
    // array of rows is made.
    for (size_t inicio = tramo.desde; inicio < std::min(tramo.hasta, orden.size()); ++inicio) {
        if (!porPoner[inicio] || static_cast<size_t>(orden[inicio]) == inicio) continue;
        FilaLista primera = std::move(filas_[inicio]);
        size_t destino = inicio;
        // The row a few steps further on the cycle is fetched while this one moves: rows are
        // read in no order of memory, and each would otherwise wait for its own.
        size_t adelante = inicio;
        for (int k = 0; k < kAdelanto; ++k) {
            adelante = static_cast<size_t>(orden[adelante]);
            if (adelante == inicio) break;
        }
        for (;;) {
            porPoner[destino] = false;
            const auto origen = static_cast<size_t>(orden[destino]);
            if (origen == inicio) break;
            if (adelante != inicio) {
                adelante = static_cast<size_t>(orden[adelante]);
                anticipar(filas_[adelante]);
            }
            filas_[destino] = std::move(filas_[origen]);
            destino = origen;
        }
        filas_[destino] = std::move(primera);
    }
}

std::vector<qint64> ListaConciliacion::filtrar(bool ocultasTocadas) {
    const qint64 total = enColeccion();
    // A shown row the filter can hide is one stored reconciled at the load; a hidden row it can
    // show again is one that was edited. Only those parts are read.
    bool mueve = false, conciliadasAlCargar = false;
    for (qint64 i = 0; mostradasConciliadasAlCargar_ && i < mostradas_ && !mueve; ++i) {
        mueve = oculta(fila(i));
        conciliadasAlCargar = conciliadasAlCargar || fila(i).conciliadaAlCargar;
    }
    if (!mueve && mostradasConciliadasAlCargar_) mostradasConciliadasAlCargar_ = conciliadasAlCargar;
    for (qint64 i = mostradas_; ocultasTocadas && i < total && !mueve; ++i) mueve = !oculta(fila(i));
    if (!mueve) return {};
    std::vector<qint64> orden;  // the collection's new order: shown, shown anew, hidden anew, hidden
    std::vector<qint64> ocultadas, ocultasAun;
    for (qint64 i = 0; i < mostradas_; ++i) (oculta(fila(i)) ? ocultadas : orden).push_back(i);
    const qint64 siguenMostradas = static_cast<qint64>(orden.size());
    for (qint64 i = mostradas_; i < total; ++i) (oculta(fila(i)) ? ocultasAun : orden).push_back(i);
    const qint64 mostradas = static_cast<qint64>(orden.size());
    orden.insert(orden.end(), ocultadas.begin(), ocultadas.end());
    orden.insert(orden.end(), ocultasAun.begin(), ocultasAun.end());
    olvidarSumas();
    // Only hidden rows come into view: they are rows added at its end.
    const bool soloAlFinal = ocultadas.empty();
    if (soloAlFinal)
        beginInsertRows(QModelIndex(), static_cast<int>(mostradas_), static_cast<int>(mostradas) - 1);
    else
        beginResetModel();
    std::vector<bool> porPoner(orden.size(), true);
    permutar(orden, porPoner);
    moverSeguidas(orden, {0, orden.size()});
    // A row shown again stays shown until the next load.
    for (qint64 i = siguenMostradas; i < mostradas; ++i) {
        filas_[static_cast<size_t>(i)].conciliadaAlCargar = false;
        anotarPorGrabar(i);
    }
    mostroOcultas_ = mostroOcultas_ || mostradas > siguenMostradas;
    mostradas_ = mostradas;
    if (soloAlFinal)
        endInsertRows();
    else
        endResetModel();
    return orden;
}

std::vector<qint64> ListaConciliacion::modificarFilas(const std::vector<qint64>& filas,
                                                      const std::function<void(FilaLista&)>& cambio) {
    if (filas.empty()) return {};
    qint64 menor = filas.front(), mayor = filas.front();
    for (const qint64 i : filas) {
        const bool marcada = fila(i).marcada;
        cambio(filas_[static_cast<size_t>(i)]);
        notarConciliadaAlCargar(i);
        anotarPorGrabar(i);
        anotarDesmarcada(i, marcada);
        menor = std::min(menor, i);
        mayor = std::max(mayor, i);
    }
    if (mayor < mostradas_)
        olvidarSumasMostradas();
    else
        olvidarSumas();
    if (menor < mostradas_)
        emit dataChanged(index(static_cast<int>(menor), 0),
                         index(static_cast<int>(std::min(mayor, mostradas_ - 1)), cantidadColumnas() - 1));
    const std::vector<qint64> orden = filtrar(mayor >= mostradas_);
    if (orden.empty()) return filas;
    std::vector<qint64> lugar(orden.size());
    for (size_t k = 0; k < orden.size(); ++k) lugar[static_cast<size_t>(orden[k])] = static_cast<qint64>(k);
    std::vector<qint64> r;
    r.reserve(filas.size());
    for (const qint64 i : filas) r.push_back(lugar[static_cast<size_t>(i)]);
    return r;
}

void ListaConciliacion::avisarFila(qint64 i, int desde, int hasta, const QList<int>& roles) {
    if (i >= mostradas_) {
        (void)filtrar(true);
        return;
    }
    emit dataChanged(index(static_cast<int>(i), desde), index(static_cast<int>(i), hasta), roles);
}

void ListaConciliacion::fijarMarca(qint64 i, bool marcada) {
    quitarDeSumas(i);
    const bool antes = fila(i).marcada;
    filas_[static_cast<size_t>(i)].marcada = marcada;
    anotarPorGrabar(i);
    anotarDesmarcada(i, antes);
    ponerEnSumas(i);
    avisarFila(i, 0, 0, {Qt::CheckStateRole});
}

void ListaConciliacion::fijarVinculo(qint64 i, const QString& vinculo) {
    quitarDeSumas(i);
    filas_[static_cast<size_t>(i)].vinculo = vinculo;
    anotarPorGrabar(i);
    ponerEnSumas(i);
    avisarFila(i, columnaVinculo(), columnaVinculo(), {Qt::DisplayRole});
}

void ListaConciliacion::fijarVinculo(const std::vector<qint64>& filas, const QString& vinculo) {
    if (filas.empty()) return;
    const auto [menor, mayor] = std::minmax_element(filas.begin(), filas.end());
    for (const qint64 i : filas) {
        quitarDeSumas(i);
        filas_[static_cast<size_t>(i)].vinculo = vinculo;
        anotarPorGrabar(i);
        ponerEnSumas(i);
    }
    if (*mayor >= mostradas_) {
        (void)filtrar(true);
        return;
    }
    emit dataChanged(index(static_cast<int>(*menor), columnaVinculo()),
                     index(static_cast<int>(*mayor), columnaVinculo()), {Qt::DisplayRole});
}

void ListaConciliacion::fijarColor(qint64 i, ColorFila color) {
    filas_[static_cast<size_t>(i)].color = color;
    avisarFila(i, 0, cantidadColumnas() - 1, {Qt::ForegroundRole});
}

void ListaConciliacion::fijarIcono(qint64 i, int icono) {
    filas_[static_cast<size_t>(i)].icono = icono;
    avisarFila(i, 0, 0, {Qt::DecorationRole});
}

void ListaConciliacion::fijarNegrita(qint64 i, int columna) {
    filas_[static_cast<size_t>(i)].negrita = columna;
    avisarFila(i, 0, cantidadColumnas() - 1, {Qt::FontRole});
}

void ListaConciliacion::modificarMostradas(const std::function<void(qint64, FilaLista&)>& cambio) {
    olvidarSumasMostradas();
    posiblesPorGrabar_.dejarDeSeguir();
    for (qint64 i = 0; i < mostradas_; ++i) {
        const bool marcada = fila(i).marcada;
        cambio(i, filas_[static_cast<size_t>(i)]);
        notarConciliadaAlCargar(i);
        anotarDesmarcada(i, marcada);
    }
    if (mostradas_ > 0)
        emit dataChanged(index(0, 0), index(static_cast<int>(mostradas_) - 1, cantidadColumnas() - 1));
    (void)filtrar(false);
}

void ListaConciliacion::modificarColeccion(const std::function<void(qint64, FilaLista&)>& cambio) {
    olvidarSumas();
    posiblesPorGrabar_.dejarDeSeguir();
    for (size_t i = 0; i < filas_.size(); ++i) {
        const bool marcada = filas_[i].marcada;
        cambio(static_cast<qint64>(i), filas_[i]);
        notarConciliadaAlCargar(static_cast<qint64>(i));
        anotarDesmarcada(static_cast<qint64>(i), marcada);
    }
    if (mostradas_ > 0)
        emit dataChanged(index(0, 0), index(static_cast<int>(mostradas_) - 1, cantidadColumnas() - 1));
    (void)filtrar(true);
}

void ListaConciliacion::fijarIconos(const std::vector<int>& iconos) {
    if (iconos.size() != static_cast<size_t>(mostradas_))
        throw std::invalid_argument("fijarIconos: un icono por fila");
    // Only the rows whose icon changes are written, and the view told of each run of them.
    size_t i = 0;
    while (i < iconos.size()) {
        if (filas_[i].icono == iconos[i] && filas_[i].grupo == iconos[i]) {
            ++i;
            continue;
        }
        const size_t desde = i;
        for (; i < iconos.size() && (filas_[i].icono != iconos[i] || filas_[i].grupo != iconos[i]); ++i) {
            filas_[i].icono = static_cast<quint8>(iconos[i]);
            filas_[i].grupo = static_cast<quint8>(iconos[i]);
        }
        emit dataChanged(index(static_cast<int>(desde), 0), index(static_cast<int>(i) - 1, 0),
                         {Qt::DecorationRole, Qt::DisplayRole});
    }
}

void ListaConciliacion::fijarGuardada(qint64 i, std::optional<FilaLista::MarcaGuardada> guardada) {
    filas_[static_cast<size_t>(i)].fijarGuardada(std::move(guardada));
    anotarPorGrabar(i);
}

void ListaConciliacion::fijarAsientoCargado(qint64 i, std::optional<AsientoCargado> asiento) {
    filas_[static_cast<size_t>(i)].asientoCargado =
        asiento ? AsientoRecordado(std::move(*asiento)) : AsientoRecordado();
}

AsientoRecordado::AsientoRecordado(AsientoCargado asiento) : d_(new Datos) {
    d_->asiento = std::move(asiento);
}

MarcaGuardada marcaAlmacenada(Lado lado, const FilaLista& f) {
    if (lado == Lado::Derecha && !f.marcada) return {false, QString()};
    return {f.marcada, f.vinculo};
}

bool porGrabar(Lado lado, const FilaLista& f) {
    // A row without an ID matches no stored row.
    if (f.id == 0) return false;
    // On the right an unchecked row stores no link, whatever it shows.
    return !f.guardadaEs(f.marcada, lado == Lado::Derecha && !f.marcada ? QString() : f.vinculo);
}

bool ListaConciliacion::hayPorGrabar() const {
    return !filasPorGrabar().empty();
}

std::vector<qint64> ListaConciliacion::filasPorGrabar() const {
    // The shown rows alone, because of what the filter hides: a row stored reconciled at the load
    // and reconciled still, which a release brings into view when it takes its link.
    std::vector<qint64> r;
    if (const std::vector<qint64>* posibles = posiblesPorGrabar_.ordenados()) {
        for (const qint64 i : *posibles)
            if (i < mostradas_ && porGrabar(lado_, fila(i))) r.push_back(i);
    } else {
        for (qint64 i = 0; i < mostradas_; ++i)
            if (porGrabar(lado_, fila(i))) r.push_back(i);
    }
    posiblesPorGrabar_.seguir(r);
    return r;
}

std::vector<qint64> ListaConciliacion::idsPorDesvincular() const {
    // The shown rows alone: a hidden row is reconciled.
    std::vector<qint64> r;
    const auto tomar = [&](const FilaLista& f) {
        if (!f.marcada && f.id != 0) r.push_back(f.id);
    };
    if (const std::vector<qint64>* posibles = porDesvincular_.ordenados()) {
        for (const qint64 i : *posibles)
            if (i < mostradas_) tomar(fila(i));
    } else {
        for (const FilaLista& f : mostradas()) tomar(f);
    }
    return r;
}

namespace {

// Adds a row's amount `v` (signo 1) to its classes, or takes it out of them (signo -1).
void sumarEnClases(SumasLista& s, const FilaLista& f, bool oculta, qint64 v, int signo) {
    const auto sumar = [&](SumasLista::Suma& c) {
        c.diezmilesimos += signo * v;
        c.filas += signo;
    };
    if (oculta) {
        sumar(s.ocultas);
        return;
    }
    sumar(f.marcada ? s.marcadas : s.sinMarcar);
    if (f.marcada && f.vinculo.isEmpty()) sumar(s.marcadasSinVinculo);
}

void sumarFila(SumasLista::Suma& c, qint64 v) {
    c.diezmilesimos += v;
    ++c.filas;
}

}  // namespace

void ListaConciliacion::quitarDeSumas(qint64 i) {
    if (!sumas_) return;
    const FilaLista& f = fila(i);
    sumarEnClases(*sumas_, f, i >= mostradas_, importeMostrado(f, sumas_->decimalesLista).diezmilesimos(),
                  -1);
}

void ListaConciliacion::ponerEnSumas(qint64 i) {
    if (!sumas_) return;
    const FilaLista& f = fila(i);
    sumarEnClases(*sumas_, f, i >= mostradas_, importeMostrado(f, sumas_->decimalesLista).diezmilesimos(), 1);
}

std::optional<SumasLista> ListaConciliacion::sumasExactas(int decimales) const {
    decimales = std::clamp(decimales, 0, 4);
    const int decimalesLista = decimalesImporte();
    if (sumas_ && sumas_->decimales == decimales && sumas_->decimalesLista == decimalesLista) return sumas_;
    if (sumasNoExactas_ && *sumasNoExactas_ == std::pair{decimales, decimalesLista}) return std::nullopt;
    sumas_.reset();
    qint64 paso = 1;
    for (int k = decimales; k < 4; ++k) paso *= 10;
    SumasLista s;
    s.decimales = decimales;
    s.decimalesLista = decimalesLista;
    quint64 absolutos = 0;
    constexpr auto kMaximo = static_cast<quint64>(std::numeric_limits<qint64>::max());
    // A row's amount as the sums take it, or false when it does not fit them.
    const auto exacto = [&](const FilaLista& f, qint64& v) {
        v = importeMostrado(f, decimalesLista).diezmilesimos();
        const quint64 a = v < 0 ? 0 - static_cast<quint64>(v) : static_cast<quint64>(v);
        if (v % paso != 0 || a > kMaximo - absolutos) return false;
        absolutos += a;
        return true;
    };
    const auto noExactas = [&] {
        sumasNoExactas_ = std::pair{decimales, decimalesLista};
        return std::nullopt;
    };
    // The hidden rows' part, unless it is kept from before, then the shown rows by check and link:
    // no test of which a row is.
    qint64 v = 0;
    if (sumaOcultas_ && sumaOcultas_->decimales == decimales &&
        sumaOcultas_->decimalesLista == decimalesLista) {
        s.ocultas = sumaOcultas_->suma;
        absolutos = sumaOcultas_->absolutos;
    } else {
        sumaOcultas_.reset();
        for (const FilaLista& f : ocultas()) {
            if (!exacto(f, v)) return noExactas();
            sumarFila(s.ocultas, v);
        }
        sumaOcultas_ = SumaOcultas{decimales, decimalesLista, s.ocultas, absolutos};
    }
    for (const FilaLista& f : mostradas()) {
        if (!exacto(f, v)) return noExactas();
        sumarFila(f.marcada ? s.marcadas : s.sinMarcar, v);
        if (f.marcada && f.vinculo.isEmpty()) sumarFila(s.marcadasSinVinculo, v);
    }
    sumasNoExactas_.reset();
    sumas_ = s;
    return s;
}

int ListaConciliacion::decimalesImporte() const {
    if (lado_ == Lado::Izquierda) return 2;
    return DecimalesMostrados(sesion_, core::decimales::kConfigurados);
}

QString ListaConciliacion::textoImporte(const std::optional<Moneda>& importe) const {
    if (!importe) return {};
    const QString t =
        importe->texto(decimalesImporte(), lado_ == Lado::Izquierda, QLocale(), Moneda::Redondeo::MitadPar);
    return t.rightJustified(15, QLatin1Char(' '));
}

std::pair<std::optional<Moneda>, std::optional<Moneda>> ListaConciliacion::importesExtremos() const {
    std::optional<Moneda> mayor, menor;
    for (const FilaLista& f : mostradas()) {
        if (!f.importe) continue;
        if (!mayor || *mayor < *f.importe) mayor = f.importe;
        if (!menor || *f.importe < *menor) menor = f.importe;
    }
    return {mayor, menor};
}

Moneda ListaConciliacion::importeMostrado(const FilaLista& f) const {
    return importeMostrado(f, decimalesImporte());
}

Moneda ListaConciliacion::importeMostrado(const FilaLista& f, int decimales) {
    return f.importeOCero().redondeado(std::min(decimales, 4), Moneda::Redondeo::MitadPar);
}

Moneda ListaConciliacion::importeMostrado(qint64 i) const {
    return importeMostrado(fila(i));
}

namespace {
QString textoNumero(const std::optional<qint64>& v) {
    return v ? QString::number(*v) : QString();
}
}  // namespace

QString ListaConciliacion::texto(const FilaLista& f, int columna) const {
    switch (campoDeColumna(lado_, columna)) {
        case CampoFila::Orden:
            return f.grupo > 0 ? QString(100, QLatin1Char(' ')) + QString::number(f.grupo) : QString();
        case CampoFila::Fecha:
            return textoFechaFila(f.fecha);
        case CampoFila::Vencimiento:
            return textoFechaFila(f.vencimiento);
        case CampoFila::TC:
            return f.tc;
        case CampoFila::Comprobante:
            return f.comprobante;
        case CampoFila::Cheque:
            return f.cheque;
        case CampoFila::Importe:
            return textoImporte(f.importe);
        case CampoFila::Concepto:
            return f.concepto;
        case CampoFila::Id:
            return f.id != 0 ? QString::number(f.id) : QString();
        case CampoFila::Secuencia:
            return textoNumero(f.clave.secuencia());
        case CampoFila::MesOperativo:
            return textoNumero(f.clave.mesOperativo());
        case CampoFila::NroAsiento:
            return textoNumero(f.clave.numeroAsiento());
        case CampoFila::Periodo:
            return textoNumero(f.clave.periodo());
        case CampoFila::TipoReg:
            return f.clave.tipoReg;
        case CampoFila::Vinculo:
            return f.vinculo;
    }
    return {};
}

QString ListaConciliacion::texto(qint64 i, int columna) const {
    if (i < 0 || i >= cantidadMostradas() || columna < 0 || columna >= cantidadColumnas()) return {};
    return texto(fila(i), columna);
}

int ListaConciliacion::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(mostradas_);
}

int ListaConciliacion::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : cantidadColumnas();
}

QVariant ListaConciliacion::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || indice.row() >= rowCount()) return {};
    const FilaLista& f = filas_[static_cast<size_t>(indice.row())];
    switch (rol) {
        case Qt::DisplayRole:
            // The first column's text is the hidden sort key; it is not shown.
            return indice.column() == 0 ? QString() : texto(f, indice.column());
        case Qt::CheckStateRole:
            return indice.column() == 0 ? QVariant(f.marcada ? Qt::Checked : Qt::Unchecked) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(
                Qt::AlignVCenter |
                (columnas_[indice.column()].alineadaDerecha ? Qt::AlignRight : Qt::AlignLeft));
        default:
            return {};
    }
}

bool ListaConciliacion::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    if (!indice.isValid() || indice.column() != 0 || rol != Qt::CheckStateRole) return false;
    const bool marcada = valor.toInt() == Qt::Checked;
    const qint64 i = indice.row();
    fijarMarca(i, marcada);
    emit marcaCambiadaPorUsuario(i, marcada);
    return true;
}

QVariant ListaConciliacion::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion != Qt::Horizontal || seccion < 0 || seccion >= cantidadColumnas()) return {};
    if (rol == Qt::DisplayRole) return columnas_[seccion].titulo;
    if (rol == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (columnas_[seccion].alineadaDerecha ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

Qt::ItemFlags ListaConciliacion::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (indice.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace trelvada::conciliacion

#include "reconciliation/window/OrdenLista.h"

namespace trelvada::conciliacion {

void ListaConciliacion::ordenarPorColumna(int columna) {
    if (columna < 0 || columna >= cantidadColumnas()) return;
    sentidoOrden_ = (sentidoOrden_ + 1) % 2;
    columnaOrden_ = columna;
    ordenada_ = true;
    ordenar();
}

void ListaConciliacion::ordenarPredeterminado() {
    ordenada_ = true;
    columnaOrden_ = 0;
    sentidoOrden_ = 1;
    ordenar();
}

void ListaConciliacion::ordenar() {
    if (!ordenada_ || mostradas_ < 2 || columnaOrden_ >= cantidadColumnas()) return;
    reordenar(
        ordenFilas(*this, columnaOrden_, tipoOrden(columnas_[columnaOrden_].tipoOrden), sentidoOrden_ == 1));
}

}  // namespace trelvada::conciliacion
