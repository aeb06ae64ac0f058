// trelvada-bench-base: the least work a careful hand-written program does for one of the
// benchmark's operations, in its own process (no Qt, bare sqlite3), on a fresh copy of the file the
// program's operation started from. It prints one line of figures, then checks that the tables it
// leaves are the ones the program left (a difference fails the run).
//
//   trelvada-bench-base OPERACION --archivo COPIA --programa BASE_DEL_PROGRAMA
//       --cuenta C --numero N --desde AAAA-MM-DD --hasta AAAA-MM-DD [--documento ARCHIVO]
//       [--separador ;] [--cache PAGINAS]
//
// OPERACION: carga-cuenta, carga-banco, importar, grabar, recarga, refresco.
#include <sqlite3.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// sqlite3_value_dup hands ownership of each copy to the caller, so every copy is wrapped at once
// in a Valor. It can then outlive the statement that produced it. Structs holding a Valor can be
// moved but not copied.
struct LiberarValor {
    void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
};
using Valor = std::unique_ptr<sqlite3_value, LiberarValor>;

// Quoting lets a column name with a space, such as NUMERO ASIENTO, be spliced into SQL. Nothing is
// escaped, so the name must not contain a double quote.
std::string citado(const std::string& c) {
    return "\"" + c + "\"";
}

// Owns one prepared statement. Bind from index 1, then either step with fila and read columns
// through st, or call ejecutar, which leaves the statement ready for the next set of values.
class Sentencia {
  public:
    // When preparing fails SQLite leaves the handle null, so throwing here, where the destructor
    // does not run, leaves nothing to finalize.
    Sentencia(sqlite3* db, const std::string& sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st_, nullptr) != SQLITE_OK)
            throw std::runtime_error("sqlite3: " + std::string(sqlite3_errmsg(db)) + " [" + sql + "]");
    }
    ~Sentencia() { sqlite3_finalize(st_); }
    // Two copies would finalize the same handle twice.
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;

    sqlite3_stmt* st() { return st_; }
    // SQLITE_TRANSIENT makes SQLite take its own copy, so a temporary string such as the result of
    // diaSiguiente may be passed.
    void texto(int i, const std::string& s) {
        sqlite3_bind_text(st_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    void entero(int i, std::int64_t v) { sqlite3_bind_int64(st_, i, v); }
    // Binding the value itself keeps its stored type: an integer stays an integer, a Null stays
    // Null.
    void valor(int i, const sqlite3_value* v) { sqlite3_bind_value(st_, i, v); }
    // True while there is a row to read and false at the end. Any other result, a constraint
    // failure for instance, throws with the connection's message.
    bool fila() {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) throw std::runtime_error("sqlite3: " + std::string(sqlite3_errmsg(db_)));
        return false;
    }
    // Discards any rows and resets for reuse. A reset keeps the bindings, so a loop has to bind
    // only what changes between runs.
    void ejecutar() {
        while (fila()) {
        }
        sqlite3_reset(st_);
    }
    // Meaningful only just after fila has returned true.
    std::int64_t entero0() { return sqlite3_column_int64(st_, 0); }

  private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

void exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite allocates the message, so it is copied and released before the throw would skip
        // the release.
        const std::string e = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error("sqlite3: " + e + " [" + sql.substr(0, 200) + "]");
    }
}

// CPU seconds used by the whole process, to be subtracted from a later reading. Unlike the steady
// clock, it does not advance while the process waits on the disk.
double cpuAhora() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// On Linux this write sets the peak resident size back to the current one, so what was used before
// the measured part does not hide its peak. If the file cannot be opened, the peak keeps covering
// the whole run.
void reiniciarPico() {
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// Finds the peak resident size in the process status. From "VmHWM:    5124 kB", stoll skips the
// blanks and stops at the unit, giving 5124. Returns 0 when the line is not found.
std::int64_t picoKb() {
    std::ifstream f("/proc/self/status");
    std::string l;
    while (std::getline(f, l))
        if (l.rfind("VmHWM:", 0) == 0) return std::stoll(l.substr(6));
    return 0;
}

// Gives the exclusive upper bound for a period, so movements with a time on the last day still
// fall inside it. mktime normalizes the overflowing day: 2023-12-31 becomes December 32 and comes
// out as 2024-01-01.
std::string diaSiguiente(const std::string& iso) {
    std::tm t{};
    std::istringstream(iso) >> std::get_time(&t, "%Y-%m-%d");
    t.tm_mday += 1;
    // Lets the library work out daylight saving for that date; a wrong fixed flag could move
    // midnight into the neighbouring day.
    t.tm_isdst = -1;
    std::mktime(&t);
    char b[16];
    std::strftime(b, sizeof b, "%Y-%m-%d", &t);
    return b;
}

// A row of either list as a list holds it: typed values, dates as yyyymmdd, amounts as stored.
struct Fila {
    std::int64_t id = 0;
    int fecha = 0;
    int vencimiento = 0;
    std::string tc, idComprobante, comprobante;
    // Empty for a Null amount, which keeps it apart from a stored 0.
    std::optional<std::int64_t> importe;
    std::string concepto;
    std::int64_t secuencia = 0, mes = 0, asiento = 0, periodo = 0;
    std::string tipoReg;
    int conciliado = 0;
    std::string vinculo;
};

// Reads the digits by position and skips the separators, so "2024-03-15 00:00:00" gives 2024 *
// 10000 + 3 * 100 + 15 = 20240315. A Null or a text under ten bytes gives 0. The characters are
// not checked to be digits.
int fechaDe(sqlite3_stmt* st, int i) {
    // The text is fetched before its byte count, because fetching may convert the value and the
    // count must be that of the converted text.
    const unsigned char* t = sqlite3_column_text(st, i);
    if (!t || sqlite3_column_bytes(st, i) < 10) return 0;
    auto d = [&](int a, int n) {
        int v = 0;
        for (int k = a; k < a + n; ++k) v = v * 10 + (t[k] - '0');
        return v;
    };
    return d(0, 4) * 10000 + d(5, 2) * 100 + d(8, 2);
}

// Null becomes an empty string. The length comes from SQLite rather than from a terminator, so the
// whole value is kept.
std::string textoDe(sqlite3_stmt* st, int i) {
    const unsigned char* t = sqlite3_column_text(st, i);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, i)))
             : std::string();
}

// The names that differ between the two sides, so that one routine can build its SQL for either.
struct Tabla {
    const char* nombre;
    const char* numero;   // the column of the reconciliation's number
    const char* vinculo;  // the link text's column
};
constexpr Tabla kIzquierda{"MV_CONCILIACION", "IDCONCILIACION", "CONCILIADOCON"};
constexpr Tabla kDerecha{"MV_CONCILIACION_AUX", "IdConciliacion", "CONCILIA"};
constexpr const char* kVinculos = "MV_CONCILIACION_Cpte_AUX";

// The two vectors run in parallel: valores[k] is the new value of the column at position
// columnas[k] in Diferencias::columnas. Only columns that really differ are present.
struct Cambio {
    std::int64_t id = 0;
    std::vector<int> columnas;
    std::vector<Valor> valores;
};

// What turns one table of the copy into the program's. Each inserted row holds its values in the
// order of columnas, and since ID is not among them, replaying the row does not set it.
struct Diferencias {
    std::vector<std::string> columnas;  // every column but ID
    std::vector<std::vector<Valor>> insertadas;
    std::vector<Cambio> cambiadas;
    std::vector<std::int64_t> borradas;
    bool ladoEntero = false;  // the deleted rows are every row of the number on the side
};

// One link row: IdCpte on the left, IdCpteAux on the right.
struct Par {
    Valor izquierda, derecha;
};

struct Opciones {
    std::string operacion, archivo, programa, cuenta, numero, desde, hasta, documento;
    char separador = 0;  // none: the lines are not cut into fields (a fixed-width file)
    std::int64_t cache = -2000;
};

// Holds the connection and everything kept in memory between the steps. numeroGuardado and
// leerDiferencias need the program's file attached as p, and trabajar must come after them,
// because it works from the number and the lists they leave.
struct Base {
    Opciones o;
    sqlite3* db = nullptr;
    std::string numero;  // as stored
    // Index 0 is the left table and 1 the right; leerDiferencias and escribirDiferencias must use
    // the same order.
    Diferencias tablas[2];
    std::vector<Par> vinculosNuevos, vinculosQuitados;
    std::vector<Fila> izquierda, derecha;  // the lists' rows
    // Running total from the lists, the ledger comparison and the document, printed as "filas".
    std::int64_t filasLeidas = 0;

    // Also runs when an exception unwinds main. The statements are locals of the methods, so they
    // are finalized before the close.
    ~Base() {
        if (db) sqlite3_close(db);
    }

    // The path is bound, not spliced, so a quote in it needs no escaping. Called twice: before the
    // measured work and again for the final check.
    void adjuntar() {
        Sentencia s(db, "ATTACH DATABASE ? AS p");
        s.texto(1, o.programa);
        s.ejecutar();
    }

    // The number as the program stores it (it pads it).
    void numeroGuardado() {
        // Stays as given when neither table holds the number, as with a reconciliation that has no
        // rows yet.
        numero = o.numero;
        // Both sides of the comparison are trimmed, so 12 finds a stored "   12" and the padded
        // form is taken. The left table is tried first and the first match wins.
        for (const Tabla& t : {kIzquierda, kDerecha}) {
            Sentencia s(db, std::string("SELECT ") + t.numero + " FROM p." + t.nombre + " WHERE trim(" +
                                t.numero + ") = trim(?) LIMIT 1");
            s.texto(1, o.numero);
            if (s.fila()) {
                numero = textoDe(s.st(), 0);
                return;
            }
        }
    }

    // Field 1 of each table_info row is the column name. The schema is named because p has a table
    // of the same name.
    std::vector<std::string> columnasDe(const char* tabla) {
        std::vector<std::string> r;
        Sentencia s(db, std::string("PRAGMA main.table_info(") + citado(tabla) + ")");
        while (s.fila()) {
            std::string c = textoDe(s.st(), 1);
            if (c != "ID") r.push_back(c);
        }
        return r;
    }

    // What the program's command wrote that no statement of the baseline can derive from the file
    // (the pairs a comparison decided in memory, the movements of a statement file): the
    // program's file against the copy.
    void leerDiferencias() {
        const Tabla tablas_[2] = {kIzquierda, kDerecha};
        for (int t = 0; t < 2; ++t) {
            Diferencias& d = tablas[t];
            const std::string tabla = citado(tablas_[t].nombre);
            d.columnas = columnasDe(tablas_[t].nombre);
            // lista feeds the insert query, distintas yields one 0 or 1 per column, and cambio
            // joins the same tests with OR to keep only rows with some difference.
            std::string lista, distintas, cambio;
            for (size_t i = 0; i < d.columnas.size(); ++i) {
                const std::string c = citado(d.columnas[i]);
                lista += (i ? ", " : "") + c;
                // IS NOT treats two Nulls as equal and a Null against a value as different; with
                // <> a change to or from Null would go unnoticed.
                distintas += (i ? ", " : "") + ("a." + c + " IS NOT b." + c);
                cambio += (i ? " OR " : "") + ("a." + c + " IS NOT b." + c);
            }
            {
                // Rows the program added. Taking them by ID lets the replay insert them in that
                // same order.
                Sentencia s(db, "SELECT " + lista + " FROM p." + tabla +
                                    " WHERE ID NOT IN (SELECT ID FROM main." + tabla + ") ORDER BY ID");
                while (s.fila()) {
                    std::vector<Valor> v;
                    // A column value lasts only until the next step, hence the owned copy.
                    for (int i = 0; i < static_cast<int>(d.columnas.size()); ++i)
                        v.emplace_back(sqlite3_value_dup(sqlite3_column_value(s.st(), i)));
                    d.insertadas.push_back(std::move(v));
                }
            }
            {
                Sentencia s(db, "SELECT ID FROM main." + tabla + " WHERE ID NOT IN (SELECT ID FROM p." +
                                    tabla + ") ORDER BY ID");
                while (s.fila()) d.borradas.push_back(s.entero0());
            }
            {
                // With 40 rows under the number and 40 deleted the whole side went, and one DELETE
                // by number can replace 40 by ID; with 39 deleted it cannot.
                Sentencia s(db,
                            "SELECT count(*) FROM main." + tabla + " WHERE " + tablas_[t].numero + " = ?");
                s.texto(1, numero);
                // The step comes first in the condition because entero0 reads the row it produces.
                d.ladoEntero = s.fila() && !d.borradas.empty() &&
                               s.entero0() == static_cast<std::int64_t>(d.borradas.size());
            }
            {
                std::string valores;
                for (const std::string& c : d.columnas) valores += ", a." + citado(c);
                // Result layout for n columns: ID at 0, the flags from 1 to n, the program's
                // values from n + 1 to 2n. With n = 3, the column at i = 1 has its flag at 2 and
                // its value at 5.
                Sentencia s(db, "SELECT a.ID, " + distintas + valores + " FROM p." + tabla + " a JOIN main." +
                                    tabla + " b ON a.ID = b.ID WHERE " + cambio + " ORDER BY a.ID");
                const int n = static_cast<int>(d.columnas.size());
                while (s.fila()) {
                    Cambio c;
                    c.id = s.entero0();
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
        // Collects the pairs present in one file and absent from the other. The schema names are
        // spliced in since they cannot be bound; the values are copied with their types.
        auto pares = [&](const std::string& de, const std::string& menos, std::vector<Par>& r) {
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

    // True when every changed row of the side changed the same columns to the same values.
    static bool mismoCambio(const Diferencias& d) {
        // Nothing changed means there is no first row to compare with.
        if (d.cambiadas.empty()) return false;
        const Cambio& a = d.cambiadas.front();
        for (const Cambio& c : d.cambiadas) {
            if (c.columnas != a.columnas) return false;
            // The column sets matched just above, so both value lists have the same length.
            for (size_t i = 0; i < c.valores.size(); ++i) {
                const sqlite3_value *x = c.valores[i].get(), *y = a.valores[i].get();
                const int tx = sqlite3_value_type(const_cast<sqlite3_value*>(x));
                // Types must agree before values are compared, so integer 1 and text "1" count as
                // different.
                if (tx != sqlite3_value_type(const_cast<sqlite3_value*>(y))) return false;
                // Two Nulls are equal. They must not reach strcmp, because the text of a Null is a
                // null pointer.
                if (tx == SQLITE_NULL) continue;
                if (tx == SQLITE_INTEGER ? sqlite3_value_int64(const_cast<sqlite3_value*>(x)) !=
                                               sqlite3_value_int64(const_cast<sqlite3_value*>(y))
                                         : std::strcmp(reinterpret_cast<const char*>(
                                                           sqlite3_value_text(const_cast<sqlite3_value*>(x))),
                                                       reinterpret_cast<const char*>(sqlite3_value_text(
                                                           const_cast<sqlite3_value*>(y)))) != 0)
                    return false;
            }
        }
        return true;
    }

    // The writes found, one prepared statement per kind; `borrarPorConjunto`: the deleted rows of a
    // side go in one statement (a side cleared for a new file), the changed ones in one per column set.
    void escribirDiferencias(bool borrarPorConjunto) {
        // Links go before the rows: the subqueries find the link rows through the two tables, and
        // would find none once those rows were deleted.
        if (!vinculosQuitados.empty() && borrarPorConjunto) {
            // A side cleared for a new file: the number's link rows go in one statement.
            Sentencia s(
                db, "DELETE FROM " + citado(kVinculos) +
                        " WHERE IdCpteAux IN (SELECT ID FROM MV_CONCILIACION_AUX WHERE IdConciliacion = ?1) "
                        "OR IdCpte IN (SELECT ID FROM MV_CONCILIACION WHERE IDCONCILIACION = ?1)");
            s.texto(1, numero);
            s.ejecutar();
        } else if (!vinculosQuitados.empty()) {
            // One statement, rebound for each pair, when only particular links were removed.
            Sentencia s(db, "DELETE FROM " + citado(kVinculos) + " WHERE IdCpte = ? AND IdCpteAux = ?");
            for (const Par& p : vinculosQuitados) {
                s.valor(1, p.izquierda.get());
                s.valor(2, p.derecha.get());
                s.ejecutar();
            }
        }
        const Tabla tablas_[2] = {kIzquierda, kDerecha};
        for (int t = 0; t < 2; ++t) {
            Diferencias& d = tablas[t];
            const std::string tabla = citado(tablas_[t].nombre);
            if (!d.borradas.empty()) {
                // Both conditions are needed: the caller allows set deletes, and the side really
                // lost all its rows. Otherwise the rows go one by one.
                if (borrarPorConjunto && d.ladoEntero) {
                    Sentencia s(db, "DELETE FROM " + tabla + " WHERE " + tablas_[t].numero + " = ?");
                    s.texto(1, numero);
                    s.ejecutar();
                } else {
                    Sentencia s(db, "DELETE FROM " + tabla + " WHERE ID = ?");
                    for (std::int64_t id : d.borradas) {
                        s.entero(1, id);
                        s.ejecutar();
                    }
                }
            }
            if (borrarPorConjunto && mismoCambio(d)) {
                // Every changed row of the side took the same values (links cleared): one
                // statement for the number's rows that do not hold them yet.
                const Cambio& c = d.cambiadas.front();
                std::string sets, distinto;
                for (size_t i = 0; i < c.columnas.size(); ++i) {
                    const std::string col = citado(d.columnas[static_cast<size_t>(c.columnas[i])]);
                    // ?1 is the number, so values start at ?2: two columns give ?2 and ?3.
                    // Numbered parameters let SET and WHERE share one binding.
                    sets += (i ? ", " : "") + col + " = ?" + std::to_string(i + 2);
                    distinto += (i ? " OR " : "") + col + " IS NOT ?" + std::to_string(i + 2);
                }
                Sentencia s(db, "UPDATE " + tabla + " SET " + sets + " WHERE " + tablas_[t].numero +
                                    " = ?1 AND (" + distinto + ")");
                s.texto(1, numero);
                for (size_t i = 0; i < c.valores.size(); ++i)
                    s.valor(static_cast<int>(i) + 2, c.valores[i].get());
                s.ejecutar();
                // Stops the row-by-row loop below from repeating the work. It also destroys what c
                // refers to, so c must not be used afterwards.
                d.cambiadas.clear();
            }
            // Keyed by the set of changed columns: a hundred rows that changed the same two
            // columns share one prepared UPDATE.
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
                // After the loop i is one past the last value, which is the ID's placeholder: with
                // two values the ID is parameter 3.
                int i = 1;
                for (const Valor& v : c.valores) s->valor(i++, v.get());
                s->entero(i, c.id);
                s->ejecutar();
            }
            // Comes after the deletes and updates of this table, so the single UPDATE by number
            // above cannot touch rows added here.
            if (!d.insertadas.empty()) {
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
        // Last of all, once both sides have their rows, and after the link delete, which would
        // otherwise take the new links too.
        if (!vinculosNuevos.empty()) {
            Sentencia s(db, "INSERT INTO " + citado(kVinculos) + " (IdCpte, IdCpteAux) VALUES (?, ?)");
            for (const Par& p : vinculosNuevos) {
                s.valor(1, p.izquierda.get());
                s.valor(2, p.derecha.get());
                s.ejecutar();
            }
        }
    }

    // A side's rows of the number, read into the list's typed rows.
    void leerLado(const Tabla& t, std::vector<Fila>& filas) {
        // The list is replaced, not extended, so a second read does not duplicate rows.
        filas.clear();
        Sentencia s(db,
                    std::string("SELECT ID, FECHAMOV, VENCIMIENTO, TC, IDCOMPROBANTE, COMPROBANTE, IMPORTE, "
                                "CONCEPTO, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, "
                                "CONCILIADO, ") +
                        t.vinculo + " FROM " + t.nombre + " WHERE " + t.numero + " = ? ORDER BY ID");
        s.texto(1, numero);
        sqlite3_stmt* st = s.st();
        while (s.fila()) {
            Fila f;
            f.id = sqlite3_column_int64(st, 0);
            f.fecha = fechaDe(st, 1);
            f.vencimiento = fechaDe(st, 2);
            f.tc = textoDe(st, 3);
            f.idComprobante = textoDe(st, 4);
            f.comprobante = textoDe(st, 5);
            // The type test is needed because sqlite3_column_int64 returns 0 for a Null.
            if (sqlite3_column_type(st, 6) != SQLITE_NULL) f.importe = sqlite3_column_int64(st, 6);
            f.concepto = textoDe(st, 7);
            f.secuencia = sqlite3_column_int64(st, 8);
            f.mes = sqlite3_column_int64(st, 9);
            f.asiento = sqlite3_column_int64(st, 10);
            f.periodo = sqlite3_column_int64(st, 11);
            f.tipoReg = textoDe(st, 12);
            f.conciliado = sqlite3_column_int(st, 13);
            f.vinculo = textoDe(st, 14);
            filas.push_back(std::move(f));
        }
        filasLeidas += static_cast<std::int64_t>(filas.size());
    }

    // The period's ledger lines of the account that the side does not hold yet, in one statement:
    // the held test on the six-field key made by the insert itself, in the list's order. The
    // values as the program stores them: a Null text or key part as empty text, a Null amount as
    // 0, the day without its time, the bank's cheque after the voucher number's first "-".
    void cargarLado(const Tabla& t, const char* debeHaber, bool banco) {
        const std::string tabla = t.nombre;
        // For the bank an 'H' line changes sign: 150 is stored as -150, while other lines keep
        // theirs. For an account the side already tells them apart, so the amount stays as it is.
        const std::string importe = banco ? "CASE WHEN A.[DEBE-HABER] = 'H' THEN -ifnull(A.IMPORTE, 0) ELSE "
                                            "ifnull(A.IMPORTE, 0) END"
                                          : "ifnull(A.IMPORTE, 0)";
        // "0001-12345" gives "12345", and only the first dash counts: "A-B-C" gives "B-C". A Null
        // fails the instr test and ends as empty text through the ELSE.
        const std::string cheque =
            banco ? "CASE WHEN instr(A.NroComprobanteBancario, '-') > 0 THEN "
                    "substr(A.NroComprobanteBancario, instr(A.NroComprobanteBancario, '-') "
                    "+ 1) ELSE ifnull(A.NroComprobanteBancario, '') END"
                  : "ifnull(A.NroComprobanteBancario, '')";
        // The key parts pass through ifnull both when stored and in the NOT EXISTS; a line with a
        // Null part would otherwise never match its stored row and would be inserted again on each
        // load. The held test goes by account and key, not by number, so a line held under another
        // number is skipped too. A null debeHaber takes both debit and credit.
        std::string sql =
            "INSERT INTO " + tabla + " (" + t.numero +
            ", CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, FECHAMOV, VENCIMIENTO, "
            "TC, "
            "IDCOMPROBANTE, COMPROBANTE, IMPORTE, CONCEPTO) SELECT ?1, ?2, ifnull(A.SECUENCIA, ''), "
            "ifnull(A.MES_OPERATIVO, ''), ifnull(A.[NUMERO ASIENTO], ''), ifnull(A.PERIODO, ''), "
            "ifnull(A.TIPO_REG, ''), date(A.FECHA), date(A.Vencimiento), ifnull(A.TC, ''), "
            "CASE WHEN A.SUCURSAL IS NULL OR A.NUMERO IS NULL OR A.LETRA IS NULL THEN '' "
            "ELSE A.SUCURSAL || A.NUMERO || A.LETRA END, " +
            cheque + ", " + importe +
            ", ifnull(A.Detalle, '') FROM MV_ASIENTOS A WHERE A.CUENTA = ?2 AND A.FECHA >= ?3 AND A.FECHA < "
            "?4" +
            (debeHaber ? std::string(" AND A.[DEBE-HABER] = '") + debeHaber + "'" : std::string()) +
            " AND NOT EXISTS (SELECT 1 FROM " + tabla +
            " S WHERE S.CUENTA = ?2 AND S.SECUENCIA = ifnull(A.SECUENCIA, '') AND S.MES_OPERATIVO = "
            "ifnull(A.MES_OPERATIVO, '') AND S.[NUMERO ASIENTO] = ifnull(A.[NUMERO ASIENTO], '') AND "
            "S.PERIODO = "
            "ifnull(A.PERIODO, '') AND S.TIPO_REG = ifnull(A.TIPO_REG, ''))"
            " ORDER BY A.CUENTA, A.FECHA, A.NroComprobanteBancario";
        Sentencia s(db, sql);
        s.texto(1, numero);
        s.texto(2, o.cuenta);
        s.texto(3, o.desde);
        // Matches the strict "less than ?4" in the query.
        s.texto(4, diaSiguiente(o.hasta));
        s.ejecutar();
    }

    // The refresh's difference query: the period's ledger lines joined with the stored rows on the
    // key, only the differences coming back (new lines, changed amounts), then the stored rows whose
    // ledger line is gone.
    void diferenciasMayor(const Tabla& t) {
        const std::string tabla = t.nombre;
        // Shared by the join and the NOT EXISTS below. Both queries must therefore use the aliases
        // A for the ledger and C for the stored rows.
        const char* clave =
            " C.CUENTA = A.CUENTA AND C.SECUENCIA = A.SECUENCIA AND C.MES_OPERATIVO = A.MES_OPERATIVO AND "
            "C.[NUMERO ASIENTO] = A.[NUMERO ASIENTO] AND C.PERIODO = A.PERIODO AND C.TIPO_REG = A.TIPO_REG";
        {
            // A null C.ID means the join found no stored row. Either sign of the amount is
            // accepted because cargarLado flips it for 'H' lines of the bank: a stored -150
            // matches a ledger 150.
            Sentencia s(db, "SELECT A.FECHA, A.IMPORTE, C.ID, C.IMPORTE FROM MV_ASIENTOS A LEFT JOIN " +
                                tabla + " C ON" + clave +
                                " WHERE A.CUENTA = ? AND A.FECHA >= ? AND A.FECHA < ? AND (C.ID IS NULL OR "
                                "C.IMPORTE NOT IN (A.IMPORTE, -A.IMPORTE))");
            s.texto(1, o.cuenta);
            s.texto(2, o.desde);
            s.texto(3, diaSiguiente(o.hasta));
            while (s.fila()) ++filasLeidas;
        }
        {
            // The opposite direction, limited to this number's rows. Both queries only count what
            // they return; nothing is written here.
            Sentencia s(db, "SELECT C.ID FROM " + tabla + " C WHERE C." + t.numero +
                                " = ? AND NOT EXISTS (SELECT 1 FROM MV_ASIENTOS A WHERE" + clave + ")");
            s.texto(1, numero);
            while (s.fila()) ++filasLeidas;
        }
    }

    // The statement file read and cut into lines and fields: the least a reader of it does.
    void leerDocumento() {
        // Binary mode leaves the bytes as they are, so a carriage return before the newline stays
        // in the last field.
        std::ifstream f(o.documento, std::ios::binary);
        std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // The fields are views into texto, valid only while that string lives and is unchanged;
        // neither leaves this method.
        std::vector<std::vector<std::string_view>> lineas;
        size_t a = 0;
        // A final newline adds no extra line: "a;b\nc\n" counts as two. A blank line in between
        // does count.
        while (a < texto.size()) {
            size_t b = texto.find('\n', a);
            if (b == std::string::npos) b = texto.size();
            std::string_view l(texto.data() + a, b - a);
            std::vector<std::string_view> campos;
            size_t c = 0;
            // Empty fields are kept: "a;;b" gives "a", "" and "b", and a line ending in the
            // separator gets a last empty field.
            while (o.separador) {
                const size_t e = l.find(o.separador, c);
                campos.push_back(l.substr(c, e == std::string_view::npos ? l.size() - c : e - c));
                if (e == std::string_view::npos) break;
                c = e + 1;
            }
            if (!o.separador) campos.push_back(l);
            lineas.push_back(std::move(campos));
            a = b + 1;
        }
        filasLeidas += static_cast<std::int64_t>(lineas.size());
    }

    // Runs inside the transaction opened by main, with the program's file already detached, so the
    // writes come from the copy's own ledger or from the lists in memory.
    void trabajar() {
        const std::string& op = o.operacion;
        if (op == "carga-cuenta") {
            // Debit lines go to the left and credit lines to the right. Both loads precede the
            // reads, so the lists include the rows just inserted.
            cargarLado(kIzquierda, "D", false);
            cargarLado(kDerecha, "H", false);
            leerLado(kIzquierda, izquierda);
            leerLado(kDerecha, derecha);
        } else if (op == "carga-banco") {
            // Ledger lines of both kinds go to the left; the right side is only read.
            cargarLado(kIzquierda, nullptr, true);
            leerLado(kIzquierda, izquierda);
            leerLado(kDerecha, derecha);
            diferenciasMayor(kIzquierda);
        } else if (op == "importar") {
            leerDocumento();
            // The rows written come from the stored differences, not from the fields just cut. The
            // list is read afterwards to include them.
            escribirDiferencias(true);
            leerLado(kDerecha, derecha);
        } else if (op == "grabar") {
            // Reads no rows, so this operation reports filas=0.
            escribirDiferencias(false);
        } else if (op == "recarga") {
            leerLado(kIzquierda, izquierda);
            leerLado(kDerecha, derecha);
            diferenciasMayor(kIzquierda);
        } else if (op == "refresco") {
            // The comparison runs before the writes, while the differences are still there to be
            // found.
            diferenciasMayor(kIzquierda);
            escribirDiferencias(false);
        } else {
            throw std::runtime_error("operación desconocida: " + op);
        }
    }

    // Must name exactly the operations for which trabajar calls escribirDiferencias. With one left
    // out, its lists would stay empty and nothing would be written.
    bool necesitaDiferencias() const {
        return o.operacion == "importar" || o.operacion == "grabar" || o.operacion == "refresco";
    }

    // Rows on one side and not on the other, both ways, for the tables the commands write.
    std::int64_t distintasDelPrograma() {
        std::int64_t n = 0;
        for (const char* t : {kIzquierda.nombre, kDerecha.nombre, kVinculos}) {
            const std::string q = citado(t);
            // EXCEPT sees only one direction, so both are run. A row that differs in one column is
            // counted twice, once from each file.
            for (const auto& [a, b] : {std::pair{"main", "p"}, std::pair{"p", "main"}}) {
                Sentencia s(db, std::string("SELECT count(*) FROM (SELECT * FROM ") + a + "." + q +
                                    " EXCEPT SELECT * FROM " + b + "." + q + ")");
                if (s.fila()) {
                    const std::int64_t k = s.entero0();
                    if (k)
                        std::fprintf(stderr, "trelvada-bench-base: %s: %lld filas en %s y no en %s\n", t,
                                     static_cast<long long>(k), a, b);
                    n += k;
                }
            }
        }
        return n;
    }
};

}  // namespace

// Exit status 0 means the tables match, 3 that the work ran but they differ, and 1 that an error
// stopped it.
int main(int argc, char** argv) {
    try {
        if (argc < 2) throw std::runtime_error("falta la operación");
        // Declared inside the try, so the connection is closed before the handler prints the
        // error.
        Base b;
        Opciones& o = b.o;
        o.operacion = argv[1];
        // Options come in name and value pairs; a last name without a value is not looked at.
        for (int i = 2; i + 1 < argc; i += 2) {
            const std::string k = argv[i], v = argv[i + 1];
            if (k == "--archivo")
                o.archivo = v;
            else if (k == "--programa")
                o.programa = v;
            else if (k == "--cuenta")
                o.cuenta = v;
            else if (k == "--numero")
                o.numero = v;
            else if (k == "--desde")
                o.desde = v;
            else if (k == "--hasta")
                o.hasta = v;
            else if (k == "--documento")
                o.documento = v;
            else if (k == "--separador")
                o.separador = v.empty() ? 0 : v[0];
            else if (k == "--cache")
                o.cache = std::stoll(v);
            else
                throw std::runtime_error("opción desconocida: " + k);
        }
        if (sqlite3_open(o.archivo.c_str(), &b.db) != SQLITE_OK)
            throw std::runtime_error("no abre " + o.archivo);
        // The program's connection settings.
        exec(b.db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=" +
                       std::to_string(o.cache));
        // Not timed: the stored number, and what the command decided in memory.
        b.adjuntar();
        // Must precede leerDiferencias, which counts the side's rows by this number.
        b.numeroGuardado();
        if (b.necesitaDiferencias()) b.leerDiferencias();
        // From here the work has only the copy open, so it cannot read the program's file.
        exec(b.db, "DETACH DATABASE p");

        // Placed after the preparation. The difference lists are still in memory, so they are part
        // of the size the peak starts from.
        reiniciarPico();
        const double cpu = cpuAhora();
        const auto inicio = std::chrono::steady_clock::now();
        // A single transaction covers all the writes, and the COMMIT falls inside the measured
        // time.
        exec(b.db, "BEGIN");
        b.trabajar();
        exec(b.db, "COMMIT");
        const double segundos =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        const double segundosCpu = cpuAhora() - cpu;
        // Read before the final comparison, whose own memory would otherwise raise the peak.
        const std::int64_t pico = picoKb();

        // Attached again only once the figures are taken, so the check costs them nothing.
        b.adjuntar();
        const std::int64_t distintas = b.distintasDelPrograma();
        std::printf("segundos=%.6f cpu=%.6f picoKb=%lld filas=%lld distintas=%lld\n", segundos, segundosCpu,
                    static_cast<long long>(pico), static_cast<long long>(b.filasLeidas),
                    static_cast<long long>(distintas));
        return distintas == 0 ? 0 : 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trelvada-bench-base: %s\n", e.what());
        return 1;
    }
}
