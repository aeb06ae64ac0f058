// The lists are a view of the reconciliation as stored. After every command of the window, in both
// modes, with "Ver Movimientos Conciliados" ticked and unticked, the lists are compared with the
// same number built again from its stored rows: each stored row is listed or, reconciled while the
// view hides the reconciled rows, among the rows the list hides; each listed row is its stored row
// (dates, voucher, amount, concept, key) with its check and link as stored, or as the person marked
// them and did not save yet (the row then knows what is stored); and the panel's balances are the
// stored rows' with those marks.
#include <QSqlQuery>

#include "ComparaConLoGuardado.h"
#include "import/Mensajes.h"
#include "reconciliation/matching/Mensajes.h"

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
    const Lado otro = c.lado == Lado::Izquierda ? Lado::Derecha : Lado::Izquierda;
    // The pair of 100 among several hidden rows a side: the others stay hidden.
    ASSERT_GE(lista.ocultas().size(), 2u);
    const FilaLista oculta = ocultaDe(lista, 100);
    const qint64 socio = ocultaDe(m.lista(otro), 100).id;
    ASSERT_NE(socio, 0);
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
    for (const Lado lado : {c.lado, otro}) {
        EXPECT_EQ(m.lista(lado).ocultas().size(), lado == Lado::Derecha ? 3u : 2u)
            << "the other pair and the group stay hidden";
        for (const FilaLista& f : m.lista(lado).ocultas())
            EXPECT_NE(f.id, lado == c.lado ? oculta.id : socio);
    }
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

// A listed row whose partners the view hides: "Quitar" on the right reloads that side only, so the
// movements of a pair, or of a group of one line with two movements, made in this sitting are hidden
// while their ledger line stays listed and ticked. The sides still balance: "Dif." counts the hidden
// movements, and a new pair that balances is accepted. Unticking the line, or taking it out of the
// reconciliation, releases the hidden movements too: listed, released, and stored so.
struct CasoSocioOculto {
    const char* nombre;
    bool eliminar;  // the line taken out of the reconciliation; else unticked
    bool grupo;     // the line with two movements; else with one
};

class SocioOculto : public ComparaConLoGuardado, public ::testing::WithParamInterface<CasoSocioOculto> {
  protected:
    SocioOculto() : ComparaConLoGuardado(QString()) {}
};

TEST_P(SocioOculto, SoltarLaLineaSueltaLosMovimientos) {
    const CasoSocioOculto& c = GetParam();
    reconciliacionAbierta(false);
    // The group's two movements.
    extractoGuardado({{"2024-01-15", 120}, {"2024-01-15", 80}});
    e.dialogos.porTexto = [](const QString&, int) -> std::optional<int> { return respuesta::kSi; };
    const qint64 linea = porImporte(m.Lvw, 200);
    const std::vector<qint64> movimientos =
        c.grupo ? std::vector<qint64>{porImporte(m.Lvw2, 120), porImporte(m.Lvw2, 80)}
                : std::vector<qint64>{porImporte(m.Lvw2, 200)};
    marcar(Lado::Izquierda, linea);
    for (const qint64 mov : movimientos) marcar(Lado::Derecha, mov);
    clic(ctl::CmdConciliar);
    ASSERT_FALSE(m.Lvw.hayPorGrabar());
    clic(ctl::CmdQuitarD);
    for (const qint64 mov : movimientos)
        ASSERT_LT(fila(m.Lvw2, mov), 0) << "the movement, reconciled, is hidden";
    ASSERT_TRUE(marcada(Lado::Izquierda, linea));

    EXPECT_EQ(m.importeEtiqueta(etq::LblDif2), Moneda()) << m.etiqueta(etq::LblDif2).toStdString();
    // A movement for the ledger's 50 (stored; the right list read again, as "Quitar" did).
    extractoGuardado({{"2024-01-20", -50}});
    const qint64 linea50 = porImporte(m.Lvw, 50), movimiento50 = porImporte(m.Lvw2, 50);
    marcar(Lado::Izquierda, linea50);
    marcar(Lado::Derecha, movimiento50);
    e.dialogos.limpiar();
    clic(ctl::CmdConciliar);
    EXPECT_FALSE(e.dialogos.textos().contains(conciliacion::mensajes::kTotalesNoCoinciden));
    EXPECT_EQ(m.Lvw.fila(fila(m.Lvw, linea50)).vinculo, QStringLiteral("|%1|").arg(movimiento50))
        << "the new pair is applied";

    e.dialogos.porTexto = [](const QString&, int) -> std::optional<int> { return respuesta::kSi; };
    ASSERT_NO_FATAL_FAILURE(soltarLinea(linea, c.eliminar));
    for (const qint64 mov : movimientos) {
        ASSERT_GE(fila(m.Lvw2, mov), 0) << "the released movement is listed";
        EXPECT_FALSE(marcada(Lado::Derecha, mov));
    }
    comoLoGuardado();
    if (!c.eliminar) barra1(BotonUtilVox::Grabar);
    for (const qint64 mov : movimientos)
        EXPECT_EQ(
            e.contar(QStringLiteral("MV_CONCILIACION_AUX"),
                     QStringLiteral("ID = ? AND CONCILIADO = 0 AND COALESCE(CONCILIA, '') = ''"), {mov}),
            1);
}

INSTANTIATE_TEST_SUITE_P(Linea, SocioOculto,
                         ::testing::Values(CasoSocioOculto{"Desmarcada", false, false},
                                           CasoSocioOculto{"EliminadaDeLaConciliacion", true, false},
                                           CasoSocioOculto{"DesmarcadaConDosMovimientos", false, true},
                                           CasoSocioOculto{"EliminadaConDosMovimientos", true, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// "Actualizar" shows a hidden row whose ledger line changed its amount; a later write of the same
// refresh is refused and the person abandons it ("Anular"): nothing is stored, and the row is hidden
// again, as the store still holds it reconciled.
class RefrescoAnulado : public ComparaConLoGuardado {
  protected:
    RefrescoAnulado() : ComparaConLoGuardado(QString()) {}
    std::vector<qint64> ocultas(Lado lado) const {
        std::vector<qint64> r;
        for (const FilaLista& f : m.lista(lado).ocultas()) r.push_back(f.id);
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(RefrescoAnulado, LaFilaOcultaVuelveAOcultarse) {
    reconciliacionAbierta(false);
    const FilaLista oculta = ocultaDe(m.Lvw, 100);
    const std::vector<qint64> izquierda = ocultas(Lado::Izquierda), derecha = ocultas(Lado::Derecha);
    e.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + 50000 WHERE [NUMERO ASIENTO] = ?",
               {QVariant::fromValue(*oculta.clave.numeroAsiento())});
    // The movement the changed line released is written after the line was shown: refused.
    QSqlQuery q(e.datos().base());
    ASSERT_TRUE(
        q.exec(QStringLiteral("CREATE TRIGGER rechazo BEFORE UPDATE ON MV_CONCILIACION_AUX BEGIN "
                              "SELECT RAISE(ABORT, 'fila bloqueada'); END")));
    e.dialogos.limpiar();
    bool rechazada = false;
    e.dialogos.porTexto = [&rechazada](const QString& texto, int) -> std::optional<int> {
        if (!texto.contains(QStringLiteral("fila bloqueada"))) return std::nullopt;
        rechazada = true;
        return respuesta::kAnular;
    };
    barra2("Actualizar");
    ASSERT_TRUE(rechazada);
    EXPECT_EQ(ocultas(Lado::Izquierda), izquierda);
    EXPECT_EQ(ocultas(Lado::Derecha), derecha);
    EXPECT_LT(fila(m.Lvw, oculta.id), 0);
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TRIGGER rechazo")));
    comoLoGuardado();
}

// What both lists show, in order: each row's side, ID and icon.
std::vector<std::tuple<int, qint64, int>> ordenEIconos(ModeloTrelvada& m) {
    std::vector<std::tuple<int, qint64, int>> r;
    for (const Lado lado : {Lado::Izquierda, Lado::Derecha})
        for (const FilaLista& f : m.lista(lado).mostradas())
            r.emplace_back(lado == Lado::Izquierda ? 0 : 1, f.id, f.icono);
    return r;
}

// Rows a release brings into view from among those the view hides (it shows what is not
// reconciled) stand where, and with the icon, the number opened again shows them; so do the rows
// already shown. The release: "Actualizar", or the number opened again, after a hidden pair's
// ledger line (or the group's line of 80, with two movements) changed its amount; or a line paired
// in this sitting whose movements the right list hides (read again after the pair was applied)
// unticked or taken out of the reconciliation.
enum class Liberacion { Actualizar, Reabrir, Desmarcar, Eliminar };
struct CasoLiberacion {
    const char* nombre;
    Liberacion como;
    int importe;  // Actualizar: the hidden line that changes; else the movements: 200, or 120 and 80
};

class LiberadasComoUnaRecarga : public ComparaConLoGuardado,
                                public ::testing::WithParamInterface<CasoLiberacion> {
  protected:
    LiberadasComoUnaRecarga() : ComparaConLoGuardado(QString()) {}
};

TEST_P(LiberadasComoUnaRecarga, OrdenEIconosDeUnaRecarga) {
    const CasoLiberacion& c = GetParam();
    reconciliacionAbierta(false);
    e.dialogos.porTexto = [](const QString&, int) -> std::optional<int> { return respuesta::kSi; };
    if (c.como == Liberacion::Actualizar || c.como == Liberacion::Reabrir) {
        const FilaLista linea = ocultaDe(m.Lvw, c.importe);
        e.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + 50000 WHERE [NUMERO ASIENTO] = ?",
                   {QVariant::fromValue(*linea.clave.numeroAsiento())});
        if (c.como == Liberacion::Actualizar) {
            barra2("Actualizar");
        } else {
            barra1(BotonUtilVox::Cancelar);
            tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
        }
    } else {
        if (c.importe != 200) extractoGuardado({{"2024-01-15", 120}, {"2024-01-15", 80}});
        const qint64 linea = porImporte(m.Lvw, 200);
        marcar(Lado::Izquierda, linea);
        if (c.importe == 200) {
            marcar(Lado::Derecha, porImporte(m.Lvw2, 200));
        } else {
            marcar(Lado::Derecha, porImporte(m.Lvw2, 120));
            marcar(Lado::Derecha, porImporte(m.Lvw2, 80));
        }
        clic(ctl::CmdConciliar);
        ASSERT_FALSE(m.Lvw.hayPorGrabar());
        // The right side read again: the pair's movements hidden, a later movement listed.
        extractoGuardado({{"2024-01-31", 7}});
        ASSERT_EQ(m.Lvw2.ocultas().size(), c.importe == 200 ? 5u : 6u);
        ASSERT_NO_FATAL_FAILURE(soltarLinea(linea, c.como == Liberacion::Eliminar));
        ASSERT_EQ(m.Lvw2.ocultas().size(), 4u) << "the movements released";
    }
    comoLoGuardado();
    const auto liberadas = ordenEIconos(m);
    barra1(BotonUtilVox::Grabar);
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    EXPECT_EQ(liberadas, ordenEIconos(m));
}

INSTANTIATE_TEST_SUITE_P(Casos, LiberadasComoUnaRecarga,
                         ::testing::Values(CasoLiberacion{"ActualizarUnPar", Liberacion::Actualizar, 100},
                                           CasoLiberacion{"ActualizarElGrupo", Liberacion::Actualizar, 80},
                                           CasoLiberacion{"ReabrirConElGrupo", Liberacion::Reabrir, 80},
                                           CasoLiberacion{"DesmarcarLaLinea", Liberacion::Desmarcar, 200},
                                           CasoLiberacion{"EliminarLaLineaDelGrupo", Liberacion::Eliminar,
                                                          120}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A row a release brings into view from among those the view hides stays listed until the number
// is opened again: paired again with "Aplicar" it is reconciled again, and still listed, also after
// "Seleccionar Todo" ticks every listed row; the totals under the lists count it. The release: a
// hidden pair's two ledger lines corrected meanwhile (their amounts had been posted the wrong way
// round), found by the number opened again or by "Actualizar", each line then paired with the other
// pair's movement; or a line paired in this sitting whose movement the right list hides (read again
// after the pair was applied) unticked, then paired with it again.
enum class Suelta { Reabrir, Actualizar, Desmarcar };
struct CasoSigueListada {
    const char* nombre;
    const char* modo;
    Suelta como;
};

class LiberadaSigueListada : public ComparaConLoGuardado,
                             public ::testing::WithParamInterface<CasoSigueListada> {
  protected:
    LiberadaSigueListada() : ComparaConLoGuardado(QString::fromLatin1(GetParam().modo)) {}

    // The released rows as pairs to make again: (line, movement) by ID.
    using Par = std::pair<qint64, qint64>;

    // The hidden pairs of 100 and 300: their lines' amounts (and sides) swapped in the journal, then
    // the refresh of `como`. Each line is to be paired with the other pair's movement.
    std::vector<Par> lineasCorregidas(Suelta como) {
        const qint64 linea100 = ocultaDe(m.Lvw, 100).id, linea300 = ocultaDe(m.Lvw, 300).id;
        const qint64 movimiento100 = ocultaDe(m.Lvw2, 100).id, movimiento300 = ocultaDe(m.Lvw2, 300).id;
        const QVariant asiento100 = QVariant::fromValue(*ocultaDe(m.Lvw, 100).clave.numeroAsiento());
        const QVariant asiento300 = QVariant::fromValue(*ocultaDe(m.Lvw, 300).clave.numeroAsiento());
        const auto leer = [this](const QVariant& asiento) {
            return QVariantList{
                e.valor("SELECT IMPORTE FROM MV_ASIENTOS WHERE [NUMERO ASIENTO] = ?", {asiento}),
                e.valor("SELECT [DEBE-HABER] FROM MV_ASIENTOS WHERE [NUMERO ASIENTO] = ?", {asiento})};
        };
        const QVariantList de100 = leer(asiento100), de300 = leer(asiento300);
        const QString corregir =
            QStringLiteral("UPDATE MV_ASIENTOS SET IMPORTE = ?, [DEBE-HABER] = ? WHERE [NUMERO ASIENTO] = ?");
        e.ejecutar(corregir, de300 + QVariantList{asiento100});
        e.ejecutar(corregir, de100 + QVariantList{asiento300});
        if (como == Suelta::Actualizar) {
            barra2("Actualizar");
        } else {
            barra1(BotonUtilVox::Cancelar);
            tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
        }
        return {{linea100, movimiento300}, {linea300, movimiento100}};
    }

    // The line of 200 paired with the movement of 200, the right list read again (the movement
    // hidden), then the line unticked.
    std::vector<Par> lineaDesmarcada() {
        const qint64 linea = porImporte(m.Lvw, 200), movimiento = porImporte(m.Lvw2, 200);
        marcar(Lado::Izquierda, linea);
        marcar(Lado::Derecha, movimiento);
        clic(ctl::CmdConciliar);
        extractoGuardado({{"2024-01-31", 7}});
        EXPECT_LT(fila(m.Lvw2, movimiento), 0) << "the movement, reconciled, is hidden";
        soltarLinea(linea, false);
        return {{linea, movimiento}};
    }

    static std::set<qint64> idsListados(const ListaConciliacion& l) {
        std::set<qint64> r;
        for (const FilaLista& f : l.mostradas()) r.insert(f.id);
        return r;
    }
    // The stored amounts of a side's rows with the IDs `ids`, summed.
    Moneda sumaGuardada(Lado lado, const std::set<qint64>& ids) {
        Moneda r;
        for (const FilaGuardadaE2E& g : lado == Lado::Izquierda ? izquierda() : derecha())
            if (ids.count(g.id)) r = *r.mas(Moneda::desdeTexto(g.importe));
        return r;
    }
    void totalEs(const QString& etiqueta, Moneda valor) {
        EXPECT_EQ(m.importeEtiqueta(etiqueta).textoPlano(2), valor.textoPlano(2)) << etiqueta.toStdString();
    }
};

TEST_P(LiberadaSigueListada, EmparejadaOtraVezSigueListada) {
    const CasoSigueListada& c = GetParam();
    reconciliacionAbierta(false);
    e.dialogos.porTexto = [](const QString&, int) -> std::optional<int> { return respuesta::kSi; };
    const std::vector<Par> pares = c.como == Suelta::Desmarcar ? lineaDesmarcada() : lineasCorregidas(c.como);
    ASSERT_FALSE(HasFailure());
    ASSERT_FALSE(m.valor(ctl::ChkConciliados));
    ASSERT_FALSE(m.Lvw.ocultas().empty()) << "the view still hides the group";
    std::set<qint64> lineas, movimientos;
    for (const auto& [linea, movimiento] : pares) {
        ASSERT_GE(fila(m.Lvw, linea), 0) << "released line listed";
        ASSERT_GE(fila(m.Lvw2, movimiento), 0) << "released movement listed";
        EXPECT_FALSE(marcada(Lado::Izquierda, linea));
        EXPECT_FALSE(marcada(Lado::Derecha, movimiento));
        lineas.insert(linea);
        movimientos.insert(movimiento);
    }
    const std::set<qint64> listadasIzquierda = idsListados(m.Lvw), listadasDerecha = idsListados(m.Lvw2);

    e.dialogos.limpiar();
    for (const auto& [linea, movimiento] : pares) {
        marcar(Lado::Izquierda, linea);
        marcar(Lado::Derecha, movimiento);
        clic(ctl::CmdConciliar);
    }
    EXPECT_EQ(e.dialogos.textos(), QStringList());
    for (const auto& [linea, movimiento] : pares) {
        const qint64 i = fila(m.Lvw, linea), d = fila(m.Lvw2, movimiento);
        ASSERT_GE(i, 0) << "the line paired again is listed";
        ASSERT_GE(d, 0) << "the movement paired again is listed";
        EXPECT_TRUE(m.Lvw.fila(i).marcada);
        EXPECT_EQ(m.Lvw.fila(i).vinculo, vinculo({movimiento}));
        EXPECT_TRUE(m.Lvw2.fila(d).marcada);
        EXPECT_EQ(m.Lvw2.fila(d).vinculo, vinculo({linea}));
    }
    EXPECT_EQ(idsListados(m.Lvw), listadasIzquierda);
    EXPECT_EQ(idsListados(m.Lvw2), listadasDerecha);
    totalEs(etq::lblTotConc, sumaGuardada(Lado::Izquierda, lineas));
    totalEs(etq::lblTotConc2, sumaGuardada(Lado::Derecha, movimientos));

    // "Seleccionar Todo" on each side: every listed row ticked, the pairs still among them.
    clic(ctl::cmdSelTodoI);
    clic(ctl::cmdSelTodoD);
    EXPECT_EQ(idsListados(m.Lvw), listadasIzquierda);
    EXPECT_EQ(idsListados(m.Lvw2), listadasDerecha);
    totalEs(etq::lblTotConc, sumaGuardada(Lado::Izquierda, listadasIzquierda));
    totalEs(etq::lblTotNConc, Moneda());
    totalEs(etq::lblTotConc2, sumaGuardada(Lado::Derecha, listadasDerecha));
    totalEs(etq::lblTotNConc2, Moneda());
}

INSTANTIATE_TEST_SUITE_P(Casos, LiberadaSigueListada,
                         ::testing::Values(CasoSigueListada{"bancoAlReabrir", "", Suelta::Reabrir},
                                           CasoSigueListada{"bancoConActualizar", "", Suelta::Actualizar},
                                           CasoSigueListada{"bancoLineaDesmarcada", "", Suelta::Desmarcar},
                                           CasoSigueListada{"cuentaAlReabrir", "CTA", Suelta::Reabrir},
                                           CasoSigueListada{"cuentaConActualizar", "CTA",
                                                            Suelta::Actualizar}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The DATANET file's movements stand where the number opened again puts them, and the link groups
// number as it numbers them: whatever order the person had sorted the lists in, and with the pairs
// "Comparar" made (not saved yet) shown beside the saved ones.
struct CasoDatanet {
    const char* nombre;
    bool comparar;  // "Comparar" ran before the import; else a pair stored and the left list sorted
};

class DatanetComoUnaRecarga : public CadaComando, public ::testing::WithParamInterface<CasoDatanet> {
  protected:
    DatanetComoUnaRecarga() : CadaComando(QString()) {}
};

TEST_P(DatanetComoUnaRecarga, OrdenEIconosDeUnaRecarga) {
    reconciliacionAbierta(GetParam().comparar, true);
    if (!GetParam().comparar) {
        // A second group, stored; then the left list sorted by amount, largest first: its groups
        // out of the stored order.
        marcar(Lado::Izquierda, porImporte(m.Lvw, 200));
        marcar(Lado::Derecha, porImporte(m.Lvw2, 200));
        clic(ctl::CmdConciliar);
        ASSERT_FALSE(m.Lvw.hayPorGrabar());
        m.OrdenarPorColumna(Lado::Izquierda, izq::kImporte);
        if (m.Lvw.sentidoOrden() != 1) m.OrdenarPorColumna(Lado::Izquierda, izq::kImporte);
        ASSERT_EQ(m.Lvw.fila(0).importe, Moneda::desdeEntero(200));
    }
    prepararImportacion(true);
    e.dialogos.limpiar();
    ejecutar({Comando::Importar, CasoComando::Via::Datanet});
    ASSERT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 7);
    const auto importadas = ordenEIconos(m);
    // The same number opened again, what the import left saved first, and shown whole.
    barra1(BotonUtilVox::Grabar);
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    if (!m.valor(ctl::ChkConciliados)) clic(ctl::ChkConciliados);
    ASSERT_TRUE(m.valor(ctl::ChkConciliados));
    EXPECT_EQ(importadas, ordenEIconos(m));
}

INSTANTIATE_TEST_SUITE_P(Casos, DatanetComoUnaRecarga,
                         ::testing::Values(CasoDatanet{"ListaOrdenadaPorImporte", false},
                                           CasoDatanet{"TrasComparar", true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A generic import that clears the statement first ("Sí" to deleting what the number holds) frees
// every ledger line of the reconciliation, the saved pairs the view hides included: they are listed,
// unticked, as the number opened again lists them.
class ImportacionQueLimpia : public ComparaConLoGuardado {
  protected:
    ImportacionQueLimpia() : ComparaConLoGuardado(QString()) {}
};

TEST_F(ImportacionQueLimpia, LasLineasOcultasQuedanLibresYALaVista) {
    reconciliacionAbierta(false);
    ASSERT_GE(m.Lvw.ocultas().size(), 2u);
    prepararImportacion(false);
    e.dialogos.limpiar();
    e.dialogos.porTexto = [](const QString& texto, int) -> std::optional<int> {
        if (texto == importacion::mensajes::kPreguntaBorrarRegistros) return respuesta::kSi;
        return std::nullopt;
    };
    ejecutar({Comando::Importar});
    ASSERT_TRUE(e.dialogos.textos().contains(importacion::mensajes::kPreguntaBorrarRegistros));
    EXPECT_TRUE(m.Lvw.ocultas().empty());
    for (const FilaLista& f : m.Lvw.mostradas()) EXPECT_FALSE(f.marcada) << f.id;
    comoLoGuardado();
}

}  // namespace
}  // namespace trelvada::prueba
