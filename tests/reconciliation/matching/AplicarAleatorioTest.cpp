#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "FilasDePrueba.h"
#include "reconciliation/matching/ConciliacionManual.h"
#include "reconciliation/matching/Emparejamiento.h"
#include "reconciliation/matching/TextoVinculo.h"
#include "support/Entorno.h"

namespace trelvada::conciliacion {
namespace {

// Seeded random lists: IDs mostly distinct (some repeated, some none), amounts of two decimals
// or, in some lists, of four (the totals must then round row by row), checks, and link texts of
// every kind (a named row, several, a shared text, texts alike but for case, blanks, stale).
struct Azar {
    explicit Azar(unsigned semilla) : g(semilla) {}
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); }
    bool cada(int n) { return entre(0, n - 1) == 0; }

    QString vinculo(std::span<const FilaLista> otras) {
        switch (entre(0, 7)) {
            case 0:
            case 1:
            case 2:
                return {};
            case 3:
                return QStringLiteral("  ");
            case 4: {
                QString t = QStringLiteral("|");
                for (int k = entre(1, 3); k > 0; --k)
                    t += QString::number(otras.empty() ? 9999 : otras[entre(0, int(otras.size()) - 1)].id) +
                         '|';
                return t;
            }
            case 5:
                return cada(2) ? QStringLiteral("|x|") : QStringLiteral("|X|");
            default:
                return QStringLiteral("|") +
                       QString::number(otras.empty() ? 1 : otras[entre(0, int(otras.size()) - 1)].id) + '|';
        }
    }

    std::vector<FilaLista> filas(qint64 primerId, int n, bool cuatroDecimales) {
        std::vector<FilaLista> v;
        for (int k = 0; k < n; ++k) {
            FilaLista f;
            f.id = cada(15) ? 0 : cada(10) && !v.empty() ? v.back().id : primerId + k;
            if (!cada(12)) {
                const qint64 centavos = entre(-50000, 50000);
                f.importe = Moneda::desdeDiezmilesimos(
                    cuatroDecimales && cada(2) ? centavos * 100 + entre(1, 99) : centavos * 100);
            }
            f.marcada = cada(2);
            f.fecha = QDate(2024, 1, 1).addDays(entre(0, 60));
            v.push_back(f);
        }
        return v;
    }

    std::mt19937 g;
};

// The configured decimals: the labels' and the right list's. With none the left list's cents
// need rounding row by row; with two or four every shown amount fits the labels.
QString decimalesDe(unsigned semilla) {
    static const QString kDecimales[] = {QStringLiteral(" "), QStringLiteral("2"), QStringLiteral("4")};
    return kDecimales[semilla % 3];
}

bool sinVinculo(const FilaLista& f) {
    return f.marcada && vinculoVacio(f.vinculo);
}

std::string filasVistas(const ListaConciliacion& l) {
    QStringList t;
    for (const FilaLista& f : l.mostradas())
        t.append(QStringLiteral("%1 %2 %3 %4 [%5]")
                     .arg(f.id)
                     .arg(f.marcada)
                     .arg(f.icono)
                     .arg(f.grupo)
                     .arg(f.vinculo));
    return t.join(QLatin1Char('\n')).toStdString();
}

void esperarIguales(const Totales& a, const Totales& b) {
    EXPECT_EQ(a.totConc, b.totConc);
    EXPECT_EQ(a.totNConc, b.totNConc);
    EXPECT_EQ(a.totConc2, b.totConc2);
    EXPECT_EQ(a.totNConc2, b.totNConc2);
    EXPECT_EQ(a.dif2, b.dif2);
    EXPECT_EQ(a.izqImp, b.izqImp);
    EXPECT_EQ(a.derImp, b.derImp);
    EXPECT_EQ(a.difImp, b.difImp);
    EXPECT_EQ(a.saldoConc, b.saldoConc);
    EXPECT_EQ(a.conc, b.conc);
    EXPECT_EQ(a.noConc, b.noConc);
    EXPECT_EQ(a.conc2, b.conc2);
    EXPECT_EQ(a.noConc2, b.noConc2);
    EXPECT_EQ(a.dif, b.dif);
    EXPECT_EQ(a.conciliado, b.conciliado);
    EXPECT_EQ(a.izq, b.izq);
    EXPECT_EQ(a.der, b.der);
    EXPECT_EQ(a.difIzqDer, b.difIzqDer);
    EXPECT_EQ(a.dif2Negativa, b.dif2Negativa);
    EXPECT_EQ(a.desborde, b.desborde);
}

// Links the checked rows without a link, in list order: each left one to every such right row and
// each right one to every such left row.
void unirSinVinculo(ListaConciliacion& izq, ListaConciliacion& der) {
    QStringList idsIzq, idsDer;
    for (const FilaLista& f : izq.mostradas())
        if (sinVinculo(f)) idsIzq.append(textoId(f.id));
    for (const FilaLista& f : der.mostradas())
        if (sinVinculo(f)) idsDer.append(textoId(f.id));
    izq.modificarMostradas([&](qint64, FilaLista& f) {
        if (sinVinculo(f)) f.vinculo = textoVinculo(idsDer);
    });
    der.modificarMostradas([&](qint64, FilaLista& f) {
        if (sinVinculo(f)) f.vinculo = textoVinculo(idsIzq);
    });
}

// "Aplicar" as it was worked out over every row: refresh the icons, join the checked rows without
// a link in list order, refresh again, total row by row. The command must leave the same.
struct Referencia {
    GruposVinculo grupos;
    Totales totales;
    // What each stored row holds: the save runs between the refreshes, and of two rows of one ID
    // the later one in the list then is what stays.
    QHash<qint64, QString> guardadoIzquierda, guardadoDerecha;
};
Referencia aplicarCompleto(const core::Sesion& sesion, ListaConciliacion& izq, ListaConciliacion& der) {
    // Each refresh reads every link text, as if none had been read before.
    const auto refrescar = [&] {
        izq.lecturaVinculos().reset();
        der.lecturaVinculos().reset();
        return RefrescarIconos(izq, der);
    };
    refrescar();
    unirSinVinculo(izq, der);
    Referencia r;
    for (const FilaLista& f : izq.mostradas())
        if (f.id != 0) r.guardadoIzquierda[f.id] = f.vinculo;
    for (const FilaLista& f : der.mostradas())
        if (f.id != 0) r.guardadoDerecha[f.id] = f.marcada ? f.vinculo : QString();
    r.grupos = refrescar();
    r.totales = CalcularTotalesFilaPorFila(sesion, izq, der);
    return r;
}

// The state a window reaches for a seed: rows filled, a refresh, perhaps a sort by another column,
// totals shown, then a few rows ticked or unticked by the person. The same seed gives the same
// lists, sort state and kept sums.
Totales preparar(unsigned semilla, core::Sesion& sesion, ListaConciliacion& izquierda,
                 ListaConciliacion& derecha) {
    Azar azar(semilla);
    sesion.CantidadDecimales = decimalesDe(semilla);
    izquierda.fijarSesion(&sesion);
    derecha.fijarSesion(&sesion);
    const bool cuatro = semilla % 4 == 0;
    std::vector<FilaLista> izqs = azar.filas(1000, azar.entre(0, 70), cuatro);
    std::vector<FilaLista> ders = azar.filas(5000, azar.entre(0, 70), cuatro);
    for (FilaLista& f : izqs) f.vinculo = azar.vinculo(ders);
    for (FilaLista& f : ders) f.vinculo = azar.vinculo(izqs);
    ayuda::llenar(izquierda, izqs);
    ayuda::llenar(derecha, ders);
    if (!azar.cada(4)) RefrescarIconos(izquierda, derecha);
    if (azar.cada(3)) izquierda.ordenarPorColumna(azar.entre(0, izq::kColumnas - 1));
    if (azar.cada(3)) derecha.ordenarPorColumna(azar.entre(0, der::kColumnas - 1));
    CalcularTotales(sesion, izquierda, derecha);
    for (int k = azar.entre(0, 12); k > 0; --k) {
        ListaConciliacion& l = azar.cada(2) ? izquierda : derecha;
        if (l.cantidadMostradas() == 0) continue;
        const auto i = azar.entre(0, static_cast<int>(l.cantidadMostradas()) - 1);
        l.setData(l.index(i, 0), static_cast<int>(azar.cada(2) ? Qt::Checked : Qt::Unchecked),
                  Qt::CheckStateRole);
    }
    return CalcularTotales(sesion, izquierda, derecha);
}

TEST(AplicarAleatorio, DejaFilasIconosOrdenTotalesYGuardadoComoLaCuentaCompleta) {
    for (unsigned semilla = 1; semilla <= 40; ++semilla) {
        SCOPED_TRACE(semilla);
        prueba::EntornoPrueba entorno;
        ListaConciliacion izquierda{Lado::Izquierda}, derecha{Lado::Derecha};
        const Totales antes = preparar(semilla, entorno.sesion(), izquierda, derecha);
        esperarIguales(antes, CalcularTotalesFilaPorFila(entorno.sesion(), izquierda, derecha));
        // Most rows are stored; a few left rows are not.
        for (const FilaLista& f : izquierda.mostradas())
            if (f.id != 0 && f.id % 19 != 0)
                entorno.ejecutar("INSERT OR IGNORE INTO MV_CONCILIACION (ID, IDCONCILIACION) VALUES (?, '1')",
                                 {f.id});
        for (const FilaLista& f : derecha.mostradas())
            if (f.id != 0)
                entorno.ejecutar(
                    "INSERT OR IGNORE INTO MV_CONCILIACION_AUX (ID, IdConciliacion) VALUES (?, '1')", {f.id});

        ListaConciliacion refIzq{Lado::Izquierda}, refDer{Lado::Derecha};
        preparar(semilla, entorno.sesion(), refIzq, refDer);
        ASSERT_EQ(filasVistas(refIzq), filasVistas(izquierda));
        ASSERT_EQ(filasVistas(refDer), filasVistas(derecha));
        const Referencia ref = aplicarCompleto(entorno.sesion(), refIzq, refDer);

        bool huboError = false, habilitado = true;
        const CabeceraConciliacion cabecera{.numero = "1", .modo = "BCO", .cuenta = "1110"};
        const ResultadoConciliar r = CmdConciliar(entorno.sesion(), izquierda, derecha, cabecera,
                                                  Moneda::desdeEntero(100000000), huboError, habilitado);
        ASSERT_TRUE(r.aplicada);
        ASSERT_FALSE(huboError);

        EXPECT_EQ(filasVistas(izquierda), filasVistas(refIzq));
        EXPECT_EQ(filasVistas(derecha), filasVistas(refDer));
        EXPECT_EQ(r.grupos.izquierda, ref.grupos.izquierda);
        EXPECT_EQ(r.grupos.derecha, ref.grupos.derecha);
        esperarIguales(r.totales, ref.totales);
        // What the lists keep for the next command is still the row-by-row count.
        esperarIguales(CalcularTotales(entorno.sesion(), izquierda, derecha), ref.totales);

        const auto guardado = [&](const QHash<qint64, QString>& esperado, const char* sql) {
            for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
                const QVariant v = entorno.valor(QString::fromLatin1(sql), {it.key()});
                if (v.isValid()) {
                    EXPECT_EQ(v.toString().toStdString(), it.value().toStdString()) << it.key();
                }
            }
        };
        guardado(ref.guardadoIzquierda, "SELECT CONCILIADOCON FROM MV_CONCILIACION WHERE ID = ?");
        guardado(ref.guardadoDerecha, "SELECT CONCILIA FROM MV_CONCILIACION_AUX WHERE ID = ?");
    }
}

// A list with the same rows, in the same order, that has read nothing yet.
void copiar(const ListaConciliacion& de, ListaConciliacion& a) {
    a.vaciar();
    a.agregar(std::vector<FilaLista>(de.mostradas().begin(), de.mostradas().end()));
}

// A refresh that reads every link text again, as if no refresh had run before.
GruposVinculo refrescoCompleto(ListaConciliacion& izq, ListaConciliacion& der) {
    izq.lecturaVinculos().reset();
    der.lecturaVinculos().reset();
    return RefrescarIconos(izq, der);
}

// "Aplicar" over rows read from scratch: a full refresh, the group joined, a full refresh.
GruposVinculo aplicarDesdeCero(ListaConciliacion& izq, ListaConciliacion& der) {
    refrescoCompleto(izq, der);
    unirSinVinculo(izq, der);
    return refrescoCompleto(izq, der);
}

// One window through many commands: each "Aplicar" and each refresh reads only the link texts
// that changed since the last one, and must still leave the icons, groups and order of a refresh
// that reads them all. Between them the person ticks rows, releases links (a row unchecked and
// unlinked, as the check events leave it, or the rows its link named), links rows by hand (texts
// alike but for case, stale IDs), sorts by a column, and rows come and go.
TEST(AplicarAleatorio, EnUnaSerieDeComandosCadaRefrescoEsElDeLeerloTodo) {
    for (unsigned semilla = 1; semilla <= 40; ++semilla) {
        SCOPED_TRACE(semilla);
        prueba::EntornoPrueba entorno;
        ListaConciliacion izquierda{Lado::Izquierda}, derecha{Lado::Derecha};
        preparar(semilla, entorno.sesion(), izquierda, derecha);
        Azar azar(semilla * 7919);
        const CabeceraConciliacion cabecera{.numero = "1", .modo = "BCO", .cuenta = "1110"};
        for (int paso = 0; paso < 25; ++paso) {
            SCOPED_TRACE(paso);
            ListaConciliacion& l = azar.cada(2) ? izquierda : derecha;
            ListaConciliacion& otra = &l == &izquierda ? derecha : izquierda;
            const int n = static_cast<int>(l.cantidadMostradas());
            const qint64 i = n > 0 ? azar.entre(0, n - 1) : -1;
            switch (azar.entre(0, 9)) {
                case 0:
                case 1: {
                    ListaConciliacion refIzq{Lado::Izquierda}, refDer{Lado::Derecha};
                    copiar(izquierda, refIzq);
                    copiar(derecha, refDer);
                    const GruposVinculo ref = aplicarDesdeCero(refIzq, refDer);
                    bool huboError = false, habilitado = true;
                    const ResultadoConciliar r =
                        CmdConciliar(entorno.sesion(), izquierda, derecha, cabecera,
                                     Moneda::desdeEntero(100000000), huboError, habilitado);
                    ASSERT_TRUE(r.aplicada);
                    ASSERT_EQ(filasVistas(izquierda), filasVistas(refIzq));
                    ASSERT_EQ(filasVistas(derecha), filasVistas(refDer));
                    ASSERT_EQ(r.grupos.izquierda, ref.izquierda);
                    ASSERT_EQ(r.grupos.derecha, ref.derecha);
                    break;
                }
                case 2: {
                    ListaConciliacion refIzq{Lado::Izquierda}, refDer{Lado::Derecha};
                    copiar(izquierda, refIzq);
                    copiar(derecha, refDer);
                    const GruposVinculo ref = refrescoCompleto(refIzq, refDer);
                    const GruposVinculo r = RefrescarIconos(izquierda, derecha);
                    ASSERT_EQ(filasVistas(izquierda), filasVistas(refIzq));
                    ASSERT_EQ(filasVistas(derecha), filasVistas(refDer));
                    ASSERT_EQ(r.izquierda, ref.izquierda);
                    ASSERT_EQ(r.derecha, ref.derecha);
                    break;
                }
                case 3:
                case 4:
                    // Rows ticked for the next group.
                    for (int k = azar.entre(1, 4); k > 0 && n > 0; --k)
                        l.fijarMarca(azar.entre(0, n - 1), true);
                    break;
                case 5:
                    // A release: the row unchecked and unlinked, and on the other list the rows
                    // whose link named it.
                    if (i >= 0) {
                        const qint64 id = l.id(i);
                        l.fijarMarca(i, false);
                        l.fijarVinculo(i, QString());
                        for (qint64 j = 0; j < otra.cantidadMostradas(); ++j)
                            if (id != 0 && vinculoNombra(otra.fila(j).vinculo, id)) {
                                otra.fijarMarca(j, false);
                                otra.fijarVinculo(j, QString());
                            }
                    }
                    break;
                case 6:
                    if (i >= 0) l.fijarVinculo(i, azar.vinculo(otra.mostradas()));
                    break;
                case 7:
                    l.ordenarPorColumna(azar.entre(0, l.cantidadColumnas() - 1));
                    break;
                case 8:
                    l.agregar(azar.filas(9000 + paso * 10, azar.entre(1, 2), false));
                    break;
                default:
                    if (i >= 0) l.quitar({i});
                    break;
            }
        }
    }
}

// Rows as a reload with "Ver Movimientos Conciliados" unticked reads them: most stored reconciled
// (checked, naming a partner), which the list hides; some stored reconciled but unchecked, which it
// shows until they are ticked.
std::vector<FilaLista> conciliadasAlCargar(Azar& azar, qint64 primerId, bool cuatroDecimales) {
    std::vector<FilaLista> v = azar.filas(primerId, azar.entre(0, 12), cuatroDecimales);
    for (FilaLista& f : v) {
        f.conciliadaAlCargar = true;
        f.marcada = !azar.cada(4);
        f.vinculo = QStringLiteral("|%1|").arg(primerId + 7);
    }
    return v;
}

// After a change of many rows the list shows exactly the rows its filter does not hide.
void esperarFiltrada(const ListaConciliacion& l) {
    for (const FilaLista& f : l.mostradas()) EXPECT_FALSE(l.oculta(f)) << f.id;
    for (const FilaLista& f : l.ocultas()) EXPECT_TRUE(l.oculta(f)) << f.id;
}

// The kept sums against the row-by-row count through every kind of edit a list takes, hidden rows
// among them: the comparison's and the other changes of many rows, releases of hidden rows.
TEST(SumasLista, SiguenALaCuentaFilaPorFilaEnCadaCambio) {
    prueba::EntornoPrueba entorno;
    for (unsigned semilla = 1; semilla <= 30; ++semilla) {
        SCOPED_TRACE(semilla);
        Azar azar(semilla);
        entorno.sesion().CantidadDecimales = decimalesDe(semilla);
        ListaConciliacion izquierda{Lado::Izquierda}, derecha{Lado::Derecha};
        derecha.fijarSesion(&entorno.sesion());
        const bool cuatro = semilla % 3 == 0;
        ayuda::llenar(izquierda, azar.filas(1, azar.entre(0, 40), cuatro));
        ayuda::llenar(derecha, azar.filas(500, azar.entre(0, 40), cuatro));
        if (semilla % 2 == 0) {
            izquierda.agregar(conciliadasAlCargar(azar, 300, cuatro));
            derecha.agregar(conciliadasAlCargar(azar, 800, cuatro));
        }
        for (int paso = 0; paso < 80; ++paso) {
            SCOPED_TRACE(paso);
            ListaConciliacion& l = azar.cada(2) ? izquierda : derecha;
            const int n = static_cast<int>(l.cantidadMostradas());
            const qint64 i = n > 0 ? azar.entre(0, n - 1) : -1;
            const qint64 oculta =
                l.enColeccion() > n ? azar.entre(n, static_cast<int>(l.enColeccion()) - 1) : -1;
            // The lists a change of many rows went through.
            std::vector<const ListaConciliacion*> filtradas;
            switch (azar.entre(0, 13)) {
                case 0:
                    if (i >= 0) l.fijarMarca(i, !l.fila(i).marcada);
                    break;
                case 1:
                    if (i >= 0) l.fijarVinculo(i, azar.cada(2) ? QString() : QStringLiteral("|7|"));
                    break;
                case 2:
                    if (i >= 0) l.fijarVinculo(std::vector<qint64>{i, 0}, azar.vinculo(l.mostradas()));
                    break;
                case 3:
                    if (i >= 0)
                        ayuda::cambiar(
                            l, i, [&](FilaLista& f) { f.importe = Moneda::desdeEntero(azar.entre(-9, 9)); });
                    break;
                case 4:
                    l.agregar(azar.filas(900, azar.entre(1, 3), cuatro));
                    break;
                case 5:
                    if (i >= 0) l.quitar({i});
                    break;
                case 6:
                    l.ordenarPorColumna(azar.entre(0, 6));
                    break;
                case 7:
                    if (i >= 0)
                        l.setData(l.index(static_cast<int>(i), 0), static_cast<int>(Qt::Checked),
                                  Qt::CheckStateRole);
                    break;
                case 8:
                    if (i >= 0) l.fijarGuardada(i, FilaLista::MarcaGuardada{true, QStringLiteral("|1|")});
                    break;
                case 9: {
                    // "Comparar" on amounts within five cents.
                    CamposComparados campos{};
                    campos[campo::kImporte] = true;
                    aplicarEmparejamiento(
                        emparejar(izquierda, derecha, campos, Moneda::desdeDiezmilesimos(500)), izquierda,
                        derecha);
                    filtradas = {&izquierda, &derecha};
                    break;
                }
                case 10:
                    l.modificarMostradas([&](qint64, FilaLista& f) {
                        if (azar.cada(3)) f.marcada = !f.marcada;
                        if (azar.cada(4)) f.vinculo = azar.vinculo(l.mostradas());
                    });
                    filtradas = {&l};
                    break;
                case 11:
                    // A release: hidden rows unticked or their links taken.
                    l.modificarColeccion([&](qint64 k, FilaLista& f) {
                        if (k < n || !azar.cada(3)) return;
                        if (azar.cada(2))
                            f.marcada = false;
                        else
                            f.vinculo.clear();
                    });
                    filtradas = {&l};
                    break;
                case 12:
                    if (oculta < 0) break;
                    l.modificarFilas({oculta}, [&](FilaLista& f) {
                        f.marcada = false;
                        f.importe = Moneda::desdeEntero(azar.entre(-9, 9));
                    });
                    filtradas = {&l};
                    break;
                default:
                    // A hidden row's link taken alone.
                    if (oculta >= 0) l.fijarVinculo(oculta, QString());
                    break;
            }
            for (const ListaConciliacion* f : filtradas) esperarFiltrada(*f);
            esperarIguales(CalcularTotales(entorno.sesion(), izquierda, derecha),
                           CalcularTotalesFilaPorFila(entorno.sesion(), izquierda, derecha));
        }
    }
}

// Totals near the money's range: sums that could leave it on the way are counted row by row, so
// the label still says where the running total left the range.
TEST(SumasLista, CercaDelLimiteCuentaFilaPorFila) {
    prueba::EntornoPrueba entorno;
    entorno.sesion().CantidadDecimales = QStringLiteral("2");
    ListaConciliacion izquierda{Lado::Izquierda}, derecha{Lado::Derecha};
    // Two of these pass the range; each fits two decimals.
    const Moneda grande = Moneda::desdeDiezmilesimos((std::numeric_limits<qint64>::max() / 200 + 1) * 100);
    std::vector<FilaLista> filas(3);
    filas[0].importe = grande;
    filas[1].importe = grande;
    filas[2].importe = -grande;
    for (FilaLista& f : filas) f.marcada = true;
    ayuda::llenar(izquierda, filas);
    const Totales t = CalcularTotales(entorno.sesion(), izquierda, derecha);
    esperarIguales(t, CalcularTotalesFilaPorFila(entorno.sesion(), izquierda, derecha));
    EXPECT_EQ(t.totConc, kFueraDeRango);
    EXPECT_FALSE(izquierda.sumasExactas(2).has_value());
    // One row alone cannot leave the range: its sums are kept.
    izquierda.quitar({1, 2});
    EXPECT_TRUE(izquierda.sumasExactas(2).has_value());
    esperarIguales(CalcularTotales(entorno.sesion(), izquierda, derecha),
                   CalcularTotalesFilaPorFila(entorno.sesion(), izquierda, derecha));
}

}  // namespace
}  // namespace trelvada::conciliacion
