/*
 * Turns the texts of the query boxes into a list of SQL conditions and a parallel list of values
 * to bind. Both builders go through fechasYCuentas first, return at once when a date box cannot be
 * read, and then add equalities for the boxes that are filled. What was typed travels only as
 * bound values; the condition texts are made of column names and the prefix. The n-th "?" of the
 * joined text takes the n-th value, so a condition and its values have to be appended together and
 * in the same order.
 */
#include "correction/FiltroAsientos.h"

#include "core/Fechas.h"
#include "platform/ClsUtilidades.h"

namespace trelvada::correccion {

namespace {

// Dates, then the account range, in the order both filters share.
bool fechasYCuentas(const CamposFiltro& c, const QString& p, const QString& fecha, const QString& cuenta,
                    FiltroArmado& r) {
    std::optional<QDate> desde, hasta;
    if (!c.fechaDesde.isEmpty()) {
        desde = LeerFechaCaja(c.fechaDesde);
        if (!desde) {
            // Both dates are read before any condition is added, so a refused date leaves the
            // filter empty. An empty filter selects every row: callers must look at fechaInvalida
            // before using it.
            r.fechaInvalida = c.fechaDesde;
            return false;
        }
    }
    if (!c.fechaHasta.isEmpty()) {
        hasta = LeerFechaCaja(c.fechaHasta);
        if (!hasta) {
            r.fechaInvalida = c.fechaHasta;
            return false;
        }
    }
    auto& f = r.filtro;
    // Stored dates may carry a time: "not after" a day is "before the next one".
    if (desde && hasta) {
        // With "hasta" 31/01/2024 the bound value is 01/02/2024, so a line stored on 31/01 at
        // 18:30 is still in.
        f.condiciones << QStringLiteral("(%1%2 >= ? AND %1%2 < ?)").arg(p, fecha);
        f.valores << *desde << hasta->addDays(1);
    } else if (desde) {
        f.condiciones << QStringLiteral("%1%2 >= ?").arg(p, fecha);
        f.valores << *desde;
    } else if (hasta) {
        f.condiciones << QStringLiteral("%1%2 < ?").arg(p, fecha);
        f.valores << hasta->addDays(1);
    }
    // Both ends are included. Where the column compares as text, an upper end of "11" leaves
    // "1101" out, because the longer code sorts after it.
    if (!c.cuentaDesde.isEmpty() && !c.cuentaHasta.isEmpty()) {
        f.condiciones << QStringLiteral("(%1%2 >= ? AND %1%2 <= ?)").arg(p, cuenta);
        f.valores << c.cuentaDesde << c.cuentaHasta;
    } else if (!c.cuentaDesde.isEmpty()) {
        f.condiciones << QStringLiteral("%1%2 >= ?").arg(p, cuenta);
        f.valores << c.cuentaDesde;
    } else if (!c.cuentaHasta.isEmpty()) {
        f.condiciones << QStringLiteral("%1%2 <= ?").arg(p, cuenta);
        f.valores << c.cuentaHasta;
    }
    return true;
}

// An empty box means "do not filter", so this cannot ask for rows whose column is empty.
void igualA(FiltroAsientos& f, const QString& columna, const QString& valor) {
    if (valor.isEmpty()) return;
    f.condiciones << columna + QStringLiteral(" = ?");
    f.valores << valor;
}

}  // namespace

std::optional<QDate> LeerFechaCaja(const QString& texto) {
    const auto d = core::LeerFecha(texto.trimmed());
    if (!d || !d->date().isValid()) return std::nullopt;
    return d->date();
}

FiltroArmado ArmarFiltroAsientos(const CamposFiltro& c, const QString& p) {
    FiltroArmado r;
    if (!fechasYCuentas(c, p, QStringLiteral("FECHA"), QStringLiteral("CUENTA"), r)) return r;
    auto& f = r.filtro;
    if (!c.usuario.isEmpty()) {
        f.condiciones << p + QStringLiteral("USUARIO_LOGEADO LIKE ?");
        f.valores << QStringLiteral("%") + c.usuario + QStringLiteral("%");
    }
    igualA(f, p + QStringLiteral("TC"), c.tc);
    igualA(f, p + QStringLiteral("SUCURSAL"), c.sucursal);
    igualA(f, p + QStringLiteral("NUMERO"), c.numero);
    igualA(f, p + QStringLiteral("LETRA"), c.letra);
    // The box is tested before CodigoAncho sees it, so an empty one adds no condition whatever
    // that call would return for it.
    if (!c.unegocio.isEmpty())
        igualA(f, p + QStringLiteral("UNEGOCIO"), ClsUtilidades::CodigoAncho(c.unegocio, 4));
    return r;
}

// The user, SUCURSAL, NUMERO and LETRA boxes are not read here, even when filled.
FiltroArmado ArmarFiltroReemplazo(const CamposFiltro& c) {
    FiltroArmado r;
    if (!fechasYCuentas(c, QString(), QStringLiteral("Fecha"), QStringLiteral("Cuenta"), r)) return r;
    igualA(r.filtro, QStringLiteral("TC"), c.tc);
    if (!c.unegocio.isEmpty())
        igualA(r.filtro, QStringLiteral("UNEGOCIO"), ClsUtilidades::CodigoAncho(c.unegocio, 4));
    return r;
}

}  // namespace trelvada::correccion
