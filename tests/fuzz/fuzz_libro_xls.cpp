// Any bytes as an Excel 97-2003 workbook for the completeness check: it follows the compound
// document and the BIFF records without reading past the input, whatever their numbers say.
#include <cstddef>
#include <cstdint>

#include "import/fuentes/LibroCompuesto.h"

using namespace trelvada::importacion;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    // A copy of exactly the input's size, so that ASan sees any read past its end.
    const QByteArray bytes(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    const auto falta = FaltanteDeLibro(bytes);
    if (falta && falta->isEmpty()) __builtin_trap();
    return 0;
}
