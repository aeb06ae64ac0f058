// Sequences of string-builder operations checked against a model over std::u16string that follows
// the documented rules: content, length, capacity and chunk size after every step, the position
// every Find gives, the error number of every refused operation, and no change when one is refused.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "tools/ErrorEjecucion.h"
#include "tools/cStringBuilder.h"

using namespace trelvada;
using namespace trelvada::herramientas;

namespace {

// Byte counts are kept in 64 bits so that a sum or a doubled position past the 32-bit edge can be
// formed and compared instead of wrapping.
constexpr qint64 kMaximo = std::numeric_limits<qint32>::max();

// Hands out the input in order. Past the end byte() gives 0, so an operation cut short still gets
// all its arguments.
struct Lector {
    const uint8_t* d;
    size_t n;
    size_t i = 0;
    bool queda() const { return i < n; }
    uint8_t byte() { return i < n ? d[i++] : 0; }
};

// A text of 0..39 characters from a small alphabet with case pairs, or a long one that crosses
// chunks.
std::u16string texto(Lector& l) {
    static const char16_t alfabeto[] = u"aAbB\u00e9\u00c9 \r\nz";
    const uint8_t b = l.byte();
    // 0xF3 gives 3000 characters and 0xEF gives 239 % 40 = 39. A text of 9000 characters takes
    // 18000 bytes, more than the starting chunk of 16384.
    const size_t largo = b >= 0xF0 ? (b & 0x0F) * 1000u : b % 40u;
    std::u16string s;
    // Only the first 40 characters use up input; later ones cycle through the alphabet by
    // position, so a long text costs few bytes. The modulus leaves out the literal's terminator.
    for (size_t k = 0; k < largo; ++k) s += alfabeto[(k < 40 ? l.byte() : k) % 10];
    return s;
}

// An index near the content, or one at the edges of the 32-bit range.
qint32 indice(Lector& l, qint64 largo) {
    const uint8_t b = l.byte();
    switch (b) {
        case 0xFF:
            return std::numeric_limits<qint32>::max();
        case 0xFE:
            return std::numeric_limits<qint32>::min();
        // Doubled into bytes this is 2^31, one past the limit, while the next case doubles to
        // 2147483646 and still fits.
        case 0xFD:
            return 1 << 30;
        case 0xFC:
            return (1 << 30) - 1;
        default:
            // Gives -3..12, counted from the start or, with bit 0x10, from the end: for a length
            // of 20, 0x15 gives 5 - 3 + 20 = 22.
            return static_cast<qint32>(static_cast<qint64>(b % 16) - 3 + (b & 0x10 ? largo : 0));
    }
}

qint32 bloque(Lector& l) {
    static const qint32 valores[] = {-1, 0, 1, 2, 3, 7, 100, 8192, (1 << 30) - 1, 1 << 30};
    return valores[l.byte() % 10];
}

QString q(const std::u16string& s) {
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

// Folds each code unit by itself, so the length stays the same and a position found in the folded
// text holds for the original.
std::u16string plegado(const std::u16string& s) {
    std::u16string r(s);
    for (char16_t& c : r) c = QChar(c).toCaseFolded().unicode();
    return r;
}

// The documented rules, in 64-bit arithmetic; a refusal is its error number.
struct Modelo {
    std::u16string s;
    qint64 capacidad = 0;  // bytes
    // Also in bytes, while ChunkSize takes characters; it has to start equal to the builder's own
    // default, or the checks after a step trap.
    qint64 bloque = 16384;

    qint64 usado() const { return static_cast<qint64>(s.size()) * 2; }
    // The capacity for n more bytes; -1 when it leaves 32 bits.
    qint64 crecer(qint64 n) const {
        const qint64 necesarios = usado() + n;
        if (necesarios > kMaximo) return -1;
        if (necesarios <= capacidad) return capacidad;
        // Rounds the shortfall up to whole chunks: from capacity 0, 18000 bytes need two chunks of
        // 16384, so 32768. The rounded figure can pass the limit even when the bytes needed do
        // not.
        const qint64 nueva = capacidad + (necesarios - capacidad + bloque - 1) / bloque * bloque;
        return nueva > kMaximo ? -1 : nueva;
    }
};

bool fuera(qint64 v) {
    return v > kMaximo || v < -kMaximo - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    Lector l{datos, largo};
    cStringBuilder b;
    Modelo m;
    int pasos = 0;
    while (l.queda() && ++pasos < 200) {
        const uint8_t op = l.byte() % 10;
        qint64 esperado = 0;  // the error the model expects
        qint64 obtenido = 0;
        // Both start at -1, so steps other than Find compare equal.
        qint32 hallado = -1, hallarEsperado = -1;
        // The model moves first, because a refusing builder leaves the switch by exception. On an
        // expected refusal the model stays as it was, and the comparison below then proves that
        // the builder did too.
        try {
            switch (op) {
                case 0:
                case 1:
                case 2: {  // Append, AppendByVal, AppendNL
                    std::u16string t = texto(l);
                    // The line break counts as part of the text in a single growth, so a refusal
                    // must leave out both. The call below takes the two characters off again.
                    if (op == 2) t += u"\r\n";
                    const qint64 c = t.empty() ? m.capacidad : m.crecer(static_cast<qint64>(t.size()) * 2);
                    if (c < 0) {
                        esperado = ejecucion::kDesbordamiento;
                    } else {
                        m.capacidad = c;
                        m.s += t;
                    }
                    if (op == 0)
                        b.Append(q(t));
                    else if (op == 1)
                        b.AppendByVal(q(t));
                    else
                        b.AppendNL(q(t.substr(0, t.size() - 2)));
                    break;
                }
                case 3: {  // Insert
                    const qint32 i = indice(l, static_cast<qint64>(m.s.size()));
                    const std::u16string t = texto(l);
                    // Overflow is tested before range: an index of 1 << 30 is an overflow, while
                    // -1 or (1 << 30) - 1 is out of range. An index equal to the length is valid
                    // and appends.
                    if (fuera(qint64(i) * 2)) {
                        esperado = ejecucion::kDesbordamiento;
                    } else if (i < 0 || qint64(i) * 2 > m.usado()) {
                        esperado = ejecucion::kFueraDeRango;
                    } else {
                        const qint64 c = m.crecer(static_cast<qint64>(t.size()) * 2);
                        if (c < 0) {
                            esperado = ejecucion::kDesbordamiento;
                        } else {
                            m.capacidad = c;
                            m.s.insert(static_cast<size_t>(i), t);
                        }
                    }
                    b.Insert(i, q(t));
                    break;
                }
                case 4: {  // Remove
                    const qint32 i = indice(l, static_cast<qint64>(m.s.size()));
                    const qint32 n = indice(l, 0);
                    // The end position can overflow when both arguments fit: 5 + 2147483647 does.
                    // With i = 0 and the lowest n, only the doubled sum does, and that still
                    // outranks the range error for a negative n.
                    if (fuera(qint64(i) * 2) || fuera(qint64(i) + n) || fuera((qint64(i) + n) * 2)) {
                        esperado = ejecucion::kDesbordamiento;
                    } else if (i < 0 || n < 0 || qint64(i) * 2 > m.usado() ||
                               (qint64(i) + n) * 2 > m.usado()) {
                        esperado = ejecucion::kFueraDeRango;
                    } else {
                        // Capacity stays as it is; only HeapMinimize, Clear and an empty TheString
                        // lower it.
                        m.s.erase(static_cast<size_t>(i), static_cast<size_t>(n));
                    }
                    b.Remove(i, n);
                    break;
                }
                case 5: {  // TheString
                    const std::u16string t = texto(l);
                    if (t.empty()) {
                        m.s.clear();
                        m.capacidad = 0;
                    } else {
                        const qint64 bytes = static_cast<qint64>(t.size()) * 2;
                        // The new text replaces the old, so its whole size is set against the
                        // capacity, which grows by whole chunks and never shrinks here.
                        qint64 c = m.capacidad;
                        while (c < bytes) c += m.bloque;
                        if (c > kMaximo) {
                            esperado = ejecucion::kDesbordamiento;
                        } else {
                            m.capacidad = c;
                            m.s = t;
                        }
                    }
                    b.TheString(q(t));
                    break;
                }
                case 6:  // Clear
                    m.s.clear();
                    m.capacidad = 0;
                    b.Clear();
                    break;
                case 7: {  // ChunkSize
                    const qint32 c = bloque(l);
                    // A new size changes no capacity already held; it counts from the next growth
                    // or HeapMinimize.
                    if (c < 1)
                        esperado = ejecucion::kLlamadaNoValida;
                    else if (fuera(qint64(c) * 2))
                        esperado = ejecucion::kDesbordamiento;
                    else
                        m.bloque = qint64(c) * 2;
                    b.ChunkSize(c);
                    break;
                }
                case 8: {  // HeapMinimize
                    // Whole chunks off while the spare room stays above one chunk.
                    const qint64 libre = m.capacidad - m.usado();
                    // With 32768 bytes held, 100 used and chunks of 16384, 32667 / 16384 = 1 chunk
                    // goes. The -1 keeps one full chunk when the spare room is an exact multiple.
                    if (libre > m.bloque) m.capacidad -= (libre - 1) / m.bloque * m.bloque;
                    b.HeapMinimize();
                    break;
                }
                case 9: {  // Find
                    const std::u16string t = texto(l);
                    const qint32 desde = indice(l, static_cast<qint64>(m.s.size()));
                    const qint32 comparacion = static_cast<qint32>(l.byte() % 3);
                    if (comparacion == 2) {
                        esperado = ejecucion::kLlamadaNoValida;
                    } else {
                        // Positions count from 1, and zero or a negative start means the
                        // beginning.
                        const size_t inicio = desde <= 0 ? 0 : static_cast<size_t>(desde) - 1;
                        const std::u16string& donde = comparacion ? plegado(m.s) : m.s;
                        // A start just past the last character is still searched, so an empty text
                        // is found there: length 5 and start 6 give 6. Further on the answer is 0,
                        // not an error.
                        const size_t p = inicio > m.s.size()
                                             ? std::u16string::npos
                                             : donde.find(comparacion ? plegado(t) : t, inicio);
                        hallarEsperado = p == std::u16string::npos ? 0 : static_cast<qint32>(p + 1);
                    }
                    hallado = b.Find(q(t), desde, comparacion);
                    break;
                }
            }
        } catch (const ErrorTrelvada& e) {
            obtenido = e.info().numero;
        }
        // Catches a missing refusal, an unexpected one and a wrong error number alike.
        if (obtenido != esperado) __builtin_trap();
        if (hallado != hallarEsperado && obtenido == 0) __builtin_trap();
        // The builder counts characters and the model bytes; the 64-bit factor keeps the doubling
        // from overflowing.
        if (b.toString() != q(m.s) || b.Length() * qint64(2) != m.usado() ||
            b.Capacity() * qint64(2) != m.capacidad || b.ChunkSize() * qint64(2) != m.bloque)
            __builtin_trap();
        if (b.Length() > b.Capacity()) __builtin_trap();
    }
    return 0;
}
