// The lists are a view of the reconciliation as stored. After every command of the window, in both
// modes, with "Ver Movimientos Conciliados" ticked and unticked, the lists are compared with the
// same number built again from its stored rows: each stored row is listed or, reconciled while the
// view hides the reconciled rows, among the rows the list hides; each listed row is its stored row
// (dates, voucher, amount, concept, key) with its check and link as stored, or as the person marked
// them and did not save yet (the row then knows what is stored); and the panel's balances are the
// stored rows' with those marks.
#include "ComparaConLoGuardado.h"

namespace trelvada::prueba {
namespace {

class ListasComoLoGuardado
    : public ComparaConLoGuardado,
      public ::testing::WithParamInterface<std::tuple<const char*, CasoComando, bool>> {
  protected:
    ListasComoLoGuardado() : ComparaConLoGuardado(QString::fromLatin1(std::get<0>(GetParam()))) {}
    const CasoComando& caso() const { return std::get<1>(GetParam()); }
    bool verConciliados() const { return std::get<2>(GetParam()); }
};

TEST_P(ListasComoLoGuardado, TrasCadaComando) {
    reconciliacionAbierta(true, verConciliados());
    preparar(caso(), true);
    e.dialogos.limpiar();
    ejecutar(caso());
    comoLoGuardado();
}

INSTANTIATE_TEST_SUITE_P(Todos, ListasComoLoGuardado,
                         ::testing::Combine(::testing::Values("", "CTA"),
                                            ::testing::ValuesIn(todosLosComandos()), ::testing::Bool()),
                         [](const auto& info) {
                             return (*std::get<0>(info.param) ? std::string("Cuenta_")
                                                              : std::string("Banco_")) +
                                    nombreDe(std::get<1>(info.param)) +
                                    (std::get<2>(info.param) ? "_ViendoConciliados" : "");
                         });

// A saved pair the view hides (it shows what is not reconciled) whose ledger line changed its amount
// or vanished meanwhile (another program of the suite, or this one stopped between the correction
// window's ledger write and its refresh): the refresh looks at every stored row of the number, so
// the number opened again, and "Actualizar", find it. The row is not reconciled any more (changed:
// listed red, unticked; vanished: gone), and its partner is released and listed.
enum class Cambio { Importe, Borrada };
struct CasoOculta {
    const char* nombre;
    const char* modo;
    Lado lado;
    Cambio cambio;
    bool reabrir;  // the number opened again; else "Actualizar"
};

class ParOcultoQueCambia : public ComparaConLoGuardado, public ::testing::WithParamInterface<CasoOculta> {
  protected:
    ParOcultoQueCambia() : ComparaConLoGuardado(QString::fromLatin1(GetParam().modo)) {}
};

TEST_P(ParOcultoQueCambia, ElRefrescoLoEncuentra) {
    const CasoOculta& c = GetParam();
    reconciliacionAbierta(false);
    const ListaConciliacion& lista = m.lista(c.lado);
    ASSERT_EQ(lista.ocultas().size(), 1u);
    const FilaLista oculta = lista.ocultas().front();
    const qint64 socio =
        m.lista(c.lado == Lado::Izquierda ? Lado::Derecha : Lado::Izquierda).ocultas().front().id;
    const QVariant asiento = QVariant::fromValue(*oculta.clave.numeroAsiento());
    if (c.cambio == Cambio::Importe)
        e.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + 50000 WHERE [NUMERO ASIENTO] = ?", {asiento});
    else
        e.ejecutar("DELETE FROM MV_ASIENTOS WHERE [NUMERO ASIENTO] = ?", {asiento});
    e.dialogos.limpiar();
    if (c.reabrir) {
        barra1(BotonUtilVox::Cancelar);
        tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    } else {
        barra2("Actualizar");
    }
    comoLoGuardado();
    EXPECT_TRUE(m.lista(c.lado).ocultas().empty());
    const Lado otro = c.lado == Lado::Izquierda ? Lado::Derecha : Lado::Izquierda;
    EXPECT_TRUE(m.lista(otro).ocultas().empty());
    EXPECT_GE(fila(m.lista(otro), socio), 0) << "the partner, released, is listed";
    const qint64 f = fila(lista, oculta.id);
    if (c.cambio == Cambio::Borrada) {
        EXPECT_LT(f, 0);
        return;
    }
    ASSERT_GE(f, 0);
    EXPECT_FALSE(lista.fila(f).marcada);
    EXPECT_EQ(lista.fila(f).color, ColorFila::Rojo);
    EXPECT_EQ(lista.fila(f).importe->abs(), Moneda::desdeEntero(105));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ParOcultoQueCambia,
    ::testing::Values(CasoOculta{"bancoImporteAlReabrir", "", Lado::Izquierda, Cambio::Importe, true},
                      CasoOculta{"bancoImporteConActualizar", "", Lado::Izquierda, Cambio::Importe, false},
                      CasoOculta{"bancoBorradaAlReabrir", "", Lado::Izquierda, Cambio::Borrada, true},
                      CasoOculta{"bancoBorradaConActualizar", "", Lado::Izquierda, Cambio::Borrada, false},
                      CasoOculta{"cuentaIzquierdaAlReabrir", "CTA", Lado::Izquierda, Cambio::Importe, true},
                      CasoOculta{"cuentaDerechaConActualizar", "CTA", Lado::Derecha, Cambio::Importe, false},
                      CasoOculta{"cuentaDerechaBorradaAlReabrir", "CTA", Lado::Derecha, Cambio::Borrada,
                                 true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A listed row whose partner the view hides: "Quitar" on the right reloads that side only, so a
// pair's movement is hidden while its ledger line stays listed. Unticking the line, or taking it
// out of the reconciliation, releases the hidden movement too: listed, released, and stored so.
class SocioOculto : public ComparaConLoGuardado, public ::testing::WithParamInterface<bool> {
  protected:
    SocioOculto() : ComparaConLoGuardado(QString()) {}
};

TEST_P(SocioOculto, SoltarLaLineaSueltaElMovimiento) {
    const bool eliminar = GetParam();
    reconciliacionAbierta(false);
    e.dialogos.porTexto = [](const QString&, int) -> std::optional<int> { return respuesta::kSi; };
    const qint64 linea = porImporte(m.Lvw, 200), movimiento = porImporte(m.Lvw2, 200);
    marcar(Lado::Izquierda, linea);
    marcar(Lado::Derecha, movimiento);
    clic(ctl::CmdConciliar);
    ASSERT_FALSE(m.Lvw.hayPorGrabar());
    clic(ctl::CmdQuitarD);
    ASSERT_LT(fila(m.Lvw2, movimiento), 0) << "the movement, reconciled, is hidden";
    ASSERT_TRUE(marcada(Lado::Izquierda, linea));
    if (eliminar) {
        v.seleccionar(Lado::Izquierda, fila(m.Lvw, linea));
        v.controlador.Ejecutar(Comando::EliminarDeConciliacion, 0);
        ASSERT_LT(fila(m.Lvw, linea), 0);
    } else {
        ListaConciliacion& l = m.Lvw;
        l.setData(l.index(static_cast<int>(fila(l, linea)), 0), Qt::Unchecked, Qt::CheckStateRole);
    }
    ASSERT_GE(fila(m.Lvw2, movimiento), 0) << "the released movement is listed";
    EXPECT_FALSE(marcada(Lado::Derecha, movimiento));
    comoLoGuardado();
    if (!eliminar) barra1(BotonUtilVox::Grabar);
    EXPECT_EQ(
        e.contar(QStringLiteral("MV_CONCILIACION_AUX"),
                 QStringLiteral("ID = ? AND CONCILIADO = 0 AND COALESCE(CONCILIA, '') = ''"), {movimiento}),
        1);
}

INSTANTIATE_TEST_SUITE_P(Linea, SocioOculto, ::testing::Bool(), [](const auto& info) {
    return info.param ? std::string("EliminadaDeLaConciliacion") : std::string("Desmarcada");
});

// The DATANET file's movements stand where a reload of the number puts them, and the link groups
// number as a reload numbers them, whatever order the person had sorted the lists in.
class DatanetComoUnaRecarga : public CadaComando {
  protected:
    DatanetComoUnaRecarga() : CadaComando(QString()) {}

    std::vector<std::tuple<int, qint64, int>> listas() const {
        std::vector<std::tuple<int, qint64, int>> r;
        for (const Lado lado : {Lado::Izquierda, Lado::Derecha})
            for (const FilaLista& f : m.lista(lado).todas())
                r.emplace_back(lado == Lado::Izquierda ? 0 : 1, f.id, f.icono);
        return r;
    }
};

TEST_F(DatanetComoUnaRecarga, OrdenEIconosDeUnaRecarga) {
    reconciliacionAbierta(false, true);
    // A second group, stored; then the left list sorted by amount, largest first: its groups out of
    // the stored order.
    marcar(Lado::Izquierda, porImporte(m.Lvw, 200));
    marcar(Lado::Derecha, porImporte(m.Lvw2, 200));
    clic(ctl::CmdConciliar);
    ASSERT_FALSE(m.Lvw.hayPorGrabar());
    m.OrdenarPorColumna(Lado::Izquierda, izq::kImporte);
    if (m.Lvw.sentidoOrden() != 1) m.OrdenarPorColumna(Lado::Izquierda, izq::kImporte);
    ASSERT_EQ(m.Lvw.fila(0).importe, Moneda::desdeEntero(200));
    prepararImportacion(true);
    e.dialogos.limpiar();
    ejecutar({Comando::Importar, CasoComando::Via::Datanet});
    ASSERT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 5);
    const auto importadas = listas();
    CargarConciliacion(m, aviso, false);
    EXPECT_EQ(importadas, listas());
}

}  // namespace
}  // namespace trelvada::prueba
