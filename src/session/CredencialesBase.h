#pragma once

#include <QString>
#include <optional>

namespace trelvada::sesion {

// The database sign-in (login user and password) configured for one database.
struct InicioSesionBase {
    QString usuario;
    QString clave;
};

// The installation's settings file "conexiones.ini" (mode 0600) of the user's settings folder
// (~/.config/Trelvada/Trelvada/): the database sign-ins, one per database, never in code and never
// logged; the ODBC driver name for SQL Server; the limits of the statement import. Sections and
// keys are found without regard to case, and a [General] section counts however it was written
// (by hand as [General], or as QSettings writes it, [%General]). Example:
//   [General]
//   ControladorOdbc=FreeTDS
//   [Bases]
//   kx_empresa\usuario=sa
//   kx_empresa\clave=...
//   [Importacion]
//   TamanoMaximoMB=512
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
    // One setting of the file; nothing when the file or the key is missing. `clave` may name a
    // subgroup with "/" ("kx_empresa/usuario").
    static std::optional<QString> Ajuste(const QString& seccion, const QString& clave);
};

}  // namespace trelvada::sesion
