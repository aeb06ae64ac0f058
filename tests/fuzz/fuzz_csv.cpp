// Any bytes through the delimited-text reader: nothing may crash; a text cut inside quotes, without
// a header or wider than the engine's column limit is refused with an ErrorTrelvada; otherwise the
// table exists and every loaded row reads back through the guarded statement path. The rows never
// depend on how the text is cut into pieces. Every field read as an amount text is refused with its
// reason or gives an amount whose exact text reads back to it; every column read as amounts keeps
// the notation rule (NotacionImporte.h).
#include <cstddef>
#include <cstdint>

#include "import/fuentes/ImporteOrigen.h"
#include "import/fuentes/LectorCsv.h"
#include "import/fuentes/NotacionImporte.h"
#include "import/fuentes/OutsideSource.h"
#include "platform/Error.h"

using namespace trelvada;
using namespace trelvada::importacion;

namespace {

std::vector<LectorCsv::Fila> enTrozos(const QString& texto, qsizetype trozo, bool* completo) {
    std::vector<LectorCsv::Fila> r;
    LectorCsv::Analizador a(LectorCsv::separadorDe(texto));
    const LectorCsv::AlLeerFila alLeer = [&r](LectorCsv::Fila& f) { r.push_back(f); };
    for (qsizetype i = 0; i < texto.size(); i += trozo) a.agregar(QStringView(texto).mid(i, trozo), alLeer);
    *completo = a.terminar(alLeer);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArray bytes(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));

    const QString texto = QString::fromLatin1(bytes);
    bool completoEntero = false, completoEnTrozos = false;
    const auto entero = enTrozos(texto, std::max<qsizetype>(texto.size(), 1), &completoEntero);
    const auto trozos = enTrozos(texto, largo > 0 ? datos[0] % 7 + 1 : 1, &completoEnTrozos);
    if (completoEntero != completoEnTrozos || entero.size() != trozos.size()) __builtin_trap();
    for (size_t f = 0; f < entero.size(); ++f) {
        if (entero[f].size() != trozos[f].size()) __builtin_trap();
        for (size_t c = 0; c < entero[f].size(); ++c)
            if (entero[f][c].texto != trozos[f][c].texto || entero[f][c].citado != trozos[f][c].citado)
                __builtin_trap();
    }

    // Each column read as amount texts: a value alone is refused with its reason or gives an amount
    // whose exact text reads back to it; a column that does not contradict itself reads every value
    // again under its decimal mark, and a column read with thousands marks shows no decimal mark.
    ImportesPorColumna columnas;
    std::vector<std::optional<Moneda>> solos;
    qint64 registro = 0;
    for (const auto& fila : entero) {
        ++registro;
        for (size_t c = 0; c < fila.size(); ++c) {
            const auto& campo = fila[c];
            QString problema;
            const auto m = ImporteDeTexto(campo.texto, &problema);
            if (!m && problema.isEmpty()) __builtin_trap();
            if (m && (!problema.isEmpty() || ImporteConNotacion(m->textoExacto(), QLatin1Char('.')) != m))
                __builtin_trap();
            if (m)
                columnas.agregar(QString::number(c), campo.texto, registro,
                                 static_cast<qsizetype>(solos.size()));
            solos.push_back(m);
        }
    }
    if (const auto c = columnas.contradiccion()) {
        if (c->primera.registro > c->segunda.registro) __builtin_trap();
    } else {
        for (const auto& r : columnas.releidos()) {
            const auto& solo = solos[static_cast<size_t>(r.indice)];
            // Read again, a doubtful mark turns decimal: the amount a thousandth of its lone reading.
            if (!solo || solo->diezmilesimos() != r.importe.diezmilesimos() * 1000) __builtin_trap();
        }
        for (const auto& l : columnas.enMiles())
            if (LeerMarcas(l.ejemplo.texto).dudosa.isNull()) __builtin_trap();
    }

    auto origen = OutsideSource::temporal();
    QStringList avisos;
    try {
        LectorCsv::cargar(bytes, *origen, QStringLiteral("t"), avisos);
    } catch (const ErrorTrelvada&) {
        return 0;
    }
    origen->terminarCarga();
    if (origen->tablas() != QStringList{QStringLiteral("t")}) __builtin_trap();
    RecordsetOrigen rs(origen, QStringLiteral("SELECT * FROM [t]"));
    qint64 filas = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        for (int i = 0; i < rs.cantidadCampos(); ++i) rs.Campo(i);
        ++filas;
    }
    if (filas > static_cast<qint64>(largo)) __builtin_trap();
    return 0;
}
