#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "reconciliation/window/ListaConciliacion.h"

using namespace trelvada::conciliacion;

namespace {

FilaLista fila(qint64 id, bool marcada, const QString& vinculo, std::optional<MarcaGuardada> guardada) {
    FilaLista f;
    f.id = id;
    f.marcada = marcada;
    f.vinculo = vinculo;
    f.fijarGuardada(std::move(guardada));
    return f;
}

// A save writes a row only when what it would store (its check, and its link text; on the right an
// unchecked row stores none) is not what the row knows its stored row holds.
TEST(FilaLista, SeGrabaSoloLoQueDifiereDeLoGuardado) {
    struct Caso {
        const char* nombre;
        Lado lado;
        qint64 id;
        bool marcada;
        QString vinculo;
        std::optional<MarcaGuardada> guardada;
        bool porGrabar;
    };
    const std::vector<Caso> casos = {
        {"no se sabe qué guarda", Lado::Izquierda, 7, false, QString(), std::nullopt, true},
        {"sin ID no hay fila guardada", Lado::Izquierda, 0, true, "|3|", std::nullopt, false},
        {"igual a lo guardado", Lado::Izquierda, 7, true, "|3|", MarcaGuardada{true, "|3|"}, false},
        {"otra marca", Lado::Izquierda, 7, true, "|3|", MarcaGuardada{false, "|3|"}, true},
        {"otro vínculo", Lado::Izquierda, 7, true, "|3|", MarcaGuardada{true, "|4|"}, true},
        {"vínculo quitado", Lado::Izquierda, 7, true, QString(), MarcaGuardada{true, "|4|"}, true},
        {"vacío y nulo son iguales", Lado::Izquierda, 7, false, QString(), MarcaGuardada{false, ""}, false},
        {"a la izquierda sin marca guarda su vínculo", Lado::Izquierda, 7, false, "|3|",
         MarcaGuardada{false, QString()}, true},
        {"a la derecha sin marca no guarda vínculo", Lado::Derecha, 7, false, "|3|",
         MarcaGuardada{false, QString()}, false},
        {"a la derecha sin marca, guardado con vínculo", Lado::Derecha, 7, false, "|3|",
         MarcaGuardada{false, "|3|"}, true},
        {"a la derecha marcada", Lado::Derecha, 7, true, "|3|", MarcaGuardada{true, "|3|"}, false},
    };
    for (const Caso& c : casos) {
        const FilaLista f = fila(c.id, c.marcada, c.vinculo, c.guardada);
        EXPECT_EQ(f.guardada(), c.guardada) << c.nombre;
        EXPECT_EQ(porGrabar(c.lado, f), c.porGrabar) << c.nombre;
        // Once written, the row is not written again.
        FilaLista escrita = f;
        escrita.fijarGuardada(marcaAlmacenada(c.lado, f));
        EXPECT_EQ(porGrabar(c.lado, escrita), false) << c.nombre;
    }
}

// A stored link is a match: the balancing entry the row remembered is forgotten. A stored row
// without one, or one not known, keeps it; the copies of a row share it.
TEST(FilaLista, UnVinculoGuardadoOlvidaElAsientoRecordado) {
    const AsientoCargado asiento{"AJ", "0001", "00000042", "X"};
    struct Caso {
        std::optional<MarcaGuardada> guardada;
        bool loRecuerda;
    };
    for (const Caso& c :
         {Caso{std::nullopt, true}, Caso{MarcaGuardada{true, QString()}, true},
          Caso{MarcaGuardada{false, "|9|"}, false}, Caso{MarcaGuardada{true, "|9|"}, false}}) {
        FilaLista f;
        f.asientoCargado = AsientoRecordado(asiento);
        const FilaLista copia = f;
        f.fijarGuardada(c.guardada);
        ASSERT_EQ(static_cast<bool>(f.asientoCargado), c.loRecuerda);
        if (c.loRecuerda) {
            EXPECT_EQ(*f.asientoCargado, asiento);
        }
        ASSERT_TRUE(copia.asientoCargado);
        EXPECT_EQ(*copia.asientoCargado, asiento);
    }
}

// Emptying a list gives its array back, the hidden rows included: a reload builds the new rows after
// it, and the old array would stand beside them.
TEST(FilaLista, VaciarLaListaDevuelveSusArreglos) {
    for (const bool conColumnas : {false, true}) {
        ListaConciliacion lista(Lado::Izquierda);
        lista.agregar(std::vector<FilaLista>(1000));
        FilaLista conciliada;
        conciliada.marcada = true;
        conciliada.conciliadaAlCargar = true;
        lista.agregar(std::vector<FilaLista>(500, conciliada));
        ASSERT_EQ(lista.ocultas().size(), 500u);
        if (conColumnas)
            lista.reiniciar(columnasIzquierda(QStringLiteral("BCO")));
        else
            lista.vaciar();
        EXPECT_EQ(lista.enColeccion(), 0) << conColumnas;
        EXPECT_EQ(lista.capacidad(), 0u) << conColumnas;
    }
}

// A row stored reconciled at the load but shown unticked, ticked again: the next change of rows
// hides it, on either side, whichever shown rows that change edits.
TEST(FilaLista, UnaConciliadaAlCargarMarcadaOtraVezSeOcultaEnElCambioSiguiente) {
    for (const Lado lado : {Lado::Izquierda, Lado::Derecha}) {
        ListaConciliacion lista(lado);
        std::vector<FilaLista> filas(3);
        for (qint64 k = 0; k < 3; ++k) filas[static_cast<size_t>(k)].id = k + 1;
        filas[1].conciliadaAlCargar = true;
        filas[1].vinculo = QStringLiteral("|9|");
        lista.agregar(filas);
        ASSERT_EQ(lista.cantidadMostradas(), 3);
        lista.fijarMarca(1, true);
        lista.modificarFilas({0}, [](FilaLista& f) { f.concepto = QStringLiteral("otro"); });
        EXPECT_EQ(lista.cantidadMostradas(), 2);
        ASSERT_EQ(lista.ocultas().size(), 1u);
        EXPECT_EQ(lista.ocultas()[0].id, 2);
    }
}

}  // namespace
