#pragma once

#include "platform/Entorno.h"

namespace trelvada::sesion {

// The desktop of the running program: documents through the desktop's associations, programs
// started detached with an argument list (no shell).
class EscritorioSistema : public Escritorio {
  public:
    bool abrirDocumento(const QString& ruta) override;
    bool iniciarPrograma(const QString& programa, const QStringList& argumentos,
                         const QString& carpeta = {}) override;
};

}  // namespace trelvada::sesion
