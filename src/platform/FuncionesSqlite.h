#pragma once

#include <QSqlDatabase>

namespace trelvada {

// Registers on an open SQLite connection the SQL Server functions the program's statements use:
// LEN, GETDATE, LEFT and RIGHT (as TRV_LEFT, TRV_RIGHT), YEAR, MONTH, DAY, SPACE, REPLICATE, CHARINDEX,
// DATEADD, DATEDIFF, DATEPART. Also turns on extended result codes, so constraint failures can be told apart.
void registrarFuncionesSqlite(QSqlDatabase& db);

// True when the open SQLite connection cannot write its main database: the file was opened
// read-only (a write-protected file or folder) or the connection is set to query only.
bool sqliteSoloLectura(const QSqlDatabase& db);

}  // namespace trelvada
