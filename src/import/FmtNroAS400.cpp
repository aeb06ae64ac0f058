#include "import/FmtNroAS400.h"

#include <QVarLengthArray>
#include <algorithm>

namespace trelvada::importacion {

namespace {

bool esIgnorado(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

}  // namespace

QString FormatoNroAS400(QStringView texto, int enteros, int decimales) {
    enteros = std::max(0, enteros);
    decimales = std::max(0, decimales);
    const QStringView parteEntera = texto.left(enteros);
    const QStringView parteDecimal =
        decimales > 0 && texto.size() > enteros ? texto.mid(enteros).left(decimales) : QStringView();

    // The whole part, the mark and the fraction are read as one text, without joining them.
    bool negativo = false;
    bool haySigno = false;
    bool hayPunto = false;
    bool hayCifra = false;
    bool fin = false;
    QVarLengthArray<QChar, 32> digitosEnteros;
    QVarLengthArray<QChar, 16> digitosDecimales;
    const auto leer = [&](QChar c) {
        if (fin || esIgnorado(c)) return;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && !haySigno && !hayCifra && !hayPunto) {
            haySigno = true;
            negativo = c == QLatin1Char('-');
        } else if (c == QLatin1Char('.') && !hayPunto) {
            hayPunto = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            hayCifra = true;
            if (hayPunto)
                digitosDecimales.append(c);
            else
                digitosEnteros.append(c);
        } else {
            fin = true;
        }
    };
    for (const QChar c : parteEntera) leer(c);
    leer(QLatin1Char('.'));
    for (const QChar c : parteDecimal) leer(c);

    qsizetype desde = 0;
    while (desde < digitosEnteros.size() && digitosEnteros[desde] == QLatin1Char('0')) ++desde;
    qsizetype hasta = digitosDecimales.size();
    while (hasta > 0 && digitosDecimales[hasta - 1] == QLatin1Char('0')) --hasta;

    if (desde == digitosEnteros.size() && hasta == 0) return QStringLiteral(" 0");
    QString r;
    r.reserve(digitosEnteros.size() - desde + hasta + 2);
    r += negativo ? QLatin1Char('-') : QLatin1Char(' ');
    r.append(digitosEnteros.constData() + desde, digitosEnteros.size() - desde);
    if (hasta > 0) {
        r += QLatin1Char('.');
        r.append(digitosDecimales.constData(), hasta);
    }
    return r;
}

}  // namespace trelvada::importacion
