/*
 * Gives a SQLite connection the SQL Server style functions that statements call, and tells whether
 * a connection can only read. Registration hands SQLite a table of callbacks; each one reads its
 * arguments, works on Qt strings and dates, and sets a result on the context. Dates travel as
 * text, so they are parsed on the way in and formatted on the way out. Functions belong to one
 * connection, so every new connection has to be registered after it is opened.
 */
#include "platform/FuncionesSqlite.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QString>

#include "platform/ClsUtilidades.h"

namespace trelvada {

namespace {

// The text must be asked for before its length: the first call converts the value to UTF-16, and
// the second then gives the bytes of that form. Two bytes make one unit, so 6 bytes are 3 units.
QString texto(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char16_t*>(sqlite3_value_text16(v));
    if (!p) return {};
    return QString::fromUtf16(p, sqlite3_value_bytes16(v) / 2);
}

// The length is in bytes, hence the doubling. SQLITE_TRANSIENT makes SQLite copy the text before
// returning, which is needed because the string is usually a temporary.
void devolverTexto(sqlite3_context* c, const QString& s) {
    sqlite3_result_text16(c, s.utf16(), static_cast<int>(s.size() * 2), SQLITE_TRANSIENT);
}

// Callbacks that take arguments start with this test, so one NULL argument makes the whole result
// NULL.
bool algunoNulo(int n, sqlite3_value** a) {
    for (int i = 0; i < n; ++i)
        if (sqlite3_value_type(a[i]) == SQLITE_NULL) return true;
    return false;
}

// Cutting at 19 characters drops fractions of a second: "2024-03-05 14:30:00.123" is read as
// 14:30:00. The ISO form with a T is tried next. The last try keeps the date when the time cannot
// be read, and gives the start of that day. The result is invalid when all three fail, so callers
// must check it.
QDateTime fechaHora(sqlite3_value* v) {
    const QString t = texto(v).trimmed();
    QDateTime d = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid()) d = QDateTime::fromString(t.left(19), Qt::ISODate);
    if (!d.isValid()) {
        const QDate f = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        if (f.isValid()) d = f.startOfDay();
    }
    return d;
}

QString textoFecha(const QDateTime& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// SQL Server's LEN ignores trailing blanks.
void len(sqlite3_context* c, int n, sqlite3_value** a) {
    if (algunoNulo(n, a)) return sqlite3_result_null(c);
    sqlite3_result_int64(c, ClsUtilidades::SinBlancosFinales(texto(a[0])).size());
}

void getdate(sqlite3_context* c, int, sqlite3_value**) {
    devolverTexto(c, textoFecha(QDateTime::currentDateTime()));
}

void left(sqlite3_context* c, int n, sqlite3_value** a) {
    if (algunoNulo(n, a)) return sqlite3_result_null(c);
    // A negative count becomes 0 and gives an empty text; Qt's own left() would return the whole
    // string for it.
    devolverTexto(c, texto(a[0]).left(std::max<qint64>(0, sqlite3_value_int64(a[1]))));
}

void right(sqlite3_context* c, int n, sqlite3_value** a) {
    if (algunoNulo(n, a)) return sqlite3_result_null(c);
    devolverTexto(c, texto(a[0]).right(std::max<qint64>(0, sqlite3_value_int64(a[1]))));
}

// One body serves three SQL functions: 0 is the year, 1 the month and any other value the day.
// Text that is not a date gives NULL.
template <int Parte>
void partefecha(sqlite3_context* c, int n, sqlite3_value** a) {
    if (algunoNulo(n, a)) return sqlite3_result_null(c);
    const QDateTime d = fechaHora(a[0]);
    if (!d.isValid()) return sqlite3_result_null(c);
    sqlite3_result_int(c, Parte == 0 ? d.date().year() : Parte == 1 ? d.date().month() : d.date().day());
}

void space(sqlite3_context* c, int n, sqlite3_value** a) {
    if (algunoNulo(n, a)) return sqlite3_result_null(c);
    devolverTexto(c, QString(std::clamp<qint64>(sqlite3_value_int64(a[0]), 0, 8000), QLatin1Char(' ')));
}

void replicate(sqlite3_context* c, int n, sqlite3_value** a) {
    if (algunoNulo(n, a)) return sqlite3_result_null(c);
    // The limit of 8000 is on the repetitions, not on the length of the result.
    devolverTexto(c, texto(a[0]).repeated(std::clamp<qint64>(sqlite3_value_int64(a[1]), 0, 8000)));
}

// CHARINDEX(find, text [, start]): 1-based position, 0 when absent.
void charindex(sqlite3_context* c, int n, sqlite3_value** a) {
    if (algunoNulo(n, a)) return sqlite3_result_null(c);
    // A start below 1 counts as 1, because Qt would take a negative index as counted from the end.
    const qint64 desde = n > 2 ? std::max<qint64>(1, sqlite3_value_int64(a[2])) : 1;
    // SQL counts from 1 and Qt from 0. For CHARINDEX('b', 'abcb', 3) the search starts at index 2,
    // finds index 3 and returns 4. When nothing is found, -1 + 1 gives the 0. Case is ignored.
    sqlite3_result_int64(c, texto(a[1]).indexOf(texto(a[0]), desde - 1, Qt::CaseInsensitive) + 1);
}

// An unknown unit gives an invalid date, which dateadd turns into NULL. Months and years stop at
// the last day of a shorter month: 2024-01-31 plus one month is 2024-02-29.
QDateTime sumar(const QDateTime& d, const QString& unidad, qint64 n) {
    const QString u = unidad.toLower();
    if (u == QLatin1String("day") || u == QLatin1String("dd") || u == QLatin1String("d")) return d.addDays(n);
    if (u == QLatin1String("month") || u == QLatin1String("mm") || u == QLatin1String("m"))
        return d.addMonths(static_cast<int>(n));
    if (u == QLatin1String("year") || u == QLatin1String("yy") || u == QLatin1String("yyyy"))
        return d.addYears(static_cast<int>(n));
    if (u == QLatin1String("hour") || u == QLatin1String("hh")) return d.addSecs(n * 3600);
    if (u == QLatin1String("minute") || u == QLatin1String("mi") || u == QLatin1String("n"))
        return d.addSecs(n * 60);
    if (u == QLatin1String("second") || u == QLatin1String("ss") || u == QLatin1String("s"))
        return d.addSecs(n);
    return {};
}

void dateadd(sqlite3_context* c, int n, sqlite3_value** a) {
    if (algunoNulo(n, a)) return sqlite3_result_null(c);
    const QDateTime r = sumar(fechaHora(a[2]), texto(a[0]), sqlite3_value_int64(a[1]));
    if (!r.isValid()) return sqlite3_result_null(c);
    devolverTexto(c, textoFecha(r));
}

// Days, months and years count the calendar limits crossed, not the time elapsed. From 2023-12-31
// 23:59:00 to 2024-01-01 00:01:00 the answer is 1 for each of the three, though two minutes went
// by. The result is negative when the second date is the earlier one.
void datediff(sqlite3_context* c, int n, sqlite3_value** a) {
    if (algunoNulo(n, a)) return sqlite3_result_null(c);
    const QDateTime x = fechaHora(a[1]);
    const QDateTime y = fechaHora(a[2]);
    if (!x.isValid() || !y.isValid()) return sqlite3_result_null(c);
    const QString u = texto(a[0]).toLower();
    qint64 r = 0;
    if (u == QLatin1String("day") || u == QLatin1String("dd") || u == QLatin1String("d"))
        r = x.date().daysTo(y.date());
    else if (u == QLatin1String("month") || u == QLatin1String("mm") || u == QLatin1String("m"))
        r = (y.date().year() - x.date().year()) * 12 + (y.date().month() - x.date().month());
    else if (u == QLatin1String("year") || u == QLatin1String("yy") || u == QLatin1String("yyyy"))
        r = y.date().year() - x.date().year();
    else
        r = x.secsTo(y);
    sqlite3_result_int64(c, r);
}

// For the weekday Qt counts Monday as 1 and Sunday as 7; the remainder by 7 plus 1 makes Sunday 1,
// Monday 2 and Saturday 7.
void datepart(sqlite3_context* c, int n, sqlite3_value** a) {
    if (algunoNulo(n, a)) return sqlite3_result_null(c);
    const QDateTime d = fechaHora(a[1]);
    if (!d.isValid()) return sqlite3_result_null(c);
    const QString u = texto(a[0]).toLower();
    int r = 0;
    if (u == QLatin1String("year") || u == QLatin1String("yy") || u == QLatin1String("yyyy"))
        r = d.date().year();
    else if (u == QLatin1String("month") || u == QLatin1String("mm") || u == QLatin1String("m"))
        r = d.date().month();
    else if (u == QLatin1String("day") || u == QLatin1String("dd") || u == QLatin1String("d"))
        r = d.date().day();
    else if (u == QLatin1String("hour") || u == QLatin1String("hh"))
        r = d.time().hour();
    else if (u == QLatin1String("minute") || u == QLatin1String("mi"))
        r = d.time().minute();
    else if (u == QLatin1String("weekday") || u == QLatin1String("dw"))
        r = d.date().dayOfWeek() % 7 + 1;
    sqlite3_result_int(c, r);
}

// SQLite tells functions apart by name and argument count, so a function with an optional argument
// needs one row for each count.
struct Funcion {
    const char* nombre;
    int argumentos;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    bool determinista;
};

}  // namespace

bool sqliteSoloLectura(const QSqlDatabase& db) {
    if (!db.isOpen()) return false;
    const QVariant h = db.driver()->handle();
    // The type name is checked before the cast: the variant holds a sqlite3* only when the driver
    // is SQLite's.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return false;
    auto* base = *static_cast<sqlite3* const*>(h.data());
    if (!base) return false;
    if (sqlite3_db_readonly(base, "main") == 1) return true;
    QSqlQuery q(db);
    return q.exec(QStringLiteral("PRAGMA query_only")) && q.next() && q.value(0).toInt() == 1;
}

void registrarFuncionesSqlite(QSqlDatabase& db) {
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return;
    auto* base = *static_cast<sqlite3* const*>(h.data());
    if (!base) return;
    // Errors on this connection now carry the detailed codes, whose low byte is the basic one.
    sqlite3_extended_result_codes(base, 1);
    static const Funcion funciones[] = {
        {"LEN", 1, len, true},
        {"GETDATE", 0, getdate, false},
        {"TRV_LEFT", 2, left, true},
        {"TRV_RIGHT", 2, right, true},
        {"YEAR", 1, partefecha<0>, true},
        {"MONTH", 1, partefecha<1>, true},
        {"DAY", 1, partefecha<2>, true},
        {"SPACE", 1, space, true},
        {"REPLICATE", 2, replicate, true},
        {"CHARINDEX", 2, charindex, true},
        {"CHARINDEX", 3, charindex, true},
        {"DATEADD", 3, dateadd, true},
        {"DATEDIFF", 3, datediff, true},
        {"DATEPART", 2, datepart, true},
    };
    // The deterministic mark lets SQLite reuse a result for equal arguments, so a function that
    // depends on the clock must not have it.
    for (const auto& f : funciones)
        sqlite3_create_function_v2(base, f.nombre, f.argumentos,
                                   SQLITE_UTF8 | (f.determinista ? SQLITE_DETERMINISTIC : 0), nullptr, f.fn,
                                   nullptr, nullptr, nullptr);
}

}  // namespace trelvada
