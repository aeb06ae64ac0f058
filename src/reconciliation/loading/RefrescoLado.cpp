/*
 * Turns the ledger differences of one side into stored amounts and list changes. While the pass
 * reads, `trabajar` only gathers: changed amounts wait in `modificadas_` and new lines go to the
 * engine. `aplicar` must follow to write and show them. The counts in `filasConId_` decide whether
 * a stored row belongs to this list at all.
 */
#include "reconciliation/loading/RefrescoLado.h"

#include <algorithm>
#include <utility>

#include "platform/RespuestasError.h"

namespace trelvada::conciliacion {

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
    // Counts the whole collection, hidden rows included, so a changed amount on a hidden
    // reconciled row is found too.
    filasConId_.reserve(lista_.enColeccion());
    for (const FilaLista& f : lista_.coleccion())
        if (f.id != 0) ++filasConId_[f.id];
}

Moneda RefrescoLado::importeMostrado(const LineaAsiento& l) const {
    return banco_ ? l.importeFirmado() : l.importeExacto();
}

void RefrescoLado::trabajar(const AlmacenConciliacion::DiferenciaMayor& d, bool agregarNuevos) {
    const LineaAsiento& l = d.linea;
    if (d.idGuardada != 0) {
        if (ImporteCambiado(d.importeGuardado, l.importe, importeMostrado(l)))
            ActualizarLineaModificada(l, FilaGuardada{d.idGuardada, d.importeGuardado});
    } else if (agregarNuevos && !motor_.tomadaEnPaso(l)) {
        AgregarLineaNueva(l);
    }
}

void RefrescoLado::ActualizarLineaModificada(const LineaAsiento& l, const FilaGuardada& s) {
    const int filas = filasConId_.value(s.id);
    if (filas == 0) return;
    // The ledger amount as read: the next refresh then finds it equal. Written with the others
    // of the pass in one statement.
    modificadas_.insert(s.id, importeMostrado(l));
    // Counts rows, not stored lines: an ID carried by two rows adds 2 here but gets one entry in
    // `modificadas_`.
    c_.modificados += filas;
}

qint64 RefrescoLado::AgregarLineaNueva(const LineaAsiento& l) {
    const qint64 id = motor_.agregarLinea(l);
    // Counted at once, so a later difference in the same pass that names this ID finds its row.
    if (id != 0) ++filasConId_[id];
    ++c_.nuevos;
    return id;
}

void RefrescoLado::aplicar() {
    motor_.volcar();
    if (modificadas_.isEmpty()) return;
    std::vector<std::pair<qint64, Moneda>> importes;
    importes.reserve(modificadas_.size());
    for (auto it = modificadas_.constBegin(); it != modificadas_.constEnd(); ++it)
        importes.emplace_back(it.key(), it.value());
    // QHash has no fixed order; sorting hands the IDs over ascending on every run.
    std::sort(importes.begin(), importes.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    // Emptied before the write, so a second call finds nothing to repeat even if this one is left
    // at an error.
    const QHash<qint64, Moneda> cambios = std::exchange(modificadas_, {});
    const bool escritos = ejecutarPasoOSalir<Abandono>(
        [&] { motor_.almacen().actualizarImportes(lado_, importes); }, dialogoDeError(m_.sesion.util));
    // A hidden row whose amount changed is reconciled no longer: the list shows it.
    lista_.modificarColeccion([&](qint64, FilaLista& f) {
        const auto it = cambios.constFind(f.id);
        if (f.id == 0 || it == cambios.constEnd()) return;
        // Must come before the assignments below, while the row still has its old values.
        motor_.anotarAntes(lado_, f);
        f.importe = it.value();
        f.vinculo = QString();
        f.marcada = false;
        f.color = ColorFila::Rojo;
        // What the stored row now holds; not known when its update was skipped.
        if (escritos)
            f.fijarGuardada(FilaLista::MarcaGuardada{false, QString()});
        else
            f.fijarGuardada(std::nullopt);
    });
}

}  // namespace trelvada::conciliacion
