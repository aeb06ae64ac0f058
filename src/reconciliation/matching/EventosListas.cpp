#include "reconciliation/matching/EventosListas.h"

#include <QSet>

#include "reconciliation/matching/IconosVinculo.h"
#include "reconciliation/matching/TextoVinculo.h"
#include "reconciliation/matching/VentanaMatching.h"

namespace trelvada::conciliacion {

namespace {

const QString kAtencion = QStringLiteral("ATENCIÓN");

bool esIconoDeGrupo(int icono) {
    return icono >= kPrimerIconoGrupo && icono <= kUltimoIconoGrupo;
}

QString idDe(const ListaConciliacion& lista, qint64 fila) {
    return lista.fila(fila).texto(lista.columnaId()).trimmed();
}

QString entreBarras(const QString& id) {
    return QLatin1Char('|') + id + QLatin1Char('|');
}

bool nombra(const QString& vinculo, const QString& marca) {
    return vinculo.contains(marca, Qt::CaseInsensitive);
}

// The members of the row's group in its own list, besides the row itself.
std::vector<qint64> companeros(const ListaConciliacion& propia, const ListaConciliacion& otra, qint64 fila) {
    std::vector<qint64> r;
    const FilaLista& f = propia.fila(fila);
    if (!esIconoDeGrupo(f.icono)) return r;
    if (propia.lado() == Lado::Izquierda) {
        // Left rows of one group share its opening row's link text.
        const QString& vinculo = f.texto(propia.columnaVinculo());
        for (qint64 i = 0; i < propia.filas(); ++i) {
            const FilaLista& o = propia.fila(i);
            if (i != fila && o.icono == f.icono &&
                o.texto(propia.columnaVinculo()).compare(vinculo, Qt::CaseInsensitive) == 0)
                r.push_back(i);
        }
        return r;
    }
    // Right rows of one group are those named by the group's left rows.
    const QString id = idDe(propia, fila);
    if (id.isEmpty()) return r;
    const QString marca = entreBarras(id);
    QSet<QString> delGrupo;
    for (qint64 i = 0; i < otra.filas(); ++i) {
        const FilaLista& o = otra.fila(i);
        const QString& vinculo = o.texto(otra.columnaVinculo());
        if (o.icono == f.icono && nombra(vinculo, marca))
            for (const QString& nombrado : idsDeVinculo(vinculo))
                delGrupo.insert(nombrado.trimmed().toLower());
    }
    for (qint64 i = 0; i < propia.filas(); ++i)
        if (i != fila && propia.fila(i).icono == f.icono && delGrupo.contains(idDe(propia, i).toLower()))
            r.push_back(i);
    return r;
}

void soltar(ListaConciliacion& lista, const std::vector<qint64>& filas) {
    if (filas.empty()) return;
    std::vector<char> cambia(static_cast<size_t>(lista.filas()), 0);
    for (qint64 i : filas) cambia[static_cast<size_t>(i)] = 1;
    const int columna = lista.columnaVinculo();
    lista.modificarTodas([&](qint64 i, FilaLista& f) {
        if (!cambia[static_cast<size_t>(i)]) return;
        f.marcada = false;
        f.textos[columna].clear();
    });
}

int preguntar(ModeloTrelvada& m, const char* lineas) {
    return m.sesion.dialogos.mensaje(QString::fromUtf8(lineas), estilo::kSiNo | estilo::kPregunta, kAtencion);
}

bool valida(const ListaConciliacion& lista, qint64 fila) {
    return fila >= 0 && fila < lista.filas();
}

}  // namespace

FilasDesvinculadas DesvincularFila(ListaConciliacion& propia, ListaConciliacion& otra, qint64 fila) {
    FilasDesvinculadas r;
    if (!valida(propia, fila)) return r;
    // The group is read before any link text changes.
    r.propia = companeros(propia, otra, fila);
    const QString id = idDe(propia, fila);
    if (!id.isEmpty()) {
        const QString marca = entreBarras(id);
        for (qint64 i = 0; i < otra.filas(); ++i)
            if (nombra(otra.fila(i).texto(otra.columnaVinculo()), marca)) r.otra.push_back(i);
    }
    soltar(otra, r.otra);
    soltar(propia, r.propia);
    propia.fijarTexto(fila, propia.columnaVinculo(), QString());
    return r;
}

void Lvw_ItemCheck(ModeloTrelvada& m, qint64 fila) {
    if (!valida(m.Lvw, fila)) return;
    const FilaLista& f = m.Lvw.fila(fila);
    if (!f.marcada && !f.texto(izq::kConciliadoCon).isEmpty()) {
        const int r =
            preguntar(m,
                      "Este registro está vinculado con uno o mas registros de la planilla derecha.\r\n"
                      "Si lo desmarca se desmarcará el registro vinculado de la planilla de la derecha.\r\n"
                      "¿Confirma?");
        if (r == respuesta::kSi)
            DesvincularFila(m.Lvw, m.Lvw2, fila);
        else
            m.Lvw.fijarMarca(fila, true);
    }
    CalcularTotales(m);
}

void Lvw2_ItemCheck(ModeloTrelvada& m, qint64 fila) {
    if (!valida(m.Lvw2, fila)) return;
    if (!m.Lvw2.fila(fila).marcada && !m.Lvw2.fila(fila).texto(der::kConcilia).isEmpty()) {
        const int r = preguntar(
            m,
            "Este registro está vinculado con uno o mas registros de la planilla izquierda.\r\n"
            "Si lo desmarca se desmarcarán los registros vinculados de la planilla de la Izquierda.\r\n"
            "¿Confirma?");
        if (r != respuesta::kSi) {
            m.Lvw2.fijarMarca(fila, true);
            CalcularTotales(m);
            return;
        }
        DesvincularFila(m.Lvw2, m.Lvw, fila);
    }
    if (m.valor(ctl::chkMarcaIguales) && m.Lvw2.fila(fila).marcada) {
        const QString concepto = m.Lvw2.fila(fila).texto(der::kConcepto);
        m.Lvw2.modificarTodas([&](qint64, FilaLista& f) {
            if (!f.marcada && f.texto(der::kConcepto).compare(concepto, Qt::CaseInsensitive) == 0)
                f.marcada = true;
        });
    }
    CalcularTotales(m);
}

void SeleccionarTodo(ModeloTrelvada& m, Lado lado) {
    ListaConciliacion& lista = m.lista(lado);
    if (lista.filas() == 0) return;
    lista.modificarTodas([](qint64, FilaLista& f) { f.marcada = true; });
    CalcularTotales(m);
}

}  // namespace trelvada::conciliacion
