/*
 * Runs small JSON scripts through cJSONScript::Eval and checks the text they return, the dialogs
 * they open and the errors they raise. A script is an outer list whose items are evaluated in
 * order and joined into one text, where an object's member names a command and its value holds the
 * arguments. Dialog answers are queued before Eval and what was shown is read afterwards, so no
 * window is needed. Trouble surfaces in three ways: unreadable text gives a message box and an
 * empty result, a wrong kind of value throws, and too much nesting leaves an error text in the
 * output. Variables belong to the cJSONScript object and outlive a call.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/DialogosGuionados.h"
#include "tools/ErrorEjecucion.h"
#include "tools/Mensajes.h"
#include "tools/json/cJSONScript.h"

namespace trelvada::herramientas {
namespace {

// Scripted dialogs that also keep what each input box was given.
class DialogosEntrada : public DialogosGuionados {
  public:
    // Notes the default and then hands over to the base class, so the queued answers and the
    // record of dialogs keep working as they do without this class.
    std::optional<QString> entrada(const QString& texto, const QString& titulo,
                                   const QString& porDefecto) override {
        porDefecto_ << porDefecto;
        return DialogosGuionados::entrada(texto, titulo, porDefecto);
    }
    QStringList porDefecto_;
};

// Scripts are written with apostrophes for quotes, which the reader accepts.
QString guion(const char* texto) {
    return QString::fromUtf8(texto);
}

// A list nested `niveles` times around the text x.
QString anidadas(int niveles) {
    return QStringLiteral("[") + QString(niveles, QLatin1Char('[')) + QStringLiteral("'x'") +
           QString(niveles, QLatin1Char(']')) + QStringLiteral("]");
}

struct CasoSalida {
    const char* nombre;
    const char* guion;
    const char* salida;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// CasoSalida. A failure then shows the case's name rather than the raw bytes of the struct.
void PrintTo(const CasoSalida& c, std::ostream* os) {
    *os << c.nombre;
}

class Salida : public ::testing::TestWithParam<CasoSalida> {};

// The result is compared as a standard string so that a failure prints readable text. None of
// these scripts may open a dialog.
TEST_P(Salida, SalidaDelGuion) {
    DialogosGuionados dialogos;
    cJSONScript s(dialogos);
    EXPECT_EQ(s.Eval(guion(GetParam().guion)).toStdString(), GetParam().salida);
    EXPECT_TRUE(dialogos.registros().isEmpty());
}

// Texts are compared by character, not as numbers: '10' against '9' is decided by '1' before '9',
// so gt gives F and lt gives T. eq ignores case but lt does not, and 'B' comes before 'a'. An
// unknown type takes the false branch. In a switch the first matching item wins, so 'B' gives 2
// and not 3. An unknown word becomes a placeholder in capitals with its arguments joined by
// commas; there a boolean is written True, while in a list it is true.
INSTANTIATE_TEST_SUITE_P(
    cJSONScript, Salida,
    ::testing::Values(
        CasoSalida{"Textos", "['Hello ', 'world']", "Hello world"}, CasoSalida{"Null", "[null]", "null"},
        CasoSalida{"ListaVacia", "[]", ""}, CasoSalida{"ObjetoExteriorVacio", "{}", ""},
        CasoSalida{"NumerosYBooleanosEnUnaLista", "[[1.5, true, false, null, -2e-2]]",
                   "1.5truefalsenull-0.02"},
        CasoSalida{"Return", "[{'return': 'r'}, {'RETURN': 's'}]", "rs"},
        CasoSalida{"VariosComandosEnUnObjeto", "[{'return': 'a', 'x': 'b'}]", "a<%X(b)%>"},
        CasoSalida{"GetConDefecto", "[{'get': {'name': 'y', 'default': 'none'}}]", "none"},
        CasoSalida{"SetYGet", "[{'set': {'name': 'x', 'value': 'one'}}, {'get': {'name': 'x'}}]", "one"},
        CasoSalida{"SetConValorCalculado",
                   "[{'set': {'name': 'n', 'value': ['a', {'return': 'b'}]}}, {'get': {'name': 'n'}}]", "ab"},
        CasoSalida{"LosNombresDistinguenMayusculas",
                   "[{'set': {'name': 'x', 'value': 'one'}}, {'get': {'name': 'X', 'default': 'no'}}]", "no"},
        // "if": each comparison; texts compare character by character.
        CasoSalida{"IfGtDeTextos",
                   "[{'if': {'type': 'GT', 'value1': '10', 'value2': '9', 'true': 'T', 'false': 'F'}}]", "F"},
        CasoSalida{"IfLtDeTextos",
                   "[{'if': {'type': 'lt', 'value1': '10', 'value2': '9', 'true': 'T', 'false': 'F'}}]", "T"},
        CasoSalida{"IfEqSinMayusculas",
                   "[{'if': {'type': 'eq', 'value1': 'ABC', 'value2': 'abc', 'true': 'T', 'false': 'F'}}]",
                   "T"},
        CasoSalida{"IfGteIguales",
                   "[{'if': {'type': 'gte', 'value1': 'b', 'value2': 'b', 'true': 'T', 'false': 'F'}}]", "T"},
        CasoSalida{"IfLteMayor",
                   "[{'if': {'type': 'lte', 'value1': 'c', 'value2': 'b', 'true': 'T', 'false': 'F'}}]", "F"},
        CasoSalida{"IfLtDistingueMayusculas",
                   "[{'if': {'type': 'lt', 'value1': 'B', 'value2': 'a', 'true': 'T', 'false': 'F'}}]", "T"},
        CasoSalida{"IfDeTipoDesconocido",
                   "[{'if': {'type': 'ne', 'value1': 'a', 'value2': 'b', 'true': 'T', 'false': 'F'}}]", "F"},
        CasoSalida{"IfConValoresCalculados",
                   "[{'set': {'name': 'v', 'value': 'si'}}, {'if': {'type': 'eq', 'value1': {'get': {'name': "
                   "'v'}}, 'value2': 'SI', 'true': {'return': 'iguales'}}}]",
                   "iguales"},
        // The branch not taken is not evaluated.
        CasoSalida{
            "IfNoEvaluaLaOtraRama",
            "[{'if': {'type': 'eq', 'value1': 'a', 'value2': 'a', 'true': 'T', 'false': {'set': {'name': "
            "'x', 'value': 'boom'}}}}, {'get': {'name': 'x', 'default': 'intacta'}}]",
            "Tintacta"},
        CasoSalida{
            "SwitchConCoincidencia",
            "[{'switch': {'default': 'none', 'case': 'B', 'items': [{'case': 'a', 'return': '1'}, {'case': "
            "'b', 'return': '2'}, {'case': 'b', 'return': '3'}]}}]",
            "2"},
        CasoSalida{
            "SwitchSinCoincidencia",
            "[{'switch': {'default': 'none', 'case': 'c', 'items': [{'case': 'a', 'return': '1'}, {'case': "
            "'b', 'return': '2'}]}}]",
            "none"},
        CasoSalida{
            "SwitchNoEvaluaLosReturnQueNoCoinciden",
            "[{'switch': {'case': 'b', 'items': [{'case': 'a', 'return': {'set': {'name': 'x', 'value': "
            "'boom'}}}, {'case': 'b', 'return': 'dos'}]}}, {'get': {'name': 'x', 'default': '-'}}]",
            "dos-"},
        CasoSalida{"PalabraDesconocidaConDiccionario", "[{'Sum': {'a': '1', 'b': '2'}}]", "<%SUM(1,2)%>"},
        CasoSalida{"PalabraDesconocidaConTexto", "[{'note': 'hi'}]", "<%NOTE(hi)%>"},
        CasoSalida{"PalabraDesconocidaConLista", "[{'x': ['a', 'b']}]", "<%X()%>"},
        CasoSalida{"PalabraDesconocidaConNumeroYBooleano", "[{'f': {'a': 1.5, 'b': true, 'c': ''}}]",
                   "<%F(1.5,True,)%>"}));

// Forty lists around a text still run; the forty-first call is too deep, and the calls around it go
// on.
TEST(cJSONScript, LimiteDeAnidamiento) {
    DialogosGuionados dialogos;
    cJSONScript s(dialogos);
    EXPECT_EQ(s.Eval(anidadas(40)), QStringLiteral("x"));
    EXPECT_EQ(s.Eval(anidadas(41)), QStringLiteral("ERROR: Nesting level exceeded."));
    // Dropping the first and last bracket takes the script's own list away, so the 41 nested lists
    // become one item between 'a' and 'b'. The error text takes the place of that item alone.
    const QString conVecinos =
        QStringLiteral("['a', ") + anidadas(41).mid(1).chopped(1) + QStringLiteral(", 'b']");
    EXPECT_EQ(s.Eval(conVecinos), QStringLiteral("aERROR: Nesting level exceeded.b"));
}

// Three calls on one object: the first stores x, the second reads it, and the third sets it again.
// Setting a name that exists replaces its value, so "two" comes back rather than a repeated-key
// error.
TEST(cJSONScript, LasVariablesSiguenEntreDosEval) {
    DialogosGuionados dialogos;
    cJSONScript s(dialogos);
    EXPECT_EQ(s.Eval(guion("[{'set': {'name': 'x', 'value': 'one'}}]")), QString());
    EXPECT_EQ(s.Eval(guion("[{'get': {'name': 'x'}}]")), QStringLiteral("one"));
    EXPECT_EQ(s.Eval(guion("[{'set': {'name': 'x', 'value': 'two'}}, {'get': {'name': 'x'}}]")),
              QStringLiteral("two"));
    // Another object has its own variables.
    cJSONScript otro(dialogos);
    EXPECT_EQ(otro.Eval(guion("[{'get': {'name': 'x', 'default': '?'}}]")), QStringLiteral("?"));
}

// The message is itself evaluated, so a list with a nested return arrives as the single text "Hola
// mundo". The alert adds nothing to the output, which is why 'a' and 'b' end up side by side.
TEST(cJSONScript, AlertMuestraElMensajeYNoDevuelveNada) {
    DialogosGuionados dialogos;
    cJSONScript s(dialogos);
    EXPECT_EQ(
        s.Eval(guion("['a', {'alert': {'title': 'Aviso', 'message': ['Hola ', {'return': 'mundo'}]}}, 'b']")),
        QStringLiteral("ab"));
    ASSERT_EQ(dialogos.registros().size(), 1);
    const auto& m = dialogos.registros()[0];
    EXPECT_EQ(m.tipo, QStringLiteral("mensaje"));
    EXPECT_EQ(m.texto, QStringLiteral("Hola mundo"));
    EXPECT_EQ(m.titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(m.estilo, estilo::kSoloAceptar + estilo::kInformacion);
}

TEST(cJSONScript, InputDevuelveLoConfirmadoOVacioAlCancelar) {
    DialogosEntrada dialogos;
    // Answers are used in the order they are queued: the first box is confirmed with Juan and the
    // second is cancelled. The bar in the script shows where the cancelled one left an empty text.
    dialogos.responderEntrada(QStringLiteral("Juan"));
    dialogos.responderEntrada(std::nullopt);
    cJSONScript s(dialogos);
    const QString entrada =
        QStringLiteral("{'input': {'prompt': 'Nombre?', 'title': 'Datos', 'default': 'N'}}");
    EXPECT_EQ(s.Eval(QLatin1Char('[') + entrada + QStringLiteral(", '|', ") + entrada + QLatin1Char(']')),
              QStringLiteral("Juan|"));
    ASSERT_EQ(dialogos.registros().size(), 2);
    EXPECT_EQ(dialogos.registros()[0].tipo, QStringLiteral("entrada"));
    EXPECT_EQ(dialogos.registros()[0].texto, QStringLiteral("Nombre?"));
    EXPECT_EQ(dialogos.registros()[0].titulo, QStringLiteral("Datos"));
    EXPECT_EQ(dialogos.porDefecto_, (QStringList{QStringLiteral("N"), QStringLiteral("N")}));
    EXPECT_EQ(dialogos.sinGuion(), 0);
}

// The switch evaluates its default first, always, even when an item matches.
TEST(cJSONScript, SwitchEvaluaPrimeroElDefecto) {
    // The order of the two recorded dialogs is the proof: the default opens the alert before the
    // case asks for its input. The alert gives no text, and the answer "b" matches the item 'B'
    // because case is ignored.
    DialogosEntrada dialogos;
    dialogos.responderEntrada(QStringLiteral("b"));
    cJSONScript s(dialogos);
    EXPECT_EQ(s.Eval(guion("[{'switch': {'default': {'alert': {'message': 'd'}}, 'case': {'input': {}}, "
                           "'items': [{'case': 'B', 'return': 'dos'}]}}]")),
              QStringLiteral("dos"));
    ASSERT_EQ(dialogos.registros().size(), 2);
    EXPECT_EQ(dialogos.registros()[0].tipo, QStringLiteral("mensaje"));
    EXPECT_EQ(dialogos.registros()[1].tipo, QStringLiteral("entrada"));
}

// There is no name here, so GoogleTest numbers these cases instead.
struct CasoIlegible {
    const char* guion;
    const char* mensaje;
};

class Ilegible : public ::testing::TestWithParam<CasoIlegible> {};

// A script the reader cannot read cleanly runs nothing and shows the whole error text.
TEST_P(Ilegible, ParserErrorYSalidaVacia) {
    DialogosGuionados dialogos;
    cJSONScript s(dialogos);
    EXPECT_EQ(s.Eval(guion(GetParam().guion)), QString());
    // One dialog only, the error itself. In the second script the alert before the bad word is
    // well formed, and it must not appear because nothing runs until the whole text has been read.
    ASSERT_EQ(dialogos.registros().size(), 1);
    const auto& m = dialogos.registros()[0];
    EXPECT_EQ(m.titulo, mensajes::kTituloErrorDeLectura);
    EXPECT_EQ(m.texto, QString::fromUtf8(GetParam().mensaje));
    EXPECT_EQ(m.estilo, estilo::kSoloAceptar + estilo::kExclamacion);
}

// Positions count from 1, so the t of tru is at 37. The reader goes on after that first error and
// reports the object and the list it could not close, one line for each, every line ending in a
// carriage return and line feed.
INSTANTIATE_TEST_SUITE_P(cJSONScript, Ilegible,
                         ::testing::Values(CasoIlegible{"x", "Invalid JSON"},
                                           CasoIlegible{"[{'alert': {'message': 'no'}}, {'a':tru}]",
                                                        "Invalid Boolean at position 37 : tru}]\r\n"
                                                        "Missing '}': : 'no'}}, {'a':tru}]\r\n"
                                                        "Missing ']': : 'no'}}, {'a':tru}]\r\n"}));

// The script has to be valid JSON, since these errors come from running it and not from reading
// it.
struct CasoFallo {
    const char* nombre;
    const char* guion;
    qint64 numero;
};

void PrintTo(const CasoFallo& c, std::ostream* os) {
    *os << c.nombre;
}

class FalloGuion : public ::testing::TestWithParam<CasoFallo> {};

// Items and commands of the wrong kind end Eval with the runtime's error number.
TEST_P(FalloGuion, ErrorDeEjecucionConSuNumero) {
    DialogosGuionados dialogos;
    cJSONScript s(dialogos);
    // Caught by hand instead of with EXPECT_THROW because the number and description inside the
    // error are what is being checked.
    try {
        s.Eval(guion(GetParam().guion));
        FAIL() << "no error";
    } catch (const ErrorTrelvada& e) {
        EXPECT_EQ(e.info().numero, GetParam().numero);
        EXPECT_EQ(e.info().descripcion, DescripcionError(GetParam().numero));
    }
    // Unlike a script that cannot be read, a runtime error is left to the caller and opens no
    // dialog.
    EXPECT_TRUE(dialogos.registros().isEmpty());
}

// The number depends on the kind of value found. For a command that wants an object, a number
// gives kObjetoRequerido, a text kObjetoNoFijado, and a list is taken but fails with
// kLlamadaNoValida when a member is asked for by name. An outer object fails as soon as it has a
// member, though an empty one gives an empty result.
INSTANTIATE_TEST_SUITE_P(
    cJSONScript, FalloGuion,
    ::testing::Values(
        CasoFallo{"NumeroComoItem", "[1]", ejecucion::kObjetoRequerido},
        CasoFallo{"BooleanoComoItem", "['a', true]", ejecucion::kObjetoRequerido},
        CasoFallo{"ObjetoExteriorConMiembros", "{'a': 'b'}", ejecucion::kObjetoRequerido},
        CasoFallo{"NumeroComoValorDeComando", "[{'alert': 5}]", ejecucion::kObjetoRequerido},
        CasoFallo{"BooleanoComoValorDeComando", "[[{'x': false}]]", ejecucion::kObjetoRequerido},
        CasoFallo{"NullComoValorDeComando", "[{'get': null}]", ejecucion::kObjetoRequerido},
        CasoFallo{"TextoParaUnComandoQuePideObjeto", "[{'alert': 'hola'}]", ejecucion::kObjetoNoFijado},
        CasoFallo{"ListaComoObjetoDeComando", "[{'get': ['name']}]", ejecucion::kLlamadaNoValida},
        CasoFallo{"ObjetoComoValorDeReturn", "[{'return': {'a': 'b'}}]", ejecucion::kTipoIncorrecto},
        CasoFallo{"SwitchSinItems", "[{'switch': {'default': 'd'}}]", ejecucion::kObjetoRequerido},
        CasoFallo{"ItemDeSwitchQueNoEsObjeto", "[{'switch': {'items': ['a']}}]", ejecucion::kObjetoRequerido},
        CasoFallo{"NombreNull", "[{'get': {'name': null}}]", ejecucion::kUsoNoValidoDeNull},
        CasoFallo{"ArgumentoObjetoDeUnaPalabraDesconocida", "[{'f': {'a': ['b']}}]",
                  ejecucion::kTipoIncorrecto},
        // The value of a "set" that sets its own name first: the name is added twice.
        CasoFallo{"SetQueSeFijaEnSuValor",
                  "[{'set': {'name': 'x', 'value': {'set': {'name': 'x', 'value': 'a'}}}}]",
                  ejecucion::kClaveRepetida}));

// An error from deep inside leaves the nesting level where it was: forty lists still run after it.
TEST(cJSONScript, UnErrorRestableceElNivel) {
    DialogosGuionados dialogos;
    cJSONScript s(dialogos);
    const QString profundo = QStringLiteral("[") + QString(30, QLatin1Char('[')) +
                             QStringLiteral("{'alert': 5}") + QString(30, QLatin1Char(']')) +
                             QStringLiteral("]");
    // If an error kept its 30 levels, the second round would pass the limit of 40 on the way in
    // and return the nesting text instead of throwing. The full 40 afterwards show that not even
    // one level is left over.
    for (int i = 0; i < 3; ++i) EXPECT_THROW(s.Eval(profundo), ErrorTrelvada);
    EXPECT_EQ(s.Eval(anidadas(40)), QStringLiteral("x"));
}

// Numbers are written with a point; only the arguments of a placeholder follow the regional
// settings.
TEST(cJSONScript, ConComaDecimalRegional) {
    // The default locale is shared by the whole process, so it is saved here and put back before
    // the comparison, where a failure can no longer affect it. With Argentine settings 1.5 in a
    // list keeps its point, while 2.25 as a placeholder's argument becomes 2,25.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    DialogosGuionados dialogos;
    cJSONScript s(dialogos);
    const QString salida = s.Eval(guion("[[1.5, true], {'f': {'a': 2.25}}]"));
    QLocale::setDefault(antes);
    EXPECT_EQ(salida, QStringLiteral("1.5true<%F(2,25)%>"));
}

}  // namespace
}  // namespace trelvada::herramientas
