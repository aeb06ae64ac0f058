/*
 * Loads the session from TA_CONFIGURACION and checks the fields that result, along with the
 * company data given by DatosEmpresa. The tests insert entries, call CargarConfiguracion and
 * compare fields of the same Sesion, which is where the results are left. They follow the sources
 * in turn: defaults for an empty table, the rule by which a text becomes a flag, converted values,
 * the row of the current user and the row of the business unit. The user's row and the unit's
 * settings can override the general entries, so several tests store both and check which one wins.
 */
#include <gtest/gtest.h>

#include "core/CargaConfiguracion.h"
#include "support/Entorno.h"

namespace trelvada::core {
namespace {

// Adds an entry to the group DATOS. The value is bound as a parameter, so its blanks reach the
// table untouched, which the trimming cases depend on.
void entrada(prueba::EntornoPrueba& e, const QString& clave, const QString& valor) {
    e.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', ?, ?)"),
               {clave, valor});
}

TEST(CargarConfiguracion, TablaVaciaDaLosValoresPorDefecto) {
    prueba::EntornoPrueba e;
    Sesion& s = e.sesion();
    s.UsuarioActual = QStringLiteral("NADIE");
    // These fields start with values that differ from the defaults (9 against 1, false against
    // true), so the checks below prove that the load overwrites them.
    s.UNegocioUsuario.clear();
    s.CondicionIvaEmpresa = 9;
    s.ModuloOrdenDeTrabajo = false;
    s.Top_Default.clear();
    CargarConfiguracion(s, QStringLiteral("/prog/"));
    EXPECT_EQ(s.TablaConfiguracion, QStringLiteral("ta_configuracion"));
    EXPECT_FALSE(s.MostrarStockenConsultas);
    EXPECT_FALSE(s.UTILIZARFECHADIA);
    // A missing entry leaves this flag off, although a stored text other than NO turns it on, as "
    // NO" does in the cases of Banderas.
    EXPECT_FALSE(s.V_ModificaCPrecio);
    EXPECT_EQ(s.TituloClientes, QString());
    // A missing key reads as one blank. This field keeps it because it is not trimmed, while
    // TituloClientes above is trimmed and ends up empty.
    EXPECT_EQ(s.CantidadDecimales, QStringLiteral(" "));
    EXPECT_EQ(s.PeriodoActual, 0);
    EXPECT_EQ(s.ColorFondo, 0xFFFF00u);
    EXPECT_EQ(s.ColorLetra, 0u);
    // Unlike the flags above, this one is on when its entry is missing.
    EXPECT_TRUE(s.ModuloOrdenDeTrabajo);
    EXPECT_EQ(s.Top_Default, QStringLiteral("1000"));
    EXPECT_EQ(s.CondicionIvaEmpresa, 1);
    EXPECT_EQ(s.UNegocioUsuario, QStringLiteral("   1"));
    EXPECT_EQ(s.ArchivoTareas, QStringLiteral("/prog/KXDOCTareas.kxd"));
    EXPECT_EQ(s.MaxDto, Moneda());
    EXPECT_TRUE(e.dialogos.registros().isEmpty());
}

struct CasoBandera {
    // Used as the suffix of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* nombre;
    const char* clave;
    const char* valor;
    // The pointer to member lets a single test body check a different field of the session in each
    // case.
    bool Sesion::*campo;
    bool esperado;
};

class Banderas : public ::testing::TestWithParam<CasoBandera> {};

TEST_P(Banderas, ReglaDeComparacionDeCadaClave) {
    const auto& c = GetParam();
    prueba::EntornoPrueba e;
    entrada(e, QString::fromUtf8(c.clave), QString::fromUtf8(c.valor));
    CargarConfiguracion(e.sesion(), QStringLiteral("/"));
    EXPECT_EQ(e.sesion().*c.campo, c.esperado);
}

// The keys do not share one rule. "SI " with a blank leaves UTILIZARFECHADIA off, yet " SI " turns
// RazonSocialPorUneg on because that value is trimmed first. V_ModificaCPrecio is turned off by
// "no" but not by " NO", while ModuloOrdenDeTrabajo trims and is turned off by " no ". Moving a
// key to another rule changes what existing installations read from the same text.
INSTANTIATE_TEST_SUITE_P(
    Casos, Banderas,
    ::testing::Values(
        CasoBandera{"siMinuscula", "MostrarStockenConsultas", "si", &Sesion::MostrarStockenConsultas, true},
        CasoBandera{"siConBlancoNo", "UTILIZARFECHADIA", "SI ", &Sesion::UTILIZARFECHADIA, false},
        CasoBandera{"recortaPrimero", "RazonSocialPorUneg", " SI ", &Sesion::RazonSocialPorUneg, true},
        CasoBandera{"codigoBarraRecortado", "VALIDACODIGOBARRA", "si ", &Sesion::VALIDACODIGOBARRA, true},
        CasoBandera{"noEnMinusculasApaga", "V_ModificaCPrecio", "no", &Sesion::V_ModificaCPrecio, false},
        CasoBandera{"noConBlancoEnciende", "V_ModificaCPrecio", " NO", &Sesion::V_ModificaCPrecio, true},
        CasoBandera{"cualquierOtroEnciende", "MADERERA", "x", &Sesion::MADERERA, true},
        CasoBandera{"ordenDeTrabajoNo", "ModuloOrdenDeTrabajo", " no ", &Sesion::ModuloOrdenDeTrabajo, false},
        CasoBandera{"proformaSinFilaDeUsuario", "UsaFacturaProforma", "SI", &Sesion::UsaFacturaProforma,
                    true}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(CargarConfiguracion, ValoresConvertidos) {
    prueba::EntornoPrueba e;
    // The leading digits are used and the rest is dropped, which gives 2024.
    entrada(e, QStringLiteral("PERIODO"), QStringLiteral("2024abc"));
    entrada(e, QStringLiteral("CLetra"), QStringLiteral("255"));
    entrada(e, QStringLiteral("CFondo"), QStringLiteral("16777215"));
    entrada(e, QStringLiteral("CantidadDecimales"), QStringLiteral("3 "));
    entrada(e, QStringLiteral("TituloClientes"), QStringLiteral("  Socios "));
    // Trimmed and kept as an exact amount: 12.5 is 125000 ten-thousandths.
    entrada(e, QStringLiteral("MaxDto"), QStringLiteral(" 12.5 "));
    // The blank in front survives the load, as does the one after CantidadDecimales;
    // TituloClientes, by contrast, loses its blanks.
    entrada(e, QStringLiteral("Top_Default"), QStringLiteral(" 50"));
    CargarConfiguracion(e.sesion(), QStringLiteral("/"));
    const Sesion& s = e.sesion();
    EXPECT_EQ(s.PeriodoActual, 2024);
    EXPECT_EQ(s.ColorLetra, 255u);
    EXPECT_EQ(s.ColorFondo, 0xFFFFFFu);
    EXPECT_EQ(s.CantidadDecimales, QStringLiteral("3 "));
    EXPECT_EQ(s.TituloClientes, QStringLiteral("Socios"));
    EXPECT_EQ(s.MaxDto, Moneda::desdeDiezmilesimos(125000));
    EXPECT_EQ(s.Top_Default, QStringLiteral(" 50"));
}

TEST(CargarConfiguracion, FilaDelUsuario) {
    struct Caso {
        const char* unegocio;  // nullptr: Null
        const char* esperado;
    };
    // A Null and an empty unit both fall back to unit 1, written with the padding to width four
    // that the unit codes carry.
    const Caso casos[] = {{nullptr, "   1"}, {"", "   1"}, {"   2", "   2"}};
    for (const auto& c : casos) {
        // A new environment for each case, so that only one row for ANA exists when the user is
        // looked up.
        prueba::EntornoPrueba e;
        entrada(e, QStringLiteral("UsaFacturaProforma"), QStringLiteral("SI"));
        // A null pointer is bound as a null QVariant of string type, so the column receives NULL
        // and not an empty text.
        e.ejecutar(
            QStringLiteral("INSERT INTO TA_USUARIOS (Nombre, UNegocio, verproforma, clasepusa) VALUES "
                           "('ANA', ?, 0, ' a,b, ')"),
            {c.unegocio ? QVariant(QString::fromUtf8(c.unegocio)) : QVariant(QMetaType(QMetaType::QString))});
        // Written in lower case against the stored ANA: the user's row is found regardless of
        // case.
        e.sesion().UsuarioActual = QStringLiteral("ana");
        CargarConfiguracion(e.sesion(), QStringLiteral("/"));
        EXPECT_EQ(e.sesion().UNegocioUsuario, QString::fromUtf8(c.esperado));
        EXPECT_FALSE(e.sesion().UsaFacturaProforma);  // the user's verproforma
        // The commas and the outer blanks of ' a,b, ' are removed.
        EXPECT_EQ(e.sesion().clasepusa, QStringLiteral("ab"));
    }
}

class Empresa : public ::testing::Test {
  protected:
    // Inserts unit 1 with the given CUIT, which decides whether DatosEmpresa uses the unit's own
    // data or the company's. The point of sale has blanks around it to show that it comes back
    // trimmed.
    void unidad(const char* cuit) {
        e.ejecutar(QStringLiteral("INSERT INTO V_TA_UnidadNegocio (Codigo, razon_social, CUIT, PDV) VALUES "
                                  "('   1', 'Unidad Uno', ?, ' 0003 ')"),
                   {QString::fromUtf8(cuit)});
    }
    prueba::EntornoPrueba e;
};

TEST_F(Empresa, SinCuitTomaLosDatosDeLaEmpresa) {
    unidad("");
    // The first element names std::pair so that the compiler can deduce the element type of the
    // list; the others are then converted to it.
    for (const auto& [k, v] : {std::pair{"NOMBRE", "Empresa SA"},
                               {"CALLE", "Mitre"},
                               {"NUMERO", "12"},
                               {"PISO", "3"},
                               {"Departamento", "B"},
                               {"CONDIVAEMPRESA", "1"}})
        entrada(e, QString::fromUtf8(k), QString::fromUtf8(v));
    const DatosDeEmpresa d = DatosEmpresa(e.sesion(), QStringLiteral("   1"));
    EXPECT_EQ(d.razonSocial, QStringLiteral("Empresa SA"));
    // The two blanks between the number and the floor belong to the expected format.
    EXPECT_EQ(d.domicilio, QStringLiteral("Mitre 12  3 B"));
    EXPECT_EQ(d.puntoDeVenta, QStringLiteral("0003"));
    // DatosEmpresa does more than return its result: it also sets the condition text in the
    // session.
    EXPECT_EQ(e.sesion().CondicionIvaTexto, QStringLiteral("1"));
}

TEST_F(Empresa, CondicionDeLaUnidadConCuit) {
    unidad("30-1");
    // The suffix of the key is the unit's code without its padding, so "   1" looks for
    // CONDICIONIVA_UN_1.
    entrada(e, QStringLiteral("CONDICIONIVA_UN_1"), QStringLiteral(" 3 "));
    entrada(e, QStringLiteral("DOMICILIO_UN_1"), QStringLiteral("Sarmiento 1"));
    // A different value for the company, so that the 3 expected below can come from the unit
    // alone.
    entrada(e, QStringLiteral("CONDIVAEMPRESA"), QStringLiteral("5"));
    CargarConfiguracion(e.sesion(), QStringLiteral("/"));
    EXPECT_EQ(e.sesion().CondicionIvaEmpresa, 3);
    EXPECT_EQ(e.sesion().CondicionIvaTexto, QStringLiteral("3"));
    const DatosDeEmpresa d = DatosEmpresa(e.sesion(), QStringLiteral("   1"));
    EXPECT_EQ(d.razonSocial, QStringLiteral("Unidad Uno"));
    EXPECT_EQ(d.domicilio, QStringLiteral("Sarmiento 1"));
}

TEST_F(Empresa, CondicionNoNumericaConservaLaDeLaEmpresa) {
    unidad("30-1");
    entrada(e, QStringLiteral("CONDICIONIVA_UN_1"), QStringLiteral("RI"));
    entrada(e, QStringLiteral("CONDIVAEMPRESA"), QStringLiteral("5 resp"));
    CargarConfiguracion(e.sesion(), QStringLiteral("/"));
    // "RI" has no number to take, so the numeric field keeps the 5 read from "5 resp" while the
    // text field still takes the unit's "RI".
    EXPECT_EQ(e.sesion().CondicionIvaEmpresa, 5);
    EXPECT_EQ(e.sesion().CondicionIvaTexto, QStringLiteral("RI"));
}

}  // namespace
}  // namespace trelvada::core
