#pragma once

#include <QString>
#include <QStringList>

namespace trelvada {

class ClsAccesoDatos;

// The embedded database's schema: numbered scripts applied in order, each once. The applied
// numbers are kept in TRELVADA_ESQUEMA, so an older file is brought up to date on connect.
class Esquema {
  public:
    // Applies the scripts not yet applied. Returns false (and why) when one fails; that script
    // is rolled back whole.
    static bool actualizar(ClsAccesoDatos& datos, QString* fallo = nullptr);
    // The names of the scripts, in the order they apply ("001_base.sql", ...).
    static QStringList scripts();
    static QString texto(const QString& script);
};

}  // namespace trelvada
