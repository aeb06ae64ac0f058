#include "import/FechaOrigen.h"

#include <QTime>

namespace trelvada::importacion {

namespace {

// Reads a run of `min`..`max` digits at `i`; -1 when there is none that long.
int digitos(QStringView t, qsizetype& i, int min, int max) {
    int n = 0, leidos = 0;
    while (i < t.size() && leidos < max && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) {
        n = n * 10 + (t[i].unicode() - '0');
        ++i;
        ++leidos;
    }
    if (leidos < min || (i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'))) return -1;
    return n;
}

bool caracter(QStringView t, qsizetype& i, char c) {
    if (i >= t.size() || t[i] != QLatin1Char(c)) return false;
    ++i;
    return true;
}

enum class Hora { Ninguna, Valida, Invalida, OtraForma };

// The time after a date, from its separator to the end of the text.
Hora leerHora(QStringView t, qsizetype i, bool iso) {
    if (i == t.size()) return Hora::Ninguna;
    if (!caracter(t, i, ' ') && !(iso && caracter(t, i, 'T'))) return Hora::OtraForma;
    const int h = digitos(t, i, 1, 2);
    if (h < 0 || !caracter(t, i, ':')) return Hora::OtraForma;
    const int m = digitos(t, i, 2, 2);
    if (m < 0) return Hora::OtraForma;
    int s = 0;
    if (caracter(t, i, ':')) {
        s = digitos(t, i, 2, 2);
        if (s < 0) return Hora::OtraForma;
        if (iso && caracter(t, i, '.') && digitos(t, i, 1, 9) < 0) return Hora::OtraForma;
    }
    if (i != t.size()) return Hora::OtraForma;
    return QTime::isValid(h, m, s, 0) ? Hora::Valida : Hora::Invalida;
}

LecturaFecha resultado(int anio, int mes, int dia, Hora hora) {
    LecturaFecha r;
    if (hora == Hora::OtraForma) return r;
    r.reconocida = true;
    if (hora != Hora::Invalida && QDate::isValid(anio, mes, dia)) r.fecha = QDate(anio, mes, dia);
    return r;
}

}  // namespace

LecturaFecha LeerFechaOrigen(QStringView texto) {
    const QStringView t = texto.trimmed();
    qsizetype i = 0;
    const int primero = digitos(t, i, 1, 4);
    if (primero < 0) return {};
    if (i == 4 && caracter(t, i, '-')) {
        const int mes = digitos(t, i, 2, 2);
        if (mes < 0 || !caracter(t, i, '-')) return {};
        const int dia = digitos(t, i, 2, 2);
        if (dia < 0) return {};
        return resultado(primero, mes, dia, leerHora(t, i, true));
    }
    if (i > 2 || !caracter(t, i, '/')) return {};
    const int mes = digitos(t, i, 1, 2);
    if (mes < 0 || !caracter(t, i, '/')) return {};
    const qsizetype inicioAnio = i;
    int anio = digitos(t, i, 2, 4);
    if (anio < 0 || i - inicioAnio == 3) return {};
    if (i - inicioAnio == 2) anio += anio < 30 ? 2000 : 1900;
    return resultado(anio, mes, primero, leerHora(t, i, false));
}

}  // namespace trelvada::importacion
