#include "reconciliation/matching/EventosListas.h"

#include <QSet>

#include "reconciliation/matching/IconosVinculo.h"
#include "reconciliation/matching/Mensajes.h"
#include "reconciliation/matching/TextoVinculo.h"
#include "reconciliation/matching/VentanaMatching.h"
#include "reconciliation/window/Mensajes.h"

namespace trelvada::conciliacion {

namespace {

bool esIconoDeGrupo(int icono) {
    return icono >= kPrimerIconoGrupo && icono <= kUltimoIconoGrupo;
}

// The members of the row's group in its own list, besides the row itself.
std::vector<qint64> companeros(const ListaConciliacion& propia, const ListaConciliacion& otra, qint64 fila) {
    std::vector<qint64> r;
    const FilaLista& f = propia.fila(fila);
    if (!esIconoDeGrupo(f.icono)) return r;
    if (propia.lado() == Lado::Izquierda) {
        // Left rows of one group share its opening row's link text.
        const QString& vinculo = f.vinculo;
        for (qint64 i = 0; i < propia.cantidadMostradas(); ++i) {
            const FilaLista& o = propia.fila(i);
            if (i != fila && o.icono == f.icono && o.vinculo.compare(vinculo, Qt::CaseInsensitive) == 0)
                r.push_back(i);
        }
        return r;
    }
    // Right rows of one group are those named by the group's left rows.
    if (f.id == 0) return r;
    QSet<qint64> delGrupo;
    for (qint64 i = 0; i < otra.cantidadMostradas(); ++i) {
        const FilaLista& o = otra.fila(i);
        if (o.icono == f.icono && vinculoNombra(o.vinculo, f.id))
            for (qint64 nombrado : idsNumericosDeVinculo(o.vinculo)) delGrupo.insert(nombrado);
    }
    for (qint64 i = 0; i < propia.cantidadMostradas(); ++i) {
        const FilaLista& o = propia.fila(i);
        if (i != fila && o.icono == f.icono && o.id != 0 && delGrupo.contains(o.id)) r.push_back(i);
    }
    return r;
}

// Unchecks and unlinks the rows at `filas` (places in the collection) and gives their places after
// it: a row the list hid as reconciled is not any more, and comes to the end of the view.
std::vector<qint64> soltar(ListaConciliacion& lista, const std::vector<qint64>& filas) {
    return lista.modificarFilas(filas, [](FilaLista& f) {
        f.marcada = false;
        f.vinculo.clear();
    });
}

// Reconciled rows the view hides are partners all the same: the other list's hidden rows that name
// row `id`, and this list's hidden rows that name one of them (the rest of the group). Their places
// in the collections, to be released with the shown ones.
FilasDesvinculadas sociosOcultos(const ListaConciliacion& propia, const ListaConciliacion& otra, qint64 id) {
    FilasDesvinculadas r;
    QSet<qint64> socios;
    for (qint64 i = otra.cantidadMostradas(); i < otra.enColeccion(); ++i)
        if (vinculoNombra(otra.fila(i).vinculo, id)) {
            socios.insert(otra.fila(i).id);
            r.otra.push_back(i);
        }
    if (socios.isEmpty()) return r;
    for (qint64 i = propia.cantidadMostradas(); i < propia.enColeccion(); ++i)
        if (algunIdDeVinculo(propia.fila(i).vinculo, [&socios](qint64 s) { return socios.contains(s); }))
            r.propia.push_back(i);
    return r;
}

int preguntar(ModeloTrelvada& m, const QString& pregunta) {
    return m.sesion.dialogos.mensaje(pregunta, estilo::kSiNo | estilo::kPregunta, mensajes::kAtencion);
}

bool valida(const ListaConciliacion& lista, qint64 fila) {
    return fila >= 0 && fila < lista.cantidadMostradas();
}

}  // namespace

FilasDesvinculadas DesvincularFila(ListaConciliacion& propia, ListaConciliacion& otra, qint64 fila) {
    FilasDesvinculadas r;
    if (!valida(propia, fila)) return r;
    // The group is read before any link text changes.
    r.propia = companeros(propia, otra, fila);
    const qint64 id = propia.fila(fila).id;
    if (id != 0) {
        for (qint64 i = 0; i < otra.cantidadMostradas(); ++i)
            if (vinculoNombra(otra.fila(i).vinculo, id)) r.otra.push_back(i);
        const FilasDesvinculadas ocultos = sociosOcultos(propia, otra, id);
        r.otra.insert(r.otra.end(), ocultos.otra.begin(), ocultos.otra.end());
        r.propia.insert(r.propia.end(), ocultos.propia.begin(), ocultos.propia.end());
    }
    // Shown rows keep their places (rows the view hid come after them): `fila` still names the row.
    r.otra = soltar(otra, r.otra);
    r.propia = soltar(propia, r.propia);
    propia.fijarVinculo(fila, QString());
    return r;
}

void Lvw_ItemCheck(ModeloTrelvada& m, qint64 fila) {
    if (!valida(m.Lvw, fila)) return;
    const FilaLista& f = m.Lvw.fila(fila);
    if (!f.marcada && !f.vinculo.isEmpty()) {
        const int r = preguntar(m, mensajes::kDesmarcarIzquierda);
        if (r == respuesta::kSi)
            DesvincularFila(m.Lvw, m.Lvw2, fila);
        else
            m.Lvw.fijarMarca(fila, true);
    }
    MostrarLiberadas(m);
    CalcularTotales(m);
}

void Lvw2_ItemCheck(ModeloTrelvada& m, qint64 fila) {
    if (!valida(m.Lvw2, fila)) return;
    if (!m.Lvw2.fila(fila).marcada && !m.Lvw2.fila(fila).vinculo.isEmpty()) {
        const int r = preguntar(m, mensajes::kDesmarcarDerecha);
        if (r != respuesta::kSi) {
            m.Lvw2.fijarMarca(fila, true);
            CalcularTotales(m);
            return;
        }
        DesvincularFila(m.Lvw2, m.Lvw, fila);
    }
    if (m.valor(ctl::chkMarcaIguales) && m.Lvw2.fila(fila).marcada) {
        const QString concepto = m.Lvw2.fila(fila).concepto;
        m.Lvw2.modificarMostradas([&](qint64, FilaLista& f) {
            if (!f.marcada && f.concepto.compare(concepto, Qt::CaseInsensitive) == 0) f.marcada = true;
        });
    }
    MostrarLiberadas(m);
    CalcularTotales(m);
}

void SeleccionarTodo(ModeloTrelvada& m, Lado lado) {
    ListaConciliacion& lista = m.lista(lado);
    if (lista.cantidadMostradas() == 0) return;
    lista.modificarMostradas([](qint64, FilaLista& f) { f.marcada = true; });
    CalcularTotales(m);
}

}  // namespace trelvada::conciliacion
