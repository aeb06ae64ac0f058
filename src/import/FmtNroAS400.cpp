#include "import/FmtNroAS400.h"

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

    QString unido;
    unido.reserve(parteEntera.size() + parteDecimal.size() + 1);
    unido += parteEntera;
    unido += QLatin1Char('.');
    unido += parteDecimal;

    bool negativo = false;
    bool haySigno = false;
    bool hayPunto = false;
    bool hayCifra = false;
    QString digitosEnteros;
    QString digitosDecimales;
    digitosEnteros.reserve(parteEntera.size());
    digitosDecimales.reserve(parteDecimal.size());
    for (QChar c : unido) {
        if (esIgnorado(c)) continue;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && !haySigno && !hayCifra && !hayPunto) {
            haySigno = true;
            negativo = c == QLatin1Char('-');
            continue;
        }
        if (c == QLatin1Char('.') && !hayPunto) {
            hayPunto = true;
            continue;
        }
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            hayCifra = true;
            (hayPunto ? digitosDecimales : digitosEnteros) += c;
            continue;
        }
        break;
    }

    qsizetype desde = 0;
    while (desde < digitosEnteros.size() && digitosEnteros[desde] == QLatin1Char('0')) ++desde;
    digitosEnteros.remove(0, desde);
    qsizetype hasta = digitosDecimales.size();
    while (hasta > 0 && digitosDecimales[hasta - 1] == QLatin1Char('0')) --hasta;
    digitosDecimales.truncate(hasta);

    if (digitosEnteros.isEmpty() && digitosDecimales.isEmpty()) return QStringLiteral(" 0");
    QString r = negativo ? QStringLiteral("-") : QStringLiteral(" ");
    r += digitosEnteros;
    if (!digitosDecimales.isEmpty()) r += QLatin1Char('.') + digitosDecimales;
    return r;
}

}  // namespace trelvada::importacion
