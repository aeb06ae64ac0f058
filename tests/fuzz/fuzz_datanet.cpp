// Any bytes as a DATANET statement file: every line is decoded, cut and read, and the amount field
// goes through the implied-decimal reader with the first two bytes as digit counts. Nothing may
// crash; a movement read back keeps its fields at their widths and its number text re-reads equal,
// and only an amount field of digits gives one.
#include <QBuffer>
#include <cstddef>
#include <cstdint>

#include "import/DataNet.h"
#include "import/FmtNroAS400.h"

using namespace trelvada::importacion;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    if (largo >= 2) {
        const int enteros = static_cast<int8_t>(datos[0]);
        const int decimales = static_cast<int8_t>(datos[1]);
        const QString texto = DecodificarWindows1252(bytes.sliced(2));
        const QString n = FormatoNroAS400(texto, enteros, decimales);
        if (n.isEmpty() || (n[0] != QLatin1Char(' ') && n[0] != QLatin1Char('-'))) __builtin_trap();
        // The text it writes reads back to itself.
        if (FormatoNroAS400(n, static_cast<int>(n.size()), 0) != n && !n.contains(QLatin1Char('.')))
            __builtin_trap();
    }
    QByteArray copia = bytes.toByteArray();
    QBuffer entrada(&copia);
    entrada.open(QIODevice::ReadOnly);
    LectorLineas lector(entrada, 130);
    QByteArrayView linea;
    while (lector.siguiente(linea)) {
        if (linea.size() > 130) __builtin_trap();
        const QString texto = DecodificarWindows1252(linea);
        if (!EsLineaMovimiento(texto)) continue;
        const RegistroDatanet r = CortarRegistroDatanet(texto);
        if (r.Importe.size() != 17 || r.Concepto.size() != 25 || r.codigo().size() != 5) __builtin_trap();
        const LecturaDatanet l = LeerMovimientoDatanet(r);
        if (l.movimiento && (l.movimiento->tc.size() < 4 || !l.movimiento->fechaMov.isValid()))
            __builtin_trap();
        if (!l.movimiento && l.problema.isEmpty()) __builtin_trap();
        // Only seventeen digits make an amount.
        if (l.movimiento)
            for (QChar c : r.Importe)
                if (c < QLatin1Char('0') || c > QLatin1Char('9')) __builtin_trap();
    }
    return 0;
}
