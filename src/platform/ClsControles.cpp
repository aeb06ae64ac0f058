/*
 * Keeps a window's boxes in two parallel vectors: indices_ sorted ascending and cajas_ in the same
 * order, so a position found in one is valid in the other. An index is looked up by binary search,
 * a field name by a linear scan that yields the index. The setters that take a field delegate to
 * those that take an index, which store the change and then emit cajaCambiada. Key and date typing
 * helpers only return an answer for the caller to apply.
 */
#include "platform/ClsControles.h"

#include <algorithm>

#include "platform/Error.h"
#include "platform/Mensajes.h"

namespace trelvada {

ClsControles::ClsControles(QString nombre, QObject* padre) : QObject(padre), nombre_(std::move(nombre)) {}

// Replaces the box when the index is already present, otherwise inserts at the same place in both
// vectors: with 1 and 3 stored, index 2 goes to position 1. Neither path emits cajaCambiada.
void ClsControles::agregar(int indice, CajaTexto caja) {
    auto it = std::lower_bound(indices_.begin(), indices_.end(), indice);
    // Taken before the insert below, which invalidates the iterator.
    const auto pos = it - indices_.begin();
    if (it != indices_.end() && *it == indice) {
        cajas_[static_cast<size_t>(pos)] = std::move(caja);
        return;
    }
    indices_.insert(it, indice);
    cajas_.insert(cajas_.begin() + pos, std::move(caja));
}

bool ClsControles::existe(int indice) const {
    return std::binary_search(indices_.begin(), indices_.end(), indice);
}

size_t ClsControles::posicion(int indice) const {
    auto it = std::lower_bound(indices_.begin(), indices_.end(), indice);
    if (it == indices_.end() || *it != indice)
        throw ErrorTrelvada(340, mensajes::sinElementoDeControles(indice), nombre_);
    return static_cast<size_t>(it - indices_.begin());
}

// When several boxes share a field name, the one with the lowest index wins, because the scan
// follows index order.
int ClsControles::IndiceCampo(const QString& campo) const {
    for (size_t i = 0; i < cajas_.size(); ++i)
        if (cajas_[i].DataField.compare(campo, Qt::CaseInsensitive) == 0) return indices_[i];
    return -1;
}

const CajaTexto& ClsControles::caja(int indice) const {
    return cajas_[posicion(indice)];
}

const CajaTexto& ClsControles::caja(const QString& campo) const {
    const int i = IndiceCampo(campo);
    if (i < 0) throw ErrorTrelvada(340, mensajes::sinCampoEnControles(campo, nombre_), nombre_);
    return caja(i);
}

void ClsControles::fijarTexto(int indice, const QString& texto) {
    auto& c = cajas_[posicion(indice)];
    // MaxLength limits typing only; code may write longer texts.
    if (c.texto == texto) return;
    // Stored before the signal, so a directly connected slot already reads the new text. Equal
    // text returns earlier, which keeps a widget that echoes the change from looping.
    c.texto = texto;
    emit cajaCambiada(indice);
}

void ClsControles::fijarTexto(const QString& campo, const QString& texto) {
    caja(campo);  // raises for an unknown field
    fijarTexto(IndiceCampo(campo), texto);
}

void ClsControles::habilitar(int indice, bool habilitada) {
    auto& c = cajas_[posicion(indice)];
    if (c.habilitada == habilitada) return;
    c.habilitada = habilitada;
    emit cajaCambiada(indice);
}

void ClsControles::habilitar(const QString& campo, bool habilitada) {
    // Called for its exception alone: it names the missing field, where going on with -1 would
    // report an index.
    caja(campo);
    habilitar(IndiceCampo(campo), habilitada);
}

void ClsControles::mostrar(int indice, bool visible) {
    auto& c = cajas_[posicion(indice)];
    if (c.visible == visible) return;
    c.visible = visible;
    emit cajaCambiada(indice);
}

void ClsControles::mostrar(const QString& campo, bool visible) {
    caja(campo);
    mostrar(IndiceCampo(campo), visible);
}

void ClsControles::LimpiarCampos() {
    for (size_t i = 0; i < cajas_.size(); ++i) {
        if (cajas_[i].texto.isEmpty()) continue;
        cajas_[i].texto.clear();
        emit cajaCambiada(indices_[i]);
    }
}

bool ClsControles::EsTeclaAceptar(int codigoTecla) {
    return codigoTecla == 13 || codigoTecla == Qt::Key_Return || codigoTecla == Qt::Key_Enter;
}

QString ClsControles::ComandoDeTecla(int codigoTecla) {
    switch (codigoTecla) {
        case Qt::Key_F2:
            return QStringLiteral("GRABAR");
        case Qt::Key_F5:
            return QStringLiteral("CONSULTAR");
        case Qt::Key_Escape:
            return QStringLiteral("SALIR");
        default:
            return {};
    }
}

// The search starts at the first index above desde, which need not exist itself. With boxes 1, 3
// and 7, starting from 7 gives inicio 3, and the modulo wraps that to box 1.
int ClsControles::PasarSiguienteCampo(int desde) const {
    if (cajas_.empty()) return -1;
    auto it = std::upper_bound(indices_.begin(), indices_.end(), desde);
    size_t inicio = static_cast<size_t>(it - indices_.begin());
    for (size_t k = 0; k < cajas_.size(); ++k) {
        const size_t i = (inicio + k) % cajas_.size();
        // The starting box is never its own successor, so a lone usable box gives -1.
        if (indices_[i] == desde) continue;
        if (cajas_[i].habilitada && cajas_[i].visible) return indices_[i];
    }
    return -1;
}

QChar ClsControles::FiltrarTecla(int indice, QChar tecla) const {
    const auto& c = caja(indice);
    if (c.Tag.compare(QLatin1String("fecha"), Qt::CaseInsensitive) == 0) {
        if (tecla.isDigit() || tecla == QLatin1Char('/')) return tecla;
        return QChar();
    }
    return tecla;
}

bool ClsControles::BarraSobrante(const QString& antes, QChar tecla) {
    // The box puts the slashes itself: a typed one right after it, or a third one, adds nothing.
    return tecla == QLatin1Char('/') &&
           (antes.endsWith(QLatin1Char('/')) || antes.count(QLatin1Char('/')) >= 2);
}

// "12" becomes "12/" and "12/05" becomes "12/05/", while "1/2/3" already has both slashes and
// stays. The size tests come first, so back() is never called on an empty text.
QString ClsControles::CompletarFecha(const QString& texto) {
    if ((texto.size() == 2 || texto.size() == 5) && texto.back().isDigit() &&
        texto.count(QLatin1Char('/')) < 2)
        return texto + QLatin1Char('/');
    return texto;
}

std::vector<int> ClsControles::indices() const {
    return indices_;
}

}  // namespace trelvada
