// Any bytes through the delimited-text reader: nothing may crash, a text the reader refuses (a
// header wider than the engine's column limit) is an ErrorTrelvada, the table of an accepted one
// exists, and every loaded row reads back through the guarded statement path.
#include <cstddef>
#include <cstdint>

#include "import/fuentes/LectorCsv.h"
#include "import/fuentes/OutsideSource.h"
#include "platform/Error.h"

using namespace trelvada;
using namespace trelvada::importacion;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArray bytes(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    auto origen = OutsideSource::enMemoria();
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
