/*
 * Builds and runs a look-up: from a table name, a typed text and a filter it makes one SELECT,
 * shows the rows in a list and hands back the key chosen. SubConsultaLike reads the settings and
 * calls ArmarConsultaLike, which checks the table and the filter, merges the condition from the
 * definitions file and lets ArmadoLike write the statement. The typed text travels as a bound
 * value, while conditions are joined into the SQL as text and so must first pass a tokenizer and a
 * small parser. Refusals are thrown as ErrorTrelvada and end in a box that offers a retry.
 */
#include "tools/SubConsultaLike.h"

#include <QFile>
#include <QSet>
#include <cmath>
#include <optional>

#include "core/Configuracion.h"
#include "core/Formatos.h"
#include "core/InformaError.h"
#include "platform/Comunes.h"
#include "platform/Error.h"
#include "platform/Mensajes.h"
#include "tools/Mensajes.h"

namespace trelvada::herramientas {

namespace {

using comun::igual;

bool esSi(const QString& valor) {
    return valor.trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

// Does not return, so its callers have no result to test. SubConsultaLike catches the error and
// shows it; a direct caller of ArmarConsultaLike receives it.
[[noreturn]] void rechazar(const QString& que) {
    throw ErrorTrelvada(errores::kIdentificador, mensajes::consultaRechazada(que),
                        QStringLiteral("SubConsultaLike"));
}

// Judges one part of a dotted name. In brackets it needs at least one character and no further
// bracket, so "[a b]" passes while "[]" and "[a]b]" do not. Without brackets it starts with a
// letter or underscore, so "Cod_1" passes and "1Cod" does not.
bool esParteNombre(QStringView parte) {
    if (parte.isEmpty()) return false;
    if (parte.front() == QLatin1Char('[')) {
        return parte.size() > 2 && parte.back() == QLatin1Char(']') &&
               !parte.mid(1, parte.size() - 2).contains(QLatin1Char(']')) &&
               !parte.mid(1, parte.size() - 2).contains(QLatin1Char('['));
    }
    if (!(parte.front().isLetter() || parte.front() == QLatin1Char('_'))) return false;
    for (QChar c : parte)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_'))) return false;
    return true;
}

// The select list's items, each a plain name.
void exigirLista(const QString& lista) {
    // The split knows nothing of brackets, so "[a,b]" is cut into "[a" and "b]" and refused. An
    // empty list gives one empty item and is refused too, while "*" passes and is left for the
    // table branches to treat as no fields chosen.
    for (const QString& item : lista.split(QLatin1Char(',')))
        if (!EsNombreConsulta(item.trimmed())) rechazar(mensajes::rechazoColumna(item.trimmed()));
}

void exigirCondicion(const QString& condicion, const QString& de) {
    if (!EsCondicionSegura(condicion)) rechazar(mensajes::rechazoCondicion(de, condicion.trimmed()));
}

// A value that gives no count of rows (missing, not a number, zero or below) leaves the default
// limit: every list is limited.
int topDe(const QString& valor) {
    // Rounding comes before the test, so 0.4 becomes 0 and falls back to 1000. Written as !(n >
    // 0), the test also catches a value that is not a number, for which n > 0 is false. The cap at
    // 2147483647 keeps the cast to int within range.
    const double n = std::nearbyint(core::NumeroInicial(valor.trimmed()));
    if (!(n > 0) || !std::isfinite(n)) return 1000;
    return static_cast<int>(std::min(n, 2147483647.0));
}

// Each condition joined keeps its own parentheses: an OR in one never widens the other.
QString entreParentesis(const QString& c) {
    return QLatin1Char('(') + c + QLatin1Char(')');
}

// The existing filter gets the parentheses and c does not, so c must be a single term. With f as
// "A = 1 or B = 2" and c as "C = 0" the result is "(A = 1 or B = 2) and C = 0".
QString agregarCondicion(const QString& f, const QString& c) {
    return f.trimmed().isEmpty() ? c : entreParentesis(f) + QStringLiteral(" and ") + c;
}

// WHERE part of the common shape.
QString dondeDe(bool conTexto, const QString& busqueda, const QString& f) {
    // With neither text nor filter the result is empty and the statement has no WHERE. busqueda is
    // joined as it stands, so a search with an OR must bring its own parentheses, as clientes()
    // does. Its "?" marks must match the values put in r.valores, which stays empty when there is
    // no text because busqueda is then left out.
    const bool hayFiltro = !f.trimmed().isEmpty();
    if (conTexto)
        return QStringLiteral(" WHERE ") + busqueda +
               (hayFiltro ? QStringLiteral(" AND ") + entreParentesis(f) : QString());
    return hayFiltro ? QStringLiteral(" WHERE ") + f : QString();
}

QString nombreConsulta(const QString& t) {
    if (igual(t, "MA_CONTACTOS")) return QStringLiteral("Contactos");
    if (igual(t, "MA_CUENTAS")) return QStringLiteral("Cuentas");
    if (igual(t, "V_MV_TROPA")) return QStringLiteral("Tropas");
    if (igual(t, "V_TA_TECNICOS")) return QStringLiteral("Técnicos");
    return t;
}

// A condition is read as tokens and then as one boolean expression over them: comparisons, LIKE,
// IN with a list of values, BETWEEN, IS [NOT] NULL, joined by AND, OR, NOT and parentheses. Its
// values are names, quoted literals and numbers. Nothing else gets through: no second statement
// (the server runs one without ";"), no function, no subquery, no variable, no comment.
struct Pieza {
    enum class Tipo { Nombre, Palabra, Literal, Numero, Signo, Comparacion, Abre, Cierra, Coma };
    Tipo tipo;
    QString palabra;  // upper case, for Palabra
};

// The server's reserved words: outside brackets none of them is a name, and only those of a
// condition are taken as words.
bool esReservada(const QString& mayusculas) {
    // Built on the first call and kept. The look-up is exact, so the caller passes upper case. The
    // words of a condition, such as AND and LIKE, are in this list too; being reserved is
    // therefore no refusal in itself, and PiezasDeCondicion makes the exception for them.
    static const QSet<QString> reservadas = [] {
        static const char* const lista[] = {"ADD",
                                            "ALL",
                                            "ALTER",
                                            "AND",
                                            "ANY",
                                            "AS",
                                            "ASC",
                                            "AUTHORIZATION",
                                            "BACKUP",
                                            "BEGIN",
                                            "BETWEEN",
                                            "BREAK",
                                            "BROWSE",
                                            "BULK",
                                            "BY",
                                            "CASCADE",
                                            "CASE",
                                            "CHECK",
                                            "CHECKPOINT",
                                            "CLOSE",
                                            "CLUSTERED",
                                            "COALESCE",
                                            "COLLATE",
                                            "COLUMN",
                                            "COMMIT",
                                            "COMPUTE",
                                            "CONSTRAINT",
                                            "CONTAINS",
                                            "CONTAINSTABLE",
                                            "CONTINUE",
                                            "CONVERT",
                                            "CREATE",
                                            "CROSS",
                                            "CURRENT",
                                            "CURRENT_DATE",
                                            "CURRENT_TIME",
                                            "CURRENT_TIMESTAMP",
                                            "CURRENT_USER",
                                            "CURSOR",
                                            "DATABASE",
                                            "DBCC",
                                            "DEALLOCATE",
                                            "DECLARE",
                                            "DEFAULT",
                                            "DELETE",
                                            "DENY",
                                            "DESC",
                                            "DISK",
                                            "DISTINCT",
                                            "DISTRIBUTED",
                                            "DOUBLE",
                                            "DROP",
                                            "DUMP",
                                            "ELSE",
                                            "END",
                                            "ERRLVL",
                                            "ESCAPE",
                                            "EXCEPT",
                                            "EXEC",
                                            "EXECUTE",
                                            "EXISTS",
                                            "EXIT",
                                            "EXTERNAL",
                                            "FETCH",
                                            "FILE",
                                            "FILLFACTOR",
                                            "FOR",
                                            "FOREIGN",
                                            "FREETEXT",
                                            "FREETEXTTABLE",
                                            "FROM",
                                            "FULL",
                                            "FUNCTION",
                                            "GOTO",
                                            "GRANT",
                                            "GROUP",
                                            "HAVING",
                                            "HOLDLOCK",
                                            "IDENTITY",
                                            "IDENTITY_INSERT",
                                            "IDENTITYCOL",
                                            "IF",
                                            "IN",
                                            "INDEX",
                                            "INNER",
                                            "INSERT",
                                            "INTERSECT",
                                            "INTO",
                                            "IS",
                                            "JOIN",
                                            "KEY",
                                            "KILL",
                                            "LEFT",
                                            "LIKE",
                                            "LINENO",
                                            "LOAD",
                                            "MERGE",
                                            "NATIONAL",
                                            "NOCHECK",
                                            "NONCLUSTERED",
                                            "NOT",
                                            "NULL",
                                            "NULLIF",
                                            "OF",
                                            "OFF",
                                            "OFFSETS",
                                            "ON",
                                            "OPEN",
                                            "OPENDATASOURCE",
                                            "OPENQUERY",
                                            "OPENROWSET",
                                            "OPENXML",
                                            "OPTION",
                                            "OR",
                                            "ORDER",
                                            "OUTER",
                                            "OVER",
                                            "PERCENT",
                                            "PIVOT",
                                            "PLAN",
                                            "PRECISION",
                                            "PRIMARY",
                                            "PRINT",
                                            "PROC",
                                            "PROCEDURE",
                                            "PUBLIC",
                                            "RAISERROR",
                                            "READ",
                                            "READTEXT",
                                            "RECONFIGURE",
                                            "REFERENCES",
                                            "REPLICATION",
                                            "RESTORE",
                                            "RESTRICT",
                                            "RETURN",
                                            "REVERT",
                                            "REVOKE",
                                            "RIGHT",
                                            "ROLLBACK",
                                            "ROWCOUNT",
                                            "ROWGUIDCOL",
                                            "RULE",
                                            "SAVE",
                                            "SCHEMA",
                                            "SECURITYAUDIT",
                                            "SELECT",
                                            "SEMANTICKEYPHRASETABLE",
                                            "SEMANTICSIMILARITYDETAILSTABLE",
                                            "SEMANTICSIMILARITYTABLE",
                                            "SESSION_USER",
                                            "SET",
                                            "SETUSER",
                                            "SHUTDOWN",
                                            "SOME",
                                            "STATISTICS",
                                            "SYSTEM_USER",
                                            "TABLE",
                                            "TABLESAMPLE",
                                            "TEXTSIZE",
                                            "THEN",
                                            "TO",
                                            "TOP",
                                            "TRAN",
                                            "TRANSACTION",
                                            "TRIGGER",
                                            "TRUNCATE",
                                            "TRY_CONVERT",
                                            "TSEQUAL",
                                            "UNION",
                                            "UNIQUE",
                                            "UNPIVOT",
                                            "UPDATE",
                                            "UPDATETEXT",
                                            "USE",
                                            "USER",
                                            "VALUES",
                                            "VARYING",
                                            "VIEW",
                                            "WAITFOR",
                                            "WHEN",
                                            "WHERE",
                                            "WHILE",
                                            "WITH",
                                            "WITHIN",
                                            "WRITETEXT"};
        QSet<QString> s;
        for (const char* p : lista) s.insert(QLatin1String(p));
        return s;
    }();
    return reservadas.contains(mayusculas);
}

// These are the words LectorCondicion has a rule for; a word added here without a rule there would
// be cut as a token and then refused by the parser.
bool esPalabraDeCondicion(const QString& mayusculas) {
    static const QSet<QString> palabras{
        QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"),  QStringLiteral("LIKE"),
        QStringLiteral("IN"),  QStringLiteral("IS"), QStringLiteral("NULL"), QStringLiteral("BETWEEN")};
    return palabras.contains(mayusculas);
}

bool esInicioNombre(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool esDeNombre(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Cuts a condition into tokens; nullopt at the first character no token of a condition starts with.
std::optional<QList<Pieza>> PiezasDeCondicion(const QString& c) {
    QList<Pieza> r;
    const qsizetype n = c.size();
    // Past the end this gives a null character, which is no digit, letter, quote or dot, so the
    // scans below stop there without a bound check of their own.
    const auto en = [&](qsizetype i) { return i < n ? c[i] : QChar(); };
    qsizetype i = 0;
    while (i < n) {
        const QChar ch = c[i];
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('\r') ||
            ch == QLatin1Char('\n')) {
            ++i;
            continue;
        }
        // A literal, N'...' included, ends at a quote that is not doubled.
        const bool nacional =
            (ch == QLatin1Char('N') || ch == QLatin1Char('n')) && en(i + 1) == QLatin1Char('\'');
        if (ch == QLatin1Char('\'') || nacional) {
            // Skips the opening quote, and the N when there is one. In 'a''b' the quote after a is
            // followed by another, so both are stepped over and the scan goes on to b; the last
            // quote has no partner and closes the literal. The six characters make one token.
            i += nacional ? 2 : 1;
            for (;;) {
                if (i >= n) return std::nullopt;
                if (c[i] == QLatin1Char('\'')) {
                    if (en(i + 1) != QLatin1Char('\'')) break;
                    ++i;
                }
                ++i;
            }
            ++i;
            r.append({Pieza::Tipo::Literal, {}});
            continue;
        }
        if (ch.isDigit()) {
            while (en(i).isDigit()) ++i;
            if (en(i) == QLatin1Char('.')) {
                ++i;
                if (!en(i).isDigit()) return std::nullopt;
                while (en(i).isDigit()) ++i;
            }
            // "1e5", "1.2.3", "1SELECT": not one number.
            if (esDeNombre(en(i)) || en(i) == QLatin1Char('.') || en(i) == QLatin1Char('['))
                return std::nullopt;
            r.append({Pieza::Tipo::Numero, {}});
            continue;
        }
        if (esInicioNombre(ch) || ch == QLatin1Char('[')) {
            // Parts joined by ".", each plain or in brackets; a plain part is no reserved word.
            int partes = 0;
            // The last part read, in upper case, or empty when that part was in brackets. It
            // decides below between a word and a name, so "[NOT]" ends as a name.
            QString unica;
            for (;;) {
                if (en(i) == QLatin1Char('[')) {
                    const qsizetype cierre = c.indexOf(QLatin1Char(']'), i + 1);
                    if (cierre < 0 || cierre == i + 1 ||
                        c.mid(i + 1, cierre - i - 1).contains(QLatin1Char('[')))
                        return std::nullopt;
                    i = cierre + 1;
                    unica.clear();
                } else if (esInicioNombre(en(i))) {
                    const qsizetype inicio = i;
                    while (esDeNombre(en(i))) ++i;
                    unica = c.mid(inicio, i - inicio).toUpper();
                    // A reserved word passes in one case: it is a condition word, stands first and
                    // has no dot after it. "NOT" passes, while "SELECT", "dbo.IN" and "NOT.x" are
                    // refused.
                    if (esReservada(unica) &&
                        !(partes == 0 && esPalabraDeCondicion(unica) && en(i) != QLatin1Char('.')))
                        return std::nullopt;
                } else {
                    return std::nullopt;
                }
                ++partes;
                if (en(i) != QLatin1Char('.')) break;
                // After a dot the loop demands another part at once, so "a.", "a..b" and "a. b"
                // are refused.
                ++i;
            }
            if (partes == 1 && esPalabraDeCondicion(unica))
                r.append({Pieza::Tipo::Palabra, unica});
            else
                r.append({Pieza::Tipo::Nombre, {}});
            continue;
        }
        if (ch == QLatin1Char('(')) {
            r.append({Pieza::Tipo::Abre, {}});
            ++i;
            continue;
        }
        if (ch == QLatin1Char(')')) {
            r.append({Pieza::Tipo::Cierra, {}});
            ++i;
            continue;
        }
        if (ch == QLatin1Char(',')) {
            r.append({Pieza::Tipo::Coma, {}});
            ++i;
            continue;
        }
        if (ch == QLatin1Char('-') || ch == QLatin1Char('+')) {
            if (en(i + 1) == QLatin1Char('-')) return std::nullopt;  // a comment
            r.append({Pieza::Tipo::Signo, {}});
            ++i;
            continue;
        }
        if (ch == QLatin1Char('=') || ch == QLatin1Char('<') || ch == QLatin1Char('>') ||
            ch == QLatin1Char('!')) {
            // Two-character operators are taken whole. "=<" is not one of them: it becomes two
            // tokens, and the parser refuses it because no value stands between them.
            const QChar sig = en(i + 1);
            const bool doble =
                (ch == QLatin1Char('<') && (sig == QLatin1Char('>') || sig == QLatin1Char('='))) ||
                (ch == QLatin1Char('>') && sig == QLatin1Char('=')) ||
                (ch == QLatin1Char('!') &&
                 (sig == QLatin1Char('=') || sig == QLatin1Char('<') || sig == QLatin1Char('>')));
            if (ch == QLatin1Char('!') && !doble) return std::nullopt;
            r.append({Pieza::Tipo::Comparacion, {}});
            i += doble ? 2 : 1;
            continue;
        }
        // A semicolon, "@", "/", "*" or double quote outside a literal or brackets arrives here,
        // so a new kind of token has to be admitted explicitly above.
        return std::nullopt;
    }
    return r;
}

// Reads the tokens as one condition, by descent; nesting is bounded so that no input exhausts the
// stack.
class LectorCondicion {
  public:
    // Keeps a reference, so the list must outlive the reader. i_ moves forward and is not reset,
    // which makes a reader good for one call of condicion().
    explicit LectorCondicion(const QList<Pieza>& piezas) : p_(piezas) {}

    // True when the tokens are blank or one whole condition.
    bool condicion() {
        if (p_.isEmpty()) return true;
        // Stopping early is a refusal: in "A = 1 B = 2" the first comparison is read, B is left
        // over, and i_ falls short of the token count.
        return o(0) && i_ == p_.size();
    }

  private:
    // Depth starts at 0 and 64 is still accepted, so 64 nested parentheses pass and the 65th is
    // refused.
    static constexpr int kProfundidad = 64;

    bool es(Pieza::Tipo t) const { return i_ < p_.size() && p_[i_].tipo == t; }
    bool palabra(const char* w) const {
        return es(Pieza::Tipo::Palabra) && p_[i_].palabra == QLatin1String(w);
    }
    bool tomar(Pieza::Tipo t) {
        if (!es(t)) return false;
        ++i_;
        return true;
    }
    bool tomar(const char* w) {
        if (!palabra(w)) return false;
        ++i_;
        return true;
    }

    // The rules call one another from the loosest join to the tightest: OR, AND, then NOT. In "A =
    // 1 OR B = 2 AND C = 3" y() takes the first comparison alone and then, after OR, the other two
    // together. d grows with parentheses and not with long chains, which are read in loops.
    bool o(int d) {
        if (d > kProfundidad || !y(d)) return false;
        while (tomar("OR"))
            if (!y(d)) return false;
        return true;
    }
    bool y(int d) {
        if (!no(d)) return false;
        while (tomar("AND"))
            if (!no(d)) return false;
        return true;
    }
    // NOTs are counted in a loop instead of nested calls, with up to 64 in a row. An opening
    // parenthesis here starts a condition and not a value, so "(A) = 1" is refused: the inner rule
    // finds A without an operator.
    bool no(int d) {
        int negaciones = 0;
        while (tomar("NOT"))
            if (++negaciones > kProfundidad) return false;
        if (tomar(Pieza::Tipo::Abre)) return o(d + 1) && tomar(Pieza::Tipo::Cierra);
        return predicado();
    }
    // A lone value is no condition, which is also what stops function calls: in "F(A) = 1" the
    // name F is followed by a parenthesis where an operator is due.
    bool predicado() {
        if (!valor()) return false;
        if (tomar(Pieza::Tipo::Comparacion)) return valor();
        if (tomar("IS")) {
            tomar("NOT");
            return tomar("NULL");
        }
        tomar("NOT");
        if (tomar("LIKE")) return valor();
        // The AND of the range is taken here, before y() can see it as a join: in "A BETWEEN 1 AND
        // 5 AND B = 2" y() gets the second AND.
        if (tomar("BETWEEN")) return valor() && tomar("AND") && valor();
        if (tomar("IN")) {
            // The list needs at least one value, and one after each comma, so "IN ()" and "IN
            // (1,)" are refused. A subquery does not get this far, as the tokenizer turns SELECT
            // away.
            if (!tomar(Pieza::Tipo::Abre) || !valor()) return false;
            while (tomar(Pieza::Tipo::Coma))
                if (!valor()) return false;
            return tomar(Pieza::Tipo::Cierra);
        }
        return false;
    }
    bool valor() {
        // A sign goes with a number alone: "-5" is a value and "-A" is not. There is no
        // arithmetic, so "A + 1 = 2" fails in predicado().
        if (tomar(Pieza::Tipo::Signo)) return tomar(Pieza::Tipo::Numero);
        return tomar(Pieza::Tipo::Nombre) || tomar(Pieza::Tipo::Literal) || tomar(Pieza::Tipo::Numero) ||
               tomar("NULL");
    }

    const QList<Pieza>& p_;
    qsizetype i_ = 0;
};

}  // namespace

// usaConsultaLIKE is not read here; SubConsultaLike sets it after this call. The two titles are
// trimmed because filtroDelArchivo compares them whole with the typed text.
AjustesConsultaLike LeerAjustesConsultaLike(core::Sesion& sesion) {
    AjustesConsultaLike a;
    a.conImagen = esSi(core::Cfg(sesion, QStringLiteral("ConsultaArticuloConImagen")));
    a.topConsArt = core::Cfg(sesion, QStringLiteral("TopConsArt"));
    a.exigeClaveArticulos = sesion.EXIGECLAVECONSULTALIKEARTICULOS;
    a.tituloClientes = sesion.TituloClientes.trimmed();
    a.tituloProveedores = sesion.TituloProveedores.trimmed();
    a.mostrarStock = sesion.MostrarStockenConsultas;
    return a;
}

// "*" passes alone but not as a part, so "T.*" is refused. A caller that needs a real table has to
// exclude "*" itself, as ArmarConsultaLike does.
bool EsNombreConsulta(const QString& nombre) {
    if (nombre == QLatin1String("*")) return true;
    if (nombre.isEmpty()) return false;
    // Split at the dots outside brackets.
    qsizetype inicio = 0;
    bool enCorchete = false;
    // The loop runs one step past the last character so that the final part is judged too.
    // "[a.b].c" gives the parts "[a.b]" and "c", as the dot inside brackets does not split; "a..b"
    // gives an empty part and is refused.
    for (qsizetype i = 0; i <= nombre.size(); ++i) {
        if (i < nombre.size()) {
            const QChar c = nombre[i];
            if (c == QLatin1Char('[')) enCorchete = true;
            if (c == QLatin1Char(']')) enCorchete = false;
            if (c != QLatin1Char('.') || enCorchete) continue;
        }
        if (!esParteNombre(QStringView(nombre).mid(inicio, i - inicio))) return false;
        inicio = i + 1;
    }
    return !enCorchete;
}

// The tokenizer refuses foreign characters and words, the parser refuses known tokens in a wrong
// order. The form is judged, not whether the names exist in the database.
bool EsCondicionSegura(const QString& condicion) {
    const auto piezas = PiezasDeCondicion(condicion);
    if (!piezas) return false;
    LectorCondicion lector{*piezas};
    return lector.condicion();
}

namespace {

// The pieces every table's statement is built from.
struct ArmadoLike {
    // r, t0, t, texto and f refer to locals of ArmarConsultaLike, so a change to texto or f here
    // is seen there, while conTexto, patron and topTexto are fixed when the object is made. The
    // members are filled by position, so their order must match the braces there.
    ConsultaLike& r;
    const QString& t0;  // the table as asked for
    const QString& t;   // the table read
    QString& texto;
    QString& f;  // the condition
    bool porCodigo;
    const AjustesConsultaLike& a;
    bool conTexto;
    QString patron;
    QString topTexto;
    QString l, c;

    // l is checked straight after it is read, before a branch joins it to a statement. What the
    // branches put into it later is fixed text.
    void campos(const QString& deTabla) {
        CamposConsulta(deTabla, l, c, a.mostrarStock, a.archivo);
        exigirLista(l);
    }
    void aviso(const QString& nombre) {
        r.accion = ConsultaLike::Accion::Aviso;
        r.aviso = mensajes::sinCamposPersonalizados(nombre);
        r.estiloAviso = 16;  // critical, OK
        r.tituloAviso = trelvada::mensajes::kTituloAvisoOperador;
    }
    void clientes();
    void proveedores();
    void articulos();
    void destinatarios();
    void tropa();
    void otra();
};

// Serves VT_CLIENTES and VT_CLIENTESvs with the field settings of the first. With no fields chosen
// ("*") the person is told and still sees a list, without search or filter, from which
// SubConsultaLike takes no key. accion is changed after aviso(), which sets it to Aviso; the other
// order would lose the list.
void ArmadoLike::clientes() {
    r.columnaClave = QStringLiteral("CODIGO");
    campos(QStringLiteral("VT_CLIENTES"));
    if (l == QLatin1String("*")) {
        aviso(QStringLiteral("Clientes"));
        r.accion = ConsultaLike::Accion::AvisoYLista;
        r.sentencia = topTexto + QStringLiteral("* FROM VT_CLIENTES with(nolock)");
    } else {
        // With filter "Z = 1" and text "ana" the WHERE becomes "(c LIKE ? OR NUMERO_DOCUMENTO LIKE
        // ?) AND ((Z = 1) and Dada_De_Baja = 0)", where c stands for the column read by campos(),
        // and "%ana%" is bound once for each mark.
        f = agregarCondicion(f, QStringLiteral("Dada_De_Baja = 0"));
        r.sentencia =
            topTexto + l + QStringLiteral(" FROM ") + t + QStringLiteral(" with(nolock)") +
            dondeDe(conTexto, QStringLiteral("(") + c + QStringLiteral(" LIKE ? OR NUMERO_DOCUMENTO LIKE ?)"),
                    f);
        if (conTexto) r.valores = {patron, patron};
    }
}

void ArmadoLike::proveedores() {
    r.columnaClave = QStringLiteral("CODIGO");
    campos(QStringLiteral("VT_PROVEEDORES"));
    if (l == QLatin1String("*")) {
        aviso(QStringLiteral("Proveedores"));
    } else {
        // Here the default condition stands in for a missing filter; clientes() instead joins it
        // to the one given.
        if (f.trimmed().isEmpty()) f = QStringLiteral("Dada_De_Baja = 0");
        r.sentencia = topTexto + l + QStringLiteral(" FROM VT_PROVEEDORES with(nolock)") +
                      dondeDe(conTexto, c + QStringLiteral(" LIKE ?"), f);
        if (conTexto) r.valores = {patron};
    }
}

void ArmadoLike::articulos() {
    // Tested on the trimmed text, so blanks do not count as a key. The return comes before a
    // statement is built, and with accion as Aviso no list opens.
    if (a.exigeClaveArticulos && texto.trimmed().isEmpty()) {
        r.accion = ConsultaLike::Accion::Aviso;
        r.aviso = mensajes::kArticulosExigenClave;
        r.estiloAviso = 32;  // question, OK
        r.tituloAviso = trelvada::mensajes::kTituloAvisoOperador;
        return;
    }
    r.columnaClave = QStringLiteral("IDARTICULO");
    QString j;
    if (f.contains(QLatin1String("idlista"), Qt::CaseInsensitive))
        j = QStringLiteral(" LEFT OUTER JOIN V_MA_Precios ON ") + t0 +
            QStringLiteral(".IdArticulo = V_MA_Precios.IdArticulo ");
    if (conTexto && porCodigo) f = QStringLiteral("SUSPENDIDO = 0");
    campos(t0);
    if (a.conImagen)
        l += l.contains(QLatin1String("STK_MA_ARTICULOS"), Qt::CaseInsensitive)
                 ? QStringLiteral(",STK_MA_ARTICULOS.RutaImagen ")
                 : QStringLiteral(",RutaImagen ");
    if (f.contains(QLatin1String("idlista"), Qt::CaseInsensitive)) {
        l.replace(QStringLiteral("STK_MA_ARTICULOS.PRECIO"), QStringLiteral("V_MA_PRECIOS.PRECIO"),
                  Qt::CaseInsensitive);
        l.replace(QStringLiteral("V_MA_ARTICULOS.PRECIO"), QStringLiteral("V_MA_PRECIOS.PRECIO"),
                  Qt::CaseInsensitive);
        l = l.trimmed();
    }
    QString articuloPatron;
    if (conTexto) {
        if (a.usaConsultaLIKE) {
            // Each blank becomes a wildcard, so "tor ace" searches "%tor%ace%" and finds both
            // pieces in that order with anything between them. texto itself changes, and the
            // changed text goes back to the caller in r.texto. A search by code keeps its blanks.
            if (!porCodigo) texto.replace(QLatin1Char(' '), QLatin1Char('%'));
            articuloPatron = QStringLiteral("%") + texto.trimmed() + QStringLiteral("%");
        } else {
            // Without that setting the match is from the beginning of the column: "tor" gives
            // "tor%".
            articuloPatron = texto.trimmed() + QStringLiteral("%");
        }
        r.valores = {articuloPatron};
    }
    const QString columna = porCodigo ? QStringLiteral("IdArticulo") : c;
    r.sentencia = topTexto + l + QStringLiteral(" FROM ") + t0 + QStringLiteral(" with(nolock)") + j +
                  dondeDe(conTexto, columna + QStringLiteral(" LIKE ?"), f);
}

// The columns are fixed here, so campos() is not called. Id joins three columns into one key that
// SubConsultaLike cuts again at fixed positions, 4, 16 and 6 characters, so a change of order or
// width here must be made there too.
void ArmadoLike::destinatarios() {
    r.rama = ConsultaLike::Rama::Destinatarios;
    r.columnaClave = QStringLiteral("ID");
    r.sentencia =
        QStringLiteral("SELECT  Nombre, Domicilio, Cliente + Codigo + Sucursal AS Id From ma_destinatarios") +
        dondeDe(conTexto, QStringLiteral("Nombre LIKE ?"), f);
    if (conTexto) r.valores = {patron};
}

void ArmadoLike::tropa() {
    r.rama = ConsultaLike::Rama::Tropa;
    r.columnaClave = QStringLiteral("DTE");
    // The order matters: SubConsultaLike takes the extra at position 1, id, into dato1. The
    // statement adds id after the chosen columns for that purpose.
    r.columnasExtra = {QStringLiteral("DTE"), QStringLiteral("id")};
    campos(QStringLiteral("V_MV_TROPA"));
    if (l == QLatin1String("*")) {
        aviso(nombreConsulta(t));
    } else {
        r.sentencia = topTexto + l + QStringLiteral(", id FROM ") + t + QStringLiteral(" with(nolock)") +
                      dondeDe(conTexto, QStringLiteral("DTe LIKE ?"), f);
        if (conTexto) r.valores = {patron};
    }
}

// Any other table: its key column by name, its columns from the file.
void ArmadoLike::otra() {
    QString clave;
    QString deTabla = t;
    if (igual(t, "MA_CONTACTOS"))
        clave = QStringLiteral("idContacto");
    else if (igual(t, "MA_CUENTAS"))
        clave = QStringLiteral("CODIGO");
    else if (igual(t, "VT_MAPINFO_CALLES"))
        clave = QStringLiteral("STREET");
    else if (igual(t, "MAPINFO_LOCALIDADES"))
        clave = QStringLiteral("LOCALIDAD");
    else if (igual(t, "V_MA_EMAIL"))
        clave = QStringLiteral("EVENTO");
    else if (igual(t, "V_TA_TECNICOS"))
        clave = QStringLiteral("IDTECNICO");
    campos(deTabla);
    // A table without a key in the chain above is keyed by the column it is searched by. This has
    // to follow campos(), which fills c.
    if (clave.isEmpty()) clave = c;
    r.columnaClave = clave;
    bool sinCampos = l == QLatin1String("*");
    // These three tables have columns to fall back on, so a missing choice of fields does not end
    // in a notice: "*" becomes a fixed list and sinCampos is cleared. For other tables sinCampos
    // stands and the person is told.
    if (igual(t, "VT_MAPINFO_CALLES")) {
        if (sinCampos || l.trimmed().isEmpty()) l = QStringLiteral(" STREET ");
        if (c.trimmed().isEmpty()) c = QStringLiteral(" STREET ");
        sinCampos = false;
    } else if (igual(t, "MAPINFO_LOCALIDADES")) {
        if (sinCampos || l.trimmed().isEmpty()) l = QStringLiteral(" LOCALIDAD,PARTIDO,Cod_postal");
        if (c.trimmed().isEmpty()) c = QStringLiteral(" LOCALIDAD ");
        sinCampos = false;
    } else if (igual(t, "V_MA_EMAIL")) {
        if (sinCampos) l = QStringLiteral("Evento");
        if (c.trimmed().isEmpty()) c = QStringLiteral("Evento");
        sinCampos = false;
    }
    if (sinCampos) {
        aviso(nombreConsulta(t));
    } else {
        r.sentencia = topTexto + l + QStringLiteral(" FROM ") + t + QStringLiteral(" with(nolock)") +
                      dondeDe(conTexto, c + QStringLiteral(" LIKE ?"), f);
        if (conTexto) r.valores = {patron};
    }
}

// The filter the definitions file keeps for table `t`, before `filtro`; the file is written
// once when it lacks the table. `texto` is cleared when it is a title of the clients or suppliers.
void filtroDelArchivo(const QString& t, const AjustesConsultaLike& a, const QString& filtro, QString& texto,
                      int& top, QString& f, QString& avisoAnchos) {
    // The second pass reads the file again after DefinicionesTropa was called for a missing table.
    // top and f are set afresh at the start of a pass, so nothing is joined twice. A table still
    // missing after the second pass is accepted, and f stays as the caller's filter.
    for (int pase = 1; pase <= 2; ++pase) {
        top = topDe(a.topConsArt);
        f = filtro;
        // ArmarConsultaLike works out conTexto after this, so a title counts as no text at all. An
        // empty title can match just an empty text, where clearing changes nothing.
        if (texto.compare(a.tituloClientes, Qt::CaseInsensitive) == 0 ||
            texto.compare(a.tituloProveedores, Qt::CaseInsensitive) == 0)
            texto.clear();
        QFile archivo(a.archivo);
        // With no file the caller's filter is used as it is. A file that exists and cannot be
        // opened is an error instead, so its conditions are not dropped in silence.
        if (!archivo.exists()) break;
        if (!archivo.open(QIODevice::ReadOnly))
            throw ErrorTrelvada(errores::kArchivo, mensajes::noSePuedeLeerDefiniciones(a.archivo),
                                QStringLiteral("SubConsultaLike"));
        const auto registros = LeerRegistros(archivo.readAll());
        bool hallado = false;
        for (const RegistroConsulta& reg : registros) {
            QString nombre = reg.tabla;
            nombre.remove(QChar(0)).remove(QChar(0xFF));
            if (nombre.trimmed().compare(t, Qt::CaseInsensitive) != 0) continue;
            QString e = reg.extra;
            e.remove(QChar(0)).remove(QChar(0xFF));
            e = e.trimmed();
            // Checked before it is joined, so that its parentheses balance within itself and
            // cannot close the ones added below.
            exigirCondicion(e, mensajes::kCondicionDelArchivo);
            // With "A = 1" in the file and "B = 2 or C = 3" from the caller, f becomes "(A = 1)
            // and (B = 2 or C = 3)". The first record for the table decides; later ones are not
            // looked at.
            if (f.trimmed().isEmpty())
                f = e;
            else if (!e.isEmpty())
                f = entreParentesis(e) + QStringLiteral(" and ") + entreParentesis(f);
            hallado = true;
            break;
        }
        if (hallado || pase == 2) break;
        // The text kept here does not stop the look-up; SubConsultaLike shows it before the list.
        avisoAnchos = DefinicionesTropa(t, a.archivo, a.archivoAnchos).value_or(QString());
    }
}

}  // namespace

ConsultaLike ArmarConsultaLike(const QString& tabla, const QString& textoEntrada, bool porCodigo,
                               const QString& filtro, const AjustesConsultaLike& a) {
    ConsultaLike r;
    QString texto = textoEntrada;
    const QString t0 = tabla.trimmed();
    // The table name becomes part of the SQL, so it is checked before use; "*" is accepted as a
    // select item but is no table, hence the second test.
    if (!EsNombreConsulta(t0) || t0 == QLatin1String("*")) rechazar(mensajes::rechazoTabla(t0));
    exigirCondicion(filtro, mensajes::kCondicion);

    int top = 1000;
    QString f;
    // Both article names share one definition and one branch under V_MA_ARTICULOS; t0 keeps the
    // name asked for, which articulos() puts in its FROM.
    const QString t = igual(t0, "STK_MA_ARTICULOS") ? QStringLiteral("V_MA_ARTICULOS") : t0;
    filtroDelArchivo(t, a, filtro, texto, top, f, r.avisoAnchos);

    // Must follow filtroDelArchivo, which can clear texto and sets the top and f used to build x.
    // Blanks alone still count as text: patron is then "%%".
    const bool conTexto = !texto.isEmpty();
    ArmadoLike x{r,
                 t0,
                 t,
                 texto,
                 f,
                 porCodigo,
                 a,
                 conTexto,
                 QStringLiteral("%") + texto.trimmed() + QStringLiteral("%"),
                 QStringLiteral("SELECT TOP %1 ").arg(top),
                 {},
                 {}};
    // One branch builds the whole statement. Text "sur" on VT_PROVEEDORES, with no filter and a
    // top of 50, gives SELECT TOP 50 with the chosen columns and "WHERE c LIKE ? AND (Dada_De_Baja
    // = 0)", c being the column read by campos(), bound to "%sur%".
    if (igual(t, "VT_CLIENTES") || igual(t, "VT_CLIENTESvs"))
        x.clientes();
    else if (igual(t, "VT_PROVEEDORES"))
        x.proveedores();
    else if (igual(t, "V_MA_ARTICULOS"))
        x.articulos();
    else if (igual(t, "MA_DESTINATARIOS"))
        x.destinatarios();
    else if (igual(t, "V_MV_TROPA"))
        x.tropa();
    else
        x.otra();
    r.texto = texto;
    return r;
}

// Returns true when the list was shown and not refused, even if nothing was chosen, in which case
// resultado is left empty; false leaves resultado as it was. texto may come back changed or
// cleared in both cases.
bool SubConsultaLike(core::Sesion& sesion, const QString& tabla, QString& texto, QString& resultado,
                     bool porCodigo, const QString& filtro, QString& dato1, QString& dato2, QString& dato3) {
    // A pass ends in a return or, after Retry, starts over with the settings and the definitions
    // file read afresh, so a file corrected while the box is open takes effect.
    for (;;) {
        try {
            AjustesConsultaLike ajustes = LeerAjustesConsultaLike(sesion);
            ajustes.usaConsultaLIKE = esSi(core::Cfg(sesion, QStringLiteral("UsaConsultaLIKE")));
            const ConsultaLike c = ArmarConsultaLike(tabla, texto, porCodigo, filtro, ajustes);
            texto = c.texto;
            if (!c.avisoAnchos.isEmpty())
                sesion.dialogos.mensaje(c.avisoAnchos, estilo::kSoloAceptar | estilo::kExclamacion,
                                        trelvada::mensajes::kTituloAvisoOperador);
            // Aviso stops after its box, while AvisoYLista goes on to show the list.
            if (c.accion != ConsultaLike::Accion::Lista) {
                sesion.dialogos.mensaje(c.aviso, c.estiloAviso, c.tituloAviso);
                if (c.accion == ConsultaLike::Accion::Aviso) return false;
            }
            PedidoLista pedido;
            pedido.sentencia = c.sentencia;
            pedido.valores = c.valores;
            pedido.columnaClave = c.columnaClave;
            pedido.columnasExtra = c.columnasExtra;
            const auto eleccion = sesion.dialogos.elegirDeLista(pedido);
            // A statement the database refused was told by the list: like any other error, it
            // leaves the caller's value as it was.
            if (c.accion == ConsultaLike::Accion::AvisoYLista || sesion.dialogos.listaRechazada())
                return false;
            const QString elegido = eleccion ? eleccion->clave.trimmed() : QString();
            switch (c.rama) {
                case ConsultaLike::Rama::Destinatarios:
                    // With nothing chosen dato1, dato2 and dato3 keep what the caller had in them;
                    // resultado alone is emptied.
                    if (elegido.isEmpty()) {
                        resultado.clear();
                    } else {
                        // Undoes the join made in destinatarios(): characters 0 to 3 go to dato3,
                        // 4 to 19 to resultado and 20 to 25 to dato1. "0001", then "AB" filled to
                        // 16 with blanks, then "02" give dato3 "0001", resultado "AB" and dato1
                        // "02".
                        resultado = elegido.mid(4, 16).trimmed();
                        dato1 = elegido.mid(20, 6).trimmed();
                        dato3 = elegido.mid(0, 4).trimmed();
                        dato2.clear();
                    }
                    break;
                case ConsultaLike::Rama::Tropa:
                    resultado = elegido;
                    // Position 1 is id, as ordered in tropa(); when the list gives no such extra,
                    // dato1 keeps its value.
                    if (eleccion && eleccion->extras.size() > 1) dato1 = eleccion->extras.at(1);
                    break;
                case ConsultaLike::Rama::General:
                    resultado = elegido;
                    break;
            }
            return true;
        } catch (const ErrorTrelvada& e) {
            // A refused definition is never run without its refused part: only Retry goes on.
            if (core::InformaError(sesion.dialogos, sesion.reloj, e.info(),
                                   estilo::kAnularReintentarIgnorar | estilo::kCritico,
                                   QStringLiteral("SubConsultaLike")) != respuesta::kReintentar)
                return false;
        }
    }
}

// For callers that need the key alone: the three further values are received in locals and
// dropped.
bool SubConsultaLike(core::Sesion& sesion, const QString& tabla, QString& texto, QString& resultado,
                     bool porCodigo, const QString& filtro) {
    QString d1, d2, d3;
    return SubConsultaLike(sesion, tabla, texto, resultado, porCodigo, filtro, d1, d2, d3);
}

}  // namespace trelvada::herramientas
