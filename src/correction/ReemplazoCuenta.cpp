/*
 * Replaces one account by another in the ledger and in two voucher tables, and later tells whether
 * a line's changed account is the result of such replacements. ReemplazarCuenta asks, checks the
 * input and runs the statements of SentenciasReemplazo in one transaction, so either all three
 * take effect or none. Its result records the accounts and filter fields used; MovidaPorReemplazos
 * replays a list of these records, which must be in the order they were run.
 */
#include "correction/ReemplazoCuenta.h"

#include "core/Busquedas.h"
#include "correction/CargaAsientos.h"
#include "correction/EdicionAsientos.h"
#include "correction/Mensajes.h"
#include "ledger/LibroMayor.h"
#include "platform/ClsUtilidades.h"
#include "platform/FallaBase.h"
#include "platform/Mensajes.h"

namespace trelvada::correccion {

namespace {

const QString kActualizando = QStringLiteral("ACTUALIZANDO CUENTA");

}  // namespace

// Returns exactly three statements, the count that the loop and the progress steps of
// ReemplazarCuenta rely on. With an empty filter the two built here change every row that holds
// the origin account.
QList<SentenciaSql> SentenciasReemplazo(const FiltroAsientos& filtro, const QString& origen,
                                        const QString& destino) {
    QList<SentenciaSql> r{
        mayor::LibroMayor::reemplazoCuenta(filtro.texto(), filtro.valores, origen, destino)};
    for (const char* tabla : {"V_MV_CPTE", "C_MV_CPTE"}) {
        QString sql = QStringLiteral("UPDATE %1 SET CUENTA = ? WHERE CUENTA = ?").arg(QLatin1String(tabla));
        if (!filtro.vacio()) sql += QStringLiteral(" AND ") + filtro.texto();
        // The order follows the question marks: new account, old account, then the values of the
        // filter.
        QVariantList valores{destino, origen};
        valores += filtro.valores;
        r.append({sql, valores});
    }
    return r;
}

std::optional<ReemplazoHecho> ReemplazarCuenta(core::Sesion& sesion, const CamposFiltro& campos,
                                               const QString& origenTexto, const QString& destinoTexto,
                                               TiraProgreso& tira) {
    auto& d = sesion.dialogos;
    const QString origen = origenTexto.trimmed();
    const QString destino = destinoTexto.trimmed();
    // Any answer but Yes leaves before anything is checked or written.
    if (d.mensaje(mensajes::confirmarReemplazo(origen, destino), estilo::kSiNo | estilo::kSegundoBoton,
                  trelvada::mensajes::kTituloAtencion) != respuesta::kSi)
        return std::nullopt;
    tira.Dibujar(0, kActualizando);
    const FiltroArmado armado = ArmarFiltroReemplazo(campos);

    const auto avisar = [&](const QString& texto) -> std::optional<ReemplazoHecho> {
        d.mensaje(texto, estilo::kSoloAceptar, kTituloPrograma);
        return std::nullopt;
    };
    if (campos.fechaDesde.isEmpty()) return avisar(mensajes::kInformeFechaDesde);
    if (campos.fechaHasta.isEmpty()) return avisar(mensajes::kInformeFechaHasta);
    if (origen.isEmpty()) return avisar(mensajes::kInformeCuentaOrigen);
    if (destino.isEmpty()) return avisar(mensajes::kInformeCuentaDestino);

    for (;;) {
        try {
            // Fresh copies on each pass, so a retry starts again from the typed text. What they
            // hold after ExisteCuenta goes into the statements and into the returned record.
            QString codigoOrigen = origen;
            QString codigoDestino = destino;
            if (!core::ExisteCuenta(sesion, codigoOrigen)) return avisar(mensajes::kNoExisteCuentaOrigen);
            if (!core::ExisteCuenta(sesion, codigoDestino)) return avisar(mensajes::kNoExisteCuentaDestino);
            // A date that is not one is never bound as text.
            if (armado.fechaInvalida) return avisar(mensajes::fechaNoValida(*armado.fechaInvalida));

            auto& datos = sesion.datos;
            const auto sentencias = SentenciasReemplazo(armado.filtro, codigoOrigen, codigoDestino);
            const double avance[3] = {20, 50, 100};
            if (!datos.EjecutarSQL(QStringLiteral("BEGIN TRANSACTION")))
                return avisar(PrimerTextoDeLaBase(datos));
            for (int i = 0; i < 3; ++i) {
                if (!datos.EjecutarSQL(sentencias[i].sql, sentencias[i].valores)) {
                    // The reason is read before the rollback, which is itself another call on the
                    // same `datos`. A statement that returns false ends the run with this message;
                    // only an exception offers a retry.
                    const QString motivo = PrimerTextoDeLaBase(datos);
                    datos.EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION"));
                    return avisar(motivo);
                }
                tira.Dibujar(avance[i], i == 2 ? QStringLiteral("..") : kActualizando);
            }
            if (!datos.EjecutarSQL(QStringLiteral("COMMIT TRANSACTION"))) {
                const QString motivo = PrimerTextoDeLaBase(datos);
                datos.EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION"));
                return avisar(motivo);
            }
            return ReemplazoHecho{codigoOrigen, codigoDestino, campos};
        } catch (const ErrorTrelvada& e) {
            sesion.datos.EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION"));
            // Nothing is kept of a run that failed: only Retry goes on, from the start.
            if (sesion.util.DialogoError(e.info(), trelvada::mensajes::kTituloAvisoOperadorMinusculas) !=
                respuesta::kReintentar)
                return std::nullopt;
        }
    }
}

// Follows the account through the records. With 100 to 200 and then 200 to 300, a line keyed with
// 100 ends at 300: true if `ahora` is 300, false if it is 200. When no record applies the result
// is false, even if the account is unchanged.
bool MovidaPorReemplazos(mayor::LibroMayor& libro, const ClaveFilaAsiento& clave, const QString& ahora,
                         const std::vector<ReemplazoHecho>& reemplazos) {
    const auto igual = [](const QString& a, const QString& b) {
        return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
    };
    QString cuenta = clave.cuenta();
    bool movida = false;
    for (const ReemplazoHecho& r : reemplazos) {
        if (!igual(cuenta, r.origen)) continue;
        // The account range is on the account the line held then: the origin's.
        const QString origen = r.origen.trimmed();
        // The limits are compared as text, not as numbers: origin "1000" comes before a lower
        // limit of "200" and is skipped.
        if (!r.campos.cuentaDesde.isEmpty() && origen.compare(r.campos.cuentaDesde, Qt::CaseInsensitive) < 0)
            continue;
        if (!r.campos.cuentaHasta.isEmpty() && origen.compare(r.campos.cuentaHasta, Qt::CaseInsensitive) > 0)
            continue;
        // The range was tested above against the origin, and the stored line may hold another
        // account by now. So the range is cleared and the line is looked up by its key without the
        // account, to test only the other conditions.
        CamposFiltro resto = r.campos;
        resto.cuentaDesde.clear();
        resto.cuentaHasta.clear();
        const FiltroAsientos filtro = ArmarFiltroReemplazo(resto).filtro;
        // With no other condition the record applies without a query. Otherwise the key's
        // parameters come first, as its condition does in the text.
        if (!filtro.vacio() && !libro.cuentaLinea(ClaveFilaAsiento::condicionSinCuenta() +
                                                      QStringLiteral(" AND ") + filtro.texto(),
                                                  clave.parametrosSinCuenta() + filtro.valores))
            continue;
        // The next record is matched against this new account, which is what makes chains work.
        cuenta = r.destino;
        movida = true;
    }
    return movida && igual(cuenta, ahora);
}

}  // namespace trelvada::correccion
