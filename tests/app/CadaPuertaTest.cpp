// Each gate a command declares is needed: with that one gate taken out (the gates' switch only tests
// set), some walk of the gate's rule fails for that command, in a mode the command works in, with
// or without unsaved work; and the same walk passes with the gate in place. A gate whose removal no
// walk notices fails here: either the walk is blind to what the gate keeps out, or the gate keeps
// nothing out.
#include <gtest/gtest-spi.h>

#include "CadaComando.h"

namespace trelvada::prueba {
namespace {

struct CasoPuerta {
    Comando comando;
    Puerta puerta;
};

const char* nombrePuerta(Puerta p) {
    switch (p) {
        case Puerta::Abierta:
            return "Abierta";
        case Puerta::Escritura:
            return "Escritura";
        case Puerta::Periodo:
            return "Periodo";
        case Puerta::Dueno:
            return "Dueno";
        case Puerta::SinGrabar:
            return "SinGrabar";
    }
    return "?";
}

// Every gate every command declares.
std::vector<CasoPuerta> puertasDeclaradas() {
    std::vector<CasoPuerta> r;
    for (const FilaComando& f : kComandos)
        for (const Puerta p :
             {Puerta::Abierta, Puerta::Escritura, Puerta::Periodo, Puerta::Dueno, Puerta::SinGrabar})
            if (f.puertas.testFlag(p)) r.push_back({f.comando, p});
    return r;
}

// One walk on a window of its own, each command reached directly (greyed or not).
class Recorrido : public CadaComando {
  public:
    explicit Recorrido(const QString& modo) : CadaComando(modo) {}
    void TestBody() override {}
    void correr(Puerta p, const CasoComando& c, int variante, std::optional<Puerta> quitada) {
        directo = true;
        if (quitada) puertaQuitada = std::pair{c.comando, *quitada};
        recorrer(p, c, variante);
    }
};

// The failures of one walk of the gate's rule, the gate (when `quitada`) taken out of the command.
int fallas(Puerta p, const CasoComando& c, const char* modo, int variante, bool quitada,
           std::string& primera) {
    ::testing::TestPartResultArray resultados;
    {
        ::testing::ScopedFakeTestPartResultReporter espia(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &resultados);
        Recorrido r(QString::fromLatin1(modo));
        r.correr(p, c, variante, quitada ? std::optional<Puerta>(p) : std::nullopt);
    }
    if (resultados.size() > 0) primera = resultados.GetTestPartResult(0).summary();
    return resultados.size();
}

class CadaPuerta : public ::testing::TestWithParam<CasoPuerta> {};

TEST_P(CadaPuerta, SinEllaAlgunRecorridoFalla) {
    const CasoPuerta& cp = GetParam();
    const bool soloBanco = filaDe(cp.comando).soloBanco;
    for (const CasoComando& c : todosLosComandos()) {
        if (c.comando != cp.comando) continue;
        for (const char* modo : {"", "CTA"}) {
            if (soloBanco && *modo) continue;
            for (int variante = 0; variante < CadaComando::variantes(cp.puerta); ++variante) {
                std::string falla;
                if (fallas(cp.puerta, c, modo, variante, true, falla) == 0) continue;
                // Noticed: the walk fails for the missing gate, not on its own.
                std::string propia;
                EXPECT_EQ(fallas(cp.puerta, c, modo, variante, false, propia), 0)
                    << "the walk fails with the gate in place: " << propia;
                return;
            }
        }
    }
    ADD_FAILURE() << "no walk notices the gate " << nombrePuerta(cp.puerta) << " taken out of "
                  << kNombres[static_cast<size_t>(cp.comando)];
}

INSTANTIATE_TEST_SUITE_P(Declaradas, CadaPuerta, ::testing::ValuesIn(puertasDeclaradas()),
                         [](const auto& info) {
                             return std::string(kNombres[static_cast<size_t>(info.param.comando)]) + "_" +
                                    nombrePuerta(info.param.puerta);
                         });

}  // namespace
}  // namespace trelvada::prueba
