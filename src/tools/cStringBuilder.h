#pragma once

#include <QString>
#include <QStringView>

namespace trelvada::herramientas {

// A growable text: pieces are added to the end of a buffer that keeps spare room, so building a
// long text from many small pieces does not copy the whole text at every step. Sizes are kept in
// bytes (two per character) as 32-bit values and shown in characters; the capacity grows by whole
// chunks. A failing member raises ErrorTrelvada with the runtime's number (5, 6 or 9) and leaves
// the builder as it was.
class cStringBuilder {
  public:
    qint32 Length() const { return usado_ / 2; }
    qint32 Capacity() const { return capacidad_ / 2; }
    qint32 ChunkSize() const { return bloque_ / 2; }
    // The growth step in characters; below 1 is refused (error 5). The buffer is not touched.
    void ChunkSize(qint32 iChunkSize);

    QString toString() const { return contenido_; }
    // Replaces the content; the capacity only grows here.
    void TheString(QStringView sThis);
    void Clear();

    void Append(QStringView sThis);
    void AppendByVal(QString sThis) { Append(sThis); }
    void AppendNL(QStringView sThis);
    // Inserts before the character at the 0-based index (0 = first, Length = at the end).
    void Insert(qint32 iIndex, QStringView sThis);
    void InsertByVal(qint32 iIndex, QString sThis) { Insert(iIndex, sThis); }
    // Removes lLen characters from the 0-based index; the capacity stays.
    void Remove(qint32 iIndex, qint32 lLen);

    // The 1-based position of the first occurrence at or after the 1-based start (0 or less
    // searches from the first character), 0 when there is none. compare 0 is exact, 1 ignores
    // case.
    qint32 Find(QStringView sToFind, qint32 lStartIndex = 1, qint32 compare = 0) const;

    // Gives back spare room in whole chunks: afterwards it is more than 0 and at most one chunk.
    void HeapMinimize();

  private:
    // The capacity for `bytesNuevos` more bytes of content (whole chunks); error 6 past 32 bits.
    qint32 capacidadPara(qint64 bytesNuevos) const;

    // Only the content is kept: the spare room is a count, and the text reserves room on its
    // own, geometrically, so appends stay amortised constant whatever the chunk size.
    QString contenido_;
    qint32 usado_ = 0;
    qint32 capacidad_ = 0;
    qint32 bloque_ = 16384;
};

}  // namespace trelvada::herramientas
