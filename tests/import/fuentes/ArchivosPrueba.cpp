/*
 * Builds spreadsheet and DBF files byte by byte, so that tests can read real formats without
 * stored samples. For a spreadsheet, the sheets become a stream of records, which may be cut short
 * and is then wrapped in a compound document; a DBF table is written straight from its fields and
 * records. Numbers are appended low byte first by a few small helpers, so the order of the calls
 * is the file's layout: adding or removing one shifts what follows.
 */
#include "ArchivosPrueba.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cstring>

namespace trelvada::importacion::archivos {

namespace {

// Keeps the low 16 bits and drops the rest: 0x1234 is written as 34 12.
void u16(QByteArray& b, quint32 v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}
void u32(QByteArray& b, quint32 v) {
    u16(b, v & 0xFFFF);
    u16(b, v >> 16);
}
// Overwrites four bytes already in the array, for values known only after later parts are written.
void poner32(QByteArray& b, qsizetype pos, quint32 v) {
    for (int i = 0; i < 4; ++i) b[pos + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void utf16(QByteArray& b, const QString& s) {
    for (QChar c : s) u16(b, c.unicode());
}
// The size field has 16 bits and nothing is split into continuation records, so the test data must
// stay small enough for a single record.
void registro(QByteArray& flujo, quint16 tipo, const QByteArray& datos) {
    u16(flujo, tipo);
    u16(flujo, static_cast<quint32>(datos.size()));
    flujo.append(datos);
}
QByteArray bof(quint16 tipo) {
    QByteArray d;
    u16(d, 0x0600);
    u16(d, tipo);
    u16(d, 0x0DBB);
    u16(d, 0x07CC);
    u32(d, 0);
    u32(d, 0x06);
    return d;
}

// A compound document holding one stream, "Workbook", of at least 4096 bytes (so that it lives in
// regular sectors, not in the mini stream).
QByteArray documentoCompuesto(QByteArray flujo) {
    // Padding goes first to the 4096 minimum, then to whole 512-byte sectors: 5000 bytes become
    // 5120, ten sectors.
    if (flujo.size() < 4096) flujo.append(QByteArray(4096 - flujo.size(), '\0'));
    if (flujo.size() % 512) flujo.append(QByteArray(512 - flujo.size() % 512, '\0'));
    const quint32 sectoresFlujo = static_cast<quint32>(flujo.size() / 512);
    // The single FAT sector holds 128 entries of four bytes. The FAT and the directory take two,
    // which leaves 126 sectors, or 64512 bytes, for the stream.
    EXPECT_LE(sectoresFlujo + 2, 128u);

    QByteArray cab;
    cab.append(QByteArray::fromHex("D0CF11E0A1B11AE1"));
    cab.append(QByteArray(16, '\0'));
    u16(cab, 0x003E);
    u16(cab, 0x0003);
    u16(cab, 0xFFFE);
    u16(cab, 9);
    u16(cab, 6);
    cab.append(QByteArray(6, '\0'));
    u32(cab, 0);           // directory sectors (v3)
    u32(cab, 1);           // FAT sectors
    u32(cab, 1);           // first directory sector
    u32(cab, 0);           // transaction
    u32(cab, 0x1000);      // mini stream cutoff
    u32(cab, 0xFFFFFFFE);  // mini FAT
    u32(cab, 0);
    u32(cab, 0xFFFFFFFE);  // DIFAT
    u32(cab, 0);
    u32(cab, 0);  // the FAT is sector 0
    // Fills the other 108 places of the FAT list, which brings the header to exactly 512 bytes.
    // Sector 0 starts right after it.
    for (int i = 1; i < 109; ++i) u32(cab, 0xFFFFFFFF);

    QByteArray fat;
    u32(fat, 0xFFFFFFFD);
    u32(fat, 0xFFFFFFFE);
    // The stream starts at sector 2, so entry 2 + i points to sector 3 + i and the last one ends
    // the chain. With eight sectors, entries 2 to 8 hold 3 to 9 and entry 9 is the end.
    for (quint32 i = 0; i < sectoresFlujo; ++i) u32(fat, i + 1 < sectoresFlujo ? 3 + i : 0xFFFFFFFE);
    while (fat.size() < 512) u32(fat, 0xFFFFFFFF);

    // Produces a directory entry of 128 bytes. The name must leave room for its terminator within
    // 64 bytes, and its length is counted in bytes with the terminator: Workbook gives (8 + 1) * 2
    // = 18.
    auto entrada = [](const QString& nombre, int tipo, quint32 hijo, quint32 inicio, quint32 tam) {
        QByteArray e;
        utf16(e, nombre);
        e.append(QByteArray(64 - e.size(), '\0'));
        u16(e, nombre.isEmpty() ? 0 : static_cast<quint32>((nombre.size() + 1) * 2));
        e.append(static_cast<char>(tipo));
        e.append(static_cast<char>(1));
        u32(e, 0xFFFFFFFF);
        u32(e, 0xFFFFFFFF);
        u32(e, hijo);
        e.append(QByteArray(16 + 4 + 16, '\0'));
        u32(e, inicio);
        u32(e, tam);
        u32(e, 0);
        return e;
    };
    QByteArray dir;
    // The root's child is entry 1, the Workbook, whose size includes the padding. Two empty
    // entries complete the four that fill a sector.
    dir.append(entrada(QStringLiteral("Root Entry"), 5, 1, 0xFFFFFFFE, 0));
    dir.append(entrada(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 2, static_cast<quint32>(flujo.size())));
    dir.append(entrada(QString(), 0, 0xFFFFFFFF, 0, 0));
    dir.append(entrada(QString(), 0, 0xFFFFFFFF, 0, 0));

    return cab + fat + dir + flujo;
}

}  // namespace

// Writes the workbook's general part first and the sheets after it. If inicios is given, it
// receives the position where each sheet begins, which lets a caller cut or alter the stream at a
// known place.
QByteArray flujoXls(const std::vector<Hoja>& hojas, std::vector<qsizetype>* inicios) {
    // Shared strings first: every text cell points into the table.
    QStringList textos;
    // Repeated texts are kept once, in order of appearance; that position is the index the cells
    // write later.
    for (const auto& h : hojas)
        for (const auto& fila : h.celdas)
            for (const auto& c : fila)
                if (c.typeId() == QMetaType::QString && !textos.contains(c.toString()))
                    textos << c.toString();

    QByteArray flujo;
    registro(flujo, 0x0809, bof(0x0005));
    {
        QByteArray d;
        u16(d, 1200);
        registro(flujo, 0x0042, d);
    }
    std::vector<qsizetype> posiciones;
    for (const auto& h : hojas) {
        QByteArray d;
        // The sheet's offset is the first field after the four-byte record header. It is written
        // as zero here and its place remembered: a record starting at 50 has it at 54.
        posiciones.push_back(flujo.size() + 4);
        u32(d, 0);
        d.append('\0');
        d.append('\0');
        d.append(static_cast<char>(h.nombre.size()));
        d.append('\1');
        utf16(d, h.nombre);
        registro(flujo, 0x0085, d);
    }
    {
        QByteArray d;
        u32(d, static_cast<quint32>(textos.size()));
        u32(d, static_cast<quint32>(textos.size()));
        for (const QString& t : textos) {
            u16(d, static_cast<quint32>(t.size()));
            d.append('\1');
            utf16(d, t);
        }
        registro(flujo, 0x00FC, d);
    }
    registro(flujo, 0x000A, {});

    for (size_t i = 0; i < hojas.size(); ++i) {
        if (inicios) inicios->push_back(flujo.size());
        // The sheet starts at the current end of the stream, so its offset can now be filled in.
        poner32(flujo, posiciones[i], static_cast<quint32>(flujo.size()));
        const auto& h = hojas[i];
        registro(flujo, 0x0809, bof(0x0010));
        // Rows may differ in length; the widest one sets the column count.
        size_t columnas = 0;
        for (const auto& fila : h.celdas) columnas = std::max(columnas, fila.size());
        {
            QByteArray d;
            u32(d, 0);
            u32(d, static_cast<quint32>(h.celdas.size()));
            u16(d, 0);
            u16(d, static_cast<quint32>(columnas));
            u16(d, 0);
            registro(flujo, 0x0200, d);
        }
        for (size_t f = 0; f < h.celdas.size(); ++f) {
            for (size_t c = 0; c < h.celdas[f].size(); ++c) {
                const QVariant& v = h.celdas[f][c];
                // An empty cell writes no record, but the column number still advances, so the
                // cells after it keep their place.
                if (v.isNull()) continue;
                QByteArray d;
                u16(d, static_cast<quint32>(f));
                u16(d, static_cast<quint32>(c));
                u16(d, 0);
                if (v.typeId() == QMetaType::QString) {
                    u32(d, static_cast<quint32>(textos.indexOf(v.toString())));
                    registro(flujo, 0x00FD, d);
                } else {
                    const double x = v.toDouble();
                    char bytes[8];
                    // The double is copied in the machine's own byte order, so it matches the rest
                    // of the file on a little-endian machine.
                    std::memcpy(bytes, &x, 8);
                    d.append(bytes, 8);
                    registro(flujo, 0x0203, d);
                }
            }
        }
        registro(flujo, 0x000A, {});
    }
    return flujo;
}

// A negative corteFlujo keeps the whole stream. The cut is made before wrapping, so the container
// stays well formed and the damage is confined to the workbook inside.
QByteArray libroXls(const std::vector<Hoja>& hojas, qsizetype corteFlujo) {
    QByteArray flujo = flujoXls(hojas);
    if (corteFlujo >= 0) flujo.truncate(corteFlujo);
    return documentoCompuesto(flujo);
}

QByteArray tablaDbf(const std::vector<CampoDbf>& campos, const std::vector<RegistroDbf>& registros,
                    unsigned char version) {
    // One byte for the deletion mark plus the field widths: fields of 8 and 12 give records of 21
    // bytes and a header of 32 + 64 + 1 = 97.
    int largoRegistro = 1;
    for (const auto& c : campos) largoRegistro += c.largo;
    const int largoEncabezado = 32 + 32 * static_cast<int>(campos.size()) + 1;

    QByteArray b;
    b.append(static_cast<char>(version));
    b.append(static_cast<char>(124));
    b.append(static_cast<char>(3));
    b.append(static_cast<char>(15));
    u32(b, static_cast<quint32>(registros.size()));
    u16(b, static_cast<quint32>(largoEncabezado));
    u16(b, static_cast<quint32>(largoRegistro));
    b.append(QByteArray(17, '\0'));
    b.append(static_cast<char>(0x03));  // Windows-1252
    b.append(QByteArray(2, '\0'));
    for (const auto& c : campos) {
        // At most ten bytes of the name are kept, so the eleven-byte slot ends in at least one
        // zero.
        QByteArray n = c.nombre.left(10);
        n.append(QByteArray(11 - n.size(), '\0'));
        b.append(n);
        b.append(c.tipo);
        b.append(QByteArray(4, '\0'));
        b.append(static_cast<char>(c.largo));
        b.append(static_cast<char>(c.decimales));
        b.append(QByteArray(14, '\0'));
    }
    b.append('\x0D');
    for (const auto& r : registros) {
        // A deleted record is still written and counted in the header; the asterisk is its sole
        // difference.
        b.append(r.borrado ? '*' : ' ');
        for (size_t k = 0; k < campos.size(); ++k) {
            // Missing values become blanks, long ones are cut and short ones are padded on the
            // right, which keeps the records at the declared length. A right-aligned number must
            // come already padded.
            QByteArray v = k < r.valores.size() ? r.valores[k] : QByteArray();
            v = v.left(campos[k].largo);
            v.append(QByteArray(campos[k].largo - v.size(), ' '));
            b.append(v);
        }
    }
    b.append('\x1A');
    return b;
}

// A failed ASSERT returns from this function but not from the test that called it, which goes on
// without the file.
void escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
    f.write(bytes);
}

}  // namespace trelvada::importacion::archivos
