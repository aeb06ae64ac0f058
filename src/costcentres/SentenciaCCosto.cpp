/*
 * Writes the INSERT of one distribution row and reads single values back out of such a script.
 * Writing turns the fields into SQL literals and joins them behind a fixed head; reading finds a
 * column's place in the column list and takes the value at the same place. ImporteDeInsert then
 * makes money of an amount read that way.
 */
#include "costcentres/SentenciaCCosto.h"

#include <QStringList>

#include "core/Formatos.h"
#include "costcentres/TextoCCosto.h"
#include "ledger/LibroMayor.h"
#include "platform/ClsUtilidades.h"

namespace trelvada::ccostos {

namespace {
const QString kCabeza = mayor::LibroMayor::cabezaInsertCentros();
const qsizetype kLargoTabla = mayor::LibroMayor::tablaCentros().size();

QString texto(const QString& valor) {
    return ClsAccesoDatos::ValorSQL(valor, QLatin1Char('\''));
}
QString numero(Moneda valor) {
    return ClsAccesoDatos::ValorSQL(valor.aVariant(), QLatin1Char('@'));
}
}  // namespace

QString SentenciaDistribucion(const ValoresDistribucion& v, const sql::DialectoServidor& dialecto) {
    // The order here must match the columns that kCabeza is written for, since an INSERT pairs
    // them by position. The head leaves the value list open, so the closing parenthesis is added
    // below.
    const QStringList valores{
        texto(v.periodo),
        ValorEnteroDesnudo(v.numeroAsiento),
        texto(v.debeHaber),
        texto(v.tipoReg),
        texto(v.moneda),
        texto(TextoFechaSentencia(v.fecha, dialecto)),
        ClsAccesoDatos::ValorSQL(v.fecha.month(), QLatin1Char('@')),
        texto(v.cuenta),
        ValorEnteroDesnudo(v.secuencia),
        texto(v.ccosto),
        numero(v.porcentaje),
        numero(v.importe),
    };
    return kCabeza + valores.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString ValorDeInsert(const QString& sentencia, const QString& columna, const QString& tabla) {
    const qsizetype t = sentencia.indexOf(tabla, 0, Qt::CaseInsensitive);
    if (t < 0) return {};
    const QString columnas = RecortarBlancos(sentencia.mid(t + kLargoTabla)).mid(1);
    const qsizetype v = columnas.indexOf(QLatin1String("VALUES"), 0, Qt::CaseInsensitive);
    if (v < 0) return {};
    // The 6 is the length of "VALUES"; mid(1) then drops the opening parenthesis once the blanks
    // before it are gone.
    const QString valores = RecortarBlancos(columnas.mid(v + 6)).mid(1);
    const int posicion = PosicionCampo(columnas, columna, QStringLiteral(","));
    return ClsUtilidades::QuitarCaracteres(core::ObtenerCampo(valores, posicion, QStringLiteral(",")),
                                           QStringLiteral("'"));
}

std::optional<Moneda> ImporteDeInsert(const QString& valor) {
    QString t = valor.trimmed();
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negativo = true;
        t = t.mid(1).trimmed();
    }
    if (t.startsWith(QLatin1Char('$'))) t = t.mid(1);
    // The one sign allowed stands before the "$" and is already taken, so "$-5", "--5" and "+5"
    // all give nothing. "-$0.0001" arrives here as "0.0001" with negativo set.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) return std::nullopt;
    const auto m = Moneda::parsear(t, QLatin1Char('.'), QChar());
    if (!m) return std::nullopt;
    return negativo ? -*m : *m;
}

}  // namespace trelvada::ccostos
