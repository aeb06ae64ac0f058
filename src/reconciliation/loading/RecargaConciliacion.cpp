#include "reconciliation/loading/RecargaConciliacion.h"

#include <array>
#include <vector>

#include "core/Formatos.h"
#include "platform/ClsUtilidades.h"
#include "platform/RespuestasError.h"
#include "reconciliation/loading/MotorCarga.h"
#include "reconciliation/loading/RefrescoBanco.h"
#include "reconciliation/loading/RefrescoCuenta.h"
#include "reconciliation/matching/VentanaMatching.h"

namespace trelvada::conciliacion {

namespace {

const QString kTitulo = QStringLiteral("Cargando Datos");

// Positions of the stored columns in a result, found once per read (names without regard to case).
enum Col {
    cId,
    cFechaMov,
    cVencimiento,
    cTC,
    cIdComprobante,
    cComprobante,
    cImporte,
    cConcepto,
    cSecuencia,
    cMesOperativo,
    cNumeroAsiento,
    cPeriodo,
    cTipoReg,
    cConciliado,
    cVinculo,
    cCantidad
};

struct Columnas {
    std::array<int, cCantidad> i{};
    Columnas(const Recordset& rs, const QString& vinculo) {
        const QString nombres[cCantidad] = {QStringLiteral("ID"),
                                            QStringLiteral("FECHAMOV"),
                                            QStringLiteral("VENCIMIENTO"),
                                            QStringLiteral("TC"),
                                            QStringLiteral("IDCOMPROBANTE"),
                                            QStringLiteral("COMPROBANTE"),
                                            QStringLiteral("IMPORTE"),
                                            QStringLiteral("CONCEPTO"),
                                            QStringLiteral("SECUENCIA"),
                                            QStringLiteral("MES_OPERATIVO"),
                                            QStringLiteral("NUMERO ASIENTO"),
                                            QStringLiteral("PERIODO"),
                                            QStringLiteral("TIPO_REG"),
                                            QStringLiteral("CONCILIADO"),
                                            vinculo};
        i.fill(-1);
        for (int c = 0; c < rs.cantidadCampos(); ++c) {
            const QString n = rs.nombreCampo(c);
            for (int k = 0; k < cCantidad; ++k)
                if (i[k] < 0 && n.compare(nombres[k], Qt::CaseInsensitive) == 0) i[k] = c;
        }
    }
    QVariant operator()(const Recordset& rs, Col c) const { return i[c] < 0 ? QVariant() : rs.Campo(i[c]); }
};

// A stored date as the lists show it. Stored dates are ISO text: read by position, which spares the
// general date parser (costly per row); anything else goes through it.
QString fechaLista(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        auto numero = [&t](int desde, int largo) {
            int n = 0;
            for (int k = desde; k < desde + largo; ++k) {
                if (!t.at(k).isDigit()) return -1;
                n = n * 10 + t.at(k).digitValue();
            }
            return n;
        };
        if (t.size() >= 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-') &&
            (t.size() == 10 || t.at(10) == QLatin1Char(' ') || t.at(10) == QLatin1Char('T'))) {
            const QDate d(numero(0, 4), numero(5, 2), numero(8, 2));
            if (d.isValid())
                return t.mid(8, 2) + QLatin1Char('/') + t.mid(5, 2) + QLatin1Char('/') + t.left(4);
        }
    }
    return textoFechaLista(v);
}

// A stored flag: a non-zero number or "true"; Null never gets here.
bool verdadero(const QVariant& v) {
    const QString t = ClsUtilidades::ValorNulo(v).trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && d != 0;
}

// One side's stored lines into its list (one bulk insert) and its two total labels.
void cargarLado(ModeloTrelvada& m, sesion::Dll_Display& aviso, Lado lado, const QString& numero) {
    core::Sesion& s = m.sesion;
    const bool izquierda = lado == Lado::Izquierda;
    ListaConciliacion& lista = m.lista(lado);
    const bool verConciliados = m.valor(ctl::ChkConciliados);
    const QString linea2 =
        izquierda ? QStringLiteral("Por Favor Espere") : QStringLiteral("Espere Por Favor");

    Recordset rs = s.datos.AbrirConsulta(
        izquierda ? QStringLiteral("SELECT * FROM MV_CONCILIACION WHERE IDCONCILIACION = ?")
                  : QStringLiteral("SELECT * FROM MV_CONCILIACION_AUX WHERE IDCONCILIACION = ?"),
        {numero});
    const Columnas col(rs, izquierda ? QStringLiteral("CONCILIADOCON") : QStringLiteral("CONCILIA"));
    const bool banco = m.banco();
    std::vector<FilaLista> filas;
    Moneda conciliadas, pendientes;
    for (; !rs.Eof(); rs.MoveNext()) {
        bool conciliada;
        if (izquierda) {
            const QVariant flag = col(rs, cConciliado);
            if (flag.isNull() || !flag.isValid()) continue;  // neither reconciled nor pending: never listed
            conciliada = verdadero(flag);
        } else {
            // The right side is reconciled exactly when it names a partner.
            conciliada = !ClsUtilidades::ValorNulo(col(rs, cVinculo)).trimmed().isEmpty();
        }
        if (conciliada && !verConciliados) continue;

        FilaLista f = lista.filaNueva();
        f.marcada = conciliada;
        const QVariant importe = col(rs, cImporte);
        const Moneda valor = Moneda::desdeVariant(importe);  // Null adds 0
        (conciliada ? conciliadas : pendientes) += valor.abs();
        auto& t = f.textos;
        t[izq::kFecha] = fechaLista(col(rs, cFechaMov));
        aviso.Actualizar(kTitulo, linea2, t[izq::kFecha]);
        t[izq::kVencimiento] = fechaLista(col(rs, cVencimiento));
        t[izq::kTC] = ClsUtilidades::ValorNulo(col(rs, cTC));
        t[izq::kSecuencia] = textoClave(col(rs, cSecuencia));
        t[izq::kMesOperativo] = textoClave(col(rs, cMesOperativo));
        t[izq::kNroAsiento] = textoClave(col(rs, cNumeroAsiento));
        t[izq::kPeriodo] = textoClave(col(rs, cPeriodo));
        t[izq::kTipoReg] = textoClave(col(rs, cTipoReg));
        const bool sinImporte = importe.isNull() || !importe.isValid();
        if (izquierda) {
            t[izq::kComprobante] = ClsUtilidades::ValorNulo(col(rs, cIdComprobante));
            t[izq::kCheque] = ClsUtilidades::ValorNulo(col(rs, cComprobante));
            if (!sinImporte)
                t[izq::kImporte] = ClsUtilidades::AlinearDerecha(core::FmtMoneda(s, valor, 2, true, 0), 15);
            t[izq::kConcepto] = ClsUtilidades::ValorNulo(col(rs, cConcepto));
            t[izq::kId] = textoClave(col(rs, cId));
            t[izq::kConciliadoCon] = ClsUtilidades::ValorNulo(col(rs, cVinculo));
        } else {
            t[der::kComprobante] = ClsUtilidades::ValorNulo(col(rs, banco ? cComprobante : cIdComprobante));
            if (!sinImporte)
                t[der::kImporte] = ClsUtilidades::AlinearDerecha(
                    core::FmtMoneda(s, valor, core::decimales::kConfigurados, false, 0), 15);
            t[der::kConcepto] = ClsUtilidades::ValorNulo(col(rs, cConcepto));
            t[der::kId] = textoClave(col(rs, cId));
            t[der::kConcilia] = ClsUtilidades::ValorNulo(col(rs, cVinculo));
        }
        filas.push_back(std::move(f));
    }
    ClsAccesoDatos::CerrarRecordset(rs);

    if (!filas.empty()) {
        lista.agregar(std::move(filas));
        m.ItemActual = ReferenciaFila{&lista, lista.filas() - 1};
    }
    // The labels were zeroed with the list; each gets its side's sum once.
    m.fijarEtiqueta(izquierda ? etq::lblTotConc : etq::lblTotConc2, m.FmtTotal(conciliadas));
    m.fijarEtiqueta(izquierda ? etq::lblTotNConc : etq::lblTotNConc2, m.FmtTotal(pendientes));
}

}  // namespace

void CargarConciliacion(ModeloTrelvada& m, sesion::Dll_Display& aviso, bool soloLadoDerecho) {
    core::Sesion& s = m.sesion;
    auto paso = [&s](const std::function<void()>& accion) {
        if (ejecutarPaso(accion, [&s](const ErrorInfo& e) { return s.util.DialogoError(e); }) ==
            Desenlace::Abandonado)
            throw Abandono{};
    };
    const QString numero =
        ClsUtilidades::CodigoAncho(m.TxtFields.texto(QStringLiteral("IdConciliacion")), 15);
    try {
        paso([&] { GrabarCabeceraSiFalta(m); });
        paso([&] {
            m.InicializaListas(!soloLadoDerecho, true);
            aviso.CartelInicio(kTitulo, false);
        });
        if (!soloLadoDerecho)
            paso([&] {
                m.InicializaListas(true, false);  // a repeated step starts from an empty list
                cargarLado(m, aviso, Lado::Izquierda, numero);
            });
        paso([&] {
            m.InicializaListas(false, true);
            cargarLado(m, aviso, Lado::Derecha, numero);
        });
        paso([&] { aviso.CartelCerrar(); });
        paso([&] { m.OrdenarListas(); });
        // The refreshes answer their own errors.
        if (m.banco())
            RefrescarMovimientosBco(m, aviso, false);
        else
            RefrescarMovimientosCta(m, aviso, false);
        paso([&] { RefrescarIconos(m); });
    } catch (const Abandono&) {
        aviso.CartelCerrar();
    }
}

}  // namespace trelvada::conciliacion
