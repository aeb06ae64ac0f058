/*
 * Works out which of "." and "," is the decimal mark, first from one amount text and then from a
 * whole column. LeerMarcas classifies the marks of a text, and agregar files that result under its
 * column, either as proof of a decimal mark or as a doubtful value. The queries contradiccion,
 * releidos and enMiles answer from what agregar stored, so their answers are final once every
 * value has been added.
 */
#include "import/fuentes/NotacionImporte.h"

namespace trelvada::importacion {

namespace {

const QChar kPunto(QLatin1Char('.'));
const QChar kComa(QLatin1Char(','));

QChar otra(QChar marca) {
    return marca == kPunto ? kComa : kPunto;
}

bool esMarca(QChar c) {
    return c == kPunto || c == kComa;
}

}  // namespace

// The result starts out as Ilegible, so a bare return of r before a reading is set rejects the
// text. For "1.234,56" the loop ends with primerGrupo 1, grupo 2, one point, one comma and "," as
// the last mark.
MarcasImporte LeerMarcas(QStringView texto) {
    using Lectura = MarcasImporte::Lectura;
    MarcasImporte r;
    QStringView t = texto.trimmed();
    if (!t.isEmpty() && (t.front() == QLatin1Char('-') || t.front() == QLatin1Char('+')))
        t = t.mid(1).trimmed();

    qsizetype puntos = 0, comas = 0;
    qsizetype primerGrupo = -1;     // digits before the first mark
    qsizetype grupo = 0;            // digits since the last mark
    bool intermediosDeTres = true;  // every group between two marks has three digits
    bool hayDigito = false;
    QChar ultima;
    qsizetype posUltima = -1;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit()) {
            ++grupo;
            hayDigito = true;
            continue;
        }
        if (!esMarca(c)) return r;
        // The first mark records the leading group; each later one closes a group between two
        // marks. The digits after the last mark stay in grupo and are checked separately below.
        if (primerGrupo < 0)
            primerGrupo = grupo;
        else if (grupo != 3)
            intermediosDeTres = false;
        (c == kPunto ? puntos : comas)++;
        ultima = c;
        posUltima = i;
        grupo = 0;
    }
    // An empty text or a lone sign would otherwise count as a legible amount without marks.
    if (!hayDigito) return r;
    const qsizetype marcas = puntos + comas;
    if (marcas == 0) {
        r.lectura = Lectura::Legible;
        return r;
    }
    // Whole digits a thousands mark may follow: one to three, not led by a zero.
    const bool cabeMiles = primerGrupo >= 1 && primerGrupo <= 3 && t.front() != QLatin1Char('0');
    // In "1,23450" the mark is at 1, so the check starts at index 6, finds "0" and accepts;
    // "1,23456" has "6" there and is refused.
    const auto conDecimal = [&](QChar decimal) {
        // Digits past the fourth decimal count only as zeros: any other would be lost.
        for (qsizetype i = posUltima + 1 + 4; i < t.size(); ++i)
            if (t[i] != QLatin1Char('0')) {
                r.lectura = Lectura::MasDeCuatroDecimales;
                return r;
            }
        r.decimal = decimal;
        r.lectura = Lectura::Legible;
        return r;
    };
    if (puntos > 0 && comas > 0) {
        // The last mark is the decimal one, once; the others group thousands.
        if ((ultima == kPunto ? puntos : comas) != 1 || !cabeMiles || !intermediosDeTres) return r;
        return conDecimal(ultima);
    }
    if (marcas > 1) {
        // One mark, repeated: it groups thousands, and the other one would be the decimal mark.
        if (!cabeMiles || !intermediosDeTres || grupo != 3) return r;
        r.decimal = otra(ultima);
        r.lectura = Lectura::Legible;
        return r;
    }
    // "12.500" stops here as doubtful. "0.500" and "1234.567" fail cabeMiles and go on to be read
    // as decimals.
    if (grupo == 3 && cabeMiles) {
        r.dudosa = ultima;
        r.lectura = Lectura::Legible;
        return r;
    }
    return conDecimal(ultima);
}

std::optional<Moneda> ImporteConNotacion(QStringView texto, QChar decimal, bool* fueraDeRango) {
    // With no decimal mark given, the marks present are thousands, so "12.500" is parsed with ","
    // as its decimal mark.
    if (decimal.isNull()) decimal = texto.contains(kPunto) ? kComa : kPunto;
    return Moneda::parsear(texto, decimal, otra(decimal), fueraDeRango);
}

// The reference points into columnas_ and may dangle once another column is added, so it must not
// be kept between calls.
ImportesPorColumna::Columna& ImportesPorColumna::columna(const QString& nombre) {
    for (Columna& c : columnas_)
        if (c.nombre == nombre) return c;
    columnas_.push_back(Columna{});
    columnas_.back().nombre = nombre;
    return columnas_.back();
}

void ImportesPorColumna::agregar(const QString& nombre, QStringView texto, qint64 registro, qsizetype indice,
                                 QStringView celda) {
    const MarcasImporte m = LeerMarcas(texto);
    // A legible value without marks, such as "1500", says nothing about notation and creates no
    // column.
    if (!m.legible() || (m.decimal.isNull() && m.dudosa.isNull())) return;
    Columna& c = columna(nombre);
    // Keeps the first example and copies its text, so the sample outlives the caller's views.
    const auto primera = [&](std::optional<Muestra>& muestra) {
        if (!muestra) muestra = Muestra{registro, (celda.isNull() ? texto : celda).toString()};
    };
    if (!m.decimal.isNull()) {
        primera(m.decimal == kPunto ? c.decimalPunto : c.decimalComa);
        return;
    }
    primera(m.dudosa == kPunto ? c.dudosaPunto : c.dudosaComa);
    if (const auto comoDecimal = ImporteConNotacion(texto, m.dudosa))
        (m.dudosa == kPunto ? c.comoDecimalPunto : c.comoDecimalComa).push_back({indice, *comoDecimal});
}

// Firm decimal marks outrank doubtful ones: "12,5" beside "1.500" is no contradiction, because the
// doubtful point then groups thousands.
std::optional<ImportesPorColumna::Contradiccion> ImportesPorColumna::Columna::contradiccion() const {
    const auto ambas = [this](const std::optional<Muestra>& a,
                              const std::optional<Muestra>& b) -> std::optional<Contradiccion> {
        if (!a || !b) return std::nullopt;
        if (a->registro <= b->registro) return Contradiccion{nombre, *a, *b};
        return Contradiccion{nombre, *b, *a};
    };
    if (decimalPunto || decimalComa) return ambas(decimalPunto, decimalComa);
    return ambas(dudosaPunto, dudosaComa);
}

// A column that shows both marks still answers ".", so contradiccion has to be consulted first.
QChar ImportesPorColumna::Columna::decimal() const {
    if (decimalPunto) return kPunto;
    if (decimalComa) return kComa;
    return {};
}

std::optional<ImportesPorColumna::Contradiccion> ImportesPorColumna::contradiccion() const {
    for (const Columna& c : columnas_)
        if (auto r = c.contradiccion()) return r;
    return std::nullopt;
}

std::vector<ImportesPorColumna::Releido> ImportesPorColumna::releidos() const {
    std::vector<Releido> r;
    for (const Columna& c : columnas_) {
        const QChar decimal = c.decimal();
        if (decimal.isNull()) continue;
        // A value whose doubtful mark is the opposite one was already right as thousands and needs
        // no second reading.
        const auto& propios = decimal == kPunto ? c.comoDecimalPunto : c.comoDecimalComa;
        r.insert(r.end(), propios.begin(), propios.end());
    }
    return r;
}

std::vector<ImportesPorColumna::LecturaEnMiles> ImportesPorColumna::enMiles() const {
    std::vector<LecturaEnMiles> r;
    for (const Columna& c : columnas_) {
        if (!c.decimal().isNull() || c.contradiccion()) continue;
        // Past the check above at most one of the two doubtful samples is set, since both together
        // would be a contradiction.
        const std::optional<Muestra>& ejemplo = c.dudosaPunto ? c.dudosaPunto : c.dudosaComa;
        if (!ejemplo) continue;
        if (const auto importe = ImporteConNotacion(ejemplo->texto, QChar()))
            r.push_back({c.nombre, *ejemplo, *importe});
    }
    return r;
}

}  // namespace trelvada::importacion
