#pragma once

#include <QString>
#include <QStringList>

namespace trelvada::core {
class Sesion;
}

namespace trelvada::sesion {

// The desktop shortcut that starts the program on one database: a freedesktop ".desktop" file in
// the desktop folder, named after the program's title, whose command line carries the session
// parameter string with an empty password.
class AccesoDirecto {
  public:
    // The desktop folder (QStandardPaths::DesktopLocation) unless a test points it elsewhere.
    static QString carpetaEscritorio();
    static void fijarCarpetaEscritorio(const QString& carpeta);

    // The parameter string for the typed connection; the box texts go in as they stand.
    static QString Argumentos(const QString& servidor, const QString& base, const QString& usuario);
    // One argument quoted by the Desktop Entry rules for an Exec key, so that no text can add an
    // argument or a command.
    static QString CitarArgumento(const QString& argumento);
    // The Exec value as it goes into the file (string-value escapes and "%" doubled included).
    static QString LineaExec(const QString& programa, const QStringList& argumentos);
    // The whole .desktop file.
    static QString Contenido(const QString& titulo, const QString& programa, const QStringList& argumentos);

    // The "Crear Acceso Directo" command: creates the shortcut, or says that it already exists.
    // Every outcome is reported to the user through the session's dialogs. True when a new
    // shortcut was written.
    static bool Crear(core::Sesion& sesion, const QString& servidor, const QString& base,
                      const QString& usuario);
};

}  // namespace trelvada::sesion
