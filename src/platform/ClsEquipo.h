#pragma once

#include <QString>

namespace trelvada {

// The workstation: its name and the fallback temporary folder.
class ClsEquipo {
  public:
    static QString NombreEquipo();
    // A stable identity of this workstation (the machine id when the system has one).
    static QString IdentidadEquipo();
    static QString CarpetaAlternativa();
};

}  // namespace trelvada
