/*
 * Feeds texts to a lenient JSON reader and compares the resulting tree and the accumulated error
 * text, then tests the exact decimal type that holds its numbers. ReadJson returns a value even
 * when it meets errors, keeping what it had built or giving an empty value, and JsonErrorText
 * reports on the latest read; each test therefore checks both, in that order. Trees are flattened
 * to one line by volcar so that a case fits in a table row.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "tools/ErrorEjecucion.h"
#include "tools/Mensajes.h"
#include "tools/json/JSON.h"

namespace trelvada::herramientas::json {
namespace {

// The tree as one line: {key=value,...}, [item,...], 'text', numbers as written, empty, null.
QString volcar(const Valor& v) {
    switch (v.tipo()) {
        case Valor::Tipo::Vacio:
            return QStringLiteral("empty");
        case Valor::Tipo::Nulo:
            return QStringLiteral("null");
        case Valor::Tipo::Booleano:
            return v.booleano() ? QStringLiteral("true") : QStringLiteral("false");
        case Valor::Tipo::Numero:
            return v.numero().texto();
        case Valor::Tipo::Texto:
            return QLatin1Char('\'') + v.texto() + QLatin1Char('\'');
        case Valor::Tipo::Diccionario: {
            QStringList partes;
            for (const auto& [k, x] : v.diccionario().miembros()) partes << k + QLatin1Char('=') + volcar(x);
            return QLatin1Char('{') + partes.join(QLatin1Char(',')) + QLatin1Char('}');
        }
        case Valor::Tipo::Lista: {
            QStringList partes;
            for (const Valor& x : v.lista().items()) partes << volcar(x);
            return QLatin1Char('[') + partes.join(QLatin1Char(',')) + QLatin1Char(']');
        }
    }
    return {};
}

// One text with the tree and messages it must give. An empty errores means the read must leave no
// message at all.
struct CasoLectura {
    const char* nombre;
    const char* texto;
    const char* arbol;  // "nothing" when ReadJson gives no result
    const char* errores;
};

// GoogleTest finds this by argument type and prints the case name in place of the raw struct. The
// suite has no name generator, so its tests are only numbered and this is what tells them apart.
void PrintTo(const CasoLectura& c, std::ostream* os) {
    *os << c.nombre;
}

class Lectura : public ::testing::TestWithParam<CasoLectura> {};

TEST_P(Lectura, ArbolYTextoDeError) {
    const auto& c = GetParam();
    const Valor r = ReadJson(QString::fromUtf8(c.texto));
    // An empty outer value means no result and is spelled "nothing", to keep it apart from "empty"
    // inside a tree.
    EXPECT_EQ(r.tipo() == Valor::Tipo::Vacio ? QStringLiteral("nothing") : volcar(r),
              QString::fromUtf8(c.arbol));
    EXPECT_EQ(JsonErrorText(), QString::fromUtf8(c.errores));
}

// Positions count from 1. Conversion errors quote the remaining text in a list but the key in an
// object. A failed literal does not move the reading position: in {'a':tru} a gets false, then
// "tru}" is read as the next key and runs to the end, so the closing brace is missing too. In
// [[fals]] the inner list ends at position 3 and the outer one meets the same spot, hence two
// equal messages. A repeated key keeps its first value.
INSTANTIATE_TEST_SUITE_P(
    JSON, Lectura,
    ::testing::Values(
        CasoLectura{"Numeros", "[1, 2, 3]", "[1,2,3]", ""},
        CasoLectura{"ClavesSinComillasYConSimples", "{a: 'x', 'b': 'y'}", "{a='x',b='y'}", ""},
        CasoLectura{"ComasOpcionales", "{'a':1 'b':2}", "{a=1,b=2}", ""},
        CasoLectura{"ComaInicial", "[,1]", "[1]", ""}, CasoLectura{"Parentesis", "[(1)]", "[1]", ""},
        CasoLectura{"TodosLosValores", "{\"a\":{\"b\":[true,false,null,\"x\"]}}",
                    "{a={b=[true,false,null,'x']}}", ""},
        CasoLectura{"ComillaDeOtraClaseDentroDeUnTexto", "['b\"c', \"d'e\"]", "['b\"c','d'e']", ""},
        // Comments: a line comment, a block across lines, a lone slash and a lone star.
        CasoLectura{"ComentarioDeLinea", "// lista\n[1]", "[1]", ""},
        CasoLectura{"ComentarioDeBloque", "/* una\n lista */ [1]", "[1]", ""},
        CasoLectura{"BarraSuelta", "/ [1]", "[1]", ""}, CasoLectura{"EstrellaSuelta", "* [1]", "[1]", ""},
        CasoLectura{"ComentariosEntreMiembros", "{a:1 // uno\n /* dos */ b:2}", "{a=1,b=2}", ""},
        // A star inside a block comment leaves it only before a slash.
        CasoLectura{"EstrellaDentroDeBloque", "/* a*b */ [1]", "[1]", ""},
        CasoLectura{"DosEstrellasAlCerrar", "/* a **/ [1]", "[1]", ""},
        // Stars inside a line comment are text: a banner does not open a block comment.
        CasoLectura{"EstrellasEnComentarioDeLinea", "// *** titulo ***\n[1]", "[1]", ""},
        // A single slash ends a line comment: what follows is content.
        CasoLectura{"BarraTerminaComentarioDeLinea", "// a/b\n[1]", "nothing", "Invalid JSON"},
        CasoLectura{"NumerosConExponenteYDecimales", "[1.5, 2e3, -0.25, 1E-2, 1.50, 00.0]",
                    "[1.5,2000,-0.25,0.01,1.5,0]", ""},
        CasoLectura{"EnteroDeCuarentaCifras", "[1234567890123456789012345678901234567890]", "[]",
                    "Overflow: ]\r\n"},
        CasoLectura{"ExponenteEnorme", "{n:1e999999999}", "{}", "Overflow: n\r\n"},
        CasoLectura{"NumeroMalFormado", "[1-2, 3]", "[]", "Type mismatch: , 3]\r\n"},
        CasoLectura{"ValorQueNoEsNada", "{a:}", "{}", "Type mismatch: a\r\n"},
        CasoLectura{"ClaveConBlanco", "{'my key': 1}", "{mykey=1}", ""},
        CasoLectura{"DosPuntosDentroDeComillas", "{'a:b': 1}", "{a:b=1}", ""},
        CasoLectura{"Escapes", "['\\u00e9\\q', '\\'\\\"\\\\\\/\\b\\f\\n\\r\\t']",
                    "['éq','\'\"\\/\b\f\n\r\t']", ""},
        // Four characters are taken after \u whatever their leading digits were.
        CasoLectura{"UnicodeConCifrasIncompletas", "['\\u41G-xyz']", "['Axyz']", ""},
        CasoLectura{"UnicodeAlFinal", "['\\u41", "['A']", "Missing ']': ['\\u41\r\n"},
        CasoLectura{"TextoSinCierre", "['abc", "['abc']", "Missing ']': ['abc\r\n"},
        CasoLectura{"ListaSinCierre", "[1,2", "[1,empty]", "Missing ']': [1,2\r\n"},
        CasoLectura{"ObjetoSinCierreCitaLosUltimos20", "{'clave larga': [1, 2, 3, 4, 5, 6]",
                    "{clavelarga=[1,2,3,4,5,6]}", "Missing '}': : [1, 2, 3, 4, 5, 6]\r\n"},
        CasoLectura{"ClaveRepetida", "{'a':1,'a':2}", "{a=1}",
                    "This key is already associated with an element of this collection: a\r\n"},
        CasoLectura{"ClaveSinDosPuntos", "{'a' b:1}", "{}",
                    "Invalid Key at position 6 : a\r\nType mismatch: a\r\n"},
        CasoLectura{"NoEmpiezaConLlaveNiCorchete", "x", "nothing", "Invalid JSON"},
        CasoLectura{"TextoVacio", "  ", "nothing", "Invalid JSON"},
        CasoLectura{"BooleanoMalEnObjeto", "{'a':tru}", "{a=false,tru}=empty}",
                    "Invalid Boolean at position 6 : tru}\r\nMissing '}': {'a':tru}\r\n"},
        // In a list a bad literal ends the list instead of being met again for ever.
        CasoLectura{"BooleanoMalEnLista", "[tru, 1]", "[false]",
                    "Invalid Boolean at position 2 : tru, 1]\r\n"},
        CasoLectura{"NullMalEnLista", "[nul]", "[empty]", "Invalid null value at position 2 : nul]\r\n"},
        CasoLectura{"BooleanoMalEnListasAnidadas", "[[fals]]", "[[false],false]",
                    "Invalid Boolean at position 3 : fals]]\r\nInvalid Boolean at position 3 : fals]]\r\n"},
        CasoLectura{"NadaTrasElValorExterior", "[1] basura {", "[1]", ""}));

TEST(JSON, SeisCientosNivelesDanError28) {
    // Too much nesting discards the whole result instead of returning the outer levels, so the
    // value is empty. The message quotes the next 20 characters, all opening brackets.
    const QString texto = QString(600, QLatin1Char('[')) + QString(600, QLatin1Char(']'));
    EXPECT_EQ(ReadJson(texto).tipo(), Valor::Tipo::Vacio);
    EXPECT_EQ(JsonErrorText(),
              herramientas::mensajes::kSinPila + QStringLiteral(": [[[[[[[[[[[[[[[[[[[[\r\n"));
    // Objects count as levels too, and the limit itself still reads.
    const QString objetos = QStringLiteral("{a:").repeated(600);
    EXPECT_EQ(ReadJson(objetos).tipo(), Valor::Tipo::Vacio);
    EXPECT_TRUE(JsonErrorText().startsWith(herramientas::mensajes::kSinPila + QStringLiteral(": ")));

    const QString limite =
        QString(kProfundidadMaxima, QLatin1Char('[')) + QString(kProfundidadMaxima, QLatin1Char(']'));
    const Valor r = ReadJson(limite);
    EXPECT_EQ(JsonErrorText(), QString());
    // Walks down by pointer into r without copying the subtrees; r has to outlive the walk.
    const Valor* v = &r;
    int niveles = 0;
    while (v->tipo() == Valor::Tipo::Lista) {
        ++niveles;
        // The innermost list has no items. It has been counted already, and item(1), the first one
        // since items count from 1, would have nothing to return.
        if (v->lista().cantidad() == 0) break;
        v = &v->lista().item(1);
    }
    EXPECT_EQ(niveles, kProfundidadMaxima);
}

// The rest of the text that a message quotes is cut to 40 characters, and a missing end quotes the
// last 20 characters of the whole text.
TEST(JSON, LosMensajesCitanTramosAcotados) {
    const QString largo(100, QLatin1Char('X'));
    // A bad literal quotes 40 characters: the t and 39 of the 100 X.
    ReadJson(QStringLiteral("[t") + largo + QLatin1Char(']'));
    EXPECT_EQ(JsonErrorText(),
              QStringLiteral("Invalid Boolean at position 2 : t") + largo.left(39) + QStringLiteral("\r\n"));
    // The X fails as a number, and conversion errors quote only 20 characters. The inner list ends
    // there without a message about its bracket, while the object runs to the end of the text and
    // reports its missing brace.
    ReadJson(QStringLiteral("{a:[1,") + largo);
    EXPECT_EQ(JsonErrorText(), herramientas::mensajes::kTipoIncorrecto + QStringLiteral(": ") +
                                   largo.left(20) + QStringLiteral("\r\n") + QStringLiteral("Missing '}': ") +
                                   largo.right(20) + QStringLiteral("\r\n"));
}

// Messages outlive the read that caused them, so they must be cleared when the next one starts;
// otherwise the good read would still report the earlier failure.
TEST(JSON, CadaLecturaEmpiezaSinErrores) {
    ReadJson(QStringLiteral("x"));
    EXPECT_EQ(JsonErrorText(), QStringLiteral("Invalid JSON"));
    ReadJson(QStringLiteral("[1]"));
    EXPECT_EQ(JsonErrorText(), QString());
}

TEST(JSON, ClavesExactasEnOrdenDeLlegada) {
    const Valor r = ReadJson(QStringLiteral("{b:1, A:2, a:3}"));
    ASSERT_EQ(r.tipo(), Valor::Tipo::Diccionario);
    const Diccionario& d = r.diccionario();
    ASSERT_EQ(d.cantidad(), 3);
    EXPECT_EQ(d.miembros()[0].first, QStringLiteral("b"));
    EXPECT_EQ(d.miembros()[1].first, QStringLiteral("A"));
    // Keys are case-sensitive, so "a" finds 3 and not the 2 stored under "A". An unknown key gives
    // an empty value instead of an error.
    EXPECT_EQ(d.valor(QStringLiteral("a")).numero().texto(), QStringLiteral("3"));
    EXPECT_EQ(d.valor(QStringLiteral("z")).tipo(), Valor::Tipo::Vacio);
}

// Past eight members the dictionary looks keys up by hash: it must find the same ones.
TEST(JSON, DiccionarioGrandeSigueDetectandoRepetidas) {
    QString texto = QStringLiteral("{");
    for (int i = 0; i < 20; ++i) texto += QStringLiteral("k%1:%1,").arg(i);
    // Both keys repeat earlier ones, but the first repeat ends the object: the text ends with k3
    // and k19 is not reported. The 20 members already stored stay.
    texto += QStringLiteral("k3:0, k19:0}");
    const Valor r = ReadJson(texto);
    EXPECT_EQ(r.diccionario().cantidad(), 20);
    EXPECT_EQ(r.diccionario().valor(QStringLiteral("k17")).numero().texto(), QStringLiteral("17"));
    EXPECT_TRUE(JsonErrorText().startsWith(QStringLiteral("This key is already associated")));
    EXPECT_TRUE(JsonErrorText().endsWith(QStringLiteral(": k3\r\n")));
}

// ---- Exact decimals ----

struct CasoDecimal {
    const char* texto;
    const char* valor;  // as written back; empty when it fails
    qint64 error;
};

void PrintTo(const CasoDecimal& c, std::ostream* os) {
    *os << c.texto;
}

class Decimales : public ::testing::TestWithParam<CasoDecimal> {};

// Both outcomes are covered: a text that should fail but converts is caught by the comparison of
// c.error with 0, and one that fails unexpectedly by the comparison in the catch.
TEST_P(Decimales, ValorExactoOError) {
    const auto& c = GetParam();
    try {
        const Decimal d = Decimal::desdeTexto(QString::fromLatin1(c.texto));
        EXPECT_EQ(c.error, 0) << "no error";
        EXPECT_EQ(d.texto(), QString::fromLatin1(c.valor));
        // The canonical text must read back as an equal value, so writing a number loses nothing.
        EXPECT_EQ(Decimal::desdeTexto(d.texto()), d);
    } catch (const ErrorTrelvada& e) {
        EXPECT_EQ(e.info().numero, c.error);
    }
}

// The largest magnitude is 2^96 - 1, which has 29 digits. Decimals are cut to what fits: after the
// 20 integer digits of 12345678901234567890 there is room for 9 more. Ties go to the even digit at
// scale 28: 15e-29 is 1.5 units and gives 2, 25e-29 is 2.5 and also gives 2, 5e-29 is 0.5 and
// gives 0. A huge exponent overflows only when the digits are not zero, and a hugely negative one
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    JSON, Decimales,
    ::testing::Values(
        CasoDecimal{"0", "0", 0}, CasoDecimal{"-0.0", "0", 0}, CasoDecimal{"+7", "7", 0},
        CasoDecimal{".5", "0.5", 0}, CasoDecimal{"5.", "5", 0}, CasoDecimal{"00012.3400", "12.34", 0},
        CasoDecimal{"1e+2", "100", 0}, CasoDecimal{"-1.5E-3", "-0.0015", 0},
        CasoDecimal{"0e999999999", "0", 0}, CasoDecimal{"1e-999999999", "0", 0},
        // The 96-bit limit.
        CasoDecimal{"79228162514264337593543950335", "79228162514264337593543950335", 0},
        CasoDecimal{"-79228162514264337593543950335", "-79228162514264337593543950335", 0},
        CasoDecimal{"79228162514264337593543950336", "", ejecucion::kDesbordamiento},
        CasoDecimal{"1e29", "", ejecucion::kDesbordamiento},
        CasoDecimal{"7.9228162514264337593543950335e28", "79228162514264337593543950335", 0},
        // Scale 28 at most: further digits round half to even.
        CasoDecimal{"1e-28", "0.0000000000000000000000000001", 0}, CasoDecimal{"5e-29", "0", 0},
        CasoDecimal{"6e-29", "0.0000000000000000000000000001", 0},
        CasoDecimal{"15e-29", "0.0000000000000000000000000002", 0},
        CasoDecimal{"25e-29", "0.0000000000000000000000000002", 0},
        CasoDecimal{"3.14159265358979323846264338327950288", "3.1415926535897932384626433833", 0},
        // Too many digits for 96 bits: the scale gives way, with the carry of the rounding.
        CasoDecimal{"9.99999999999999999999999999999999", "10", 0},
        CasoDecimal{"12345678901234567890.123456789012345", "12345678901234567890.123456789", 0},
        CasoDecimal{"0.11111111111111111111111111111111111111111111111111111111111",
                    "0.1111111111111111111111111111", 0},
        // Not numbers.
        CasoDecimal{"", "", ejecucion::kTipoIncorrecto}, CasoDecimal{"-", "", ejecucion::kTipoIncorrecto},
        CasoDecimal{".", "", ejecucion::kTipoIncorrecto},
        CasoDecimal{"1.2.3", "", ejecucion::kTipoIncorrecto},
        CasoDecimal{"1e", "", ejecucion::kTipoIncorrecto}, CasoDecimal{"e1", "", ejecucion::kTipoIncorrecto},
        CasoDecimal{"1e2e3", "", ejecucion::kTipoIncorrecto},
        CasoDecimal{"+-1", "", ejecucion::kTipoIncorrecto},
        CasoDecimal{"1e-", "", ejecucion::kTipoIncorrecto}));

// The point is the decimal point whatever the regional settings say.
TEST(JSON, ElPuntoDecimalNoDependeDeLaConfiguracionRegional) {
    const QLocale antes;
    // Argentine Spanish writes decimals with a comma. If the reader followed it, "1,5" could
    // become one number; it has to stay two items, making three in all.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    const Valor r = ReadJson(QStringLiteral("[1.5, 1,5]"));
    // The default locale belongs to the whole process, so it is put back before the checks and
    // later tests do not inherit it.
    QLocale::setDefault(antes);
    EXPECT_EQ(volcar(r), QStringLiteral("[1.5,1,5]"));
    EXPECT_EQ(JsonErrorText(), QString());
}

}  // namespace
}  // namespace trelvada::herramientas::json
