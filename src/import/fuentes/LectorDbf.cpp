#include "import/fuentes/LectorDbf.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "import/fuentes/ArchivoLeido.h"
#include "import/fuentes/Mensajes.h"
#include "import/fuentes/OutsideSource.h"
#include "import/fuentes/Texto1252.h"
#include "platform/Error.h"
#include "platform/Moneda.h"

namespace trelvada::importacion {

namespace {

struct CampoDbf {
    QString nombre;
    char tipo = 'C';
    int desplazamiento = 0;  // within the record, after the deletion flag
    int largo = 0;
    int decimales = 0;
    // The first value of a number field read with thousands marks and no decimal mark, for the
    // notice that says so.
    std::optional<std::pair<QString, Moneda>> leidoConMiles;
};

quint32 u32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24);
}
quint16 u16(const unsigned char* p) {
    return static_cast<quint16>(p[0] | (p[1] << 8));
}

[[noreturn]] void invalido(const QString& archivo, const QString& que) {
    throw ErrorTrelvada(errores::kArchivo, mensajes::tablaDbfInvalida(archivo, que),
                        mensajes::kOrigenExterno);
}

// Digits a double holds exactly whatever they are.
constexpr int kCifrasExactas = 15;

// Significant digits of a number text: no leading zeros, no trailing zeros after the point.
int cifras(const QString& t) {
    qsizetype inicio = 0, fin = t.size();
    while (inicio < fin && !(t[inicio].isDigit() && t[inicio] != QLatin1Char('0'))) ++inicio;
    if (t.contains(QLatin1Char('.')))
        while (fin > inicio && (t[fin - 1] == QLatin1Char('0') || t[fin - 1] == QLatin1Char('.'))) --fin;
    int n = 0;
    for (qsizetype i = inicio; i < fin; ++i)
        if (t[i].isDigit()) ++n;
    return n;
}

// A currency field (ten-thousandths): a number while a double holds it exactly, else its exact
// decimal text.
QVariant moneda(qint64 v) {
    constexpr qint64 kExacto = 1'000'000'000'000'000LL;  // 10^15
    if (v > -kExacto && v < kExacto) return static_cast<double>(v) / 10000.0;
    const quint64 a = v < 0 ? 0 - static_cast<quint64>(v) : static_cast<quint64>(v);
    return QStringLiteral("%1%2.%3")
        .arg(v < 0 ? QStringLiteral("-") : QString())
        .arg(a / 10000)
        .arg(a % 10000, 4, 10, QLatin1Char('0'));
}

QString fechaIso(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// A value its field's header says is damaged goes as its bytes: the import names it and leaves its
// record out, where a text ("01032024", "1,5") would be read by the forms a text file may use.
QVariant danado(const QString& t) {
    return QVariant(t.toLatin1());
}

// A number field's text read by its header's `decimales`: with decimals declared, the last mark is
// the decimal mark when at most that many digits follow it (writers that leave the trailing zeros
// out write fewer); every other mark groups thousands (one to three whole digits before the first,
// not led by a zero; three digits after each; one mark throughout, not the decimal one). The number
// in plain form ("-12500", "12.5"); nothing when the text contradicts the header.
struct NumeroDbf {
    QString plano;
    bool soloMiles = false;  // its marks all grouped thousands
};
std::optional<NumeroDbf> numeroPorEncabezado(QStringView t, int decimales) {
    qsizetype i = 0;
    QString signo;
    if (!t.isEmpty() && (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+'))) {
        if (t[0] == QLatin1Char('-')) signo = QStringLiteral("-");
        i = 1;
    }
    QString digitos;
    std::vector<std::pair<qsizetype, QChar>> marcas;  // the digits before each mark, and the mark
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
        else if (c == QLatin1Char('.') || c == QLatin1Char(','))
            marcas.push_back({digitos.size(), c});
        else
            return std::nullopt;
    }
    if (digitos.isEmpty()) return std::nullopt;
    qsizetype enteros = digitos.size();
    QChar decimal;
    if (!marcas.empty() && decimales > 0 && digitos.size() > marcas.back().first &&
        digitos.size() - marcas.back().first <= decimales) {
        decimal = marcas.back().second;
        enteros = marcas.back().first;
        marcas.pop_back();
    }
    if (!marcas.empty()) {
        const QChar miles = marcas.front().second;
        if (miles == decimal || marcas.front().first < 1 || marcas.front().first > 3 ||
            digitos[0] == QLatin1Char('0'))
            return std::nullopt;
        for (size_t k = 0; k < marcas.size(); ++k) {
            const qsizetype fin = k + 1 < marcas.size() ? marcas[k + 1].first : enteros;
            if (marcas[k].second != miles || fin - marcas[k].first != 3) return std::nullopt;
        }
    }
    NumeroDbf r;
    r.plano = signo + (enteros > 0 ? digitos.left(enteros) : QStringLiteral("0"));
    if (enteros < digitos.size()) r.plano += QLatin1Char('.') + digitos.mid(enteros);
    r.soloMiles = !marcas.empty() && decimal.isNull();
    return r;
}

QVariant valorDe(CampoDbf& c, const unsigned char* p) {
    const char* s = reinterpret_cast<const char*>(p);
    switch (c.tipo) {
        case 'C': {
            QString t = desde1252(s, c.largo);
            qsizetype n = t.size();
            while (n > 0 && (t[n - 1] == QLatin1Char(' ') || t[n - 1] == QChar(0))) --n;
            return t.left(n);
        }
        case 'N':
        case 'F': {
            const QString t = QString::fromLatin1(s, c.largo).trimmed();
            if (t.isEmpty()) return QVariant();
            // The header is the field's notation: a value that contradicts it, or that is no number
            // at all ("nan", letters, NULs), is named by the import instead of being guessed at.
            const auto n = numeroPorEncabezado(t, c.decimales);
            if (!n) return danado(t);
            if (n->soloMiles && !c.leidoConMiles)
                if (const auto m = Moneda::parsear(n->plano, QLatin1Char('.'), QLatin1Char(',')))
                    c.leidoConMiles = std::pair{t, *m};
            // Past the fourth decimal only zeros fit an amount: any other digit would be lost, so the
            // value goes as the file writes it, for the import to refuse it by name as it refuses
            // such a text.
            if (const qsizetype punto = n->plano.indexOf(QLatin1Char('.')); punto >= 0)
                for (qsizetype k = punto + 5; k < n->plano.size(); ++k)
                    if (n->plano[k] != QLatin1Char('0')) return t;
            bool ok = false;
            if (c.decimales == 0) {
                const qint64 v = n->plano.toLongLong(&ok);
                if (ok) return QVariant::fromValue<qint64>(v);
            }
            const double d = n->plano.toDouble(&ok);
            if (!ok || !std::isfinite(d)) return danado(t);
            // The text is exact: a number a double cannot hold keeps it.
            return cifras(n->plano) > kCifrasExactas ? QVariant(n->plano) : QVariant(d);
        }
        case 'D': {
            const QString t = QString::fromLatin1(s, c.largo);
            // Blanks are no date; a field holds yyyyMMdd, and anything else (a header that declares
            // another width included) is a damaged date.
            if (t.trimmed().isEmpty()) return QVariant();
            if (c.largo != 8) return danado(t);
            bool digitos = true;
            for (const QChar ch : t) digitos = digitos && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
            const QDate d =
                digitos ? QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt()) : QDate();
            if (d.isValid()) return fechaIso(d);
            return danado(t);
        }
        case 'L': {
            switch (s[0]) {
                case 'T':
                case 't':
                case 'Y':
                case 'y':
                    return QVariant::fromValue<qint64>(1);
                case 'F':
                case 'f':
                case 'N':
                case 'n':
                    return QVariant::fromValue<qint64>(0);
                default:
                    return QVariant();
            }
        }
        case 'I':
            if (c.largo != 4) return QVariant();
            return QVariant::fromValue<qint64>(static_cast<qint32>(u32(p)));
        case 'Y': {
            if (c.largo != 8) return QVariant();
            qint64 v = 0;
            std::memcpy(&v, p, 8);
            return moneda(v);
        }
        case 'B': {
            if (c.largo != 8) return QVariant();
            double d = 0;
            std::memcpy(&d, p, 8);
            return d;
        }
        case 'T': {
            if (c.largo != 8) return QVariant();
            const qint32 dia = static_cast<qint32>(u32(p));
            const qint32 ms = static_cast<qint32>(u32(p + 4));
            if (dia <= 0 || ms < 0 || ms >= 86400000) return QVariant();
            const QDate d = QDate::fromJulianDay(dia);
            if (!d.isValid()) return QVariant();
            const QTime h = QTime::fromMSecsSinceStartOfDay(ms);
            return fechaIso(d) + QLatin1Char(' ') + h.toString(QStringLiteral("HH:mm:ss"));
        }
        default:
            return QVariant();
    }
}

}  // namespace

QString LectorDbf::nombreTabla(const QString& ruta) {
    return QFileInfo(ruta).completeBaseName();
}

void LectorDbf::cargar(const QByteArray& bytes, OutsideSource& destino, const QString& tabla) {
    cargar(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(), destino, tabla, tabla);
}

void LectorDbf::cargar(const unsigned char* d, qsizetype tam, OutsideSource& destino, const QString& tabla,
                       const QString& archivo) {
    if (tam < 32) invalido(archivo, mensajes::kEncabezadoIncompleto);
    const unsigned char version = d[0];
    if ((version & 0x07) == 0x04) invalido(archivo, mensajes::kVersion7NoAdmitida);
    const quint32 registros = u32(d + 4);
    const quint16 largoEncabezado = u16(d + 8);
    const quint16 largoRegistro = u16(d + 10);
    if (largoEncabezado < 33 || largoEncabezado > tam || largoRegistro < 1)
        invalido(archivo, mensajes::kEncabezadoIncoherente);
    // A table cut short is refused whole: none of its records is taken for the statement.
    const qint64 completos = (tam - largoEncabezado) / largoRegistro;
    if (completos < static_cast<qint64>(registros))
        throw ErrorTrelvada(errores::kArchivo, mensajes::tablaDbfIncompleta(archivo, registros, completos),
                            mensajes::kOrigenExterno);

    std::vector<CampoDbf> campos;
    int desplazamiento = 1;
    for (qsizetype pos = 32; pos + 32 <= largoEncabezado && d[pos] != 0x0D; pos += 32) {
        CampoDbf c;
        const char* nombre = reinterpret_cast<const char*>(d + pos);
        c.nombre = QString::fromLatin1(nombre, static_cast<qsizetype>(strnlen(nombre, 11))).trimmed();
        c.tipo = static_cast<char>(d[pos + 11]);
        c.largo = d[pos + 16];
        c.decimales = d[pos + 17];
        c.desplazamiento = desplazamiento;
        desplazamiento += c.largo;
        if (c.tipo == '0') continue;  // FoxPro's hidden null-flags field
        campos.push_back(c);
    }
    if (campos.empty()) invalido(archivo, mensajes::kSinCampos);
    if (desplazamiento > largoRegistro) invalido(archivo, mensajes::kCamposExcedenElRegistro);

    QStringList nombres;
    for (const auto& c : campos) nombres << c.nombre;
    destino.crearTabla(tabla, nombres);
    destino.empezarCarga(tabla, static_cast<int>(campos.size()));
    QVariantList valores;
    for (quint32 r = 0; r < registros; ++r) {
        const qsizetype inicio = largoEncabezado + static_cast<qsizetype>(r) * largoRegistro;
        const unsigned char* reg = d + inicio;
        if (reg[0] == 0x1A) break;
        if (reg[0] == '*') continue;
        valores.clear();
        for (auto& c : campos) valores << valorDe(c, reg + c.desplazamiento);
        destino.agregarFila(valores);
    }
    destino.finCarga();
    for (const auto& c : campos)
        if (c.leidoConMiles)
            destino.agregarNota(mensajes::leidoConMiles(archivo, c.nombre, c.leidoConMiles->first,
                                                        c.leidoConMiles->second.textoPlano(2)));
}

void LectorDbf::cargarArchivo(const QString& ruta, OutsideSource& destino) {
    // Read whole, not mapped: a file cut or rewritten under a mapping would fault the reader.
    const QByteArray b = destino.leerArchivo(ruta);
    if (b.isEmpty()) invalido(ruta, mensajes::kEncabezadoIncompleto);
    cargar(reinterpret_cast<const unsigned char*>(b.constData()), b.size(), destino, nombreTabla(ruta), ruta);
}

}  // namespace trelvada::importacion
