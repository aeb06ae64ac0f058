/*
 * Checks what reloading a stored reconciliation lists, ticks, totals and writes. The tests store
 * ledger, left and right rows through the fixture, queue replies for the dialogs they expect, call
 * CargarConciliacion, and then compare the lists in memory with the tables, labels and recorded
 * dialogs. Rows are identified by ID, with left IDs below 10 and right IDs from 11 in the small
 * cases, so a link such as |11| on the left names its partner on the right. The last test is a
 * timing run over generated rows and is disabled by default.
 */
#include <QElapsedTimer>
#include <QSqlQuery>
#include <set>
#include <utility>

#include "RecargaPrueba.h"
#include "reconciliation/matching/VentanaMatching.h"

namespace trelvada::conciliacion::prueba_recarga {
namespace {

using Marcas = std::set<std::pair<qint64, bool>>;  // (ID, checked) of every listed row

// Collecting into a set makes the comparison independent of list order; a failure shows which ID
// or tick differs.
Marcas marcas(const ListaConciliacion& l) {
    Marcas r;
    for (qint64 i = 0; i < l.cantidadMostradas(); ++i) r.insert({l.id(i), l.fila(i).marcada});
    return r;
}

struct CasoListado {
    const char* nombre;
    const char* modo;
    bool ver;
    Marcas izquierda, derecha;
    const char* comprobanteDerecha;  // right cell 4 by mode
};

// GoogleTest finds this overload through the namespace of the type and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const CasoListado& c, std::ostream* os) {
    *os << c.nombre;
}

class Listado : public RecargaPrueba, public ::testing::WithParamInterface<CasoListado> {};

// Which stored rows the reload lists and ticks, by the check box, in both modes.
TEST_P(Listado, ListaYMarcaSegunVerConciliados) {
    // The same eight rows are stored for every case; only the mode, the check box and the type of
    // the header change. The header is stored beforehand so that the load has none to add.
    const CasoListado& c = GetParam();
    modo(c.modo);
    verConciliados(c.ver);
    cabecera(QStringLiteral("7"), QString::fromLatin1(c.modo));
    // Left: reconciled (linked to 11), pending, Null flag, another reconciliation's.
    izquierda(
        {.id = 1, .secuencia = 1, .importe = -200.0, .conciliado = 1, .vinculo = QStringLiteral("|11|")});
    izquierda({.id = 2, .secuencia = 2, .importe = -1234.5});
    // Expected in no case: a Null flag keeps the row out of the left list even when reconciled
    // rows are shown.
    izquierda({.id = 3, .secuencia = 3, .conciliado = QVariant()});
    // Stored under number 8, so a reload of 7 must leave it out.
    izquierda({.id = 4, .secuencia = 4, .numero = QStringLiteral("8")});
    // Right: linked, blanks only, flag set but no link, another reconciliation's.
    derecha({.id = 11, .importe = 200.0, .conciliado = 1, .vinculo = QStringLiteral("|1|")});
    // A link of blanks counts as no link, so the row is listed unticked in all four cases. It
    // holds IDC as its voucher ID and, by default, CHQ as its voucher, which lets the mode check
    // below tell the two columns apart.
    derecha({.id = 12,
             .importe = -50.0,
             .conciliado = 0,
             .vinculo = QStringLiteral("   "),
             .idComprobante = "IDC"});
    // On the right the link decides, not the flag: with flag 1 and a Null link, this row is still
    // listed unticked, even with the check box off.
    derecha({.id = 13, .conciliado = 1, .vinculo = QVariant()});
    derecha({.id = 14, .numero = QStringLiteral("8")});

    // With false as last argument both sides are reloaded; true reloads the right side only.
    CargarConciliacion(m, aviso, false);

    EXPECT_EQ(marcas(m.Lvw), c.izquierda);
    EXPECT_EQ(marcas(m.Lvw2), c.derecha);
    // Cells as stored, amounts padded to 15; nothing was written back.
    EXPECT_EQ(celda(m.Lvw, 2, izq::kFecha), "10/01/2024");
    EXPECT_EQ(celda(m.Lvw, 2, izq::kComprobante), "000100000123A");
    EXPECT_EQ(celda(m.Lvw, 2, izq::kCheque), "CHQ");
    // Six blanks plus the nine characters of -1,234.50 make the width of 15.
    EXPECT_EQ(celda(m.Lvw, 2, izq::kImporte), "      -1,234.50");
    EXPECT_EQ(celda(m.Lvw, 2, izq::kSecuencia), "2");
    EXPECT_EQ(celda(m.Lvw, 2, izq::kPeriodo), "2024");
    EXPECT_EQ(celda(m.Lvw2, 12, der::kImporte), "         -50.00");
    EXPECT_EQ(celda(m.Lvw2, 12, der::kComprobante), QString::fromLatin1(c.comprobanteDerecha));
    // The three blanks reach the cell untrimmed, although they count as no link.
    EXPECT_EQ(celda(m.Lvw2, 12, der::kConcilia), "   ");
    // Read from the table, so it holds too in the cases where row 1 is not listed.
    EXPECT_EQ(izq(1, "CONCILIADO").toInt(), 1);
    EXPECT_EQ(der(11, "CONCILIA").toString(), "|1|");
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 1);
    EXPECT_TRUE(resumenes().isEmpty());
    EXPECT_EQ(aviso.estado(), sesion::Dll_Display::Estado::Cerrado);
}

// Ticking the check box adds the linked pair 1 and 11 and changes nothing else; the mode changes
// only the voucher shown on the right. The case name becomes part of the test name, so it must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Casos, Listado,
    ::testing::Values(
        CasoListado{"bancoSinConciliados", "BCO", false, {{2, false}}, {{12, false}, {13, false}}, "CHQ"},
        CasoListado{"bancoConConciliados",
                    "BCO",
                    true,
                    {{1, true}, {2, false}},
                    {{11, true}, {12, false}, {13, false}},
                    "CHQ"},
        CasoListado{"cuentaSinConciliados", "CTA", false, {{2, false}}, {{12, false}, {13, false}}, "IDC"},
        CasoListado{"cuentaConConciliados",
                    "CTA",
                    true,
                    {{1, true}, {2, false}},
                    {{11, true}, {12, false}, {13, false}},
                    "IDC"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(RecargaPrueba, EscribeLaCabeceraSoloCuandoFalta) {
    CargarConciliacion(m, aviso, false);
    // The number is stored padded, so the query has to pad it as well.
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB", "Idconciliacion = ? AND TIPO = 'BCO'", {numero("7")}), 1);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 0);
    EXPECT_EQ(m.Lvw2.cantidadMostradas(), 0);

    // A header of the other mode under the number counts as present.
    caja("IdConciliacion", "9");
    cabecera(QStringLiteral("9"), QStringLiteral("CTA"));
    CargarConciliacion(m, aviso, false);
    // Counted without the type: a second header written for the current mode would make this 2.
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB", "Idconciliacion = ?", {numero("9")}), 1);
}

TEST_F(RecargaPrueba, SoloLadoDerechoConservaLaIzquierda) {
    verConciliados(true);
    cabecera(QStringLiteral("7"), QStringLiteral("BCO"));
    izquierda({.id = 1, .secuencia = 1, .conciliado = 1, .vinculo = QStringLiteral("|11|")});
    izquierda({.id = 2, .secuencia = 2});
    derecha({.id = 11, .conciliado = 1, .vinculo = QStringLiteral("|1|")});
    CargarConciliacion(m, aviso, false);
    // Changes the row in memory only; the table still says Guardada. If the next load read the
    // left side again, the mark would be lost.
    m.Lvw.modificarMostradas([&](qint64 i, FilaLista& f) {
        if (i == fila(m.Lvw, 2)) f.concepto = QStringLiteral("tocada");
    });

    // Stored after the first load, so seeing it listed later proves that the right side was read
    // again.
    derecha({.id = 12});
    CargarConciliacion(m, aviso, true);

    EXPECT_EQ(marcas(m.Lvw), (Marcas{{1, true}, {2, false}}));
    EXPECT_EQ(celda(m.Lvw, 2, izq::kConcepto), "tocada");
    EXPECT_EQ(marcas(m.Lvw2), (Marcas{{11, true}, {12, false}}));
    // Compares addresses: after a right-only load the current item must belong to the right list.
    EXPECT_EQ(m.ItemActual.lista, &m.Lvw2);
}

// A statement movement stored ticked without a partner is listed unticked; a save stores it so.
TEST_F(RecargaPrueba, MovimientoMarcadoSinVinculoSeGuardaComoSeVe) {
    cabecera(QStringLiteral("7"), QStringLiteral("BCO"));
    derecha({.id = 11, .conciliado = 1});
    CargarConciliacion(m, aviso, false);
    // Stops here if the row is listed ticked, since the save below is meant to start from an
    // unticked row.
    ASSERT_EQ(marcas(m.Lvw2), (Marcas{{11, false}}));

    ActualizarDatos(m);

    EXPECT_FALSE(m.HuboError);
    // The stored flag goes from 1 to 0 because the save writes what the list shows.
    EXPECT_EQ(der(11, "CONCILIADO").toInt(), 0);
}

// Leaving at the error dialog closes the notice; going on (5) loads the lists all the same.
TEST_F(RecargaPrueba, ErrorDeLaCabeceraSeContestaEnElDialogo) {
    // A row is stored so that the empty list after the first load means the load stopped, not that
    // there was nothing to show.
    izquierda({.id = 2, .secuencia = 2});
    caja("FechaD", "99/99/2024");  // the header's date cannot be stored

    entorno.dialogos.responder(respuesta::kAnular);
    CargarConciliacion(m, aviso, false);
    EXPECT_EQ(entorno.dialogos.registros().size(), 1);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 0);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 0);
    EXPECT_EQ(aviso.estado(), sesion::Dll_Display::Estado::Cerrado);

    // Drops the dialog recorded by the first load, so the count of 2 below covers the second load
    // alone.
    entorno.dialogos.limpiar();
    // Replies are used in the order queued: the header error comes first, then the one from the
    // refresh. The bad FechaD is still in place and causes both.
    entorno.dialogos.responder(respuesta::kIgnorar);  // the header
    entorno.dialogos.responder(respuesta::kAnular);   // the refresh's ledger filter
    CargarConciliacion(m, aviso, false);
    EXPECT_EQ(marcas(m.Lvw), (Marcas{{2, false}}));
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 0);
    EXPECT_EQ(entorno.dialogos.registros().size(), 2);
    EXPECT_EQ(aviso.estado(), sesion::Dll_Display::Estado::Cerrado);
}

// The two flags are never set together: a read-only load runs no refresh, so there would be no
// write to refuse.
struct CasoFinRecarga {
    const char* nombre;
    bool soloLectura;
    bool refrescoAbandonado;  // the refresh's write refused and the person leaves it
};

void PrintTo(const CasoFinRecarga& c, std::ostream* os) {
    *os << c.nombre;
}

class FinRecarga : public RecargaPrueba, public ::testing::WithParamInterface<CasoFinRecarga> {};

// However the reload ends, the totals are the signed sums of the rows listed: after the refresh,
// without one (a read-only reconciliation is shown as stored), and after a refresh left at an error.
TEST_P(FinRecarga, TotalesConSignoDeLasFilasListadas) {
    const CasoFinRecarga& c = GetParam();
    modo("BCO");
    verConciliados(true);
    cabecera(QStringLiteral("7"), QStringLiteral("BCO"));
    // An H line of 200 corresponds to the stored -200.00 of row 1, so the refresh finds its amount
    // unchanged.
    asiento({.secuencia = 1, .dh = QStringLiteral("H"), .importe = 200});
    // With 70 in the ledger against 50 stored, the refresh has to update row 2 and so runs into
    // the trigger. In the other cases both amounts are 50.
    asiento({.secuencia = 2, .importe = c.refrescoAbandonado ? 70.0 : 50.0});
    izquierda(
        {.id = 1, .secuencia = 1, .importe = -200.0, .conciliado = 1, .vinculo = QStringLiteral("|11|")});
    izquierda({.id = 2, .secuencia = 2, .importe = 50.0});
    derecha({.id = 11, .importe = -200.0, .conciliado = 1, .vinculo = QStringLiteral("|1|")});
    derecha({.id = 12, .importe = -30.0});
    QSqlQuery q(entorno.datos().base());
    if (c.refrescoAbandonado) {
        // The trigger makes SQLite fail any update of the left table, while reads and inserts
        // still work. It is created after the rows are stored and before the load.
        ASSERT_TRUE(
            q.exec(QStringLiteral("CREATE TRIGGER rechazo BEFORE UPDATE ON MV_CONCILIACION BEGIN "
                                  "SELECT RAISE(ABORT, 'fila bloqueada'); END")));
        entorno.dialogos.responder(respuesta::kCancelar);
    }
    m.SoloLectura = c.soloLectura;

    CargarConciliacion(m, aviso, false);

    // Proves that the error dialog really appeared in the abandoned case: its queued reply was
    // used up.
    EXPECT_FALSE(entorno.dialogos.quedanRespuestas());
    EXPECT_EQ(marcas(m.Lvw), (Marcas{{1, true}, {2, false}}));
    // Still 50.00 in the abandoned case, not the 70.00 of the ledger: a refused write must not
    // show in the list.
    EXPECT_EQ(celda(m.Lvw, 2, izq::kImporte).trimmed(), "50.00");
    // On the left, ticked row 1 gives -200.00 and pending row 2 gives 50.00; on the right, rows 11
    // and 12 give -200.00 and -30.00.
    const std::pair<const QString&, const char*> esperadas[] = {
        {etq::lblTotConc, "-200.00"},  {etq::lblTotNConc, "50.00"},    {etq::lblTotConc2, "-200.00"},
        {etq::lblTotNConc2, "-30.00"}, {etq::lblSaldoConc, "-200.00"}, {etq::lblSaldoAConc, "50.00"},
        {etq::LblDif2, "0.00"}};
    for (const auto& [etiqueta, texto] : esperadas)
        EXPECT_EQ(m.etiqueta(etiqueta).toStdString(), texto) << etiqueta.toStdString();
    EXPECT_EQ(m.importeEtiqueta(etq::lblTotConc), Moneda::desdeEntero(-200));
}

INSTANTIATE_TEST_SUITE_P(Casos, FinRecarga,
                         ::testing::Values(CasoFinRecarga{"refrescada", false, false},
                                           CasoFinRecarga{"soloLectura", true, false},
                                           CasoFinRecarga{"refrescoAbandonado", false, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Run by hand: pruebas_reconciliation --gtest_also_run_disabled_tests --gtest_filter='*Medir*'
TEST_F(RecargaPrueba, DISABLED_MedirRecargaYRefrescoDe100k) {
    constexpr int n = 100000;
    // Half the rows are linked and would be left out without this, and the row counts at the end
    // would not reach n.
    verConciliados(true);
    cabecera(QStringLiteral("7"), QStringLiteral("BCO"));
    QSqlQuery q(entorno.datos().base());
    // Yields x from 1 to n and is put in front of each insert. The arg() call works on this prefix
    // alone, so the percent signs of printf and modulo in the text appended later are not taken
    // for place markers.
    const QString serie =
        QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) ")
            .arg(n);
    // Days run from 01 to 28, so every date falls in the January range of the fixture. For
    // example, x = 3 gives an H line of 3.25 on 2024-01-04.
    ASSERT_TRUE(q.exec(
        serie +
        QStringLiteral(
            "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, "
            "Detalle, "
            "SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG) SELECT '1110', '2024-01-' || "
            "printf('%02d', 1 + x % 28), 'FC', '0001', printf('%08d', x), 'A', CASE WHEN x % 2 = 0 THEN 'D' "
            "ELSE 'H' "
            "END, x % 1000 + 0.25, 'Detalle', x, 1, x, 2024, 'A' FROM c")));
    // Every line stored; every tenth amount changed in the ledger since; half the rows linked.
    ASSERT_TRUE(q.exec(serie + QStringLiteral("INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, "
                                              "SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, "
                                              "TIPO_REG, FECHAMOV, TC, IDCOMPROBANTE, COMPROBANTE, IMPORTE, "
                                              "CONCEPTO, CONCILIADO, CONCILIADOCON) "
                                              "SELECT '              7', '1110', x, 1, x, 2024, 'A', "
                                              "'2024-01-' || printf('%02d', 1 + x % 28), 'FC', "
                                              "'0001' || printf('%08d', x) || 'A', '', (CASE WHEN x % 2 = 0 "
                                              "THEN 1 ELSE -1 END) * (x % 1000 + 0.25 + "
                                              "CASE WHEN x % 10 = 0 THEN 1 ELSE 0 END), 'Detalle', x % 2, "
                                              "CASE WHEN x % 2 = 1 THEN '|' || x || '|' ELSE "
                                              "'' END FROM c")));
    // Odd rows are linked to their own number on both sides, so x = 3 carries |3| here and in the
    // left table. The reconciliation number is written out with its padding, as this SQL does not
    // go through numero().
    ASSERT_TRUE(
        q.exec(serie + QStringLiteral("INSERT INTO MV_CONCILIACION_AUX (ID, IdConciliacion, CUENTA, "
                                      "FechaMov, Comprobante, Importe, Concepto, "
                                      "CONCILIADO, CONCILIA) SELECT x, '              7', '1110', "
                                      "'2024-01-15', '', x % 1000, 'Extracto', "
                                      "x % 2, CASE WHEN x % 2 = 1 THEN '|' || x || '|' ELSE '' END FROM c")));

    QElapsedTimer t;
    t.start();
    CargarConciliacion(m, aviso, false);  // with the refresh (a tenth of the amounts changed) and the icons
    const qint64 recarga = t.elapsed();
    t.restart();
    RefrescarMovimientosBco(m, aviso, true);  // "Actualizar": nothing new, nothing changed
    const qint64 refresco = t.elapsed();
    t.restart();
    RefrescarIconos(m);
    const qint64 iconos = t.elapsed();
    // Times are printed and not checked, since they depend on the machine; only the counts and the
    // summary can fail the test.
    std::printf("%d filas por lado: recarga completa %lld ms; refresco %lld ms; iconos %lld ms\n", n,
                static_cast<long long>(recarga), static_cast<long long>(refresco),
                static_cast<long long>(iconos));
    EXPECT_EQ(m.Lvw.cantidadMostradas(), n);
    EXPECT_EQ(m.Lvw2.cantidadMostradas(), n);
    // Needed before first(), which must not be called on an empty list.
    ASSERT_FALSE(resumenes().isEmpty());
    // The summary of the reload: 0 new, 10,000 changed, 0 removed. For x = 10 the ledger says
    // 10.25 and the stored row 11.25; multiples of ten are even, so the changed rows are all
    // unlinked ones.
    EXPECT_EQ(resumenes().first(), resumen(0, n / 10, 0));
}

}  // namespace
}  // namespace trelvada::conciliacion::prueba_recarga
