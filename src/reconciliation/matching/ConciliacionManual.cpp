#include "reconciliation/matching/ConciliacionManual.h"

#include "platform/ClsUtilidades.h"
#include "reconciliation/matching/TextoVinculo.h"

namespace trelvada::conciliacion {

namespace {

// Runs a statement per value set through one prepared statement inside one transaction. Failures
// are not examined: a link row that cannot be written leaves the lists and the saves as they are.
void ejecutarTodas(ClsAccesoDatos& datos, const QString& sql, const std::vector<QVariantList>& valores) {
    if (valores.empty()) return;
    const bool enTransaccion = datos.EjecutarSQL(QStringLiteral("BEGIN TRANSACTION"));
    try {
        SentenciaPreparada s = datos.Preparar(sql);
        for (const QVariantList& v : valores) s.Ejecutar(v);
    } catch (const ErrorTrelvada&) {
    }
    if (enTransaccion) datos.EjecutarSQL(QStringLiteral("COMMIT TRANSACTION"));
}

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
    std::vector<QVariantList> borrar;
    for (const FilaLista& f : izquierda.todas())
        if (!f.marcada) borrar.push_back({valorId(f.id)});
    ejecutarTodas(sesion.datos, QStringLiteral("DELETE FROM MV_CONCILIACION_Cpte_AUX WHERE IdCpte = ?"),
                  borrar);
    borrar.clear();
    for (const FilaLista& f : derecha.todas())
        if (!f.marcada) borrar.push_back({valorId(f.id)});
    ejecutarTodas(sesion.datos, QStringLiteral("DELETE FROM MV_CONCILIACION_Cpte_AUX WHERE IdCpteAux = ?"),
                  borrar);

    ActualizarDatos(sesion, izquierda, derecha, cabecera, huboError);
    RefrescarIconos(izquierda, derecha);

    // One group of every checked row without a link.
    const QString grupoIzquierdo = listaDeGrupo(izquierda);
    const QString grupoDerecho = listaDeGrupo(derecha);
    std::vector<qint64> receptores;
    izquierda.modificarTodas([&](qint64 i, FilaLista& f) {
        if (!f.marcada || !sinVinculo(f)) return;
        f.vinculo = grupoDerecho;
        receptores.push_back(i);
    });
    derecha.modificarTodas([&](qint64, FilaLista& f) {
        if (f.marcada && sinVinculo(f)) f.vinculo = grupoIzquierdo;
    });

    if (!grupoDerecho.isEmpty()) {
        QVariantList idsDerechos;
        for (const QString& id : idsDeVinculo(grupoDerecho))
            if (!id.isEmpty()) idsDerechos.append(valorId(id));
        std::vector<QVariantList> quitar, pares;
        for (qint64 i : receptores) {
            const QVariant idIzquierdo = valorId(izquierda.fila(i).id);
            quitar.push_back({idIzquierdo});
            for (const QVariant& idDerecho : idsDerechos) pares.push_back({idIzquierdo, idDerecho});
        }
        ejecutarTodas(sesion.datos, QStringLiteral("DELETE FROM MV_CONCILIACION_Cpte_AUX WHERE IdCpte = ?"),
                      quitar);
        ejecutarTodas(
            sesion.datos,
            QStringLiteral("INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (?, ?)"), pares);
    }

    ActualizarDatos(sesion, izquierda, derecha, cabecera, huboError);
    r.grupos = RefrescarIconos(izquierda, derecha);
    conciliarHabilitado = true;
    r.totales = CalcularTotales(sesion, izquierda, derecha);
    izquierda.ordenarPredeterminado();
    derecha.ordenarPredeterminado();
    r.aplicada = true;
    return r;
}

}  // namespace trelvada::conciliacion
