#include "import/ImportacionExtracto.h"

#include <QFile>
#include <QSet>

#include "core/Configuracion.h"
#include "core/Fechas.h"
#include "core/Formatos.h"
#include "import/DataNet.h"
#include "import/InsercionMovimientos.h"
#include "platform/ClsUtilidades.h"

namespace trelvada::importacion {

using conciliacion::FilaDerecha;
using conciliacion::FilaLista;
namespace der = conciliacion::der;
namespace izq = conciliacion::izq;

namespace {

const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");
const QString kTituloAviso = QStringLiteral("Aviso al Usuario");

QVariant fechaNula() {
    return QVariant(QMetaType(QMetaType::QDate));
}
QVariant importeNulo() {
    return QVariant(QMetaType(QMetaType::Double));
}

QString sinBlancosFinales(const QString& t) {
    return ClsUtilidades::RecortarTexto(t);
}

// The duplicate key of a stored movement: text compared as the server does (any case, trailing
// blanks ignored), the amount to the cent.
QString claveMovimiento(const QString& fecha, const QString& tc, const QString& comprobante, Moneda importe,
                        const QString& concepto) {
    const QChar s(0x1F);
    return fecha + s + sinBlancosFinales(tc).toUpper() + s + sinBlancosFinales(comprobante).toUpper() + s +
           QString::number(importe.redondeado(2).diezmilesimos()) + s + sinBlancosFinales(concepto).toUpper();
}

QString textoFechaClave(const QVariant& v) {
    const QDate d = fechaDeVariant(v);
    if (d.isValid()) return d.toString(Qt::ISODate);
    if (auto f = ClsUtilidades::FechaSQL(textoDeVariant(v))) return f->toString(Qt::ISODate);
    return textoDeVariant(v).trimmed();
}

// A date of an outside source: a native date, ISO text, a box date or the bank forms.
std::optional<QDate> fechaDeOrigen(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
        const QDate d = fechaDeVariant(v);
        if (d.isValid()) return d;
        return std::nullopt;
    }
    const QString t = textoDeVariant(v).trimmed();
    if (const QDate d = fechaDeVariant(t); d.isValid()) return d;
    if (auto d = core::LeerFecha(t)) return d->date();
    return LeerFechaDatanet(t);
}

ErrorTrelvada errorDeBase(const ClsAccesoDatos& datos, const QString& origen) {
    const ErrorBase e = PrimerError(datos);
    return ErrorTrelvada(e.numeroNativo, e.descripcion, origen);
}

// The sign of a DEBE or HABER value: nothing for Null, 0 for zero.
std::optional<int> signo(const QVariant& v, bool* legible) {
    *legible = true;
    if (v.isNull() || !v.isValid()) return std::nullopt;
    const QString t = textoDeVariant(v).trimmed();
    if (t.isEmpty()) return std::nullopt;
    const auto m = Moneda::leerTexto(t);
    if (!m) {
        *legible = false;
        return std::nullopt;
    }
    return m->esCero() ? 0 : (m->esNegativo() ? -1 : 1);
}

}  // namespace

LecturaRegistro LeerRegistroOrigen(const QStringList& columnas, const QVariantList& fila,
                                   const QString& separadorDecimal) {
    LecturaRegistro r;
    QVariant fecha;
    QString textoFecha, vencimiento, concepto, tc, numero, importe;
    const qsizetype n = std::min(columnas.size(), fila.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString nombre = columnas[i].trimmed().toUpper();
        const QVariant& v = fila[i];
        const QString texto = ClsUtilidades::ValorNulo(v);
        if (nombre == QLatin1String("FECHA")) {
            fecha = v;
            textoFecha = texto;
        } else if (nombre == QLatin1String("VENCIMIENTO")) {
            vencimiento = texto;
        } else if (nombre == QLatin1String("CONCEPTO")) {
            concepto = texto;
        } else if (nombre == QLatin1String("TC")) {
            tc = texto;
        } else if (nombre == QLatin1String("NUMERO")) {
            numero = texto;
        } else if (nombre == QLatin1String("IMPORTE")) {
            importe = texto;
        } else if (nombre == QLatin1String("DEBE") || nombre == QLatin1String("HABER")) {
            bool legible = true;
            const auto s = signo(v, &legible);
            if (!legible) {
                r.problema = QStringLiteral("importe");
                return r;
            }
            if (!s || *s == 0) continue;
            if (nombre == QLatin1String("DEBE"))
                importe = *s < 0 ? texto.trimmed() : QStringLiteral("-") + texto.trimmed();
            else
                importe = *s > 0 ? texto : ClsUtilidades::QuitarCaracteres(texto, QStringLiteral("-"));
        }
    }
    if (textoFecha.trimmed().isEmpty()) return r;

    MovimientoExtracto m;
    const auto f = fechaDeOrigen(fecha);
    if (!f) {
        r.problema = QStringLiteral("fecha");
        return r;
    }
    m.fecha = *f;
    if (!vencimiento.trimmed().isEmpty()) {
        m.vencimiento = fechaDeOrigen(vencimiento);
        if (!m.vencimiento) {
            r.problema = QStringLiteral("fecha");
            return r;
        }
    }
    if (separadorDecimal == QLatin1String(".") && importe.contains(QLatin1Char(','))) {
        importe.remove(QLatin1Char('.'));
        importe.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    if (!importe.trimmed().isEmpty()) {
        m.importe = Moneda::leerTexto(importe);
        if (!m.importe) {
            r.problema = QStringLiteral("importe");
            return r;
        }
    }
    m.tc = tc;
    m.comprobante = numero;
    m.concepto = concepto;
    r.movimiento = m;
    return r;
}

FilaDerecha FilaDeMovimiento(const core::Sesion& sesion, const conciliacion::ListaConciliacion& derecha,
                             const MovimientoExtracto& m, qint64 id) {
    FilaDerecha f = derecha.filaNueva();
    f.textos[der::kFecha] = m.fecha.toString(kFormatoFecha);
    f.textos[der::kVencimiento] = m.vencimiento ? m.vencimiento->toString(kFormatoFecha) : QString();
    f.textos[der::kTC] = m.tc;
    f.textos[der::kComprobante] = m.comprobante;
    f.textos[der::kImporte] =
        ClsUtilidades::AlinearDerecha(core::FmtMoneda(sesion, m.importe.value_or(Moneda()), 2, true, 0), 15);
    f.textos[der::kConcepto] = m.concepto;
    if (id > 0) f.textos[der::kId] = QString::number(id);
    return f;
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

int ImportacionExtracto::preguntarError(const ErrorInfo& error) {
    const int r = sesion_.util.DialogoError(error, QString());
    if (r != respuesta::kReintentar && r != respuesta::kIgnorar) display_.CartelCerrar();
    return r;
}

void ImportacionExtracto::avisarOmitidos(const QStringList& omitidos) {
    if (omitidos.isEmpty()) return;
    QStringList muestra = omitidos.mid(0, 20);
    if (omitidos.size() > muestra.size()) muestra << QStringLiteral("...");
    sesion_.dialogos.mensaje(
        QStringLiteral("No se importaron %1 movimientos con fecha o importe ilegible:\n%2")
            .arg(omitidos.size())
            .arg(muestra.join(QLatin1Char('\n'))),
        estilo::kExclamacion, kTituloAviso);
}

void ImportacionExtracto::cmdImportar(const ConciliacionAbierta& conciliacion,
                                      const OpcionesImportacion& opciones) {
    if (!PermiteEscritura(sesion_.dialogos, conciliacion)) return;
    itemActual_ = -1;
    if (opciones.chkExcel) {
        if (origen_.MostrarVentana()) ImportarOrigenGenerico(conciliacion);
        origen_.Descargar();
        return;
    }
    if (opciones.ChkDatanet) {
        if (sesion_.dialogos.mensaje(kPreguntaDatanet, estilo::kSiNo | estilo::kPregunta,
                                     QStringLiteral("ATENCIÓN")) == respuesta::kSi)
            ImportarDatanet(conciliacion);
        return;
    }
    const bool aceptado = origen_.MostrarVentana();
    origen_.Descargar();
    if (aceptado) ImportarOrigenGenerico(conciliacion);
    origen_.Descargar();
}

void ImportacionExtracto::ImportarDatanet(const ConciliacionAbierta& conciliacion) {
    PedidoArchivo pedido;
    pedido.filtro = QStringLiteral("Archivos de Texto (*.DAT)");
    const auto ruta = sesion_.dialogos.abrirArchivo(pedido);
    if (!ruta || ruta->isEmpty()) return;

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

    QByteArray contenido;
    if (ejecutarPaso(
            [&] {
                QFile archivo(*ruta);
                if (!archivo.open(QIODevice::ReadOnly))
                    throw ErrorTrelvada(errores::kArchivo,
                                        QStringLiteral("No se puede abrir el archivo %1: %2")
                                            .arg(*ruta, archivo.errorString()),
                                        QStringLiteral("ImportarDatanet"));
                contenido = archivo.readAll();
            },
            pregunta) == Desenlace::Abandonado)
        return;

    // Movements already stored in the reconciliation, read once for the duplicate test.
    QSet<QString> guardados;
    if (ejecutarPaso(
            [&] {
                guardados.clear();
                Recordset rs = datos.AbrirConsulta(
                    QStringLiteral(
                        "SELECT FechaMov, Tc, Comprobante, Importe, Concepto FROM MV_CONCILIACION_AUX "
                        "with(nolock) WHERE IdConciliacion = ?"),
                    {numero});
                for (; !rs.Eof(); rs.MoveNext())
                    guardados.insert(claveMovimiento(
                        textoFechaClave(rs.Campo(0)), rs.Texto(QStringLiteral("Tc")),
                        rs.Texto(QStringLiteral("Comprobante")), rs.Importe(QStringLiteral("Importe")),
                        rs.Texto(QStringLiteral("Concepto"))));
            },
            pregunta) == Desenlace::Abandonado)
        return;

    bool enTransaccion = false;
    if (ejecutarPaso(
            [&] {
                if (auto e = IniciarTransaccion(datos))
                    throw ErrorTrelvada(e->numeroNativo, e->descripcion, QStringLiteral("ImportarDatanet"));
                enTransaccion = true;
            },
            pregunta) == Desenlace::Abandonado)
        return;

    QStringList omitidos;
    const Desenlace lectura = ejecutarPaso(
        [&] {
            InsercionMovimientos insercion(datos, false);
            LectorLineas lector(contenido);
            QByteArrayView bytes;
            omitidos.clear();
            while (lector.siguiente(bytes)) {
                const QString linea = DecodificarWindows1252(bytes);
                if (EsLineaMovimiento(linea)) {
                    const RegistroDatanet registro = CortarRegistroDatanet(linea);
                    if (registro.codigo().compare(codigo, Qt::CaseInsensitive) == 0) {
                        const LecturaDatanet l = LeerMovimientoDatanet(registro);
                        if (!l.movimiento) {
                            omitidos
                                << QStringLiteral("línea %1 (%2)").arg(lector.numeroLinea()).arg(l.problema);
                        } else {
                            const MovimientoDatanet& m = *l.movimiento;
                            const QString clave = claveMovimiento(m.fechaMov.toString(Qt::ISODate), m.tc,
                                                                  m.comprobante, m.importe, m.concepto);
                            if (!guardados.contains(clave)) {
                                const QVariantList valores{
                                    numero,
                                    m.fechaMov,
                                    m.vencimiento ? QVariant(*m.vencimiento) : fechaNula(),
                                    m.tc,
                                    m.comprobante,
                                    m.importe.aVariant(),
                                    m.concepto};
                                if (insercion.insertar(valores))
                                    guardados.insert(clave);
                                else
                                    sesion_.dialogos.mensaje(PrimerError(datos).descripcion,
                                                             estilo::kSoloAceptar, TituloAplicacion());
                            }
                        }
                    }
                }
                display_.Actualizar(QStringLiteral("Importando Datos"), QStringLiteral("Por Favor Espere"),
                                    linea);
            }
        },
        pregunta);
    if (enTransaccion) {
        if (auto e = ConfirmarTransaccion(datos)) {
            preguntarError({e->numeroNativo, e->descripcion, QStringLiteral("ImportarDatanet")});
            display_.CartelCerrar();
            return;
        }
    }
    if (lectura == Desenlace::Abandonado) return;

    const std::vector<std::function<void()>> cierre{
        [&] { seguimiento_.CargarConciliacionDerecha(); }, [&] { display_.CartelCerrar(); },
        [&] { avisarOmitidos(omitidos); },
        [&] {
            sesion_.dialogos.mensaje(QStringLiteral("Importación Finalizada!!!"), estilo::kInformacion,
                                     kTituloAviso);
        }};
    ejecutarPasos(cierre, pregunta);
}

void ImportacionExtracto::limpiarLadoExtracto(const QString& numero) {
    auto& datos = sesion_.datos;
    const QList<SentenciaSql> sentencias{
        {QStringLiteral(
             "DELETE FROM MV_CONCILIACION_Cpte_AUX WHERE IdCpteAux IN (SELECT ID FROM "
             "MV_CONCILIACION_AUX WHERE IdConciliacion = ?) OR IdCpte IN (SELECT ID FROM MV_CONCILIACION "
             "WHERE IDCONCILIACION = ?)"),
         {numero, numero}},
        {QStringLiteral(
             "UPDATE MV_CONCILIACION SET IDCONCAUX = NULL, CONCILIADO = 0, CONCILIADOCON = '' WHERE "
             "IDCONCILIACION = ?"),
         {numero}},
        {QStringLiteral("DELETE FROM MV_CONCILIACION_AUX WHERE IdConciliacion = ?"), {numero}}};
    for (const auto& s : sentencias)
        if (!datos.EjecutarSQL(s.sql, s.valores))
            throw errorDeBase(datos, QStringLiteral("ImportarOrigenGenerico"));
}

void ImportacionExtracto::ImportarOrigenGenerico(const ConciliacionAbierta& conciliacion) {
    auto& datos = sesion_.datos;
    const PreguntaError pregunta = [this](const ErrorInfo& e) { return preguntarError(e); };
    const QString numero = conciliacion.numero();
    seguimiento_.MostrarListas();

    bool hayMovimientos = false;
    if (ejecutarPaso(
            [&] {
                hayMovimientos = datos.BuscarRegistro(QStringLiteral("MV_CONCILIACION_AUX"), numero,
                                                      QStringLiteral("IdConciliacion"));
            },
            pregunta) == Desenlace::Abandonado)
        return;
    bool borrar = true;
    if (hayMovimientos)
        borrar = sesion_.dialogos.mensaje(
                     QStringLiteral("Desea que el sistema borre los registros para cargar el nuevo archivo"),
                     estilo::kSiNo, QStringLiteral("Atencion")) == respuesta::kSi;

    // The source is read whole before anything is cleared, so a failing file loses nothing.
    if (!origen_.ConectarProveedor()) return;
    RegistrosOrigen registros;
    bool leido = false;
    ejecutarPaso(
        [&] {
            QString largo;
            const QString valor = core::Cfg(
                sesion_, QStringLiteral("Trelvada_") + conciliacion.cuenta.trimmed() + QStringLiteral("_sql"),
                &largo);
            const QString select = valor.trimmed().isEmpty() ? largo : valor;
            if (select.trimmed().isEmpty())
                throw ErrorTrelvada(
                    errores::kConsulta,
                    QStringLiteral("La cuenta no tiene una sentencia de acceso al archivo origen."),
                    QStringLiteral("ImportarOrigenGenerico"));
            registros = origen_.Leer(select);
            leido = true;
        },
        pregunta);
    if (!leido) return;

    const QString separador = ClsUtilidades::SeparadorDecimal();
    std::vector<MovimientoExtracto> movimientos;
    movimientos.reserve(registros.filas.size());
    QStringList omitidos;
    for (size_t i = 0; i < registros.filas.size(); ++i) {
        LecturaRegistro l = LeerRegistroOrigen(registros.columnas, registros.filas[i], separador);
        if (l.movimiento)
            movimientos.push_back(std::move(*l.movimiento));
        else if (!l.problema.isEmpty())
            omitidos << QStringLiteral("registro %1 (%2)").arg(i + 1).arg(l.problema);
    }
    registros = {};

    if (ejecutarPaso(
            [&] {
                if (auto e = IniciarTransaccion(datos))
                    throw ErrorTrelvada(e->numeroNativo, e->descripcion,
                                        QStringLiteral("ImportarOrigenGenerico"));
            },
            pregunta) != Desenlace::Hecho)
        return;
    if (borrar && ejecutarPaso([&] { limpiarLadoExtracto(numero); }, pregunta) == Desenlace::Abandonado) {
        AnularTransaccion(datos);
        return;
    }

    std::vector<FilaDerecha> nuevas;
    nuevas.reserve(movimientos.size());
    std::optional<InsercionMovimientos> insercion;
    if (ejecutarPaso([&] { insercion.emplace(datos, true); }, pregunta) != Desenlace::Hecho) {
        AnularTransaccion(datos);
        return;
    }
    for (const MovimientoExtracto& m : movimientos) {
        qint64 id = 0;
        const QVariantList valores{numero,
                                   m.fecha,
                                   m.vencimiento ? QVariant(*m.vencimiento) : fechaNula(),
                                   ClsUtilidades::CodigoAncho(m.tc, 4),
                                   m.comprobante,
                                   m.importe ? m.importe->aVariant() : importeNulo(),
                                   m.concepto};
        const Desenlace d = ejecutarPaso(
            [&] {
                if (!insercion->insertar(valores, &id))
                    throw errorDeBase(datos, QStringLiteral("ImportarOrigenGenerico"));
            },
            pregunta);
        if (d == Desenlace::Abandonado) {
            AnularTransaccion(datos);
            return;
        }
        if (d == Desenlace::Hecho) nuevas.push_back(FilaDeMovimiento(sesion_, derecha_, m, id));
    }
    insercion.reset();
    if (auto e = ConfirmarTransaccion(datos)) {
        preguntarError({e->numeroNativo, e->descripcion, QStringLiteral("ImportarOrigenGenerico")});
        return;
    }

    if (borrar) {
        derecha_.reiniciar(conciliacion::columnasDerecha());
        izquierda_.modificarTodas([](qint64, FilaLista& f) {
            f.marcada = false;
            f.icono = 0;
            f.textos[izq::kConciliadoCon].clear();
        });
    }
    if (!nuevas.empty()) {
        derecha_.agregar(std::move(nuevas));
        itemActual_ = derecha_.filas() - 1;
    }
    avisarOmitidos(omitidos);
}

}  // namespace trelvada::importacion
