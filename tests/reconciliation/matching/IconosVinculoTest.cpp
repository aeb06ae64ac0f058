#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>

#include "FilasDePrueba.h"
#include "reconciliation/matching/IconosVinculo.h"
#include "reconciliation/matching/TextoVinculo.h"

namespace trelvada::conciliacion {
namespace {

using ayuda::Der;
using ayuda::Izq;

// The icon of the row whose ID cell is `id`.
int icono(const ListaConciliacion& l, const QString& id) {
    for (const FilaLista& f : l.mostradas())
        if (f.id == id.toLongLong()) return f.icono;
    return -1;
}

class Iconos : public ::testing::Test {
  protected:
    ListaConciliacion izquierda{Lado::Izquierda};
    ListaConciliacion derecha{Lado::Derecha};
};

TEST_F(Iconos, SinVinculosMarcadasUnoYSinMarcar106ConLaClaveDeOrden) {
    ayuda::llenar(izquierda, ayuda::filas<Izq>({{.id = "1", .marcada = true}, {.id = "2"}}));
    ayuda::llenar(derecha, ayuda::filas<Der>({{.id = "8"}, {.id = "9", .marcada = true}}));
    const GruposVinculo g = RefrescarIconos(izquierda, derecha);
    // A checked left row without a link shows as not reconciled; a checked right row as checked.
    EXPECT_EQ(icono(izquierda, "1"), kIconoSinConciliar);
    EXPECT_EQ(icono(izquierda, "2"), kIconoSinConciliar);
    EXPECT_EQ(icono(derecha, "8"), kIconoSinConciliar);
    EXPECT_EQ(icono(derecha, "9"), kIconoMarcada);
    EXPECT_EQ(derecha.texto(0, 0), QString(100, ' ') + "106");
    EXPECT_EQ(derecha.texto(1, 0), QString(100, ' ') + "1");
    EXPECT_TRUE(g.izquierda.empty() && g.derecha.empty());
}

TEST_F(Iconos, FilasConElMismoVinculoCompartenGrupoYSaltanUnNumero) {
    ayuda::llenar(izquierda, ayuda::filas<Izq>({{.id = "1", .marcada = true, .vinculo = "|40|"},
                                                {.id = "2", .marcada = true, .vinculo = "|40|"},
                                                {.id = "3", .marcada = true, .vinculo = "|41|"}}));
    ayuda::llenar(derecha, ayuda::filas<Der>({{.id = "40", .marcada = true, .vinculo = "|1|2|"},
                                              {.id = "41", .marcada = true, .vinculo = "|3|"}}));
    const GruposVinculo g = RefrescarIconos(izquierda, derecha);
    EXPECT_EQ(icono(izquierda, "1"), 2);
    EXPECT_EQ(icono(izquierda, "2"), 2);
    EXPECT_EQ(icono(derecha, "40"), 2);
    EXPECT_EQ(icono(izquierda, "3"), 4);
    EXPECT_EQ(icono(derecha, "41"), 4);
    EXPECT_EQ(g.grupoIzquierda(2), g.grupoDerecha(40));
    EXPECT_NE(g.grupoIzquierda(3), g.grupoIzquierda(1));
}

TEST_F(Iconos, ElIdSeBuscaEntreBarras) {
    ayuda::llenar(izquierda, ayuda::filas<Izq>({{.id = "1", .marcada = true, .vinculo = "|15|40|"}}));
    ayuda::llenar(derecha, ayuda::filas<Der>({{.id = "5", .marcada = true},
                                              {.id = "4"},
                                              {.id = "15", .marcada = true},
                                              {.id = "40", .marcada = true}}));
    RefrescarIconos(izquierda, derecha);
    EXPECT_EQ(icono(derecha, "15"), 2);
    EXPECT_EQ(icono(derecha, "40"), 2);
    EXPECT_EQ(icono(derecha, "5"), kIconoMarcada);
    EXPECT_EQ(icono(derecha, "4"), kIconoSinConciliar);
}

// Left rows 1..n, each naming its own right row 1000 + i.
void llenarGruposPropios(ListaConciliacion& izquierda, ListaConciliacion& derecha, int n) {
    std::vector<FilaLista> izqs, ders;
    for (int i = 1; i <= n; ++i) {
        izqs.push_back(ayuda::fila(Izq{
            .id = QString::number(i), .marcada = true, .vinculo = "|" + QString::number(1000 + i) + "|"}));
        ders.push_back(ayuda::fila(Der{.id = QString::number(1000 + i), .marcada = true}));
    }
    ayuda::llenar(izquierda, izqs);
    ayuda::llenar(derecha, ders);
}

TEST_F(Iconos, GruposMasAllaDeLosIconosMuestranElIconoDeSuClave) {
    llenarGruposPropios(izquierda, derecha, 110);
    const GruposVinculo g = RefrescarIconos(izquierda, derecha);
    for (const FilaLista& f : izquierda.mostradas()) {
        EXPECT_GE(f.icono, kPrimerIconoGrupo);
        EXPECT_LE(f.icono, kUltimoIconoGrupo);
    }
    // Groups 2..105 show their number; group 106 on shows its key's icon, and is its own group.
    EXPECT_EQ(icono(izquierda, "1"), 2);
    EXPECT_EQ(icono(izquierda, "104"), 105);
    EXPECT_EQ(icono(izquierda, "105"), iconoDeClave("|1105|"));
    EXPECT_EQ(icono(derecha, "1105"), iconoDeClave("|1105|"));
    EXPECT_NE(g.grupoIzquierda(1), g.grupoIzquierda(105));
    EXPECT_EQ(g.grupoDerecha(1105), g.grupoIzquierda(105));
}

// A group past the icon set keeps its icon when a group opens above it: the icon does not hang on
// the count of groups before it, so a refresh moves only the rows whose group changed.
TEST_F(Iconos, UnGrupoMasAllaDeLosIconosConservaSuIconoAlAbrirseOtroAntes) {
    llenarGruposPropios(izquierda, derecha, 120);
    RefrescarIconos(izquierda, derecha);
    // Walked in ID order, the left rows 105 on open the groups past the 105th.
    std::vector<std::pair<qint64, int>> antes;
    for (qint64 id = 105; id <= 120; ++id) antes.emplace_back(id, icono(izquierda, QString::number(id)));

    // A new group first, the others in ID order below it: each of them is numbered one more.
    izquierda.agregar(ayuda::fila(Izq{.id = "500", .marcada = true, .vinculo = "|1500|"}));
    derecha.agregar(ayuda::fila(Der{.id = "1500", .marcada = true}));
    std::vector<qint64> orden(static_cast<size_t>(izquierda.cantidadMostradas()));
    std::iota(orden.begin(), orden.end(), qint64{0});
    std::sort(orden.begin(), orden.end(), [&](qint64 a, qint64 b) {
        const auto clave = [&](qint64 i) { return izquierda.id(i) == 500 ? 0 : izquierda.id(i); };
        return clave(a) < clave(b);
    });
    izquierda.reordenar(orden);
    RefrescarIconos(izquierda, derecha);

    EXPECT_EQ(icono(izquierda, "500"), 2);
    for (const auto& [id, iconoAntes] : antes) {
        EXPECT_EQ(icono(izquierda, QString::number(id)), iconoAntes) << id;
        EXPECT_EQ(icono(derecha, QString::number(1000 + id)), iconoAntes) << id;
    }
}

TEST_F(Iconos, SinIzquierdaMarcadaElPrimerGrupoNoSeConfundeConMarcada) {
    ayuda::llenar(izquierda,
                  ayuda::filas<Izq>({{.id = "1", .vinculo = "|40|"}, {.id = "2", .vinculo = "|40|"}}));
    ayuda::llenar(derecha, ayuda::filas<Der>({{.id = "40"}}));
    const GruposVinculo g = RefrescarIconos(izquierda, derecha);
    EXPECT_EQ(icono(izquierda, "1"), 2);
    EXPECT_EQ(icono(izquierda, "2"), 2);
    EXPECT_EQ(g.grupoIzquierda(1), g.grupoIzquierda(2));
}

TEST_F(Iconos, OrdenDescendentePorElIconoComoTexto) {
    // One checked left row opens groups 2..91 over right rows; one right row checked outside any
    // group (icon 1) and one unchecked (icon 106).
    std::vector<FilaLista> izqs, ders;
    for (int g = 2; g <= 91; ++g) {
        izqs.push_back(ayuda::fila(Izq{
            .id = QString::number(g), .marcada = true, .vinculo = "|" + QString::number(1000 + g) + "|"}));
        ders.push_back(ayuda::fila(Der{.id = QString::number(1000 + g), .marcada = true}));
    }
    ders.push_back(ayuda::fila(Der{.id = "1", .marcada = true}));
    ders.push_back(ayuda::fila(Der{.id = "106"}));
    ayuda::llenar(izquierda, izqs);
    ayuda::llenar(derecha, ders);
    RefrescarIconos(izquierda, derecha);
    std::vector<int> iconos;
    for (const FilaLista& f : derecha.mostradas()) iconos.push_back(f.icono);
    auto lugar = [&](int icono) { return std::find(iconos.begin(), iconos.end(), icono) - iconos.begin(); };
    EXPECT_LT(lugar(9), lugar(89));
    EXPECT_LT(lugar(89), lugar(2));
    EXPECT_LT(lugar(2), lugar(106));
    EXPECT_LT(lugar(106), lugar(1));
    EXPECT_EQ(lugar(1), static_cast<long>(iconos.size()) - 1);
}

// The partner IDs of a link text: the pieces between its first and last bar that are numbers.
TEST(TextoVinculo, IdsNumericosEntreLaPrimeraYLaUltimaBarra) {
    const std::vector<std::pair<QString, QList<qint64>>> casos{
        {"|1|2|", {1, 2}}, {"x|15| 7 |y", {15, 7}}, {"|a||3|", {3}}, {"|5", {}}, {"", {}},
        {"||", {}},        {"|12|12|", {12, 12}}};
    for (const auto& [texto, ids] : casos)
        EXPECT_EQ(idsNumericosDeVinculo(texto), ids) << texto.toStdString();
}

// A single partner's link text reads back as that partner, whatever the number.
TEST(TextoVinculo, UnSoloSocioComoLoEscribeLaListaDeIds) {
    for (qint64 id : {qint64{7}, qint64{1234567890123}, qint64{-42}, std::numeric_limits<qint64>::max(),
                      std::numeric_limits<qint64>::min(), qint64{0}}) {
        const QString texto = textoVinculo(id);
        EXPECT_EQ(texto, textoVinculo(QStringList{textoId(id)})) << id;
        if (id != 0) {
            EXPECT_EQ(idsNumericosDeVinculo(texto), QList<qint64>{id}) << id;
        }
    }
}

}  // namespace
}  // namespace trelvada::conciliacion
