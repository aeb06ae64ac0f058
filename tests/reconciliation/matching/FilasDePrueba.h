#pragma once

#include <QString>

#include "reconciliation/window/ListaConciliacion.h"

namespace trelvada::conciliacion::ayuda {

// A left row (ledger line) with the cells the matching reads.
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

inline FilaLista fila(const Izq& d) {
    FilaLista f;
    for (int c = 0; c < izq::kColumnas; ++c) f.textos.append(QString());
    f.textos[izq::kId] = d.id;
    f.textos[izq::kImporte] = d.importe;
    f.textos[izq::kFecha] = d.fecha;
    f.textos[izq::kConcepto] = d.concepto;
    f.textos[izq::kCheque] = d.cheque;
    f.textos[izq::kTC] = d.tc;
    f.textos[izq::kVencimiento] = d.vencimiento;
    f.textos[izq::kConciliadoCon] = d.vinculo;
    f.marcada = d.marcada;
    return f;
}

inline FilaLista fila(const Der& d) {
    FilaLista f;
    for (int c = 0; c < der::kColumnas; ++c) f.textos.append(QString());
    f.textos[der::kId] = d.id;
    f.textos[der::kImporte] = d.importe;
    f.textos[der::kFecha] = d.fecha;
    f.textos[der::kConcepto] = d.concepto;
    f.textos[der::kComprobante] = d.comprobante;
    f.textos[der::kTC] = d.tc;
    f.textos[der::kVencimiento] = d.vencimiento;
    f.textos[der::kConcilia] = d.vinculo;
    f.marcada = d.marcada;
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

}  // namespace trelvada::conciliacion::ayuda
