#pragma once

#include <QSqlDatabase>

namespace trelvada {

// Registers on an open SQLite connection the SQL Server functions the program's statements use:
// LEN, GETDATE, LEFT and RIGHT (as TRV_LEFT, TRV_RIGHT), YEAR, MONTH, DAY, SPACE, REPLICATE, CHARINDEX,
// DATEADD, DATEDIFF, DATEPART. Also turns on extended result codes, so constraint failures can be told apart.
void registrarFuncionesSqlite(QSqlDatabase& db);

}  // namespace trelvada
