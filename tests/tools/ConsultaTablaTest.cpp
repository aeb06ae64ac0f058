/*
 * Checks how a lookup turns a table name into columns, a statement and a returned choice. The
 * first half runs AplicarDescriptor alone over a list of names; the second runs ConsultaTabla with
 * scripted dialogs, a test environment and a definitions file that a test may leave out. The
 * answer has to be scripted before the lookup that shows a list, and the request is read from
 * dialogos.pedidos afterwards. The last group checks that a name that is not plain ends in an
 * error before any list is requested.
 */
#include <gtest/gtest.h>

#include "platform/Error.h"
#include "support/Entorno.h"
#include "tools/ConsultaTabla.h"

namespace trelvada::herramientas {
namespace {

// ---- The descriptor list ----

struct CasoDescriptor {
    const char* tabla;
    // Differs from tabla where the name is an alias: "TA_COMPROBANTES" ends as "VT_TA_Cpte".
    const char* tablaFinal;
    const char* desc;
    const char* clave;
    // Empty where the rule clears the caller's extra column, "x" where no rule touched it.
    const char* extra;
};

// The framework finds this by argument-dependent lookup, so a failing case is named by its table
// and not by the bytes of its pointers.
void PrintTo(const CasoDescriptor& c, std::ostream* os) {
    *os << c.tabla;
}

class Descriptor : public ::testing::TestWithParam<CasoDescriptor> {};

// The caller's columns are "d", "k" and "x": a name no rule knows keeps them.
TEST_P(Descriptor, ColumnasPorNombreDeTabla) {
    const auto& c = GetParam();
    DescriptorTabla d{QString::fromLatin1(c.tabla), QStringLiteral("d"), QStringLiteral("k"),
                      QStringLiteral("x")};
    AplicarDescriptor(d);
    // These comparisons heed case, so each row must spell its columns exactly as the rules write
    // them: "IDrubro" is not "IDRubro".
    EXPECT_EQ(d.Table, QString::fromLatin1(c.tablaFinal));
    EXPECT_EQ(d.DescCol, QString::fromLatin1(c.desc));
    EXPECT_EQ(d.KeyCol, QString::fromLatin1(c.clave));
    EXPECT_EQ(d.ExtraCol, QString::fromLatin1(c.extra));
}

// A derived key is "ID" plus the name without its prefix and, as a rule, without a final S of
// either case: "V_TA_Bancos" gives "IDBanco" and "P_TA_TITULOs" gives "IDTITULO". The exceptions
// have rows of their own, such as "V_TA_Cajas", which keeps its S as "IDCajas". Brackets do not by
// themselves make a name known: "[MA_CAMIONES]" has a rule, while "[MA_OTRA]" keeps the caller's
// columns. A new rule needs a row here, and one for any name that a wider prefix would also take.
INSTANTIATE_TEST_SUITE_P(
    ConsultaTabla, Descriptor,
    ::testing::Values(
        // Fixed names, any case.
        CasoDescriptor{"VT_CLIENTES", "VT_CLIENTES", "Razon_Social", "Codigo", ""},
        CasoDescriptor{"TA_COMPROBANTES", "VT_TA_Cpte", "Descripcion", "Codigo", ""},
        CasoDescriptor{"v_ta_cpte", "VT_TA_Cpte", "Descripcion", "Codigo", ""},
        CasoDescriptor{"V_TA_PERCEPCION", "V_TA_PERCEPCION", "DESCRIPCION", "IDPERCEPCION", ""},
        CasoDescriptor{"v_ta_politicaprecios", "v_ta_politicaprecios", "Descripcion", "codigo", ""},
        CasoDescriptor{"P_MA_Clientes", "P_MA_Clientes", "RAZON_SOCIAL", "IDCLIENTE", ""},
        CasoDescriptor{"TA_Cpte", "TA_Cpte", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        CasoDescriptor{"V_TA_VENDEDORES", "V_TA_VENDEDORES", "NOMBRE", "idvendedor", "NOMBRE"},
        CasoDescriptor{"MA_CHOFERES", "MA_CHOFERES", "APELLIDO, NOMBRES", "CODIGO", "NOMBRES"},
        CasoDescriptor{"MA_VEHICULOS", "MA_VEHICULOS", "PATENTE,TIPO_VEHICULO,MODELO,TIPO", "PATENTE",
                       "MODELO"},
        CasoDescriptor{"MV_EJERCICIOS", "MV_EJERCICIOS", "DESCRIPCION", "PERIODO", "DESCRIPCION"},
        // Its own row, not the TA_ prefix.
        CasoDescriptor{"TA_USUARIOS", "TA_USUARIOS", "NOMBRE", "NOMBRE", ""},
        // Derived keys: V_TA group with its three exceptions and its one other description.
        CasoDescriptor{"V_TA_Bancos", "V_TA_Bancos", "DESCRIPCION", "IDBanco", ""},
        CasoDescriptor{"V_TA_MotivoVta", "V_TA_MotivoVta", "DESCRIPCION", "IDMotivoVta", ""},
        CasoDescriptor{"V_TA_ORIGEN", "V_TA_ORIGEN", "DESCRIPCION", "IDORIGEN", ""},
        CasoDescriptor{"V_TA_Cajas", "V_TA_Cajas", "DESCRIPCION", "IDCajas", ""},
        CasoDescriptor{"V_TA_CPRA_VTA", "V_TA_CPRA_VTA", "DESCRIPCION", "IDCOND_CPRA_VTA", ""},
        CasoDescriptor{"V_TA_TipoArticulo", "V_TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
        CasoDescriptor{"V_TA_Tecnicos", "V_TA_Tecnicos", "NOMBRE", "IDTecnico", ""},
        // The key follows the case the caller wrote.
        CasoDescriptor{"v_ta_rubros", "v_ta_rubros", "DESCRIPCION", "IDrubro", ""},
        // P group: from the sixth character; P_TA_Areas keeps its S, P_TA_Funciones too.
        CasoDescriptor{"P_TA_IDIOMAS", "P_TA_IDIOMAS", "Descripcion", "IDIDIOMA", ""},
        CasoDescriptor{"P_TA_TITULOs", "P_TA_TITULOs", "Descripcion", "IDTITULO", ""},
        CasoDescriptor{"P_MA_Empresas", "P_MA_Empresas", "NombreEmpresa", "IDEmpresa", ""},
        CasoDescriptor{"P_TA_Areas", "P_TA_Areas", "Descripcion", "IDAreas", ""},
        CasoDescriptor{"P_TA_EstadoCivil", "P_TA_EstadoCivil", "Descripcion", "IDEstadoCivil", ""},
        CasoDescriptor{"P_TA_Funciones", "P_TA_Funciones", "DESCRIPCION", "IDFunciones", ""},
        CasoDescriptor{"P_SINDICATOS", "P_SINDICATOS", "Descripcion", "IdSindicato", ""},
        // TA group.
        CasoDescriptor{"TA_Rubros", "TA_Rubros", "DESCRIPCION", "IDRubro", ""},
        CasoDescriptor{"TA_Deposito", "TA_Deposito", "DESCRIPCION", "IDDeposito", ""},
        CasoDescriptor{"TA_TipoArticulo", "TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
        // Articles.
        CasoDescriptor{"V_MA_ARTICULOS", "V_MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION"},
        CasoDescriptor{"MA_ARTICULOS", "MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION"},
        // Prefix rules.
        CasoDescriptor{"MA_CUENTAS", "MA_CUENTAS", "Descripcion", "Codigo", "Descripcion"},
        CasoDescriptor{"ma_proveedores", "ma_proveedores", "Razon_Social", "Codigo", "Razon_Social"},
        CasoDescriptor{"MA_AGENTES", "MA_AGENTES", "Razon_Social", "Codigo", "Razon_Social"},
        CasoDescriptor{"MA_CLIENTES", "MA_CLIENTES", "Razon_Social", "Codigo", "Codigo_sucursal"},
        CasoDescriptor{"TA_MONEDAS", "TA_MONEDAS", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        CasoDescriptor{"[MA_CAMIONES]", "[MA_CAMIONES]", "nombre", "Codigo", "nombre"},
        CasoDescriptor{"[MA_OTRA]", "[MA_OTRA]", "d", "k", "x"},
        CasoDescriptor{"MV_PROYECTOS", "MV_PROYECTOS", "ASUNTO", "ID", "ASUNTO"},
        CasoDescriptor{"MV_ASIENTOS", "MV_ASIENTOS", "d", "k", "x"},
        CasoDescriptor{"XX_TABLA", "XX_TABLA", "d", "k", "x"},
        // Blanks around a name are not trimmed: no rule knows it.
        CasoDescriptor{" TA_USUARIOS", " TA_USUARIOS", "d", "k", "x"},
        // The override wins over the TA_ prefix.
        CasoDescriptor{"TA_CodigosPostales", "TA_CodigosPostales", "LOCALIDAD", "cp", "LOCALIDAD"}));

// ---- The lookup ----

// Scripted dialogs that also keep every pick-list request.
class DialogosLista : public DialogosGuionados {
  public:
    // The request is kept before the script answers, so a cancelled or refused list can be checked
    // too.
    std::optional<EleccionLista> elegirDeLista(const PedidoLista& p) override {
        pedidos.append(p);
        return DialogosGuionados::elegirDeLista(p);
    }
    QList<PedidoLista> pedidos;
};

// The framework builds a new fixture for each test, so neither scripted answers nor recorded
// requests pass from one test to the next.
class Consulta : public ::testing::Test {
  protected:
    // consultar passes this path whether or not the file was made. Calling crearDefiniciones first
    // is what selects the lookup with definitions; without it the lookup falls to the plain list
    // or shows nothing.
    QString archivo() const { return e.ruta(QStringLiteral("consultas.kxd")); }
    void crearDefiniciones() { CrearDefinicionesConsulta(archivo()); }

    struct Resultado {
        QString tabla, desc, clave, extra;
    };
    // ConsultaTabla takes the names by reference and writes its answers over them, so r starts
    // with the caller's values and whatever the lookup leaves alone is still there at the end.
    // Without definitions, modo decides whether the plain list is shown.
    Resultado consultar(const QString& tabla, bool modo, const QString& where = {},
                        const QVariantList& valores = {}, const QString& desc = {}, const QString& clave = {},
                        const QString& extra = {}) {
        Resultado r{tabla, desc, clave, extra};
        ConsultaTabla(dialogos, r.tabla, r.desc, r.clave, r.extra, modo, where, valores, archivo());
        return r;
    }

    prueba::EntornoPrueba e;
    DialogosLista dialogos;
};

TEST_F(Consulta, ConDefinicionesDevuelveClaveYExtraElegidas) {
    crearDefiniciones();
    dialogos.responderLista(EleccionLista{QStringLiteral(" 1.1.01"), {QStringLiteral("Caja")}});
    const auto r = consultar(QStringLiteral("MA_CUENTAS"), false, QStringLiteral("WHERE Titulo = ?"), {0});
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    const PedidoLista& p = dialogos.pedidos[0];
    // The description column comes first and the key second. The condition is appended with its
    // placeholder, and its value travels apart in valores.
    EXPECT_EQ(p.sentencia, QStringLiteral("select Descripcion,Codigo from MA_CUENTAS WHERE Titulo = ?"));
    EXPECT_EQ(p.valores, QVariantList{0});
    EXPECT_EQ(p.columnaClave, QStringLiteral("Codigo"));
    // For this table the extra column is the description, which is already selected, so the
    // statement names it once.
    EXPECT_EQ(p.columnasExtra, QStringList{QStringLiteral("Descripcion")});
    // The key comes back as the list gives it, blanks included.
    EXPECT_EQ(r.clave, QStringLiteral(" 1.1.01"));
    EXPECT_EQ(r.extra, QStringLiteral("Caja"));
}

TEST_F(Consulta, CancelarVaciaClaveYExtra) {
    crearDefiniciones();
    dialogos.responderLista(std::nullopt);
    // The rule for this table fills the key with "CODIGO" and the extra with "DESCRIPCION", so
    // empty results show that cancelling cleared them.
    const auto r = consultar(QStringLiteral("TA_Cpte"), false);
    EXPECT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_TRUE(r.clave.isEmpty());
    EXPECT_TRUE(r.extra.isEmpty());
}

// A list the database refuses says so itself; like any other error it leaves the caller's values
// (a caller that typed the choice into its box would otherwise type the key column's name, or
// nothing).
TEST_F(Consulta, UnaListaRechazadaDejaLosValoresDelLlamador) {
    crearDefiniciones();
    dialogos.rechazarLista();
    // The rule for "MA_CLIENTES" replaces all three columns, so getting "d", "k" and "x" back
    // shows that its names did not reach the caller.
    const auto r = consultar(QStringLiteral("MA_CLIENTES"), false, {}, {}, QStringLiteral("d"),
                             QStringLiteral("k"), QStringLiteral("x"));
    EXPECT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_TRUE(dialogos.listaRechazada());
    EXPECT_EQ(r.tabla, QStringLiteral("MA_CLIENTES"));
    EXPECT_EQ(r.desc, QStringLiteral("d"));
    EXPECT_EQ(r.clave, QStringLiteral("k"));
    EXPECT_EQ(r.extra, QStringLiteral("x"));
}

TEST_F(Consulta, ConDefinicionesLosClientesSeBuscanPorCODIGO) {
    crearDefiniciones();
    dialogos.responderLista(EleccionLista{QStringLiteral("C1"), {}});
    const auto r = consultar(QStringLiteral("vt_clientes"), false);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    // The descriptor alone gives "Codigo" for this table; the lookup with definitions writes the
    // key as "CODIGO". The blank at the end is where a condition would follow, and it stays when
    // there is none.
    EXPECT_EQ(dialogos.pedidos[0].sentencia, QStringLiteral("select Razon_Social,CODIGO from vt_clientes "));
    EXPECT_TRUE(dialogos.pedidos[0].columnasExtra.isEmpty());
    EXPECT_EQ(r.clave, QStringLiteral("C1"));
    EXPECT_TRUE(r.extra.isEmpty());
}

// The list must select the extra column to hand back its value.
TEST_F(Consulta, LaColumnaExtraSeSeleccionaCuandoFalta) {
    crearDefiniciones();
    dialogos.responderLista(EleccionLista{QStringLiteral("7"), {QStringLiteral("002")}});
    const auto r = consultar(QStringLiteral("MA_CLIENTES"), false);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    // "Codigo_sucursal" is neither the description nor the key, so it is added as a third column.
    EXPECT_EQ(dialogos.pedidos[0].sentencia,
              QStringLiteral("select Razon_Social,Codigo,Codigo_sucursal from MA_CLIENTES "));
    EXPECT_EQ(r.clave, QStringLiteral("7"));
    EXPECT_EQ(r.extra, QStringLiteral("002"));
}

// Each lookup asks only for its own extra column: one asked before does not shift the value
// returned.
TEST_F(Consulta, LaColumnaExtraNoSeArrastraDeUnaConsultaAnterior) {
    crearDefiniciones();
    dialogos.responderLista(EleccionLista{QStringLiteral("7"), {QStringLiteral("002")}});
    consultar(QStringLiteral("MA_CLIENTES"), false);
    dialogos.responderLista(EleccionLista{QStringLiteral("FA"), {QStringLiteral("Factura A")}});
    const auto r = consultar(QStringLiteral("TA_Cpte"), false);
    ASSERT_EQ(dialogos.pedidos.size(), 2);
    // The second request lists one extra column. Were "Codigo_sucursal" still ahead of it, the
    // first extra value would belong to that column and not to "DESCRIPCION".
    EXPECT_EQ(dialogos.pedidos[1].columnasExtra, QStringList{QStringLiteral("DESCRIPCION")});
    EXPECT_EQ(r.extra, QStringLiteral("Factura A"));
}

TEST_F(Consulta, SinDefinicionesYConModoMuestraLaListaSimple) {
    // The answer carries an extra value on purpose, to show below that the plain list ignores it.
    dialogos.responderLista(EleccionLista{QStringLiteral("A"), {QStringLiteral("no se usa")}});
    const auto r = consultar(QStringLiteral("XX_TABLA"), true, {}, {}, {}, QStringLiteral("CODIGO"),
                             QStringLiteral("EXTRA"));
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    // No description was given and no rule knows the table, so " * " takes its place with its
    // blanks: hence two blanks after "select" and one before the comma.
    EXPECT_EQ(dialogos.pedidos[0].sentencia, QStringLiteral("select  * ,CODIGO from XX_TABLA "));
    EXPECT_EQ(dialogos.pedidos[0].columnaClave, QStringLiteral("CODIGO"));
    EXPECT_TRUE(dialogos.pedidos[0].columnasExtra.isEmpty());
    EXPECT_EQ(r.desc, QStringLiteral(" * "));
    EXPECT_EQ(r.clave, QStringLiteral("A"));
    EXPECT_EQ(r.extra, QStringLiteral("EXTRA"));  // the plain list returns no extra value
}

TEST_F(Consulta, SinDefinicionesNiModoNoMuestraNada) {
    const auto r = consultar(QStringLiteral("MA_CUENTAS"), false);
    EXPECT_TRUE(dialogos.pedidos.isEmpty());
    // The descriptor has run although no list was shown: the caller gets column names here, not a
    // chosen value.
    EXPECT_EQ(r.clave, QStringLiteral("Codigo"));
    EXPECT_EQ(r.extra, QStringLiteral("Descripcion"));
}

TEST_F(Consulta, LaListaSimpleCanceladaVaciaSoloLaClave) {
    dialogos.responderLista(std::nullopt);
    const auto r = consultar(QStringLiteral("TA_COMPROBANTES"), true);
    // The alias is resolved for the caller even though the choice was cancelled.
    EXPECT_EQ(r.tabla, QStringLiteral("VT_TA_Cpte"));
    EXPECT_TRUE(r.clave.isEmpty());
    EXPECT_TRUE(r.extra.isEmpty());  // the descriptor's own, empty for this table
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].sentencia, QStringLiteral("select Descripcion,Codigo from VT_TA_Cpte "));
}

// The statements the lookup builds run on the embedded engine, bound condition included.
TEST_F(Consulta, LaSentenciaCorreEnLaBase) {
    // One row has Titulo 0 and the other 1, so each lookup below must find exactly one of them,
    // and a value bound wrongly would bring the other.
    e.ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES (?, ?, ?)"),
               {QStringLiteral("1.1"), QStringLiteral("Caja"), 0});
    e.ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES (?, ?, ?)"),
               {QStringLiteral("1"), QStringLiteral("Activo"), 1});
    // Cancelling is enough here: what matters is the recorded request, which is run against the
    // database further down.
    dialogos.responderLista(std::nullopt);
    consultar(QStringLiteral("MA_CUENTAS"), true, QStringLiteral("WHERE Titulo = ?"), {0});
    // A bracketed name no rule knows, with no description: " * " and the key column.
    dialogos.responderLista(std::nullopt);
    consultar(QStringLiteral("[MA_CUENTAS]"), true, QStringLiteral("WHERE Titulo = ?"), {1}, {},
              QStringLiteral("Codigo"));
    ASSERT_EQ(dialogos.pedidos.size(), 2);
    EXPECT_EQ(dialogos.pedidos[1].sentencia,
              QStringLiteral("select  * ,Codigo from [MA_CUENTAS] WHERE Titulo = ?"));
    // Each request is paired with the code and description of the one row it must return.
    for (const auto& [pedido, codigo, descripcion] :
         {std::tuple{dialogos.pedidos[0], "1.1", "Caja"}, std::tuple{dialogos.pedidos[1], "1", "Activo"}}) {
        Recordset rs = e.datos().AbrirConsulta(pedido.sentencia, pedido.valores);
        // Leaves the test when there is no row, before the fields of an empty result are read.
        ASSERT_FALSE(rs.Eof()) << pedido.sentencia.toStdString();
        // The second statement selects Codigo twice, through the star and by name. Both hold the
        // same value, so it does not matter which one the name finds.
        EXPECT_EQ(rs.Campo(QStringLiteral("Codigo")).toString(), QString::fromLatin1(codigo));
        EXPECT_EQ(rs.Campo(QStringLiteral("Descripcion")).toString(), QString::fromLatin1(descripcion));
        rs.MoveNext();
        // A second row would mean that the condition did not filter.
        EXPECT_TRUE(rs.Eof());
    }
}

struct CasoNombre {
    const char* tabla;
    const char* desc;
    const char* clave;
    // Makes the definitions file first, so that the refusal is checked with definitions and
    // without them.
    bool definiciones;
};

// Prints the three names, since the faulty one may be any of them.
void PrintTo(const CasoNombre& c, std::ostream* os) {
    *os << c.tabla << " | " << c.desc << " | " << c.clave;
}

// Consulta is already a test class, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class NombreNoValido : public Consulta, public ::testing::WithParamInterface<CasoNombre> {};

// Names that are not plain names never reach a statement: nothing is shown.
TEST_P(NombreNoValido, SeRechazaSinMostrarLaLista) {
    const auto& c = GetParam();
    if (c.definiciones) crearDefiniciones();
    try {
        // modo is true, so that without definitions a list would be shown if the names were
        // accepted; with false, an empty pedidos would prove nothing.
        consultar(QString::fromLatin1(c.tabla), true, {}, {}, QString::fromLatin1(c.desc),
                  QString::fromLatin1(c.clave));
        // Reached when the lookup returns without an error; FAIL records that and leaves the test.
        FAIL() << "no error";
    } catch (const ErrorTrelvada& error) {
        // The number tells this refusal from another error of the same type, such as one raised
        // later by the database.
        EXPECT_EQ(error.info().numero, errores::kIdentificador);
    }
    // DialogosLista records a request before answering it, so an empty list means the names were
    // refused before any dialog was asked.
    EXPECT_TRUE(dialogos.pedidos.isEmpty());
}

// No rule knows these tables, so the caller's names reach the check unchanged. The fault moves
// from the table to the description and then to the key. Commas alone are no reason to refuse a
// description, as the descriptor itself gives "PATENTE,TIPO_VEHICULO,MODELO,TIPO"; "a,,b" fails
// for the empty name between them. An empty key is refused, while an empty description is refused
// only with definitions, because the plain list puts " * " in its place.
INSTANTIATE_TEST_SUITE_P(ConsultaTabla, NombreNoValido,
                         ::testing::Values(CasoNombre{"MA_X; DELETE FROM MA_CUENTAS", "", "", true},
                                           CasoNombre{"MA_X WHERE 1=1 --", "", "", false},
                                           CasoNombre{"XX", "Descripcion FROM MA_CUENTAS --", "Codigo",
                                                      false},
                                           CasoNombre{"XX", "a,,b", "Codigo", false},
                                           CasoNombre{"XX", "Descripcion", "Codigo)", true},
                                           CasoNombre{"XX", "Descripcion", "", false},
                                           // An unknown name with the definitions has no description column.
                                           CasoNombre{"XX", "", "Codigo", true}));

}  // namespace
}  // namespace trelvada::herramientas
