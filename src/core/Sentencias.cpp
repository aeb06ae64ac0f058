/*
 * Turns a list of column and value pairs into INSERT and UPDATE statements with bound values, and
 * rewrites statement text for an Oracle provider. AgregaCampo converts a value and stores it in
 * the session's list; the Arma functions then read such a list and write one "?" per value,
 * keeping names and values in the same order. Column names, and the table name that armar
 * receives, go into the text itself, so they pass exigirNombre first. The list is emptied after
 * use unless the caller asks otherwise, so the next statement does not inherit its columns.
 */
#include "core/Sentencias.h"

#include <QStringList>

#include "core/Mensajes.h"
#include "platform/ClsUtilidades.h"
#include "platform/Comunes.h"
#include "platform/Error.h"
#include "platform/SqlTexto.h"

namespace trelvada::core {

namespace {

using comun::exigirNombre;

// Null but valid: it carries the string type, unlike a default QVariant, which has no type at all.
QVariant nulo() {
    return QVariant(QMetaType(QMetaType::QString));
}

bool esTexto(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray ||
           v.typeId() == QMetaType::QChar;
}

// The order of the tests matters: a value that is not text leaves before the marker is looked at,
// so the marker affects texts only, and the word NULL is recognised under either marker.
QVariant valorDeCampo(const QVariant& valor, QChar tipoValor) {
    if (!valor.isValid() || valor.isNull()) return nulo();
    if (!esTexto(valor)) return valor;
    const QString t = valor.toString();
    if (t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return nulo();
    if (tipoValor != tipo::kNumero) return t;
    const auto m = Moneda::leerTexto(t.trimmed());
    if (!m) return nulo();
    // A value with no fraction is bound as a 64-bit integer, so whole numbers do not pass through
    // a double.
    if (m->diezmilesimos() % Moneda::kEscala == 0)
        return QVariant::fromValue<qint64>(m->diezmilesimos() / Moneda::kEscala);
    // A plain number, not an amount: amounts are added as Moneda values and bound as such.
    return m->aDouble();
}

struct Partes {
    QStringList nombres;
    QVariantList valores;
};

// Names are checked here as well as in AgregaCampo, because a caller may hand over a list it
// filled itself. An empty list throws, since neither statement can be written without columns.
Partes partes(const QList<CampoSQL>& campos) {
    if (campos.isEmpty()) throw ErrorTrelvada(9, mensajes::kListaDeCamposVacia, QStringLiteral("Trelvada"));
    Partes p;
    for (const CampoSQL& c : campos) {
        exigirNombre(c.columna);
        p.nombres.append(c.columna);
        p.valores.append(c.valor);
    }
    return p;
}

QString listaColumnas(const Partes& p) {
    return QLatin1Char('(') + p.nombres.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString listaValores(const Partes& p) {
    QStringList marcas;
    for (qsizetype i = 0; i < p.nombres.size(); ++i) marcas.append(QStringLiteral("?"));
    return QStringLiteral(" VALUES (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
}

SentenciaSql armar(const QList<CampoSQL>& campos, const QString& tabla, bool esUpdate,
                   const Condicion& where) {
    exigirNombre(tabla);
    const Partes p = partes(campos);
    SentenciaSql s;
    if (!esUpdate) {
        s.sql =
            QStringLiteral("INSERT INTO ") + tabla + QLatin1Char(' ') + listaColumnas(p) + listaValores(p);
        s.valores = p.valores;
        return s;
    }
    QStringList asignaciones;
    for (const QString& n : p.nombres) asignaciones.append(n + QStringLiteral(" = ?"));
    QString condicion = where.sql;
    if (!condicion.contains(QLatin1String("WHERE"), Qt::CaseInsensitive))
        condicion = QStringLiteral(" WHERE ") + condicion;
    s.sql = QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") +
            asignaciones.join(QLatin1Char(',')) + QLatin1Char(' ') + condicion;
    // Placeholders are matched by position, so the SET values must come first: a = 1, b = 2 with
    // the condition "id = ?" on 7 binds 1, 2, 7.
    s.valores = p.valores + where.valores;
    return s;
}

}  // namespace

void AgregaCampo(Sesion& sesion, const QString& campo, const QVariant& valor, QChar tipoValor,
                 bool reiniciar) {
    exigirNombre(campo);
    const QVariant v = valorDeCampo(valor, tipoValor);
    // Emptied only after the name has been accepted and the value converted, so a rejected name
    // leaves the earlier list intact.
    if (reiniciar) sesion.CamposSQL.clear();
    sesion.CamposSQL.append({campo, v});
}

void ArmaSentenciaScript(QList<CampoSQL>& campos, QList<SentenciaSql>& sentencias, const QString& tabla,
                         bool esUpdate, const Condicion& where, bool conservar) {
    sentencias.append(armar(campos, tabla, esUpdate, where));
    sentencias.append(SentenciaSql{});
    // Reached only when armar did not throw, so a failed build keeps the fields.
    if (!conservar) campos.clear();
}

void ArmaSentencia(SentenciaSql& sentencia, QList<CampoSQL>& campos, const QString& tabla, bool esUpdate,
                   const Condicion& where, bool conservar) {
    sentencia = armar(campos, tabla, esUpdate, where);
    if (!conservar) campos.clear();
}

void ArmaInsert(SentenciaSql& sentencia, QList<CampoSQL>& campos, bool limpiar) {
    const Partes p = partes(campos);
    sentencia.sql += listaColumnas(p) + listaValores(p);
    sentencia.valores += p.valores;
    if (limpiar) campos.clear();
}

QString AdaptarSQL(const ClsAccesoDatos& datos, const QString& sentencia) {
    return AdaptarSQL(datos.Plataforma(), sentencia);
}

QString AdaptarSQL(const QString& plataforma, const QString& sentencia) {
    if (!plataforma.contains(QLatin1String("oracle"), Qt::CaseInsensitive)) return sentencia;
    if (ClsUtilidades::ContarPalabras(sentencia) < 2)
        return sentencia.compare(QLatin1String("LEN"), Qt::CaseInsensitive) == 0 ? QStringLiteral("LENGTH")
                                                                                 : sentencia;
    if (!sentencia.contains(QLatin1String("top "), Qt::CaseInsensitive)) return sentencia;
    // "SELECT TOP 10 * FROM T" splits into "SELECT ", the count " 10 " before the asterisk and "
    // FROM T" after it; the count moves to the end, behind "ROWNUM <= ".
    const qsizetype top = sentencia.indexOf(QLatin1String("top"), 0, Qt::CaseInsensitive);
    const QString cabeza = sentencia.left(top);
    const QString resto = sentencia.mid(top + 3);
    const qsizetype asterisco = resto.indexOf(QLatin1Char('*'));
    if (asterisco < 0)
        throw ErrorTrelvada(errores::kGeneral, mensajes::kFaltaAsteriscoTrasTop, QStringLiteral("Trelvada"));
    return cabeza + QStringLiteral(" * ") + resto.mid(asterisco + 1) + QStringLiteral(" WHERE ROWNUM <= ") +
           resto.left(asterisco);
}

}  // namespace trelvada::core
