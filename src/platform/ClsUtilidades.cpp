/*
 * Converts between the text that boxes show and the values the program works with: fitted text,
 * amounts, dates and a reversible coding. These conversions are static and keep no state, and
 * whole and double amounts both go through ValorMoneda, so they read a text alike. The error
 * dialog and the date picker work through the Dialogos reference, which must outlive the object.
 */
#include "platform/ClsUtilidades.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/Comunes.h"
#include "platform/FallaBase.h"
#include "platform/Mensajes.h"
#include "platform/Recordset.h"
#include "platform/RespuestasError.h"

namespace trelvada {

QString ClsUtilidades::ValorNulo(const QVariant& valor) {
    return textoDeVariant(valor);
}

// The width is measured after trimming: " 12 " in 4 gives two blanks and "12", while "12345" comes
// back whole.
QString ClsUtilidades::CodigoAncho(const QString& texto, int ancho) {
    const QString t = texto.trimmed();
    return t.size() >= ancho ? t : QString(ancho - t.size(), QLatin1Char(' ')) + t;
}

QString ClsUtilidades::AjustarLargo(const QString& texto, int ancho) {
    // A negative width is raised to 0 because left() would return the whole text for it.
    return texto.left(std::max(0, ancho));
}

QString ClsUtilidades::AlinearDerecha(const QString& texto, int ancho) {
    return texto.rightJustified(ancho, QLatin1Char(' '));
}

Moneda ClsUtilidades::ValorMoneda(const QString& texto, const QLocale& locale) {
    return Moneda::desdeTexto(texto, locale);
}

qint64 ClsUtilidades::ValorEntero(const QString& texto, const QLocale& locale) {
    // Cuts towards zero, so -2.7 gives -2 and not -3.
    return ValorMoneda(texto, locale).diezmilesimos() / Moneda::kEscala;
}

double ClsUtilidades::ValorDoble(const QString& texto, const QLocale& locale) {
    return ValorMoneda(texto, locale).aDouble();
}

QString ClsUtilidades::SeparadorDecimal(const QLocale& locale) {
    return locale.decimalPoint();
}

QString ClsUtilidades::CarpetaConBarra(const QString& carpeta) {
    // Both separators count as an ending, so a Windows folder that ends in a backslash gets no
    // second one.
    if (carpeta.endsWith(QLatin1Char('/')) || carpeta.endsWith(QDir::separator())) return carpeta;
    return carpeta + QLatin1Char('/');
}

QString ClsUtilidades::QuitarCaracteres(const QString& texto, const QString& caracteres) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (!caracteres.contains(c)) r += c;
    return r;
}

QString ClsUtilidades::Reemplazar(const QString& texto, const QString& viejo, const QString& nuevo) {
    // An empty search text would match at every position and scatter nuevo through the result.
    if (viejo.isEmpty()) return texto;
    QString r = texto;
    return r.replace(viejo, nuevo);
}

QString ClsUtilidades::RecortarTexto(const QString& texto) {
    return texto.left(SinBlancosFinales(texto).size());
}

// Removes plain blanks only; tabs and line breaks stay. The view points into the caller's text and
// must not outlive it.
QStringView ClsUtilidades::SinBlancosFinales(QStringView texto) {
    while (!texto.isEmpty() && texto.back() == QLatin1Char(' ')) texto.chop(1);
    return texto;
}

int ClsUtilidades::ContarPalabras(const QString& texto) {
    return static_cast<int>(
        texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
}

ClsUtilidades::Ruta ClsUtilidades::PartesRuta(const QString& ruta) {
    if (ruta.isEmpty()) return {};
    const QFileInfo f(ruta);
    // The name runs up to the last dot: "datos/lista.tar.gz" gives "datos", "lista.tar.gz",
    // "lista.tar" and "gz". A file without a folder gets "." as its folder.
    return {f.path(), f.fileName(), f.completeBaseName(), f.suffix()};
}

std::optional<QDate> ClsUtilidades::FechaSQL(const QString& texto) {
    static const QRegularExpression patron(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\s*$"));
    const auto m = patron.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    int anio = m.captured(3).toInt();
    // Two-digit years pivot at 30: "29" reads as 2029 and "30" as 1930.
    if (m.captured(3).size() == 2) anio += anio < 30 ? 2000 : 1900;
    // The captures are day first and QDate takes the year first. The pattern checks only digits,
    // so isValid is what turns away 31/02.
    const QDate d(anio, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid()) return std::nullopt;
    return d;
}

// A year of 0 or less means the current one, and a month outside 1 to 12 gives 0. The year matters
// for February: 2024 gives 29, 2023 gives 28.
int ClsUtilidades::UltimoDia(int mes, int anio) {
    if (anio <= 0) anio = QDate::currentDate().year();
    if (mes < 1 || mes > 12) return 0;
    return QDate(anio, mes, 1).daysInMonth();
}

// Each character is shifted by its position and written as four hex digits, last first.
QString ClsUtilidades::Codificar(const QString& texto) {
    QString r;
    r.reserve(texto.size() * 4);
    for (qsizetype i = texto.size(); i-- > 0;) {
        // "AB" becomes "004C0044": B is 66 + 7 + 3 = 76, written first, then A is 65 + 3 = 68. The
        // cast wraps at 16 bits, and Decodificar's subtraction wraps back.
        const ushort c = static_cast<ushort>(texto[i].unicode() + 7 * (i % 13) + 3);
        r += QStringLiteral("%1").arg(c, 4, 16, QLatin1Char('0')).toUpper();
    }
    return r;
}

// A length that is not a multiple of four, or a group that is not hex, gives an empty text, the
// same result as an empty input.
QString ClsUtilidades::Decodificar(const QString& almacenado) {
    const QString s = almacenado.trimmed();
    if (s.size() % 4 != 0) return {};
    const qsizetype n = s.size() / 4;
    QString r(n, QChar());
    for (qsizetype k = 0; k < n; ++k) {
        bool ok = false;
        const ushort c = s.mid(k * 4, 4).toUShort(&ok, 16);
        if (!ok) return {};
        // Groups were written last character first, so group 0 fills the last position; the shift
        // depends on this position, not on k.
        const qsizetype i = n - 1 - k;
        r[i] = QChar(static_cast<ushort>(c - 7 * (i % 13) - 3));
    }
    return r;
}

QString ClsUtilidades::TextoDeError(const ErrorInfo& error) {
    // A failure of the whole database is said in the program's words; the engine's text follows.
    const ErrorInfo e = ComoErrorParaMostrar(error);
    const QString descripcion = e.descripcion.trimmed();
    const QString numero = mensajes::numeroDeError(e.numero);
    return descripcion.isEmpty() ? numero : descripcion + QStringLiteral("\n(") + numero + QLatin1Char(')');
}

int ClsUtilidades::DialogoError(const ErrorInfo& error, const QString& rutina, int botones) {
    // Another owner holds the number the routine was writing: nothing to retry or pass over, the
    // owner's name is all there is to say, and the routine is left.
    if (avisarNumeroDeOtro(dialogos_, error)) return respuesta::kAnular;
    const QString titulo =
        rutina.isEmpty() ? kTituloPrograma : kTituloPrograma + QStringLiteral(" - ") + rutina;
    // The critical icon is added only when the caller chose none of these icons, so a question
    // keeps its own.
    const bool conIcono = (botones & (estilo::kCritico | estilo::kPregunta | estilo::kInformacion)) != 0;
    return dialogos_.mensaje(TextoDeError(error), conIcono ? botones : botones | estilo::kCritico, titulo);
}

std::optional<QString> ClsUtilidades::ElegirFecha(const QDate& inicial) {
    // The default argument is an invalid date, so the picker then opens on today.
    const auto d = dialogos_.elegirFecha(inicial.isValid() ? inicial : QDate::currentDate());
    if (!d) return std::nullopt;
    return d->toString(comun::kFormatoFecha);
}

}  // namespace trelvada
