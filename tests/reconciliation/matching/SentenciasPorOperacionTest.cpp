/*
 * Measures how many SQL statements one operation of the matching window sends, and requires the
 * number to be the same for short and long lists. The helper builds a fresh database and window
 * model, fills both lists with matching stored rows, then takes the session's statement counter
 * before and after the operation. The parameterized test runs it at two sizes for each operation
 * and compares the two differences.
 */
#include <gtest/gtest.h>

#include "MenusListasPrueba.h"
#include "reconciliation/matching/VentanaMatching.h"

namespace trelvada::conciliacion {
namespace {

enum class Operacion { Grabar, Aplicar, QuitarIzquierda, QuitarDerecha };

// n rows on each side, stored and listed: the odd ones checked and linked to their partner of the
// other side (with link rows), the even ones unchecked, every amount 1 so that "Aplicar" balances.
// Then the two lists' last unchecked rows are checked without a link: the group "Aplicar" forms.
qint64 sentencias(Operacion op, int n) {
    ayuda::ListasPrueba p;
    ModeloTrelvada& m = p.m;
    std::vector<FilaLista> izquierdas, derechas;
    for (int i = 1; i <= n; ++i) {
        const bool marcada = i % 2 == 1;
        const QString izq = marcada ? QStringLiteral("|%1|").arg(1000 + i) : QString();
        const QString der = marcada ? QStringLiteral("|%1|").arg(i) : QString();
        p.guardarIzquierda(i, marcada, izq);
        p.guardarDerecha(1000 + i, marcada, der);
        // Called for the even pairs too, not just for the checked ones.
        p.vincular(i, 1000 + i);
        FilaLista f;
        f.id = i;
        f.importe = Moneda::desdeDiezmilesimos(10000);
        f.marcada = marcada;
        f.vinculo = izq;
        f.fijarGuardada(FilaLista::MarcaGuardada{marcada, izq});
        izquierdas.push_back(f);
        // The same f is reused for the right side, so id, link and saved mark must all be
        // overwritten; otherwise the right row would carry the left row's link.
        f.id = 1000 + i;
        f.vinculo = der;
        f.fijarGuardada(FilaLista::MarcaGuardada{marcada, der});
        derechas.push_back(f);
    }
    // Rows the person changed since the load: unknown ones, and the group of "Aplicar".
    for (size_t k = 0; k < izquierdas.size(); k += 3) izquierdas[k].fijarGuardada(std::nullopt);
    // Relies on n being even, so that the last pair is one of the unchecked ones.
    izquierdas.back().marcada = derechas.back().marcada = true;
    izquierdas.back().vinculo = derechas.back().vinculo = QString();
    ayuda::llenar(m.Lvw, std::move(izquierdas));
    ayuda::llenar(m.Lvw2, std::move(derechas));
    CalcularTotales(m);

    // Taken after the setup, whose inserts grow with n and would hide what the operation itself
    // sends.
    const qint64 antes = p.entorno.datos().sentenciasEnviadas();
    switch (op) {
        case Operacion::Grabar:
            ActualizarDatos(m);
            EXPECT_FALSE(m.HuboError);
            break;
        case Operacion::Aplicar:
            EXPECT_TRUE(CmdConciliar(m).aplicada);
            EXPECT_FALSE(m.HuboError);
            // Pair n went through vincular during setup as well, so a count of 1 also demands that
            // applying leaves no duplicate.
            EXPECT_EQ(
                p.entorno.contar("MV_CONCILIACION_Cpte_AUX", "IdCpte = ? AND IdCpteAux = ?", {n, 1000 + n}),
                1);
            break;
        case Operacion::QuitarIzquierda:
            Quitar(m, true, -1, p);
            // The rows still checked: for n = 10, the five odd ones plus the last one checked
            // above, 6.
            EXPECT_EQ(p.entorno.contar("MV_CONCILIACION"), n / 2 + 1);
            break;
        case Operacion::QuitarDerecha:
            Quitar(m, false, -1, p);
            EXPECT_EQ(p.entorno.contar("MV_CONCILIACION_Cpte_AUX"), n / 2 + 1);
            break;
    }
    EXPECT_TRUE(p.entorno.dialogos.registros().isEmpty());
    return p.entorno.datos().sentenciasEnviadas() - antes;
}

class SentenciasPorOperacion : public ::testing::TestWithParam<Operacion> {};

TEST_P(SentenciasPorOperacion, NoCrecenConLasFilas) {
    const qint64 pocas = sentencias(GetParam(), 10);
    EXPECT_EQ(sentencias(GetParam(), 300), pocas);
    // Two zeros would also be equal, so this rules out an operation that sent nothing.
    EXPECT_GT(pocas, 0);
}

INSTANTIATE_TEST_SUITE_P(Operaciones, SentenciasPorOperacion,
                         ::testing::Values(Operacion::Grabar, Operacion::Aplicar, Operacion::QuitarIzquierda,
                                           Operacion::QuitarDerecha),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Operacion::Grabar:
                                     return std::string("Grabar");
                                 case Operacion::Aplicar:
                                     return std::string("Aplicar");
                                 case Operacion::QuitarIzquierda:
                                     return std::string("QuitarIzquierda");
                                 case Operacion::QuitarDerecha:
                                     return std::string("QuitarDerecha");
                             }
                             // Every enumerator returns above; each return spells out std::string
                             // because the lambda's return type is deduced and must agree.
                             return std::string();
                         });

}  // namespace
}  // namespace trelvada::conciliacion
