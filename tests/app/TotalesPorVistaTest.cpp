// The totals under the lists, the balance panel and the witness report, on every way a stored
// reconciliation is shown: open for editing, finalized, or on a database that takes no writes; with
// and without "Ver Movimientos Conciliados"; reconciled in one sitting or in two; in both modes. The
// counters under the lists are the signed sums of the rows the view lists; the panel and the
// witness speak of the reconciliation: the signed sums of all its stored rows, whatever the view
// hides. Never a sum of absolute values.
#include "endtoend/CaminoConciliacion.h"
#include "reconciliation/loading/RecargaConciliacion.h"

namespace trelvada::prueba {
namespace {

enum class Vista { Editable, Finalizada, BaseSoloLectura };

struct CasoVista {
    const char* nombre;
    const char* modo;
    Vista vista;
    bool verConciliados;
    bool dosSesiones = false;  // saved, opened again (its pairs hidden), the rest paired then
};

void PrintTo(const CasoVista& c, std::ostream* os) {
    *os << c.nombre;
}

// The sums a view must show, from the stored rows of the reconciliation.
struct Esperado {
    Moneda conc, noConc, conc2, noConc2;
};

class TotalesPorVista : public CaminoConciliacion, public ::testing::WithParamInterface<CasoVista> {
  protected:
    TotalesPorVista() : CaminoConciliacion(QString::fromLatin1(GetParam().modo)) {
        banco_ = QLatin1String(GetParam().modo) != QLatin1String("CTA");
        if (banco_) {
            e.ejecutar(
                "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago, "
                "TipoVista) "
                "VALUES ('1110', NULL, 'Banco Prueba', 0, 'DB', 'BC')");
            // The left list shows credits negative: 1000, -250, 400, -130.
            asiento(cuenta(), "2024-01-10", "D", "1000.00", 1);
            asiento(cuenta(), "2024-01-11", "H", "250.00", 2);
            asiento(cuenta(), "2024-01-12", "D", "400.00", 3);
            asiento(cuenta(), "2024-01-13", "H", "130.00", 4);
        } else {
            e.ejecutar(
                "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago) VALUES "
                "('2110', NULL, 'Proveedores', 0, NULL)");
            // Reversals posted as negative amounts on either side.
            const char* izquierda[] = {"1000.00", "-250.00", "400.00", "-130.00"};
            const char* derecha[] = {"1000.00", "-250.00", "400.00", "-130.00", "-12.00", "5.00"};
            int nro = 1;
            for (const char* importe : izquierda) asiento(cuenta(), "2024-01-10", "D", importe, nro++, "FC");
            for (const char* importe : derecha) asiento(cuenta(), "2024-02-10", "H", importe, nro++, "OP");
        }
    }

    QString cuenta() const { return banco_ ? QStringLiteral("1110") : QStringLiteral("2110"); }

    // Loaded, the pairs of `importes` linked with "Aplicar", then saved (or finalized); with
    // `segunda`, saved after the first of them, opened again and the others paired then.
    void conciliada(std::initializer_list<const char*> importes, bool finalizar, bool segunda) {
        QStringList periodo{QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024")};
        if (!banco_) periodo << QStringLiteral("01/02/2024") << QStringLiteral("29/02/2024");
        tipearCabecera(QStringLiteral("1"), QStringLiteral("29/02/2024"), cuenta(), periodo);
        clic(ctl::CmdEjecutar);
        if (banco_) {
            // The bank's statement, as an import leaves it.
            for (const char* importe : {"1000.00", "-250.00", "400.00", "-130.00", "-12.00", "5.00"})
                e.ejecutar(
                    "INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Tc, Comprobante, Importe, "
                    "Concepto, CONCILIADO) VALUES (?, '2024-01-31', 'DEP', '1', ?, 'MOV', 0)",
                    {numero(), Moneda::desdeTexto(QString::fromLatin1(importe)).aVariant()});
            CargarConciliacion(m, aviso, true);
        }
        ASSERT_EQ(m.Lvw.cantidadMostradas(), 4);
        ASSERT_EQ(m.Lvw2.cantidadMostradas(), 6);
        bool primera = true;
        for (const char* importe : importes) {
            marcar(Lado::Izquierda, por(izquierda(), importe).id);
            marcar(Lado::Derecha, por(derecha(), importe).id);
            clic(ctl::CmdConciliar);
            if (segunda && primera) {
                barra1(BotonUtilVox::Grabar);
                tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
                ASSERT_FALSE(m.Lvw.ocultas().empty());
            }
            primera = false;
        }
        if (finalizar)
            finalizarConSi();
        else
            barra1(BotonUtilVox::Grabar);
        ASSERT_EQ(m.Lvw.cantidadMostradas(), 0);
    }

    // The sums of the stored rows: those the view lists (`verConciliados`), or all of them.
    Esperado esperado(bool verConciliados) {
        Esperado r;
        for (const auto& f : izquierda()) {
            const Moneda importe = Moneda::desdeTexto(f.importe);
            if (f.conciliado == 0)
                r.noConc = *r.noConc.mas(importe);
            else if (verConciliados)
                r.conc = *r.conc.mas(importe);
        }
        for (const auto& f : derecha()) {
            const Moneda importe = Moneda::desdeTexto(f.importe);
            if (f.vinculo.trimmed().isEmpty())
                r.noConc2 = *r.noConc2.mas(importe);
            else if (verConciliados)
                r.conc2 = *r.conc2.mas(importe);
        }
        return r;
    }

    void etiquetaEs(const QString& etiqueta, Moneda valor) {
        EXPECT_EQ(m.etiqueta(etiqueta).toStdString(), m.FmtTotal(valor).toStdString())
            << etiqueta.toStdString();
        EXPECT_EQ(m.importeEtiqueta(etiqueta).textoPlano(2).toStdString(), valor.textoPlano(2).toStdString())
            << etiqueta.toStdString();
    }

    bool banco_ = true;
};

TEST_P(TotalesPorVista, MuestraEImprimeLasSumasConSignoDeLoGuardado) {
    const CasoVista& c = GetParam();
    const bool finalizada = c.vista == Vista::Finalizada;
    conciliada(finalizada ? std::initializer_list<const char*>{"1000.00", "-250.00", "400.00", "-130.00"}
                          : std::initializer_list<const char*>{"1000.00", "-250.00"},
               finalizada, c.dosSesiones);
    if (finalizada) {
        // The report offered at the end of "Finalizar" carries the reconciliation's balances.
        ASSERT_EQ(testigos.size(), 1u);
        EXPECT_EQ(testigos.back().saldoConciliado.toStdString(),
                  m.FmtTotal(esperado(true).conc).toStdString());
        EXPECT_EQ(testigos.back().saldoAConciliar.toStdString(), m.FmtTotal(Moneda()).toStdString());
    }

    if (c.vista == Vista::BaseSoloLectura) e.ejecutar("PRAGMA query_only = 1");
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    EXPECT_EQ(m.SoloLectura, c.vista != Vista::Editable);
    if (c.verConciliados) clic(ctl::ChkConciliados);
    ASSERT_EQ(m.valor(ctl::ChkConciliados), c.verConciliados);

    const Esperado x = esperado(c.verConciliados), todo = esperado(true);
    etiquetaEs(etq::lblTotConc, x.conc);
    etiquetaEs(etq::lblTotNConc, x.noConc);
    etiquetaEs(etq::lblTotConc2, x.conc2);
    etiquetaEs(etq::lblTotNConc2, x.noConc2);
    etiquetaEs(etq::lblSaldoConc, todo.conc);
    etiquetaEs(etq::lblSaldoAConc, todo.noConc);

    // "REPORTE" prints the panel: the reconciliation, whatever the view.
    const std::size_t antes = testigos.size();
    barra1(BotonUtilVox::Reporte);
    ASSERT_EQ(testigos.size(), antes + 1);
    EXPECT_EQ(testigos.back().saldoConciliado.toStdString(), m.FmtTotal(todo.conc).toStdString());
    EXPECT_EQ(testigos.back().saldoAConciliar.toStdString(), m.FmtTotal(todo.noConc).toStdString());
    if (c.vista == Vista::BaseSoloLectura) e.ejecutar("PRAGMA query_only = 0");
}

INSTANTIATE_TEST_SUITE_P(
    Vistas, TotalesPorVista,
    ::testing::Values(CasoVista{"bancoEditable", "BCO", Vista::Editable, false},
                      CasoVista{"bancoEditableViendoConciliados", "BCO", Vista::Editable, true},
                      CasoVista{"bancoFinalizada", "BCO", Vista::Finalizada, false},
                      CasoVista{"bancoFinalizadaViendoConciliados", "BCO", Vista::Finalizada, true},
                      CasoVista{"bancoBaseSoloLectura", "BCO", Vista::BaseSoloLectura, false},
                      CasoVista{"bancoBaseSoloLecturaViendoConciliados", "BCO", Vista::BaseSoloLectura, true},
                      CasoVista{"cuentaEditable", "CTA", Vista::Editable, false},
                      CasoVista{"cuentaEditableViendoConciliados", "CTA", Vista::Editable, true},
                      CasoVista{"cuentaFinalizada", "CTA", Vista::Finalizada, false},
                      CasoVista{"cuentaFinalizadaViendoConciliados", "CTA", Vista::Finalizada, true},
                      CasoVista{"cuentaBaseSoloLectura", "CTA", Vista::BaseSoloLectura, false},
                      CasoVista{"cuentaBaseSoloLecturaViendoConciliados", "CTA", Vista::BaseSoloLectura,
                                true},
                      CasoVista{"bancoDosSesiones", "BCO", Vista::Editable, false, true},
                      CasoVista{"bancoDosSesionesFinalizada", "BCO", Vista::Finalizada, false, true},
                      CasoVista{"bancoDosSesionesSoloLectura", "BCO", Vista::BaseSoloLectura, false, true},
                      CasoVista{"cuentaDosSesiones", "CTA", Vista::Editable, false, true},
                      CasoVista{"cuentaDosSesionesFinalizada", "CTA", Vista::Finalizada, false, true},
                      CasoVista{"cuentaDosSesionesViendoConciliados", "CTA", Vista::Editable, true, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace trelvada::prueba
