#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "session/RegistroConexion.h"

namespace trelvada::core {
class Sesion;
}

namespace trelvada::sesion {

class Dll_Display;

struct OpcionesInicio {
    // Build the parameter string from the INI file's connection keys when it is empty (the main
    // window never asks for it).
    bool desdeIni = false;
    // The parameter string; when empty, the process's command-line arguments joined by blanks
    // (a leading program name left out, ParametrosDeArgumentos).
    QString parametros;
    QStringList argumentos;  // the process's arguments without the program itself
    // Writes the default query definitions into a new file (herramientas::CrearDefinicionesConsulta);
    // the session library cannot reach the tools library itself.
    std::function<void(const QString& archivo)> crearDefinicionesConsulta;
};

// Turns a process start into a session: progress notice, parameter string, workstation key and
// toolbar style, main and statistics connections, query-definition file, settings load, user check
// with up to three attempts through the connection registry window, access-log row. Returns true
// when the program goes on. Every other outcome ends the program through terminarPrograma (after
// logging a run-time error to "KXERR.LOG") and returns false.
bool IniciarAplicacion(core::Sesion& sesion, RegistroConexion& registro, Dll_Display& aviso,
                       const OpcionesInicio& opciones);

}  // namespace trelvada::sesion
