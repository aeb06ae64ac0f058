// Any bytes through the dBase reader: a malformed or cut table is an ErrorTrelvada, never a crash or a
// read past the buffer; what loads reads back through the guarded statement path.
#include <cstddef>
#include <cstdint>

#include "import/fuentes/LectorDbf.h"
#include "import/fuentes/OutsideSource.h"
#include "platform/Error.h"

using namespace trelvada;
using namespace trelvada::importacion;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    // A copy of exactly the input's size, so that ASan sees any read past its end.
    const QByteArray bytes(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    auto origen = OutsideSource::temporal();
    try {
        LectorDbf::cargar(bytes, *origen, QStringLiteral("t"));
    } catch (const ErrorTrelvada&) {
        return 0;
    }
    origen->terminarCarga();
    RecordsetOrigen rs(origen, QStringLiteral("SELECT * FROM [t]"));
    for (; !rs.Eof(); rs.MoveNext())
        for (int i = 0; i < rs.cantidadCampos(); ++i) rs.Campo(i);
    return 0;
}
