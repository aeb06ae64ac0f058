/*
 * Fills the session with the settings the rest of the program reads, and works out the company
 * data of a business unit. CargarConfiguracion goes through many small independent steps, so one
 * bad entry does not stop the others, yet their order matters: the user's row refines a setting
 * read earlier and supplies the unit that DatosEmpresa needs. DatosEmpresa prefers the unit's own
 * data, falls back to the company-wide entries, and writes the VAT condition into the session as
 * text and as a number.
 */
#include "core/CargaConfiguracion.h"

#include <cmath>
#include <functional>
#include <limits>

#include "core/Configuracion.h"
#include "core/Formatos.h"
#include "platform/ClsUtilidades.h"
#include "platform/Error.h"
#include "platform/Mensajes.h"
#include "platform/RespuestasError.h"

namespace trelvada::core {

namespace {

// Accepts "SI" in any case but does not trim: "si" is a yes, " SI" is not. Callers that want to
// allow blanks trim first, as `siRecortado` does.
bool esSi(const QString& valor) {
    return valor.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

// Rounds first and checks the range afterwards, so the limit applies to the rounded number:
// 32767.4 gives 32767, while 32767.5 rounds to 32768 and raises error 6.
qint16 entero16(double v) {
    const double r = std::nearbyint(v);
    if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max())
        throw ErrorTrelvada(6, trelvada::mensajes::kDesbordamiento, QStringLiteral("Trelvada"));
    return static_cast<qint16>(r);
}

// A text as VB's CInt reads it: a number (blanks around allowed), rounded half to even.
qint16 enteroDeTexto(const QString& texto) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    // Empty or blank text is not a number either, so an absent configuration entry, read as a
    // single blank, ends in error 13.
    if (!ok) throw ErrorTrelvada(13, trelvada::mensajes::kNoCoincidenLosTipos, QStringLiteral("Trelvada"));
    return entero16(v);
}

// Rounds to a whole number with halves to even (65535.5 gives 65536), then divides the scaled
// amount by kEscala to get the plain integer.
quint32 colorDeTexto(const QString& texto) {
    const Moneda m = ClsUtilidades::ValorMoneda(texto).redondeado(0, Moneda::Redondeo::MitadPar);
    return static_cast<quint32>(m.diezmilesimos() / Moneda::kEscala);
}

}  // namespace

void CargarConfiguracion(Sesion& s, const QString& carpetaPrograma) {
    const auto cfg = [&s](const char* clave) { return Cfg(s, QString::fromLatin1(clave)); };
    const auto si = [&](const char* clave) { return esSi(cfg(clave)); };
    const auto siRecortado = [&](const char* clave) { return esSi(cfg(clave).trimmed()); };
    const auto texto = [&](const char* clave) { return cfg(clave).trimmed(); };
    // Off only for a blank value or exactly "NO".
    const auto salvoNo = [&](const char* clave) {
        // The comparison with "NO" is made on the untrimmed value, so "no" switches the setting
        // off but " NO" leaves it on. An absent entry reads as a blank and therefore counts as
        // off.
        const QString v = cfg(clave);
        return !(v.trimmed().isEmpty() || v.compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0);
    };

    // Each step of the load is skipped when it fails; the configuration reads report their own errors.
    s.TablaConfiguracion = QStringLiteral("ta_configuracion");
    // A step that throws leaves its field as it was. A read that Cfg gives up does not throw: it
    // yields an empty text, which is then stored as "no" or as an empty value.
    saltarSiFalla([&] { s.MostrarStockenConsultas = si("MostrarStockenConsultas"); });
    saltarSiFalla([&] { s.TituloClientes = texto("TituloClientes"); });
    saltarSiFalla([&] { s.TituloProveedores = texto("TituloProveedores"); });
    s.ArchivoTareas = carpetaPrograma + QStringLiteral("KXDOCTareas.kxd");
    saltarSiFalla([&] { s.EXIGECLAVECONSULTALIKEARTICULOS = si("EXIGECLAVECONSULTALIKEARTICULOS"); });
    saltarSiFalla([&] { s.UsaConsultaLike = si("UsaConsultaLike"); });
    // Kept as the raw text, so an absent entry leaves a single blank here.
    saltarSiFalla([&] { s.CantidadDecimales = cfg("CantidadDecimales"); });
    saltarSiFalla([&] { s.SS_CONFIDENCIALIDAD = si("SS_CONFIDENCIALIDAD"); });
    // "CantidadDecimalesVentas" applies only to the suite's sales programs, never to this one.
    saltarSiFalla([&] { s.UsaMultilesMonedas = si("UsaMultilesMonedas"); });
    saltarSiFalla([&] { s.UsaFacturaProforma = si("UsaFacturaProforma"); });
    saltarSiFalla([&] { s.USACCOSTO = si("USACCOSTO"); });
    saltarSiFalla([&] { s.USA_STK_STOCK_UDKG = si("USA_STK_STOCK_UDKG"); });

    // Has to run after UsaFacturaProforma is read, because the user's row only narrows that
    // setting.
    saltarSiFalla([&] {
        Recordset rs = s.datos.AbrirConsultaLeida(
            QStringLiteral(
                "SELECT UNegocio, verproforma, clasepusa FROM ta_usuarios with(nolock) WHERE Nombre = ?"),
            {s.UsuarioActual});
        // Leaves just this step; the load goes on with the default unit set below.
        if (rs.Eof()) return;
        s.UNegocioUsuario = rs.Texto(QStringLiteral("UNegocio"));
        // The user's `verproforma` can switch the setting off, never on: when the configuration
        // says no, the column is not even looked at.
        if (s.UsaFacturaProforma) s.UsaFacturaProforma = rs.Entero(QStringLiteral("verproforma")) != 0;
        s.clasepusa = ClsUtilidades::QuitarCaracteres(rs.Texto(QStringLiteral("clasepusa")).trimmed(),
                                                      QStringLiteral(","));
    });
    // Outside the step on purpose of the fallback: it also covers a user without a row and a query
    // that failed. The text is four characters wide, the width DatosEmpresa uses to look up a
    // unit.
    if (s.UNegocioUsuario.trimmed().isEmpty()) s.UNegocioUsuario = QStringLiteral("   1");

    saltarSiFalla([&] { s.UNIDADDEMEDIDA_M3 = texto("UNIDADDEMEDIDA_M3"); });
    saltarSiFalla([&] { s.UNIDADDEMEDIDA_BL = texto("UNIDADDEMEDIDA_BL"); });
    saltarSiFalla([&] { s.UNIDADDEMEDIDA_KG = texto("UNIDADDEMEDIDA_KG"); });
    // A number outside the 16-bit range raises error 6, which skips the step and keeps the
    // previous period.
    saltarSiFalla([&] { s.PeriodoActual = entero16(NumeroInicial(cfg("PERIODO"))); });
    saltarSiFalla([&] { s.RazonSocialPorUneg = siRecortado("RazonSocialPorUneg"); });
    saltarSiFalla([&] { s.VALIDACODIGOBARRA = siRecortado("VALIDACODIGOBARRA"); });
    saltarSiFalla([&] {
        s.ColorFondo = colorDeTexto(cfg("CFondo"));
        // A stored 0, which is black, cannot be used as the background. CLetra has no such
        // replacement, so 0 stays valid for the letters.
        if (s.ColorFondo == 0) s.ColorFondo = 0xFFFF00;  // cyan
    });
    saltarSiFalla([&] { s.ColorLetra = colorDeTexto(cfg("CLetra")); });
    saltarSiFalla([&] {
        // Trimmed before comparing and on when blank or absent, the opposite of `salvoNo`.
        s.ModuloOrdenDeTrabajo =
            texto("ModuloOrdenDeTrabajo").compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0;
    });
    saltarSiFalla([&] { s.V_ModificaCPrecio = salvoNo("V_ModificaCPrecio"); });
    saltarSiFalla([&] { s.C_ModificaCPrecio = salvoNo("C_ModificaCPrecio"); });
    saltarSiFalla([&] { s.MADERERA = salvoNo("MADERERA"); });
    saltarSiFalla([&] { s.MAD_TIRAS = texto("MAD_TIRAS"); });
    saltarSiFalla([&] { s.MAD_P2 = texto("MAD_P2"); });
    saltarSiFalla([&] { s.MAD_ML = texto("MAD_ML"); });
    saltarSiFalla([&] { s.MAD_M2 = texto("MAD_M2"); });
    saltarSiFalla([&] { s.MAD_HOJAS = texto("MAD_HOJAS"); });
    saltarSiFalla([&] { s.MAD_ML_P2 = texto("MAD_ML_P2"); });
    saltarSiFalla([&] { s.MAD_M2_P2 = texto("MAD_M2_P2"); });
    saltarSiFalla([&] { s.MAD_ML_M2 = texto("MAD_ML_M2"); });
    saltarSiFalla([&] { s.CuentaCtroDist = texto("CuentaCtroDist"); });
    saltarSiFalla([&] { s.MaxDto = ClsUtilidades::ValorMoneda(texto("MaxDto")); });
    saltarSiFalla([&] { s.MaxDtoProforma = ClsUtilidades::ValorMoneda(texto("MaxDtoProforma")); });
    saltarSiFalla([&] { s.PideClave_StockNeg = salvoNo("PideClave_StockNeg"); });
    saltarSiFalla([&] { s.PideClave_MarkUpBase = salvoNo("PideClave_MarkUpBase"); });
    saltarSiFalla([&] { s.PideClave_LimiteCredito = salvoNo("PideClave_LimiteCredito"); });
    saltarSiFalla([&] { s.SS_BloqueoActivo = si("SS_BloqueoActivo"); });
    saltarSiFalla([&] { s.UTILIZARFECHADIA = si("UTILIZARFECHADIA"); });
    saltarSiFalla([&] { s.AsignacionAutomaticaDeLoteING = si("AsignacionAutomaticaDeLoteING"); });
    saltarSiFalla([&] { s.AsignacionAutomaticaDeLoteINGOP = si("AsignacionAutomaticaDeLoteINGOP"); });

    // The company-wide condition goes in first as a fallback: DatosEmpresa overwrites it with the
    // unit's condition, but if it fails before that, this number remains.
    saltarSiFalla([&] { s.CondicionIvaEmpresa = entero16(NumeroInicial(cfg("CONDIVAEMPRESA"))); });
    // Called for the VAT fields it sets in the session; the returned data is not used here.
    saltarSiFalla([&] { DatosEmpresa(s, s.UNegocioUsuario); });
    // Reached with 0 when neither read gave a usable condition; the session then works with 1.
    if (s.CondicionIvaEmpresa == 0) s.CondicionIvaEmpresa = 1;

    saltarSiFalla([&] {
        s.Top_Default = cfg("Top_Default");
        // Covers both an empty value and the single blank of an absent entry.
        if (s.Top_Default.trimmed().isEmpty()) s.Top_Default = QStringLiteral("1000");
    });
}

// Resolves each datum separately: the unit's value when there is one, otherwise the company-wide
// entry. An empty `unidadNegocio` skips the unit's part entirely.
DatosDeEmpresa DatosEmpresa(Sesion& s, const QString& unidadNegocio) {
    DatosDeEmpresa d;
    const auto cfg = [&s](const QString& clave) { return Cfg(s, clave); };

    if (!unidadNegocio.isEmpty()) {
        Recordset rs = s.datos.AbrirConsultaLeida(
            QStringLiteral(
                "SELECT razon_social, CUIT, PDV FROM v_ta_unidadNegocio with(nolock) WHERE codigo = ?"),
            {ClsUtilidades::CodigoAncho(unidadNegocio, 4)});
        if (!rs.Eof()) {
            d.razonSocial = rs.Texto(QStringLiteral("razon_social"));
            d.cuit = rs.Texto(QStringLiteral("CUIT"));
            // The unit's CUIT decides whether its identity is used. Without one the name is
            // cleared too, so that the unit's name is never paired with the company's CUIT; the
            // point of sale is kept in both cases.
            if (!d.cuit.isEmpty()) {
                // The row is looked up by the code at width 4, but the configuration keys end in
                // the trimmed code: unit "   1" reads INICIO_ACTIVIDADES_UN_1.
                const QString u = unidadNegocio.trimmed();
                // The trim turns the blank of an absent entry into an empty text, which is what
                // lets the fallbacks below take over.
                d.inicioActividades = cfg(QStringLiteral("INICIO_ACTIVIDADES_UN_") + u).trimmed();
                d.ingresosBrutos = cfg(QStringLiteral("INGRESOS_BRUTOS_UN_") + u).trimmed();
                d.condicionIva = cfg(QStringLiteral("CONDICIONIVA_UN_") + u).trimmed();
                d.domicilio = cfg(QStringLiteral("DOMICILIO_UN_") + u).trimmed();
            } else {
                d.razonSocial.clear();
            }
            d.puntoDeVenta = rs.Texto(QStringLiteral("PDV")).trimmed();
        }
    }

    if (d.razonSocial.isEmpty()) d.razonSocial = cfg(QStringLiteral("NOMBRE"));
    if (d.cuit.isEmpty()) d.cuit = cfg(QStringLiteral("cuit"));
    if (d.condicionIva.isEmpty()) d.condicionIva = cfg(QStringLiteral("CONDIVAEMPRESA"));
    if (d.inicioActividades.isEmpty())
        d.inicioActividades = cfg(QStringLiteral("INICIOACTIVIDADES")).trimmed();
    if (d.ingresosBrutos.isEmpty()) d.ingresosBrutos = cfg(QStringLiteral("NROINGRESOSBRUTOS")).trimmed();
    // Joins the parts with one blank, then two before the floor: "Sur", "100", "2" and "B" give
    // "Sur 100  2 B".
    if (d.domicilio.isEmpty())
        d.domicilio = cfg(QStringLiteral("CALLE")) + QLatin1Char(' ') + cfg(QStringLiteral("NUMERO")) +
                      QStringLiteral("  ") + cfg(QStringLiteral("PISO")) + QLatin1Char(' ') +
                      cfg(QStringLiteral("Departamento"));

    // The text is stored before the conversion, which raises an error on a value that is not a
    // number; in the other order the session would miss both.
    s.CondicionIvaTexto = d.condicionIva;
    s.CondicionIvaEmpresa = enteroDeTexto(d.condicionIva);
    return d;
}

}  // namespace trelvada::core
