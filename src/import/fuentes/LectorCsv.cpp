#include "import/fuentes/LectorCsv.h"

#include <QFile>
#include <QFileInfo>

#include "import/fuentes/OutsideSource.h"
#include "import/fuentes/Texto1252.h"
#include "platform/Error.h"

namespace trelvada::importacion {

namespace {

enum class Forma { Texto, Entero, Real };

// Plain numbers only: an optional sign, no leading zeros, an optional "." and decimals.
Forma formaDe(const QString& t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    const qsizetype inicio = i;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) ++i;
    const qsizetype enteros = i - inicio;
    if (enteros == 0 || enteros > 15) return Forma::Texto;
    if (enteros > 1 && t[inicio] == QLatin1Char('0')) return Forma::Texto;
    if (i == n) return Forma::Entero;
    if (t[i] != QLatin1Char('.')) return Forma::Texto;
    ++i;
    const qsizetype decimales = n - i;
    if (decimales == 0 || decimales > 8) return Forma::Texto;
    for (; i < n; ++i)
        if (!t[i].isDigit() || t[i].unicode() >= 128) return Forma::Texto;
    return Forma::Real;
}

}  // namespace

QChar LectorCsv::separadorDe(const QString& texto) {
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

std::vector<LectorCsv::Fila> LectorCsv::filas(const QString& texto, QChar separador) {
    std::vector<Fila> r;
    Fila fila;
    Campo campo;
    bool enComillas = false;
    bool hayAlgo = false;  // the line has a character besides blanks
    auto cerrarCampo = [&]() {
        if (!campo.citado) campo.texto = campo.texto.trimmed();
        fila.push_back(std::move(campo));
        campo = Campo{};
    };
    auto cerrarFila = [&]() {
        cerrarCampo();
        if (hayAlgo) r.push_back(std::move(fila));
        fila.clear();
        hayAlgo = false;
    };
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (enComillas) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && texto[i + 1] == QLatin1Char('"')) {
                    campo.texto += c;
                    ++i;
                } else {
                    enComillas = false;
                }
            } else {
                campo.texto += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && !campo.citado && campo.texto.trimmed().isEmpty()) {
            campo.texto.clear();
            campo.citado = true;
            enComillas = true;
            hayAlgo = true;
        } else if (c == separador) {
            cerrarCampo();
            hayAlgo = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && texto[i + 1] == QLatin1Char('\n')) ++i;
            cerrarFila();
        } else {
            campo.texto += c;
            if (c != QLatin1Char(' ')) hayAlgo = true;
        }
    }
    cerrarFila();
    return r;
}

QString LectorCsv::nombreTabla(const QString& ruta) {
    const QString archivo = QFileInfo(ruta).fileName();
    const QString nombre = archivo.section(QLatin1Char('.'), 0, 0);
    return nombre.isEmpty() ? archivo : nombre;
}

void LectorCsv::cargar(const QByteArray& bytes, OutsideSource& destino, const QString& tabla,
                       QStringList& avisos) {
    const QString texto = decodificarTexto(bytes);
    const std::vector<Fila> todas = filas(texto, separadorDe(texto));

    QStringList encabezado;
    if (!todas.empty())
        for (const Campo& c : todas.front()) encabezado << c.texto;
    const QStringList columnas = destino.crearTabla(tabla, encabezado);
    const int ancho = static_cast<int>(columnas.size());

    // A column is numeric only when every value in it is.
    std::vector<Forma> formas(ancho, Forma::Entero);
    std::vector<bool> conValor(ancho, false);
    qsizetype irregulares = 0;
    for (size_t f = 1; f < todas.size(); ++f) {
        const Fila& fila = todas[f];
        if (static_cast<int>(fila.size()) != ancho) ++irregulares;
        for (int k = 0; k < ancho && k < static_cast<int>(fila.size()); ++k) {
            if (fila[k].texto.isEmpty()) continue;
            conValor[k] = true;
            const Forma forma = fila[k].citado ? Forma::Texto : formaDe(fila[k].texto);
            if (forma == Forma::Texto)
                formas[k] = Forma::Texto;
            else if (forma == Forma::Real && formas[k] == Forma::Entero)
                formas[k] = Forma::Real;
        }
    }

    destino.empezarCarga(tabla, ancho);
    QVariantList valores;
    for (size_t f = 1; f < todas.size(); ++f) {
        const Fila& fila = todas[f];
        valores.clear();
        for (int k = 0; k < ancho; ++k) {
            if (k >= static_cast<int>(fila.size()) || fila[k].texto.isEmpty()) {
                valores << QVariant();
            } else if (!conValor[k] || formas[k] == Forma::Texto) {
                valores << fila[k].texto;
            } else if (formas[k] == Forma::Entero) {
                valores << QVariant::fromValue<qint64>(fila[k].texto.toLongLong());
            } else {
                valores << fila[k].texto.toDouble();
            }
        }
        destino.agregarFila(valores);
    }
    destino.finCarga();
    if (irregulares > 0)
        avisos << QStringLiteral("%1 filas no tienen la misma cantidad de campos que el encabezado")
                      .arg(irregulares);
}

void LectorCsv::cargarArchivo(const QString& ruta, OutsideSource& destino, QStringList& avisos) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorTrelvada(errores::kArchivo, QStringLiteral("No se pudo abrir ") + ruta,
                            QStringLiteral("Origen externo"));
    cargar(f.readAll(), destino, nombreTabla(ruta), avisos);
}

}  // namespace trelvada::importacion
