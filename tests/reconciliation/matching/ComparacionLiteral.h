#pragma once

#include "platform/ClsUtilidades.h"
#include "reconciliation/matching/Emparejamiento.h"

namespace trelvada::conciliacion::ayuda {

// The comparison written the plain way: every unchecked left row against every unchecked right row
// in list order, re-reading the cells for each pair, until the first full match. The reference the
// fast version must agree with.
inline void compararLiteral(std::vector<FilaLista>& izquierda, std::vector<FilaLista>& derecha,
                            const CamposComparados& campos, Moneda tolerancia) {
    int n = 0;
    for (bool b : campos) n += b;
    auto igual = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) == 0;
    };
    for (FilaLista& l : izquierda) {
        if (l.marcada) continue;
        for (FilaLista& r : derecha) {
            if (r.marcada) continue;
            int k = 0;
            if (campos[campo::kFecha] && igual(l.texto(izq::kFecha), r.texto(der::kFecha))) ++k;
            if (campos[campo::kVencimiento] && igual(l.texto(izq::kVencimiento), r.texto(der::kVencimiento)))
                ++k;
            if (campos[campo::kTC] && igual(l.texto(izq::kTC), r.texto(der::kTC))) ++k;
            if (campos[campo::kComprobante]) {
                const QString& a = l.texto(izq::kCheque);
                const QString& b = r.texto(der::kComprobante);
                const bool numeros = Moneda::leerTexto(a).has_value() && Moneda::leerTexto(b).has_value();
                if (numeros ? ClsUtilidades::ValorMoneda(a) == ClsUtilidades::ValorMoneda(b) : igual(a, b))
                    ++k;
            }
            if (campos[campo::kConcepto] && igual(l.texto(izq::kConcepto), r.texto(der::kConcepto))) ++k;
            if (campos[campo::kImporte]) {
                const Moneda a = ClsUtilidades::ValorMoneda(l.texto(izq::kImporte));
                const Moneda b = ClsUtilidades::ValorMoneda(r.texto(der::kImporte));
                const Moneda d = (a - b).abs();
                if (a == b)
                    ++k;
                else if (d > Moneda() && d <= tolerancia)
                    ++k;
                else
                    k = -999;
            }
            if (k == n) {
                l.marcada = r.marcada = true;
                l.textos[izq::kConciliadoCon] = QStringLiteral("|") + r.texto(der::kId) + QStringLiteral("|");
                r.textos[der::kConcilia] = QStringLiteral("|") + l.texto(izq::kId) + QStringLiteral("|");
                l.color = r.color = ColorFila::Normal;
                break;
            }
            if (k > 0) l.color = r.color = ColorFila::Rojo;
        }
    }
}

}  // namespace trelvada::conciliacion::ayuda
