// Two or three of the person's steps, then "GRABAR": every row the lists hold (shown or hidden) is
// stored with the check and link the list had, whatever the steps moved, hid, showed or reloaded
// between the marks; the number opened again lists no unsaved mark on the left, and its totals are
// the rows' own before and after.
#include "ComparaConLoGuardado.h"
#include "import/Mensajes.h"

namespace trelvada::prueba {
namespace {

enum class Paso {
    OrdenarIzquierda,     // the left list sorted by amount (largest first)
    OrdenarDerecha,       // the right list sorted by amount (largest first)
    DesmarcarGrupo,       // the group's line of 80 unticked ("Sí": its partners released)
    DesmarcarPar100,      // the right row of the stored pair of 100 unticked ("Sí")
    MarcarSuelta,         // an unticked row of each side ticked
    Comparar,             // "Comparar"
    VerConciliados,       // "Ver Movimientos Conciliados" toggled
    ImportarDatanet,      // a DATANET file imported (bank mode)
    QuitarDerecha,        // "Quitar" on the right
    AplicarYOcultar200,   // the 200s paired, then the right list read again: its 200 hidden
    DesmarcarLinea200,    // the line of 200 unticked ("Sí"): its hidden movement released
    AsientoDeDiferencia,  // the balancing entry for an unpaired right row
    DesmarcarUltimaDer,   // the last ticked right row unticked ("Sí")
    SeleccionarTodoDer,   // "Seleccionar Todo" on the right
    Actualizar,           // "Actualizar"
    Aplicar,              // "Aplicar" on whatever is ticked (refused when the sides differ)
    QuitarIzquierda,      // "Quitar" on the left
};

struct Camino {
    const char* nombre;
    const char* modo;
    bool verConciliados;
    bool conTrabajo;  // "Comparar" ran after the number was opened
    std::vector<Paso> pasos;
};

class GrabarTrasVariosPasos : public ComparaConLoGuardado, public ::testing::WithParamInterface<Camino> {
  protected:
    GrabarTrasVariosPasos() : ComparaConLoGuardado(QString::fromLatin1(GetParam().modo)) {}

    void ordenar(Lado lado) {
        const int columna = lado == Lado::Izquierda ? izq::kImporte : der::kImporte;
        m.OrdenarPorColumna(lado, columna);
        if (m.lista(lado).sentidoOrden() != 1) m.OrdenarPorColumna(lado, columna);
    }
    static qint64 ultimaMarcada(const ListaConciliacion& l) {
        for (qint64 i = l.cantidadMostradas() - 1; i >= 0; --i)
            if (l.fila(i).marcada) return l.id(i);
        return 0;
    }

    void hacer(Paso p) {
        switch (p) {
            case Paso::OrdenarIzquierda:
                return ordenar(Lado::Izquierda);
            case Paso::OrdenarDerecha:
                return ordenar(Lado::Derecha);
            case Paso::DesmarcarGrupo:
                return desmarcar(Lado::Izquierda, porImporte(m.Lvw, 80));
            case Paso::DesmarcarPar100:
                return desmarcar(Lado::Derecha, porImporte(m.Lvw2, 100));
            case Paso::MarcarSuelta:
                for (const Lado lado : {Lado::Izquierda, Lado::Derecha})
                    if (const qint64 i = sinPar(m.lista(lado)); i >= 0) marcar(lado, m.lista(lado).id(i));
                return;
            case Paso::Comparar:
                return barra2("Comparar");
            case Paso::VerConciliados:
                return ejecutar({Comando::VerConciliados});
            case Paso::ImportarDatanet:
                prepararImportacion(true);
                return ejecutar({Comando::Importar, CasoComando::Via::Datanet});
            case Paso::QuitarDerecha:
                return clic(ctl::CmdQuitarD);
            case Paso::AplicarYOcultar200:
                marcar(Lado::Izquierda, porImporte(m.Lvw, 200));
                marcar(Lado::Derecha, porImporte(m.Lvw2, 200));
                clic(ctl::CmdConciliar);
                extractoGuardado({{"2024-01-31", 7}});
                return;
            case Paso::DesmarcarLinea200:
                return desmarcar(Lado::Izquierda, porImporte(m.Lvw, 200));
            case Paso::AsientoDeDiferencia:
                if (const qint64 i = sinPar(m.Lvw2); i >= 0) marcar(Lado::Derecha, m.Lvw2.id(i));
                return ejecutar({Comando::CargarAsiento});
            case Paso::SeleccionarTodoDer:
                return clic(ctl::cmdSelTodoD);
            case Paso::Actualizar:
                return barra2("Actualizar");
            case Paso::Aplicar:
                return clic(ctl::CmdConciliar);
            case Paso::QuitarIzquierda:
                return clic(ctl::CmdQuitarI);
            case Paso::DesmarcarUltimaDer:
                if (const qint64 id = ultimaMarcada(m.Lvw2); id != 0) desmarcar(Lado::Derecha, id);
                return;
        }
    }

    // What each row of the lists would store, by side and ID.
    std::map<std::pair<int, qint64>, FilaLista::MarcaGuardada> loQueMuestran() const {
        std::map<std::pair<int, qint64>, FilaLista::MarcaGuardada> r;
        for (const Lado lado : {Lado::Izquierda, Lado::Derecha}) {
            const ListaConciliacion& l = m.lista(lado);
            const auto tomar = [&](const FilaLista& f) {
                if (f.id != 0) r[{static_cast<int>(lado), f.id}] = marcaAlmacenada(lado, f);
            };
            for (const FilaLista& f : l.mostradas()) tomar(f);
            for (const FilaLista& f : l.ocultas()) tomar(f);
        }
        return r;
    }
    void guardadoComo(const std::map<std::pair<int, qint64>, FilaLista::MarcaGuardada>& esperado) {
        for (const Lado lado : {Lado::Izquierda, Lado::Derecha})
            for (const FilaGuardadaE2E& g : lado == Lado::Izquierda ? izquierda() : derecha()) {
                const auto it = esperado.find({static_cast<int>(lado), g.id});
                if (it == esperado.end()) continue;  // a row no list holds (outside the view's period)
                EXPECT_EQ(g.conciliado != 0, it->second.marcada) << describir(lado, g.id);
                EXPECT_EQ(g.vinculo, it->second.vinculo) << describir(lado, g.id);
            }
    }
};

TEST_P(GrabarTrasVariosPasos, LoGuardadoEsLoQueMostraban) {
    const Camino& c = GetParam();
    reconciliacionAbierta(c.conTrabajo, c.verConciliados);
    e.dialogos.porTexto = [](const QString& texto, int) -> std::optional<int> {
        if (texto == importacion::mensajes::kPreguntaBorrarRegistros) return respuesta::kNo;
        return respuesta::kSi;
    };
    for (const Paso p : c.pasos) {
        ASSERT_NO_FATAL_FAILURE(hacer(p));
        ASSERT_FALSE(m.HuboError) << e.dialogos.textos().join(" | ").toStdString();
    }
    // The totals are the rows' own, each counted once.
    comoLoGuardado();
    const auto esperado = loQueMuestran();
    barra1(BotonUtilVox::Grabar);
    ASSERT_FALSE(m.HuboError) << e.dialogos.textos().join(" | ").toStdString();
    guardadoComo(esperado);
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    // (A right row stored ticked without a partner is listed unticked, to be stored so: the right
    // list may have rows to save.)
    EXPECT_FALSE(m.Lvw.hayPorGrabar());
    comoLoGuardado();
}

using P = Paso;
const Camino kCaminos[] = {
    {"OrdenarDesmarcarComparar", "", false, true, {P::OrdenarIzquierda, P::DesmarcarLinea200, P::Comparar}},
    {"OrdenarDesmarcarCompararViendo",
     "",
     true,
     false,
     {P::OrdenarIzquierda, P::DesmarcarGrupo, P::Comparar}},
    {"CuentaOrdenarDesmarcarComparar",
     "CTA",
     true,
     false,
     {P::OrdenarDerecha, P::DesmarcarPar100, P::Comparar}},
    {"CuentaOrdenarDesmarcarCompararOcultas",
     "CTA",
     false,
     true,
     {P::OrdenarDerecha, P::DesmarcarUltimaDer, P::Comparar}},
    {"VerConciliadosEntreMarcas", "", false, true, {P::MarcarSuelta, P::VerConciliados, P::DesmarcarPar100}},
    {"VerConciliadosDosVeces",
     "",
     false,
     false,
     {P::VerConciliados, P::DesmarcarGrupo, P::VerConciliados, P::MarcarSuelta}},
    {"CuentaVerConciliadosEntreMarcas",
     "CTA",
     true,
     true,
     {P::DesmarcarGrupo, P::VerConciliados, P::OrdenarIzquierda, P::MarcarSuelta}},
    {"ImportarEntreOcultasYMarcar", "", false, true, {P::ImportarDatanet, P::MarcarSuelta}},
    {"OrdenarImportarDesmarcar",
     "",
     false,
     true,
     {P::OrdenarDerecha, P::ImportarDatanet, P::DesmarcarUltimaDer}},
    {"QuitarYMarcar", "", false, true, {P::QuitarDerecha, P::MarcarSuelta}},
    {"CuentaQuitarYMarcar", "CTA", false, true, {P::QuitarDerecha, P::OrdenarIzquierda, P::MarcarSuelta}},
    {"SoltarOcultosYOrdenar",
     "",
     false,
     false,
     {P::AplicarYOcultar200, P::DesmarcarLinea200, P::OrdenarDerecha, P::MarcarSuelta}},
    {"SoltarOcultosOrdenarAntes",
     "",
     false,
     false,
     {P::OrdenarIzquierda, P::AplicarYOcultar200, P::DesmarcarLinea200, P::OrdenarIzquierda}},
    {"AsientoYDesmarcar", "", false, true, {P::AsientoDeDiferencia, P::DesmarcarUltimaDer}},
    {"AsientoOrdenarYDesmarcar",
     "",
     true,
     true,
     {P::AsientoDeDiferencia, P::OrdenarDerecha, P::DesmarcarUltimaDer}},
    {"SeleccionarTodoOrdenarDesmarcar",
     "",
     false,
     true,
     {P::SeleccionarTodoDer, P::OrdenarDerecha, P::DesmarcarUltimaDer}},
    {"CuentaSeleccionarTodoYActualizar",
     "CTA",
     true,
     true,
     {P::SeleccionarTodoDer, P::Actualizar, P::DesmarcarUltimaDer}},
    {"AplicarRechazadoYOrdenar",
     "",
     false,
     true,
     {P::MarcarSuelta, P::Aplicar, P::OrdenarIzquierda, P::DesmarcarUltimaDer}},
    {"QuitarIzquierdaYMarcar", "", true, true, {P::QuitarIzquierda, P::MarcarSuelta, P::OrdenarIzquierda}},
    {"ActualizarEntreMarcas", "", false, true, {P::MarcarSuelta, P::Actualizar, P::DesmarcarUltimaDer}},
    {"CuentaSoltarYVerConciliados",
     "CTA",
     false,
     true,
     {P::DesmarcarUltimaDer, P::VerConciliados, P::DesmarcarGrupo, P::OrdenarDerecha}},
    {"MarcarYOrdenarAmbas", "", true, false, {P::MarcarSuelta, P::OrdenarIzquierda, P::OrdenarDerecha}},
    {"CuentaMarcarYOrdenarAmbas",
     "CTA",
     false,
     true,
     {P::MarcarSuelta, P::OrdenarIzquierda, P::OrdenarDerecha}},
};

INSTANTIATE_TEST_SUITE_P(Caminos, GrabarTrasVariosPasos, ::testing::ValuesIn(kCaminos),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace trelvada::prueba
