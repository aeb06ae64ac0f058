/*
 * Builds up a text in a QString while keeping its own byte count of used and reserved room beside
 * it, apart from what the QString really allocates. The members that grow the text work out the
 * new sizes in 64 bits, pass them through the 32-bit check, and only then change the content and
 * the counters. That order matters: an error raised midway would otherwise leave `contenido_`,
 * `usado_` and `capacidad_` disagreeing.
 */
#include "tools/cStringBuilder.h"

#include <limits>

#include "tools/ErrorEjecucion.h"

namespace trelvada::herramientas {

namespace {

constexpr qint64 kMaximo = std::numeric_limits<qint32>::max();

const QString kOrigen = QStringLiteral("cStringBuilder");

// A byte count that must stay a 32-bit value.
qint64 bytes(qint64 valor) {
    // Negative values within range pass, so a negative index reaches the caller's own range check
    // and is reported there.
    if (valor > kMaximo || valor < -kMaximo - 1) ErrorEjecucion(ejecucion::kDesbordamiento, kOrigen);
    return valor;
}

}  // namespace

void cStringBuilder::ChunkSize(qint32 iChunkSize) {
    // A step below one character never reaches the needed capacity.
    if (iChunkSize < 1) ErrorEjecucion(ejecucion::kLlamadaNoValida, kOrigen);
    bloque_ = static_cast<qint32>(bytes(qint64(iChunkSize) * 2));
}

qint32 cStringBuilder::capacidadPara(qint64 bytesNuevos) const {
    const qint64 necesarios = bytes(qint64(usado_) + bytesNuevos);
    if (necesarios <= capacidad_) return capacidad_;
    // Rounds the shortfall up to whole chunks: with capacity 0 and a chunk of 16384 bytes, 10
    // bytes need (10 + 16383) / 16384 = 1 chunk, so 8192 characters.
    const qint64 bloques = (necesarios - capacidad_ + bloque_ - 1) / bloque_;
    return static_cast<qint32>(bytes(capacidad_ + bloques * bloque_));
}

void cStringBuilder::TheString(QStringView sThis) {
    // An empty text also takes the capacity back to 0, through Clear.
    if (sThis.isEmpty()) {
        Clear();
        return;
    }
    const qint64 largo = bytes(qint64(sThis.size()) * 2);
    qint64 capacidad = capacidad_;
    if (capacidad < largo)
        capacidad = bytes(capacidad + (largo - capacidad + bloque_ - 1) / bloque_ * bloque_);
    contenido_ = sThis.toString();
    capacidad_ = static_cast<qint32>(capacidad);
    usado_ = static_cast<qint32>(largo);
}

void cStringBuilder::Clear() {
    contenido_ = QString();
    usado_ = 0;
    capacidad_ = 0;
}

void cStringBuilder::Append(QStringView sThis) {
    if (sThis.isEmpty()) return;
    const qint64 largo = bytes(qint64(sThis.size()) * 2);
    const qint32 capacidad = capacidadPara(largo);
    contenido_.append(sThis);
    capacidad_ = capacidad;
    usado_ += static_cast<qint32>(largo);
}

void cStringBuilder::AppendNL(QStringView sThis) {
    // One append of both, so that a refusal leaves nothing half added.
    QString linea;
    linea.reserve(sThis.size() + 2);
    linea.append(sThis).append(u"\r\n");
    Append(linea);
}

void cStringBuilder::Insert(qint32 iIndex, QStringView sThis) {
    const qint64 desde = bytes(qint64(iIndex) * 2);
    // An index equal to the length passes and makes the insert an append.
    if (iIndex < 0 || desde > usado_) ErrorEjecucion(ejecucion::kFueraDeRango, kOrigen);
    const qint64 largo = bytes(qint64(sThis.size()) * 2);
    const qint32 capacidad = capacidadPara(largo);
    contenido_.insert(iIndex, sThis);
    capacidad_ = capacidad;
    usado_ += static_cast<qint32>(largo);
}

void cStringBuilder::Remove(qint32 iIndex, qint32 lLen) {
    // Every byte offset is worked out first, as 32-bit values: an overflow is error 6.
    const qint64 desde = bytes(qint64(iIndex) * 2);
    // The inner check covers the sum, the outer one its doubling. Index 2 with length 3 gives
    // bytes 4 to 10, so `usado_` drops by 6.
    const qint64 hasta = bytes(bytes(qint64(iIndex) + lLen) * 2);
    if (iIndex < 0 || lLen < 0 || desde > usado_ || hasta > usado_)
        ErrorEjecucion(ejecucion::kFueraDeRango, kOrigen);
    contenido_.remove(iIndex, lLen);
    usado_ -= static_cast<qint32>(hasta - desde);
}

qint32 cStringBuilder::Find(QStringView sToFind, qint32 lStartIndex, qint32 compare) const {
    if (compare != 0 && compare != 1) ErrorEjecucion(ejecucion::kLlamadaNoValida, kOrigen);
    const qsizetype desde = lStartIndex <= 0 ? 0 : qsizetype(lStartIndex) - 1;
    if (desde > contenido_.size()) return 0;
    const qsizetype i = QStringView(contenido_)
                            .indexOf(sToFind, desde, compare == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // indexOf answers -1 for no match, which becomes 0; a hit becomes 1-based.
    return static_cast<qint32>(i + 1);
}

void cStringBuilder::HeapMinimize() {
    const qint32 libre = capacidad_ - usado_;
    if (libre <= bloque_) return;
    // Subtracting 1 keeps an exact multiple from losing all its room: 32768 spare bytes with a
    // chunk of 16384 give back one chunk, not two.
    capacidad_ -= (libre - 1) / bloque_ * bloque_;
    contenido_.squeeze();
}

}  // namespace trelvada::herramientas
