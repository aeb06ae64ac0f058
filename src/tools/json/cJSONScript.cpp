/*
 * Runs scripts written as JSON and returns the text they produce. Eval parses the whole script
 * first, then joins the output of its items; ExecCommand turns a value into text and hands each
 * member of an object to comando, with the key as command word and the value as its arguments.
 * Most arguments go back through ExecCommand, so commands nest, and nivel_ bounds that recursion.
 * The set and get commands share variables_, so the order in which members and items run affects
 * the result.
 */
#include "tools/json/cJSONScript.h"

#include <QLocale>

#include "tools/ErrorEjecucion.h"
#include "tools/Mensajes.h"
#include "tools/cStringBuilder.h"
#include "tools/json/JSON.h"

namespace trelvada::herramientas {

namespace {

using json::Valor;
using Tipo = json::Valor::Tipo;

const QString kOrigen = QStringLiteral("cJSONScript");

[[noreturn]] void fallar(qint64 numero) {
    ErrorEjecucion(numero, kOrigen);
}

// A member of a command object; `o` is null when the command was given a text.
const Valor& miembro(const Valor* o, const QString& nombre) {
    if (!o) fallar(ejecucion::kObjetoNoFijado);
    // A key that is not present gives the empty value, so an omitted argument evaluates to empty
    // text instead of failing.
    if (o->tipo() == Tipo::Diccionario) return o->diccionario().valor(nombre);
    if (o->tipo() == Tipo::Lista) fallar(ejecucion::kLlamadaNoValida);  // a list has no named members
    fallar(ejecucion::kObjetoRequerido);
}

// A value read as text without evaluating it, as the runtime converts it: numbers in the
// regional format, Booleans as True and False.
QString comoTexto(const Valor& v) {
    // Differs from ExecCommand, which writes "true", "null" and a point in numbers: here null
    // fails, and 1.5 becomes "1,5" where the region uses a decimal comma.
    switch (v.tipo()) {
        case Tipo::Vacio:
            return {};
        case Tipo::Nulo:
            fallar(ejecucion::kUsoNoValidoDeNull);
        case Tipo::Booleano:
            return v.booleano() ? QStringLiteral("True") : QStringLiteral("False");
        case Tipo::Numero:
            return v.numero().texto(QLocale().decimalPoint().front());
        case Tipo::Texto:
            return v.texto();
        case Tipo::Diccionario:
        case Tipo::Lista:
            break;
    }
    fallar(ejecucion::kTipoIncorrecto);
}

bool cumple(const QString& tipo, const QString& a, const QString& b) {
    // Equality ignores case but the orderings do not: for "a" and "A", both "eq" and "gt" hold. An
    // unknown type compares as false.
    if (tipo == QLatin1String("eq")) return a.compare(b, Qt::CaseInsensitive) == 0;
    const int orden = a.compare(b, Qt::CaseSensitive);  // character by character: "10" < "9"
    if (tipo == QLatin1String("gt")) return orden > 0;
    if (tipo == QLatin1String("lt")) return orden < 0;
    if (tipo == QLatin1String("gte")) return orden >= 0;
    if (tipo == QLatin1String("lte")) return orden <= 0;
    return false;
}

}  // namespace

QString cJSONScript::Eval(const QString& sJSON) {
    const Valor guion = json::ReadJson(sJSON);
    const QString errores = json::JsonErrorText();
    // The reader can return a partial tree along with its errors, so any error text rejects the
    // script before a single command has run.
    if (!errores.isEmpty() || guion.tipo() == Tipo::Vacio) {
        dialogos_.mensaje(errores, estilo::kSoloAceptar + estilo::kExclamacion,
                          mensajes::kTituloErrorDeLectura);
        return {};
    }
    if (guion.tipo() == Tipo::Diccionario) {
        // Items are taken by number, which are not an object's keys: the first is empty.
        if (guion.diccionario().cantidad() > 0) fallar(ejecucion::kObjetoRequerido);
        return {};
    }
    cStringBuilder salida;
    // Bare numbers and Booleans are refused only at this outer level: [1] fails, while [[1]]
    // reaches ExecCommand and gives "1".
    for (const Valor& item : guion.lista().items()) {
        if (item.tipo() == Tipo::Nulo)
            salida.Append(u"null");
        else if (item.tipo() == Tipo::Texto)
            salida.Append(item.texto());
        else if (item.esObjeto())
            salida.Append(ExecCommand(item));
        else
            fallar(ejecucion::kObjetoRequerido);
    }
    return salida.toString();
}

QString cJSONScript::ExecCommand(const Valor& obj) {
    // Past the limit the message becomes part of the output and the script goes on. The test comes
    // before the guard is built, so a refused call leaves the counter untouched.
    if (nivel_ > kNivelMaximo) return QStringLiteral("ERROR: Nesting level exceeded.");
    // The level goes back down however the call ends, an error included.
    struct Nivel {
        qint32& n;
        explicit Nivel(qint32& contador) : n(contador) { ++n; }
        ~Nivel() { --n; }
    } nivel(nivel_);

    switch (obj.tipo()) {
        case Tipo::Nulo:
            return QStringLiteral("null");
        case Tipo::Texto:
            return obj.texto();
        case Tipo::Booleano:
            return obj.booleano() ? QStringLiteral("true") : QStringLiteral("false");
        case Tipo::Numero:
            return obj.numero().texto(QLatin1Char('.'));
        case Tipo::Vacio:
            return {};
        case Tipo::Diccionario: {
            cStringBuilder salida;
            // Members run in the order they were written, so a set is visible to a get after it in
            // the same object.
            for (const auto& [palabra, x] : obj.diccionario().miembros()) salida.Append(comando(palabra, x));
            return salida.toString();
        }
        case Tipo::Lista: {
            cStringBuilder salida;
            for (const Valor& item : obj.lista().items()) salida.Append(ExecCommand(item));
            return salida.toString();
        }
    }
    return {};
}

QString cJSONScript::comando(const QString& palabra, const Valor& x) {
    // The command's value: a text, or an object whose members are its arguments.
    const Valor* o = nullptr;
    if (x.esObjeto())
        o = &x;
    else if (x.tipo() != Tipo::Texto)
        fallar(ejecucion::kObjetoRequerido);
    // An argument runs only when asked for here, and may itself be a command. If the command was
    // given a plain text, asking for one fails.
    auto evaluar = [&](const char* nombre) { return ExecCommand(miembro(o, QLatin1String(nombre))); };

    const QString w = palabra.toLower();
    if (w == QLatin1String("alert")) {
        const QString mensaje = evaluar("message");
        const QString titulo = evaluar("title");
        dialogos_.mensaje(mensaje, estilo::kSoloAceptar + estilo::kInformacion, titulo);
        return {};
    }
    if (w == QLatin1String("input")) {
        const QString pregunta = evaluar("prompt");
        const QString titulo = evaluar("title");
        const QString porDefecto = evaluar("default");
        // A dialog that returns no value gives empty text, not the default.
        return dialogos_.entrada(pregunta, titulo, porDefecto).value_or(QString());
    }
    if (w == QLatin1String("switch")) {
        // The default is evaluated even when a case matches, so any commands inside it take effect
        // regardless.
        QString resultado = evaluar("default");
        const QString caso = evaluar("case").toLower();
        const Valor& items = miembro(o, QStringLiteral("items"));
        if (items.tipo() != Tipo::Lista) fallar(ejecucion::kObjetoRequerido);
        for (const Valor& item : items.lista().items()) {
            // The labels are read as text, not run, and compared without case. The first match
            // wins, and only its "return" is evaluated.
            if (comoTexto(miembro(&item, QStringLiteral("case"))).toLower() == caso) {
                resultado = ExecCommand(miembro(&item, QStringLiteral("return")));
                break;
            }
        }
        return resultado;
    }
    if (w == QLatin1String("set")) {
        const QString nombre = comoTexto(miembro(o, QStringLiteral("name")));
        // Noted before the value runs, since the value may contain a set of the same name. With
        // "a" unset, a set of "a" whose value also sets "a" fails; with "a" already held, the
        // outer set overwrites it.
        const bool estaba = variables_.contains(nombre);
        const QString valor = evaluar("value");
        // Adding a name that the value itself set meanwhile is a repeated key.
        if (!estaba && variables_.contains(nombre)) fallar(ejecucion::kClaveRepetida);
        variables_.insert(nombre, valor);
        return {};
    }
    if (w == QLatin1String("get")) {
        const QString nombre = comoTexto(miembro(o, QStringLiteral("name")));
        // A name never set reads as empty, and is held from then on.
        const QString guardado = variables_.value(nombre);
        if (!variables_.contains(nombre)) variables_.insert(nombre, QString());
        QString resultado = ExecCommand(Valor(guardado));
        // A variable holding empty text also falls back to the default, which is returned but not
        // stored.
        if (resultado.isEmpty()) resultado = evaluar("default");
        return resultado;
    }
    if (w == QLatin1String("if")) {
        const QString a = evaluar("value1");
        const QString b = evaluar("value2");
        const QString tipo = comoTexto(miembro(o, QStringLiteral("type"))).toLower();
        // Only the chosen branch is evaluated, so commands in the other one have no effect.
        return evaluar(cumple(tipo, a, b) ? "true" : "false");
    }
    if (w == QLatin1String("return")) {
        // Accepts only a literal text. It does not end the script: members after it still run and
        // add their output.
        if (o) fallar(ejecucion::kTipoIncorrecto);
        return x.texto();
    }
    // Any other word is a placeholder for whoever reads the output.
    QString argumentos;
    if (!o) {
        argumentos = x.texto();
    } else if (o->tipo() == Tipo::Diccionario) {
        QStringList valores;
        // Arguments are not evaluated here, so a nested object, a list or a null among them fails.
        for (const auto& miembroDeO : o->diccionario().miembros()) valores << comoTexto(miembroDeO.second);
        argumentos = valores.join(QLatin1Char(','));
    }
    // The member "user" with {"id": 7, "n": "x"} gives <%USER(7,x)%>; a list as value leaves the
    // parentheses empty.
    return QStringLiteral("<%") + palabra.toUpper() + QLatin1Char('(') + argumentos + QStringLiteral(")%>");
}

}  // namespace trelvada::herramientas
