/*
 * Rewrites SQL in the server's dialect into text for SQLite, working on a flat list of tokens
 * rather than a parse tree. tokenizar cuts the text so that a quoted piece or a comment is one
 * token, and nothing inside it is mistaken for a keyword, a parenthesis or a semicolon.
 * convertirParaSqlite sends one statement through the passes in a fixed order: word-level swaps,
 * function calls, OPENJSON, and last either the joined DELETE or TOP. A replaced call becomes a
 * single token holding its finished text, and unir joins the tokens back. dividirLote and
 * resolverPrefijoAdmin use the same tokens to split batches and fill in name prefixes.
 */
#include "platform/SqlTexto.h"

#include <QHash>
#include <optional>

#include "platform/Moneda.h"

namespace trelvada::sql {

namespace {

using T = Token::Tipo;

// @ may start a word, so @@IDENTITY and the @ADMIN_ names each come out as one token. $ may only
// continue one: $12.5 gives the symbol $ and the number 12.5, the pair the money rewrite looks
// for.
bool inicioPalabra(QChar c) {
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#');
}
bool sigPalabra(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#') ||
           c == QLatin1Char('$');
}

// Length of a quoted piece starting at i with the given closing character; a doubled closing
// character stands for itself. Unterminated pieces run to the end.
qsizetype largoCitado(QStringView s, qsizetype i, QChar cierre) {
    // For 'it''s' the scan meets a quote at offset 3 with another at 4, jumps to 5, and ends at
    // the quote at 6: length 7, both outer quotes included.
    qsizetype j = i + 1;
    while (j < s.size()) {
        if (s[j] == cierre) {
            if (j + 1 < s.size() && s[j + 1] == cierre) {
                j += 2;
                continue;
            }
            return j - i + 1;
        }
        ++j;
    }
    return s.size() - i;
}

QString unir(const std::vector<Token>& t, size_t desde = 0, size_t hasta = SIZE_MAX) {
    QString r;
    hasta = std::min(hasta, t.size());
    for (size_t i = desde; i < hasta; ++i) r += t[i].texto;
    return r;
}

// Index of the next token that is not a blank, or t.size().
size_t siguiente(const std::vector<Token>& t, size_t i) {
    while (i < t.size() && t[i].esBlanco()) ++i;
    // An index already past the end comes back unchanged, so callers may pass `cierra + 1` before
    // checking `cierra`, and must compare the result with < or >=, not with ==.
    return i;
}

// Index of the parenthesis that closes the one at `abre`, or t.size().
size_t cierreDe(const std::vector<Token>& t, size_t abre) {
    // The parenthesis at `abre` itself raises the count to 1, so the match is the one that brings
    // it back to 0. Parentheses inside literals don't count, as a literal is one token.
    int nivel = 0;
    for (size_t i = abre; i < t.size(); ++i) {
        if (t[i].esSimbolo('('))
            ++nivel;
        else if (t[i].esSimbolo(')') && --nivel == 0)
            return i;
    }
    return t.size();
}

// Splits the tokens between two parentheses into arguments at the top-level commas.
std::vector<std::pair<size_t, size_t>> argumentos(const std::vector<Token>& t, size_t abre, size_t cierra) {
    // For (a, f(b, c), d) this gives three ranges, since the comma inside f stands at level 1. The
    // ranges keep their surrounding blanks, and empty parentheses give one empty range, not none.
    std::vector<std::pair<size_t, size_t>> r;
    int nivel = 0;
    size_t inicio = abre + 1;
    for (size_t i = abre + 1; i < cierra; ++i) {
        if (t[i].esSimbolo('('))
            ++nivel;
        else if (t[i].esSimbolo(')'))
            --nivel;
        else if (nivel == 0 && t[i].esSimbolo(',')) {
            r.emplace_back(inicio, i);
            inicio = i + 1;
        }
    }
    r.emplace_back(inicio, cierra);
    return r;
}

QString afinidad(const QString& tipo) {
    const QString t = tipo.trimmed().toLower();
    // The text test comes first and looks anywhere in the name, so varchar(10), nchar and ntext
    // are all covered. The other tests look only at the start, and a type that none of them knows,
    // such as decimal(10,2), ends as REAL.
    if (t.contains(QLatin1String("char")) || t.contains(QLatin1String("text"))) return QStringLiteral("TEXT");
    if (t.startsWith(QLatin1String("int")) || t.startsWith(QLatin1String("bigint")) ||
        t.startsWith(QLatin1String("smallint")) || t.startsWith(QLatin1String("tinyint")) ||
        t.startsWith(QLatin1String("bit")))
        return QStringLiteral("INTEGER");
    if (t.startsWith(QLatin1String("date")) || t.startsWith(QLatin1String("smalldatetime")))
        return QStringLiteral("TEXT");
    return QStringLiteral("REAL");
}

bool esPistaDeTabla(const Token& k) {
    for (const char* p : {"NOLOCK", "UPDLOCK", "HOLDLOCK", "ROWLOCK", "READPAST", "XLOCK", "TABLOCK"})
        if (k.esPalabra(p)) return true;
    return false;
}

// Token-by-token rewrites that need no look at the statement's structure.
std::vector<Token> reescrituraLocal(const std::vector<Token>& t) {
    std::vector<Token> r;
    r.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        const size_t s = siguiente(t, i + 1);
        // The function names below are swapped only when a parenthesis follows, so a column that
        // shares such a name is left alone, and so is the LEFT of LEFT JOIN.
        const bool llamada = s < t.size() && t[s].esSimbolo('(');
        if (k.esPalabra("WITH") && s < t.size() && t[s].esSimbolo('(')) {
            // A list of table hints (NOLOCK, UPDLOCK, HOLDLOCK, ...): the embedded engine locks the
            // whole file for a writer anyway.
            size_t c = siguiente(t, s + 1);
            // `pistas` stays true only if each item of the list is a known hint and the list is
            // closed; `c` then stands on the closing parenthesis. WITH (NOLOCK, ROWLOCK) is
            // dropped whole, while the column list after OPENJSON fails at its first word and is
            // kept for reescribirOpenJson.
            bool pistas = c < t.size() && esPistaDeTabla(t[c]);
            while (pistas) {
                c = siguiente(t, c + 1);
                if (c < t.size() && t[c].esSimbolo(')')) break;
                if (c >= t.size() || !t[c].esSimbolo(',')) {
                    pistas = false;
                    break;
                }
                c = siguiente(t, c + 1);
                pistas = c < t.size() && esPistaDeTabla(t[c]);
            }
            if (pistas) {
                i = c;
                continue;
            }
        }
        if (k.esSimbolo('(')) {
            // A hint may also stand without WITH, as in FROM t (NOLOCK). Only NOLOCK alone between
            // the parentheses is dropped; any other parenthesised text stays.
            const size_t n = siguiente(t, i + 1);
            const size_t c = n < t.size() ? siguiente(t, n + 1) : t.size();
            if (n < t.size() && t[n].esPalabra("NOLOCK") && c < t.size() && t[c].esSimbolo(')')) {
                i = c;
                continue;
            }
        }
        // "Not less than" and "not greater than" are the server's alone.
        if (k.esSimbolo('!') && i + 1 < t.size() && (t[i + 1].esSimbolo('<') || t[i + 1].esSimbolo('>'))) {
            // Two tokens become one: a !< b gives a >= b, and a !> b gives a <= b. The two signs
            // must touch.
            r.push_back({T::Simbolo, t[i + 1].esSimbolo('<') ? QStringLiteral(">=") : QStringLiteral("<=")});
            ++i;
            continue;
        }
        // A money constant ($1234.5678) is an integer of ten-thousandths on the embedded schema.
        if (k.esSimbolo('$') && i + 1 < t.size() && t[i + 1].tipo == T::Numero) {
            // $12.5 becomes 125000. If the number can't be parsed, the $ and the number go through
            // as they were written.
            if (const auto m = Moneda::parsear(t[i + 1].texto, QLatin1Char('.'), QChar())) {
                r.push_back({T::Numero, QString::number(m->diezmilesimos())});
                ++i;
                continue;
            }
        }
        if (k.esPalabra("ISNULL") && llamada) {
            // Only the name is replaced. The parenthesis and the arguments follow as tokens of
            // their own and get their turn in this loop, so nested calls are rewritten too.
            r.push_back({T::Palabra, QStringLiteral("IFNULL")});
            continue;
        }
        if (k.esPalabra("SUBSTRING") && llamada) {
            r.push_back({T::Palabra, QStringLiteral("substr")});
            continue;
        }
        // LEFT and RIGHT are join keywords to SQLite: the functions go by other names.
        if ((k.esPalabra("LEFT") || k.esPalabra("RIGHT")) && llamada) {
            r.push_back({T::Palabra, QStringLiteral("TRV_") + k.texto.toUpper()});
            continue;
        }
        if (k.esPalabra("SCOPE_IDENTITY") && llamada) {
            r.push_back({T::Palabra, QStringLiteral("last_insert_rowid")});
            continue;
        }
        if (k.esPalabra("@@IDENTITY")) {
            // The server's form has no parentheses, so they are added here; SCOPE_IDENTITY above
            // already brings its own.
            r.push_back({T::Palabra, QStringLiteral("last_insert_rowid()")});
            continue;
        }
        if ((k.esPalabra("DATEADD") || k.esPalabra("DATEDIFF") || k.esPalabra("DATEPART")) && llamada) {
            const size_t u = siguiente(t, s + 1);
            if (u < t.size() && t[u].tipo == T::Palabra) {
                // DATEADD(Day, 1, x) becomes DATEADD('day', 1, x), because SQLite would read the
                // bare unit as a column name. The tokens before the unit are copied as they are
                // and `i` moves only to the unit, so the remaining arguments are still rewritten.
                for (size_t j = i; j < u; ++j) r.push_back(t[j]);
                r.push_back({T::Cadena, QLatin1Char('\'') + t[u].texto.toLower() + QLatin1Char('\'')});
                i = u;
                continue;
            }
        }
        r.push_back(k);
    }
    return r;
}

// The arguments of a call: token ranges [from, to) of `t`.
using Argumentos = std::vector<std::pair<size_t, size_t>>;

// Replaces every call NAME(...) of the statement, innermost first, with the text `nuevo` gives from
// the call's arguments; a call for which it gives nothing stays as written.
template <typename Reescritura>
std::vector<Token> reescribirLlamadas(std::vector<Token> t, const char* nombre, Reescritura nuevo) {
    // An inner call stands to the right of the outer call's name, so going backwards reaches it
    // first. Replacing it moves only tokens at or after `i`, and the positions still to be visited
    // stay valid.
    for (size_t i = t.size(); i-- > 0;) {
        if (!t[i].esPalabra(nombre)) continue;
        const size_t abre = siguiente(t, i + 1);
        if (abre >= t.size() || !t[abre].esSimbolo('(')) continue;
        const size_t cierra = cierreDe(t, abre);
        if (cierra >= t.size()) continue;
        const std::optional<QString> texto = nuevo(t, argumentos(t, abre, cierra));
        if (!texto) continue;
        t.erase(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(cierra) + 1);
        // The outer call picks this token up as part of its argument: CONVERT(int,
        // CONVERT(varchar(5), x)) first holds CAST(x AS TEXT) and then becomes CAST(CAST(x AS
        // TEXT) AS INTEGER).
        t.insert(t.begin() + static_cast<long>(i), Token{T::Palabra, *texto});
    }
    return t;
}

QString textoArgumento(const std::vector<Token>& t, const std::pair<size_t, size_t>& arg) {
    return unir(t, arg.first, arg.second).trimmed();
}

// CONVERT(type, expr [, style]) becomes CAST(expr AS affinity); CONVERT(date, x) the ISO day
// without its time (Null for a text that is no date).
std::vector<Token> reescribirConvert(std::vector<Token> t) {
    return reescribirLlamadas(
        std::move(t), "CONVERT",
        [](const std::vector<Token>& t, const Argumentos& args) -> std::optional<QString> {
            if (args.size() < 2) return std::nullopt;
            const QString tipo = textoArgumento(t, args[0]);
            const QString expr = textoArgumento(t, args[1]);
            if (tipo.compare(QLatin1String("date"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("date(%1)").arg(expr);
            // Both values go into one arg() call on purpose: with chained calls, a %1 or %2 inside
            // the expression, as in LIKE '%2', would be taken for a place marker.
            return QStringLiteral("CAST(%1 AS %2)").arg(expr, afinidad(tipo));
        });
}

// CONCAT(a, b, ...) becomes (IFNULL(a, '') || IFNULL(b, '') || ...): Null joins as empty text.
std::vector<Token> reescribirConcat(std::vector<Token> t) {
    return reescribirLlamadas(
        std::move(t), "CONCAT",
        [](const std::vector<Token>& t, const Argumentos& args) -> std::optional<QString> {
            if (args.empty()) return std::nullopt;
            QStringList partes;
            for (const auto& arg : args)
                partes << QStringLiteral("IFNULL(%1, '')").arg(textoArgumento(t, arg));
            // The outer parentheses keep the chain a single operand of whatever surrounds the
            // call: CONCAT(a, b) = c gives (IFNULL(a, '') || IFNULL(b, '')) = c.
            return QLatin1Char('(') + partes.join(QStringLiteral(" || ")) + QLatin1Char(')');
        });
}

// CHARINDEX('-', x) with a literal of no letters (where case cannot matter) becomes instr(x, '-'):
// built into SQLite, so it also runs where our functions are not registered (the ODBC driver).
std::vector<Token> reescribirCharindex(std::vector<Token> t) {
    return reescribirLlamadas(
        std::move(t), "CHARINDEX",
        [](const std::vector<Token>& t, const Argumentos& args) -> std::optional<QString> {
            // The form with a start position has three arguments and no match in instr, so it
            // stays as written.
            if (args.size() != 2) return std::nullopt;
            const QString buscado = textoArgumento(t, args[0]);
            const auto piezas = tokenizar(buscado);
            // The argument must be one literal and nothing else; 'a' + x or a bound ? gives other
            // tokens and leaves the call alone.
            if (piezas.size() != 1 || piezas[0].tipo != T::Cadena) return std::nullopt;
            for (const QChar c : buscado)
                if (c.isLetter()) return std::nullopt;
            // instr takes the searched text first, so the arguments change places. Only a literal
            // moves past the other argument, so bound ? markers keep their order.
            return QStringLiteral("instr(%1, %2)").arg(textoArgumento(t, args[1]), buscado);
        });
}

// OPENJSON(?) WITH (name type 'path', ...) becomes
// (SELECT json_extract(value, 'path') AS name, ... FROM json_each(?)): a set of rows bound as one
// JSON array, read by the same statement on both engines. The path '$' reads the element as it is.
std::vector<Token> reescribirOpenJson(std::vector<Token> t) {
    for (size_t i = t.size(); i-- > 0;) {
        if (!t[i].esPalabra("OPENJSON")) continue;
        const size_t abre = siguiente(t, i + 1);
        if (abre >= t.size() || !t[abre].esSimbolo('(')) continue;
        const size_t cierra = cierreDe(t, abre);
        const size_t w = siguiente(t, cierra + 1);
        if (cierra >= t.size() || w >= t.size() || !t[w].esPalabra("WITH")) continue;
        const size_t abreCols = siguiente(t, w + 1);
        if (abreCols >= t.size() || !t[abreCols].esSimbolo('(')) continue;
        const size_t cierraCols = cierreDe(t, abreCols);
        if (cierraCols >= t.size()) continue;
        QStringList columnas;
        for (const auto& [desde, hasta] : argumentos(t, abreCols, cierraCols)) {
            QString nombre, ruta;
            for (size_t k = desde; k < hasta; ++k) {
                // The first word or bracketed name is the column's name; the type after it finds
                // `nombre` already filled and is ignored. So id int '$.id' gives
                // json_extract(value, '$.id') AS id.
                if (nombre.isEmpty() && (t[k].tipo == T::Palabra || t[k].tipo == T::Corchete))
                    nombre = t[k].texto;
                if (t[k].tipo == T::Cadena) ruta = t[k].texto;
            }
            // The path '$' is the element itself (an array of plain values).
            const QString valor = ruta == QLatin1String("'$'")
                                      ? QStringLiteral("value")
                                      : QStringLiteral("json_extract(value, %1)").arg(ruta);
            columnas.append(QStringLiteral("%1 AS %2").arg(valor, nombre));
        }
        Token nuevo{T::Palabra,
                    QStringLiteral("(SELECT %1 FROM json_each(%2))")
                        .arg(columnas.join(QStringLiteral(", ")), unir(t, abre + 1, cierra).trimmed())};
        // The column list goes along with the call, and an alias written after it stays in place
        // and names the subselect.
        t.erase(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(cierraCols) + 1);
        t.insert(t.begin() + static_cast<long>(i), nuevo);
    }
    return t;
}

// SELECT [DISTINCT] TOP n ... becomes SELECT [DISTINCT] ... LIMIT n, at the end of the SELECT's
// own parenthesis level.
std::vector<Token> reescribirTop(const std::vector<Token>& t) {
    std::vector<Token> r;
    QHash<int, QString> limites;  // parenthesis level -> pending limit
    int nivel = 0;
    // Writes the limit waiting at level `n`, if there is one, and take() removes it, so a later
    // SELECT at the same level starts without it.
    auto cerrarNivel = [&](int n) {
        if (limites.contains(n)) {
            r.push_back({T::Espacio, QStringLiteral(" ")});
            r.push_back({T::Palabra, QStringLiteral("LIMIT ") + limites.take(n)});
        }
    };
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.esPalabra("TOP") && !r.empty()) {
            // Only right after SELECT or SELECT DISTINCT.
            size_t p = r.size();
            while (p > 0 && r[p - 1].esBlanco()) --p;
            // The look back is made in the output, whose last token that isn't blank is the word
            // before TOP. Anywhere else TOP is an ordinary name and is copied.
            bool trasSelect = p > 0 && (r[p - 1].esPalabra("SELECT") || r[p - 1].esPalabra("DISTINCT"));
            size_t n = siguiente(t, i + 1);
            std::optional<QString> limite;
            size_t fin = n;
            if (n < t.size() && (t[n].tipo == T::Numero || t[n].tipo == T::Palabra) && !t[n].esSimbolo('(')) {
                if (t[n].tipo == T::Numero) limite = t[n].texto;
            } else if (n < t.size() && t[n].esSimbolo('(')) {
                const size_t c = cierreDe(t, n);
                if (c < t.size()) {
                    // TOP (n) keeps its parentheses, so an expression inside stays whole after
                    // LIMIT.
                    limite = QLatin1Char('(') + unir(t, n + 1, c) + QLatin1Char(')');
                    fin = c;
                }
            }
            if (trasSelect && limite) {
                // Levels keep nested limits apart: SELECT TOP 3 a FROM (SELECT TOP 5 b FROM t) x
                // stores 3 at level 0 and 5 at level 1, and gives SELECT a FROM (SELECT b FROM t
                // LIMIT 5) x LIMIT 3.
                limites.insert(nivel, *limite);
                // Jumping to `fin` also keeps the parentheses of TOP (n) out of the level count.
                i = fin;
                if (i + 1 < t.size() && t[i + 1].tipo == T::Espacio) ++i;
                continue;
            }
        }
        if (k.esSimbolo('(')) ++nivel;
        if (k.esSimbolo(')')) {
            // The limit must be written before the parenthesis is copied and the level lowered, or
            // it would land outside its own SELECT.
            cerrarNivel(nivel);
            --nivel;
        }
        r.push_back(k);
    }
    while (!r.empty() && r.back().esBlanco() && r.back().tipo == T::Espacio) r.pop_back();
    cerrarNivel(0);
    return r;
}

// DELETE alias FROM <joins> [WHERE ...] becomes
// DELETE FROM <table of alias> WHERE rowid IN (SELECT alias.rowid FROM <joins> [WHERE ...]).
std::optional<QString> reescribirDeleteJoin(const std::vector<Token>& t) {
    size_t d = siguiente(t, 0);
    if (d >= t.size() || !t[d].esPalabra("DELETE")) return std::nullopt;
    size_t a = siguiente(t, d + 1);
    // DELETE FROM t stops here and is left to the remaining pass, since it needs no rewriting.
    if (a >= t.size() || t[a].tipo != T::Palabra || t[a].esPalabra("FROM")) return std::nullopt;
    size_t f = siguiente(t, a + 1);
    if (f >= t.size() || !t[f].esPalabra("FROM")) return std::nullopt;
    const QString alias = t[a].texto;
    // Find the table that carries the alias among the FROM and JOIN items.
    QString tabla;
    // Only FROM and JOIN items at level 0 count, so an alias used again inside a subquery can't be
    // mistaken for the one to delete from.
    int nivel = 0;
    for (size_t i = f; i < t.size(); ++i) {
        if (t[i].esSimbolo('(')) ++nivel;
        if (t[i].esSimbolo(')')) --nivel;
        if (nivel != 0 || !(t[i].esPalabra("FROM") || t[i].esPalabra("JOIN"))) continue;
        const size_t n = siguiente(t, i + 1);
        if (n >= t.size() || (t[n].tipo != T::Palabra && t[n].tipo != T::Corchete)) continue;
        size_t s = siguiente(t, n + 1);
        if (s < t.size() && t[s].esPalabra("AS")) s = siguiente(t, s + 1);
        // The word after the table is its alias unless it is one of these keywords; without the
        // list, INNER in FROM Det INNER JOIN would be read as the alias of Det.
        const bool tieneAlias = s < t.size() && t[s].tipo == T::Palabra && !t[s].esPalabra("INNER") &&
                                !t[s].esPalabra("LEFT") && !t[s].esPalabra("RIGHT") &&
                                !t[s].esPalabra("JOIN") && !t[s].esPalabra("ON") &&
                                !t[s].esPalabra("WHERE") && !t[s].esPalabra("CROSS");
        const QString nombre = t[n].texto;
        // A table with an alias answers only to that alias, and one without answers to its own
        // name.
        if ((tieneAlias && t[s].texto.compare(alias, Qt::CaseInsensitive) == 0) ||
            (!tieneAlias && nombre.compare(alias, Qt::CaseInsensitive) == 0)) {
            tabla = nombre;
            break;
        }
    }
    if (tabla.isEmpty()) return std::nullopt;
    // DELETE d FROM Det d JOIN Cab c ON c.id = d.id becomes DELETE FROM Det WHERE rowid IN (SELECT
    // d.rowid FROM Det d JOIN Cab c ON c.id = d.id). SQLite's DELETE names a single table, so the
    // joins move into the subquery.
    return QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT %2.rowid %3)")
        .arg(tabla, alias, unir(t, f).trimmed());
}

}  // namespace

std::vector<Token> tokenizar(QStringView s) {
    std::vector<Token> r;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        // A character that no branch knows becomes a symbol of length 1, so the loop always
        // advances. Apart from the N prefix, no character is lost: joining the tokens gives the
        // text back.
        qsizetype largo = 1;
        T tipo = T::Simbolo;
        if (c.isSpace()) {
            while (i + largo < s.size() && s[i + largo].isSpace()) ++largo;
            tipo = T::Espacio;
        } else if (c == QLatin1Char('-') && i + 1 < s.size() && s[i + 1] == QLatin1Char('-')) {
            while (i + largo < s.size() && s[i + largo] != QLatin1Char('\n')) ++largo;
            tipo = T::Comentario;
        } else if (c == QLatin1Char('/') && i + 1 < s.size() && s[i + 1] == QLatin1Char('*')) {
            const qsizetype fin = s.indexOf(QLatin1String("*/"), i + 2);
            largo = fin < 0 ? s.size() - i : fin + 2 - i;
            tipo = T::Comentario;
        } else if (c == QLatin1Char('\'')) {
            largo = largoCitado(s, i, QLatin1Char('\''));
            tipo = T::Cadena;
        } else if ((c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < s.size() &&
                   s[i + 1] == QLatin1Char('\'')) {
            // N'text': the prefix is dropped, the literal kept.
            ++i;
            // `i` now stands on the quote, so the N belongs to no token. This branch must come
            // before the one for words, because N can also start a name.
            largo = largoCitado(s, i, QLatin1Char('\''));
            tipo = T::Cadena;
        } else if (c == QLatin1Char('"')) {
            largo = largoCitado(s, i, QLatin1Char('"'));
            tipo = T::Comillas;
        } else if (c == QLatin1Char('[')) {
            largo = largoCitado(s, i, QLatin1Char(']'));
            tipo = T::Corchete;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < s.size() && s[i + 1].isDigit())) {
            // Letters are taken too, so 0x1F and 1e5 are single tokens.
            while (i + largo < s.size() &&
                   (s[i + largo].isLetterOrNumber() || s[i + largo] == QLatin1Char('.')))
                ++largo;
            tipo = T::Numero;
        } else if (inicioPalabra(c)) {
            while (i + largo < s.size() && sigPalabra(s[i + largo])) ++largo;
            tipo = T::Palabra;
        }
        r.push_back({tipo, s.mid(i, largo).toString()});
        i += largo;
    }
    return r;
}

QStringList dividirLote(const QString& lote) {
    QStringList r;
    const auto t = tokenizar(lote);
    QString actual;
    bool hayContenido = false;
    int nivel = 0;
    for (const Token& k : t) {
        if (k.esSimbolo('(')) ++nivel;
        if (k.esSimbolo(')')) --nivel;
        // A semicolon inside a literal or a comment never gets here, as it is part of that token.
        // One inside parentheses doesn't split either.
        if (k.esSimbolo(';') && nivel <= 0) {
            if (hayContenido) r.append(actual.trimmed());
            actual.clear();
            hayContenido = false;
            // The count starts afresh with each statement, so an unmatched parenthesis in one
            // doesn't affect the next.
            nivel = 0;
            continue;
        }
        actual += k.texto;
        if (!k.esBlanco()) hayContenido = true;
    }
    // The last statement needs no semicolon. Pieces with only blanks are dropped: "a; ;b" gives
    // "a" and "b".
    if (hayContenido) r.append(actual.trimmed());
    return r;
}

QString convertirParaSqlite(const QString& sentencia) {
    // The text must be a single statement, as dividirLote gives them: the joined DELETE is
    // recognised by the first word, and a top-level TOP puts its LIMIT at the very end. The hints
    // go first, so the later passes see tables and aliases without them.
    auto t = reescrituraLocal(tokenizar(sentencia));
    t = reescribirConvert(std::move(t));
    t = reescribirConcat(std::move(t));
    t = reescribirCharindex(std::move(t));
    t = reescribirOpenJson(std::move(t));
    if (auto borrado = reescribirDeleteJoin(t)) {
        // The inner SELECT may itself carry constructs already rewritten above.
        return *borrado;
    }
    return unir(reescribirTop(t));
}

QString resolverPrefijoAdmin(const QString& sentencia, const QString& prefijo) {
    // Most of the work is spared when the mark isn't in the text at all, which is then returned
    // untouched.
    if (!sentencia.contains(QLatin1String("@ADMIN_"), Qt::CaseInsensitive)) return sentencia;
    QString r;
    for (const Token& k : tokenizar(sentencia)) {
        if (k.tipo == T::Palabra && k.texto.startsWith(QLatin1String("@ADMIN_"), Qt::CaseInsensitive))
            r += prefijo + k.texto.mid(7);
        else
            r += k.texto;
    }
    return r;
}

bool esIdentificador(const QString& nombre) {
    if (nombre.isEmpty()) return false;
    // A bracketed name needs at least one character inside and no ] among them: [a b] passes,
    // while [] and [a].[b] do not. Without brackets, dots may join the parts, so a.b passes, and
    // 1a fails on its first character.
    if (nombre.startsWith(QLatin1Char('[')))
        return nombre.endsWith(QLatin1Char(']')) && nombre.size() > 2 &&
               !nombre.mid(1, nombre.size() - 2).contains(QLatin1Char(']'));
    if (!inicioPalabra(nombre[0])) return false;
    for (QChar c : nombre)
        if (!(sigPalabra(c) || c == QLatin1Char('.'))) return false;
    return true;
}

}  // namespace trelvada::sql
