#include "entries/AsientoDiferencia.h"

#include "core/Configuracion.h"
#include "core/Formatos.h"
#include "reconciliation/matching/VentanaMatching.h"

namespace trelvada::asientos {

namespace {

const QString kTitulo = QStringLiteral("Aviso al operador!!!");

QVariant valorOVacio(const QVariant& v) {
    return v.isNull() ? QVariant() : v;
}

// A stored date to bind again; Null when there is none.
QVariant fechaOVacio(const QVariant& v) {
    const QDate d = fechaDeVariant(v);
    return d.isValid() ? QVariant(d) : QVariant();
}

}  // namespace

std::optional<qint64> CargarAsientoDiferencia(core::Sesion& sesion, Numeracion& numeracion,
                                              const PrincipalAsiento& principal, AccionesAsiento& acciones) {
    const Moneda derecha = principal.lblDerImp;
    if (derecha.esCero()) {
        sesion.dialogos.mensaje(
            QStringLiteral("En la ventana de la derecha, debe seleccionar los valores a conciliar"),
            estilo::kInformacion | estilo::kSoloAceptar, kTitulo);
        return std::nullopt;
    }
    // Signed amounts, not magnitudes.
    const Moneda izquierda = principal.lblIZQImp;
    if (!izquierda.esCero() && izquierda > derecha) {
        sesion.dialogos.mensaje(
            QStringLiteral("Los valores seleccionados en la izquiera no pueden superar a los "
                           "seleccionados en la derecha"),
            estilo::kInformacion | estilo::kSoloAceptar, kTitulo);
        return std::nullopt;
    }

    ModeloFrmConciliacion ventana(sesion, numeracion,
                                  ContextoPrincipal{principal.fecha, principal.lblDifImp});
    ventana.TC_DEFAULT = core::Cfg(sesion, QStringLiteral("EQU_CYB_CreditoCaja")).trimmed();
    ventana.Cargar();
    ventana.TxtFields.fijarTexto(ModeloFrmConciliacion::kCuenta, principal.cuenta);
    ventana.TxtFields.fijarTexto(ModeloFrmConciliacion::kFecha, principal.fechaH);
    acciones.mostrarVentana(ventana);
    if (!ventana.Aceptar) return std::nullopt;

    Recordset rs = sesion.datos.AbrirConsulta(
        QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? AND LETRA = ? "
                       "ORDER BY SECUENCIA"),
        {ventana.TxtFields.texto(QStringLiteral("TC")), ventana.TxtFields.texto(QStringLiteral("SUCURSAL")),
         ventana.TxtFields.texto(QStringLiteral("NUMERO")),
         ventana.TxtFields.texto(QStringLiteral("LETRA"))});
    if (rs.Eof()) return std::nullopt;
    return AgregarLineaAsiento(sesion, principal, acciones, rs);
}

namespace {

// The main window's side of the balancing entry: its totals and its manual match.
class AccionesPrincipal : public AccionesAsiento {
  public:
    AccionesPrincipal(conciliacion::ModeloTrelvada& m, VistaAsiento& vista) : m_(m), vista_(vista) {}
    void mostrarVentana(ModeloFrmConciliacion& ventana) override { vista_.mostrarVentana(ventana); }
    void calcularTotales() override { conciliacion::CalcularTotales(m_); }
    void conciliar() override { conciliacion::CmdConciliar(m_); }

  private:
    conciliacion::ModeloTrelvada& m_;
    VistaAsiento& vista_;
};

}  // namespace

std::optional<qint64> CargarAsientoDiferencia(conciliacion::ModeloTrelvada& m, Numeracion& numeracion,
                                              VistaAsiento& vista) {
    namespace etq = conciliacion::etq;
    const PrincipalAsiento principal{m.Lvw,
                                     m.importeEtiqueta(etq::lblDerImp),
                                     m.importeEtiqueta(etq::lblIZQImp),
                                     m.importeEtiqueta(etq::lblDifImp),
                                     m.TxtFields.texto(QStringLiteral("IdConciliacion")),
                                     m.TxtFields.texto(QStringLiteral("CUENTA")),
                                     m.TxtFields.texto(QStringLiteral("Fecha")),
                                     m.TxtFields.texto(QStringLiteral("FechaH"))};
    AccionesPrincipal acciones(m, vista);
    const auto nueva = CargarAsientoDiferencia(m.sesion, numeracion, principal, acciones);
    if (nueva) m.ItemActual = {&m.Lvw, *nueva};
    return nueva;
}

std::optional<qint64> AgregarLineaAsiento(core::Sesion& sesion, const PrincipalAsiento& principal,
                                          AccionesAsiento& acciones, const Recordset& linea) {
    auto& lista = principal.izquierda;
    const auto texto = [&](const char* campo) {
        return ClsUtilidades::ValorNulo(linea.Campo(QLatin1String(campo)));
    };

    conciliacion::FilaLista fila;
    const bool conComprobante = !linea.EsNulo(QStringLiteral("SUCURSAL")) &&
                                !linea.EsNulo(QStringLiteral("NUMERO")) &&
                                !linea.EsNulo(QStringLiteral("LETRA"));
    const QString comprobante =
        conComprobante ? texto("SUCURSAL") + texto("NUMERO") + texto("LETRA") : QString();
    QString cheque = texto("NroComprobanteBancario");
    if (const qsizetype guion = cheque.indexOf(QLatin1Char('-')); guion >= 0) cheque = cheque.mid(guion + 1);

    fila.fecha = fechaDeVariant(linea.Campo(QStringLiteral("FECHA")));
    fila.vencimiento = fechaDeVariant(linea.Campo(QStringLiteral("Vencimiento")));
    fila.tc = texto("TC");
    fila.comprobante = comprobante;
    fila.cheque = cheque;

    Moneda importe = linea.Importe(QStringLiteral("IMPORTE"));
    if (texto("DEBE-HABER").compare(QLatin1String("H"), Qt::CaseInsensitive) == 0) importe = -importe;
    // Stored at the configured decimals, as the totals show it (halves to even).
    const Moneda guardado = importe.redondeado(
        std::min(conciliacion::DecimalesMostrados(&sesion, core::decimales::kConfigurados), 4),
        Moneda::Redondeo::MitadPar);
    fila.importe = importe;
    fila.concepto = texto("Detalle");
    fila.clave = conciliacion::ClaveLinea::desdeValores(
        linea.Campo(QStringLiteral("SECUENCIA")), linea.Campo(QStringLiteral("MES_OPERATIVO")),
        linea.Campo(QStringLiteral("NUMERO ASIENTO")), linea.Campo(QStringLiteral("PERIODO")),
        linea.Campo(QStringLiteral("TIPO_REG")));

    const auto id = sesion.datos.InsertarConId(
        QStringLiteral(
            "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, "
            "[NUMERO ASIENTO], PERIODO, TIPO_REG, FECHAMOV, VENCIMIENTO, TC, IDCOMPROBANTE, COMPROBANTE, "
            "IMPORTE, CONCEPTO, IDCONCAUX, CONCILIADO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "NULL, 0)"),
        {ClsUtilidades::CodigoAncho(principal.idConciliacion, 15), principal.cuenta,
         valorOVacio(linea.Campo(QStringLiteral("SECUENCIA"))),
         valorOVacio(linea.Campo(QStringLiteral("MES_OPERATIVO"))),
         valorOVacio(linea.Campo(QStringLiteral("NUMERO ASIENTO"))),
         valorOVacio(linea.Campo(QStringLiteral("PERIODO"))), texto("TIPO_REG"),
         fechaOVacio(linea.Campo(QStringLiteral("FECHA"))),
         fechaOVacio(linea.Campo(QStringLiteral("Vencimiento"))), texto("TC"), comprobante, cheque,
         guardado.aVariant(), texto("Detalle")});
    if (!id) {
        // The entry is posted already; a refresh of the lists brings its line in later.
        const QString motivo =
            sesion.datos.Errores().isEmpty() ? QString() : sesion.datos.Errores().first().descripcion;
        sesion.dialogos.mensaje(QStringLiteral("El asiento fue grabado, pero su línea no pudo agregarse a la "
                                               "conciliación:\r\n") +
                                    motivo,
                                estilo::kCritico, QStringLiteral("KX - Aviso al Usuario"));
        return std::nullopt;
    }
    fila.id = *id;
    {
        Recordset conciliado = sesion.datos.AbrirConsulta(
            QStringLiteral("SELECT CONCILIADOCON FROM MV_CONCILIACION WHERE ID = ?"), {*id});
        if (!conciliado.Eof()) fila.vinculo = conciliado.Texto(QStringLiteral("CONCILIADOCON"));
    }
    fila.marcada = true;
    fila.color = conciliacion::ColorFila::Azul;
    const qint64 indice = lista.filas();
    lista.agregar(std::move(fila));
    acciones.calcularTotales();
    acciones.conciliar();
    return indice;
}

}  // namespace trelvada::asientos
