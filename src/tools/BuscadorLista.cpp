/*
 * Walks a list row by row to the next cell that contains the search text, turns that cell bold and
 * selects its row. Choosing a column or changing the text goes through reiniciar, which starts
 * again at the first row; BuscarSiguiente otherwise continues after the last hit. Once the rows
 * run out, the enabled flag stays off until such a reset.
 */
#include "tools/BuscadorLista.h"

namespace trelvada::herramientas {

void BuscadorLista::CargarColumnas() {
    columnas_ = {QString::fromLatin1(kTodos)};
    if (lista_)
        for (int c = 0; c < lista_->cantidadColumnas(); ++c)
            if (!lista_->tituloColumna(c).trimmed().isEmpty()) columnas_.append(lista_->tituloColumna(c));
    elegirColumna(columnas_.first());
}

void BuscadorLista::reiniciar() {
    // Must come before the index is zeroed, because quitarNegrita finds the bold cell through
    // indiceActual_.
    quitarNegrita();
    indiceActual_ = 0;
    habilitado_ = true;
}

void BuscadorLista::elegirColumna(const QString& titulo) {
    eleccion_ = titulo;
    reiniciar();
}

void BuscadorLista::fijarTexto(const QString& texto) {
    texto_ = texto;
    reiniciar();
}

int BuscadorLista::IndiceColumna(const QString& titulo) const {
    if (!lista_) return 0;
    for (int c = 0; c < lista_->cantidadColumnas(); ++c)
        if (lista_->tituloColumna(c).trimmed().compare(titulo.trimmed(), Qt::CaseInsensitive) == 0) return c;
    return 0;
}

void BuscadorLista::quitarNegrita() {
    // The range test covers a list that has lost rows since the hit.
    if (hayNegrita_ && lista_ && indiceActual_ >= 1 && indiceActual_ <= lista_->cantidadFilas())
        lista_->fijarNegrita(indiceActual_ - 1, columnaActual_, false);
    hayNegrita_ = false;
}

std::optional<BuscadorLista::Hallazgo> BuscadorLista::BuscarSiguiente() {
    quitarNegrita();
    if (!lista_) {
        habilitado_ = false;
        return std::nullopt;
    }
    const qint64 total = lista_->cantidadFilas();
    const bool todas = eleccion_.compare(QString::fromLatin1(kTodos), Qt::CaseInsensitive) == 0;
    // An unmatched title gives 0, and the loop below skips column 0, so such a search finds
    // nothing.
    const int elegida = todas ? 0 : IndiceColumna(eleccion_);
    // Stepping first moves past the last hit's row, so a row with two matching cells is reported
    // once.
    for (++indiceActual_; indiceActual_ <= total; ++indiceActual_) {
        const qint64 fila = indiceActual_ - 1;
        const int desde = todas ? 1 : elegida;
        const int hasta = todas ? lista_->cantidadColumnas() - 1 : elegida;
        for (int c = desde; c <= hasta; ++c) {
            if (c <= 0) continue;  // the row's own text is never searched
            const QString celda = lista_->texto(fila, c);
            const qsizetype pos = celda.indexOf(texto_, 0, Qt::CaseInsensitive);
            if (pos < 0) continue;
            columnaActual_ = c;
            lista_->fijarNegrita(fila, c, true);
            hayNegrita_ = true;
            lista_->seleccionarYMostrar(fila);
            return Hallazgo{fila, c, celda, pos, texto_.size()};
        }
    }
    habilitado_ = false;
    return std::nullopt;
}

}  // namespace trelvada::herramientas
