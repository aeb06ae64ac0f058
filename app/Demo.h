#pragma once

#include <QDate>
#include <QString>

namespace trelvada::demo {

// What the demo builder wrote.
struct ArchivosDemo {
    QString base;      // the database
    QString extracto;  // the bank's statement as a bank writes it ("extracto.csv")
    QString datanet;   // the same statement in DATANET form ("extracto.DAT")
};

// Builds the demo company: a new embedded database `base` with a bank account and a supplier
// account that hold a month of movements (the month before `hoy`), the user DEMO (password "demo"),
// a talonario for the balancing entries, the import settings of the bank account with its statement
// file set up in the source window, and the bank's statement of that month in `carpeta` (made when
// missing; a folder of its own, as statement files are never looked for beside the database).
// Returns an empty text, or what went wrong.
QString CrearDemo(const QString& base, const QString& carpeta, const QDate& hoy,
                  ArchivosDemo* archivos = nullptr);

}  // namespace trelvada::demo
