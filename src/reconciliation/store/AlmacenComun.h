#pragma once

// What the store's source files share (AlmacenConciliacion*.cpp only): the names of a side's table
// and columns, and the turning of the connection's refusals into errors.

#include <QList>
#include <QString>

#include "platform/ClsAccesoDatos.h"
#include "platform/Error.h"
#include "platform/FallaBase.h"
#include "platform/RespuestasError.h"
#include "reconciliation/store/FilasGuardadas.h"
#include "reconciliation/store/Mensajes.h"

namespace trelvada::conciliacion::almacen {

// The table of one side, its link column, its number column and the link rows' column that names
// its rows (a left row in IdCpte, a right row in IdCpteAux).
struct TablaLado {
    const char* tabla;
    const char* vinculo;
    const char* numero;
    const char* columnaPar;

    QString nombre() const { return QString::fromLatin1(tabla); }
    QString columnaVinculo() const { return QString::fromLatin1(vinculo); }
};

inline const TablaLado& tabla(Lado lado) {
    static const TablaLado izquierda{"MV_CONCILIACION", "CONCILIADOCON", "IDCONCILIACION", "IdCpte"};
    static const TablaLado derecha{"MV_CONCILIACION_AUX", "CONCILIA", "IdConciliacion", "IdCpteAux"};
    return lado == Lado::Izquierda ? izquierda : derecha;
}

// A statement written once for both sides: <T> the table, <V> the link column, <N> the number
// column, <P> the link rows' column.
inline QString texto(const char* plantilla, const TablaLado& t) {
    return QString::fromLatin1(plantilla)
        .replace(QLatin1String("<T>"), QLatin1String(t.tabla))
        .replace(QLatin1String("<V>"), QLatin1String(t.vinculo))
        .replace(QLatin1String("<N>"), QLatin1String(t.numero))
        .replace(QLatin1String("<P>"), QLatin1String(t.columnaPar));
}

// The connection's first refusal as the error a routine raises.
inline ErrorTrelvada errorDe(const ClsAccesoDatos& datos, const QString& origen) {
    if (datos.Errores().isEmpty())
        return ErrorTrelvada(errores::kConsulta, mensajes::kErrorDeBaseDeDatos, origen);
    return ErrorTrelvada(PrimerErrorDeLaBase(datos, origen));
}

// Whether the query finds a row (it reads the first only).
inline bool hayFila(ClsAccesoDatos& datos, const QString& sql, const QVariantList& valores) {
    Recordset rs = datos.AbrirConsulta(sql, valores);
    const bool hay = !rs.Eof();
    rs.Cerrar();
    return hay;
}

// Runs a write of the reconciliation tables inside the caller's transaction as it is (whose outcome
// the caller decides), else in one of its own: no such write runs outside a transaction, so none
// escapes the guard the connection runs first in each (the number's owner, while a command writes).
template <typename F>
void escribir(ClsAccesoDatos& datos, const QString& origen, F&& escritura) {
    if (datos.enTransaccion()) return escritura();
    Transaccion t(datos);
    escritura();
    if (!t.confirmar()) throw errorDe(datos, origen);
}

// Runs one writing statement as `escribir` does; a refusal raises it as the error of `origen` (it
// stays in the error list).
inline void ejecutar(ClsAccesoDatos& datos, const QString& sql, const QVariantList& valores,
                     const QString& origen) {
    escribir(datos, origen, [&] {
        if (!datos.EjecutarSQL(sql, valores)) throw errorDe(datos, origen);
    });
}

// Runs the statements in one transaction (joining the caller's); the first refusal undoes them all
// and is raised as the error of `origen`, and stays in the connection's error list. A transaction
// that cannot begin raises its own error.
inline void enTransaccion(ClsAccesoDatos& datos, const QList<SentenciaSql>& sentencias,
                          const QString& origen) {
    Transaccion t(datos);
    for (const auto& s : sentencias)
        if (!datos.EjecutarSQL(s.sql, s.valores)) throw errorDe(datos, origen);
    if (!t.confirmar()) throw errorDe(datos, origen);
}

}  // namespace trelvada::conciliacion::almacen
