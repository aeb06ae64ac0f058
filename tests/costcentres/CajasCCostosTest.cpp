/*
 * Drives the entry boxes of ModeloFrmConfirmaCCosto by calling its key and focus handlers
 * directly, then checks the grid, the labels, the list and the focus requests. A test puts text in
 * a box with a fijar call and runs the handler that would follow it on screen, because setting the
 * text alone triggers no search and writes no row. The code box names the row, Enter in the
 * percentage box works out the amount, and Enter in the amount box writes both to the grid.
 * Percentages and amounts are tied through the line amount of 800 loaded by the fixture.
 */
#include <gtest/gtest.h>

#include "costcentres/DatosCCosto.h"
#include "costcentres/Mensajes.h"
#include "platform/Mensajes.h"

namespace trelvada::ccostos::prueba {
namespace {

using G = GrillaCCosto;

// A line of 800.00 of an account configured with three cost centres at 0 %, so the grid holds
// their rows and the boxes set the split.
class CajasCCosto : public BaseCCosto {
  protected:
    // The accounts are stored before CargarCcostos reads them. The signal is connected after the
    // load, so focos holds the focus requests of the test body and none from the load itself.
    CajasCCosto() {
        cuenta(QStringLiteral("52105"), QStringLiteral("Gastos Bancarios"));
        for (const char* cc : {"ADM", "VEN", "PRO"}) propia(QStringLiteral("52105"), QLatin1String(cc), "0");
        cuenta(QStringLiteral("52106"), QStringLiteral("Otra"));
        propia(QStringLiteral("52106"), QStringLiteral("TIT"), "100");
        m.CargarCcostos(QStringLiteral("52105"), M("800"), QString(), QString());
        QObject::connect(&m, &ModeloFrmConfirmaCCosto::enfocar, [this](ControlCCosto c, bool todo) {
            focos.append({c, todo});
        });
    }

    QStringList lista() const {
        QStringList r;
        for (const auto& i : m.list) r << i.codigo;
        return r;
    }
    // The search runs on the key release, so the text has to be in the box first. It fills the
    // list and shows it.
    void buscar(const QString& texto) {
        m.fijarTxtCCosto(texto);
        m.txtCCostoSoltarTecla();
    }

    ModeloFrmConfirmaCCosto m{entorno.sesion()};
    QList<std::pair<ControlCCosto, bool>> focos;
};

struct CasoBusqueda {
    const char* nombre;
    const char* texto;
    // Must be given in alphabetical order, since the test sorts the codes found before comparing.
    // The grid's own order is ADM, VEN, PRO.
    QStringList codigos;
};

class Busqueda : public CajasCCosto, public ::testing::WithParamInterface<CasoBusqueda> {};

TEST_P(Busqueda, ListaLosCentrosDeLaCuentaQueContienenElTexto) {
    const auto& c = GetParam();
    buscar(QString::fromUtf8(c.texto));
    // The list is shown even when nothing matches, as the two cases with no codes require.
    EXPECT_TRUE(m.listVisible);
    QStringList codigos = lista();
    codigos.sort();
    EXPECT_EQ(codigos, c.codigos);
}

INSTANTIATE_TEST_SUITE_P(Casos, Busqueda,
                         ::testing::Values(CasoBusqueda{"PorDescripcion", "ad", {"ADM"}},
                                           CasoBusqueda{"PorCodigo", "pr", {"PRO"}},
                                           CasoBusqueda{"Todos", "", {"ADM", "PRO", "VEN"}},
                                           // TIT is a cost centre, but not one of this account's.
                                           CasoBusqueda{"SoloLosDeLaCuenta", "gastos", {}},
                                           CasoBusqueda{"Nada", "zzz", {}}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(CajasCCosto, ElItemMuestraDescripcionYCodigo) {
    buscar(QStringLiteral("ven"));
    ASSERT_EQ(m.list.size(), 1);
    EXPECT_EQ(m.list[0].texto(),
              QStringLiteral("Ventas") + QString(50, QLatin1Char(' ')) + QStringLiteral(" | VEN"));
}

TEST_F(CajasCCosto, PorcentajeDaElImporteYEnterEnElImporteLosEscribeEnLaFila) {
    buscar(QStringLiteral("adm"));
    m.ListaDobleClick(0);
    // Grid rows count from 1 because row 0 is the heading, while list items count from 0.
    EXPECT_EQ(m.FilaActual, 1);
    EXPECT_TRUE(m.FgCCosto.fila(1).resaltada);
    EXPECT_FALSE(m.listVisible);

    // 25 % of 800 gives 200.00. Enter here fills the amount box and asks for the focus there, with
    // its text selected, but the row is still unwritten.
    m.fijarTxtPorcentaje(QStringLiteral("25"));
    m.txtPorcentajeEnter();
    EXPECT_EQ(m.txtImporte, QStringLiteral("200.00"));
    EXPECT_EQ(m.txtPorcentaje, QStringLiteral("25.00"));
    EXPECT_EQ(focos.last(), std::make_pair(ControlCCosto::TxtImporte, true));

    m.txtImporteEnter();
    EXPECT_EQ(filas(m)[0], QStringLiteral("1|ADM|Administración|25.00|200.00"));
    EXPECT_FALSE(m.FgCCosto.fila(1).resaltada);
    EXPECT_TRUE(m.txtCCosto.isEmpty() && m.txtPorcentaje.isEmpty() && m.txtImporte.isEmpty());
    // lblRestoImporte carries what is already assigned and lblSaldoImporte what is still open: 200
    // and 800 - 200 = 600.
    EXPECT_EQ(m.lblRestoImporte, QStringLiteral("200.00"));
    EXPECT_EQ(m.lblSaldoImporte, QStringLiteral("600.00"));
}

TEST_F(CajasCCosto, ImporteDaElPorcentaje) {
    m.fijarTxtCCosto(QStringLiteral("VEN"));
    m.TomarDatosgrid();
    // The reverse calculation: 600 / 800 = 75 %. VEN is row 2 because rows keep the order in which
    // the centres were stored.
    m.fijarTxtImporte(QStringLiteral("600"));
    m.txtImporteEnter();
    EXPECT_EQ(filas(m)[1], QStringLiteral("2|VEN|Ventas|75.00|600.00"));
}

TEST_F(CajasCCosto, UnCeroOUnaCajaVaciaNoCambiaLaCelda) {
    m.fijarTxtCCosto(QStringLiteral("ADM"));
    m.fijarTxtPorcentaje(QStringLiteral("0"));
    m.txtPorcentajeEnter();
    m.txtImporteEnter();
    EXPECT_EQ(filas(m)[0], QStringLiteral("1|ADM|Administración|0.00|0.00"));

    // A successful write empties the boxes, so the code is typed again before each entry. 100 /
    // 800 gives 12.50 %, and the later 0 leaves both cells as they were: a split cannot be cleared
    // by typing zero.
    m.fijarTxtCCosto(QStringLiteral("ADM"));
    m.fijarTxtImporte(QStringLiteral("100"));
    m.txtImporteEnter();
    m.fijarTxtCCosto(QStringLiteral("ADM"));
    m.fijarTxtImporte(QStringLiteral("0"));
    m.txtImporteEnter();
    EXPECT_EQ(filas(m)[0], QStringLiteral("1|ADM|Administración|12.50|100.00"));
}

TEST_F(CajasCCosto, ElPrimerEnterConUnCodigoEscritoEncuentraLaFila) {
    m.fijarTxtCCosto(QStringLiteral("pro"));
    m.txtCCostoTecla(Qt::Key_Return);  // Enter in the code box searches nothing
    // Zero means that no row is chosen yet. The Enter in the amount box then looks up the row
    // itself, ignoring case, so "pro" reaches PRO and 80 / 800 gives 10 %.
    EXPECT_EQ(m.FilaActual, 0);
    m.fijarTxtImporte(QStringLiteral("80"));
    m.txtImporteEnter();
    EXPECT_EQ(filas(m)[2], QStringLiteral("3|PRO|Producción|10.00|80.00"));
}

TEST_F(CajasCCosto, LosValoresVanALaFilaDelCodigoDeLaCajaNoALaElegidaAntes) {
    m.fijarTxtCCosto(QStringLiteral("ADM"));
    m.TomarDatosgrid();
    ASSERT_EQ(m.FilaActual, 1);
    // Changing the code box does not need a new TomarDatosgrid: the row is looked up again from
    // the code when the amount is written, so the earlier choice of row 1 must not receive the 80.
    m.fijarTxtCCosto(QStringLiteral("VEN"));
    m.fijarTxtImporte(QStringLiteral("80"));
    m.txtImporteEnter();
    EXPECT_EQ(filas(m)[0], QStringLiteral("1|ADM|Administración|0.00|0.00"));
    EXPECT_EQ(filas(m)[1], QStringLiteral("2|VEN|Ventas|10.00|80.00"));
}

TEST_F(CajasCCosto, UnCodigoQueNoEstaEnLaGrillaNoEscribeNada) {
    const QStringList antes = filas(m);
    m.fijarTxtCCosto(QStringLiteral("TIT"));
    m.fijarTxtImporte(QStringLiteral("80"));
    m.txtImporteEnter();
    // TIT exists but has no row here. The entry is dropped without touching any row, and the boxes
    // are emptied as after a normal write.
    EXPECT_EQ(filas(m), antes);
    EXPECT_TRUE(m.txtCCosto.isEmpty() && m.txtImporte.isEmpty());
    EXPECT_EQ(m.lblRestoImporte, QStringLiteral("0.00"));  // recomputed all the same
}

struct CasoCaja {
    const char* nombre;
    bool porcentaje;  // the percentage box, else the amount box
    const char* texto;
    QString mensaje;
};

class Caja : public CajasCCosto, public ::testing::WithParamInterface<CasoCaja> {};

TEST_P(Caja, UnValorRechazadoAvisaYNoEscribe) {
    const auto& c = GetParam();
    m.fijarTxtCCosto(QStringLiteral("ADM"));
    // Taken after the code is set and before the value is entered, so any change to the rows must
    // come from the rejected value.
    const QStringList antes = filas(m);
    if (c.porcentaje) {
        m.fijarTxtPorcentaje(QLatin1String(c.texto));
        m.txtPorcentajeEnter();
    } else {
        m.fijarTxtImporte(QLatin1String(c.texto));
        m.txtImporteEnter();
    }
    EXPECT_EQ(mensajes(), QStringList{c.mensaje});
    EXPECT_EQ(dialogos().mensajes()[0].titulo, trelvada::mensajes::kTituloAvisoOperadorPuntos);
    EXPECT_TRUE(m.HuboError);
    EXPECT_TRUE(focos.isEmpty());  // the focus stays in the box
    EXPECT_EQ(filas(m), antes);
    // The code stays in its box after a refusal, unlike after a write, so the operator can correct
    // the value alone.
    EXPECT_EQ(m.txtCCosto, QStringLiteral("ADM"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Caja,
    ::testing::Values(CasoCaja{"PorcentajeNoNumerico", true, "x", mensajes::kIngreseValorNumerico},
                      CasoCaja{"PorcentajeSobreCien", true, "101", mensajes::kPorcentajeFueraDeRango},
                      CasoCaja{"PorcentajeNegativo", true, "-1", mensajes::kPorcentajeFueraDeRango},
                      CasoCaja{"ImporteNoNumerico", false, "x", mensajes::kIngreseValorNumerico},
                      CasoCaja{"ImporteNegativo", false, "-1", mensajes::kIngreseValorPositivo},
                      CasoCaja{"ImporteMayorALaLinea", false, "800.01", mensajes::kImporteMayorAlTotal}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(CajasCCosto, LaFlechaLlevaALaListaYSalirDeLaCajaLaCierra) {
    buscar(QStringLiteral("a"));
    // The Down key sets FocoEnLista before the code box loses the focus. The lost-focus handler
    // relies on that flag to tell a move into the list from leaving the box.
    m.txtCCostoTecla(Qt::Key_Down);
    EXPECT_TRUE(m.FocoEnLista);
    EXPECT_EQ(focos.last().first, ControlCCosto::Lista);
    m.txtCCostoPierdeFoco();
    EXPECT_TRUE(m.listVisible);  // going into the list keeps it

    // A click copies the item's code to the box and leaves the list open. Enter is what accepts
    // it, closes the list and moves on to the percentage.
    m.ListaClick(0);
    EXPECT_FALSE(m.txtCCosto.isEmpty());
    m.ListaEnter();
    EXPECT_FALSE(m.FocoEnLista);
    EXPECT_FALSE(m.listVisible);
    EXPECT_EQ(focos.last(), std::make_pair(ControlCCosto::TxtPorcentaje, true));

    // The same search without the Down key: FocoEnLista was reset by the Enter above, so losing
    // the focus now closes and empties the list.
    buscar(QStringLiteral("a"));
    m.txtCCostoPierdeFoco();
    EXPECT_FALSE(m.listVisible);
    EXPECT_TRUE(m.list.isEmpty());
}

}  // namespace
}  // namespace trelvada::ccostos::prueba
