#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <chrono>
#include <memory>
#include <optional>

#include "import/fuentes/ArchivoLeido.h"
#include "import/fuentes/LimitesImportacion.h"

struct sqlite3;
struct sqlite3_stmt;

namespace trelvada::importacion {

// An outside statement source as a SQLite database of its own: a .db file opened read-only, or a
// private temporary database (on disk once it outgrows a small cache, deleted when closed) that one
// of the readers filled from a text, spreadsheet, dBase or Access file. The user's SELECT runs here
// and nowhere else: one statement, read-only, no ATTACH, no extensions, no PRAGMA, no
// fts3_tokenizer; its rows, its running time and the memory it takes are capped by the import's
// limits. Never shares a handle with the program's database.
class OutsideSource {
  public:
    enum class Tipo { Ninguno, Texto, Sqlite, Xls, Dbf, Mdb };

    // The kind of source for a file extension (without its dot), compared without regard to case.
    static Tipo tipoPorExtension(const QString& extension);

    // An empty temporary database for a reader to fill; `terminarCarga` then seals it.
    static std::shared_ptr<OutsideSource> temporal();
    // A SQLite file opened read-only, once TomarArchivo took it. Throws ErrorTrelvada when it is not
    // a readable database.
    static std::shared_ptr<OutsideSource> archivoSqlite(
        const QString& ruta, const LimitesImportacion& limites = {},
        const std::optional<HuellaArchivo>& vista = std::nullopt);
    // Opens `ruta` by its extension through the matching reader, which reads the file once. Throws
    // ErrorTrelvada when the file is the program's open database (before opening anything), is not
    // the file previewed (`vista`, its footprint then), is still moving (TomarArchivo), cannot be
    // read, changed while read, is incomplete or (but for a SQLite file, which is read in place) is
    // larger than the size limit; `avisos` receives what the reader put up with (short rows...).
    static std::shared_ptr<OutsideSource> abrir(const QString& ruta, QStringList* avisos = nullptr,
                                                const LimitesImportacion& limites = {},
                                                const std::optional<HuellaArchivo>& vista = std::nullopt);

    ~OutsideSource();
    OutsideSource(const OutsideSource&) = delete;
    OutsideSource& operator=(const OutsideSource&) = delete;

    // Tables and views, in name order.
    QStringList tablas() const;

    // Loading (readers only). Column names are made unique without regard to case; an empty one
    // becomes "F" + its position. Returns the names used.
    QStringList crearTabla(const QString& nombre, const QStringList& columnas);
    void empezarCarga(const QString& tabla, int columnas);
    // One row; missing trailing values are Null, extra ones are dropped.
    void agregarFila(const QVariantList& valores);
    void finCarga();
    // Once loaded, the in-memory database becomes read-only as well.
    void terminarCarga();
    // What a reader tells of how it read the file (a number field read with thousands marks), for
    // the import to show once it stored the statement.
    void agregarNota(const QString& nota) { notas_ << nota; }
    const QStringList& notas() const { return notas_; }

    // Prepares the user's statement under the guard. Throws ErrorTrelvada when it is refused.
    sqlite3_stmt* prepararLectura(const QString& sentencia);

    // The file of a reader, read whole once under the source's limits and the footprint it must have
    // (LeerArchivoEntero); the footprint of what was read is kept (huellaLeida).
    QByteArray leerArchivo(const QString& ruta);
    // The footprint of the file as it was read; nothing for a source that read no file.
    const std::optional<HuellaArchivo>& huellaLeida() const { return huella_; }

    // The limits of the user's statements (rows, time, memory).
    void fijarLimites(const LimitesImportacion& limites) { limites_ = limites; }
    const LimitesImportacion& limites() const { return limites_; }
    // One step of a user's statement within what is left of its time (`consumido` grows by the
    // time spent) and under the memory limit. Throws ErrorTrelvada naming the limit it passed or
    // the source's error; true on a row, false at the end.
    bool pasoVigilado(sqlite3_stmt* st, std::chrono::nanoseconds& consumido);

    sqlite3* handle() const { return db_; }

    // A SQLite file is read in place: throws ErrorTrelvada naming it when it changed since it was
    // opened. Nothing for a source a reader loaded (its file was checked as it was read).
    void comprobarSinCambios() const;

  private:
    explicit OutsideSource(sqlite3* db) : db_(db) {}
    void blindar();
    [[noreturn]] void fallar(const QString& que) const;
    static int vigilar(void* origen);

    sqlite3* db_ = nullptr;
    QString ruta_;                         // the SQLite file read in place
    bool enSuLugar_ = false;               // the source is that file itself
    std::optional<HuellaArchivo> huella_;  // the footprint of the file when it was read or opened
    std::optional<HuellaArchivo> vista_;   // the footprint the file must have (the one previewed)
    sqlite3_stmt* insercion_ = nullptr;
    int columnasCarga_ = 0;
    LimitesImportacion limites_;
    QStringList notas_;
    bool vigilando_ = false;
    bool vencido_ = false;
    std::chrono::steady_clock::time_point plazo_;
};

// A forward-only read of the user's statement on an outside source. Positioned on the first row
// when opened. Keeps its source alive while it is open.
class RecordsetOrigen {
  public:
    RecordsetOrigen() = default;
    // Throws ErrorTrelvada when the statement is refused or fails on its first row.
    RecordsetOrigen(std::shared_ptr<OutsideSource> origen, const QString& sentencia);
    ~RecordsetOrigen();
    RecordsetOrigen(RecordsetOrigen&& otro) noexcept;
    RecordsetOrigen& operator=(RecordsetOrigen&& otro) noexcept;

    bool abierto() const { return stmt_ != nullptr; }
    bool Eof() const { return !enFila_; }
    bool Bof() const { return vacio_; }
    // Throws ErrorTrelvada when the source fails on the next row or passes a limit.
    void MoveNext();
    void Cerrar();

    int cantidadCampos() const;
    QString nombreCampo(int indice) const;
    // Null as a null QVariant; integers as qint64, reals as double, text as QString.
    QVariant Campo(int indice) const;
    // By name, without regard to case; an invalid QVariant for a missing field.
    QVariant Campo(const QString& nombre) const;

  private:
    void paso();

    std::shared_ptr<OutsideSource> origen_;
    sqlite3_stmt* stmt_ = nullptr;
    bool enFila_ = false;
    bool vacio_ = true;
    qint64 filas_ = 0;
    std::chrono::nanoseconds consumido_{0};
};

// A table or column name as the source engine takes it: "[" + name + "]", or, for a name that
// holds "]" (which brackets cannot carry), '"' + name + '"' with every '"' doubled.
QString nombreCitado(const QString& nombre);

}  // namespace trelvada::importacion
