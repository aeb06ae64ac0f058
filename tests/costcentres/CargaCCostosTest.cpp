/*
 * Checks where ModeloFrmConfirmaCCosto takes an account's distribution from and when that
 * distribution can stand without asking the operator. The fixture stores accounts that differ in
 * their own rows, per-unit rows, distribution table and flags, and each load through CargarCcostos
 * turns one of those sources into grid rows with amounts worked out from the line. A previous
 * script or an explicit table code takes the place of what the account has configured.
 * Pideconfirmacion judges the loaded distribution, so it has to follow a load, and it may rewrite
 * a cell while doing so.
 */
#include <gtest/gtest.h>

#include "costcentres/DatosCCosto.h"
#include "costcentres/Mensajes.h"
#include "costcentres/SentenciaCCosto.h"

namespace trelvada::ccostos::prueba {
namespace {

class CargaCCosto : public BaseCCosto {
  protected:
    CargaCCosto() {
        // The plain case: two own rows that add up to 100 and nothing that could take their place.
        cuenta(QStringLiteral("52105"), QStringLiteral("Gastos Bancarios"));
        propia(QStringLiteral("52105"), QStringLiteral("ADM"), "60");
        propia(QStringLiteral("52105"), QStringLiteral("VEN"), "40");

        // This account has own rows and rows for two units. The session works in unit "   1", so a
        // load must give VEN 70 and PRO 30, and neither the own ADM row nor the row of unit "
        // 2".
        cuenta(QStringLiteral("52110"), QStringLiteral("Por unidad"));
        propia(QStringLiteral("52110"), QStringLiteral("ADM"), "100", true, 1);
        porUnidad(QStringLiteral("52110"), QStringLiteral("   1"), QStringLiteral("VEN"), "70");
        porUnidad(QStringLiteral("52110"), QStringLiteral("   1"), QStringLiteral("PRO"), "30");
        porUnidad(QStringLiteral("52110"), QStringLiteral("   2"), QStringLiteral("ADM"), "100");

        // Marked as split by unit, but its one unit row belongs to unit "   2". The load has to
        // fall back to the own rows, ADM 50 and PRO 50.
        cuenta(QStringLiteral("52111"), QStringLiteral("Por unidad, sin la del usuario"));
        propia(QStringLiteral("52111"), QStringLiteral("ADM"), "50", true, 1);
        propia(QStringLiteral("52111"), QStringLiteral("PRO"), "50", true, 1);
        porUnidad(QStringLiteral("52111"), QStringLiteral("   2"), QStringLiteral("VEN"), "100");

        // Table codes are four characters wide, aligned right, so the accounts below must refer to
        // them with the same blanks. The last argument is the table's confirmation flag, stored
        // here as 1, 0 and null to cover its three readings.
        tabla(QStringLiteral("   1"), QStringLiteral("Reparto A"), QStringLiteral("ADM"), "25", 1);
        tabla(QStringLiteral("   1"), QStringLiteral("Reparto A"), QStringLiteral("VEN"), "75", 1);
        tabla(QStringLiteral("   2"), QStringLiteral("Reparto B"), QStringLiteral("PRO"), "100", 0);
        tabla(QStringLiteral("   3"), QStringLiteral("Reparto C"), QStringLiteral("PRO"), "100", QVariant());
        cuenta(QStringLiteral("52120"), QStringLiteral("Con tabla"), QStringLiteral("   1"));
        cuenta(QStringLiteral("52121"), QStringLiteral("Tabla que pide"), QStringLiteral("   2"));
        cuenta(QStringLiteral("52122"), QStringLiteral("Tabla sin marca"), QStringLiteral("   3"));

        // Neither account has rows or a table. They differ in the final flag alone, which decides
        // whether a load without rows still counts as something to show.
        cuenta(QStringLiteral("52130"), QStringLiteral("Usa centros"), QVariant(), true);
        cuenta(QStringLiteral("52131"), QStringLiteral("Sin centros"));
    }

    // Built before the constructor body stores the accounts above, so the model has to read them
    // when CargarCcostos is called and not when it is created.
    ModeloFrmConfirmaCCosto m{entorno.sesion()};
};

// ---- Sources of a distribution ----

struct CasoFuente {
    const char* nombre;
    const char* cuenta;
    const char* dist;
    // What CargarCcostos returns, which is not the same as hay: 52130 returns true because the
    // account uses cost centres, while gHayCCostos stays false because no row was found.
    bool resultado;
    bool hay;
    QStringList filas;
};

class Fuente : public CargaCCosto, public ::testing::WithParamInterface<CasoFuente> {};

TEST_P(Fuente, CargaLaPrimeraFuenteQueCorresponde) {
    const auto& c = GetParam();
    EXPECT_EQ(m.CargarCcostos(QString::fromUtf8(c.cuenta), M("1000"), QString::fromUtf8(c.dist), QString()),
              c.resultado);
    EXPECT_EQ(m.gHayCCostos, c.hay);
    // Amounts are worked out from the line of 1000, so 60 % shows as 600.00. The first field is
    // the row number.
    EXPECT_EQ(filas(m), c.filas);
    // The account is kept even when the load returns false, including the blank one.
    EXPECT_EQ(m.CuentaCC, QString::fromUtf8(c.cuenta));
}

// DistRellenadoACuatro passes "1", which is padded to "   1" to find the table, and its 25/75
// split replaces the account's own 60/40. With no code passed, 52120 reaches the same table
// through the account itself.
INSTANTIATE_TEST_SUITE_P(
    Casos, Fuente,
    ::testing::Values(CasoFuente{"Propia",
                                 "52105",
                                 "",
                                 true,
                                 true,
                                 {"1|ADM|Administración|60.00|600.00", "2|VEN|Ventas|40.00|400.00"}},
                      CasoFuente{"PorUnidadDelUsuario",
                                 "52110",
                                 "",
                                 true,
                                 true,
                                 {"1|VEN|Ventas|70.00|700.00", "2|PRO|Producción|30.00|300.00"}},
                      CasoFuente{"PorUnidadSinLaDelUsuarioTomaLaPropia",
                                 "52111",
                                 "",
                                 true,
                                 true,
                                 {"1|ADM|Administración|50.00|500.00", "2|PRO|Producción|50.00|500.00"}},
                      CasoFuente{"TablaDeLaCuenta",
                                 "52120",
                                 "",
                                 true,
                                 true,
                                 {"1|ADM|Administración|25.00|250.00", "2|VEN|Ventas|75.00|750.00"}},
                      CasoFuente{"DistRellenadoACuatro",
                                 "52105",
                                 "1",
                                 true,
                                 true,
                                 {"1|ADM|Administración|25.00|250.00", "2|VEN|Ventas|75.00|750.00"}},
                      CasoFuente{"SinFilasPeroUsaCentros", "52130", "", true, false, {}},
                      CasoFuente{"SinFilasNiMarca", "52131", "", false, false, {}},
                      CasoFuente{"CuentaEnBlanco", "  ", "", false, false, {}}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(CargaCCosto, LasEtiquetasMuestranCuentaEImporteSoloSiHayAlgoQueMostrar) {
    ASSERT_TRUE(m.CargarCcostos(QStringLiteral("52130"), M("1234.5"), QString(), QString()));
    EXPECT_EQ(m.lblCuenta, QStringLiteral("52130 Usa centros"));
    // The label shows the amount without padding it to two decimals, unlike the grid cells.
    EXPECT_EQ(m.lblImporte, QStringLiteral("1234.5"));
    // One row means an empty grid, because the heading counts.
    EXPECT_EQ(m.FgCCosto.Rows(), 1);

    // A second model is needed because the labels of m are already filled and would hide whether
    // the refused load wrote anything.
    ModeloFrmConfirmaCCosto otro{entorno.sesion()};
    EXPECT_FALSE(otro.CargarCcostos(QStringLiteral("52131"), M("10"), QString(), QString()));
    EXPECT_TRUE(otro.lblCuenta.isEmpty() && otro.lblImporte.isEmpty());
    EXPECT_FALSE(otro.cargado());  // the window was never loaded
}

TEST_F(CargaCCosto, LaTablaEnUsoQuedaElegidaYElegirLaVaciaVaciaLaGrilla) {
    ASSERT_TRUE(m.CargarCcostos(QStringLiteral("52120"), M("1000"), QString(), QString()));
    // Three tables are stored, and a blank entry in front of them makes four. That blank puts
    // table "   2" at index 2, which the last step relies on.
    ASSERT_EQ(m.cboTablasDist.size(), 4);
    EXPECT_EQ(m.cboTablasDist.first(), QString());
    // Stops the test before the next line would index the combo with a negative position.
    ASSERT_GE(m.tablaElegida, 0);
    EXPECT_EQ(m.cboTablasDist[m.tablaElegida], QStringLiteral("   1    - Reparto A - Reparto"));

    m.ElegirTabla(0);
    EXPECT_EQ(m.FgCCosto.Rows(), 1);
    EXPECT_TRUE(m.gHayCCostos);  // the combo changes neither the flag nor the labels
    EXPECT_EQ(m.lblImporte, QStringLiteral("1000"));

    m.ElegirTabla(2);  // "   2": the stored percentage as it is, the amount formatted
    EXPECT_EQ(filas(m), QStringList{QStringLiteral("1|PRO|Producción|100|1000.00")});
}

TEST_F(CargaCCosto, LoadPonePorDefectoElParametroAdicional) {
    sesion().ParametroAdicional = QString();
    // An empty additional parameter is replaced in the session itself, so the new value outlasts
    // this window.
    m.Cargar();
    EXPECT_EQ(sesion().ParametroAdicional, QStringLiteral("0"));
}

// ---- A previous script ----

QString fila(const char* ccosto, const char* porcentaje) {
    // The statement is built by SentenciaDistribucion, the function that writes such scripts, so
    // the reader is tested against the format really produced and the two cannot drift apart
    // unnoticed.
    ValoresDistribucion v;
    v.periodo = QStringLiteral("2024");
    v.numeroAsiento = QStringLiteral("45");
    v.fecha = QDate(2024, 3, 15);
    v.cuenta = QStringLiteral("52105");
    v.ccosto = QLatin1String(ccosto);
    v.porcentaje = M(porcentaje);
    // Deliberately unrelated to the percentage. The grid expected below shows 70 % of 1000 as
    // 700.00, which proves that amounts are recalculated from the line and not taken from the
    // script.
    v.importe = M("1");
    return SentenciaDistribucion(v, ClsAccesoDatos::Dialecto::Sqlite);
}

TEST_F(CargaCCosto, UnGuionCopiadoNumeraLasFilasPorPieza) {
    // Cut at each CR, this gives an empty piece, the ADM statement, an empty piece, the VEN
    // statement and an empty piece, numbered from 0. Empty pieces add no row but still use up a
    // number, so the rows are numbered 1 and 3.
    const QString guion = QStringLiteral("\r") + fila("ADM", "70") + QStringLiteral("\r\r") +
                          fila("VEN", "30") + QStringLiteral("\r");
    // Any account: the script's rows are shown as they are.
    EXPECT_TRUE(m.CargarCcostos(QStringLiteral("52131"), M("1000"), QString(), guion));
    EXPECT_TRUE(m.gHayCCostos);
    EXPECT_EQ(filas(m), (QStringList{QStringLiteral("1|ADM|Administración|70.00|700.00"),
                                     QStringLiteral("3|VEN|Ventas|30.00|300.00")}));
    EXPECT_EQ(m.lblCuenta, QStringLiteral("52131 Sin centros"));
}

TEST_F(CargaCCosto, UnGuionUnidoConCrLfAgregaLaPiezaFinalVacia) {
    // Cutting at CR leaves the LF at the start of the next piece. The last piece is therefore a
    // lone LF, which is not empty and adds row 2 without a centre, at zero. The first row is 12.5
    // % of 800, that is 100.00.
    const QString guion = QStringLiteral("\r\n") + fila("ADM", "12.5") + QStringLiteral("\r\n");
    EXPECT_TRUE(m.CargarCcostos(QStringLiteral("52105"), M("800"), QString(), guion));
    EXPECT_EQ(filas(m), (QStringList{QStringLiteral("1|ADM|Administración|12.50|100.00"),
                                     QStringLiteral("2|||0.00|0.00")}));
}

// ---- Must the dialog be shown ----

class PideConfirmacion : public CargaCCosto {
  protected:
    PideConfirmacion() {
        // Stores an account with the given rows, in order, and the same flag on each of them. The
        // flag is a QVariant so that an empty one can store NULL, as 52142 needs.
        const auto conRepartos = [&](const char* codigo,
                                     std::initializer_list<std::pair<const char*, const char*>> r,
                                     const QVariant& pide) {
            cuenta(QLatin1String(codigo), QStringLiteral("Cuenta %1").arg(QLatin1String(codigo)));
            for (const auto& [ccosto, porcentaje] : r) {
                entorno.ejecutar(
                    QStringLiteral("INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE, "
                                   "Pideconfirmacion) VALUES (?, ?, ?, ?)"),
                    {QLatin1String(codigo), QLatin1String(ccosto), M(porcentaje).aVariant(), pide});
            }
        };
        conRepartos("52140", {{"ADM", "50"}, {"VEN", "30"}, {"PRO", "20"}}, 1);
        conRepartos("52141", {{"ADM", "100"}}, 0);
        conRepartos("52142", {{"ADM", "100"}}, QVariant());
        // Adds up to exactly 100, yet fails the check because the running total is rounded at each
        // row.
        conRepartos("52143", {{"ADM", "33.33"}, {"VEN", "33.33"}, {"PRO", "33.34"}}, 1);
        // Depends on halves rounding to the even number: 50.5 becomes 50, then 50 + 49.5 = 99.5
        // becomes 100. Rounding halves up would give 51 and then 101, and the distribution would
        // be refused.
        conRepartos("52144", {{"ADM", "50.5"}, {"VEN", "49.5"}}, 1);
        conRepartos("52145", {{"TIT", "100"}}, 1);
        conRepartos("52146", {{"ADM", "120"}}, 1);
        // The percentages are complete, so what is refused is the repeated centre. The message
        // names row 2, where the repetition is found.
        conRepartos("52147", {{"ADM", "60"}, {"ADM", "40"}}, 1);
    }
};

struct CasoPide {
    const char* nombre;
    const char* cuenta;
    bool pide;
    QString mensaje;  // empty when nothing is refused
};

class Decision : public PideConfirmacion, public ::testing::WithParamInterface<CasoPide> {};

// For own rows too, a stored flag of 1 means that there is no need to ask, but it counts only if
// the distribution also passes its checks. With 0, null or no rows the answer is to ask, and no
// message appears.
TEST_P(Decision, PreguntaSalvoQueElRepartoSeaValidoYNoLoPida) {
    const auto& c = GetParam();
    m.CargarCcostos(QLatin1String(c.cuenta), M("1000"), QString(), QString());
    EXPECT_EQ(m.Pideconfirmacion(), c.pide);
    EXPECT_EQ(mensajes(), c.mensaje.isEmpty() ? QStringList{} : QStringList{c.mensaje});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Decision,
    ::testing::Values(
        // A distribution table's flag, read negated, decides alone.
        CasoPide{"TablaConMarca", "52120", false, {}}, CasoPide{"TablaSinMarca", "52121", true, {}},
        CasoPide{"TablaConMarcaNula", "52122", true, {}},
        CasoPide{"CincuentaTreintaVeinte", "52140", false, {}}, CasoPide{"PropiaSinMarca", "52141", true, {}},
        CasoPide{"PropiaConMarcaNula", "52142", true, {}}, CasoPide{"SinFilasPropias", "52130", true, {}},
        // The total is rounded after each row: 33, 66, 99.
        CasoPide{"TerciosNoLleganA100", "52143", true, {}}, CasoPide{"MitadesAlPar", "52144", false, {}},
        CasoPide{"CentroTitulo", "52145", true, mensajes::kCentroEsTitulo},
        CasoPide{"CentroRepetido", "52147", true, mensajes::centroRepetido(QStringLiteral("2"))}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(PideConfirmacion, UnPorcentajeSobre100SeReescribeComo100) {
    m.CargarCcostos(QStringLiteral("52146"), M("1000"), QString(), QString());
    EXPECT_TRUE(m.Pideconfirmacion());  // the amount (1200.00) still exceeds the line
    // Both the cell's text and the value behind it are rewritten, and the text comes out as "100"
    // without decimals.
    EXPECT_EQ(m.FgCCosto.TextMatrix(1, GrillaCCosto::kPorcentaje), QStringLiteral("100"));
    EXPECT_EQ(m.FgCCosto.fila(1).porcentaje.leer(), M("100"));
}

// ---- Smaller loaders ----
TEST_F(CargaCCosto, LlenaLaGrillaDesdeUnConjuntoAbierto) {
    // This load supplies the line amount of 200 that CargarCcostosEdit uses later, since a
    // recordset carries only centres and percentages. 52130 has no rows, so the grid starts empty.
    m.CargarCcostos(QStringLiteral("52130"), M("200"), QString(), QString());
    Recordset vacio = sesion().datos.AbrirConsultaLeida(
        QStringLiteral("SELECT CCOSTO, PORCENTAJE FROM MA_CUENTASCCOSTO WHERE CODIGO = ?"),
        {QStringLiteral("x")});
    // An open recordset without rows is accepted and adds nothing to the grid.
    m.CargarCcostosEdit(vacio);
    EXPECT_TRUE(filas(m).isEmpty());
    Recordset rs = sesion().datos.AbrirConsultaLeida(
        QStringLiteral("SELECT CCOSTO, PORCENTAJE FROM MA_CUENTASCCOSTO WHERE CODIGO = ?"),
        {QStringLiteral("52105")});
    m.CargarCcostosEdit(rs);
    // The percentages apply to the 200 loaded at the start: 60 % gives 120.00 and 40 % gives
    // 80.00.
    EXPECT_EQ(filas(m), (QStringList{QStringLiteral("1|ADM|Administración|60.00|120.00"),
                                     QStringLiteral("2|VEN|Ventas|40.00|80.00")}));
}

TEST_F(CargaCCosto, AbreLaPrimeraFilaDeUnaTablaSoloPorSuNombre) {
    m.AbrirRecordset(QStringLiteral("TA_CCOSTO"));
    // The recordset is left open on its first row, ready to be read through rsTablaActiva.
    ASSERT_FALSE(m.rsTablaActiva().Eof());
    EXPECT_TRUE(mensajes().isEmpty());

    // Anything but a plain name is refused through the error dialog (its first answer leaves).
    m.AbrirRecordset(QStringLiteral("TA_CCOSTO]; DELETE FROM TA_CCOSTO; --"));
    // A table name cannot be bound as a parameter and becomes part of the SQL text, which is why
    // its form is checked before the query is run.
    ASSERT_EQ(dialogos().mensajes().size(), 1);
    EXPECT_EQ(dialogos().mensajes()[0].titulo, QStringLiteral("Trelvada - Abrir Recordser"));
    // The fixture stores four table rows, two for "   1" and one each for "   2" and "   3".
    // Finding all four shows that the refused text was not executed.
    EXPECT_EQ(entorno.contar(QStringLiteral("TA_CCOSTO")), 4);
}

}  // namespace
}  // namespace trelvada::ccostos::prueba
