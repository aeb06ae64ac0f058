#include "reconciliation/matching/ConciliacionManual.h"

#include "platform/ClsUtilidades.h"
#include "reconciliation/matching/TextoVinculo.h"

namespace trelvada::conciliacion {

namespace {

bool sinVinculo(const FilaLista& f) {
    return f.vinculo.trimmed().isEmpty();
}

// The IDs of the checked rows without a link, in list order, as a link text.
QString listaDeGrupo(const ListaConciliacion& lista) {
    QStringList ids;
    for (const FilaLista& f : lista.todas())
        if (f.marcada && sinVinculo(f)) ids.append(textoId(f.id));
    return textoVinculo(ids);
}

}  // namespace

ResultadoConciliar CmdConciliar(core::Sesion& sesion, ListaConciliacion& izquierda,
                                ListaConciliacion& derecha, const CabeceraConciliacion& cabecera,
                                const Totales& totalesActuales, Moneda toleranciaRedondeo, bool& huboError,
                                bool& conciliarHabilitado) {
    ResultadoConciliar r;
    conciliarHabilitado = false;

    // A checked total past the money range cannot be compared: the match is refused.
    const bool fueraDeRango = totalesActuales.desborde.contains(QStringLiteral("lblTotConc")) ||
                              totalesActuales.desborde.contains(QStringLiteral("lblTotConc2")) ||
                              totalesActuales.totConc == kFueraDeRango ||
                              totalesActuales.totConc2 == kFueraDeRango;
    const auto diferencia = totalesActuales.conc2.menos(totalesActuales.conc);
    if (fueraDeRango || !diferencia) {
        sesion.dialogos.mensaje(MensajeTotalFueraDeRango(), estilo::kSoloAceptar | estilo::kExclamacion,
                                kTituloPrograma);
        conciliarHabilitado = true;
        return r;
    }
    if (diferencia->abs() > toleranciaRedondeo) {
        sesion.dialogos.mensaje(
            QStringLiteral(
                "El total a conciliar del lado izquierdo, no coincide, con el total del lado derecho!"),
            estilo::kSoloAceptar | estilo::kExclamacion, kTituloPrograma);
        conciliarHabilitado = true;
        return r;
    }

    // Link rows of rows unchecked since they were linked.
    CambiosVinculos vinculos;
    for (const FilaLista& f : izquierda.todas())
        if (!f.marcada && f.id != 0) vinculos.borrarIzquierda.push_back(f.id);
    for (const FilaLista& f : derecha.todas())
        if (!f.marcada && f.id != 0) vinculos.borrarDerecha.push_back(f.id);

    RefrescarIconos(izquierda, derecha);

    // One group of every checked row without a link.
    const QString grupoIzquierdo = listaDeGrupo(izquierda);
    const QString grupoDerecho = listaDeGrupo(derecha);
    std::vector<qint64> receptores;
    izquierda.modificarTodas([&](qint64, FilaLista& f) {
        if (!f.marcada || !sinVinculo(f)) return;
        f.vinculo = grupoDerecho;
        if (f.id != 0) receptores.push_back(f.id);
    });
    derecha.modificarTodas([&](qint64, FilaLista& f) {
        if (f.marcada && sinVinculo(f)) f.vinculo = grupoIzquierdo;
    });

    // The group's left rows lose their old link rows and get one per right row of the group.
    if (!grupoDerecho.isEmpty()) {
        const QList<qint64> idsDerechos = idsNumericosDeVinculo(grupoDerecho);
        for (qint64 idIzquierdo : receptores) {
            vinculos.borrarIzquierda.push_back(idIzquierdo);
            for (qint64 idDerecho : idsDerechos) vinculos.agregar.push_back({idIzquierdo, idDerecho});
        }
    }

    // One save: the changed rows, the link rows and the header, in one transaction.
    ActualizarDatos(sesion, izquierda, derecha, cabecera, huboError, vinculos);
    r.grupos = RefrescarIconos(izquierda, derecha);
    conciliarHabilitado = true;
    r.totales = CalcularTotales(sesion, izquierda, derecha);
    izquierda.ordenarPredeterminado();
    derecha.ordenarPredeterminado();
    r.aplicada = true;
    return r;
}

}  // namespace trelvada::conciliacion
