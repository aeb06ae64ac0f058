/*
 * Measures how long plain SQLite takes to do the database work of one operation of the program, as
 * a baseline to compare with. First antes builds a private database from the schema scripts and
 * copies the program's tables into it; then the program runs its operation on its own file. After
 * that despues attaches that file, works out which rows and links differ from the copy, and
 * replays the work under a wall clock and a CPU clock. Loads are redone from the ledger, while the
 * other jobs write the differences found. The copy is closed at the end, so each despues needs its
 * own antes.
 */
#include "BaseJusta.h"

#include <sqlite3.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace trelvada::bench {

namespace {

// Frees values made by sqlite3_value_dup, which belong to the caller and outlive the row they were
// copied from.
struct LiberarValor {
    void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
};
using Valor = std::unique_ptr<sqlite3_value, LiberarValor>;

// A value read back into memory, as a program keeps what it reads.
struct Celda {
    // Tells which of the other fields holds the value; the rest keep their defaults. NULL uses
    // none of them, and text and blobs both use texto.
    int tipo = SQLITE_NULL;
    std::int64_t entero = 0;
    double real = 0;
    std::string texto;
};
using Fila = std::vector<Celda>;

// Quoting lets names with spaces or hyphens, such as NUMERO ASIENTO or DEBE-HABER, stand in the
// SQL. The name must not contain a double quote itself, as none is escaped.
std::string citado(const std::string& columna) {
    return "\"" + columna + "\"";
}

// Owns one prepared statement and turns SQLite errors into exceptions. Placeholders count from 1.
// Objects must be gone before the connection closes, because sqlite3_close refuses while
// statements are still open.
class Sentencia {
  public:
    Sentencia(sqlite3* db, const std::string& sql) : db_(db) {
        // When preparing fails SQLite leaves the statement null, so throwing from the constructor
        // leaks nothing although the destructor will not run.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st_, nullptr) != SQLITE_OK)
            throw std::runtime_error("sqlite3: " + std::string(sqlite3_errmsg(db)) + " [" + sql + "]");
    }
    ~Sentencia() { sqlite3_finalize(st_); }
    // A copy would finalize the same statement twice.
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;

    sqlite3_stmt* st() { return st_; }
    void texto(int i, const std::string& s) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the string may be a temporary,
        // as the joined voucher text in insertarLineas is.
        sqlite3_bind_text(st_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    void entero(int i, std::int64_t v) { sqlite3_bind_int64(st_, i, v); }
    // Binds the value with the type it was read with, so replayed writes store an integer, a text
    // or a NULL just as the program did.
    void valor(int i, const sqlite3_value* v) { sqlite3_bind_value(st_, i, v); }
    // One step of a query: true while it gives rows.
    bool fila() {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) throw std::runtime_error("sqlite3: " + std::string(sqlite3_errmsg(db_)));
        return false;
    }
    // Runs a statement that gives no rows and makes it ready for the next values.
    void ejecutar() {
        while (fila()) {
        }
        // Without the reset the next bind would be refused. Bindings survive it, so a caller has
        // to set again every value that changes.
        sqlite3_reset(st_);
    }
    void reiniciar() { sqlite3_reset(st_); }

  private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

// Runs one or several statements separated by semicolons, such as a whole schema script. That is
// why the error quotes only the first 200 characters of the SQL.
void exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied before it is freed, since the exception text is built afterwards.
        const std::string e = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error("sqlite3: " + e + " [" + sql.substr(0, 200) + "]");
    }
}

Fila leerFila(sqlite3_stmt* st) {
    const int n = sqlite3_column_count(st);
    Fila f(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Celda& c = f[static_cast<size_t>(i)];
        // The type is asked for before the value, because reading a column as text may convert it
        // and leave its type undefined.
        c.tipo = sqlite3_column_type(st, i);
        if (c.tipo == SQLITE_INTEGER)
            c.entero = sqlite3_column_int64(st, i);
        else if (c.tipo == SQLITE_FLOAT)
            c.real = sqlite3_column_double(st, i);
        else if (c.tipo != SQLITE_NULL)
            c.texto.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                           static_cast<size_t>(sqlite3_column_bytes(st, i)));
    }
    return f;
}

// Binds a cell by its stored type, so that what leerFila read goes back as the same integer, real
// or NULL. The default case binds everything else as text.
void bindCelda(Sentencia& s, int i, const Celda& c) {
    switch (c.tipo) {
        case SQLITE_INTEGER:
            s.entero(i, c.entero);
            break;
        case SQLITE_FLOAT:
            sqlite3_bind_double(s.st(), i, c.real);
            break;
        case SQLITE_NULL:
            sqlite3_bind_null(s.st(), i);
            break;
        default:
            s.texto(i, c.texto);
    }
}

// CPU seconds of the whole process, all threads included. Only the difference between two calls
// means anything.
double cpuAhora() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The reconciliation tables whose rows the baseline follows, and the column of their number.
struct TablaSeguida {
    const char* nombre;
    const char* columnaNumero;
};
// The position matters: Impl::tablas uses the same indexes, and for account loads entry 0 takes
// the debit lines and entry 1 the credit lines.
constexpr TablaSeguida kTablas[] = {{"MV_CONCILIACION", "IDCONCILIACION"},
                                    {"MV_CONCILIACION_AUX", "IdConciliacion"}};
constexpr const char* kVinculos = "MV_CONCILIACION_Cpte_AUX";

// One changed row. The two vectors run in parallel: with columnas {2, 5}, valores[0] is the new
// value of column 2 and valores[1] that of column 5.
struct Cambio {
    std::int64_t id = 0;
    std::vector<int> columnas;  // indexes into the table's columns
    std::vector<Valor> valores;
};

// What the operation did to one table. Each inserted row has one value per entry of columnas, in
// the same order; deleted rows need only their ID.
struct DiferenciasTabla {
    std::vector<std::string> columnas;  // every column but ID, in the table's order
    std::vector<std::vector<Valor>> insertadas;
    std::vector<Cambio> cambiadas;
    std::vector<std::int64_t> borradas;
};

// One link between the two sides. It has no ID here, so a link is either present or absent and
// never counts as changed.
struct Par {
    Valor izquierda, derecha;
};

}  // namespace

// The state that lasts from antes to despues: the connection, the case, the differences found and
// the counters. The statements are locals of the methods, so none is left open when cerrar runs.
struct BaseJusta::Impl {
    std::string carpetaEsquema;
    std::string archivo;
    sqlite3* db = nullptr;
    CasoJusto caso;
    DiferenciasTabla tablas[2];
    std::vector<Par> vinculosNuevos, vinculosQuitados;
    std::int64_t filasLeidas = 0;
    std::int64_t insertadasBase = 0;

    // The number as the program stores it (it may pad it), so that reads by number find its rows.
    void numeroGuardado() {
        // Looks in both tables for a number that matches once blanks are trimmed and takes over
        // its stored spelling: a given "12" becomes "  12" if that is what the rows hold. The
        // later reads compare without trimming and would otherwise miss them. It reads from p, so
        // it must run while the program's file is attached. With no match the given number stays.
        for (const TablaSeguida& t : kTablas) {
            Sentencia s(db, std::string("SELECT ") + t.columnaNumero + " FROM p." + t.nombre +
                                " WHERE trim(" + t.columnaNumero + ") = trim(?) LIMIT 1");
            s.texto(1, caso.numero);
            if (s.fila()) {
                caso.numero = reinterpret_cast<const char*>(sqlite3_column_text(s.st(), 0));
                return;
            }
        }
    }

    void cerrar() {
        if (db) sqlite3_close(db);
        // Clearing the pointer makes a second call harmless and lets despues and memoriaRetenidaKb
        // see that nothing is open.
        db = nullptr;
    }

    // Every operation but a plain write reads the ledger (loads, and the refresh against it).
    bool leeElMayor() const { return caso.trabajo != TrabajoJusto::Escritura; }

    void aplicarEsquema() {
        std::vector<std::filesystem::path> scripts;
        for (const auto& e : std::filesystem::directory_iterator(carpetaEsquema))
            if (e.path().extension() == ".sql") scripts.push_back(e.path());
        // Directory iteration has no set order, so sorting makes the file names decide which
        // script runs first.
        std::sort(scripts.begin(), scripts.end());
        if (scripts.empty()) throw std::runtime_error("no schema scripts in " + carpetaEsquema);
        for (const auto& s : scripts) {
            std::ifstream f(s);
            std::stringstream texto;
            texto << f.rdbuf();
            // Each script runs in one transaction of its own. A script must not open one itself,
            // as SQLite refuses a BEGIN inside another.
            exec(db, "BEGIN");
            exec(db, texto.str());
            exec(db, "COMMIT");
        }
    }

    std::vector<std::string> columnasDe(const std::string& tabla) {
        std::vector<std::string> r;
        Sentencia s(db, "PRAGMA main.table_info(" + citado(tabla) + ")");
        while (s.fila()) {
            const std::string c = reinterpret_cast<const char*>(sqlite3_column_text(s.st(), 1));
            // The ID is left out because it pairs the rows of the two files and is not compared as
            // data. The name is matched in exactly this spelling.
            if (c != "ID") r.push_back(c);
        }
        return r;
    }

    // What the operation wrote: the program's file (attached as p) against the copy taken before.
    void leerDiferencias() {
        // Rows are paired by ID: one only in p was inserted, one only in main was deleted, and one
        // in both with some differing column was changed. This works because antes copied the IDs
        // along with the rows.
        for (int t = 0; t < 2; ++t) {
            DiferenciasTabla& d = tablas[t];
            d = DiferenciasTabla{};
            const std::string tabla = citado(kTablas[t].nombre);
            d.columnas = columnasDe(kTablas[t].nombre);
            // Three pieces of SQL built in one pass. For columns A and B, lista is A, B; distintas
            // is one comparison per column, separated by commas, to be selected as flags; cambio
            // is the same comparisons joined with OR, to keep only rows that differ.
            std::string lista, distintas, cambio;
            for (size_t i = 0; i < d.columnas.size(); ++i) {
                const std::string c = citado(d.columnas[i]);
                lista += (i ? ", " : "") + c;
                // IS NOT treats NULL as an ordinary value, so a change from NULL to 5 is seen;
                // with <> the result would be NULL and the row would be lost.
                distintas += (i ? ", " : "") + ("a." + c + " IS NOT b." + c);
                cambio += (i ? " OR " : "") + ("a." + c + " IS NOT b." + c);
            }
            {
                Sentencia s(db, "SELECT " + lista + " FROM p." + tabla +
                                    " WHERE ID NOT IN (SELECT ID FROM main." + tabla + ") ORDER BY ID");
                while (s.fila()) {
                    // Column values last only until the next step of the query, so each one is
                    // duplicated before it is kept.
                    std::vector<Valor> v;
                    for (int i = 0; i < static_cast<int>(d.columnas.size()); ++i)
                        v.emplace_back(sqlite3_value_dup(sqlite3_column_value(s.st(), i)));
                    d.insertadas.push_back(std::move(v));
                }
            }
            {
                Sentencia s(db, "SELECT ID FROM main." + tabla + " WHERE ID NOT IN (SELECT ID FROM p." +
                                    tabla + ") ORDER BY ID");
                while (s.fila()) d.borradas.push_back(sqlite3_column_int64(s.st(), 0));
            }
            {
                std::string valores;
                for (const std::string& c : d.columnas) valores += ", a." + citado(c);
                // The result holds the ID at 0, the n flags at 1 to n and the n values after them.
                // With n = 3, flag 1 + i and value 4 + i belong to column i, so the flag at 2 goes
                // with the value at 5.
                Sentencia s(db, "SELECT a.ID, " + distintas + valores + " FROM p." + tabla + " a JOIN main." +
                                    tabla + " b ON a.ID = b.ID WHERE " + cambio + " ORDER BY a.ID");
                const int n = static_cast<int>(d.columnas.size());
                while (s.fila()) {
                    Cambio c;
                    c.id = sqlite3_column_int64(s.st(), 0);
                    for (int i = 0; i < n; ++i)
                        if (sqlite3_column_int(s.st(), 1 + i)) {
                            c.columnas.push_back(i);
                            c.valores.emplace_back(
                                sqlite3_value_dup(sqlite3_column_value(s.st(), 1 + n + i)));
                        }
                    d.cambiadas.push_back(std::move(c));
                }
            }
        }
        const std::string v = citado(kVinculos);
        // Collects the pairs that are in one file and not in the other. EXCEPT compares whole
        // pairs and treats NULLs as equal; it also drops repeats, so a pair stored twice counts
        // once.
        auto pares = [&](const std::string& de, const std::string& menos, std::vector<Par>& r) {
            r.clear();
            Sentencia s(db, "SELECT IdCpte, IdCpteAux FROM " + de + "." + v +
                                " EXCEPT SELECT IdCpte, IdCpteAux FROM " + menos + "." + v +
                                " ORDER BY 1, 2");
            while (s.fila())
                r.push_back(Par{Valor(sqlite3_value_dup(sqlite3_column_value(s.st(), 0))),
                                Valor(sqlite3_value_dup(sqlite3_column_value(s.st(), 1)))});
        };
        pares("p", "main", vinculosNuevos);
        pares("main", "p", vinculosQuitados);
    }

    // The operation's writes, one prepared statement per kind, in ID order.
    void escribirDiferencias(bool conInserciones) {
        // Removed links go first, then the deletes, updates and inserts of each table, and new
        // links last. An empty list prepares no statement at all.
        if (!vinculosQuitados.empty()) {
            Sentencia s(db, "DELETE FROM " + citado(kVinculos) + " WHERE IdCpte = ? AND IdCpteAux = ?");
            for (const Par& p : vinculosQuitados) {
                s.valor(1, p.izquierda.get());
                s.valor(2, p.derecha.get());
                s.ejecutar();
            }
        }
        for (int t = 0; t < 2; ++t) {
            DiferenciasTabla& d = tablas[t];
            const std::string tabla = citado(kTablas[t].nombre);
            if (!d.borradas.empty()) {
                Sentencia s(db, "DELETE FROM " + tabla + " WHERE ID = ?");
                for (std::int64_t id : d.borradas) {
                    s.entero(1, id);
                    s.ejecutar();
                }
            }
            // Statements are kept by the set of columns they change. If 500 rows changed only
            // column 3 and 20 changed columns 3 and 7, two UPDATEs are prepared and run 520 times
            // in all. The map lives for one table, as the table name is part of the SQL.
            std::map<std::vector<int>, std::unique_ptr<Sentencia>> actualizar;
            for (const Cambio& c : d.cambiadas) {
                auto& s = actualizar[c.columnas];
                if (!s) {
                    std::string sql = "UPDATE " + tabla + " SET ";
                    for (size_t i = 0; i < c.columnas.size(); ++i)
                        sql +=
                            (i ? ", " : "") + citado(d.columnas[static_cast<size_t>(c.columnas[i])]) + " = ?";
                    s = std::make_unique<Sentencia>(db, sql + " WHERE ID = ?");
                }
                // The counter goes on past the values, so the ID lands on the last placeholder:
                // after two changed columns it is bound at 3.
                int i = 1;
                for (const Valor& v : c.valores) s->valor(i++, v.get());
                s->entero(i, c.id);
                s->ejecutar();
            }
            // The flag covers only the new rows of the two tables; new links are written either
            // way.
            if (conInserciones && !d.insertadas.empty()) {
                std::string columnas, marcas;
                for (size_t i = 0; i < d.columnas.size(); ++i) {
                    columnas += (i ? ", " : "") + citado(d.columnas[i]);
                    marcas += i ? ", ?" : "?";
                }
                Sentencia s(db, "INSERT INTO " + tabla + " (" + columnas + ") VALUES (" + marcas + ")");
                for (const auto& fila : d.insertadas) {
                    int i = 1;
                    for (const Valor& v : fila) s.valor(i++, v.get());
                    s.ejecutar();
                }
            }
        }
        if (!vinculosNuevos.empty()) {
            Sentencia s(db, "INSERT INTO " + citado(kVinculos) + " (IdCpte, IdCpteAux) VALUES (?, ?)");
            for (const Par& p : vinculosNuevos) {
                s.valor(1, p.izquierda.get());
                s.valor(2, p.derecha.get());
                s.ejecutar();
            }
        }
    }

    std::vector<Fila> leer(Sentencia& s) {
        // Rows are built in memory even where the caller drops them, because the cost of reading
        // them is part of what is measured. Their number is added to filasLeidas.
        std::vector<Fila> r;
        while (s.fila()) r.push_back(leerFila(s.st()));
        filasLeidas += static_cast<std::int64_t>(r.size());
        return r;
    }

    void leerLados() {
        // Reads the stored rows of this number from both tables. The result is not used; the
        // reading itself is the work.
        for (const TablaSeguida& t : kTablas) {
            Sentencia s(db, std::string("SELECT * FROM ") + t.nombre + " WHERE " + t.columnaNumero + " = ?");
            s.texto(1, caso.numero);
            leer(s);
        }
    }

    // The period's ledger lines of the account ("D" or "H" only when given), as the loads read them.
    std::vector<Fila> leerMayor(const std::string& debeHaber) {
        // The period is half open, ending before the day after hasta. With hasta 2024-03-31 the
        // limit is 2024-04-01, so lines of the last day that carry a time still count.
        std::string sql =
            "SELECT * FROM MV_ASIENTOS WHERE FECHA >= ? AND FECHA < ? AND (MV_ASIENTOS.CUENTA = ?)";
        if (!debeHaber.empty()) sql += " AND [DEBE-HABER] = ?";
        Sentencia s(db, sql + " ORDER BY CUENTA, FECHA, NroComprobanteBancario");
        s.texto(1, caso.desde);
        s.texto(2, diaSiguiente(caso.hasta));
        s.texto(3, caso.cuenta);
        // The fourth placeholder exists only when the filter was added above, so both tests must
        // stay the same.
        if (!debeHaber.empty()) s.texto(4, debeHaber);
        return leer(s);
    }

    static std::string diaSiguiente(const std::string& iso) {
        std::tm t{};
        std::istringstream(iso) >> std::get_time(&t, "%Y-%m-%d");
        // The day may run past the end of the month because mktime brings it back into range:
        // 2024-02-29 becomes day 30 of February and then 2024-03-01. A tm_isdst of -1 leaves it to
        // the library whether summer time applies.
        t.tm_mday += 1;
        t.tm_isdst = -1;
        std::mktime(&t);
        char b[16];
        std::strftime(b, sizeof b, "%Y-%m-%d", &t);
        return b;
    }

    // The lines stored on one side, with the held test made by the insert itself.
    void insertarLineas(const char* tabla, const std::vector<Fila>& lineas,
                        const std::vector<std::string>& nombres, bool conSigno) {
        // Finds a ledger column by name, ignoring case. All positions are looked up before the
        // first insert, so a missing column throws with nothing written by this call.
        auto col = [&](const char* nombre) {
            for (size_t i = 0; i < nombres.size(); ++i)
                if (sqlite3_stricmp(nombres[i].c_str(), nombre) == 0) return i;
            throw std::runtime_error(std::string("MV_ASIENTOS has no column ") + nombre);
        };
        const size_t cCuenta = col("CUENTA"), cFecha = col("FECHA"), cVence = col("Vencimiento"),
                     cTc = col("TC"), cSuc = col("SUCURSAL"), cNum = col("NUMERO"), cLetra = col("LETRA"),
                     cDh = col("DEBE-HABER"), cImporte = col("IMPORTE"), cDetalle = col("Detalle"),
                     cSec = col("SECUENCIA"), cMes = col("MES_OPERATIVO"), cAsiento = col("NUMERO ASIENTO"),
                     cPeriodo = col("PERIODO"), cTipo = col("TIPO_REG");
        const std::string t = tabla;
        // The numbered placeholders let the key values ?2 to ?7 serve both the insert and the NOT
        // EXISTS test. That test does not look at the reconciliation number, so a line already
        // held in this table under another number is skipped too.
        Sentencia s(
            db,
            "INSERT INTO " + t +
                " (IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, "
                "FECHAMOV, VENCIMIENTO, TC, IDCOMPROBANTE, COMPROBANTE, IMPORTE, CONCEPTO) "
                "SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14 WHERE NOT EXISTS "
                "(SELECT 1 FROM " +
                t +
                " WHERE CUENTA = ?2 AND SECUENCIA = ?3 AND MES_OPERATIVO = ?4 AND [NUMERO ASIENTO] = ?5 "
                "AND PERIODO = ?6 AND TIPO_REG = ?7)");
        for (const Fila& l : lineas) {
            s.texto(1, caso.numero);
            bindCelda(s, 2, l[cCuenta]);
            bindCelda(s, 3, l[cSec]);
            bindCelda(s, 4, l[cMes]);
            bindCelda(s, 5, l[cAsiento]);
            bindCelda(s, 6, l[cPeriodo]);
            bindCelda(s, 7, l[cTipo]);
            bindCelda(s, 8, l[cFecha]);
            bindCelda(s, 9, l[cVence]);
            bindCelda(s, 10, l[cTc]);
            // Branch, number and letter are joined as text: "0001", "00000123" and "A" give
            // "000100000123A". Only the texto field is used, so a cell stored as a number adds
            // nothing.
            s.texto(11, l[cSuc].texto + l[cNum].texto + l[cLetra].texto);
            bindCelda(s, 12, l[cNum]);
            const bool haber = l[cDh].texto == "H" || l[cDh].texto == "h";
            // With conSigno a credit changes sign, so a credit of 1500 is stored as -1500 and a
            // debit stays 1500. The amount comes from the integer field, so the ledger must hold
            // amounts as integers.
            s.entero(13, conSigno && haber ? -l[cImporte].entero : l[cImporte].entero);
            bindCelda(s, 14, l[cDetalle]);
            s.ejecutar();
            // Adds 1 for a line that was inserted and 0 for one the NOT EXISTS test held back.
            insertadasBase += sqlite3_changes(db);
        }
    }

    // Unlike columnasDe this keeps the ID, because the positions must match those of the rows that
    // SELECT * returns.
    std::vector<std::string> columnasMayor() {
        std::vector<std::string> r;
        Sentencia s(db, "PRAGMA main.table_info(MV_ASIENTOS)");
        while (s.fila()) r.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.st(), 1)));
        return r;
    }

    void cargar() {
        // A bank load puts both sides in the first table and tells them apart by sign. An account
        // load puts debits in the first table and credits in the second, with amounts as they are.
        // The refresh and the read of both sides follow, and so see the rows just inserted.
        const std::vector<std::string> nombres = columnasMayor();
        if (caso.trabajo == TrabajoJusto::CargaBanco) {
            insertarLineas("MV_CONCILIACION", leerMayor(""), nombres, true);
        } else {
            insertarLineas("MV_CONCILIACION", leerMayor("D"), nombres, false);
            // The credit side keeps the same columns under the right table's names.
            insertarLineas("MV_CONCILIACION_AUX", leerMayor("H"), nombres, false);
        }
        diferenciasMayor();
        leerLados();
    }

    // The refresh against the ledger that loads, imports and reloads make: the period's ledger lines
    // of the account joined with the stored rows on the key, only the differences coming back (new
    // lines, changed amounts, stored lines whose ledger line is gone).
    void diferenciasMayor(const char* tabla, const char* columnaNumero, const std::string& debeHaber) {
        const std::string t = tabla;
        // Begins with a space because it is appended straight after ON and WHERE. The same six
        // columns make up the key in insertarLineas, so both agree on what counts as the same
        // line.
        const char* clave =
            " c.CUENTA = a.CUENTA AND c.SECUENCIA = a.SECUENCIA AND c.MES_OPERATIVO = a.MES_OPERATIVO AND "
            "c.[NUMERO ASIENTO] = a.[NUMERO ASIENTO] AND c.PERIODO = a.PERIODO AND c.TIPO_REG = a.TIPO_REG";
        {
            std::string sql = "SELECT a.*, c.ID, c.IMPORTE FROM MV_ASIENTOS a LEFT JOIN " + t + " c ON" +
                              clave + " WHERE a.CUENTA = ? AND a.FECHA >= ? AND a.FECHA < ?";
            if (!debeHaber.empty()) sql += " AND a.[DEBE-HABER] = ?";
            // Either sign is accepted because bank loads store credits negated: a ledger amount of
            // 1500 matches a stored 1500 or -1500, while a stored 1400 brings the line back. A
            // null c.ID means the line is not stored yet.
            Sentencia s(db, sql + " AND (c.ID IS NULL OR c.IMPORTE NOT IN (a.IMPORTE, -a.IMPORTE))");
            s.texto(1, caso.cuenta);
            s.texto(2, caso.desde);
            s.texto(3, diaSiguiente(caso.hasta));
            if (!debeHaber.empty()) s.texto(4, debeHaber);
            leer(s);
        }
        {
            // The opposite direction: rows stored under this number whose key is no longer in the
            // ledger. The ledger is searched without regard to the period.
            Sentencia s(db, "SELECT c.* FROM " + t + " c WHERE c." + columnaNumero +
                                " = ? AND NOT EXISTS (SELECT 1 FROM MV_ASIENTOS a WHERE" + clave + ")");
            s.texto(1, caso.numero);
            leer(s);
        }
    }

    void diferenciasMayor() {
        // Only an account load splits the sides over two tables. The other jobs that come here
        // compare debits and credits together against the first table.
        if (caso.trabajo == TrabajoJusto::CargaCuenta) {
            diferenciasMayor(kTablas[0].nombre, kTablas[0].columnaNumero, "D");
            diferenciasMayor(kTablas[1].nombre, kTablas[1].columnaNumero, "H");
        } else {
            diferenciasMayor(kTablas[0].nombre, kTablas[0].columnaNumero, "");
        }
    }
};

// Only keeps the paths; no file is touched until antes.
BaseJusta::BaseJusta(std::string carpetaEsquema, std::string archivo) : d_(std::make_unique<Impl>()) {
    d_->carpetaEsquema = std::move(carpetaEsquema);
    d_->archivo = std::move(archivo);
}

// Closes the copy when antes ran without a despues after it. It is defined here, where Impl is a
// complete type that unique_ptr can delete.
BaseJusta::~BaseJusta() {
    d_->cerrar();
}

void BaseJusta::antes(const std::string& basePrograma, const CasoJusto& caso) {
    Impl& d = *d_;
    // The old connection has to be closed before its files are removed below.
    d.cerrar();
    d.caso = caso;
    // The side files go as well, since a leftover journal or write-ahead log could be applied to
    // the new database of the same name.
    for (const char* sufijo : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(d.archivo + sufijo);
    if (sqlite3_open(d.archivo.c_str(), &d.db) != SQLITE_OK)
        throw std::runtime_error("cannot open " + d.archivo);
    // The program's connection settings.
    exec(d.db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=" +
                   std::to_string(caso.paginasCache));
    d.aplicarEsquema();
    // The path is bound as a value, so quotes in it need no escaping.
    Sentencia adjuntar(d.db, "ATTACH DATABASE ? AS p");
    adjuntar.texto(1, basePrograma);
    adjuntar.ejecutar();
    // The rows are copied with SELECT *, so the schema scripts must give these tables the same
    // columns in the same order as the program's file.
    std::vector<std::string> copiar{"MA_CUENTAS", "MV_CONCILIACION_CAB", kTablas[0].nombre, kTablas[1].nombre,
                                    kVinculos};
    exec(d.db, "BEGIN");
    for (const std::string& t : copiar)
        exec(d.db, "INSERT INTO main." + citado(t) + " SELECT * FROM p." + citado(t));
    // The whole ledger, as the program's file holds it: the operation's lookups then walk tables
    // and indexes of the same size (with the account's lines alone, a fifth of them, the same
    // join ran in some half the time).
    if (d.leeElMayor()) exec(d.db, "INSERT INTO main.MV_ASIENTOS SELECT * FROM p.MV_ASIENTOS");
    exec(d.db, "COMMIT");
    // Lets go of the program's file before the operation to be measured runs on it.
    exec(d.db, "DETACH DATABASE p");
}

std::int64_t BaseJusta::memoriaRetenidaKb() const {
    // Gives 0 before antes and after despues, as no connection is open then. The figure is the
    // page cache of the copy, in whole kilobytes rounded down.
    if (!d_->db) return 0;
    int usada = 0, maxima = 0;
    sqlite3_db_status(d_->db, SQLITE_DBSTATUS_CACHE_USED, &usada, &maxima, 0);
    return usada / 1024;
}

MedidaJusta BaseJusta::despues(const std::string& basePrograma) {
    Impl& d = *d_;
    if (!d.db) throw std::runtime_error("the baseline was not prepared");
    {
        // The block finalizes the ATTACH statement before the differences are read and the file is
        // detached.
        Sentencia adjuntar(d.db, "ATTACH DATABASE ? AS p");
        adjuntar.texto(1, basePrograma);
        adjuntar.ejecutar();
    }
    // Both calls read the program's file, so they stand between ATTACH and DETACH. They also run
    // before the clocks start, so finding the differences is not counted as work.
    d.leerDiferencias();
    d.numeroGuardado();
    exec(d.db, "DETACH DATABASE p");

    MedidaJusta m;
    for (const DiferenciasTabla& t : d.tablas) {
        m.insertadasOperacion += static_cast<std::int64_t>(t.insertadas.size());
        m.cambiadas += static_cast<std::int64_t>(t.cambiadas.size());
        m.borradas += static_cast<std::int64_t>(t.borradas.size());
    }
    m.vinculos = static_cast<std::int64_t>(d.vinculosNuevos.size() + d.vinculosQuitados.size());
    // The counters start again here so that they cover only the timed part.
    d.filasLeidas = 0;
    d.insertadasBase = 0;

    const auto inicio = std::chrono::steady_clock::now();
    const double cpu = cpuAhora();
    exec(d.db, "BEGIN");
    // An import writes first, then reads the second table back and refreshes against the ledger. A
    // reload reads both sides and refreshes before it writes, a refresh does the same without
    // reading the sides, and a plain write never reads the ledger.
    switch (d.caso.trabajo) {
        case TrabajoJusto::CargaBanco:
        case TrabajoJusto::CargaCuenta:
            d.cargar();
            break;
        case TrabajoJusto::Importacion:
            d.escribirDiferencias(true);
            {
                Sentencia s(d.db, "SELECT * FROM MV_CONCILIACION_AUX WHERE IdConciliacion = ?");
                s.texto(1, d.caso.numero);
                d.leer(s);
            }
            d.diferenciasMayor();
            break;
        case TrabajoJusto::Escritura:
            d.escribirDiferencias(true);
            break;
        case TrabajoJusto::Recarga:
            d.leerLados();
            d.diferenciasMayor();
            d.escribirDiferencias(true);
            break;
        case TrabajoJusto::Refresco:
            d.diferenciasMayor();
            d.escribirDiferencias(true);
            break;
    }
    // The commit comes before the clocks are read, so its cost is part of the measure.
    exec(d.db, "COMMIT");
    m.segundosCpu = cpuAhora() - cpu;
    m.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    m.filasLeidas = d.filasLeidas;
    const bool carga =
        d.caso.trabajo == TrabajoJusto::CargaBanco || d.caso.trabajo == TrabajoJusto::CargaCuenta;
    // A load makes its own inserts and reports how many it made, which can be set against
    // insertadasOperacion. The other jobs replay the operation's rows, so there both figures are
    // the same.
    m.insertadas = carga ? d.insertadasBase : m.insertadasOperacion;
    d.cerrar();
    return m;
}

}  // namespace trelvada::bench
