#include "import/fuentes/LectorCsv.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "import/fuentes/ArchivoLeido.h"
#include "import/fuentes/Mensajes.h"
#include "import/fuentes/NotacionImporte.h"
#include "import/fuentes/OutsideSource.h"
#include "import/fuentes/Texto1252.h"
#include "platform/Error.h"

namespace trelvada::importacion {

namespace {

constexpr qint64 kTrozo = 1 << 20;

// Digits a double holds exactly whatever they are.
constexpr qsizetype kCifrasExactas = 15;

enum class Forma { Texto, Entero, Real, Largo };

// Plain numbers only: an optional sign, no leading zeros, an optional "." and decimals. More than
// 15 digits in all is a plain number too long for a double.
Forma formaDe(const QString& t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    const qsizetype inicio = i;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) ++i;
    const qsizetype enteros = i - inicio;
    if (enteros == 0) return Forma::Texto;
    if (enteros > 1 && t[inicio] == QLatin1Char('0')) return Forma::Texto;
    if (i == n) return enteros > kCifrasExactas ? Forma::Largo : Forma::Entero;
    if (t[i] != QLatin1Char('.')) return Forma::Texto;
    ++i;
    const qsizetype decimales = n - i;
    if (decimales == 0) return Forma::Texto;
    for (; i < n; ++i)
        if (!t[i].isDigit() || t[i].unicode() >= 128) return Forma::Texto;
    // Significant digits: a lone leading zero and the trailing zeros of the decimals do not count.
    qsizetype cifras = (enteros == 1 && t[inicio] == QLatin1Char('0')) ? 0 : enteros;
    qsizetype fin = n;
    while (fin > n - decimales && t[fin - 1] == QLatin1Char('0')) --fin;
    cifras += fin - (n - decimales);
    // More than four decimals stay text as well: the amount reader refuses them instead of a
    // double rounding them away.
    if (fin - (n - decimales) > 4) return Forma::Largo;
    return cifras > kCifrasExactas ? Forma::Largo : Forma::Real;
}

// Where the bytes stop holding whole UTF-8 sequences: an incomplete one at the end waits for the
// next piece.
qsizetype finDeSecuencias(const QByteArray& b) {
    const qsizetype n = b.size();
    for (qsizetype i = n - 1; i >= 0 && i >= n - 4; --i) {
        const auto c = static_cast<unsigned char>(b[i]);
        if ((c & 0xC0) == 0x80) continue;
        const int largo = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        return i + largo > n ? i : n;
    }
    return n;
}

// A device read as text in pieces from its start: UTF-8 (a leading BOM dropped), or
// Windows-1252. `valido` turns false at the first bytes that are not UTF-8.
class Trozos {
  public:
    Trozos(QIODevice& d, bool utf8) : d_(d), utf8_(utf8) { d_.seek(0); }

    bool siguiente(QString& texto) {
        // No buffer larger than what is left: a small text does not cost a megabyte per read.
        QByteArray b = resto_ + d_.read(std::min(kTrozo, d_.bytesAvailable()));
        resto_.clear();
        if (primero_) {
            primero_ = false;
            if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
        }
        if (b.isEmpty()) return false;
        if (!utf8_) {
            texto = desde1252(b.constData(), b.size());
            return true;
        }
        if (!d_.atEnd()) {
            const qsizetype corte = finDeSecuencias(b);
            resto_ = b.mid(corte);
            b.truncate(corte);
        }
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        texto = utf8(b);
        if (utf8.hasError()) valido_ = false;
        return true;
    }
    bool valido() const { return valido_; }

  private:
    QIODevice& d_;
    bool utf8_;
    QByteArray resto_;
    bool primero_ = true;
    bool valido_ = true;
};

// What the first reading learns of a file.
struct Analisis {
    bool utf8 = true;
    QChar separador = QLatin1Char(',');
    bool hayEncabezado = false;
    QStringList encabezado;
    std::vector<char> columnaTexto;  // a value that is not a plain number
    std::vector<char> columnaReal;   // a value with decimals
    // A plain number whose "." is followed by three digits ("12.500"), and one whose "." cannot
    // group thousands ("12.5", "1234.567"): a column with the first and none of the second writes
    // whole amounts with thousands marks, and stays text for the import to read it so.
    std::vector<char> columnaDudosa;
    std::vector<char> columnaDecimal;
    bool columnaEnMiles(size_t k) const { return columnaDudosa[k] && !columnaDecimal[k]; }
    qint64 irregulares = 0;
    bool completo = true;
};

// One reading of the whole device; false when it is not UTF-8 after all.
bool analizar(QIODevice& entrada, Analisis& a) {
    Trozos trozos(entrada, a.utf8);
    QString texto;
    std::optional<LectorCsv::Analizador> analizador;
    const LectorCsv::AlLeerFila alLeer = [&a](LectorCsv::Fila& fila) {
        if (!a.hayEncabezado) {
            a.hayEncabezado = true;
            for (const auto& c : fila) a.encabezado << c.texto;
            const auto ancho = static_cast<size_t>(a.encabezado.size());
            a.columnaTexto.assign(ancho, 0);
            a.columnaReal.assign(ancho, 0);
            a.columnaDudosa.assign(ancho, 0);
            a.columnaDecimal.assign(ancho, 0);
            return;
        }
        const size_t ancho = a.columnaTexto.size();
        if (fila.size() != ancho) ++a.irregulares;
        for (size_t k = 0; k < ancho && k < fila.size(); ++k) {
            if (fila[k].texto.isEmpty()) continue;
            const Forma forma = fila[k].citado ? Forma::Texto : formaDe(fila[k].texto);
            if (forma == Forma::Texto)
                a.columnaTexto[k] = 1;
            else if (forma == Forma::Real)
                a.columnaReal[k] = 1;
            if (forma == Forma::Real || forma == Forma::Largo) {
                const MarcasImporte marcas = LeerMarcas(fila[k].texto);
                if (!marcas.dudosa.isNull()) a.columnaDudosa[k] = 1;
                if (!marcas.decimal.isNull()) a.columnaDecimal[k] = 1;
            }
        }
    };
    while (trozos.siguiente(texto)) {
        if (a.utf8 && !trozos.valido()) return false;
        if (!analizador) {
            a.separador = LectorCsv::separadorDe(texto);
            analizador.emplace(a.separador);
        }
        analizador->agregar(texto, alLeer);
    }
    if (a.utf8 && !trozos.valido()) return false;
    if (analizador) a.completo = analizador->terminar(alLeer);
    return true;
}

}  // namespace

QChar LectorCsv::separadorDe(QStringView texto) {
    int tab = 0, pyc = 0, coma = 0;
    bool enComillas = false;
    for (QChar c : texto) {
        if (c == QLatin1Char('"')) enComillas = !enComillas;
        if (enComillas) continue;
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (tab + pyc + coma > 0) break;
            continue;
        }
        if (c == QLatin1Char('\t'))
            ++tab;
        else if (c == QLatin1Char(';'))
            ++pyc;
        else if (c == QLatin1Char(','))
            ++coma;
    }
    if (tab >= pyc && tab >= coma && tab > 0) return QLatin1Char('\t');
    if (pyc >= coma && pyc > 0) return QLatin1Char(';');
    return QLatin1Char(',');
}

void LectorCsv::Analizador::cerrarCampo() {
    if (!campo_.citado) campo_.texto = campo_.texto.trimmed();
    fila_.push_back(std::move(campo_));
    campo_ = Campo{};
}

void LectorCsv::Analizador::cerrarFila(const AlLeerFila& alLeer) {
    cerrarCampo();
    if (hayAlgo_) alLeer(fila_);
    fila_.clear();
    hayAlgo_ = false;
}

void LectorCsv::Analizador::caracter(QChar c, const AlLeerFila& alLeer) {
    if (crPendiente_) {
        crPendiente_ = false;
        if (c == QLatin1Char('\n')) return;
    }
    if (comillaPendiente_) {
        comillaPendiente_ = false;
        if (c == QLatin1Char('"')) {
            campo_.texto += c;
            return;
        }
        enComillas_ = false;  // that quote closed the field; c is read as outside quotes
    } else if (enComillas_) {
        if (c == QLatin1Char('"'))
            comillaPendiente_ = true;
        else
            campo_.texto += c;
        return;
    }
    if (c == QLatin1Char('"') && !campo_.citado && campo_.texto.trimmed().isEmpty()) {
        campo_.texto.clear();
        campo_.citado = true;
        enComillas_ = true;
        hayAlgo_ = true;
    } else if (c == separador_) {
        cerrarCampo();
        hayAlgo_ = true;
    } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
        crPendiente_ = c == QLatin1Char('\r');
        cerrarFila(alLeer);
    } else {
        campo_.texto += c;
        if (c != QLatin1Char(' ')) hayAlgo_ = true;
    }
}

void LectorCsv::Analizador::agregar(QStringView texto, const AlLeerFila& alLeer) {
    for (QChar c : texto) caracter(c, alLeer);
}

bool LectorCsv::Analizador::terminar(const AlLeerFila& alLeer) {
    const bool completo = !enComillas_ || comillaPendiente_;
    comillaPendiente_ = false;
    enComillas_ = false;
    crPendiente_ = false;
    cerrarFila(alLeer);
    return completo;
}

std::vector<LectorCsv::Fila> LectorCsv::filas(const QString& texto, QChar separador) {
    std::vector<Fila> r;
    Analizador a(separador);
    const AlLeerFila alLeer = [&r](Fila& f) { r.push_back(std::move(f)); };
    a.agregar(texto, alLeer);
    a.terminar(alLeer);
    return r;
}

QString LectorCsv::nombreTabla(const QString& ruta) {
    const QString archivo = QFileInfo(ruta).fileName();
    const QString nombre = archivo.section(QLatin1Char('.'), 0, 0);
    return nombre.isEmpty() ? archivo : nombre;
}

void LectorCsv::cargar(QIODevice& entrada, OutsideSource& destino, const QString& tabla,
                       const QString& archivo, QStringList& avisos) {
    Analisis a;
    if (!analizar(entrada, a)) {
        a = Analisis{};
        a.utf8 = false;
        analizar(entrada, a);
    }
    if (!a.hayEncabezado)
        throw ErrorTrelvada(errores::kArchivo, mensajes::archivoVacio(archivo), mensajes::kOrigenExterno);
    if (!a.completo)
        throw ErrorTrelvada(errores::kArchivo, mensajes::comillasSinCerrar(archivo),
                            mensajes::kOrigenExterno);

    const QStringList columnas = destino.crearTabla(tabla, a.encabezado);
    const auto ancho = static_cast<size_t>(columnas.size());
    a.columnaTexto.resize(ancho, 0);
    a.columnaReal.resize(ancho, 0);
    a.columnaDudosa.resize(ancho, 0);
    a.columnaDecimal.resize(ancho, 0);

    destino.empezarCarga(tabla, static_cast<int>(ancho));
    QVariantList valores;
    bool encabezado = true;
    const AlLeerFila alLeer = [&](Fila& fila) {
        if (encabezado) {
            encabezado = false;
            return;
        }
        valores.clear();
        for (size_t k = 0; k < ancho; ++k) {
            if (k >= fila.size() || fila[k].texto.isEmpty()) {
                valores << QVariant();
                continue;
            }
            const QString& t = fila[k].texto;
            const Forma forma = a.columnaTexto[k] || a.columnaEnMiles(k) ? Forma::Texto : formaDe(t);
            if (forma == Forma::Texto || forma == Forma::Largo)
                valores << t;
            else if (forma == Forma::Real || a.columnaReal[k])
                valores << t.toDouble();
            else
                valores << QVariant::fromValue<qint64>(t.toLongLong());
        }
        destino.agregarFila(valores);
    };
    Trozos trozos(entrada, a.utf8);
    Analizador analizador(a.separador);
    QString texto;
    while (trozos.siguiente(texto)) analizador.agregar(texto, alLeer);
    analizador.terminar(alLeer);
    destino.finCarga();
    if (a.irregulares > 0) avisos << mensajes::filasIrregulares(a.irregulares);
}

void LectorCsv::cargar(const QByteArray& bytes, OutsideSource& destino, const QString& tabla,
                       QStringList& avisos) {
    QByteArray copia = bytes;
    QBuffer buffer(&copia);
    buffer.open(QIODevice::ReadOnly);
    cargar(buffer, destino, tabla, tabla, avisos);
}

void LectorCsv::cargarArchivo(const QString& ruta, OutsideSource& destino, QStringList& avisos) {
    // Read once; both readings of the text go over these bytes.
    QByteArray bytes = destino.leerArchivo(ruta);
    QBuffer entrada(&bytes);
    entrada.open(QIODevice::ReadOnly);
    cargar(entrada, destino, nombreTabla(ruta), ruta, avisos);
}

}  // namespace trelvada::importacion
