#pragma once

#include <QString>
#include <QtGlobal>
#include <chrono>
#include <optional>

namespace trelvada::importacion {

// What a statement import may take of the machine, from the section [Importacion] of the
// installation's settings file (CredencialesBase):
//   TamanoMaximoMB    statement files larger than this are refused before reading (512)
//   FilasMaximas      rows the user's SELECT over an outside source may return (5000000)
//   SegundosMaximos   time the source may spend running that SELECT (120)
//   MemoriaMaximaMB   memory the source may take while running it (256)
//   SegundosSinCambios  how long a statement file must have stood still before it is read (1; a
//                     fraction such as 0.2 or 0,2 is taken, 0 reads a file however fresh)
// A missing, unreadable or out-of-range value keeps the default; only SegundosSinCambios may be 0.
struct LimitesImportacion {
    qint64 tamanoMaximoBytes = 512LL * 1024 * 1024;
    qint64 filasMaximas = 5'000'000;
    int segundosMaximos = 120;
    qint64 memoriaMaximaBytes = 256LL * 1024 * 1024;
    std::chrono::milliseconds reposo{1000};

    static LimitesImportacion Leer();
};

// The settings' names, as the messages that name a limit quote them.
namespace ajuste {
inline const QString kSeccion = QStringLiteral("Importacion");
inline const QString kTamanoMaximo = QStringLiteral("TamanoMaximoMB");
inline const QString kFilasMaximas = QStringLiteral("FilasMaximas");
inline const QString kSegundosMaximos = QStringLiteral("SegundosMaximos");
inline const QString kMemoriaMaxima = QStringLiteral("MemoriaMaximaMB");
inline const QString kSegundosSinCambios = QStringLiteral("SegundosSinCambios");
}  // namespace ajuste

// The error number of an allocation that failed ("out of memory").
inline constexpr qint64 kErrorSinMemoria = 7;

// The refusal of a file over the size limit, naming the file and the limit; nothing when it fits.
// The file is not read.
std::optional<QString> ArchivoDemasiadoGrande(const QString& ruta, const LimitesImportacion& limites);

}  // namespace trelvada::importacion
