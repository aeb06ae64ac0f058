/*
 * Answers lookups against the database: whether a table holds a given row, whether an account
 * exists under either of its codes, and what an account owes. Values are bound as parameters,
 * while table and column names are put into the statement text. ExisteRegistro runs as steps whose
 * errors the operator answers in a dialog; ExisteCuenta and SaldoCuenta have no such dialog and
 * let errors reach the caller. The two existence checks fill the caller's Recordset when one is
 * passed, and otherwise a local one.
 */
#include "core/Busquedas.h"

#include <cmath>

#include "core/Configuracion.h"
#include "core/Fechas.h"
#include "core/Formatos.h"
#include "core/Mensajes.h"
#include "platform/ClsUtilidades.h"
#include "platform/Comunes.h"
#include "platform/Error.h"
#include "platform/Mensajes.h"
#include "platform/RespuestasError.h"
#include "platform/SqlTexto.h"

namespace trelvada::core {

namespace {

using comun::exigirNombre;

// The value of ExisteRegistro bound as its type code says.
QVariant valorPorTipo(const QString& valor, int tipoValorCodigo) {
    switch (tipoValorCodigo) {
        case tipoValor::kTexto:
            return valor;
        // Unreadable text raises error 13. A time of 00:00 is bound as a plain date, while 14:30
        // keeps its time part.
        case tipoValor::kFecha: {
            const auto d = LeerFecha(valor);
            if (!d)
                throw ErrorTrelvada(13, mensajes::noCoincidenLosTipos(valor.trimmed()),
                                    QStringLiteral("Trelvada"));
            if (d->time() == QTime(0, 0)) return d->date();
            return *d;
        }
        case tipoValor::kEntero:
            // Rounds to the nearest whole number, with halves going to the even one under the
            // default rounding mode: 2.5 is bound as 2 and 3.5 as 4.
            return QVariant::fromValue<qint64>(static_cast<qint64>(std::nearbyint(NumeroInicial(valor))));
        case tipoValor::kSimple:
        case tipoValor::kDoble:
            return NumeroInicial(valor);
        default:
            return valor;
    }
}

}  // namespace

bool ExisteRegistro(Sesion& sesion, const QString& tabla, const QString& valor, const QString& campo,
                    Recordset* registros, int tipoValorCodigo, const Condicion& where, bool soloLectura) {
    (void)soloLectura;  // every result set of the data layer is read-only and forward-only
    // Stays false until the step that looks at the rows has run, so an abort before that point
    // answers "not found".
    bool resultado = false;
    QString sentencia;
    QVariantList valores;
    Recordset propio;
    Recordset& rs = registros ? *registros : propio;

    const auto preguntar = [&](const ErrorInfo& e) {
        return sesion.dialogos.mensaje(e.descripcion, estilo::kCritico | estilo::kAnularReintentarIgnorar,
                                       trelvada::mensajes::kTituloAvisoOperador);
    };
    // The statement and its values live outside the steps, so repeating the opening step reuses
    // what the first step prepared.
    ejecutarPasos(
        {[&] {
             // Names cannot be bound as parameters, so they are checked before they go into the
             // text.
             exigirNombre(tabla);
             if (where.sql.trimmed().isEmpty()) {
                 exigirNombre(campo);
                 // Only the column is trimmed: a stored "  A1" matches the value "A1", but a value
                 // passed with leading blanks keeps them and finds nothing.
                 const QString columna = tipoValorCodigo == tipoValor::kTexto
                                             ? QStringLiteral("LTRIM(RTRIM(%1))").arg(campo)
                                             : campo;
                 sentencia = QStringLiteral("SELECT * FROM %1 with(nolock) WHERE %2 = ?").arg(tabla, columna);
                 valores = {valorPorTipo(valor, tipoValorCodigo)};
             } else {
                 QString condicion = where.sql;
                 // The condition may come with or without its own WHERE: "Codigo = ?" becomes "
                 // WHERE Codigo = ?". The word is looked for with a blank on both sides.
                 if (!condicion.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive))
                     condicion = QStringLiteral(" WHERE ") + condicion;
                 sentencia = QStringLiteral("SELECT * FROM %1 with(nolock) ").arg(tabla) + condicion;
                 valores = where.valores;
             }
         },
         [&] { rs.Cerrar(); }, [&] { rs = sesion.datos.AbrirConsultaLeida(sentencia, valores); },
         [&] { resultado = rs.abierto() && !rs.Eof(); },
         [&] {
             if (!registros) rs.Cerrar();
         }},
        preguntar);
    // An abort can skip the closing step, so the local set is closed here as well.
    if (!registros) propio.Cerrar();
    return resultado;
}

bool ExisteCuenta(Sesion& sesion, QString& cuenta, Recordset* registros, bool soloLectura,
                  bool* porCodigoOpcional) {
    (void)soloLectura;
    Recordset propio;
    Recordset& rs = registros ? *registros : propio;
    const bool porOpcional = porCodigoOpcional && *porCodigoOpcional;
    // Both searches use the code as the caller passed it.
    const QString buscada = cuenta;
    const auto buscar = [&](const char* columna) {
        rs.Cerrar();
        rs = sesion.datos.AbrirConsultaLeida(
            QStringLiteral("SELECT * FROM MA_CUENTAS with(nolock) WHERE %1 = ?").arg(QLatin1String(columna)),
            {buscada});
        return !rs.Eof();
    };

    // The flag picks the first column. With the flag false and "77" stored only as a
    // CodigoOpcional, this search fails, and the one further down finds the row, sets the flag and
    // replaces "77" with that row's Codigo.
    if (buscar(porOpcional ? "CodigoOpcional" : "Codigo")) {
        cuenta = rs.Texto(QStringLiteral("Codigo"));
        return true;
    }
    // The text searched for is the main code itself here, so `cuenta` needs no replacement.
    if (porOpcional) return buscar("Codigo");
    if (buscar("CodigoOpcional")) {
        if (porCodigoOpcional) *porCodigoOpcional = true;
        cuenta = rs.Texto(QStringLiteral("Codigo"));
        return true;
    }
    return false;
}

Moneda SaldoCuenta(Sesion& sesion, const QString& cuenta, const QString& vendedor) {
    const QString consumidorFinal = Cfg(sesion, QStringLiteral("CuentaConsunmidorFinal")).trimmed();
    // Cfg gives a single blank for an absent entry, which trims to empty; any account that is not
    // blank then goes on to the queries.
    if (cuenta.trimmed().compare(consumidorFinal, Qt::CaseInsensitive) == 0) return Moneda();

    if (!vendedor.isEmpty()) {
        const QString v = ClsUtilidades::CodigoAncho(vendedor, 4);
        const auto suma = [&](const char* vista) {
            Recordset rs = sesion.datos.AbrirConsultaLeida(
                QStringLiteral("SELECT SUM(SALDO) AS Saldo FROM %1 WHERE Cuenta = ? AND IdVendedor = ?")
                    .arg(QLatin1String(vista)),
                {cuenta, v});
            // A SUM without GROUP BY returns one row even when no voucher matches, with Saldo null
            // in it.
            return rs.Eof() ? Moneda() : rs.Importe(QStringLiteral("Saldo"));
        };
        // Unpaid vouchers of 1500 and pending credits of 200 give a balance of 1300.
        return suma("VE_CPTES_IMPAGOS") - suma("VE_CPTES_CREDITOS_PENDIENTES");
    }
    Recordset rs = sesion.datos.AbrirConsultaLeida(
        QStringLiteral("SELECT Saldo FROM Ve_SaldosCta WHERE Cuenta = ?"), {cuenta});
    return rs.Eof() ? Moneda() : rs.Importe(QStringLiteral("Saldo"));
}

}  // namespace trelvada::core
