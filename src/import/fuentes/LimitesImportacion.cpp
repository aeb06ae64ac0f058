/*
 * Reads the import's limits from the installation's settings and checks a file's size against
 * them. Leer starts from the struct's defaults and replaces only those whose setting is usable;
 * ArchivoDemasiadoGrande compares the size the file system reports, without opening the file.
 */
#include "import/fuentes/LimitesImportacion.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>

#include "import/fuentes/Mensajes.h"
#include "session/CredencialesBase.h"

namespace trelvada::importacion {

namespace {

constexpr qint64 kMega = 1024 * 1024;

void leer(const QString& clave, qint64 escala, qint64& destino) {
    const auto texto = sesion::CredencialesBase::Ajuste(ajuste::kSeccion, clave);
    if (!texto) return;
    bool ok = false;
    const qint64 v = texto->trimmed().toLongLong(&ok);
    // The division tests for overflow before multiplying: with a scale of kMega the largest value
    // taken is 8796093022207. Otherwise `destino` keeps its default.
    if (ok && v > 0 && v <= std::numeric_limits<qint64>::max() / escala) destino = v * escala;
}

}  // namespace

LimitesImportacion LimitesImportacion::Leer() {
    LimitesImportacion l;
    leer(ajuste::kTamanoMaximo, kMega, l.tamanoMaximoBytes);
    leer(ajuste::kFilasMaximas, 1, l.filasMaximas);
    // Read as 64 bits and capped at a day before the cast, so a huge value cannot wrap in the int.
    qint64 segundos = l.segundosMaximos;
    leer(ajuste::kSegundosMaximos, 1, segundos);
    l.segundosMaximos = static_cast<int>(std::min<qint64>(segundos, 24 * 3600));
    leer(ajuste::kMemoriaMaxima, kMega, l.memoriaMaximaBytes);
    if (const auto texto = sesion::CredencialesBase::Ajuste(ajuste::kSeccion, ajuste::kSegundosSinCambios)) {
        // A workstation that writes decimals with a comma writes "0,5": one comma and no point is a
        // decimal mark.
        QString t = texto->trimmed();
        if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.')))
            t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double s = t.toDouble(&ok);
        // Adding 0.5 rounds to the nearest millisecond: "0,2" gives 200.
        if (ok && s >= 0 && s <= 3600)
            l.reposo = std::chrono::milliseconds(static_cast<qint64>(s * 1000 + 0.5));
    }
    return l;
}

std::optional<QString> ArchivoDemasiadoGrande(const QString& ruta, const LimitesImportacion& limites) {
    const QFileInfo info(ruta);
    // A file exactly at the limit passes. A missing one gives no refusal here either.
    if (!info.isFile() || info.size() <= limites.tamanoMaximoBytes) return std::nullopt;
    // Rounded up, so that a file one byte over 512 MB is shown as 513 and not as equal to the
    // limit.
    return mensajes::archivoDemasiadoGrande(ruta, (info.size() + kMega - 1) / kMega,
                                            limites.tamanoMaximoBytes / kMega, ajuste::kTamanoMaximo);
}

}  // namespace trelvada::importacion
