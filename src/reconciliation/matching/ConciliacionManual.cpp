#include "reconciliation/matching/ConciliacionManual.h"

#include "platform/ClsUtilidades.h"
#include "reconciliation/matching/Mensajes.h"
#include "reconciliation/matching/TextoVinculo.h"

namespace trelvada::conciliacion {

namespace {

// The checked rows without a link, in `orden` (places in the collection, in list order); whether a row
// has a link is what the group's reading says.
template <class SinVinculo>
std::vector<qint64> filasSinVinculo(const ListaConciliacion& lista, const std::vector<qint64>& orden,
                                    SinVinculo&& sinVinculo) {
    std::vector<qint64> r;
    for (const qint64 i : orden)
        if (sinVinculo(i) && lista.fila(i).marcada) r.push_back(i);
    return r;
}

// The link text naming the rows' IDs, in their order.
QString textoDeGrupo(const ListaConciliacion& lista, const std::vector<qint64>& filas) {
    QStringList ids;
    for (const qint64 i : filas) ids.append(textoId(lista.id(i)));
    return textoVinculo(ids);
}

// Why the new group cannot be joined, or nothing: its two sides, each summed as the counters sum,
// differ beyond the tolerance or do not fit the money range. Groups accepted before, and whatever
// they left within the tolerance, are not its concern.
QString rechazoDelGrupo(const core::Sesion& sesion, const ListaConciliacion& izquierda,
                        const ListaConciliacion& derecha, const std::vector<qint64>& grupoIzquierdo,
                        const std::vector<qint64>& grupoDerecho, Moneda tolerancia) {
    const auto sumaIzquierda = SumaDeFilas(sesion, izquierda, grupoIzquierdo);
    const auto sumaDerecha = SumaDeFilas(sesion, derecha, grupoDerecho);
    const auto diferencia = sumaIzquierda && sumaDerecha ? sumaIzquierda->menos(*sumaDerecha) : std::nullopt;
    if (!diferencia) return mensajes::kTotalFueraDeRango;
    if (diferencia->abs() > tolerancia) return mensajes::kTotalesNoCoinciden;
    return {};
}

}  // namespace

ResultadoConciliar CmdConciliar(core::Sesion& sesion, ListaConciliacion& izquierda,
                                ListaConciliacion& derecha, const CabeceraConciliacion& cabecera,
                                Moneda toleranciaRedondeo, bool& huboError, bool& conciliarHabilitado,
                                bool avisarRechazo) {
    ResultadoConciliar r;
    conciliarHabilitado = false;
    const auto rechazar = [&](const QString& motivo) {
        if (avisarRechazo)
            sesion.dialogos.mensaje(motivo, estilo::kSoloAceptar | estilo::kExclamacion, kTituloPrograma);
        r.rechazo = motivo;
        conciliarHabilitado = true;
        return r;
    };

    // Link rows of rows unchecked since they were linked: the lists know which unchecked rows may
    // still have some.
    CambiosVinculos vinculos{.borrarIzquierda = izquierda.idsPorDesvincular(),
                             .borrarDerecha = derecha.idsPorDesvincular(),
                             .agregar = {}};

    // The icons are refreshed before the group is made and again after the save. The rows stay
    // in place until the end: the group, its link rows and the save take them in the order the
    // first refresh gives, and they move once, to the order of the second.
    VinculosDeGrupo grupos(izquierda, derecha);
    const IconosDeFilas primeros = grupos.iconos(ordenActual(izquierda), false);
    const OrdenDeFilas orden{ordenPorIconos(primeros.izquierda, ordenActual(izquierda)),
                             ordenPorIconos(primeros.derecha, ordenActual(derecha))};

    // One group of every checked row without a link.
    const std::vector<qint64> grupoIzquierdo =
        filasSinVinculo(izquierda, orden.izquierda, [&](qint64 i) { return grupos.sinVinculoIzquierda(i); });
    const std::vector<qint64> grupoDerecho =
        filasSinVinculo(derecha, orden.derecha, [&](qint64 j) { return grupos.sinVinculoDerecha(j); });
    if (const QString motivo =
            rechazoDelGrupo(sesion, izquierda, derecha, grupoIzquierdo, grupoDerecho, toleranciaRedondeo);
        !motivo.isEmpty())
        return rechazar(motivo);
    const QString textoIzquierdo = textoDeGrupo(izquierda, grupoIzquierdo);
    const QString textoDerecho = textoDeGrupo(derecha, grupoDerecho);
    // Only the group's rows are touched: the lists keep their sums up to date for the totals.
    izquierda.fijarVinculo(grupoIzquierdo, textoDerecho);
    derecha.fijarVinculo(grupoDerecho, textoIzquierdo);
    for (const qint64 i : grupoIzquierdo) grupos.cambiar(i, textoDerecho);
    for (const qint64 j : grupoDerecho) grupos.cambiarDerecha(j, textoIzquierdo);

    // The group's left rows lose their old link rows and get one per right row of the group.
    if (!textoDerecho.isEmpty()) {
        const QList<qint64> idsDerechos = idsNumericosDeVinculo(textoDerecho);
        for (const qint64 i : grupoIzquierdo) {
            const qint64 idIzquierdo = izquierda.id(i);
            if (idIzquierdo == 0) continue;
            vinculos.borrarIzquierda.push_back(idIzquierdo);
            for (qint64 idDerecho : idsDerechos) vinculos.agregar.push_back({idIzquierdo, idDerecho});
        }
    }

    // One save: the changed rows, the link rows and the header, in one transaction.
    if (ActualizarDatos(sesion, izquierda, derecha, cabecera, huboError, vinculos, orden)) {
        izquierda.vinculosGuardadosBorrados();
        derecha.vinculosGuardadosBorrados();
    }
    // The second refresh; it leaves both lists in their default order.
    IconosDeFilas segundos = grupos.iconos(orden.izquierda);
    aplicarIconos(izquierda, segundos.izquierda, ordenPorIconos(segundos.izquierda, orden.izquierda));
    aplicarIconos(derecha, segundos.derecha, ordenPorIconos(segundos.derecha, orden.derecha));
    r.grupos = std::move(segundos.grupos);
    conciliarHabilitado = true;
    r.totales = CalcularTotales(sesion, izquierda, derecha);
    r.aplicada = true;
    return r;
}

}  // namespace trelvada::conciliacion
