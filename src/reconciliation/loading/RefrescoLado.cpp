#include "reconciliation/loading/RefrescoLado.h"

namespace trelvada::conciliacion {

namespace {

ErrorTrelvada errorDe(const ClsAccesoDatos& datos, const QString& origen) {
    const auto& e = datos.Errores();
    if (e.isEmpty())
        return ErrorTrelvada(errores::kGeneral, QStringLiteral("Error de base de datos"), origen);
    return ErrorTrelvada(e.first().numeroNativo, e.first().descripcion, origen);
}

const QString kVacio = QStringLiteral("");  // an empty text, never Null

}  // namespace

bool ImporteCambiado(const std::optional<Moneda>& guardado, const QVariant& importeMayor, Moneda importe) {
    if (!guardado || importeMayor.isNull() || !importeMayor.isValid()) return false;
    return *guardado != importe;
}

RefrescoLado::RefrescoLado(MotorCarga& motor, Lado lado, ContadoresCambio& contadores)
    : motor_(motor),
      m_(motor.modelo()),
      lista_(motor.modelo().lista(lado)),
      lado_(lado),
      banco_(esBanco(motor.procedimiento())),
      c_(contadores) {
    filasConId_.reserve(lista_.filas());
    for (qint64 i = 0; i < lista_.filas(); ++i)
        if (const qint64 id = lista_.id(i)) ++filasConId_[id];
}

Moneda RefrescoLado::importeMostrado(const LineaAsiento& l) const {
    return banco_ ? l.importeFirmado() : l.importeExacto();
}

void RefrescoLado::trabajar(const LineaAsiento& l, const FilaGuardada* guardada, bool agregarNuevos) {
    if (guardada) {
        if (ImporteCambiado(guardada->importe, l.importe, importeMostrado(l)))
            ActualizarLineaModificada(l, *guardada);
    } else if (agregarNuevos) {
        AgregarLineaNueva(l);
    }
}

void RefrescoLado::ActualizarLineaModificada(const LineaAsiento& l, const FilaGuardada& s) {
    const int filas = filasConId_.value(s.id);
    if (filas == 0) return;
    const bool izquierda = lado_ == Lado::Izquierda;
    const Moneda importe = importeMostrado(l);
    core::Sesion& sesion = m_.sesion;
    modificadas_.insert(s.id, importe);
    for (int k = 0; k < filas; ++k) {
        motor_.paso([&] {
            ClsAccesoDatos& datos = sesion.datos;
            if (!actualizar_)
                actualizar_ = datos.Preparar(
                    izquierda ? QStringLiteral("UPDATE MV_CONCILIACION SET CONCILIADO = 0, IDCONCAUX = ?, "
                                               "CONCILIADOCON = ?, IMPORTE = ? WHERE ID = ?")
                              : QStringLiteral("UPDATE MV_CONCILIACION_AUX SET CONCILIADO = 0, CONCILIA = ?, "
                                               "IMPORTE = ? WHERE ID = ?"));
            // The ledger amount as read: the next refresh then finds it equal.
            const QVariantList v = izquierda ? QVariantList{s.id, kVacio, importe.aVariant(), s.id}
                                             : QVariantList{kVacio, importe.aVariant(), s.id};
            if (!actualizar_->Ejecutar(v))
                throw errorDe(datos, izquierda ? QStringLiteral("MV_CONCILIACION")
                                               : QStringLiteral("MV_CONCILIACION_AUX"));
        });
        ++c_.modificados;
    }
}

qint64 RefrescoLado::AgregarLineaNueva(const LineaAsiento& l) {
    const qint64 id = motor_.agregarLinea(l);
    if (id != 0) ++filasConId_[id];
    ++c_.nuevos;
    return id;
}

void RefrescoLado::aplicar() {
    motor_.volcar();
    if (modificadas_.isEmpty()) return;
    lista_.modificarTodas([&](qint64, FilaLista& f) {
        const auto it = modificadas_.constFind(f.id);
        if (f.id == 0 || it == modificadas_.constEnd()) return;
        f.importe = it.value();
        f.vinculo = QString();
        f.marcada = false;
        f.color = ColorFila::Rojo;
    });
    modificadas_.clear();
}

}  // namespace trelvada::conciliacion
