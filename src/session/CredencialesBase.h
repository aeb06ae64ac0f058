#pragma once

#include <QString>

namespace trelvada::sesion {

// The database sign-in (login user and password) configured for one database.
struct InicioSesionBase {
    QString usuario;
    QString clave;
};

// The installation's database sign-ins, one per database, kept in the settings file
// "conexiones.ini" (mode 0600) of the user's settings folder; never in code and never logged.
// Database names are compared without regard to case. The file also holds the ODBC driver name
// for SQL Server. Example:
//   [General]
//   ControladorOdbc=FreeTDS
//   [Bases]
//   kx_empresa\usuario=sa
//   kx_empresa\clave=...
class CredencialesBase {
  public:
    static QString archivo();
    // The sign-in of a database; empty user and password when none is configured.
    static InicioSesionBase Leer(const QString& nombreBase);
    static void Grabar(const QString& nombreBase, const InicioSesionBase& inicio);
    // The user and password that the start-up takes when it builds the parameter string from the
    // INI file and the file lacks them (section [IniPorDefecto]); empty when not configured.
    static InicioSesionBase UsuarioIniPorDefecto();
    // The ODBC driver for SQL Server; "FreeTDS" when not configured.
    static QString ControladorOdbc();
};

}  // namespace trelvada::sesion
