/*
 * Turns amounts, yes/no values and dates into text and back, and holds small helpers for cutting
 * texts, checking files and naming the program. The text form of FmtMoneda converts its amount and
 * hands over to the Moneda form, which settles the number of decimals with NumeroInicial and
 * DigitosMoneda before rounding and padding. The remaining helpers keep no state between calls and
 * mostly answer unusable input with an empty text, false or 0 instead of an error.
 */
#include "core/Formatos.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "platform/ClsUtilidades.h"
#include "platform/Error.h"
#include "platform/Mensajes.h"

namespace trelvada::core {

// Formats 1.0 as currency and counts the digits after the last decimal point: "1,00 €" gives 2,
// the count stopping at the space. A currency written without decimals also gives 2.
int DigitosMoneda(const QLocale& locale) {
    const QString texto = locale.toCurrencyString(1.0);
    const int punto = texto.lastIndexOf(locale.decimalPoint());
    if (punto < 0) return 2;
    int digitos = 0;
    for (int i = punto + 1; i < texto.size() && texto[i].isDigit(); ++i) ++digitos;
    return digitos > 0 ? digitos : 2;
}

QString FmtMoneda(const Sesion& sesion, const QString& importe, int decimales, bool agrupar, int ancho,
                  const QLocale& locale) {
    // Checked before the conversion, so the text comes back untouched, with no grouping or
    // padding.
    if (decimales == decimales::kSinConvertir) return importe;
    return FmtMoneda(sesion, ClsUtilidades::ValorMoneda(importe, locale), decimales, agrupar, ancho, locale);
}

QString FmtMoneda(const Sesion& sesion, Moneda importe, int decimales, bool agrupar, int ancho,
                  const QLocale& locale) {
    // There is no original text to return here, so the amount is written with four decimals,
    // ungrouped and unpadded.
    if (decimales == decimales::kSinConvertir) return importe.texto(4, false, locale);
    int n = decimales;
    // The order of these three steps matters. A CantidadDecimales of "0", or one without a leading
    // number, becomes 0 and so takes the locale's digits; kSinDecimales must be turned into 0
    // after that step, or it would take them as well.
    if (n == decimales::kConfigurados)
        n = static_cast<int>(std::nearbyint(NumeroInicial(sesion.CantidadDecimales)));
    if (n == decimales::kDelSistema) n = DigitosMoneda(locale);
    if (n == decimales::kSinDecimales) n = 0;
    if (n < 0)
        throw ErrorTrelvada(errores::kGeneral, trelvada::mensajes::decimalesNoValidos(n),
                            QStringLiteral("FmtMoneda"));
    // Halves go to the even digit: with two decimals, 2.345 gives 2.34 and 2.355 gives 2.36.
    QString texto = importe.texto(n, agrupar, locale, Moneda::Redondeo::MitadPar);
    if (ancho > 0) texto = ClsUtilidades::AlinearDerecha(texto, std::min(ancho, 25));
    return texto;
}

bool ValorLogico(const QString& texto, bool porDefectoVerdadero) {
    // Reading an empty text as "0" makes it false in both modes. An unlisted word follows the
    // mode: "X" is true with porDefectoVerdadero and false without it.
    const QString t = texto.isEmpty() ? QStringLiteral("0") : texto.toUpper();
    if (porDefectoVerdadero) {
        static const QStringList falsos{QStringLiteral("FALSE"), QStringLiteral("FALSO"), QStringLiteral("0"),
                                        QStringLiteral("NO"), QStringLiteral("N")};
        return !falsos.contains(t);
    }
    static const QStringList verdaderos{QStringLiteral("TRUE"), QStringLiteral("VERDADERO"),
                                        QStringLiteral("-1"),   QStringLiteral("1"),
                                        QStringLiteral("SI"),   QStringLiteral("S")};
    return verdaderos.contains(t);
}

QString FormatoFechaHora() {
    return QStringLiteral("dd/mm/yy hh:mm");
}
QString FormatoFecha() {
    return QStringLiteral("dd/mm/yy");
}
QString FormatoHora() {
    return QStringLiteral("hh:mm");
}

// Letter case matters to Qt: MM is the month and mm the minutes. 5 March 2024 at 14:07 gives
// "05/03/24 14:07"; an invalid moment gives an empty text.
QString TextoFechaHora(const QDateTime& momento) {
    return momento.toString(QStringLiteral("dd/MM/yy HH:mm"));
}
QString TextoFecha(const QDate& fecha) {
    return fecha.toString(QStringLiteral("dd/MM/yy"));
}
QString TextoHora(const QTime& hora) {
    return hora.toString(QStringLiteral("HH:mm"));
}

QString ObtenerCampo(const QString& texto, int posicion, const QString& separador) {
    QString resto = texto.trimmed();
    if (resto.isEmpty() || posicion <= 0) return QString();
    if (separador.isEmpty()) return posicion == 1 ? resto : QString();
    for (int actual = 1;; ++actual) {
        const qsizetype i = resto.indexOf(separador, 0, Qt::CaseInsensitive);
        if (i < 0) return actual == posicion ? resto.trimmed() : QString();
        if (actual == posicion) return resto.left(i).trimmed();
        // Trimming the rest before the next search makes a run of spaces count as one separator
        // when the separator is a space: piece 2 of "a  b" is "b".
        resto = resto.mid(i + separador.size()).trimmed();
    }
}

QStringList SepararTexto(const QString& texto, const QString& separador) {
    QStringList piezas;
    QString resto = texto;
    // An empty separator would never advance: the whole text is one piece.
    if (separador.isEmpty()) {
        if (!resto.isEmpty()) piezas.append(resto);
        resto.clear();
    }
    // Pieces keep their spaces, unlike in ObtenerCampo. Empty pieces at the start or middle are
    // kept, but a final separator adds none: "a;b" and "a;b;" both give "a", "b" and the closing
    // "".
    while (!resto.isEmpty()) {
        const qsizetype i = resto.indexOf(separador, 0, Qt::CaseInsensitive);
        if (i < 0) {
            piezas.append(resto);
            break;
        }
        piezas.append(resto.left(i));
        resto = resto.mid(i + separador.size());
    }
    piezas.append(QString());
    return piezas;
}

bool ExisteArchivo(const QString& ruta) {
    QString limpia = ruta;
    limpia.remove(QLatin1Char('"'));
    // isFile turns away folders; opening the file then proves that it can be read, which existence
    // alone does not.
    if (limpia.isEmpty() || !QFileInfo(limpia).isFile()) return false;
    QFile f(limpia);
    const bool ok = f.open(QIODevice::ReadOnly);
    f.close();
    return ok;
}

QString NombreEjecutable() {
    // Qt needs the application object to know the file path. completeBaseName removes just the
    // last extension, so "a.b.exe" gives "a.b".
    if (QCoreApplication::instance()) {
        const QString n = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        if (!n.isEmpty()) return n;
    }
    return QCoreApplication::applicationName();
}

// Takes leading spaces, one sign, digits and at most one point with its digits, then converts that
// stretch: "-12.5kg" gives -12.5 and "1,5" gives 1, as a comma ends the number.
double NumeroInicial(const QString& texto) {
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n && texto[i].isSpace()) ++i;
    const qsizetype inicio = i;
    if (i < n && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+'))) ++i;
    while (i < n && texto[i].isDigit()) ++i;
    if (i < n && texto[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && texto[i].isDigit()) ++i;
    }
    bool ok = false;
    const double v = texto.mid(inicio, i - inicio).toDouble(&ok);
    // A stretch without digits, such as "-" or an empty one, fails to convert and counts as 0.
    return ok ? v : 0.0;
}

}  // namespace trelvada::core
