#pragma once

#include <QString>
#include <functional>

#include "reconciliation/window/ListaConciliacion.h"

namespace trelvada::conciliacion::ayuda {

// A left row (ledger line) with the values the matching reads, written as the tests read best:
// the ID and the amount as numbers in text ("" for none, the amount with "." decimals), the dates
// as "dd/mm/yyyy".
struct Izq {
    QString id{};
    QString importe{};
    QString fecha{};
    QString concepto{};
    QString cheque{};
    QString tc{};
    QString vencimiento{};
    bool marcada = false;
    QString vinculo{};
};

// A right row (statement movement).
struct Der {
    QString id{};
    QString importe{};
    QString fecha{};
    QString concepto{};
    QString comprobante{};
    QString tc{};
    QString vencimiento{};
    bool marcada = false;
    QString vinculo{};
};

inline std::optional<Moneda> importe(const QString& t) {
    if (t.trimmed().isEmpty()) return std::nullopt;
    return Moneda::parsear(t, QLatin1Char('.'), QLatin1Char(','));
}

inline QDate fecha(const QString& t) {
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

// The cells both sides share.
template <typename T>
FilaLista filaComun(const T& d) {
    FilaLista f;
    f.id = d.id.trimmed().toLongLong();
    f.importe = importe(d.importe);
    f.fecha = fecha(d.fecha);
    f.concepto = d.concepto;
    f.tc = d.tc;
    f.vencimiento = fecha(d.vencimiento);
    f.vinculo = d.vinculo;
    f.marcada = d.marcada;
    return f;
}

inline FilaLista fila(const Izq& d) {
    FilaLista f = filaComun(d);
    f.cheque = d.cheque;
    return f;
}

inline FilaLista fila(const Der& d) {
    FilaLista f = filaComun(d);
    f.comprobante = d.comprobante;
    return f;
}

template <typename T>
std::vector<FilaLista> filas(std::initializer_list<T> datos) {
    std::vector<FilaLista> v;
    for (const T& d : datos) v.push_back(fila(d));
    return v;
}

inline void llenar(ListaConciliacion& lista, std::vector<FilaLista> v) {
    lista.vaciar();
    lista.agregar(std::move(v));
}

// Edits one row in place (the view is told).
inline void cambiar(ListaConciliacion& lista, qint64 fila, const std::function<void(FilaLista&)>& cambio) {
    lista.modificarMostradas([&](qint64 i, FilaLista& f) {
        if (i == fila) cambio(f);
    });
}

// The link text of the row whose ID is `id`; a text no row has when none is.
inline QString vinculoDe(const ListaConciliacion& lista, qint64 id) {
    for (const FilaLista& f : lista.mostradas())
        if (f.id == id) return f.vinculo;
    return QStringLiteral("<sin fila>");
}

}  // namespace trelvada::conciliacion::ayuda
