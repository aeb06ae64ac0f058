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
    // The labels' sums of the stored amounts, without sign; a sum past the range is told.
    std::optional<Moneda> conciliadas = Moneda(), pendientes = Moneda();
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

        FilaLista f;
        f.marcada = conciliada;
        const QVariant importe = col(rs, cImporte);
        if (!importe.isNull() && importe.isValid()) f.importe = Moneda::desdeVariant(importe);
        std::optional<Moneda>& suma = conciliada ? conciliadas : pendientes;
        if (suma) suma = suma->mas(f.importeOCero().abs());  // Null adds 0
        f.fecha = fechaDeVariant(col(rs, cFechaMov));
        aviso.Actualizar(kTitulo, linea2, textoFechaFila(f.fecha));
        f.vencimiento = fechaDeVariant(col(rs, cVencimiento));
        f.tc = ClsUtilidades::ValorNulo(col(rs, cTC));
        f.clave = ClaveLinea::desdeValores(col(rs, cSecuencia), col(rs, cMesOperativo),
                                           col(rs, cNumeroAsiento), col(rs, cPeriodo), col(rs, cTipoReg));
        f.concepto = ClsUtilidades::ValorNulo(col(rs, cConcepto));
        f.id = ClaveLinea::numero(col(rs, cId)).value_or(0);
        f.vinculo = ClsUtilidades::ValorNulo(col(rs, cVinculo));
        if (izquierda) {
            f.comprobante = ClsUtilidades::ValorNulo(col(rs, cIdComprobante));
            f.cheque = ClsUtilidades::ValorNulo(col(rs, cComprobante));
        } else {
            f.comprobante = ClsUtilidades::ValorNulo(col(rs, banco ? cComprobante : cIdComprobante));
        }
        filas.push_back(std::move(f));
    }
    ClsAccesoDatos::CerrarRecordset(rs);

    if (!filas.empty()) {
        lista.agregar(std::move(filas));
        m.ItemActual = ReferenciaFila{&lista, lista.filas() - 1};
    }
    // The labels were zeroed with the list; each gets its side's sum once.
    const auto etiqueta = [&m](const QString& nombre, const std::optional<Moneda>& suma) {
        if (suma)
            m.fijarImporte(nombre, *suma, m.FmtTotal(*suma));
        else
            m.fijarEtiqueta(nombre, kFueraDeRango);
    };
    etiqueta(izquierda ? etq::lblTotConc : etq::lblTotConc2, conciliadas);
    etiqueta(izquierda ? etq::lblTotNConc : etq::lblTotNConc2, pendientes);
    if (!conciliadas || !pendientes)
        s.dialogos.mensaje(MensajeTotalFueraDeRango(), estilo::kExclamacion,
                           QStringLiteral("Aviso al Usuario"));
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
        // A read-only reconciliation is shown as stored: no header, no refresh, nothing written.
        if (!m.SoloLectura) paso([&] { GrabarCabeceraSiFalta(m); });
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
        if (m.SoloLectura) {
        } else if (m.banco())
            RefrescarMovimientosBco(m, aviso, false);
        else
            RefrescarMovimientosCta(m, aviso, false);
        paso([&] { RefrescarIconos(m); });
    } catch (const Abandono&) {
        aviso.CartelCerrar();
    }
}

}  // namespace trelvada::conciliacion
