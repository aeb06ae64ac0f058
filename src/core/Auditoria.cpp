/*
 * Builds and stores the audit row for one action on a voucher. SentenciaAccion gathers the fields
 * in the session's shared CamposSQL, turns them into an INSERT with bound values and returns it
 * without running it. RegistrarAccion runs that statement on the session's connection and lets no
 * exception out. Both replace whatever CamposSQL held, so a caller must not have fields of its own
 * waiting there.
 */
#include "core/Auditoria.h"

#include "core/Fechas.h"
#include "core/Formatos.h"
#include "core/Sentencias.h"
#include "platform/ClsEquipo.h"
#include "platform/ClsUtilidades.h"

namespace trelvada::core {

SentenciaSql SentenciaAccion(Sesion& sesion, const QString& tc, const QString& idComprobante,
                             const QString& idComplemento, bool alta, bool modificacion,
                             const QString& textoAccion, const QString& cuenta, bool esError) {
    const QString complemento = idComplemento.isEmpty() ? QStringLiteral("0") : idComplemento;
    // The order decides when several flags are set: with `alta` and `modificacion` both true the
    // row gets "A".
    const QString tipoAccion = esError        ? QStringLiteral("ER")
                               : alta         ? QStringLiteral("A")
                               : modificacion ? QStringLiteral("M")
                                              : QStringLiteral("B");
    // Binds the complement by its value: a whole amount goes as a 64-bit integer (the default "0"
    // as integer 0), one with a fraction stays a Moneda, and unreadable text becomes a null typed
    // LongLong rather than an error.
    const auto num = [](const QString& t) {
        const auto m = Moneda::leerTexto(t.trimmed());
        if (!m) return QVariant(QMetaType(QMetaType::LongLong));
        if (m->diezmilesimos() % Moneda::kEscala == 0)
            return QVariant::fromValue<qint64>(m->diezmilesimos() / Moneda::kEscala);
        return m->aVariant();
    };
    sesion.CamposSQL = {
        {QStringLiteral("TC"), ClsUtilidades::CodigoAncho(tc.trimmed(), 4)},
        {QStringLiteral("IdComprobante"), idComprobante},
        {QStringLiteral("IdComplemento"), num(complemento)},
        {QStringLiteral("Tipo_accion"), tipoAccion},
        {QStringLiteral("FECHAHORA"), FechaServidor(sesion)},
        {QStringLiteral("Usuario"), sesion.UsuarioActual},
        {QStringLiteral("PC"), ClsEquipo::NombreEquipo()},
        {QStringLiteral("SYSTEMUSER"), ClsUtilidades::AjustarLargo(textoAccion, 255).trimmed()},
        {QStringLiteral("Proceso"),
         ClsUtilidades::AjustarLargo(
             NombreEjecutable().trimmed() + QLatin1Char(' ') + sesion.ParametroAdicional, 255)},
        {QStringLiteral("ProcesoLote"),
         ClsUtilidades::AjustarLargo(sesion.ProcesoLote.trimmed(), 25).trimmed()},
        {QStringLiteral("Cuenta"), ClsUtilidades::AjustarLargo(cuenta.trimmed(), 15).trimmed()},
    };
    SentenciaSql s{QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES "), {}};
    ArmaInsert(s, sesion.CamposSQL, true);
    return s;
}

void RegistrarAccion(Sesion& sesion, const QString& tc, const QString& idComprobante,
                     const QString& idComplemento, bool alta, bool modificacion, const QString& textoAccion,
                     const QString& cuenta, bool esError) {
    try {
        const SentenciaSql s = SentenciaAccion(sesion, tc, idComprobante, idComplemento, alta, modificacion,
                                               textoAccion, cuenta, esError);
        sesion.datos.EjecutarSQL(s.sql, s.valores);
    } catch (...) {
        // Whatever the failed attempt left in the shared list is dropped, so that it cannot end up
        // in the next statement built from it.
        sesion.CamposSQL.clear();
    }
}

}  // namespace trelvada::core
