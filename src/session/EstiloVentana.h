#pragma once

#include <QString>
#include <optional>

namespace trelvada::core {
class Sesion;
}

namespace trelvada::sesion {

// A window skin: a Qt style sheet chosen by the number of the INI key "Styles".
struct SkinVentana {
    int numero = 0;
    QString archivo;  // the skin's file name under the program folder, as the suite names it
    QString ini;      // the skin's own INI name ("" for most)
    QString hojaEstilo;
};

class EstiloVentana {
  public:
    // The section of "kt512rz.ini" that holds "Styles" for this workstation and database.
    static QString Seccion(const QString& identidadEquipo, const QString& nombreBase);
    // The number of an INI text read as the suite reads numbers (the leading number; 0 when there is
    // none), rounded to a 16-bit integer; nothing when it does not fit.
    static std::optional<int> NumeroDeTexto(const QString& texto);
    // The number for this session: "Styles" of the INI (default "4"). When it cannot be read, the
    // number of the previous read (none yet: 0).
    static int NumeroEstilo(core::Sesion& sesion);
    // 1 to 4 are named skins; any other number the fifth.
    static SkinVentana Skin(int numero);
};

}  // namespace trelvada::sesion
