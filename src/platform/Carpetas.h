#pragma once

#include <QString>

namespace trelvada {

// Where the program keeps its files.
class Carpetas {
  public:
    // The per-user data folder (created when missing).
    static QString datos();
    // The folder for the files the suite keeps beside the program ("BASES.TXT", "consultas.kxd",
    // "CONSULTASLEN.KXD", "kt512rz.ini"): the program's folder when it is writable, else the data
    // folder.
    static QString delPrograma();
    static QString archivoDelPrograma(const QString& nombre);
    // The folder of the reports a person reads (the witness reports, the control sheet "pcc2.xls"):
    // "testigos" in the data folder (created when missing).
    static QString informes();
    // The user's settings folder (created when missing, mode 0700).
    static QString configuracion();

    // Tests point these somewhere else.
    static void fijarDatos(const QString& carpeta);
    static void fijarDelPrograma(const QString& carpeta);
    static void fijarConfiguracion(const QString& carpeta);
};

}  // namespace trelvada
