#include "reconciliation/loading/MotorCarga.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <array>
#include <vector>

#include "core/Formatos.h"
#include "core/Sentencias.h"
#include "platform/ClsUtilidades.h"
#include "reconciliation/matching/VentanaMatching.h"

namespace trelvada::conciliacion {

namespace {

const QString kTituloCarga = QStringLiteral("Cargando Datos");
const QChar kSeparadorClave = QChar(0x1F);
// The empty text, bound as text (a null QString binds as NULL).
const QString kTextoVacio = QStringLiteral("");

QString cajaTexto(const ModeloTrelvada& m, const char* campo) {
    return m.TxtFields.texto(QString::fromLatin1(campo));
}

// The server's comparison of key texts: no case, no trailing blanks.
QString normalizar(const QString& t) {
    return ClsUtilidades::RecortarTexto(t).toUpper();
}

ErrorTrelvada errorDeConexion(const ClsAccesoDatos& datos, const QString& origen) {
    const auto& e = datos.Errores();
    if (e.isEmpty())
        return ErrorTrelvada(errores::kGeneral, QStringLiteral("Error de base de datos"), origen);
    return ErrorTrelvada(e.first().numeroNativo, e.first().descripcion, origen);
}

// Column positions of MV_ASIENTOS in a result, resolved once per pass.
struct IndicesAsiento {
    std::array<int, 16> i{};
    explicit IndicesAsiento(const Recordset& rs) {
        static const char* nombres[16] = {"CUENTA",
                                          "FECHA",
                                          "Vencimiento",
                                          "TC",
                                          "SUCURSAL",
                                          "NUMERO",
                                          "LETRA",
                                          "DEBE-HABER",
                                          "IMPORTE",
                                          "Detalle",
                                          "NroComprobanteBancario",
                                          "SECUENCIA",
                                          "MES_OPERATIVO",
                                          "NUMERO ASIENTO",
                                          "PERIODO",
                                          "TIPO_REG"};
        for (int k = 0; k < 16; ++k) i[k] = -1;
        for (int c = 0; c < rs.cantidadCampos(); ++c) {
            const QString n = rs.nombreCampo(c);
            for (int k = 0; k < 16; ++k)
                if (i[k] < 0 && n.compare(QLatin1String(nombres[k]), Qt::CaseInsensitive) == 0) i[k] = c;
        }
    }
    LineaAsiento leer(const Recordset& rs) const {
        auto v = [&](int k) { return i[k] < 0 ? QVariant() : rs.Campo(i[k]); };
        LineaAsiento l;
        l.cuenta = v(0);
        l.fecha = v(1);
        l.vencimiento = v(2);
        l.tc = v(3);
        l.sucursal = v(4);
        l.numero = v(5);
        l.letra = v(6);
        l.debeHaber = v(7);
        l.importe = v(8);
        l.detalle = v(9);
        l.nroComprobanteBancario = v(10);
        l.secuencia = v(11);
        l.mesOperativo = v(12);
        l.numeroAsiento = v(13);
        l.periodo = v(14);
        l.tipoReg = v(15);
        return l;
    }
};

// Column 0 becomes the sort key, the order stays as it was.
void ordenarPorPrimeraColumna(ListaConciliacion& lista) {
    const bool ascendente = lista.sentidoOrden() == 0;
    lista.ordenarPredeterminado();
    if (ascendente) lista.ordenarPorColumna(0);
}

QVariant fechaParaGrabar(const QVariant& v) {
    const QDate d = fechaDeVariant(v);
    return d.isValid() ? QVariant(d) : QVariant();
}

QStringList tokensVinculo(const QString& vinculo) {
    // Only texts bounded by "|" on both sides are partner IDs.
    QStringList partes = vinculo.split(QLatin1Char('|'));
    if (partes.size() < 3) return {};
    partes.removeFirst();
    partes.removeLast();
    return partes;
}

// Released rows: unchecked, without link text (one notification).
void aplicarLiberadas(ListaConciliacion& lista, const std::vector<qint64>& filas) {
    if (filas.empty()) return;
    QSet<qint64> s(filas.begin(), filas.end());
    lista.modificarTodas([&](qint64 i, FilaLista& f) {
        if (!s.contains(i)) return;
        f.marcada = false;
        f.vinculo = QString();
    });
}

}  // namespace

// --- Ledger line

LineaAsiento LineaAsiento::leer(const Recordset& rs) {
    return IndicesAsiento(rs).leer(rs);
}

QString LineaAsiento::idComprobante() const {
    if (sucursal.isNull() || numero.isNull() || letra.isNull()) return {};
    return ClsUtilidades::ValorNulo(sucursal) + ClsUtilidades::ValorNulo(numero) +
           ClsUtilidades::ValorNulo(letra);
}

Moneda LineaAsiento::importeExacto() const {
    return Moneda::desdeVariant(importe);
}

Moneda LineaAsiento::importeFirmado() const {
    const Moneda i = importeExacto();
    return ClsUtilidades::ValorNulo(debeHaber).compare(QLatin1String("H"), Qt::CaseInsensitive) == 0 ? -i : i;
}

QString LineaAsiento::cheque() const {
    const QString n = ClsUtilidades::ValorNulo(nroComprobanteBancario);
    const qsizetype g = n.indexOf(QLatin1Char('-'));
    return g < 0 ? n : n.mid(g + 1);
}

// --- Keys

QString textoClave(const QVariant& valor) {
    return ClsUtilidades::ValorNulo(valor);
}

QString claveRetencion(const QVariantList& campos) {
    QString r;
    for (const QVariant& v : campos) {
        r += normalizar(textoClave(v));
        r += kSeparadorClave;
    }
    return r;
}

QString claveRetencion(const LineaAsiento& l, bool ocho) {
    QVariantList c{l.cuenta, l.secuencia, l.mesOperativo, l.numeroAsiento, l.periodo, l.tipoReg};
    if (ocho) c << l.tc << l.idComprobante();
    return claveRetencion(c);
}

ClaveLinea claveDesaparecida(const LineaAsiento& l) {
    return ClaveLinea::desdeValores(l.secuencia, l.mesOperativo, l.numeroAsiento, l.periodo, l.tipoReg);
}

QString textoFechaLista(const QVariant& valor) {
    const QDate d = fechaDeVariant(valor);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : ClsUtilidades::ValorNulo(valor);
}

// --- Filter and sides

FiltroAsiento FiltroMayor(const ModeloTrelvada& m, const QString& cajaDesde, const QString& cajaHasta) {
    FiltroAsiento f;
    auto fecha = [](const QString& texto) {
        const auto d = ClsUtilidades::FechaSQL(texto);
        if (!d)
            throw ErrorTrelvada(errores::kGeneral, QStringLiteral("Fecha no válida: \"%1\"").arg(texto),
                                QStringLiteral("FiltroMayor"));
        return *d;
    };
    QStringList partes;
    const QString desde = m.TxtFields.texto(cajaDesde);
    if (!desde.isEmpty()) {
        partes << QStringLiteral("FECHA >= ?");
        f.valores << fecha(desde);
    }
    const QString hasta = m.TxtFields.texto(cajaHasta);
    if (!hasta.isEmpty()) {
        // Before the next day, so that a stored time of day on the last day still counts.
        partes << QStringLiteral("FECHA < ?");
        f.valores << fecha(hasta).addDays(1);
    }
    partes << QStringLiteral("(MV_ASIENTOS.CUENTA = ?)");
    f.valores << cajaTexto(m, "CUENTA").trimmed();
    f.condicion = partes.join(QStringLiteral(" AND "));
    return f;
}

LadoPaso ladoPaso(Lado lado, Procedimiento p) {
    LadoPaso l;
    l.lado = lado;
    const bool banco = esBanco(p);
    if (lado == Lado::Izquierda) {
        l.tabla = QStringLiteral("MV_CONCILIACION");
        l.columnaVinculo = QStringLiteral("CONCILIADOCON");
        l.cajaDesde = QStringLiteral("FechaD");
        l.cajaHasta = QStringLiteral("FechaH");
        l.debeHaber = banco ? QString() : QStringLiteral("D");
    } else {
        l.tabla = QStringLiteral("MV_CONCILIACION_AUX");
        l.columnaVinculo = QStringLiteral("CONCILIA");
        l.cajaDesde = QStringLiteral("FechaD2");
        l.cajaHasta = QStringLiteral("FechaH2");
        l.debeHaber = QStringLiteral("H");
    }
    return l;
}

QString TextoResumenCambios(const ContadoresCambio& c) {
    const QString salto = QStringLiteral("\r\n");
    return QStringLiteral("Surgieron cambios de Inserción, Modificación y/o Eliminación") + salto +
           QStringLiteral("Movimientos Nuevos: ") + QString::number(c.nuevos) + salto +
           QStringLiteral("Movimientos Modificados: ") + QString::number(c.modificados) + salto +
           QStringLiteral("Movimientos Eliminados: ") + QString::number(c.eliminados);
}

// --- Engine

struct MotorCarga::Impl {
    LadoPaso lado;
    QHash<QString, FilaGuardada> retenidas;
    bool ocho = false;
    std::vector<FilaLista> pendientes;
    // Prepared once per statement kind: [side] insert, delete, orphan update.
    std::optional<SentenciaPreparada> insertar[2], borrar[2], liberar[2];
    // New rows are grouped in a transaction of our own, committed before every dialog, at the end
    // of the pass and every kLote rows, so every question and error sees the stored state as
    // without it.
    bool enTransaccion = false;
    int enLote = 0;
    // The rows of the open group (ID and held key): a rollback takes them back out.
    std::vector<std::pair<qint64, QString>> enGrupo;
    static constexpr int kLote = 2000;
};

MotorCarga::MotorCarga(ModeloTrelvada& m, sesion::Dll_Display& aviso, Procedimiento p)
    : m_(m), aviso_(aviso), p_(p), d_(std::make_unique<Impl>()) {
    d_->ocho = p == Procedimiento::RefrescoBco;
}

MotorCarga::~MotorCarga() {
    confirmar();
}

bool MotorCarga::confirmar() {
    Impl& d = *d_;
    if (!d.enTransaccion) return true;
    d.enTransaccion = false;
    d.enLote = 0;
    QSqlDatabase base = m_.sesion.datos.base();
    if (base.commit()) {
        d.enGrupo.clear();
        return true;
    }
    const QString texto = base.lastError().text();
    base.rollback();
    QSet<qint64> ids;
    for (const auto& [id, clave] : d.enGrupo) {
        ids.insert(id);
        d.retenidas.remove(clave);
    }
    agregadas_ -= static_cast<qint64>(d.enGrupo.size());
    d.enGrupo.clear();
    std::erase_if(d.pendientes, [&](const FilaLista& f) { return f.id != 0 && ids.contains(f.id); });
    ListaConciliacion& lista = m_.lista(d.lado.lado);
    std::vector<qint64> quitar;
    for (qint64 i = 0; i < lista.filas(); ++i)
        if (ids.contains(lista.fila(i).id)) quitar.push_back(i);
    lista.quitar(quitar);
    m_.sesion.dialogos.mensaje(
        QStringLiteral("No se pudieron grabar las líneas cargadas; no se guardó ninguna "
                       "de las últimas ") +
            QString::number(ids.size()) + QStringLiteral(".") + QStringLiteral("\r\n") + texto,
        estilo::kSoloAceptar | estilo::kCritico, QStringLiteral("Aviso al Usuario"));
    return false;
}

bool MotorCarga::paso(const std::function<void()>& accion) {
    core::Sesion& s = m_.sesion;
    const Desenlace r = ejecutarPaso(accion, [this, &s](const ErrorInfo& e) {
        confirmar();
        return s.util.DialogoError(e);
    });
    if (r == Desenlace::Abandonado) throw Abandono{};
    return r == Desenlace::Hecho;
}

const FilaGuardada* MotorCarga::retenida(const LineaAsiento& l) const {
    auto it = d_->retenidas.constFind(claveRetencion(l, d_->ocho));
    return it == d_->retenidas.constEnd() ? nullptr : &it.value();
}

ResultadoPaso MotorCarga::recorrer(Lado lado, const std::function<void(const LineaAsiento&)>& trabajo) {
    ResultadoPaso r;
    Impl& d = *d_;
    volcar();
    d.lado = ladoPaso(lado, p_);
    d.retenidas.clear();
    ClsAccesoDatos& datos = m_.sesion.datos;
    const bool refresco = esRefresco(p_);

    if (refresco) aviso_.CartelInicio(kTituloCarga, true);
    Recordset rs;
    paso([&] {
        const FiltroAsiento f = FiltroMayor(m_, d.lado.cajaDesde, d.lado.cajaHasta);
        QString sql = QStringLiteral("SELECT * FROM MV_ASIENTOS WITH(NOLOCK) WHERE ") + f.condicion;
        if (!d.lado.debeHaber.isEmpty())
            sql += QStringLiteral(" AND [DEBE-HABER]='%1' ").arg(d.lado.debeHaber);
        sql += QStringLiteral(" ORDER BY CUENTA, FECHA, NroComprobanteBancario");
        rs = datos.AbrirConsulta(sql, f.valores);
    });
    if (!refresco) aviso_.CartelInicio(kTituloCarga, true);

    if (rs.abierto() && !rs.Eof()) {
        r.vacio = false;
        // The whole result is read before anything is written: the suite's server runs no other
        // statement on a connection while a result of it is open, and the embedded engine's
        // writer must not hold a read snapshot older than another workstation's commit.
        std::vector<LineaAsiento> todas;
        {
            const IndicesAsiento indices(rs);
            for (; !rs.Eof(); rs.MoveNext()) todas.push_back(indices.leer(rs));
            ClsAccesoDatos::CerrarRecordset(rs);
        }
        if (p_ == Procedimiento::CargaCta || p_ == Procedimiento::CargaBco) {
            QStringList cajas{QStringLiteral("FechaH"), QStringLiteral("CUENTA")};
            if (p_ == Procedimiento::CargaCta && lado == Lado::Izquierda)
                cajas << QStringLiteral("FechaD2") << QStringLiteral("FechaH2");
            for (const QString& c : cajas) m_.TxtFields.habilitar(c, false);
        }
        // The side table's stored keys, read once for the pass.
        paso([&] {
            d.retenidas.clear();
            QString sql = QStringLiteral(
                              "SELECT ID, IMPORTE, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], "
                              "PERIODO, TIPO_REG%1 FROM %2 WITH(NOLOCK) WHERE CUENTA = ? ORDER BY ID")
                              .arg(d.ocho ? QStringLiteral(", TC, IDCOMPROBANTE") : QString(), d.lado.tabla);
            Recordset g = datos.AbrirConsulta(sql, {cajaTexto(m_, "CUENTA").trimmed()});
            const int campos = d.ocho ? 8 : 6;
            QVariantList clave;
            for (; !g.Eof(); g.MoveNext()) {
                clave.clear();
                for (int k = 0; k < campos; ++k) clave << g.Campo(2 + k);
                const QString c = claveRetencion(clave);
                if (!d.retenidas.contains(c)) {
                    std::optional<Moneda> importe;
                    if (!g.EsNulo(QStringLiteral("IMPORTE"))) importe = g.Importe(QStringLiteral("IMPORTE"));
                    d.retenidas.insert(c, FilaGuardada{g.Campo(0).toLongLong(), importe});
                }
            }
        });

        auto lineas = [&](const LineaAsiento& l) {
            const QString fecha = textoFechaLista(l.fecha);
            const QString detalle = ClsUtilidades::ValorNulo(l.detalle);
            return refresco ? std::array<QVariant, 3>{fecha, detalle, QVariant()}
                            : std::array<QVariant, 3>{fecha, detalle, QString::number(agregadas_)};
        };
        // The notice's own pace (Actualizar's): it shows and yields at most every intervaloMs; a
        // press of its button is only seen at a yield, so between yields there is nothing to ask.
        // The grouped rows are committed before each yield: whatever runs meanwhile sees them
        // stored and may open a transaction of its own.
        QElapsedTimer ritmo;
        auto mostrar = [&](const std::array<QVariant, 3>& t, bool siempre) {
            if (!siempre && ritmo.isValid() && ritmo.elapsed() < aviso_.intervaloMs &&
                !aviso_.procesarEventos)
                return false;
            if (!confirmar()) throw Abandono{};
            ritmo.start();
            return refresco ? aviso_.CartelMostrar(t[0], t[1]) : aviso_.CartelMostrar(t[0], t[1], t[2]);
        };
        Dialogos& dlg = m_.sesion.dialogos;
        std::size_t k = 0;
        for (; k < todas.size(); ++k) {
            const LineaAsiento& l = todas[k];
            r.clavesLeidas.insert(claveDesaparecida(l));
            const auto t = lineas(l);
            if (mostrar(t, false)) {
                aviso_.Siempre_Visible(false);
                if (dlg.mensaje(QStringLiteral("Realmente desea Abortar el Proceso"),
                                estilo::kSiNo | estilo::kPregunta,
                                QStringLiteral("Aviso al operador")) == respuesta::kSi) {
                    dlg.mensaje(
                        QStringLiteral("Los datos que se mostrarán serán los generados hasta el momento"),
                        estilo::kSoloAceptar | estilo::kExclamacion, QStringLiteral("Aviso al Operador!!!"));
                    aviso_.CartelCerrar();
                    r.abortado = true;
                    break;
                }
                aviso_.CartelCerrar();
                aviso_.CartelInicio(kTituloCarga, true);
                mostrar(t, true);
                aviso_.Siempre_Visible(true);
            }
            trabajo(l);
        }
        // The vanished test needs the keys of the whole result, also after an abort.
        if (refresco && r.abortado)
            for (++k; k < todas.size(); ++k) r.clavesLeidas.insert(claveDesaparecida(todas[k]));
    }
    if (!confirmar()) throw Abandono{};
    if (!refresco) aviso_.CartelCerrar();
    ClsAccesoDatos::CerrarRecordset(rs);
    volcar();
    ordenarPorPrimeraColumna(m_.lista(lado));
    return r;
}

qint64 MotorCarga::agregarLinea(const LineaAsiento& l) {
    Impl& d = *d_;
    core::Sesion& s = m_.sesion;
    const Lado lado = d.lado.lado;
    const bool izquierda = lado == Lado::Izquierda;
    const bool banco = esBanco(p_);
    ++agregadas_;

    const Moneda importe = banco ? l.importeFirmado() : l.importeExacto();
    const QString cheque = l.cheque();
    FilaLista f;
    f.fecha = fechaDeVariant(l.fecha);
    f.vencimiento = fechaDeVariant(l.vencimiento);
    f.tc = ClsUtilidades::ValorNulo(l.tc);
    f.comprobante = l.idComprobante();
    if (izquierda && banco) f.cheque = cheque;
    // A Null ledger amount is stored and shown as 0, as the load always did.
    f.importe = importe;
    f.concepto = ClsUtilidades::ValorNulo(l.detalle);
    f.clave = claveDesaparecida(l);
    if (esRefresco(p_)) f.color = ColorFila::Azul;

    // Columns beyond CONCEPTO by procedure and side.
    QStringList extra;
    QVariantList valoresExtra;
    if (izquierda && p_ != Procedimiento::RefrescoCta) {
        extra << QStringLiteral("IDCONCAUX");
        valoresExtra << QVariant(QMetaType(QMetaType::LongLong));
    }
    if (izquierda || p_ == Procedimiento::RefrescoCta) {
        extra << QStringLiteral("CONCILIADO");
        valoresExtra << 0;
    }
    QVariantList valores{ClsUtilidades::CodigoAncho(cajaTexto(m_, "IdConciliacion"), 15),
                         cajaTexto(m_, "CUENTA"),
                         textoClave(l.secuencia),
                         textoClave(l.mesOperativo),
                         textoClave(l.numeroAsiento),
                         textoClave(l.periodo),
                         textoClave(l.tipoReg),
                         fechaParaGrabar(l.fecha),
                         fechaParaGrabar(l.vencimiento),
                         ClsUtilidades::ValorNulo(l.tc),
                         l.idComprobante(),
                         banco ? cheque : ClsUtilidades::ValorNulo(l.nroComprobanteBancario),
                         importe.aVariant(),
                         ClsUtilidades::ValorNulo(l.detalle)};
    valores += valoresExtra;

    const int i = izquierda ? 0 : 1;
    qint64 id = 0;
    QString vinculo;
    bool guardadaPorOtro = false;
    paso([&] {
        guardadaPorOtro = false;
        ClsAccesoDatos& datos = s.datos;
        if (!d.insertar[i]) {
            QString columnas = QStringLiteral(
                "IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], "
                "PERIODO, TIPO_REG, FECHAMOV, VENCIMIENTO, TC, IDCOMPROBANTE, "
                "COMPROBANTE, IMPORTE, CONCEPTO");
            for (const QString& c : extra) columnas += QStringLiteral(", ") + c;
            QStringList marcas;
            for (int k = 0; k < valores.size(); ++k) marcas << QStringLiteral("?");
            // The held test made again by the insert itself: a line that another workstation stored
            // since this pass read the keys is not stored twice (no row comes back).
            const bool servidor = datos.dialecto() != ClsAccesoDatos::Dialecto::Sqlite;
            const QString v =
                QStringLiteral(
                    "SELECT %1 WHERE NOT EXISTS (SELECT 1 FROM %2%3 WHERE CUENTA = ? AND SECUENCIA = ? AND "
                    "MES_OPERATIVO = ? AND [NUMERO ASIENTO] = ? AND PERIODO = ? AND TIPO_REG = ?%4)")
                    .arg(marcas.join(QStringLiteral(", ")), d.lado.tabla,
                         servidor ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)") : QString(),
                         d.ocho ? QStringLiteral(" AND TC = ? AND IDCOMPROBANTE = ?") : QString());
            QString sql;
            // The new row's identity and stored link text come back with the insert.
            if (!servidor)
                sql = QStringLiteral("INSERT INTO %1 (%2) %3 RETURNING ID, %4")
                          .arg(d.lado.tabla, columnas, v, d.lado.columnaVinculo);
            else
                sql = QStringLiteral("INSERT INTO %1 (%2) OUTPUT INSERTED.ID, INSERTED.%4 %3")
                          .arg(d.lado.tabla, columnas, v, d.lado.columnaVinculo);
            d.insertar[i] = datos.Preparar(sql);
        }
        if (!d.enTransaccion) d.enTransaccion = datos.base().transaction();
        SentenciaPreparada& st = *d.insertar[i];
        QVariantList conClave = valores;
        conClave << cajaTexto(m_, "CUENTA") << textoClave(l.secuencia) << textoClave(l.mesOperativo)
                 << textoClave(l.numeroAsiento) << textoClave(l.periodo) << textoClave(l.tipoReg);
        if (d.ocho) conClave << ClsUtilidades::ValorNulo(l.tc) << l.idComprobante();
        if (!st.Ejecutar(conClave)) throw errorDeConexion(datos, d.lado.tabla);
        guardadaPorOtro = true;
        if (st.Siguiente()) {
            guardadaPorOtro = false;
            id = st.Campo(0).toLongLong();
            vinculo = ClsUtilidades::ValorNulo(st.Campo(1));
        }
        while (st.Siguiente()) {
        }
    });
    if (guardadaPorOtro) {
        // Held from now on: the list shows it where it is stored, not here.
        --agregadas_;
        const QString c = claveRetencion(l, d.ocho);
        if (!d.retenidas.contains(c)) d.retenidas.insert(c, FilaGuardada{0, importe});
        return 0;
    }
    if (id != 0) {
        f.id = id;
        f.vinculo = vinculo;
        const QString c = claveRetencion(l, d.ocho);
        if (!d.retenidas.contains(c)) {
            d.retenidas.insert(c, FilaGuardada{id, importe});
            if (d.enTransaccion) d.enGrupo.emplace_back(id, c);
        } else if (d.enTransaccion) {
            d.enGrupo.emplace_back(id, QString());
        }
    }
    d.pendientes.push_back(std::move(f));
    if (d.enTransaccion && ++d.enLote >= Impl::kLote && !confirmar()) throw Abandono{};
    return id;
}

void MotorCarga::volcar() {
    Impl& d = *d_;
    if (d.pendientes.empty()) return;
    ListaConciliacion& lista = m_.lista(d.lado.lado);
    lista.agregar(std::move(d.pendientes));
    d.pendientes.clear();
    m_.ItemActual = ReferenciaFila{&lista, lista.filas() - 1};
}

QMultiHash<qint64, qint64> MotorCarga::filasPorId(const ListaConciliacion& lista) {
    QMultiHash<qint64, qint64> r;
    r.reserve(lista.filas());
    for (qint64 i = 0; i < lista.filas(); ++i) r.insert(lista.fila(i).id, i);
    return r;
}

void MotorCarga::QuitarLineasDesaparecidas(Lado lado, const ResultadoPaso& r, ContadoresCambio& c) {
    if (r.vacio) return;  // an empty result is far more often a wrong period than a vanished ledger
    volcar();
    ListaConciliacion& lista = m_.lista(lado);
    const LadoPaso lp = ladoPaso(lado, p_);
    const int i = lado == Lado::Izquierda ? 0 : 1;
    std::vector<qint64> quitar;
    try {
        for (qint64 f = 0; f < lista.filas(); ++f) {
            const FilaLista& fila = lista.fila(f);
            if (r.clavesLeidas.contains(fila.clave)) continue;
            const qint64 id = fila.id;
            if (id != 0) {
                paso([&] {
                    ClsAccesoDatos& datos = m_.sesion.datos;
                    if (!d_->borrar[i])
                        d_->borrar[i] =
                            datos.Preparar(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(lp.tabla));
                    if (!d_->borrar[i]->Ejecutar({id})) throw errorDeConexion(datos, lp.tabla);
                });
            }
            quitar.push_back(f);
            ++c.eliminados;
        }
    } catch (const Abandono&) {
        lista.quitar(quitar);
        throw;
    }
    lista.quitar(quitar);
}

void MotorCarga::LiberarVinculosHuerfanos() {
    volcar();
    auto idsMarcados = [](const ListaConciliacion& l) {
        QSet<qint64> r;
        for (qint64 i = 0; i < l.filas(); ++i)
            if (l.fila(i).marcada && l.fila(i).id != 0) r.insert(l.fila(i).id);
        return r;
    };
    auto tieneSocio = [](const QString& vinculo, const QSet<qint64>& socios) {
        for (const QString& t : tokensVinculo(vinculo)) {
            bool ok = false;
            const qint64 id = t.trimmed().toLongLong(&ok);
            if (ok && socios.contains(id)) return true;
        }
        return false;
    };
    auto liberar = [&](ListaConciliacion& lista, const QSet<qint64>& socios) {
        const bool izquierda = lista.lado() == Lado::Izquierda;
        const int k = izquierda ? 0 : 1;
        std::vector<qint64> sueltas;
        try {
            for (qint64 f = 0; f < lista.filas(); ++f) {
                const FilaLista& fila = lista.fila(f);
                if (!fila.marcada || tieneSocio(fila.vinculo, socios)) continue;
                sueltas.push_back(f);
                const qint64 id = fila.id;
                if (id == 0) continue;
                paso([&] {
                    ClsAccesoDatos& datos = m_.sesion.datos;
                    if (!d_->liberar[k])
                        d_->liberar[k] = datos.Preparar(
                            izquierda
                                ? QStringLiteral("UPDATE MV_CONCILIACION SET CONCILIADO = 0, IDCONCAUX = ?, "
                                                 "CONCILIADOCON = ? WHERE ID = ?")
                                : QStringLiteral(
                                      "UPDATE MV_CONCILIACION_AUX SET CONCILIADO = 0, CONCILIA = ? "
                                      "WHERE ID = ?"));
                    const QVariantList v =
                        izquierda ? QVariantList{id, kTextoVacio, id} : QVariantList{kTextoVacio, id};
                    if (!d_->liberar[k]->Ejecutar(v))
                        throw errorDeConexion(datos, izquierda ? QStringLiteral("MV_CONCILIACION")
                                                               : QStringLiteral("MV_CONCILIACION_AUX"));
                });
            }
        } catch (const Abandono&) {
            aplicarLiberadas(lista, sueltas);
            throw;
        }
        aplicarLiberadas(lista, sueltas);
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
        m_.sesion.dialogos.mensaje(TextoResumenCambios(c), estilo::kSoloAceptar | estilo::kInformacion,
                                   QStringLiteral("Aviso al Usuario"));
}

void MotorCarga::limpiar() {
    confirmar();
    aviso_.CartelCerrar();
    volcar();
}

// --- Header

void GrabarCabeceraSiFalta(ModeloTrelvada& m) {
    core::Sesion& s = m.sesion;
    const QString numero = ClsUtilidades::CodigoAncho(cajaTexto(m, "IdConciliacion"), 15);
    if (s.datos.BuscarRegistro(QStringLiteral("MV_CONCILIACION_CAB"), numero,
                               QStringLiteral("IDCONCILIACION")))
        return;
    auto fecha = [&](const char* caja) -> QVariant {
        const QString t = cajaTexto(m, caja);
        if (t.trimmed().isEmpty()) return QVariant();
        const auto d = ClsUtilidades::FechaSQL(t);
        if (!d)
            throw ErrorTrelvada(errores::kGeneral, QStringLiteral("Fecha no válida: \"%1\"").arg(t),
                                QStringLiteral("GrabarCabecera"));
        return *d;
    };
    const QVariant fechas[5] = {fecha("Fecha"), fecha("FechaD"), fecha("FechaH"), fecha("FechaD2"),
                                fecha("FechaH2")};
    core::AgregaCampo(s, QStringLiteral("Idconciliacion"), numero, core::tipo::kTexto, true);
    core::AgregaCampo(s, QStringLiteral("TIPO"), m.ModoConciliacion);
    core::AgregaCampo(s, QStringLiteral("Cuenta"), cajaTexto(m, "CUENTA"));
    core::AgregaCampo(s, QStringLiteral("FECHA"), fechas[0]);
    core::AgregaCampo(s, QStringLiteral("observaciones"), cajaTexto(m, "OBS").trimmed());
    core::AgregaCampo(s, QStringLiteral("fechadesde"), fechas[1]);
    core::AgregaCampo(s, QStringLiteral("fechahasta"), fechas[2]);
    core::AgregaCampo(s, QStringLiteral("fechadesde2"), fechas[3]);
    core::AgregaCampo(s, QStringLiteral("fechahasta2"), fechas[4]);
    core::AgregaCampo(s, QStringLiteral("Finalizada"), 0, core::tipo::kNumero);
    SentenciaSql sentencia;
    core::ArmaSentencia(sentencia, s.CamposSQL, QStringLiteral("MV_CONCILIACION_CAB"));
    if (!s.datos.EjecutarSQL(sentencia.sql, sentencia.valores))
        throw errorDeConexion(s.datos, QStringLiteral("MV_CONCILIACION_CAB"));
}

}  // namespace trelvada::conciliacion
