#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace trelvada::sql {

// A lexical piece of a SQL Server statement. Text inside quotes, brackets and comments is one
// token, so no rewrite can ever reach into it.
struct Token {
    enum class Tipo { Espacio, Comentario, Palabra, Corchete, Cadena, Comillas, Numero, Simbolo };
    Tipo tipo;
    QString texto;

    bool esPalabra(const char* p) const {
        return tipo == Tipo::Palabra && texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    }
    bool esSimbolo(char c) const {
        return tipo == Tipo::Simbolo && texto.size() == 1 && texto[0] == QLatin1Char(c);
    }
    bool esBlanco() const { return tipo == Tipo::Espacio || tipo == Tipo::Comentario; }
};

std::vector<Token> tokenizar(QStringView sentencia);

// Splits a batch at the top-level ";" (outside quotes, brackets, comments and parentheses).
// Statements that hold nothing but blanks and comments are dropped.
QStringList dividirLote(const QString& lote);

// Adapts a statement written in the SQL Server dialect to SQLite. The list of constructs is closed:
//   WITH (NOLOCK) and (NOLOCK) hints        dropped
//   WITH (UPDLOCK, HOLDLOCK, ...) hints     dropped (a list of table hints only)
//   SELECT [DISTINCT] TOP n / TOP (n)       LIMIT n at the end of that SELECT
//   ISNULL(                                 IFNULL(
//   SUBSTRING(                              substr(
//   LEFT( / RIGHT(                          TRV_LEFT( / TRV_RIGHT( (registered functions)
//   SCOPE_IDENTITY(), @@IDENTITY            last_insert_rowid()
//   CONVERT(type, x [, style])              CAST(x AS <affinity of type>); date(x) for DATE
//   CONCAT(a, b, ...)                       (IFNULL(a, '') || IFNULL(b, '') || ...)
//   CHARINDEX('-', x) (a literal, no letters) instr(x, '-')
//   DATEADD/DATEDIFF/DATEPART(unit, ...)    the unit quoted, for the functions registered on SQLite
//   a !< b / a !> b                         a >= b / a <= b
//   N'text'                                 'text'
//   $1234.5678 (a money constant)           12345678 (the amount in ten-thousandths)
//   DELETE a FROM T1 a JOIN T2 b ...        DELETE FROM T1 WHERE rowid IN (SELECT a.rowid FROM ...)
//   OPENJSON(?) WITH (c type '$[k]', ...)   (SELECT json_extract(value, '$[k]') AS c, ... FROM json_each(?))
// GETDATE(), LEN(), YEAR(), MONTH(), DAY(), SPACE(), REPLICATE() and CHARINDEX()
// need no rewrite: they are registered as functions on every SQLite connection.
QString convertirParaSqlite(const QString& sentencia);

// Replaces the "@ADMIN_" table-name prefix (any case) with the configured admin prefix.
QString resolverPrefijoAdmin(const QString& sentencia, const QString& prefijo);

// True when the text is a plain table or column name: letters, digits, "_", ".", "@", "#", or a
// bracketed name without "]" inside. Names placed into statements by the code are checked with it.
bool esIdentificador(const QString& nombre);

}  // namespace trelvada::sql
