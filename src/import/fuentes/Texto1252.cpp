/*
 * Turns a run of Windows-1252 bytes into a QString of the same length, one UTF-16 unit per byte,
 * taking 0x80 to 0x9F from a table.
 */
#include "import/fuentes/Texto1252.h"

namespace trelvada::importacion {

namespace {

// 0x80..0x9F of Windows-1252; the rest of the range matches Latin-1.
constexpr char16_t kAltos[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString desde1252(const char* datos, qsizetype largo) {
    QString r(largo, Qt::Uninitialized);
    QChar* d = r.data();
    for (qsizetype i = 0; i < largo; ++i) {
        // A plain char may be signed, which would make bytes from 0x80 up negative. Byte 0x80
        // gives kAltos[0], 0x20AC; 0xE9 stays 0xE9.
        const auto b = static_cast<unsigned char>(datos[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kAltos[b - 0x80]) : QChar(b);
    }
    return r;
}

}  // namespace trelvada::importacion
