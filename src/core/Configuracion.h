#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/Sesion.h"

namespace trelvada::core {

// The configuration store: rows of TA_CONFIGURACION (Grupo, Clave, Valor, valoraux,
// PoliticaNegocio), one per key and group.

inline const QString kGrupoDatos = QStringLiteral("DATOS");

// Reads one entry on the main connection. A key without a row reads as one blank " " (and an
// empty `valorAux`); a Null value reads as "". For group "DATOS" (any case) the key is found in
// whatever group holds it; any other group must match. Without an open connection it returns ""
// and leaves `valorAux` alone. Errors go to InformaError ("Cfg"): 5 goes on, any other answer
// returns "". "THEME" blank or missing reads "1".
QString Cfg(Sesion& sesion, const QString& clave, QString* valorAux = nullptr,
            const QString& grupo = kGrupoDatos);

// Several entries of group "DATOS" (found in whatever group holds each) read with one statement,
// each as Cfg reads it: the value and long value of each of `claves`, in their order. For the
// window that reads a whole set of settings at once; the two date keys Cfg looks up in capitals
// ("[FECHA DESDE]", "[FECHA HASTA]") are not for it. Errors go to InformaError ("Cfg"): 5 goes on,
// and any answer reads every entry as "".
struct EntradaCfg {
    QString valor;
    QString valorAux;
};
std::vector<EntradaCfg> CfgVarias(Sesion& sesion, const QStringList& claves);

// Writes (inserts or updates) or, with `borrar`, deletes one entry on the main connection. The
// key is stored and looked up trimmed and upper-cased; `recortar` trims the value and the long
// value; an empty `valorAux` keeps the stored one. Deleting an absent entry does nothing. Nothing
// is shown to the user: returns false and writes a line to "KXERR.LOG" when the write failed.
bool GrabaDfg(Sesion& sesion, const QString& clave, const QString& valor, const QString& valorAux = {},
              bool politicaNegocio = false, const QString& grupo = kGrupoDatos, bool recortar = true,
              bool borrar = false);

// The same read on the statistics connection (table TA_CONFIGURACION, no group condition). Errors
// go to InformaError ("CfgKX"): 4 repeats, 5 goes on, any other answer returns "".
QString CfgKX(Sesion& sesion, const QString& clave, QString* valorAux = nullptr);

// The same write on the statistics connection, looked up by key alone (the group is still
// stored); a non-empty long value is always trimmed. No delete.
bool GrabaCfgKX(Sesion& sesion, const QString& clave, const QString& valor, const QString& valorAux = {},
                bool politicaNegocio = false, const QString& grupo = QStringLiteral("BaseDeDatos"),
                bool recortar = true);

}  // namespace trelvada::core
