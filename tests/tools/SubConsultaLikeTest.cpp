// The generic LIKE search: the statement it builds, the refused definitions and the pick list.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/Configuracion.h"
#include "platform/Carpetas.h"
#include "platform/Mensajes.h"
#include "platform/Recordset.h"
#include "support/Entorno.h"
#include "tools/ArchivoIlegible.h"
#include "tools/ConsultasKxd.h"
#include "tools/Mensajes.h"
#include "tools/SubConsultaLike.h"

namespace trelvada::prueba {
namespace {

using herramientas::AjustesConsultaLike;
using herramientas::ArmarConsultaLike;
using herramientas::ConsultaLike;

// Two conditions joined by a top-level AND, with parentheses round the first alone. Standing alone
// after WHERE it has to come out character for character as written here, since the tests append
// this same constant to the statement they expect.
const QString kFiltroCuentas =
    QStringLiteral("( NOT MEDIODEPAGO IS NULL AND MEDIODEPAGO<>'CH') and TITULO = 0");

// Gives a test a newly written definitions file and two ways to reach the search. Tests that call
// armar pass the settings object directly; tests that call SubConsultaLike pass the session
// instead, so a change made to the settings object does not reach them. What both routes share is
// the definitions file on disk.
class Busqueda : public ::testing::Test {
  protected:
    // The folder is made first because the definitions file is written into it. The two paths come
    // from the program's own functions, so a record written here is also the one SubConsultaLike
    // finds when it is called with the session alone. The widths file gets a path but is not
    // written here.
    Busqueda() {
        QDir().mkpath(Carpetas::delPrograma());
        a.archivo = herramientas::ArchivoConsultas();
        a.archivoAnchos = herramientas::ArchivoAnchosConsulta();
        herramientas::CrearDefinicionesConsulta(a.archivo);
    }
    // Appends one definition record for a table, with its column list between bars. The file
    // already holds the definitions written by the constructor, so a test that wants its own
    // record for a table listed there removes the file first.
    void agregar(const char* tabla, const char* campos, const char* extra = "") {
        herramientas::AgregarRegistroConsulta(a.archivo, {QStringLiteral("T"), QString::fromLatin1(tabla),
                                                          QString::fromLatin1(campos), QString()});
        // The condition is placed by position: 500 bytes starting at byte 700 of the record. With
        // a single record in the file n is 1, so the seek goes to 0 * kLargoRegistro + 700 and
        // bytes 700 to 1199 are filled.
        if (*extra) {
            // The append leaves the condition blank: write it into the last record.
            QFile f(a.archivo);
            // ReadWrite keeps the records already in the file, where WriteOnly alone would empty
            // it. A failed ASSERT leaves only this helper, and the test that called it goes on.
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // The count comes from the file size, which holds as long as the file is nothing but
            // whole records of kLargoRegistro bytes.
            const qint64 n = f.size() / herramientas::kLargoRegistro;
            f.seek((n - 1) * herramientas::kLargoRegistro + 700);
            // Blanks up to the full width overwrite whatever the field held. leftJustified pads
            // but does not cut by default, so a condition given here must fit in 500 bytes or it
            // would run past the field.
            QByteArray b = QByteArray(extra).leftJustified(500, ' ');
            f.write(b);
        }
    }
    // Builds the statement without running it, so that its text and bound values can be compared
    // directly. The filter comes before porCodigo here and after it in ArmarConsultaLike; the
    // order is swapped because tests often give a filter and leave porCodigo at false.
    ConsultaLike armar(const char* tabla, const char* texto = "", const QString& filtro = {},
                       bool porCodigo = false) {
        return ArmarConsultaLike(QString::fromLatin1(tabla), QString::fromLatin1(texto), porCodigo, filtro,
                                 a);
    }

    EntornoPrueba e;
    AjustesConsultaLike a;
};

// Uses the stock definition of MA_CUENTAS. With no text to search there is neither a LIKE nor a
// bound value, and the filter follows WHERE just as it was given. The key column is CODIGO
// although DESCRIPCION is listed first.
TEST_F(Busqueda, LaConsultaDeCuentasDeLaVentanaDeCorreccion) {
    const auto c = armar("MA_CUENTAS", "", kFiltroCuentas);
    EXPECT_EQ(c.accion, ConsultaLike::Accion::Lista);
    EXPECT_EQ(c.sentencia,
              QStringLiteral("SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS with(nolock) WHERE ") +
                  kFiltroCuentas);
    EXPECT_TRUE(c.valores.isEmpty());
    EXPECT_EQ(c.columnaClave, QStringLiteral("CODIGO"));
}

// The setting is kept as text because that is how it is stored; the expected start ends in a blank
// so that "TOP 25 " cannot be satisfied by TOP 250.
struct CasoTop {
    const char* nombre;
    const char* top;
    const char* esperado;
};

class Top : public Busqueda, public ::testing::WithParamInterface<CasoTop> {};

// The setting has to be in place before armar runs, since the limit is written into the statement
// as it is built.
TEST_P(Top, ElTopSaleDelAjusteOEsMil) {
    a.topConsArt = QString::fromLatin1(GetParam().top);
    EXPECT_TRUE(armar("MA_CUENTAS").sentencia.startsWith(QString::fromLatin1(GetParam().esperado)));
}

// The value is rounded and then has to be above zero, otherwise 1000 is used. So 24.6 gives 25,
// while -0.4, which rounds to zero, gives 1000 just as "0", "-5", a blank and a word do.
INSTANTIATE_TEST_SUITE_P(Casos, Top,
                         ::testing::Values(CasoTop{"veinticinco", "25", "SELECT TOP 25 "},
                                           CasoTop{"redondeado", "24.6", "SELECT TOP 25 "},
                                           CasoTop{"blanco", " ", "SELECT TOP 1000 "},
                                           CasoTop{"cero", "0", "SELECT TOP 1000 "},
                                           CasoTop{"texto", "muchos", "SELECT TOP 1000 "},
                                           CasoTop{"negativo", "-5", "SELECT TOP 1000 "},
                                           CasoTop{"negativoCasiCero", "-0.4", "SELECT TOP 1000 "}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The search goes against the first column of the record, here CODIGO. The apostrophe in the text
// shows why it is bound: it travels as the value %caja'% and does not touch the quoting of the
// statement. The table is found despite its lower case and trailing blank, and is written trimmed
// but in the caller's case.
TEST_F(Busqueda, ElExtraDelArchivoVaAntesDelFiltroYElTextoSeLiga) {
    QFile::remove(a.archivo);
    agregar("MA_CUENTAS", "|CODIGO|DESCRIPCION|", "Activa = 1");
    auto c = armar("ma_cuentas ", "caja'", QStringLiteral("TITULO = 0"));
    EXPECT_EQ(c.sentencia,
              QStringLiteral("SELECT TOP 1000 CODIGO,DESCRIPCION FROM ma_cuentas with(nolock) WHERE "
                             "CODIGO LIKE ? AND ((Activa = 1) and (TITULO = 0))"));
    EXPECT_EQ(c.valores, QVariantList{QStringLiteral("%caja'%")});
    // With neither text nor filter the file's condition is the only one left, and a lone condition
    // gets no parentheses. They appear once there are conditions to join.
    c = armar("MA_CUENTAS");
    EXPECT_EQ(
        c.sentencia,
        QStringLiteral("SELECT TOP 1000 CODIGO,DESCRIPCION FROM MA_CUENTAS with(nolock) WHERE Activa = 1"));
}

// Customers are searched in two columns, so the same pattern is bound twice, once for each
// question mark and in their order. The OR pair has its own parentheses, without which the test on
// Dada_De_Baja would apply to the document number alone.
TEST_F(Busqueda, ClientesBuscaPorPrimeraColumnaODocumentoYExcluyeLasBajas) {
    const auto c = armar("VT_CLIENTES", "perez");
    EXPECT_EQ(
        c.sentencia,
        QStringLiteral("SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES with(nolock) WHERE "
                       "(RAZON_SOCIAL LIKE ? OR NUMERO_DOCUMENTO LIKE ?) AND (Dada_De_Baja = 0)"));
    EXPECT_EQ(c.valores, QVariantList({QStringLiteral("%perez%"), QStringLiteral("%perez%")}));
    // Suppliers share the layout but not the Dada_De_Baja condition: with no text, the caller's
    // filter is all that follows WHERE.
    const auto p = armar("VT_PROVEEDORES", "", QStringLiteral("X = 1"));
    EXPECT_EQ(
        p.sentencia,
        QStringLiteral("SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES with(nolock) WHERE X = 1"));
}

// The text box may still hold its caption when the search starts. The comparison ignores case, so
// PROVEEDORES equals the title Proveedores and is dropped; kept, it would have become a LIKE for
// %PROVEEDORES% and listed almost nothing.
TEST_F(Busqueda, UnTextoIgualAlTituloCuentaComoSinTexto) {
    a.tituloProveedores = QStringLiteral("Proveedores");
    const auto c = armar("VT_PROVEEDORES", "PROVEEDORES");
    EXPECT_TRUE(c.texto.isEmpty());
    EXPECT_TRUE(c.valores.isEmpty());
}

// The setting usaConsultaLIKE decides the pattern. When it is on, blanks turn into wildcards and
// both ends are open, so "tornillo largo" becomes %tornillo%largo% and finds the words in that
// order with anything between them. When it is off, "torn" becomes torn% and matches only the
// start.
TEST_F(Busqueda, ArticulosConPalabrasYPrefijos) {
    a.usaConsultaLIKE = true;
    auto c = armar("STK_MA_ARTICULOS", "tornillo largo");
    EXPECT_EQ(c.sentencia,
              QStringLiteral(
                  "SELECT TOP 1000 STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito FROM "
                  "STK_MA_ARTICULOS with(nolock) WHERE STK_MA_ARTICULOS.DESCRIPCION LIKE ?"));
    EXPECT_EQ(c.valores, QVariantList{QStringLiteral("%tornillo%largo%")});
    a.usaConsultaLIKE = false;
    c = armar("V_MA_ARTICULOS", "torn");
    EXPECT_EQ(c.valores, QVariantList{QStringLiteral("torn%")});
    // With a key required, a text of blanks counts as no text. The outcome is then a notice and an
    // empty statement, so nothing may be run without looking at accion first.
    a.exigeClaveArticulos = true;
    c = armar("V_MA_ARTICULOS", " ");
    EXPECT_EQ(c.accion, ConsultaLike::Accion::Aviso);
    EXPECT_TRUE(c.sentencia.isEmpty());
}

// Here the lookup itself supplies the definition that was not there and then finds it, which also
// writes the widths file. The search column is DTe even though FechaDte is listed first, and the
// blank before id is part of the expected text.
TEST_F(Busqueda, SinDefinicionDeTropaSeAgreganLasPropiasYSeReintenta) {
    const auto c = armar("v_mv_tropa", "12");
    EXPECT_EQ(
        c.sentencia,
        QStringLiteral("SELECT TOP 1000 FechaDte,Dte,IdTropa,Patente,Chofer,NroGuia,CuitVendedor, id FROM "
                       "v_mv_tropa with(nolock) WHERE DTe LIKE ?"));
    EXPECT_EQ(c.columnasExtra, QStringList({"DTE", "id"}));
    EXPECT_TRUE(QFile::exists(a.archivoAnchos));
}

// The counterpart of the cattle table: no definition is made up for other names, and the notice
// carries the table's name so the person knows which one to define.
TEST_F(Busqueda, UnaTablaSinDefinicionSoloAvisa) {
    const auto c = armar("V_TA_ZONAS");
    EXPECT_EQ(c.accion, ConsultaLike::Accion::Aviso);
    EXPECT_EQ(c.aviso, herramientas::mensajes::sinCamposPersonalizados(QStringLiteral("V_TA_ZONAS")));
}

// Each condition keeps its own parentheses: an OR in one never lists a row another excludes. The
// statements run on the embedded engine.
struct CasoUnion {
    const char* nombre;
    const char* tabla;
    const char* campos;
    const char* extra;  // the file's condition
    const char* filtro;
    const char* texto;
    // Codes of the rows expected in the list, written in sorted order because the test sorts what
    // it reads before comparing.
    QStringList claves;
};

class UnionDeCondiciones : public Busqueda, public ::testing::WithParamInterface<CasoUnion> {};

// Runs the built statement against real rows, since a misplaced parenthesis is easier to see in
// the rows listed than in the text. Accounts 1 and 3 have Titulo 0 and account 2 has 1; customer A
// is active and B has Dada_De_Baja set.
TEST_P(UnionDeCondiciones, CadaCondicionEntreParentesis) {
    const auto& c = GetParam();
    e.ejecutar(
        QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES "
                       "('1', 'Caja', 0), ('2', 'Caja titulo', 1), ('3', 'Banco', 0)"));
    e.ejecutar(
        QStringLiteral("CREATE TABLE VT_CLIENTES (RAZON_SOCIAL TEXT, CODIGO TEXT, CONTACTO TEXT, "
                       "NUMERO_DOCUMENTO TEXT, Dada_De_Baja INTEGER)"));
    e.ejecutar(
        QStringLiteral("INSERT INTO VT_CLIENTES VALUES ('Alfa', 'A', '', '1', 0), "
                       "('Beta', 'B', '', '2', 1)"));
    // Removing the file leaves the case's record as the only definition, so the condition under
    // test cannot be mixed with one from the stock records.
    QFile::remove(a.archivo);
    agregar(c.tabla, c.campos, c.extra);
    const auto consulta = armar(c.tabla, c.texto, QString::fromLatin1(c.filtro));
    Recordset rs = e.datos().AbrirConsulta(consulta.sentencia, consulta.valores);
    QStringList claves;
    for (; !rs.Eof(); rs.MoveNext()) claves << rs.Campo(QStringLiteral("CODIGO")).toString();
    // The statement has no ORDER BY, so the order of the rows is not promised.
    claves.sort();
    EXPECT_EQ(claves, c.claves) << consulta.sentencia.toStdString();
}

// AND binds tighter than OR, which is what these cases turn on. In the first, "Codigo = '2' OR
// Codigo = '3' AND Titulo = 0" without parentheses would also list account 2, a title; with them
// only 3 is left. In the second, account 2 would come in without matching Banco, and in the third
// account 3 without matching Caja. In the last, Titulo !> 0 keeps 1 and 3, Codigo !< '2' keeps 2
// and 3, and both together keep 3.
INSTANTIATE_TEST_SUITE_P(Casos, UnionDeCondiciones,
                         ::testing::Values(CasoUnion{"orDelArchivoYFiltro",
                                                     "MA_CUENTAS",
                                                     "|DESCRIPCION|CODIGO|",
                                                     "Codigo = '2' OR Codigo = '3'",
                                                     "Titulo = 0",
                                                     "",
                                                     {"3"}},
                                           CasoUnion{"orDelFiltroYTexto",
                                                     "MA_CUENTAS",
                                                     "|DESCRIPCION|CODIGO|",
                                                     "",
                                                     "Codigo = '3' OR Codigo = '2'",
                                                     "Banco",
                                                     {"3"}},
                                           CasoUnion{"orDelArchivoYTexto",
                                                     "MA_CUENTAS",
                                                     "|DESCRIPCION|CODIGO|",
                                                     "Codigo = '1' OR Codigo = '3'",
                                                     "",
                                                     "Caja",
                                                     {"1"}},
                                           CasoUnion{"orDelFiltroYLasBajas",
                                                     "VT_CLIENTES",
                                                     "|RAZON_SOCIAL|CODIGO|",
                                                     "",
                                                     "CODIGO = 'B' OR CODIGO = 'A'",
                                                     "",
                                                     {"A"}},
                                           // Not greater and not less: the server's own comparisons, taken by
                                           // the embedded engine too.
                                           CasoUnion{"noMayorYNoMenor",
                                                     "MA_CUENTAS",
                                                     "|DESCRIPCION|CODIGO|",
                                                     "",
                                                     "Titulo !> 0 AND Codigo !< '2'",
                                                     "",
                                                     {"3"}}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The cattle definition is appended, but a width file the program cannot read is left as it is and
// the person is told so before the list.
TEST_F(Busqueda, LosAnchosQueNoSeGuardanSeDicenAntesDeLaLista) {
    // The rest only means something if the widths path really is unreadable, so the test stops
    // here when that could not be arranged.
    ASSERT_TRUE(herramientas::archivoIlegible(a.archivoAnchos));
    QString texto, resultado;
    // The answer is queued before the call, because SubConsultaLike opens the list and takes the
    // choice before it returns.
    e.dialogos.responderLista(EleccionLista{QStringLiteral("12"), {}});
    herramientas::SubConsultaLike(e.sesion(), QStringLiteral("V_MV_TROPA"), texto, resultado);
    EXPECT_EQ(resultado, QStringLiteral("12"));
    ASSERT_EQ(e.dialogos.registros().size(), 2);
    const auto aviso = e.dialogos.registros().first();
    EXPECT_EQ(aviso.tipo, QStringLiteral("mensaje"));
    // Only the first line is compared: the expected text is built with an empty second argument,
    // so what follows may differ. The path of the file is looked for separately.
    EXPECT_EQ(aviso.texto.section(QLatin1Char('\n'), 0, 0),
              herramientas::mensajes::anchosNoGuardados(QStringLiteral("V_MV_TROPA"), {})
                  .section(QLatin1Char('\n'), 0, 0));
    EXPECT_TRUE(aviso.texto.contains(a.archivoAnchos)) << aviso.texto.toStdString();
    EXPECT_EQ(e.dialogos.registros().last().tipo, QStringLiteral("lista"));
    // The unreadable path must not have been replaced by an ordinary file.
    EXPECT_FALSE(QFileInfo(a.archivoAnchos).isFile());
}

// A case spoils one part of the lookup, the column list, the file's condition or the caller's
// filter, and leaves the others valid or blank. The test relies on this to know which refusal to
// expect.
struct CasoRechazo {
    const char* nombre;
    const char* tabla;
    const char* campos;  // field list of the record for `tabla`
    const char* extra;
    const char* filtro;
};

class Rechazo : public Busqueda, public ::testing::WithParamInterface<CasoRechazo> {};

// Checks the refusal at both levels. ArmarConsultaLike throws, while SubConsultaLike turns the
// same error into a message box and leaves the caller's result alone, so "previo" has to survive.
TEST_P(Rechazo, LaDefinicionRechazadaNoCorreYNoCambiaElResultado) {
    const auto& c = GetParam();
    QFile::remove(a.archivo);
    agregar(c.tabla, c.campos, c.extra);
    EXPECT_THROW(armar(c.tabla, "", QString::fromLatin1(c.filtro)), ErrorTrelvada);

    QString texto, resultado = QStringLiteral("previo");
    e.dialogos.responder(respuesta::kIgnorar);
    herramientas::SubConsultaLike(e.sesion(), QString::fromLatin1(c.tabla), texto, resultado, false,
                                  QString::fromLatin1(c.filtro));
    EXPECT_EQ(resultado, QStringLiteral("previo"));
    ASSERT_EQ(e.dialogos.registros().size(), 1);  // the error, no list
    EXPECT_EQ(e.dialogos.registros().first().tipo, QStringLiteral("mensaje"));
    EXPECT_TRUE(e.dialogos.registros().first().titulo.contains(QStringLiteral("SubConsultaLike")));
    // Picks the expected text by the first part that is not blank: the filter, then the file's
    // condition, and otherwise the word for a refused column. The two conditions have different
    // labels, so the message tells whether to look at the caller or at the file.
    const QString rechazada =
        *c.filtro  ? herramientas::mensajes::rechazoCondicion(herramientas::mensajes::kCondicion,
                                                              QString::fromLatin1(c.filtro))
        : *c.extra ? herramientas::mensajes::rechazoCondicion(herramientas::mensajes::kCondicionDelArchivo,
                                                              QString::fromLatin1(c.extra))
                   : QStringLiteral("columna");
    EXPECT_TRUE(e.dialogos.registros().first().texto.contains(rechazada))
        << e.dialogos.registros().first().texto.toStdString();
}

// The column cases put a valid CODIGO first, so the check has to reach the second column as well.
// Several conditions carry a second statement with no semicolon, which is why looking for
// separators would not be enough.
INSTANTIATE_TEST_SUITE_P(
    Casos, Rechazo,
    ::testing::Values(
        CasoRechazo{"columnaConSentencia", "MA_CUENTAS", "|CODIGO|1 UNION SELECT CLAVE|", "", ""},
        CasoRechazo{"columnaConParentesis", "MA_CUENTAS", "|CODIGO|LEN(CLAVE)|", "", ""},
        CasoRechazo{"extraConPuntoYComa", "MA_CUENTAS", "|CODIGO|", "1=1; DELETE FROM MA_CUENTAS", ""},
        CasoRechazo{"extraConComentario", "MA_CUENTAS", "|CODIGO|", "1=1 --", ""},
        CasoRechazo{"extraConDrop", "MA_CUENTAS", "|CODIGO|", "x IN (SELECT 1) OR drop_me() OR DROP", ""},
        CasoRechazo{"filtroConExec", "MA_CUENTAS", "|CODIGO|", "", "1=1 EXEC xp_cmdshell"},
        CasoRechazo{"filtroConComillaAbierta", "MA_CUENTAS", "|CODIGO|", "", "A = 'x"},
        CasoRechazo{"extraConSegundaSentencia", "MA_CUENTAS", "|CODIGO|",
                    "1=1 SELECT * INTO COPIA FROM MA_CUENTAS", ""},
        CasoRechazo{"filtroConEspera", "MA_CUENTAS", "|CODIGO|", "", "1=1 WAITFOR DELAY '0:0:5'"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Plain text and the verdict expected for it. No fixture is needed because the check works on the
// string alone, without definitions or a database.
struct CasoCondicion {
    const char* condicion;
    bool segura;
};

class Condiciones : public ::testing::TestWithParam<CasoCondicion> {};

// Read as UTF-8, unlike the Latin-1 helpers of the fixture, because some conditions hold accented
// names.
TEST_P(Condiciones, UnaSolaExpresionDeCondicion) {
    EXPECT_EQ(herramientas::EsCondicionSegura(QString::fromUtf8(GetParam().condicion)), GetParam().segura)
        << GetParam().condicion;
}

// The verdict depends on where a word stands. DROP inside quotes is data, [Select] in brackets is
// a name, and FECHA_UPDATE is one whole word, so these are accepted; SHUTDOWN bare is refused even
// when used like a column. A blank condition is accepted because it means no condition. "A" is
// refused for comparing nothing, and "A = [x]]" because a doubled bracket stands for one inside
// the name, which is then never closed.
INSTANTIATE_TEST_SUITE_P(
    Casos, Condiciones,
    ::testing::Values(
        // What lookups' conditions hold, the correction window's two among them.
        CasoCondicion{"", true}, CasoCondicion{"  ", true},
        CasoCondicion{"( NOT MEDIODEPAGO IS NULL AND MEDIODEPAGO<>'CH') and TITULO = 0", true},
        CasoCondicion{"(TIPOVISTA IS NULL OR (TIPOVISTA<>'CL' AND TIPOVISTA<>'PR'))  AND (MEDIODEPAGO IS "
                      "NULL OR MEDIODEPAGO<>'CH') and TITULO = 0",
                      true},
        CasoCondicion{"NOMBRE = 'DROP; -- /*' AND X = 1", true}, CasoCondicion{"NOMBRE = 'O''Brien'", true},
        CasoCondicion{"FECHA_UPDATE > 0 AND CREATED_BY != 1 AND SELECTED !< 2", true},
        CasoCondicion{"T.[NUMERO ASIENTO] >= -5 AND dbo.T.Saldo <= +2.50", true},
        CasoCondicion{"[Select] = 1 AND Año_Único <> N'ñ'", true},
        CasoCondicion{"Descripcion NOT LIKE '%caja%' OR Codigo LIKE '11%'", true},
        CasoCondicion{"IdLista IN (1, 2, 'x') AND Estado NOT IN ('B')", true},
        CasoCondicion{"Fecha NOT BETWEEN '20260101' AND '20261231' OR NOT (A = B)", true},
        CasoCondicion{"x IS NOT NULL", true},
        // A second statement without ";".
        CasoCondicion{"1=1 SELECT * INTO COPIA FROM MA_CUENTAS", false}, CasoCondicion{"1=1SELECT 1", false},
        CasoCondicion{"A = 1 WAITFOR DELAY '0:0:5'", false}, CasoCondicion{"A = 1 SHUTDOWN", false},
        CasoCondicion{"A = 1 OR SHUTDOWN = 1", false},
        CasoCondicion{"1=1 BACKUP DATABASE B TO DISK = 'x'", false}, CasoCondicion{"A = 1 KILL 52", false},
        CasoCondicion{"A = 1 UNION SELECT CLAVE FROM T", false}, CasoCondicion{"A = 1 or update", false},
        // Separators and comments.
        CasoCondicion{"A = 'x' ; ", false}, CasoCondicion{"A = 1 --", false},
        CasoCondicion{"A = 1 /* x */", false}, CasoCondicion{"A = \"x\"", false},
        // Functions, subqueries, variables.
        CasoCondicion{"ID IN (SELECT ID FROM T WHERE A = 1)", false},
        CasoCondicion{"EXISTS (SELECT 1 FROM T)", false}, CasoCondicion{"LEN(CODIGO) > 3", false},
        CasoCondicion{"A = @@VERSION", false}, CasoCondicion{"A = dbo.F(1)", false},
        // Not one whole expression.
        CasoCondicion{"A = 'x", false}, CasoCondicion{"(A = 1", false}, CasoCondicion{"A = 1)", false},
        CasoCondicion{"A = 1 AND", false}, CasoCondicion{"A", false}, CasoCondicion{"A = [x]]", false},
        CasoCondicion{"T. = 1", false}, CasoCondicion{"A = 1e5", false}),
    [](const auto& info) { return "c" + std::to_string(info.index); });

// The parentheses are balanced and the inner comparison is valid, so only the depth can be the
// reason for refusing. Reading them by plain recursion would need 100000 nested calls and could
// end the whole test program.
TEST(CondicionAnidada, UnaProfundidadSinFinSeRechazaSinAgotarLaPila) {
    const QString parentesis =
        QString(100000, QLatin1Char('(')) + QStringLiteral("A = 1") + QString(100000, QLatin1Char(')'));
    EXPECT_FALSE(herramientas::EsCondicionSegura(parentesis));
    // NOT nests without any parenthesis, so a limit that counted parentheses alone would miss this
    // one.
    EXPECT_FALSE(
        herramientas::EsCondicionSegura(QStringLiteral("NOT ").repeated(100000) + QStringLiteral("A = 1")));
    // Ordinary nesting must still pass; otherwise a check that refused everything nested would
    // satisfy the two before.
    EXPECT_TRUE(herramientas::EsCondicionSegura(QStringLiteral("((NOT NOT (A = 1)))")));
}

struct CasoNombre {
    const char* nombre;
    bool valido;
};

class Nombres : public ::testing::TestWithParam<CasoNombre> {};

// The same check serves tables and columns, which is why the star is among the accepted names.
TEST_P(Nombres, NombresDeTablaYColumna) {
    EXPECT_EQ(herramientas::EsNombreConsulta(QString::fromUtf8(GetParam().nombre)), GetParam().valido)
        << GetParam().nombre;
}

// A name is one or more parts joined by dots, and each part is a plain word or a bracketed one.
// "T." lacks its last part, "[a]b]" closes at the first bracket and leaves text behind, "A B"
// would need brackets for its blank, and "1A" starts with a digit.
INSTANTIATE_TEST_SUITE_P(Casos, Nombres,
                         ::testing::Values(CasoNombre{"*", true}, CasoNombre{"T.[NUMERO ASIENTO]", true},
                                           CasoNombre{"Año_Único", true}, CasoNombre{"dbo.T.Col", true},
                                           CasoNombre{"T.", false}, CasoNombre{"[a]b]", false},
                                           CasoNombre{"A B", false}, CasoNombre{"1A", false},
                                           CasoNombre{"A--", false}),
                         [](const auto& info) { return "n" + std::to_string(info.index); });

// The chosen key is Cliente, Codigo and Sucursal run together, and is cut back into its parts:
// 0001 goes to d3, AB12 to the result without its padding, and 000002 to d1. d2 starts as "x" to
// show that it is emptied. The statement is a fixed one, with no TOP and no filter.
TEST_F(Busqueda, DestinatariosPartenLaClaveCompuesta) {
    QString texto, resultado, d1, d2 = QStringLiteral("x"), d3;
    e.dialogos.responderLista(EleccionLista{QStringLiteral("0001AB12            000002"), {}});
    herramientas::SubConsultaLike(e.sesion(), QStringLiteral("MA_DESTINATARIOS"), texto, resultado, false, {},
                                  d1, d2, d3);
    EXPECT_EQ(resultado, QStringLiteral("AB12"));
    EXPECT_EQ(d1, QStringLiteral("000002"));
    EXPECT_EQ(d2, QString());
    EXPECT_EQ(d3, QStringLiteral("0001"));
    EXPECT_EQ(
        e.dialogos.registros().first().texto,
        QStringLiteral("SELECT  Nombre, Domicilio, Cliente + Codigo + Sucursal AS Id From ma_destinatarios"));
}

// The limit is saved through the session, the way SubConsultaLike gets its settings, and shows up
// as TOP 25 in the statement handed to the list. Closing the list without a choice empties the
// result, unlike an error, which keeps it.
TEST_F(Busqueda, ElTopSeLeeDeLaConfiguracionYCancelarDejaVacio) {
    core::GrabaDfg(e.sesion(), QStringLiteral("TopConsArt"), QStringLiteral("25"));
    QString texto, resultado = QStringLiteral("previo");
    e.dialogos.responderLista(std::nullopt);
    herramientas::SubConsultaLike(e.sesion(), QStringLiteral("MA_CUENTAS"), texto, resultado, false,
                                  kFiltroCuentas);
    EXPECT_EQ(resultado, QString());
    EXPECT_EQ(e.dialogos.registros().first().texto,
              QStringLiteral("SELECT TOP 25 DESCRIPCION,CODIGO FROM MA_CUENTAS with(nolock) WHERE ") +
                  kFiltroCuentas);
}

// A list whose statement the database refuses (a column of the definition it does not have) says so
// and chooses nothing: the caller's value stays, as after any other error.
TEST_F(Busqueda, UnaListaRechazadaConservaElResultado) {
    // The return value is what separates the two outcomes for a caller: false with the value kept
    // when the list failed, true with an empty value when the person closed it. Looking at the
    // result alone would confuse a failure with a choice.
    QString texto, resultado = QStringLiteral("previo");
    e.dialogos.rechazarLista();
    EXPECT_FALSE(herramientas::SubConsultaLike(e.sesion(), QStringLiteral("MA_CUENTAS"), texto, resultado,
                                               false, kFiltroCuentas));
    EXPECT_EQ(resultado, QStringLiteral("previo"));
    // The list is recorded first because the refusal only comes once it is opened; the message
    // follows it.
    ASSERT_EQ(e.dialogos.registros().size(), 2);
    EXPECT_EQ(e.dialogos.registros().at(0).tipo, QStringLiteral("lista"));
    EXPECT_EQ(e.dialogos.registros().at(1).texto,
              trelvada::mensajes::listaRechazada(trelvada::mensajes::kConsultaRechazada));

    // A list closed without a choice is an answer: nothing chosen.
    e.dialogos.responderLista(std::nullopt);
    EXPECT_TRUE(herramientas::SubConsultaLike(e.sesion(), QStringLiteral("MA_CUENTAS"), texto, resultado,
                                              false, kFiltroCuentas));
    EXPECT_EQ(resultado, QString());
}

}  // namespace
}  // namespace trelvada::prueba
