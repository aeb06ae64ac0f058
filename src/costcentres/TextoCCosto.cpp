/*
 * Holds the text, date and money conversions used for cost centre distributions. Money is computed
 * on whole ten-thousandths in 128-bit integers, so no floating point touches an amount: the
 * product or quotient is formed first, rounded once to the wanted decimals and then scaled back
 * with a range check. Texts that cannot be converted end in ErrorDeTipo, which throws.
 */
#include "costcentres/TextoCCosto.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Fechas.h"
#include "core/Formatos.h"
#include "costcentres/Mensajes.h"
#include "platform/Error.h"
#include "platform/Mensajes.h"

namespace trelvada::ccostos {

qint16 ContadorSecuenciaCC = 0;

namespace {

using Entero128 = __int128;

Entero128 potencia10(int n) {
    Entero128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// num ÷ den rounded half to even (den > 0).
Entero128 dividirMitadPar(Entero128 num, Entero128 den) {
    // C++ division cuts toward zero and the remainder takes the sign of num, so the size of the
    // remainder decides the step. 5 ÷ 2 stays at 2, 7 ÷ 2 goes from 3 to 4 and -7 ÷ 2 from -3 to
    // -4.
    Entero128 q = num / den;
    Entero128 r = num % den;
    if (r == 0) return q;
    // The sign comes from num because q may be 0: -3 ÷ 4 has to become -1.
    const int signo = num < 0 ? -1 : 1;
    const Entero128 doble = (r < 0 ? -r : r) * 2;
    if (doble > den || (doble == den && q % 2 != 0)) q += signo;
    return q;
}

// A count of 10^-decimales units as an amount; overflow is error 6.
Moneda desdeUnidades(Entero128 unidades, int decimales) {
    // With 2 decimals, 1234 units become 123400 ten-thousandths, which is 12.34. The range is
    // checked before the value is narrowed to 64 bits.
    const Entero128 v = unidades * potencia10(4 - decimales);
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        throw ErrorTrelvada(6, trelvada::mensajes::kDesbordamiento, QStringLiteral("ClsCCosto"));
    return Moneda::desdeDiezmilesimos(static_cast<std::int64_t>(v));
}

int acotar(int decimales) {
    return std::clamp(decimales, 0, 4);
}

}  // namespace

QString RecortarBlancos(const QString& texto) {
    qsizetype i = 0;
    qsizetype f = texto.size();
    while (i < f && texto[i] == QLatin1Char(' ')) ++i;
    while (f > i && texto[f - 1] == QLatin1Char(' ')) --f;
    return texto.mid(i, f - i);
}

bool EsBlanco(const QString& texto) {
    return RecortarBlancos(texto).isEmpty();
}

int PosicionCampo(const QString& lista, const QString& nombre, const QString& separador) {
    QString resto = RecortarBlancos(lista);
    if (resto.isEmpty()) return 0;
    if (separador.isEmpty()) return 1;  // the whole list is one piece
    int cuenta = 0;
    for (;;) {
        const qsizetype i = resto.indexOf(separador, 0, Qt::CaseInsensitive);
        // The last piece is taken without comparing it: in "A, B,C" the name "b" gives 2, while
        // "C" and an unknown name both give 3.
        if (i < 0) return cuenta + 1;
        ++cuenta;
        if (RecortarBlancos(resto.left(i)).compare(nombre, Qt::CaseInsensitive) == 0) return cuenta;
        resto = RecortarBlancos(resto.mid(i + separador.size()));
        if (resto.isEmpty()) return cuenta;
    }
}

int DecimalesConfigurados(const core::Sesion& sesion, const QLocale& locale) {
    int n = static_cast<int>(std::nearbyint(core::NumeroInicial(sesion.CantidadDecimales)));
    // Both special settings become a real count before the sign is tested; only what is still
    // negative is refused.
    if (n == core::decimales::kDelSistema) n = core::DigitosMoneda(locale);
    if (n == core::decimales::kSinDecimales) n = 0;
    if (n < 0)
        throw ErrorTrelvada(errores::kGeneral, trelvada::mensajes::decimalesNoValidos(n),
                            QStringLiteral("FmtMoneda"));
    return acotar(n);
}

Moneda ImporteDePorcentaje(Moneda base, Moneda porcentaje, int decimales) {
    decimales = acotar(decimales);
    // base and percentage in ten-thousandths: the product is in 10^-8, and ÷ 100 makes 10^-10.
    const Entero128 num =
        Entero128(base.diezmilesimos()) * porcentaje.diezmilesimos() * potencia10(decimales);
    // 50% of 0.25 with 2 decimals is 2500 × 500000 × 100 ÷ 10^10 = 12.5 units, which rounds to the
    // even 12, so 0.12.
    return desdeUnidades(dividirMitadPar(num, potencia10(10)), decimales);
}

Moneda PorcentajeDeImporte(Moneda importe, Moneda base, int decimales) {
    decimales = acotar(decimales);
    if (base.esCero()) return Moneda();
    Entero128 num = Entero128(importe.diezmilesimos()) * 100 * potencia10(decimales);
    Entero128 den = base.diezmilesimos();
    // dividirMitadPar needs a positive divisor, so the sign of a negative base moves to the
    // numerator.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return desdeUnidades(dividirMitadPar(num, den), decimales);
}

Moneda Truncado(Moneda importe) {
    std::int64_t v = importe.diezmilesimos();
    std::int64_t entero = v / Moneda::kEscala;
    // Division cuts -2.5 to -2, so a negative amount with a fraction steps down once more, to -3.
    if (v % Moneda::kEscala != 0 && v < 0) --entero;
    return Moneda::desdeEntero(entero);
}

QString TextoSimple(Moneda importe, const QLocale& locale) {
    int decimales = 4;
    // 12.5 is 125000 and loses three zeros, leaving 1 decimal. The limit at 0 keeps the zeros of
    // whole numbers such as 100.
    for (std::int64_t v = importe.diezmilesimos(); decimales > 0 && v % 10 == 0; v /= 10) --decimales;
    return importe.texto(decimales, false, locale);
}

void ErrorDeTipo(const QString& texto) {
    throw ErrorTrelvada(13, mensajes::noCoincidenLosTipos(texto), QStringLiteral("ClsCCosto"));
}

QDate FechaDeLinea(const QString& texto) {
    const QString t = texto.trimmed();
    if (const auto f = core::LeerFecha(t); f && f->date().isValid()) return f->date();
    const QDate local = QLocale().toDate(t, QLocale::ShortFormat);
    if (local.isValid()) return local;
    ErrorDeTipo(texto);
}

QString TextoFechaSentencia(const QDate& fecha, const sql::DialectoServidor& dialecto) {
    return dialecto.textoFecha(fecha);
}

qint64 EnteroDeTexto(const QString& texto) {
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok) ErrorDeTipo(texto);
    return n;
}

QString ValorEnteroDesnudo(const QString& texto) {
    const QString t = texto.trimmed();
    // The placeholders are tested first because as numbers they would raise error 13.
    if (t == kMarcaAsiento || t == kMarcaSecuencia) return t;
    if (t.isEmpty()) return QStringLiteral("NULL");
    return ClsAccesoDatos::ValorSQL(EnteroDeTexto(t), QLatin1Char('@'));
}

}  // namespace trelvada::ccostos
