#pragma once

#include "reconciliation/matching/Emparejamiento.h"

namespace trelvada::conciliacion::ayuda {

// The comparison written the plain way: every unchecked left row against every unchecked right row
// in list order, re-reading the values for each pair, until the first full match. The reference the
// fast version must agree with. Both lists show their amounts with two decimals.
inline void compararLiteral(std::vector<FilaLista>& izquierda, std::vector<FilaLista>& derecha,
                            const CamposComparados& campos, Moneda tolerancia) {
    int n = 0;
    for (bool b : campos) n += b;
    auto igual = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) == 0;
    };
    auto mostrado = [](const FilaLista& f) {
        return f.importeOCero().redondeado(2, Moneda::Redondeo::MitadPar);
    };
    for (FilaLista& l : izquierda) {
        if (l.marcada) continue;
        for (FilaLista& r : derecha) {
            if (r.marcada) continue;
            int k = 0;
            if (campos[campo::kFecha] && l.fecha == r.fecha) ++k;
            if (campos[campo::kVencimiento] && l.vencimiento == r.vencimiento) ++k;
            if (campos[campo::kTC] && igual(l.tc, r.tc)) ++k;
            if (campos[campo::kComprobante]) {
                const auto a = Moneda::leerTexto(l.cheque);
                const auto b = Moneda::leerTexto(r.comprobante);
                if (a && b ? *a == *b : igual(l.cheque, r.comprobante)) ++k;
            }
            if (campos[campo::kConcepto] && igual(l.concepto, r.concepto)) ++k;
            if (campos[campo::kImporte]) {
                const Moneda a = mostrado(l);
                const Moneda b = mostrado(r);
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
                l.vinculo = QStringLiteral("|%1|").arg(r.id);
                r.vinculo = QStringLiteral("|%1|").arg(l.id);
                l.color = r.color = ColorFila::Normal;
                break;
            }
            if (k > 0) l.color = r.color = ColorFila::Rojo;
        }
    }
}

}  // namespace trelvada::conciliacion::ayuda
