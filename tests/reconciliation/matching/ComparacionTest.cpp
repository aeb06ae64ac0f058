/*
 * Checks how rows of a left and a right reconciliation list are paired, at three levels. The table
 * of single pairs and the list tests go through comparar, which fills both lists, computes the
 * matching and applies it, so they judge the marks, links and colours left on the rows. The
 * command tests call cmdComparar, which adds field selection, messages, totals and cancellation
 * around the same matching. The last test gives identical random rows to comparar and to
 * compararLiteral and demands equal results row by row, so a change to the matching rules has to
 * reach both.
 */
#include <gtest/gtest.h>

#include <random>

#include "ComparacionLiteral.h"
#include "FilasDePrueba.h"
#include "reconciliation/matching/Comparacion.h"
#include "reconciliation/matching/Mensajes.h"
#include "reconciliation/window/Mensajes.h"
#include "support/Entorno.h"

namespace trelvada::conciliacion {
namespace {

using ayuda::Der;
using ayuda::Izq;

// Builds a field selection from field indexes. The empty braces clear every flag first, so fields
// not listed are off, and an empty list gives a selection with nothing chosen.
CamposComparados soloCampos(std::initializer_list<int> cajas) {
    CamposComparados c{};
    for (int i : cajas) c[i] = true;
    return c;
}

// Amounts are written as text, so a tolerance such as 0.05 never passes through a binary
// floating-point value before it reaches Moneda.
Moneda m(const char* t) {
    return Moneda::desdeTexto(QString::fromLatin1(t));
}

// One left row against one right row: whether they pair, and whether they turn red.
struct CasoPar {
    // Becomes the last part of the gtest case name, so it must be unique in the table and made of
    // ASCII letters and digits.
    const char* nombre;
    CamposComparados campos;
    const char* tolerancia;
    Izq izquierda;
    Der derecha;
    // Independent of roja: a pair that fails can leave both rows uncoloured, as happens whenever
    // the amount is compared and falls outside the tolerance.
    bool empareja;
    bool roja;
};

class UnPar : public ::testing::TestWithParam<CasoPar> {};

// Pairs two lists filled with the rows.
void comparar(ListaConciliacion& izquierda, ListaConciliacion& derecha, std::vector<FilaLista> izqs,
              std::vector<FilaLista> ders, const CamposComparados& campos, Moneda tolerancia) {
    // The lists must be filled before emparejar reads them. The vectors are taken by value, so
    // callers that pass a named vector keep their rows unchanged and can use them again.
    ayuda::llenar(izquierda, std::move(izqs));
    ayuda::llenar(derecha, std::move(ders));
    // Matching and marking are two steps: emparejar returns its result, and the rows show marks,
    // links and colours once aplicarEmparejamiento has written that result to both lists.
    aplicarEmparejamiento(emparejar(izquierda, derecha, campos, tolerancia), izquierda, derecha);
}

TEST_P(UnPar, EmparejaOColoreaSegunLosCamposElegidos) {
    const CasoPar& c = GetParam();
    ListaConciliacion izquierda(Lado::Izquierda), derecha(Lado::Derecha);
    comparar(izquierda, derecha, {ayuda::fila(c.izquierda)}, {ayuda::fila(c.derecha)}, c.campos,
             m(c.tolerancia));
    const FilaLista& i = izquierda.fila(0);
    const FilaLista& d = derecha.fila(0);
    EXPECT_EQ(i.marcada, c.empareja);
    EXPECT_EQ(d.marcada, c.empareja);
    const ColorFila esperado = c.roja ? ColorFila::Rojo : ColorFila::Normal;
    EXPECT_EQ(i.color, esperado);
    EXPECT_EQ(d.color, esperado);
    if (c.empareja) {
        // The links cross over: each row stores the id of its partner between bars. With left id 1
        // and right id 9, the left row ends with |9| and the right row with |1|.
        EXPECT_EQ(i.vinculo, QStringLiteral("|") + c.derecha.id + QStringLiteral("|"));
        EXPECT_EQ(d.vinculo, QStringLiteral("|") + c.izquierda.id + QStringLiteral("|"));
    }
}

// These names are whole selections, while the same names under campo:: are indexes of one field.
// Unqualified kImporte therefore means "compare by amount alone".
const auto kImporte = soloCampos({campo::kImporte});
const auto kFechaImporte = soloCampos({campo::kFecha, campo::kImporte});
const auto kFechaConcepto = soloCampos({campo::kFecha, campo::kConcepto});
const auto kComprobante = soloCampos({campo::kComprobante});
const auto kFecha = soloCampos({campo::kFecha});

// Amounts are compared as displayed, rounded to two decimals, and the tolerance includes its edge:
// 100.00 and 100.06 pair at 0.06. Signs count, so 100 and -100 differ by 200 and fail at 199.99.
// An amount out of tolerance cancels the fields that did match, so equal dates with 5 against 6
// stay uncoloured. The extreme rows guard the subtraction: the opposite ends lie
// 1844674407370955.16 apart, more than the tolerance, and must not pair through overflow. Against
// 0.0005, displayed as 0.00, the distance is 922337203685477.58 and fits.
INSTANTIATE_TEST_SUITE_P(
    Casos, UnPar,
    ::testing::Values(
        CasoPar{"importesIguales",
                kImporte,
                "0",
                {.id = "1", .importe = "100.00"},
                {.id = "9", .importe = "100.00"},
                true,
                false},
        CasoPar{"dentroDeLaTolerancia",
                kImporte,
                "0.05",
                {.id = "1", .importe = "100.00"},
                {.id = "9", .importe = "100.05"},
                true,
                false},
        CasoPar{"enElBordeDeLaTolerancia",
                kImporte,
                "0.06",
                {.id = "1", .importe = "100.00"},
                {.id = "9", .importe = "100.06"},
                true,
                false},
        CasoPar{"fueraDeLaTolerancia",
                kImporte,
                "0.04",
                {.id = "1", .importe = "100.00"},
                {.id = "9", .importe = "100.05"},
                false,
                false},
        CasoPar{"signoContrarioSin200",
                kImporte,
                "199.99",
                {.id = "1", .importe = "100"},
                {.id = "9", .importe = "-100"},
                false,
                false},
        CasoPar{"signoContrarioCon200",
                kImporte,
                "200",
                {.id = "1", .importe = "100"},
                {.id = "9", .importe = "-100"},
                true,
                false},
        CasoPar{"importeAgrupado",
                kImporte,
                "0",
                {.id = "1", .importe = "1,234.50"},
                {.id = "9", .importe = "1234.5"},
                true,
                false},
        CasoPar{"fechaIgualImporteFueraNoColorea",
                kFechaImporte,
                "0",
                {.id = "1", .importe = "5", .fecha = "01/02/2024"},
                {.id = "9", .importe = "6", .fecha = "01/02/2024"},
                false,
                false},
        CasoPar{"importeIgualFechaDistintaColorea",
                kFechaImporte,
                "0",
                {.id = "1", .importe = "5", .fecha = "01/02/2024"},
                {.id = "9", .importe = "5", .fecha = "02/02/2024"},
                false,
                true},
        CasoPar{"sinImporteUnCampoDeDosColorea",
                kFechaConcepto,
                "0",
                {.id = "1", .fecha = "01/02/2024", .concepto = "A"},
                {.id = "9", .fecha = "01/02/2024", .concepto = "B"},
                false,
                true},
        CasoPar{"conceptoSinDistinguirMayusculas",
                kFechaConcepto,
                "0",
                {.id = "1", .fecha = "01/02/2024", .concepto = "Comisión"},
                {.id = "9", .fecha = "01/02/2024", .concepto = "COMISIÓN"},
                true,
                false},
        CasoPar{"chequeYComprobanteComoNumeros",
                kComprobante,
                "0",
                {.id = "1", .cheque = "000123"},
                {.id = "9", .comprobante = "123"},
                true,
                false},
        CasoPar{"comprobanteComoTexto",
                kComprobante,
                "0",
                {.id = "1", .cheque = "a-12"},
                {.id = "9", .comprobante = "A-12"},
                true,
                false},
        CasoPar{"comprobantesVacios", kComprobante, "0", {.id = "1"}, {.id = "9"}, true, false},
        CasoPar{"numeroContraTexto",
                kComprobante,
                "0",
                {.id = "1", .cheque = "123"},
                {.id = "9", .comprobante = "123a"},
                false,
                false},
        CasoPar{"sinFechaIgualASinFecha", kFecha, "0", {.id = "1"}, {.id = "9"}, true, false},
        CasoPar{"fechaSinFecha", kFecha, "0", {.id = "1", .fecha = "01/02/2024"}, {.id = "9"}, false, false},
        CasoPar{"textoSinRecortar",
                soloCampos({campo::kTC}),
                "0",
                {.id = "1", .tc = "FC "},
                {.id = "9", .tc = "FC"},
                false,
                false},
        CasoPar{"importeComoLoMuestraLaLista",
                kImporte,
                "0",
                {.id = "1", .importe = "100.004"},
                {.id = "9", .importe = "100.00"},
                true,
                false},
        CasoPar{"extremosDelRango",
                kImporte,
                "0",
                {.id = "1", .importe = "-922337203685477.58"},
                {.id = "9", .importe = "-922337203685477.5807"},
                true,
                false},
        CasoPar{"extremosOpuestosConToleranciaAmplia",
                kImporte,
                "922337203685477.5807",
                {.id = "1", .importe = "922337203685477.58"},
                {.id = "9", .importe = "-922337203685477.58"},
                false,
                false},
        CasoPar{"extremosOpuestosDesdeAbajo",
                kImporte,
                "922337203685477.5807",
                {.id = "1", .importe = "-922337203685477.58"},
                {.id = "9", .importe = "922337203685477.58"},
                false,
                false},
        CasoPar{"extremoNegativoConToleranciaAmplia",
                kImporte,
                "922337203685477.5807",
                {.id = "1", .importe = "-922337203685477.58"},
                {.id = "9", .importe = "0.0005"},
                true,
                false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Left 1 takes right 7. Left 2 passes over 7, already taken, 8, whose amount differs, and 9,
// checked beforehand, and takes 10. Left 3 finds no free row with 50 and stays unchecked.
TEST(Comparacion, CadaIzquierdaTomaLaPrimeraDerechaLibreEnOrdenDeLista) {
    ListaConciliacion izquierda(Lado::Izquierda), derecha(Lado::Derecha);
    comparar(izquierda, derecha,
             ayuda::filas<Izq>(
                 {{.id = "1", .importe = "50"}, {.id = "2", .importe = "50"}, {.id = "3", .importe = "50"}}),
             ayuda::filas<Der>({{.id = "7", .importe = "50"},
                                {.id = "8", .importe = "10"},
                                {.id = "9", .importe = "50", .marcada = true, .vinculo = "|99|"},
                                {.id = "10", .importe = "50"}}),
             kImporte, Moneda());
    EXPECT_EQ(izquierda.fila(0).vinculo, "|7|");
    EXPECT_EQ(izquierda.fila(1).vinculo, "|10|");
    EXPECT_FALSE(izquierda.fila(2).marcada);
    // A row checked before the run is neither compared nor changed.
    EXPECT_EQ(derecha.fila(2).vinculo, "|99|");
    // The link on the right names left row 2, which shows that the search went on past the taken
    // and the pre-checked rows.
    EXPECT_EQ(derecha.fila(3).vinculo, "|2|");
}

// Left 1 meets right 7 first: the date agrees and the concept does not, one field of two, so both
// turn red. Right 8 then agrees on both fields, and the full match resets the colour of its own
// two rows, leaving 7 red.
TEST(Comparacion, ParcialAntesDelParEnteroQuedaRojaYElParNegro) {
    const auto campos = soloCampos({campo::kFecha, campo::kConcepto});
    auto izqs = ayuda::filas<Izq>({{.id = "1", .fecha = "03/04/2024", .concepto = "c1"}});
    // Starting from blue shows that a match sets the colour to Normal whatever it was before, not
    // just when the run itself had turned the row red.
    izqs[0].color = ColorFila::Azul;
    ListaConciliacion izquierda(Lado::Izquierda), derecha(Lado::Derecha);
    comparar(izquierda, derecha, izqs,
             ayuda::filas<Der>({{.id = "7", .fecha = "03/04/2024", .concepto = "otro"},
                                {.id = "8", .fecha = "03/04/2024", .concepto = "c1"}}),
             campos, Moneda());
    EXPECT_TRUE(izquierda.fila(0).marcada);
    EXPECT_EQ(izquierda.fila(0).color, ColorFila::Normal);
    EXPECT_EQ(izquierda.fila(0).vinculo, "|8|");
    EXPECT_FALSE(derecha.fila(0).marcada);
    EXPECT_EQ(derecha.fila(0).color, ColorFila::Rojo);
    EXPECT_EQ(derecha.fila(1).color, ColorFila::Normal);
}

class ComparacionComando : public ::testing::Test {
  protected:
    ::trelvada::prueba::EntornoPrueba entorno;
    // Each test gets a fresh fixture, so both lists start empty and a test fills just the sides it
    // needs.
    ListaConciliacion izquierda{Lado::Izquierda};
    ListaConciliacion derecha{Lado::Derecha};
    sesion::Dll_Display aviso;
};

TEST_F(ComparacionComando, ListasVaciasSoloAvisanPorLaPrimeraVacia) {
    // A local copy is needed because cmdComparar can write the selection back to its caller, and
    // the shared kImporte is const.
    CamposComparados campos = kImporte;
    // Both lists are empty here, yet one message is expected: the left list is checked first and
    // ends the command. The second call, with the left list filled, reaches the check of the right
    // one.
    EXPECT_FALSE(cmdComparar(entorno.sesion(), aviso, izquierda, derecha, campos, Moneda()).realizada);
    ayuda::llenar(izquierda, ayuda::filas<Izq>({{.id = "1", .importe = "5"}}));
    EXPECT_FALSE(cmdComparar(entorno.sesion(), aviso, izquierda, derecha, campos, Moneda()).realizada);
    const auto msgs = entorno.dialogos.mensajes();
    // This must be an ASSERT: the lines below index two messages, and carrying on with fewer would
    // read past the end.
    ASSERT_EQ(msgs.size(), 2);
    EXPECT_EQ(msgs[0].texto, mensajes::kListaIzquierdaVacia);
    EXPECT_EQ(msgs[1].texto, mensajes::kListaDerechaVacia);
    EXPECT_EQ(msgs[1].titulo, mensajes::kAvisoAlOperador);
    EXPECT_EQ(msgs[1].estilo, estilo::kInformacion);
    EXPECT_FALSE(izquierda.fila(0).marcada);
}

// Left 1 and right 8 agree on all six fields, since "c" equals "C", "FC" equals "fc" and voucher
// "1" equals "01" as a number. Left 2 and right 9 differ in the due date alone, 11/03 against
// 12/03, so five fields of six give red and no pair.
TEST_F(ComparacionComando, SinCamposElegidosEligeLosSeisYExigeTodos) {
    ayuda::llenar(izquierda, ayuda::filas<Izq>({{.id = "1",
                                                 .importe = "5",
                                                 .fecha = "01/03/2024",
                                                 .concepto = "c",
                                                 .cheque = "1",
                                                 .tc = "FC",
                                                 .vencimiento = "10/03/2024"},
                                                {.id = "2",
                                                 .importe = "5",
                                                 .fecha = "01/03/2024",
                                                 .concepto = "c",
                                                 .cheque = "1",
                                                 .tc = "FC",
                                                 .vencimiento = "11/03/2024"}}));
    ayuda::llenar(derecha, ayuda::filas<Der>({{.id = "8",
                                               .importe = "5",
                                               .fecha = "01/03/2024",
                                               .concepto = "C",
                                               .comprobante = "01",
                                               .tc = "fc",
                                               .vencimiento = "10/03/2024"},
                                              {.id = "9",
                                               .importe = "5",
                                               .fecha = "01/03/2024",
                                               .concepto = "c",
                                               .comprobante = "1",
                                               .tc = "FC",
                                               .vencimiento = "12/03/2024"}}));
    // Nothing is chosen on purpose: this is the input that makes the command select every field
    // itself.
    CamposComparados campos{};
    const auto r = cmdComparar(entorno.sesion(), aviso, izquierda, derecha, campos, Moneda());
    // The selection made by the command must be visible to the caller, not just used inside the
    // run.
    EXPECT_TRUE(std::all_of(campos.begin(), campos.end(), [](bool b) { return b; }));
    EXPECT_EQ(r.pares, 1);
    EXPECT_EQ(izquierda.fila(0).vinculo, "|8|");
    EXPECT_EQ(izquierda.fila(1).color, ColorFila::Rojo);
    EXPECT_EQ(derecha.fila(1).color, ColorFila::Rojo);
    // The run ends with the totals and its message; the left list takes the focus.
    EXPECT_EQ(r.totales.totConc, "5.00");
    // One row of 5 is paired and one of 5 is left over on each side, so the reconciled and
    // unreconciled totals are both 5.00.
    EXPECT_EQ(r.totales.totNConc, "5.00");
    EXPECT_TRUE(r.enfocarIzquierda);
    // Comparing the whole list of texts also proves that no other message was shown during the
    // run.
    EXPECT_EQ(entorno.dialogos.textos(), QStringList{mensajes::kComparacionTerminada});
    EXPECT_EQ(entorno.dialogos.mensajes().last().titulo, mensajes::kAvisoUsuario);
    EXPECT_EQ(aviso.estado(), sesion::Dll_Display::Estado::Cerrado);
}

// Stopping early is not an undo: the pairs found so far are applied, the totals are computed and
// the closing message is the same as for a full run.
TEST_F(ComparacionComando, CancelarConservaLosParesHechosYTerminaIgual) {
    std::vector<FilaLista> izqs, ders;
    for (int i = 1; i <= 10; ++i) {
        // The amounts 1 to 10 are all different, so left row i can pair with just one right row,
        // the one with id 100 + i, and the number of pairs tells how many rows were processed.
        izqs.push_back(ayuda::fila(Izq{.id = QString::number(i), .importe = QString::number(i)}));
        ders.push_back(ayuda::fila(Der{.id = QString::number(100 + i), .importe = QString::number(i)}));
    }
    ayuda::llenar(izquierda, izqs);
    ayuda::llenar(derecha, ders);
    int vistas = 0;
    QString titulo;
    aviso.intervaloMs = 1000000;  // every row after the first only looks at the button
    // Stands in for event processing and plays the operator pressing the button. It captures
    // vistas and titulo by reference, so it is valid only while this test body runs.
    aviso.procesarEventos = [&] {
        // The title is read during the run, while the notice is in use, because the command closes
        // it before returning.
        titulo = aviso.titulo();
        // The third call comes before left row 3 is compared, so cancelling there leaves exactly
        // two pairs.
        if (++vistas == 3) aviso.Cancelar();
    };
    CamposComparados campos = kImporte;
    const auto r = cmdComparar(entorno.sesion(), aviso, izquierda, derecha, campos, Moneda());
    EXPECT_EQ(titulo, "Comparando");
    EXPECT_TRUE(r.cancelada);
    EXPECT_EQ(r.pares, 2);
    EXPECT_TRUE(izquierda.fila(1).marcada);
    EXPECT_FALSE(izquierda.fila(2).marcada);
    // The two pairs kept have amounts 1 and 2, hence 3.00.
    EXPECT_EQ(r.totales.totConc, "3.00");
    EXPECT_EQ(entorno.dialogos.textos(), QStringList{mensajes::kComparacionTerminada});
}

// Randomised agreement with the literal comparison: small value pools make duplicates, partial
// matches, case variants, number-versus-text vouchers and tolerance edges common.
TEST(ComparacionPropiedad, IgualQueLaComparacionLiteralEnMilesDeCasos) {
    const QStringList fechas{"01/02/2024", "1/2/2024", "02/02/2024", ""};
    const QStringList tcs{"FC", "fc", "ND", ""};
    // Mixes vouchers equal as numbers, such as 000123 and 123, with vouchers equal only as text
    // without regard to case, such as a-12 and A-12, so both comparison routes and their mixture
    // come up.
    const QStringList comprobantes{"000123", "123", "a-12", "A-12", "", "12.0", "12", "x"};
    const QStringList conceptos{"Comisión", "COMISIÓN", "Depósito", "ñandú", "ÑANDÚ", ""};
    const QStringList importes{"100.00", "100.05", "100.06", "-100.00", "1,234.50",
                               "1234.5", "0",      "",       "abc",     "99.99"};
    // Chosen around the gaps between the amounts above: 100.00 and 100.05 fail at 0.04 and pair at
    // 0.05, and 100.00 and -100.00 pair at 200. With -1 or 0.0001 only equal amounts pair, since
    // displayed amounts that differ do so by at least 0.01.
    const QStringList tolerancias{"0", "0.04", "0.05", "0.06", "200", "-1", "0.0001"};
    const QStringList vinculos{"", "|5|", "|1|2|"};

    for (unsigned semilla = 1; semilla <= 3000; ++semilla) {
        // A new generator per case lets a failing seed be replayed alone. The sequence of mt19937
        // is fixed by the standard, and the plain remainder keeps the draws equal across library
        // implementations, which the standard distributions do not promise.
        std::mt19937 rng(semilla);
        auto elegir = [&](const QStringList& l) { return l[static_cast<int>(rng() % l.size())]; };
        // Every tenth case is long enough to reach deep into the trees and buckets.
        const unsigned largo = semilla % 10 == 0 ? 300 : 12;
        // Sizes run from 0 to largo - 1, so empty lists and lists of very different length also
        // occur.
        const int nIzq = static_cast<int>(rng() % largo), nDer = static_cast<int>(rng() % largo);
        const int pMarcada = static_cast<int>(rng() % 4);  // 0: none pre-checked
        std::vector<FilaLista> izqs, ders;
        for (int i = 0; i < nIzq; ++i) {
            // Initialisers in braces are evaluated from left to right, so the order of the draws
            // is fixed. Reordering or adding a field changes the data behind every seed.
            FilaLista f = ayuda::fila(Izq{.id = QString::number(i + 1),
                                          .importe = elegir(importes),
                                          .fecha = elegir(fechas),
                                          .concepto = elegir(conceptos),
                                          .cheque = elegir(comprobantes),
                                          .tc = elegir(tcs),
                                          .vencimiento = elegir(fechas)});
            // A row is pre-checked with a chance of pMarcada in four: none at 0, three quarters at
            // 3. At 0 the && stops before drawing a number.
            f.marcada = pMarcada && rng() % 4 < static_cast<unsigned>(pMarcada);
            if (f.marcada) f.vinculo = elegir(vinculos);
            // Random starting colours reveal a row that is recoloured without need, because rows
            // with no match at all must keep the colour they had.
            f.color = static_cast<ColorFila>(rng() % 3);
            izqs.push_back(f);
        }
        for (int j = 0; j < nDer; ++j) {
            FilaLista f = ayuda::fila(Der{.id = QString::number(100 + j),
                                          .importe = elegir(importes),
                                          .fecha = elegir(fechas),
                                          .concepto = elegir(conceptos),
                                          .comprobante = elegir(comprobantes),
                                          .tc = elegir(tcs),
                                          .vencimiento = elegir(fechas)});
            f.marcada = pMarcada && rng() % 4 < static_cast<unsigned>(pMarcada);
            if (f.marcada) f.vinculo = elegir(vinculos);
            f.color = static_cast<ColorFila>(rng() % 3);
            ders.push_back(f);
        }
        CamposComparados campos{};
        // Each field is chosen one time in three, and the draw repeats until at least one is on.
        // With none, the literal version would count 0 matches of 0 required and pair any two free
        // rows.
        do {
            for (bool& b : campos) b = rng() % 3 == 0;
        } while (std::none_of(campos.begin(), campos.end(), [](bool b) { return b; }));
        const Moneda tol = Moneda::desdeTexto(elegir(tolerancias));

        // compararLiteral changes its rows in place, so it works on copies and both versions start
        // from the same data.
        auto izqLiteral = izqs, derLiteral = ders;
        ayuda::compararLiteral(izqLiteral, derLiteral, campos, tol);
        ListaConciliacion izquierda(Lado::Izquierda), derecha(Lado::Derecha);
        comparar(izquierda, derecha, izqs, ders, campos, tol);

        for (int i = 0; i < nIzq; ++i) {
            const FilaLista& f = izquierda.fila(i);
            // The index links the two results, so the lists must keep their rows in the order they
            // were filled. The seed and the row are printed on failure.
            ASSERT_EQ(f.marcada, izqLiteral[i].marcada) << "semilla " << semilla << " izquierda " << i;
            ASSERT_EQ(f.vinculo, izqLiteral[i].vinculo) << "semilla " << semilla << " izquierda " << i;
            // Partial matches leave no mark or link, so the colour is the one place where a
            // difference in handling them would show.
            ASSERT_EQ(f.color, izqLiteral[i].color) << "semilla " << semilla << " izquierda " << i;
        }
        // The right side needs its own pass: a right row can be turned red by one left row and
        // later be paired with another, and the left rows alone would not show its final colour.
        for (int j = 0; j < nDer; ++j) {
            const FilaLista& f = derecha.fila(j);
            ASSERT_EQ(f.marcada, derLiteral[j].marcada) << "semilla " << semilla << " derecha " << j;
            ASSERT_EQ(f.vinculo, derLiteral[j].vinculo) << "semilla " << semilla << " derecha " << j;
            ASSERT_EQ(f.color, derLiteral[j].color) << "semilla " << semilla << " derecha " << j;
        }
    }
}

}  // namespace
}  // namespace trelvada::conciliacion
