/*
 * Follows the structure of a compound document far enough to tell whether the workbook inside it
 * was cut short. Documento loads the sector allocation table, finds the workbook stream in the
 * directory and joins its sectors; faltanteDeFlujo then walks the stream's BIFF records, matching
 * starts with ends and listed sheets with those present. Two internal exceptions separate the
 * outcomes: NoSeSigue becomes "nothing to report", Cortado becomes the text of what is missing.
 * FaltanteDeLibro catches both.
 */
#include "import/fuentes/LibroCompuesto.h"

#include <QByteArray>
#include <QSet>
#include <QStringList>
#include <vector>

#include "import/fuentes/Mensajes.h"

namespace trelvada::importacion {

namespace {

// Links from this value up end a chain; the loops test for it with `<`.
constexpr quint32 kFinDeCadena = 0xFFFFFFFE;
constexpr quint32 kLibre = 0xFFFFFFFF;

// Little-endian, at any alignment. The caller must have checked that the bytes exist: u16 reads
// two from `p`, u32 four. The bytes 00 10 00 00 give 0x1000, or 4096.
quint16 u16(QByteArrayView b, qsizetype p) {
    return static_cast<quint16>(static_cast<unsigned char>(b[p]) |
                                (static_cast<unsigned char>(b[p + 1]) << 8));
}
quint32 u32(QByteArrayView b, qsizetype p) {
    return u16(b, p) | (static_cast<quint32>(u16(b, p + 2)) << 16);
}

// Thrown inside: the container cannot be followed, so the spreadsheet reader decides.
struct NoSeSigue {};
// Thrown inside: the stream's data is not all in the file.
struct Cortado {
    QString que;
};

class Documento {
  public:
    explicit Documento(QByteArrayView b) : b_(b) {
        if (b.size() < 512 || !b.startsWith(QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
            throw NoSeSigue{};
        const quint16 corrimiento = u16(b, 0x1E);
        if (corrimiento != 9 && corrimiento != 12) throw NoSeSigue{};
        // A shift of 9 gives sectors of 512 bytes, 12 gives 4096.
        sector_ = qsizetype(1) << corrimiento;
        // 2^6 is 64, the piece size that leerMini takes as fixed.
        if (u16(b, 0x20) != 6) throw NoSeSigue{};
        // Streams smaller than this size live in the mini stream; flujo chooses the reader by it.
        corte_ = u32(b, 0x38);

        // The sectors of the allocation table: 109 in the header, the rest in the DIFAT chain.
        std::vector<quint32> sectoresFat;
        const quint32 cantidadFat = u32(b, 0x2C);
        for (int i = 0; i < 109 && sectoresFat.size() < cantidadFat; ++i)
            sectoresFat.push_back(u32(b, 0x4C + 4 * i));
        quint32 difat = u32(b, 0x44);
        const qsizetype porSector = sector_ / 4;
        for (qsizetype vueltas = 0; sectoresFat.size() < cantidadFat && difat < kFinDeCadena; ++vueltas) {
            // A chain cannot visit more sectors than the file has, so further turns mean that it
            // loops.
            if (vueltas > b.size() / sector_) throw NoSeSigue{};
            const qsizetype p = posicion(difat);
            // The last entry of a DIFAT sector is the link to the next one: 512-byte sectors hold
            // 128 entries, of which 127 name table sectors.
            for (qsizetype i = 0; i + 1 < porSector && sectoresFat.size() < cantidadFat; ++i)
                sectoresFat.push_back(u32(b, p + 4 * i));
            difat = u32(b, p + 4 * (porSector - 1));
        }
        if (sectoresFat.size() < cantidadFat) throw NoSeSigue{};
        for (quint32 s : sectoresFat) {
            const qsizetype p = posicion(s);
            for (qsizetype i = 0; i < porSector; ++i) fat_.push_back(u32(b, p + 4 * i));
        }
        // Needs `fat_` complete, since leerCadena follows its links.
        minifat_ = leerCadena(u32(b, 0x3C), -1, false);
    }

    // The bytes of the stream named `nombre` (any case); nothing when there is none.
    std::optional<QByteArray> flujo(const QStringList& nombres) {
        const QByteArray dir = leerCadena(u32(b_, 0x30), -1, false);
        QByteArray miniflujo;
        bool conMini = false;
        // Directory entries are 128 bytes each. They are tried in directory order, so the first
        // stream that matches any of the names is the one returned.
        for (qsizetype e = 0; e + 128 <= dir.size(); e += 128) {
            const QByteArrayView entrada(dir.constData() + e, 128);
            const int largoNombre = std::min<int>(u16(entrada, 64), 64);
            QString nombre;
            // The stored length counts bytes and includes the closing NUL: "Workbook" has 18, and
            // the loop takes the 8 characters at offsets 0 to 14.
            for (int i = 0; i + 1 < largoNombre - 1; i += 2) nombre += QChar(u16(entrada, i));
            const int tipo = static_cast<unsigned char>(entrada[66]);
            const quint32 inicio = u32(entrada, 116);
            const qint64 tam = u32(entrada, 120);
            // The first entry must be the root, which says where the mini stream starts and how
            // long it is. Small streams found later cannot be read without it.
            if (e == 0) {
                if (tipo != 5) throw NoSeSigue{};
                miniRaiz_ = inicio;
                miniTam_ = tam;
                continue;
            }
            if (tipo != 2) continue;
            bool buscado = false;
            for (const QString& n : nombres) buscado = buscado || nombre.compare(n, Qt::CaseInsensitive) == 0;
            if (!buscado) continue;
            if (tam >= corte_) return leerCadena(inicio, tam, true);
            if (!conMini) {
                miniflujo = leerCadena(miniRaiz_, miniTam_, true);
                conMini = true;
            }
            return leerMini(miniflujo, inicio, tam);
        }
        return std::nullopt;
    }

  private:
    // The header takes the place of one sector, so sector 0 starts at `sector_` and, with 512-byte
    // sectors, sector 3 at 2048. Used for the allocation tables, which must lie whole within the
    // file.
    qsizetype posicion(quint32 s) const {
        const qsizetype p = (qsizetype(s) + 1) * sector_;
        if (s >= kFinDeCadena - 4 || p + sector_ > b_.size()) throw NoSeSigue{};
        return p;
    }

    // A chain of sectors from `inicio`. With `datos` (a stream's content) a chain that leaves the
    // file or stops before `tam` bytes means the stream was cut.
    QByteArray leerCadena(quint32 inicio, qint64 tam, bool datos) {
        QByteArray r;
        quint32 s = inicio;
        const qsizetype maximo = b_.size() / sector_ + 1;
        // A negative `tam` means the length is unknown, and the chain is read to its end mark.
        for (qsizetype vueltas = 0; s < kFinDeCadena && (tam < 0 || r.size() < tam); ++vueltas) {
            if (vueltas > maximo || s >= fat_.size()) throw NoSeSigue{};
            const qsizetype p = (qsizetype(s) + 1) * sector_;
            // A stream's last sector needs only the bytes the stream still takes.
            const qsizetype falta = tam < 0 ? sector_ : std::min<qint64>(sector_, tam - r.size());
            // With 512-byte sectors a stream of 5000 bytes needs only 392 from its tenth sector,
            // so a file that ends right after them still counts as whole.
            if (p + falta > b_.size()) {
                if (datos) throw Cortado{mensajes::kLibroCortado};
                throw NoSeSigue{};
            }
            r.append(b_.constData() + p, falta);
            s = fat_[s];
            // A sector in use cannot link to a free one: the table contradicts itself, which is no
            // proof of a cut.
            if (s == kLibre) throw NoSeSigue{};
        }
        if (tam >= 0) {
            // The chain ended properly but holds less than the directory declares.
            if (r.size() < tam) throw Cortado{mensajes::kLibroCortado};
            r.truncate(tam);
        }
        return r;
    }

    // As leerCadena, but over the 64-byte pieces of the mini stream, linked by `minifat_`. A
    // stream of 100 bytes takes two pieces, 128 bytes, and is trimmed to 100.
    QByteArray leerMini(const QByteArray& miniflujo, quint32 inicio, qint64 tam) {
        QByteArray r;
        quint32 s = inicio;
        const qsizetype mini = 64;
        const qsizetype entradas = minifat_.size() / 4;
        for (qsizetype vueltas = 0; s < kFinDeCadena && r.size() < tam; ++vueltas) {
            if (vueltas > entradas || qsizetype(s) >= entradas) throw NoSeSigue{};
            const qsizetype p = qsizetype(s) * mini;
            if (p + mini > miniflujo.size()) throw Cortado{mensajes::kLibroCortado};
            r.append(miniflujo.constData() + p, mini);
            s = u32(minifat_, 4 * qsizetype(s));
        }
        if (r.size() < tam) throw Cortado{mensajes::kLibroCortado};
        r.truncate(tam);
        return r;
    }

    QByteArrayView b_;
    qsizetype sector_ = 512;
    qint64 corte_ = 4096;
    std::vector<quint32> fat_;
    QByteArray minifat_;
    quint32 miniRaiz_ = kFinDeCadena;
    qint64 miniTam_ = 0;
};

bool esBof(quint16 tipo) {
    return tipo == 0x0809 || tipo == 0x0409 || tipo == 0x0209 || tipo == 0x0009;
}

// The name of a sheet in its BOUNDSHEET record (BIFF8: a 16-bit or compressed string; BIFF5: bytes).
QString nombreHoja(QByteArrayView datos) {
    if (datos.size() < 8) return {};
    const int largo = static_cast<unsigned char>(datos[6]);
    const bool ancho = (static_cast<unsigned char>(datos[7]) & 1) != 0;
    QString r;
    for (int i = 0; i < largo; ++i) {
        const qsizetype p = 8 + (ancho ? 2 * i : i);
        if (p + (ancho ? 2 : 1) > datos.size()) break;
        r += ancho ? QChar(u16(datos, p)) : QChar(static_cast<unsigned char>(datos[p]));
    }
    return r;
}

// Walks the records, each a type, a length and that many bytes. `profundidad` counts open
// substreams, and since anything but a BOF at depth 0 ends the walk, it cannot go negative.
std::optional<QString> faltanteDeFlujo(const QByteArray& f) {
    struct Hoja {
        quint32 inicio;
        QString nombre;
    };
    std::vector<Hoja> hojas;
    QSet<qsizetype> inicios;
    qsizetype pos = 0, inicioActual = 0;
    int profundidad = 0;
    bool enGlobales = true;
    while (pos + 4 <= f.size()) {
        const quint16 tipo = u16(f, pos);
        const quint16 largo = u16(f, pos + 2);
        if (profundidad == 0 && !esBof(tipo)) break;  // past the last substream: padding
        // A record that runs past the end stops the walk with its substream still open, which is
        // reported below.
        if (pos + 4 + largo > f.size()) break;
        if (esBof(tipo)) {
            // Substreams can nest, such as a chart inside a sheet; only the outermost starts are
            // kept, to compare with the sheet list.
            if (profundidad == 0) {
                inicios.insert(pos);
                inicioActual = pos;
            }
            ++profundidad;
        } else if (tipo == 0x000A) {
            // The globals are the first outermost substream, so the first return to depth 0 closes
            // them.
            if (--profundidad == 0) enGlobales = false;
        } else if (tipo == 0x0085 && enGlobales && profundidad == 1 && largo >= 4) {
            const QByteArrayView datos(f.constData() + pos + 4, largo);
            // The record's first four bytes are the offset in the stream where the sheet's BOF
            // should be.
            hojas.push_back({u32(datos, 0), nombreHoja(datos)});
        }
        pos += 4 + largo;
    }
    // A sheet without a name is called by its position, counted from 1. An offset not in the list
    // gives an empty string, which faltaFinDeHoja shows as "?".
    auto hojaEn = [&](qsizetype inicio) -> QString {
        for (size_t i = 0; i < hojas.size(); ++i)
            if (hojas[i].inicio == inicio)
                return hojas[i].nombre.isEmpty() ? QString::number(i + 1) : hojas[i].nombre;
        return {};
    };
    // Tested before the sheet list: a cut inside one sheet also loses those after it, and the
    // message should name the place where the data stops.
    if (profundidad > 0) {
        if (enGlobales) return mensajes::kFaltaFinDeDatosGenerales;
        const QString hoja = hojaEn(inicioActual);
        return mensajes::faltaFinDeHoja(hoja);
    }
    for (size_t i = 0; i < hojas.size(); ++i)
        if (!inicios.contains(hojas[i].inicio))
            return mensajes::faltaHoja(hojas[i].nombre.isEmpty() ? QString::number(i + 1) : hojas[i].nombre);
    return std::nullopt;
}

}  // namespace

std::optional<QString> FaltanteDeLibro(QByteArrayView bytes) {
    try {
        Documento d(bytes);
        const auto f = d.flujo({QStringLiteral("Workbook"), QStringLiteral("Book")});
        if (!f) return std::nullopt;
        return faltanteDeFlujo(*f);
    } catch (const NoSeSigue&) {
        return std::nullopt;
    } catch (const Cortado& c) {
        return c.que;
    }
}

}  // namespace trelvada::importacion
