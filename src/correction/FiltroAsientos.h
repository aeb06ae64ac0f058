#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace trelvada::correccion {

// The query boxes a filter is built from, trimmed.
struct CamposFiltro {
    QString fechaDesde, fechaHasta;  // dd/mm/yyyy
    QString cuentaDesde, cuentaHasta;
    QString usuario;
    QString tc, sucursal, numero, letra;
    QString unegocio;
};

// An ordered list of conditions with their bound values; empty selects every row.
struct FiltroAsientos {
    QStringList condiciones;
    QVariantList valores;

    bool vacio() const { return condiciones.isEmpty(); }
    // The conditions joined by " AND ".
    QString texto() const { return condiciones.join(QStringLiteral(" AND ")); }
};

// The result of building a filter: a filter, or the text of a date box that is no date.
struct FiltroArmado {
    FiltroAsientos filtro;
    std::optional<QString> fechaInvalida;
};

// A date box's text as a date; nothing when it is not one.
std::optional<QDate> LeerFechaCaja(const QString& texto);

// The journal-line filter of the correction window: dates, account range, user, voucher and business
// unit. `prefijo` goes before each column name ("MV_ASIENTOS."). Dates are parsed here and bound as
// dates; a whole day is kept up to its end.
FiltroArmado ArmarFiltroAsientos(const CamposFiltro& campos, const QString& prefijo);

// The range filter of the account replacement: dates, account range, voucher type and business
// unit, on the columns every replaced table has.
FiltroArmado ArmarFiltroReemplazo(const CamposFiltro& campos);

}  // namespace trelvada::correccion
