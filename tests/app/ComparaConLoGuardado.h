#pragma once

// The window's lists against the number it works on built again from its stored rows: each stored
// row is listed or, reconciled while the view hides the reconciled rows, among the rows the list
// hides; each listed row is its stored row (dates, voucher, amount, concept, key) with its check
// and link as stored, or as the person marked them and did not save yet (the row then knows what
// is stored); and the panel's balances are the stored rows' with those marks.
#include "CadaComando.h"
#include "reconciliation/matching/TextoVinculo.h"
#include "reconciliation/window/FilaDeLinea.h"

namespace trelvada::prueba {

// A stored row as a list built from storage shows it, and whether it is reconciled.
struct FilaEsperada {
    FilaLista fila;
    bool conciliada = false;
};

inline std::string describir(Lado lado, qint64 id) {
    return (lado == Lado::Izquierda ? "izq " : "der ") + std::to_string(id);
}

// The window's lists against the number built again from storage.
class ComparaConLoGuardado : public CadaComando {
  protected:
    explicit ComparaConLoGuardado(const QString& modo) : CadaComando(modo) {}

    // The left list's line with the ID let go of its partners: taken out of the reconciliation
    // ("Eliminar de Conciliación"), or unticked as the person unticks it.
    void soltarLinea(qint64 linea, bool eliminar) {
        if (eliminar) {
            v.seleccionar(Lado::Izquierda, fila(m.Lvw, linea));
            v.controlador.Ejecutar(Comando::EliminarDeConciliacion, 0);
            ASSERT_LT(fila(m.Lvw, linea), 0);
            return;
        }
        ListaConciliacion& l = m.Lvw;
        l.setData(l.index(static_cast<int>(fila(l, linea)), 0), Qt::Unchecked, Qt::CheckStateRole);
    }

    // The number in the box built again from its stored rows, one side.
    QHash<qint64, FilaEsperada> guardadas(Lado lado) {
        QHash<qint64, FilaEsperada> r;
        const QString numero = m.NumeroAlmacenado();
        for (auto& g : AlmacenConciliacion(e.sesion()).lineasDeConciliacion(lado, numero)) {
            bool conciliada;
            if (lado == Lado::Izquierda) {
                if (g.conciliado.isNull() || !g.conciliado.isValid()) continue;  // in no list
                conciliada = MarcaDeConciliado(g.conciliado);
            } else {
                conciliada = !vinculoVacio(g.vinculo);
            }
            const qint64 id = g.id;
            r.insert(id, {FilaDeLinea(std::move(g), {lado, banco(), conciliada}), conciliada});
        }
        return r;
    }

    void mismosDatos(Lado lado, const FilaLista& f, const FilaLista& g) {
        const std::string quien = describir(lado, f.id);
        EXPECT_EQ(f.fecha, g.fecha) << quien;
        EXPECT_EQ(f.vencimiento, g.vencimiento) << quien;
        EXPECT_EQ(f.tc, g.tc) << quien;
        EXPECT_EQ(f.comprobante, g.comprobante) << quien;
        EXPECT_EQ(f.cheque, g.cheque) << quien;
        EXPECT_EQ(f.importe, g.importe) << quien;
        EXPECT_EQ(f.concepto, g.concepto) << quien;
        EXPECT_TRUE(f.clave == g.clave) << quien;
    }

    // One side against its stored rows; the sums of the stored left rows by the marks the
    // reconciliation has now (listed rows as marked, hidden ones reconciled) into `conc`/`noConc`.
    void ladoComoLoGuardado(Lado lado, Moneda& conc, Moneda& noConc) {
        const ListaConciliacion& lista = m.lista(lado);
        QHash<qint64, FilaEsperada> g = guardadas(lado);
        const auto sumar = [&](const FilaEsperada& x, bool marcada) {
            Moneda& destino = marcada ? conc : noConc;
            destino = *destino.mas(ListaConciliacion::importeMostrado(x.fila, lista.decimalesImporte()));
        };
        for (const FilaLista& f : lista.mostradas()) {
            const std::string quien = describir(lado, f.id);
            const auto it = g.find(f.id);
            if (it == g.end()) {
                ADD_FAILURE() << quien << ": listed, not stored (or listed twice)";
                continue;
            }
            const FilaLista& s = it->fila;
            mismosDatos(lado, f, s);
            // Unsaved marks are the person's; the row then knows what its stored row holds.
            if (f.guardada()) {
                EXPECT_EQ(*f.guardada(), *s.guardada()) << quien << ": what the row knows is stored";
            }
            if (!porGrabar(lado, f)) {
                EXPECT_EQ(f.marcada, s.marcada) << quien;
                EXPECT_EQ(f.vinculo, s.vinculo) << quien;
            }
            sumar(*it, f.marcada);
            g.erase(it);
        }
        for (const FilaLista& f : lista.ocultas()) {
            const std::string quien = describir(lado, f.id);
            const auto it = g.find(f.id);
            if (it == g.end()) {
                ADD_FAILURE() << quien << ": hidden, not stored (or kept twice)";
                continue;
            }
            EXPECT_FALSE(m.valor(ctl::ChkConciliados)) << quien << ": hidden while the view shows all";
            EXPECT_TRUE(it->conciliada) << quien << ": hidden, not reconciled";
            mismosDatos(lado, f, it->fila);
            EXPECT_EQ(f.vinculo, it->fila.vinculo) << quien;
            sumar(*it, true);
            g.erase(it);
        }
        for (auto it = g.cbegin(); it != g.cend(); ++it)
            ADD_FAILURE() << describir(lado, it.key()) << ": stored, neither listed nor hidden"
                          << (it->conciliada ? " (reconciled)" : "");
    }

    void comoLoGuardado() {
        Moneda conc, noConc, conc2, noConc2;
        ladoComoLoGuardado(Lado::Izquierda, conc, noConc);
        ladoComoLoGuardado(Lado::Derecha, conc2, noConc2);
        // What is not reconciled, under each list and in the panel; the panel's reconciled balance
        // counts the hidden rows too.
        EXPECT_EQ(m.importeEtiqueta(etq::lblTotNConc).textoPlano(2), noConc.textoPlano(2));
        EXPECT_EQ(m.importeEtiqueta(etq::lblTotNConc2).textoPlano(2), noConc2.textoPlano(2));
        EXPECT_EQ(m.importeEtiqueta(etq::lblSaldoAConc).textoPlano(2), noConc.textoPlano(2));
        EXPECT_EQ(m.importeEtiqueta(etq::lblSaldoConc).textoPlano(2), conc.textoPlano(2));
        // "Dif." compares the two sides' checked rows, those the lists hide included.
        EXPECT_EQ(m.importeEtiqueta(etq::LblDif2).textoPlano(2), conc.menos(conc2)->textoPlano(2));
    }
};

}  // namespace trelvada::prueba
